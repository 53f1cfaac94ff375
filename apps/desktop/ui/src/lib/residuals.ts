import type { DetectedEntity, ScanFinding } from '../types';
import { offsetValue, Utf8Index } from './utf8';

// What the final check left readable in a protected text, turned into
// something a person can act on: where it is, what it looks like (masked),
// and the entities that would protect it in the original text.

/** Every entity category the back end knows, by its variant name. */
export const ENTITY_CATEGORIES = [
  'Nome', 'Cognome', 'NomeCompleto', 'Eta', 'Genere', 'DataNascita', 'LuogoNascita', 'Nazionalita',
  'Indirizzo', 'Via', 'NumeroCivico', 'Cap', 'Citta', 'Provincia', 'Telefono', 'Cellulare', 'Fax',
  'Email', 'Pec', 'CodiceFiscale', 'PartitaIva', 'CodiceSdi', 'Rea', 'Targa', 'Patente', 'CartaIdentita',
  'Passaporto', 'TesseraSanitaria', 'NumeroProtocollo', 'NumeroPratica', 'Iban', 'ContoCorrente',
  'CartaCredito', 'Importo', 'Stipendio', 'Reddito', 'CoordinateBancarie', 'Azienda', 'Ente',
  'DatoreLavoro', 'Cliente', 'Fornitore', 'Ruolo', 'Matricola', 'SedeAziendale', 'Patologia', 'Diagnosi',
  'Farmaco', 'Trattamento', 'StrutturaSanitaria', 'Medico', 'CartellaClinica', 'IndirizzoIp', 'Password',
  'Token', 'ApiKey', 'Secret', 'UrlPrivato', 'Hostname', 'IdentificativoDispositivo', 'NumeroProcedimento',
  'NumeroSentenza', 'Repertorio', 'RiferimentoCatastale', 'Foglio', 'Particella', 'Subalterno',
  'NumeroContratto',
] as const;

const CATEGORY_SET: ReadonlySet<string> = new Set(ENTITY_CATEGORIES);

/** Scanner kinds that name no category, with the category proposed for them. */
const PROPOSED: Readonly<Record<string, string>> = {
  IndirizzoIP: 'IndirizzoIp',
  ApiKeyOToken: 'ApiKey',
  SequenzaNumericaSospetta: 'ContoCorrente',
};

export const INCOMPLETE_KIND = 'ControlloIncompleto';

/** The category a finding names, or null when the user has to choose one. */
export function findingCategory(kind: string): string | null {
  return CATEGORY_SET.has(kind) ? kind : null;
}

/** The category offered first for a finding (its own, else one near its kind). */
export function proposedCategory(kind: string): string {
  // A kind this front end does not know yet: the most general category.
  return findingCategory(kind) ?? PROPOSED[kind] ?? 'Secret';
}

export interface FindingSpan {
  /** String positions in the protected text. */
  from: number;
  to: number;
}

/** Where a finding lies in the protected text, or null (span 0..0, or offsets that do not fit). */
export function findingSpan(protectedText: string, finding: ScanFinding, index = new Utf8Index(protectedText)): FindingSpan | null {
  const s = offsetValue(finding.start);
  const e = offsetValue(finding.end);
  if (s === null || e === null || e <= s) return null;
  const from = index.position(s);
  const to = index.position(e);
  if (from === null || to === null) return null;
  return { from, to };
}

const WORD = /[\p{L}\p{N}_]/u;

function isWordAt(text: string, at: number): boolean {
  if (at < 0 || at >= text.length) return false;
  const cp = text.codePointAt(at)!;
  // A low surrogate: step back to the character it ends.
  if (cp >= 0xdc00 && cp <= 0xdfff && at > 0) return WORD.test(String.fromCodePoint(text.codePointAt(at - 1)!));
  return WORD.test(String.fromCodePoint(cp));
}

const utf8 = new TextEncoder();

/**
 * The places in the original text that hold the finding's characters as a
 * whole word, and that no entity already sent to protection covers in part.
 * Byte offsets, ascending.
 */
export function placesInOriginal(
  originalText: string,
  snippet: string,
  entities: readonly DetectedEntity[],
): Array<[number, number]> {
  if (snippet.trim() === '') return [];
  const covered: Array<[number, number]> = [];
  for (const e of entities) {
    if (e.review_status === 'Rejected') continue;
    const s = offsetValue(e.start);
    const end = offsetValue(e.end);
    if (s !== null && end !== null) covered.push([s, end]);
  }
  const startsWord = isWordAt(snippet, 0);
  const endsWord = isWordAt(snippet, snippet.length - 1);
  const places: Array<[number, number]> = [];
  const snippetBytes = utf8.encode(snippet).length;
  let byte = 0;
  let scanned = 0;
  for (let at = originalText.indexOf(snippet); at !== -1; at = originalText.indexOf(snippet, at + snippet.length)) {
    byte += utf8.encode(originalText.slice(scanned, at)).length;
    scanned = at;
    if (startsWord && isWordAt(originalText, at - 1)) continue;
    if (endsWord && isWordAt(originalText, at + snippet.length)) continue;
    const start = byte;
    const end = byte + snippetBytes;
    if (covered.some(([s, e]) => start < e && s < end)) continue;
    places.push([start, end]);
  }
  return places;
}

