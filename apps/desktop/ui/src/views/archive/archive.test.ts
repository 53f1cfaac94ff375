import { describe, expect, test } from 'vitest';
import { parseJson, stringifyJson } from '../../ipc';
import { it as itTable } from '../../i18n/it';
import { initialWorkspace, type WorkspaceState } from '../../state/workspace';
import type { CoperturaScansione, DetectedEntity, ScanResult, StoredDocument } from '../../types';
import { buildStoredDocument, newDocumentId } from './actions';
import { readStoredWork, statusLabel, UnreadableForm, writeEntities, writeLeak, writeMapping } from './forms';

const MAX = '18446744073709551615';
const NOW = '2026-01-31T09:05:00.000Z';

const coverage = parseJson(
  `{"dizionari_usati":["pratiche"],"dizionari_mancanti":[],"ner_attivo":true,"voci_vocabolario":2,"impronta_testo":${MAX}}`,
) as CoperturaScansione;
const leak = parseJson(
  '{"blocked":false,"risk":"Basso","residual_count":0,"findings_count":0,"findings":[]}',
) as ScanResult;

// Members deliberately out of order, and one the record does not have.
const entity = parseJson(
  '{"review_status":"Rejected","id":"e1","extra":1,"category":"CodiceFiscale","original_value":"RSSMRA85T10A562S",' +
    '"start":10,"end":26,"source":"DeterministicRule","confidence":"High","deterministically_validated":true}',
) as DetectedEntity;

describe('stored forms', () => {
  test('entities: declared member order, ignored ones kept, placeholder null when absent', () => {
    expect(writeEntities([])).toBeNull();
    expect(writeEntities([entity])).toBe(
      '[{"id":"e1","category":"CodiceFiscale","original_value":"RSSMRA85T10A562S","start":10,"end":26,' +
        '"source":"DeterministicRule","confidence":"High","deterministically_validated":true,' +
        '"review_status":"Rejected","placeholder":null}]',
    );
  });

  test('mapping and check result forms', () => {
    expect(writeMapping('s1', null)).toBeNull();
    expect(writeMapping(null, 'abc.def')).toBe('{"session_id":null,"mapping_cifrato":"abc.def"}');
    expect(writeLeak(null, coverage)).toBeNull();
    expect(writeLeak(leak, null)).toBe(`{"leak":${stringifyJson(leak)},"coverage":null}`);
  });

  test('the 64-bit fingerprint goes through save and open with every digit', () => {
    const text = writeLeak(leak, coverage)!;
    expect(text).toContain(`"impronta_testo":${MAX}`);
    const work = readStoredWork({ entita_json: null, mapping_json: null, esito_leak_json: text });
    expect(stringifyJson(work.coverage!.impronta_testo)).toBe(MAX);
    expect(work.leakScanResult).toEqual(leak);
  });

  test.each<[string, Partial<StoredDocument>, Partial<ReturnType<typeof readStoredWork>>]>([
    ['all null', {}, { entities: [], leakScanResult: null, coverage: null, sessionId: null, mappingCifrato: null }],
    ['a check result without a leak member is the whole object', { esito_leak_json: stringifyJson(leak) }, { leakScanResult: leak, coverage: null }],
    ['a leak member of null', { esito_leak_json: '{"leak":null,"coverage":null}' }, { leakScanResult: null, coverage: null }],
    ['mapping without a session', { mapping_json: '{"session_id":null,"mapping_cifrato":"m"}' }, { sessionId: null, mappingCifrato: 'm' }],
    ['mapping with members missing', { mapping_json: '{}' }, { sessionId: null, mappingCifrato: null }],
    [
      'entities',
      { entita_json: writeEntities([entity]) },
      { entities: [expect.objectContaining({ id: 'e1', review_status: 'Rejected', placeholder: null })] },
    ],
  ])('reading: %s', (_name, fields, expected) => {
    const work = readStoredWork({ entita_json: null, mapping_json: null, esito_leak_json: null, ...fields });
    expect(work).toMatchObject(expected);
  });

  test.each<[string, Partial<StoredDocument>]>([
    ['entities not JSON', { entita_json: '[{' }],
    ['entities not a list', { entita_json: '{"id":"e1"}' }],
    ['entities holding a number', { entita_json: '[1]' }],
    ['check result not JSON', { esito_leak_json: 'Basso' }],
    ['check result a list', { esito_leak_json: '[]' }],
    ['mapping not JSON', { mapping_json: 'abc.def' }],
    ['mapping a text', { mapping_json: '"abc.def"' }],
  ])('unreadable: %s', (_name, fields) => {
    expect(() => readStoredWork({ entita_json: null, mapping_json: null, esito_leak_json: null, ...fields })).toThrow(
      UnreadableForm,
    );
  });

  test('status labels, and an unknown status shown as stored', () => {
    expect(statusLabel(itTable.documents.status, 'InRevisione')).toBe('In revisione');
    expect(statusLabel(itTable.documents.status, 'Futuro')).toBe('Futuro');
    expect(statusLabel(itTable.documents.status, 'toString')).toBe('toString');
  });
});

