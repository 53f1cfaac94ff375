export function PlaceholderView({ label, comingSoon }: { label: string; comingSoon: string }) {
  return (
    <div className="placeholder-view">
      {label} — {comingSoon}
    </div>
  );
}
