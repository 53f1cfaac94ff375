import type { Texts } from '../i18n';
import type { DetectedEntity } from '../types';

export type ColourGroup = 'persona' | 'contatto' | 'finanziario' | 'azienda' | 'documento' | 'altro';

const GROUP_WORDS: ReadonlyArray<readonly [ColourGroup, readonly string[]]> = [
  ['persona', ['nome', 'cognome', 'nomecompleto', 'eta', 'genere', 'datanascita', 'luogonascita', 'nazionalita']],
  ['contatto', ['indirizzo', 'via', 'numerocivico', 'cap', 'citta', 'provincia', 'telefono', 'cellulare', 'fax', 'email', 'pec']],
  ['finanziario', ['iban', 'contocorrente', 'cartacredito', 'importo', 'stipendio', 'reddito', 'coordinatebancarie']],
  ['azienda', ['azienda', 'ente', 'datorelavoro', 'cliente', 'fornitore', 'ruolo', 'matricola', 'sedeaziendale']],
  [
    'documento',
    ['codicefiscale', 'partitaiva', 'codicesdi', 'rea', 'targa', 'patente', 'cartaidentita', 'passaporto',
      'tesserasanitaria', 'numeroprotocollo', 'numeropratica'],
  ],
];

export const GROUP_TOKEN: Record<ColourGroup, string> = {
  persona: '--entity-person',
  contatto: '--entity-contact',
  finanziario: '--entity-finance',
  azienda: '--entity-company',
  documento: '--entity-document',
  altro: '--entity-technical',
};

/** Colour group of a category name or a placeholder label. */
export function colourGroup(name: string): ColourGroup {
  const lower = name.toLowerCase();
  for (const [group, words] of GROUP_WORDS) {
    if (words.some((w) => lower.includes(w))) return group;
  }
  return 'altro';
}

/**
 * Colour group of a placeholder token such as "[CODICE_FISCALE_2]": its
 * label is written in capitals with underscores, and every person
 * category shares the label "PERSONA".
 */
export function placeholderGroup(token: string): ColourGroup {
  const label = token.replace(/^\[|\]$/g, '').replace(/_?\d+$/, '').replace(/_/g, '').toLowerCase();
  if (label === 'persona') return 'persona';
  return colourGroup(label);
}

export const CRITICAL_CATEGORIES = new Set(['CodiceFiscale', 'PartitaIva', 'Email', 'Telefono', 'Iban', 'CartaCredito']);

export function isCriticalPending(e: DetectedEntity): boolean {
  return CRITICAL_CATEGORIES.has(e.category) && e.confidence === 'Low' && e.review_status === 'Pending';
}

export type SummaryGroup = 'catFiscalCodes' | 'catFinancial' | 'catContacts' | 'catDocuments' | 'catOther';

const SUMMARY_WORDS: ReadonlyArray<readonly [SummaryGroup, readonly string[]]> = [
  ['catFiscalCodes', ['codicefiscale', 'partitaiva']],
  ['catFinancial', ['iban', 'cartacredito', 'contocorrente', 'importo']],
  ['catContacts', ['email', 'pec', 'telefono', 'cellulare', 'fax']],
  ['catDocuments', ['numeroprotocollo', 'numeropratica', 'documento', 'passaporto', 'patente', 'cartaidentita']],
];

export function summaryGroup(category: string): SummaryGroup {
  const lower = category.toLowerCase();
  for (const [group, words] of SUMMARY_WORDS) {
    if (words.some((w) => lower.includes(w))) return group;
  }
  return 'catOther';
}

export function categoryLabel(t: Texts, category: string): string {
  const known = (t.entityCategories as Record<string, string>)[category];
  if (known !== undefined && Object.prototype.hasOwnProperty.call(t.entityCategories, category)) return known;
  return category.replace(/(?<=.)([A-Z])/g, ' $1');
}

export function sourceLabel(t: Texts, source: string): string {
  switch (source) {
    case 'DeterministicRule':
      return t.sources.deterministic;
    case 'GenericNer':
      return t.sources.ner;
    case 'Dictionary':
      return t.sources.dictionary;
    case 'Contextual':
      return t.sources.contextual;
    case 'ManualReview':
      return t.sources.manual;
    default:
      return source;
  }
}

export function confidenceLabel(t: Texts, confidence: string): string {
  switch (confidence) {
    case 'High':
      return t.confidence.high;
    case 'Medium':
      return t.confidence.medium;
    case 'Low':
      return t.confidence.low;
    default:
      return confidence;
  }
}
