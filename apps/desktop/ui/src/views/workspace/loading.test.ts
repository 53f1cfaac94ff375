import { afterEach, describe, expect, test } from 'vitest';
import { useTransport } from '../../ipc';
import { heldTransport, scriptedTransport } from '../../ipc/fake';
import type { RawAnswer } from '../../ipc/transport';
import { usePlatformTransport } from '../../platform';
import { initialWorkspace, workspace, type WorkspaceState } from '../../state/workspace';
import type { CoperturaScansione, DetectedEntity } from '../../types';
import { testEntity } from '../../lib/test-entity';
import { addVocabularyTerm, askVocabularyTerm, detect, exportAs, loadFile } from './actions';

const entity = testEntity;

const coverage: CoperturaScansione = {
  dizionari_usati: [],
  dizionari_mancanti: [],
  ner_attivo: true,
  voci_vocabolario: 0,
  impronta_testo: 7,
};

const detection = (entities: DetectedEntity[]): RawAnswer => ({
  ok: true,
  body: { entities, ner_ran: true, ner_error: null, ner_model: 'm', ner_license: 'l', dictionaries_used: [], coverage },
});

afterEach(() => workspace.set(initialWorkspace));

describe('loading a file', () => {
  test.each<[string, RawAnswer, Partial<WorkspaceState>]>([
    [
      'the text with its line breaks as LF, the work reset',
      { ok: true, body: { text: 'a\r\nb', file_name: 'a.txt', format: 'txt', pages: 1, pages_estimated: true } },
      { originalText: 'a\nb', entities: [], protectedText: '', activeId: null, hasUnsavedChanges: true, errorMessage: null },
    ],
    [
      "the back end's reason",
      { ok: false, body: 'File non trovato: il file scelto non esiste più.' },
      { originalText: 'vecchio', entities: [entity()], errorMessage: 'File non trovato: il file scelto non esiste più.' },
    ],
    ['a failure without text', { ok: false, body: '' }, { loadedDocument: null, errorMessage: 'Impossibile aprire il documento.' }],
  ])('%s', async (_name, answer, expected) => {
    useTransport(scriptedTransport({ load_document: answer }));
    workspace.set({ originalText: 'vecchio', entities: [entity()], protectedText: 'P', activeId: 'x', errorMessage: 'prima' });
    await loadFile('/tmp/a.txt');
    expect(workspace.get()).toMatchObject({ ...expected, isLoadingFile: false });
  });
});

describe('detection', () => {
  test('a new scan keeps the decision taken on the same finding and leaves the protection alone', async () => {
    useTransport(scriptedTransport({ detect_entities: detection([entity({ id: 'n1' }), entity({ id: 'n2', start: 20, end: 31 })]) }));
    workspace.set({
      originalText: 'Mario Rossi',
      entities: [entity({ review_status: 'Rejected' })],
      protectedText: 'P',
      statoControllo: 'sicuro',
      isScanStale: true,
    });
    await detect();
    const s = workspace.get();
    expect(s.entities.map((e) => [e.id, e.review_status])).toEqual([
      ['n1', 'Rejected'],
      ['n2', 'Pending'],
    ]);
    expect(s).toMatchObject({ protectedText: 'P', statoControllo: 'sicuro', isScanStale: false, coverage });
  });

  test('a failed scan says so and keeps the entities', async () => {
    useTransport(scriptedTransport({ detect_entities: { ok: false, body: 'x' } }));
    workspace.set({ originalText: 'Mario Rossi', entities: [entity()] });
    await detect();
    expect(workspace.get()).toMatchObject({ errorMessage: 'Errore durante il rilevamento. Riprova.', entities: [entity()] });
  });

  test('text typed while the scan ran is asked about at once', async () => {
    const { transport, sent } = heldTransport();
    useTransport(transport);
    workspace.set({ originalText: 'Mario Rossi' });
    const done = detect();
    const scan = await sent(1);
    workspace.set({ originalText: 'Mario Rossi e altro' });
    scan.answer(detection([entity()]));
    const freshness = await sent(2);
    expect(freshness.command).toBe('check_scan_freshness');
    expect(freshness.args.text).toBe('Mario Rossi e altro');
    freshness.answer({ ok: true, body: false });
    await done;
    expect(workspace.get().isScanStale).toBe(true);
  });
});

