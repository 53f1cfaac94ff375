import { isSafeNumber, LosslessNumber } from 'lossless-json';

// JSON that keeps every digit: numbers a double holds exactly become plain
// numbers, the others (the 64-bit text fingerprint above 2^53) stay
// LosslessNumber and are written back with the digits they came with.
//
// The browser's own reader and writer do the work (a detection answer of
// 2,300 entities is read in a few milliseconds, not a hundred): only a
// number of 16 digits or more can be one a double does not hold, and only
// such numbers (and fractions or exponents, which the library checks its
// own way) are carried past the native reader, as marked texts that are
// turned back into numbers after it.
export type Exact = number | LosslessNumber;

function parseNumber(digits: string): Exact {
  return isSafeNumber(digits) ? Number(digits) : new LosslessNumber(digits);
}

// A string token (skipped whole) or a number token, outside strings.
const TOKENS = /"[^"\\]*(?:\\.[^"\\]*)*"|-?\d+(?:\.\d+)?(?:[eE][+-]?\d+)?/g;
const QUOTE = 34;

/** An integer of fewer than 16 digits: a double holds it exactly. Fractions and exponents are checked one by one. */
function surelySafe(token: string): boolean {
  if (token.length > 16) return false;
  for (let i = token.charCodeAt(0) === 45 ? 1 : 0; i < token.length; i++) {
    const c = token.charCodeAt(i);
    if (c < 48 || c > 57) return false;
  }
  return token.length < 16;
}

/** A marker no text of ours holds: made afresh for every call. */
function newMarker(): string {
  return `zandrelo-number-${Math.random().toString(36).slice(2)}:`;
}

export function parseJson(text: string): unknown {
  let marker = '';
  const marked = text.replace(TOKENS, (token) => {
    if (token.charCodeAt(0) === QUOTE || surelySafe(token)) return token;
    marker ||= newMarker();
    // Written as an escaped NUL, which no text of the answer can begin the same way by chance.
    return `"\\u0000${marker}${token}"`;
  });
  if (marker === '') return JSON.parse(text);
  return restoreNumbers(JSON.parse(marked), `\u0000${marker}`);
}

/** Turns the marked texts back into numbers (a walk of our own: a reviver costs a call per value). */
function restoreNumbers(value: unknown, prefix: string): unknown {
  if (typeof value === 'string') return value.startsWith(prefix) ? parseNumber(value.slice(prefix.length)) : value;
  if (value === null || typeof value !== 'object') return value;
  if (Array.isArray(value)) {
    for (let i = 0; i < value.length; i++) value[i] = restoreNumbers(value[i], prefix);
  } else {
    const record = value as Record<string, unknown>;
    for (const key of Object.keys(record)) record[key] = restoreNumbers(record[key], prefix);
  }
  return value;
}

export function stringifyJson(value: unknown): string {
  let marker = '';
  const text = JSON.stringify(value, (_key, v) => {
    if (v instanceof LosslessNumber) {
      marker ||= newMarker();
      return `${marker}${v.value}`;
    }
    return v;
  });
  if (text === undefined) throw new TypeError('valore non serializzabile');
  if (marker === '') return text;
  // The marked texts are written as "marker digits": the digits go back in place of the quoted text.
  return text.split(`"${marker}`).map((part, i) => (i === 0 ? part : part.replace(/^([^"]*)"/, '$1'))).join('');
}

/** The decimal digits of an exact number (for display and comparisons). */
export function exactDigits(value: Exact): string {
  return typeof value === 'number' ? String(value) : value.toString();
}

export { LosslessNumber };