export interface Residual {
  finding: ScanFinding;
  /** Its position in the check's list of findings. */
  index: number;
  span: FindingSpan | null;
  /** The characters the finding covers in the protected text. */
  snippet: string;
  before: string;
  after: string;
  places: Array<[number, number]>;
}

const CONTEXT = 40;

/**
 * Characters from..to of the text, every part that lies in one of the spans
 * masked: the line around one finding must not show another in clear.
 */
function maskedSlice(text: string, from: number, to: number, spans: readonly FindingSpan[]): string {
  let out = '';
  let at = from;
  const inside = spans
    .filter((sp) => sp.from < to && from < sp.to)
    .sort((a, b) => a.from - b.from);
  for (const sp of inside) {
    const a = Math.max(sp.from, at);
    const b = Math.min(sp.to, to);
    if (b <= a) continue;
    out += text.slice(at, a) + maskValue(text.slice(a, b));
    at = b;
  }
  return out + text.slice(at, to);
}

/** The line around a finding: at most 40 characters each side, not past a line break. */
function around(text: string, span: FindingSpan, spans: readonly FindingSpan[]): { before: string; after: string } {
  let from = Math.max(0, span.from - CONTEXT);
  const lineStart = text.lastIndexOf('\n', span.from - 1);
  if (lineStart + 1 > from) from = lineStart + 1;
  let to = Math.min(text.length, span.to + CONTEXT);
  const lineEnd = text.indexOf('\n', span.to);
  if (lineEnd !== -1 && lineEnd < to) to = lineEnd;
  const before = (from > 0 && text[from - 1] !== '\n' ? '…' : '') + maskedSlice(text, from, span.from, spans);
  const after = maskedSlice(text, span.to, to, spans) + (to < text.length && text[to] !== '\n' ? '…' : '');
  return { before, after };
}

export function residualsOf(
  protectedText: string,
  originalText: string,
  entities: readonly DetectedEntity[],
  findings: readonly ScanFinding[],
): Residual[] {
  const index = new Utf8Index(protectedText);
  const spans = findings.map((f) => findingSpan(protectedText, f, index));
  const placed = spans.filter((sp): sp is FindingSpan => sp !== null);
  return findings.map((finding, i) => {
    const span = spans[i];
    if (!span) return { finding, index: i, span, snippet: '', before: '', after: '', places: [] };
    const snippet = protectedText.slice(span.from, span.to);
    const { before, after } = around(protectedText, span, placed);
    return { finding, index: i, span, snippet, before, after, places: placesInOriginal(originalText, snippet, entities) };
  });
}

/**
 * A value shown without giving it away: letters and digits after the first
 * two and before the last two become "•" (one letter kept in short values);
 * spaces and punctuation stay, so the shape can still be recognised.
 */
export function maskValue(value: string): string {
  const chars = [...value];
  const visible = chars.filter((c) => WORD.test(c)).length;
  const long = visible > 6;
  let seen = 0;
  return chars
    .map((c) => {
      if (!WORD.test(c)) return c;
      seen += 1;
      const head = seen <= (long ? 2 : 1);
      const tail = long && seen > visible - 2;
      return head || tail ? c : '•';
    })
    .join('');
}

let manualCount = 0;

/** A manual entity at one place of the original text. */
export function manualEntity(
  originalText: string,
  place: [number, number],
  category: string,
  index = new Utf8Index(originalText),
): DetectedEntity {
  const from = index.position(place[0]) ?? 0;
  const to = index.position(place[1]) ?? from;
  manualCount += 1;
  return {
    id: `manuale-${Date.now().toString(36)}-${manualCount}`,
    category,
    original_value: originalText.slice(from, to),
    start: place[0],
    end: place[1],
    source: 'ManualReview',
    confidence: 'High',
    deterministically_validated: false,
    review_status: 'Confirmed',
    placeholder: null,
  };
}

/**
 * The entities that protect the chosen residuals, none overlapping another
 * (the first one asked for a place keeps it).
 */
export function entitiesForResiduals(
  originalText: string,
  chosen: ReadonlyArray<{ residual: Residual; category: string }>,
): DetectedEntity[] {
  const index = new Utf8Index(originalText);
  const taken: Array<[number, number]> = [];
  const out: DetectedEntity[] = [];
  for (const { residual, category } of chosen) {
    for (const place of residual.places) {
      if (taken.some(([s, e]) => place[0] < e && s < place[1])) continue;
      taken.push(place);
      out.push(manualEntity(originalText, place, category, index));
    }
  }
  return out;
}
