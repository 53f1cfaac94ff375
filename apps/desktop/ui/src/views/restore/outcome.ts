import { exactDigits } from '../../ipc';
import { escapeRegExp } from '../../lib/regexp';
import type { Texts } from '../../i18n';
import type { RestoreResult } from '../../types';

export type BannerKind = 'error' | 'warning' | 'success';

export interface Banner {
  kind: BannerKind;
  heading: string;
  text: string;
  /** For an answer with status "ok": what was restored, what to look at, and what the answer did not cite. */
  counts?: { restored: string; inMapping: string };
  altered?: Flagged[];
  unknown?: Flagged[];
  missing?: string[];
}

/** A placeholder the user must look at, with the line of the answer around it. */
export interface Flagged {
  text: string;
  context: string;
}

const CONTEXT = 40;

/** The answer around the first place `text` stands (or, for a placeholder, is written in any case). */
export function contextOf(answer: string, text: string): string {
  let at = answer.indexOf(text);
  let length = text.length;
  if (at < 0) {
    // An unknown placeholder comes back as "[LABEL_n]"; the answer may write it otherwise.
    const inner = text.replace(/^\[|\]$/g, '');
    const pattern = escapeRegExp(inner).replace(/_/g, '[\\s_\\\\-]*');
    const found = new RegExp(pattern, 'i').exec(answer);
    if (!found) return '';
    at = found.index;
    length = found[0].length;
  }
  const lineStart = answer.lastIndexOf('\n', at - 1) + 1;
  const newline = answer.indexOf('\n', at + length);
  const lineEnd = newline < 0 ? answer.length : newline;
  const from = Math.max(lineStart, at - CONTEXT);
  const to = Math.min(lineEnd, at + length + CONTEXT);
  return (from > lineStart ? '…' : '') + answer.slice(from, to).trim() + (to < lineEnd ? '…' : '');
}

const texts = (v: unknown): string[] => (Array.isArray(v) ? v.filter((x): x is string => typeof x === 'string') : []);

/** The status banner of the restore drawer: a failed call wins over any result. */
export function restoreBanner(t: Texts, failed: boolean, result: RestoreResult | null, answer = ''): Banner | null {
  const r = t.restore;
  if (failed) return { kind: 'error', heading: r.errorTitle, text: r.unexpectedError };
  if (!result) return null;
  const same = (kind: BannerKind, text: string): Banner => ({ kind, heading: text, text });
  switch (result.status) {
    case 'session_not_found':
      return same('error', r.sessionNotFound);
    case 'session_expired':
      return same('error', r.sessionExpired);
    case 'decryption_error':
      return same('error', r.decryptionError);
    case 'local_key_unavailable':
      return same('warning', r.localKeyUnavailable);
    case 'mapping_corrupt':
      return same('error', r.mappingCorrupt);
    case 'ok': {
      const flag = (list: unknown): Flagged[] => texts(list).map((text) => ({ text, context: contextOf(answer, text) }));
      const altered = flag(result.altered_placeholders);
      const unknown = flag(result.unknown);
      const used = texts(result.used);
      // Placeholders the answer did not cite are no fault: an answer need not name everyone.
      const toCheck = altered.length > 0 || unknown.length > 0;
      const none = !toCheck && used.length === 0;
      return {
        kind: toCheck || none ? 'warning' : 'success',
        heading: toCheck ? r.partialTitle : none ? r.noneTitle : r.completeTitle,
        text: toCheck ? r.partialMessage : none ? r.noneMessage : r.completeMessage,
        counts: { restored: String(used.length), inMapping: exactDigits(result.placeholders_in_mapping) },
        altered,
        unknown,
        missing: texts(result.missing_placeholders),
      };
    }
    default:
      return null;
  }
}

/** The restored text is offered for copy and download only for status "ok" and a text that is not empty. */
export function restoredOutput(result: RestoreResult | null): string | null {
  if (!result || result.status !== 'ok') return null;
  const text = typeof result.restored_text === 'string' ? result.restored_text : '';
  return text === '' ? null : text;
}
