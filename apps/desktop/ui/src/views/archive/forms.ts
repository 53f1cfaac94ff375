import { parseJson, stringifyJson } from '../../ipc';
import type { CoperturaScansione, DetectedEntity, ScanResult, StoredDocument } from '../../types';
import type { Texts } from '../../i18n';

type StatusLabels = Texts['documents']['status'];

// The three JSON texts of a StoredDocument that only the front end writes
// and reads. Numbers keep every digit both ways (the 64-bit fingerprint of
// the coverage among them).

/** One entity with its members in the record's declared order. */
function entityInOrder(e: DetectedEntity): Record<string, unknown> {
  return {
    id: e.id,
    category: e.category,
    original_value: e.original_value,
    start: e.start,
    end: e.end,
    source: e.source,
    confidence: e.confidence,
    deterministically_validated: e.deterministically_validated,
    review_status: e.review_status,
    placeholder: e.placeholder ?? null,
  };
}

export function writeEntities(entities: DetectedEntity[]): string | null {
  return entities.length === 0 ? null : stringifyJson(entities.map(entityInOrder));
}

export function writeMapping(sessionId: string | null, mappingCifrato: string | null): string | null {
  return mappingCifrato === null ? null : stringifyJson({ session_id: sessionId, mapping_cifrato: mappingCifrato });
}

export function writeLeak(leak: ScanResult | null, coverage: CoperturaScansione | null): string | null {
  return leak === null ? null : stringifyJson({ leak, coverage });
}

/** What an opened document gives back to the workspace. */
export interface StoredWork {
  entities: DetectedEntity[];
  leakScanResult: ScanResult | null;
  coverage: CoperturaScansione | null;
  sessionId: string | null;
  mappingCifrato: string | null;
}

export class UnreadableForm extends Error {
  constructor(field: string, detail: string) {
    super(`${field}: ${detail}`);
  }
}

const isObject = (v: unknown): v is Record<string, unknown> => v !== null && typeof v === 'object' && !Array.isArray(v);

function parseField(field: string, text: string): unknown {
  try {
    return parseJson(text);
  } catch (error) {
    throw new UnreadableForm(field, error instanceof Error ? error.message : String(error));
  }
}

/**
 * Reads the three forms of a stored document; throws UnreadableForm when one
 * is not valid JSON or not of its shape (an entity list that is not a list
 * would leave the views nothing to work on).
 */
export function readStoredWork(doc: Pick<StoredDocument, 'entita_json' | 'mapping_json' | 'esito_leak_json'>): StoredWork {
  const work: StoredWork = { entities: [], leakScanResult: null, coverage: null, sessionId: null, mappingCifrato: null };
  if (doc.entita_json !== null && doc.entita_json !== undefined) {
    const value = parseField('entita_json', doc.entita_json);
    if (!Array.isArray(value) || !value.every(isObject)) throw new UnreadableForm('entita_json', 'non è un elenco di entità');
    work.entities = value as DetectedEntity[];
  }
  if (doc.esito_leak_json !== null && doc.esito_leak_json !== undefined) {
    const value = parseField('esito_leak_json', doc.esito_leak_json);
    if (!isObject(value)) throw new UnreadableForm('esito_leak_json', 'non è un oggetto');
    if ('leak' in value) {
      work.leakScanResult = isObject(value.leak) ? (value.leak as unknown as ScanResult) : null;
      work.coverage = isObject(value.coverage) ? (value.coverage as unknown as CoperturaScansione) : null;
    } else {
      work.leakScanResult = value as unknown as ScanResult;
    }
  }
  if (doc.mapping_json !== null && doc.mapping_json !== undefined) {
    const value = parseField('mapping_json', doc.mapping_json);
    if (!isObject(value)) throw new UnreadableForm('mapping_json', 'non è un oggetto');
    work.sessionId = typeof value.session_id === 'string' ? value.session_id : null;
    work.mappingCifrato = typeof value.mapping_cifrato === 'string' ? value.mapping_cifrato : null;
  }
  return work;
}

/** The status label of the table, or the stored text itself for a status it does not know. */
export function statusLabel(labels: StatusLabels, stato: string): string {
  return Object.prototype.hasOwnProperty.call(labels, stato) ? labels[stato as keyof StatusLabels] : stato;
}
