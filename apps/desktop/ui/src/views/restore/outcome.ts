import { exactDigits } from '../../ipc';
import type { Texts } from '../../i18n';
import type { RestoreResult } from '../../types';

export type BannerKind = 'error' | 'warning' | 'success';

export interface Banner {
  kind: BannerKind;
  heading: string;
  text: string;
  /** For an answer with status "ok": the counts and the two lists. */
  counts?: { restored: string; inMapping: string };
  missing?: string[];
  altered?: string[];
}

const texts = (v: unknown): string[] => (Array.isArray(v) ? v.filter((x): x is string => typeof x === 'string') : []);

/** The status banner of the restore drawer: a failed call wins over any result. */
export function restoreBanner(t: Texts, failed: boolean, result: RestoreResult | null): Banner | null {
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
      const restored = exactDigits(result.placeholders_restored);
      const inMapping = exactDigits(result.placeholders_in_mapping);
      const complete = restored === inMapping;
      return {
        kind: complete ? 'success' : 'warning',
        heading: complete ? r.completeTitle : r.partialTitle,
        text: complete ? r.completeMessage : r.partialMessage,
        counts: { restored, inMapping },
        missing: texts(result.missing_placeholders),
        altered: texts(result.altered_placeholders),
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
