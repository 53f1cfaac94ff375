import { useEffect, useState } from 'react';
import { running } from '../ipc/busy';
import { useTexts } from '../state/settings';
import { useStore } from '../state/store';
import type { Texts } from '../i18n/it';

/** Shown only when a command runs longer than this, so quick ones do not flicker. */
export const BUSY_DELAY_MS = 500;

export function busyText(t: Texts, command: string | null): string | null {
  switch (command) {
    case 'detect_entities':
      return t.busy.detecting;
    case 'scan_leak':
      return t.busy.checking;
    case 'export_document':
      return t.busy.exporting;
    case 'load_document':
      return t.busy.loading;
    default:
      return null;
  }
}

export function BusyLine() {
  const t = useTexts();
  const command = useStore(running, (s) => s.command);
  const [late, setLate] = useState(false);
  useEffect(() => {
    setLate(false);
    if (command === null) return;
    const timer = setTimeout(() => setLate(true), BUSY_DELAY_MS);
    return () => clearTimeout(timer);
  }, [command]);
  const text = busyText(t, command);
  if (!late || text === null) return null;
  return (
    <div className="busy-line" role="status" data-testid="busy-line">
      <span className="busy-bar" aria-hidden="true" />
      {text}
    </div>
  );
}
