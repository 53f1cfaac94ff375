import type { DetectedEntity } from '../types';
import { ByteCursor, offsetValue } from './utf8';
import { escapeRegExp } from './regexp';

// The export's title is written into the document and checked with it, so a
// name in the file name must leave as the same placeholder the text got.
// The mapping itself is encrypted in the back end; the placeholders are read
// back by walking the original and the protected text side by side: outside
// the replaced spans the two are the same.

export interface Replacement {
  value: string;
  placeholder: string;
  category: string;
}

const TOKEN = /^\[[A-Z_]+\d*\]/;

/** Each protected entity's value with the placeholder that stands for it, as far as the texts agree. */
export function replacementsOf(original: string, protectedText: string, entities: DetectedEntity[]): Replacement[] {
  return placedEntities(original, protectedText, entities).map((e) => ({
    value: e.original_value,
    placeholder: e.placeholder ?? '',
    category: e.category,
  }));
}

/** The protected entities in text order, each with the placeholder that stands for it, as far as the texts agree. */
export function placedEntities(original: string, protectedText: string, entities: DetectedEntity[]): DetectedEntity[] {
  // Byte offsets sorted first, so that one walk over the text places them all.
  const byBytes: Array<{ sb: number; eb: number; e: DetectedEntity }> = [];
  for (const e of entities) {
    if (e.review_status === 'Rejected') continue;
    const sb = offsetValue(e.start);
    const eb = offsetValue(e.end);
    if (sb !== null && eb !== null && eb > sb) byBytes.push({ sb, eb, e });
  }
  byBytes.sort((a, b) => a.sb - b.sb);
  const cursor = new ByteCursor(original);
  const spans: Array<{ start: number; end: number; e: DetectedEntity }> = [];
  for (const { sb, eb, e } of byBytes) {
    const before = cursor.checkpoint();
    const start = cursor.exactly(sb);
    const end = start === null ? null : cursor.exactly(eb);
    // An entity that does not fit leaves the cursor where the next one needs it.
    cursor.back(before);
    if (start !== null && end !== null) spans.push({ start, end, e });
    if (start !== null) cursor.atOrAfter(sb);
  }
  const out: DetectedEntity[] = [];
  let o = 0;
  let p = 0;
  for (const { start, end, e } of spans) {
    if (start < o) continue; // overlaps the span before it
    const gap = original.slice(o, start);
    if (!protectedText.startsWith(gap, p)) break;
    p += gap.length;
    const token = TOKEN.exec(protectedText.slice(p, p + 64));
    if (!token) break;
    out.push({ ...e, placeholder: token[0] });
    p += token[0].length;
    o = end;
  }
  return out;
}

const PERSON_CATEGORIES = new Set(['Nome', 'Cognome', 'NomeCompleto']);

/**
 * The text with every value replaced by its placeholder, whole words,
 * regardless of case. A person's name counts word by word as well, since
 * file names carry surnames alone ("Contratto Mancini - Esposito").
 */
export function protectTitle(title: string, replacements: Replacement[]): string {
  const pairs = new Map<string, string>();
  const add = (value: string, placeholder: string) => {
    const key = value.trim().toLowerCase();
    if (key !== '' && !pairs.has(key)) pairs.set(key, placeholder);
  };
  for (const r of replacements) add(r.value, r.placeholder);
  for (const r of replacements) {
    if (!PERSON_CATEGORIES.has(r.category)) continue;
    for (const word of r.value.split(/\s+/)) if (/^\p{Lu}\p{L}{2,}/u.test(word)) add(word, r.placeholder);
  }
  if (pairs.size === 0) return title;
  // Longest first, so a full name wins over its surname.
  const keys = [...pairs.keys()].sort((a, b) => b.length - a.length);
  const pattern = new RegExp(`(?<![\\p{L}\\p{N}])(?:${keys.map(escapeRegExp).join('|')})(?![\\p{L}\\p{N}])`, 'giu');
  return title.replace(pattern, (m) => pairs.get(m.toLowerCase()) ?? m);
}
