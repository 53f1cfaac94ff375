import type { Texts } from '../i18n';
import type { ScanResult, StorageStatus } from '../types';
import type { StatoControllo } from './check';

// The top bar's badge and the sidebar's line say what is true now: where the
// key lives, whether name recognition runs, which dictionaries are loaded
// and what the last final check said. Nothing is green over a check that
// blocked or failed, and what is not known yet is said as not known. A key
// kept in the local file instead of the keyring is a fact for the hover
// text, not a fault: protection works the same.

export interface SystemFacts {
  storage: StorageStatus | null;
  /** From the last detection: null before the first one. */
  ner: { ran: boolean; error: string | null; model: string | null } | null;
  /** From the dictionary list: null while it has not been read. */
  dictionaries: { loaded: number; enabled: number } | null;
  stato: StatoControllo;
  isScanStale: boolean;
  lastCheck: ScanResult | null;
}

export type Tone = 'safe' | 'warning' | 'danger' | 'neutral';

export interface StatusWords {
  tone: Tone;
  label: string;
  /** One line per fact, shown on hover. */
  reasons: string[];
}

/** The reason text of a check that could not run name recognition, or null. */
function incompleteCheck(result: ScanResult | null): string | null {
  const f = result?.findings?.find((x) => x.category === 'ControlloIncompleto');
  return f ? String(f.value ?? '') : null;
}

function nerOff(f: SystemFacts): boolean {
  return f.ner?.ran === false || incompleteCheck(f.lastCheck) !== null;
}

function keyLine(t: Texts, s: StorageStatus | null): string {
  const w = t.status;
  if (!s) return `${w.key}: ${w.notRead}`;
  if (s.available !== true) return `${w.key}: ${w.keyMissing}${s.error ? ` — ${s.error}` : ''}`;
  if (s.key_source === 'keychain') return `${w.key}: ${w.keyKeychain}`;
  if (s.key_source === 'file-locale') return `${w.key}: ${w.keyLocalFile}`;
  return `${w.key}: ${s.key_source}`;
}

function nerLine(t: Texts, f: SystemFacts): string {
  const w = t.status;
  const incomplete = incompleteCheck(f.lastCheck);
  if (incomplete !== null) return `${w.ner}: ${w.nerFailed}${incomplete.trim() ? ` — ${incomplete}` : ''}`;
  if (!f.ner) return `${w.ner}: ${w.nerUnknown}`;
  if (f.ner.ran) return `${w.ner}: ${w.nerOn}${f.ner.model ? ` (${f.ner.model})` : ''}`;
  return `${w.ner}: ${w.nerOff}${f.ner.error ? ` — ${f.ner.error}` : ''}`;
}

function dictionariesLine(t: Texts, d: SystemFacts['dictionaries']): string {
  const w = t.status;
  if (!d) return `${w.dictionaries}: ${w.notRead}`;
  if (d.loaded === 0) return `${w.dictionaries}: ${w.dictionariesNone}`;
  return `${w.dictionaries}: ${d.loaded} ${d.loaded === 1 ? w.loadedOne : w.loadedMany}, ${d.enabled} ${
    d.enabled === 1 ? w.enabledOne : w.enabledMany
  }`;
}

function checkLine(t: Texts, f: SystemFacts): string {
  const w = t.status;
  const word = {
    'non-eseguito': w.checkNotRun,
    'in-corso': w.checkRunning,
    sicuro: w.checkSafe,
    'da-verificare': w.checkToVerify,
    bloccato: w.checkBlocked,
    errore: w.checkFailed,
  }[f.stato];
  return `${w.lastCheck}: ${word}${f.isScanStale ? ` (${w.stale})` : ''}`;
}

function reasons(t: Texts, f: SystemFacts): string[] {
  return [keyLine(t, f.storage), nerLine(t, f), dictionariesLine(t, f.dictionaries), checkLine(t, f)];
}

/** The top bar's badge: the state of protection, worst first. */
export function protectionStatus(t: Texts, f: SystemFacts): StatusWords {
  const w = t.status;
  const at = (tone: Tone, label: string): StatusWords => ({ tone, label, reasons: reasons(t, f) });
  if (f.stato === 'bloccato') return at('danger', w.blocked);
  if (f.stato === 'errore') return at('danger', w.checkError);
  if (f.storage && f.storage.available !== true) return at('danger', w.noKey);
  if (f.isScanStale) return at('warning', w.staleScan);
  if (nerOff(f)) return at('warning', w.nerNotActive);
  if (f.stato === 'da-verificare') return at('warning', w.toVerify);
  if (f.stato === 'in-corso') return at('neutral', w.running);
  return at('safe', t.shell.systemProtected);
}

/** The sidebar's line: whether every function can work. */
export function functionsStatus(t: Texts, f: SystemFacts): StatusWords {
  const w = t.status;
  const limits: string[] = [];
  if (f.storage && f.storage.available !== true) limits.push(w.limitArchive);
  if (nerOff(f)) limits.push(w.limitNer);
  if (f.dictionaries && f.dictionaries.loaded === 0) limits.push(w.limitDictionaries);
  if (limits.length === 0) return { tone: 'safe', label: t.nav.allFeaturesActive, reasons: reasons(t, f) };
  const tone: Tone = f.storage && f.storage.available !== true ? 'danger' : 'warning';
  return { tone, label: `${w.limited}: ${limits.join(', ')}`, reasons: reasons(t, f) };
}
