import { ChevronRightIcon, ShieldAlertIcon, ShieldCheckIcon, ShieldIcon } from '../../components/icons';
import { useTexts } from '../../state/settings';
import { useWorkspace, workspace } from '../../state/workspace';
import type { Texts } from '../../i18n';
import type { ScanResult } from '../../types';

export type ScanTone = 'none' | 'blocked' | 'verify' | 'clean';

export function scanTone(result: ScanResult | null): ScanTone {
  if (!result) return 'none';
  if (result.blocked === true || result.risk === 'Alto') return 'blocked';
  if (result.risk === 'Medio') return 'verify';
  return 'clean';
}

function riskWord(t: Texts, risk: string): string | null {
  switch (risk) {
    case 'Basso':
      return t.scanBar.riskLow;
    case 'Medio':
      return t.scanBar.riskMedium;
    case 'Alto':
      return t.scanBar.riskHigh;
    default:
      return null;
  }
}

export function ScanBar() {
  const t = useTexts();
  const count = useWorkspace((s) => s.entities.filter((e) => e.review_status !== 'Rejected').length);
  const result = useWorkspace((s) => s.leakScanResult);
  const tone = scanTone(result);
  const { Icon, title } = {
    none: { Icon: ShieldIcon, title: t.scanBar.noScan },
    blocked: { Icon: ShieldAlertIcon, title: t.scanBar.blocked },
    verify: { Icon: ShieldAlertIcon, title: t.scanBar.toVerify },
    clean: { Icon: ShieldCheckIcon, title: t.scanBar.completed },
  }[tone];
  let detail = `${count} ${count === 1 ? t.scanBar.itemDetected : t.scanBar.itemsDetected}`;
  const word = result ? riskWord(t, result.risk) : null;
  if (word) detail += ` · ${t.scanBar.residualRisk}: ${word}`;

  return (
    <section className={`scan-bar tone-${tone}`} data-testid="scan-bar">
      <Icon size={22} className="scan-icon" />
      <div className="scan-summary">
        <div className="scan-title">{title}</div>
        <div className="scan-detail">{detail}</div>
      </div>
      <button
        type="button"
        className="button"
        disabled={count === 0 && !result}
        onClick={() => workspace.set({ scannedItemsOpen: true })}
      >
        {t.scanBar.viewDetails} <ChevronRightIcon size={14} />
      </button>
    </section>
  );
}
