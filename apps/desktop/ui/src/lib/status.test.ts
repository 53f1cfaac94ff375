import { describe, expect, test } from 'vitest';
import { it as itTable } from '../i18n/it';
import { functionsStatus, protectionStatus, type SystemFacts } from './status';

const keychain = { available: true, key_source: 'keychain', error: null };
const ok: SystemFacts = {
  storage: keychain,
  ner: { ran: true, error: null, model: 'baseline', license: null } as SystemFacts['ner'],
  dictionaries: { loaded: 2, enabled: 1 },
  stato: 'sicuro',
  isScanStale: false,
  lastCheck: { blocked: false, risk: 'Basso', residual_count: 0, findings_count: 0, findings: [] },
};
const incomplete = {
  blocked: true,
  risk: 'Alto',
  residual_count: 0,
  findings_count: 1,
  findings: [{ category: 'ControlloIncompleto', value: 'zandrelo-ner non trovato', start: 0, end: 0, severity: 'Alto' }],
};

describe('top bar badge', () => {
  test.each<[string, Partial<SystemFacts>, string, string]>([
    ['all well', {}, 'safe', 'Sistema protetto'],
    ['never green over a blocked check', { stato: 'bloccato' }, 'danger', 'Protezione bloccata'],
    ['blocked beats everything else', { stato: 'bloccato', isScanStale: true, ner: null }, 'danger', 'Protezione bloccata'],
    ['failed check', { stato: 'errore', lastCheck: null }, 'danger', 'Controllo finale non riuscito'],
    ['no key', { storage: { available: false, key_source: 'nessuna', error: 'x' }, stato: 'non-eseguito' }, 'danger', 'Chiave non disponibile'],
    ['stale scan', { isScanStale: true }, 'warning', 'Scansione non aggiornata'],
    ['name recognition off', { ner: { ran: false, error: 'assente', model: null } }, 'warning', 'Nomi non riconosciuti'],
    ['medium risk', { stato: 'da-verificare' }, 'warning', 'Protezione da verificare'],
    ['key in a local file', { storage: { available: true, key_source: 'file-locale', error: null } }, 'safe', 'Sistema protetto'],
    ['check running', { stato: 'in-corso' }, 'neutral', 'Controllo in corso'],
    ['nothing checked yet', { stato: 'non-eseguito', ner: null, storage: null, dictionaries: null, lastCheck: null }, 'safe', 'Sistema protetto'],
  ])('%s', (_name, patch, tone, label) => {
    const words = protectionStatus(itTable, { ...ok, ...patch });
    expect([words.tone, words.label]).toEqual([tone, label]);
  });

  test('the reasons name the key, name recognition, dictionaries and the check', () => {
    expect(protectionStatus(itTable, ok).reasons).toEqual([
      'Chiave: nel portachiavi di sistema',
      'Riconoscimento dei nomi: attivo (baseline)',
      'Dizionari di settore: 2 caricati, 1 attivo',
      'Ultimo controllo finale: sicuro',
    ]);
  });

  test('the local key file is named on hover', () => {
    const words = protectionStatus(itTable, { ...ok, storage: { available: true, key_source: 'file-locale', error: null } });
    expect(words.reasons[0]).toBe('Chiave: in un file locale cifrato, legato a questo computer e a questo utente');
  });

  test('a check without name recognition says so, with its reason', () => {
    const words = protectionStatus(itTable, { ...ok, stato: 'bloccato', lastCheck: incomplete });
    expect(words.reasons[1]).toBe("Riconoscimento dei nomi: non eseguito nell'ultimo controllo — zandrelo-ner non trovato");
    expect(words.reasons[3]).toBe('Ultimo controllo finale: bloccato');
  });

  test('what has not been read yet is said as such', () => {
    const words = protectionStatus(itTable, { ...ok, storage: null, ner: null, dictionaries: null, stato: 'non-eseguito', isScanStale: true });
    expect(words.reasons).toEqual([
      'Chiave: non ancora verificato',
      'Riconoscimento dei nomi: non ancora usato (parte con il primo rilevamento)',
      'Dizionari di settore: non ancora verificato',
      'Ultimo controllo finale: non eseguito (scansione non aggiornata)',
    ]);
  });
});

describe('sidebar line', () => {
  test.each<[string, Partial<SystemFacts>, string, string]>([
    ['all well', {}, 'safe', 'Tutte le funzioni operative'],
    ['not known yet counts as no limit', { storage: null, ner: null, dictionaries: null }, 'safe', 'Tutte le funzioni operative'],
    ['no dictionary loaded', { dictionaries: { loaded: 0, enabled: 0 } }, 'warning', 'Funzioni limitate: dizionari'],
    ['dictionaries loaded but all off is a choice', { dictionaries: { loaded: 2, enabled: 0 } }, 'safe', 'Tutte le funzioni operative'],
    ['name recognition failed in the check', { lastCheck: incomplete, stato: 'bloccato' }, 'warning', 'Funzioni limitate: riconoscimento nomi'],
    [
      'no archive and no names',
      { storage: { available: false, key_source: 'nessuna', error: null }, ner: { ran: false, error: null, model: null } },
      'danger',
      'Funzioni limitate: archivio, riconoscimento nomi',
    ],
  ])('%s', (_name, patch, tone, label) => {
    const words = functionsStatus(itTable, { ...ok, ...patch });
    expect([words.tone, words.label]).toEqual([tone, label]);
  });
});