describe('the saved record', () => {
  const base: WorkspaceState = { ...initialWorkspace, originalText: 'Testo di prova' };
  const listed = { id: 'd1', nome: 'Rinominato' } as StoredDocument;
  const loaded = { text: 'x', file_name: 'lettera.txt', format: 'txt', pages: 3, pages_estimated: false };
  const origin = { num_pagine: 7, pagine_stimate: false, dizionari: ['sanita'] };

  test.each<[string, Partial<WorkspaceState>, Partial<StoredDocument>]>([
    [
      'a new text: defaults',
      {},
      { id: 'new-id', nome: 'Nuovo documento', stato: 'Originale', creato_il: NOW, dizionari: [], num_pagine: 1, pagine_stimate: true },
    ],
    ['a loaded file gives its name and pages', { loadedDocument: loaded }, { nome: 'lettera.txt', num_pagine: 3, pagine_stimate: false }],
    [
      'the listed name wins over the file name',
      { activeId: 'd1', activeCreatedAt: '2025-01-01T00:00:00.000Z', documents: [listed], loadedDocument: loaded },
      { id: 'd1', nome: 'Rinominato', creato_il: '2025-01-01T00:00:00.000Z', modificato_il: NOW },
    ],
    [
      'an opened document keeps its pages, estimate and dictionaries',
      { activeId: 'd1', documents: [listed], storedOrigin: origin },
      { num_pagine: 7, pagine_stimate: false, dizionari: ['sanita'] },
    ],
    ['a coverage gives the dictionaries used', { storedOrigin: origin, coverage }, { dizionari: ['pratiche'], num_pagine: 7 }],
    ['entities: under review', { entities: [entity] }, { stato: 'InRevisione' }],
    ['a protected text: protected', { entities: [entity], protectedText: '[X]' }, { stato: 'Protetto', testo_protetto: '[X]' }],
    ['an empty text is null', { originalText: '' }, { testo_originale: null, testo_protetto: null, entita_json: null }],
  ])('%s', (_name, patch, expected) => {
    const doc = buildStoredDocument({ ...base, ...patch }, NOW, 'new-id', itTable.workspace.newDocument);
    expect(doc).toMatchObject({ lingua_analisi: 'it', risposta_ai: null, testo_ripristinato: null, modificato_il: NOW, ...expected });
    expect(Object.keys(doc)).toHaveLength(16);
  });

  test('the three forms are written from the workspace', () => {
    const doc = buildStoredDocument(
      { ...base, entities: [entity], sessionId: 's1', mappingCifrato: 'm', leakScanResult: leak, coverage },
      NOW,
      'id',
      'Nuovo documento',
    );
    const back = readStoredWork(doc);
    expect(back.sessionId).toBe('s1');
    expect(back.mappingCifrato).toBe('m');
    expect(back.entities[0].review_status).toBe('Rejected');
    expect(stringifyJson(back.coverage)).toBe(stringifyJson(coverage));
  });

  test('document ids are version-4 UUIDs in lower case', () => {
    const ids = new Set(Array.from({ length: 20 }, newDocumentId));
    expect(ids.size).toBe(20);
    for (const id of ids) expect(id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
  });
});
