import { ChevronRightIcon, ShieldAlertIcon, ShieldCheckIcon, ShieldIcon } from '../../components/icons';
import { useTexts } from '../../state/settings';
import { useWorkspace } from '../../state/workspace';
import { openScannedItems } from './actions';
import type { Texts } from '../../i18n';
import type { StatoControllo } from '../../lib/check';
import type { ScanResult } from '../../types';

export type ScanTone = 'none' | 'running' | 'blocked' | 'verify' | 'clean';

/**
 * The tone of the last check, read from the check state as well as the
 * result: a result kept from a stored document, or from a check that did
 * not answer, says nothing about the text on screen.
 */
export function scanTone(result: ScanResult | null, stato: StatoControllo): ScanTone {
  switch (stato) {
    case 'in-corso':
      return 'running';
    case 'errore':
      return 'blocked';
    case 'non-eseguito':
      return 'none';
    default:
      break;
  }
  if (!result) return 'none';
  if (result.blocked === true || result.risk === 'Alto') return 'blocked';
  if (result.risk === 'Medio') return 'verify';
  return 'clean';
}

/** The bar's title: never "no scan" beside a count of found items. */
export function scanTitle(t: Texts, tone: ScanTone, stato: StatoControllo, count: number): string {
  switch (tone) {
    case 'running':
      return t.scanBar.checkRunning;
    case 'blocked':
      return stato === 'errore' ? t.scanBar.checkFailed : t.scanBar.blocked;
    case 'verify':
      return t.scanBar.toVerify;
    case 'clean':
      return t.scanBar.completed;
    case 'none':
      return count > 0 ? t.scanBar.detectedNoCheck : t.scanBar.noScan;
  }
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
  const stato = useWorkspace((s) => s.statoControllo);
  const tone = scanTone(result, stato);
  const Icon = { none: ShieldIcon, running: ShieldIcon, blocked: ShieldAlertIcon, verify: ShieldAlertIcon, clean: ShieldCheckIcon }[
    tone
  ];
  const title = scanTitle(t, tone, stato, count);
  let detail = `${count} ${count === 1 ? t.scanBar.itemDetected : t.scanBar.itemsDetected}`;
  const ran = tone === 'blocked' || tone === 'verify' || tone === 'clean';
  const word = result && ran ? riskWord(t, result.risk) : null;
  if (word) detail += ` · ${t.scanBar.residualRisk}: ${word}`;

  return (
    <section className={`scan-bar tone-${tone === 'running' ? 'none' : tone}`} data-testid="scan-bar">
      <Icon size={22} className="scan-icon" />
      <div className="scan-summary">
        <div className="scan-title">{title}</div>
        <div className="scan-detail">{detail}</div>
      </div>
      <button
        type="button"
        className="button"
        disabled={count === 0 && !result}
        onClick={openScannedItems}
      >
        {t.scanBar.viewDetails} <ChevronRightIcon size={14} />
      </button>
    </section>
  );
}