describe('a term from the review', () => {
  test('stored: the value is spent, and the scan is asked about again', async () => {
    const log: string[] = [];
    useTransport(scriptedTransport({ add_vocabulary_term: { ok: true, body: {} }, check_scan_freshness: { ok: true, body: false } }, log));
    workspace.set({ originalText: 'Mario Rossi', entities: [entity()], coverage });
    askVocabularyTerm(entity({ original_value: ' Mario Rossi ' }));
    expect(workspace.get().termRequest).toEqual({ value: 'Mario Rossi', categoria: 'NomeCompleto' });
    const voce = { termine: 'Mario Rossi', alias: [], categoria: 'NomeCompleto', lingua: 'it', priorita: 10, note: null, parola_intera: true, provenienza: 'DaRevisione' };
    expect(await addVocabularyTerm(voce)).toBeNull();
    expect(workspace.get()).toMatchObject({ vocabulary: ['Mario Rossi'], termRequest: null, isScanStale: true });
    expect(log.map((l) => l.split(' ')[0])).toEqual(['add_vocabulary_term', 'check_scan_freshness']);
    // Spent: asking again opens nothing.
    askVocabularyTerm(entity());
    expect(workspace.get().termRequest).toBeNull();
  });

  test("refused: the back end's text comes back, the form stays open", async () => {
    useTransport(scriptedTransport({ add_vocabulary_term: { ok: false, body: 'Termine già presente nel vocabolario.' } }));
    askVocabularyTerm(entity());
    const voce = { termine: 'Mario Rossi', alias: [], categoria: 'NomeCompleto', lingua: 'it', priorita: 10, note: null, parola_intera: true, provenienza: 'DaRevisione' };
    expect(await addVocabularyTerm(voce)).toBe('Termine già presente nel vocabolario.');
    expect(workspace.get().termRequest).not.toBeNull();
    expect(workspace.get().vocabulary).toEqual([]);
  });
});

describe('export', () => {
  const released: Partial<WorkspaceState> = {
    originalText: 'Mario Rossi',
    protectedText: '[PERSONA_1]',
    entities: [entity()],
    statoControllo: 'sicuro',
  };
  test.each<[string, Partial<WorkspaceState>, Record<string, RawAnswer>, string | null, string[]]>([
    ['nothing protected', { protectedText: '' }, {}, "Non c'è ancora nulla da esportare: proteggi prima il testo.", []],
    [
      'the gate closed by a blocked check',
      { statoControllo: 'bloccato' },
      {},
      'Il controllo finale ha trovato dati sensibili ancora presenti nel testo protetto: copia ed esportazione sono impedite finché non vengono risolti.',
      [],
    ],
    ['a cancelled dialog ends quietly', {}, { 'platform.save_file': { ok: true, body: null } }, null, ['platform.save_file']],
    [
      "the gate's own reason after the usual text",
      {},
      {
        'platform.save_file': { ok: true, body: '/tmp/x.pdf' },
        export_document: { ok: false, body: 'Esportazione bloccata: il titolo contiene un dato sensibile.' },
      },
      "Errore durante l'esportazione del documento. Esportazione bloccata: il titolo contiene un dato sensibile.",
      ['platform.save_file', 'export_document'],
    ],
  ])('%s', async (_name, patch, answers, message, calls) => {
    const log: string[] = [];
    const t = scriptedTransport(answers, log);
    useTransport(t);
    usePlatformTransport(t);
    workspace.set({ ...released, ...patch });
    await exportAs('pdf');
    expect(workspace.get().errorMessage).toBe(message);
    expect(log.map((l) => l.split(' ')[0])).toEqual(calls);
  });

  test('the title sent is the file name protected like the text', async () => {
    const log: string[] = [];
    const t = scriptedTransport({ 'platform.save_file': { ok: true, body: '/tmp/x.docx' }, export_document: { ok: true, body: null } }, log);
    useTransport(t);
    usePlatformTransport(t);
    workspace.set({
      ...released,
      loadedDocument: { text: 'Mario Rossi', file_name: 'Contratto Rossi.docx', format: 'docx', pages: 1, pages_estimated: false },
    });
    await exportAs('docx');
    const sent = JSON.parse(log[1].slice('export_document '.length));
    expect(sent).toEqual({ text: '[PERSONA_1]', title: 'Contratto [PERSONA_1] — Documento protetto', format: 'docx', path: '/tmp/x.docx' });
    expect(workspace.get()).toMatchObject({ errorMessage: null, exportNotice: 'Documento esportato' });
  });
});
