import { beforeEach, describe, expect, test } from 'vitest';
import { useTransport } from '../../ipc';
import { scriptedTransport as scripted } from '../../ipc/fake';
import type { RawAnswer } from '../../ipc/transport';
import { usePlatformTransport } from '../../platform';
import { loadDroppedFile, protectDisabled, releaseRefusal } from './actions';
import { initialWorkspace, workspace, type WorkspaceState } from '../../state/workspace';

const LOADED: RawAnswer = {
  ok: true,
  body: { text: 'Mario Rossi', file_name: 'a.txt', format: 'txt', pages: 1, pages_estimated: true },
};

describe('a drop on the upload area', () => {
  let log: string[];
  const setUp = (dropped: unknown) => {
    log = [];
    const t = scripted({ 'platform.dropped_files': { ok: true, body: dropped }, load_document: LOADED }, log);
    useTransport(t);
    usePlatformTransport(t);
  };
  beforeEach(() => workspace.set(initialWorkspace));

  test.each<[string, number, boolean, unknown, string | null, string[]]>([
    ['one file loads by its path', 1, false, ['/tmp/a.txt'], null, ['platform.dropped_files {}', 'load_document {"path":"/tmp/a.txt"}']],
    ['a folder is named, nothing asked', 1, true, ['/tmp/d'], 'Hai trascinato una cartella: trascina un solo file TXT, DOCX o PDF.', []],
    ['two files are refused, nothing asked', 2, false, [], 'Hai trascinato più file: trascinane uno alla volta.', []],
    ['the window gave two paths', 1, false, ['/a.txt', '/b.txt'], 'Hai trascinato più file: trascinane uno alla volta.', ['platform.dropped_files {}']],
    ['no path from the window', 1, false, [], "Il file trascinato non si può aprire da qui: fai clic sull'area per sceglierlo.", ['platform.dropped_files {}']],
    ['an answer that is no list', 1, false, null, "Il file trascinato non si può aprire da qui: fai clic sull'area per sceglierlo.", ['platform.dropped_files {}']],
    ['a drop of no file (a text) does nothing', 0, false, ['/tmp/a.txt'], null, []],
  ])('%s', async (_name, count, folder, dropped, message, calls) => {
    setUp(dropped);
    await loadDroppedFile(count, folder);
    expect(workspace.get().errorMessage).toBe(message);
    expect(log).toEqual(calls);
  });

  test('the loaded file replaces the text as the chooser would', async () => {
    setUp(['/tmp/a.txt']);
    await loadDroppedFile(1, false);
    expect(workspace.get().originalText).toBe('Mario Rossi');
    expect(workspace.get().loadedDocument?.file_name).toBe('a.txt');
  });
});

describe('a work without a scan of its text', () => {
  const ready: WorkspaceState = {
    ...initialWorkspace,
    originalText: 'X',
    protectedText: '[PERSONA_1]',
    statoControllo: 'sicuro',
    entities: [
      {
        id: '1', category: 'Nome', original_value: 'X', start: 0, end: 1, source: 'GenericNer',
        confidence: 'High', deterministically_validated: false, review_status: 'Confirmed',
      },
    ],
  };
  test.each<[string, Partial<WorkspaceState>, boolean, string | null]>([
    ['checked and current', {}, false, null],
    ['opened without its scan', { needsDetection: true }, true, 'Rileva di nuovo i dati sensibili prima di proteggere'],
    ['opened, check not run', { statoControllo: 'non-eseguito' }, false, 'Il controllo finale non è ancora stato eseguito su questo testo.'],
    ['nothing protected yet', { protectedText: '', statoControllo: 'non-eseguito' }, false, null],
  ])('%s', (_name, patch, protectOff, refusal) => {
    const s = { ...ready, ...patch };
    expect(protectDisabled(s)).toBe(protectOff);
    expect(releaseRefusal(s)).toBe(refusal);
  });
});
