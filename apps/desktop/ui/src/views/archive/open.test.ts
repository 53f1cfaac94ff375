import { afterEach, describe, expect, test } from 'vitest';
import { stringifyJson, useTransport } from '../../ipc';
import { heldTransport, scriptedTransport } from '../../ipc/fake';
import { initialWorkspace, workspace } from '../../state/workspace';
import type { StoredDocument } from '../../types';
import { openStoredDocument, saveDocument } from './actions';

const coverage = { dizionari_usati: ['pratiche'], dizionari_mancanti: [], ner_attivo: true, voci_vocabolario: 0, impronta_testo: 5 };
const passed = { blocked: false, risk: 'Basso', residual_count: 0, findings_count: 0, findings: [] };

const stored = (patch: Partial<StoredDocument> = {}): StoredDocument => ({
  id: 'd1',
  nome: 'contratto.txt',
  stato: 'Protetto',
  creato_il: '2026-01-01T00:00:00.000Z',
  modificato_il: '2026-01-02T00:00:00.000Z',
  lingua_analisi: 'it',
  dizionari: ['pratiche'],
  num_pagine: 3,
  pagine_stimate: false,
  testo_originale: 'Mario Rossi',
  testo_protetto: '[PERSONA_1]',
  risposta_ai: null,
  testo_ripristinato: null,
  entita_json: null,
  mapping_json: '{"session_id":"s1","mapping_cifrato":"m"}',
  esito_leak_json: stringifyJson({ leak: passed, coverage }),
  ...patch,
});

afterEach(() => workspace.set(initialWorkspace));

describe('opening a stored document', () => {
  test('a passed stored check does not let the text leave; the scan is asked about', async () => {
    const log: string[] = [];
    useTransport(scriptedTransport({ open_stored_document: { ok: true, body: stored() }, check_scan_freshness: { ok: true, body: true } }, log));
    workspace.set({ statoControllo: 'sicuro', hasUnsavedChanges: true });
    await openStoredDocument('d1');
    expect(workspace.get()).toMatchObject({
      activeId: 'd1',
      originalText: 'Mario Rossi',
      protectedText: '[PERSONA_1]',
      sessionId: 's1',
      mappingCifrato: 'm',
      leakScanResult: passed,
      statoControllo: 'non-eseguito',
      needsDetection: false,
      isScanStale: false,
      hasUnsavedChanges: false,
      storedOrigin: { num_pagine: 3, pagine_stimate: false, dizionari: ['pratiche'] },
    });
    expect(log.map((l) => l.split(' ')[0])).toEqual(['open_stored_document', 'check_scan_freshness']);
  });

  test.each<[string, Partial<StoredDocument>]>([
    ['an unreadable entity list', { entita_json: '[{' }],
    ['an unreadable check result', { esito_leak_json: 'non json' }],
  ])('%s leaves the current work as it was', async (_name, patch) => {
    useTransport(scriptedTransport({ open_stored_document: { ok: true, body: stored(patch) } }));
    workspace.set({ originalText: 'lavoro in corso', activeId: 'd0' });
    await openStoredDocument('d1');
    expect(workspace.get()).toMatchObject({
      originalText: 'lavoro in corso',
      activeId: 'd0',
      errorMessage: "Errore durante l'apertura del documento salvato.",
    });
  });
});

describe('saving', () => {
  test('a save in flight cannot be doubled, and the list is read again after it', async () => {
    const { transport, sent, calls } = heldTransport();
    useTransport(transport);
    workspace.set({ storageStatus: { available: true, key_source: 'keychain', error: null }, originalText: 'testo' });
    const first = saveDocument();
    const second = saveDocument();
    const save = await sent(1);
    expect(workspace.get().isSaving).toBe(true);
    save.answer({ ok: true, body: null });
    (await sent(2)).answer({ ok: true, body: [] });
    await Promise.all([first, second]);
    expect(calls.map((c) => c.command)).toEqual(['save_document', 'list_documents']);
    expect(workspace.get()).toMatchObject({ isSaving: false, hasUnsavedChanges: false, activeId: (save.args.doc as StoredDocument).id });
  });
});
