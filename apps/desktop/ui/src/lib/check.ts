import type { Texts } from '../i18n';
import type { ScanResult } from '../types';
import { offsetValue } from './utf8';

export type StatoControllo = 'non-eseguito' | 'in-corso' | 'sicuro' | 'da-verificare' | 'bloccato' | 'errore';

export function checkStateFrom(result: ScanResult | null | undefined): StatoControllo {
  if (!result || typeof result !== 'object') return 'errore';
  if (result.blocked === true) return 'bloccato';
  switch (result.risk) {
    case 'Basso':
      return 'sicuro';
    case 'Medio':
      return 'da-verificare';
    case 'Alto':
      return 'bloccato';
    default:
      return 'errore';
  }
}

/** The protected text may leave the application only after a passed, current check. */
export function gateOpen(isScanStale: boolean, stato: StatoControllo): boolean {
  return !isScanStale && (stato === 'sicuro' || stato === 'da-verificare');
}

export function gateMessage(t: Texts, isScanStale: boolean, stato: StatoControllo): string {
  if (isScanStale) return t.coverage.staleWhy;
  switch (stato) {
    case 'bloccato':
      return t.leakGate.blocked;
    case 'errore':
      return t.leakGate.failed;
    case 'in-corso':
      return t.leakGate.running;
    default:
      return t.leakGate.notRun;
  }
}

/** Byte ranges of the high-risk findings; a range at offset 0 or ending at 0 is not drawn. */
export function highRiskRanges(result: ScanResult | null): Array<[number, number]> {
  if (!result || !Array.isArray(result.findings)) return [];
  const ranges: Array<[number, number]> = [];
  for (const f of result.findings) {
    if (f.severity !== 'Alto') continue;
    const s = offsetValue(f.start);
    const e = offsetValue(f.end);
    if (s === null || e === null || s === 0 || e === 0) continue;
    ranges.push([s, e]);
  }
  return ranges;
}
