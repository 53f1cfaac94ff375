// The vocabulary records live with the other records, in types.ts.
export type { NuovaVoce, TermSuggestion, VoceVocabolario } from '../types';
import type { NuovaVoce, VoceVocabolario } from '../types';

/** The category choices of the form; the labels are the same in every interface language. */
export const CATEGORY_CHOICES: ReadonlyArray<readonly [string, string]> = [
  ['Azienda', 'Azienda / Ragione sociale'],
  ['NomeCompleto', 'Nome di persona'],
  ['Cliente', 'Cliente'],
  ['Fornitore', 'Fornitore'],
  ['Ente', 'Ente'],
  ['NumeroPratica', 'Numero di pratica'],
  ['NumeroProcedimento', 'Numero di procedimento'],
  ['Repertorio', 'Repertorio'],
  ['Matricola', 'Matricola'],
  ['Citta', 'Città'],
  ['Indirizzo', 'Indirizzo'],
  ['Email', 'E-mail'],
  ['Telefono', 'Telefono'],
  ['Iban', 'IBAN'],
  ['CodiceFiscale', 'Codice fiscale'],
  ['PartitaIva', 'Partita IVA'],
];

export const LANGUAGE_CHOICES: ReadonlyArray<readonly [string, string]> = [
  ['it', 'Italiano'],
  ['en', 'Inglese'],
];

/** The term form: the aliases as one comma-separated text, the priority as typed. */
export interface TermForm {
  termine: string;
  alias: string;
  categoria: string;
  lingua: string;
  priorita: string;
  note: string;
  parola_intera: boolean;
}

export const NEW_TERM_FORM: TermForm = {
  termine: '',
  alias: '',
  categoria: 'Azienda',
  lingua: 'it',
  priorita: '10',
  note: '',
  parola_intera: true,
};

export function formOf(entry: VoceVocabolario): TermForm {
  return {
    termine: entry.termine,
    alias: (Array.isArray(entry.alias) ? entry.alias : []).join(', '),
    categoria: entry.categoria,
    lingua: entry.lingua,
    priorita: String(entry.priorita),
    note: entry.note ?? '',
    parola_intera: entry.parola_intera === true,
  };
}

export function splitAliases(text: string): string[] {
  return text
    .split(',')
    .map((a) => a.trim())
    .filter((a) => a !== '');
}

/** A priority that is not a finite number is 0. */
export function priorityOf(text: string): number {
  const n = text.trim() === '' ? NaN : Number(text);
  return Number.isFinite(n) ? n : 0;
}

export const TERM_REQUIRED = 'Il termine è obbligatorio.';

/** The eight members of a term from the form, or the refusal text. */
export function recordFromForm(form: TermForm, provenienza: string): NuovaVoce | { error: string } {
  const termine = form.termine.trim();
  if (termine === '') return { error: TERM_REQUIRED };
  return {
    termine,
    alias: splitAliases(form.alias),
    categoria: form.categoria,
    lingua: form.lingua,
    priorita: priorityOf(form.priorita),
    note: form.note === '' ? null : form.note,
    parola_intera: form.parola_intera,
    provenienza,
  };
}

/**
 * An edit sends the whole entry: the form's values over the listed entry,
 * so the fields the form does not show (attivo, creato_il, modalita,
 * rilevamenti...) reach the back end as they were. Members in declared order.
 */
export function editedEntry(listed: VoceVocabolario, record: NuovaVoce): VoceVocabolario {
  return {
    id: listed.id,
    termine: record.termine,
    alias: record.alias,
    categoria: record.categoria,
    lingua: record.lingua,
    priorita: record.priorita,
    note: record.note,
    attivo: listed.attivo,
    creato_il: listed.creato_il,
    modificato_il: listed.modificato_il,
    provenienza: listed.provenienza,
    modalita: listed.modalita,
    parola_intera: record.parola_intera,
    rilevamenti: listed.rilevamenti,
  };
}

/** The entries a search shows: term, an alias or the note contains the text, in lower case. */
export function searchEntries(entries: VoceVocabolario[], search: string): VoceVocabolario[] {
  if (search.trim() === '') return entries;
  const needle = search.toLowerCase();
  const has = (text: unknown) => typeof text === 'string' && text.toLowerCase().includes(needle);
  return entries.filter(
    (e) => has(e.termine) || (Array.isArray(e.alias) && e.alias.some(has)) || has(e.note),
  );
}

/** A term with the defaults of a quick addition (from the review or the suggestions). */
export function plainTerm(termine: string, provenienza: 'DaRevisione' | 'ImportTxt'): NuovaVoce {
  return {
    termine,
    alias: [],
    categoria: 'Azienda',
    lingua: 'it',
    priorita: 10,
    note: null,
    parola_intera: true,
    provenienza,
  };
}

/** A term imported from the suggestions. */
export const importedTerm = (termine: string): NuovaVoce => plainTerm(termine, 'ImportTxt');
