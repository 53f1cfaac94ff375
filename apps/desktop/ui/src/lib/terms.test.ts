import { describe, expect, test } from 'vitest';
import {
  CATEGORY_CHOICES,
  editedEntry,
  formOf,
  NEW_TERM_FORM,
  priorityOf,
  recordFromForm,
  searchEntries,
  splitAliases,
  TERM_REQUIRED,
  type VoceVocabolario,
} from './terms';

const entry = (patch: Partial<VoceVocabolario> = {}): VoceVocabolario => ({
  id: 'v1',
  termine: 'Acme Servizi',
  alias: ['ACME', 'Acme S.r.l.'],
  categoria: 'Azienda',
  lingua: 'it',
  priorita: 10,
  note: 'Cliente storico',
  attivo: false,
  creato_il: '2026-01-02T03:04:05Z',
  modificato_il: '2026-01-03T03:04:05Z',
  provenienza: 'ImportTxt',
  modalita: 'Esatta',
  parola_intera: false,
  rilevamenti: 42,
  ...patch,
});

describe('term form', () => {
  test('values for a new term', () => {
    expect(NEW_TERM_FORM).toEqual({
      termine: '',
      alias: '',
      categoria: 'Azienda',
      lingua: 'it',
      priorita: '10',
      note: '',
      parola_intera: true,
    });
    expect(CATEGORY_CHOICES).toHaveLength(16);
  });

  test.each<[string, string[]]>([
    ['', []],
    [' , ,', []],
    ['Mario Rossi, M. Rossi', ['Mario Rossi', 'M. Rossi']],
    ['  a  ,,b , ', ['a', 'b']],
  ])('aliases %j', (text, aliases) => {
    expect(splitAliases(text)).toEqual(aliases);
  });

  test.each<[string, number]>([
    ['', 0],
    ['   ', 0],
    ['abc', 0],
    ['Infinity', 0],
    ['7', 7],
    ['0', 0],
    ['2.5', 2.5],
  ])('priority %j is %d', (text, value) => {
    expect(priorityOf(text)).toBe(value);
  });

  test('a blank term is refused before anything is sent', () => {
    expect(recordFromForm({ ...NEW_TERM_FORM, termine: ' \t ' }, 'Manuale')).toEqual({ error: TERM_REQUIRED });
  });

  test('the record: term trimmed, an empty note is null, the given origin', () => {
    expect(recordFromForm({ ...NEW_TERM_FORM, termine: '  Studio Bianchi ', alias: 'SB, ', priorita: '' }, 'Manuale')).toEqual({
      termine: 'Studio Bianchi',
      alias: ['SB'],
      categoria: 'Azienda',
      lingua: 'it',
      priorita: 0,
      note: null,
      parola_intera: true,
      provenienza: 'Manuale',
    });
  });

  test('an edit sends all fourteen fields: the form over the listed entry', () => {
    const listed = entry();
    const form = { ...formOf(listed), termine: 'Acme Group', alias: 'ACME', note: '' };
    expect(formOf(listed).alias).toBe('ACME, Acme S.r.l.');
    const record = recordFromForm(form, listed.provenienza);
    if ('error' in record) throw new Error(record.error);
    const sent = editedEntry(listed, record);
    expect(Object.keys(sent)).toEqual([
      'id', 'termine', 'alias', 'categoria', 'lingua', 'priorita', 'note', 'attivo',
      'creato_il', 'modificato_il', 'provenienza', 'modalita', 'parola_intera', 'rilevamenti',
    ]);
    expect(sent).toEqual({ ...listed, termine: 'Acme Group', alias: ['ACME'], note: null });
  });

  test('a missing note opens as empty', () => {
    expect(formOf(entry({ note: null })).note).toBe('');
  });
});

describe('search', () => {
  const entries = [
    entry(),
    entry({ id: 'v2', termine: 'Mario Rossi', alias: [], note: null }),
    entry({ id: 'v3', termine: 'Pratica', alias: ['PR'], note: 'riguarda ACME' }),
  ];
  test.each<[string, string[]]>([
    ['', ['v1', 'v2', 'v3']],
    ['   ', ['v1', 'v2', 'v3']],
    ['s.r.l', ['v1']],
    ['acme', ['v1', 'v3']],
    ['ROSSI', ['v2']],
    [' rossi', ['v2']],
    ['rossi ', []],
    ['nessuno', []],
  ])('%j finds %j', (text, ids) => {
    expect(searchEntries(entries, text).map((e) => e.id)).toEqual(ids);
  });
});
