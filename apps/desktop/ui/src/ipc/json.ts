import { isSafeNumber, LosslessNumber, parse, stringify } from 'lossless-json';

// JSON that keeps every digit: numbers a double holds exactly become plain
// numbers, the others (the 64-bit text fingerprint above 2^53) stay
// LosslessNumber and are written back with the digits they came with.
export type Exact = number | LosslessNumber;

function parseNumber(digits: string): Exact {
  return isSafeNumber(digits) ? Number(digits) : new LosslessNumber(digits);
}

export function parseJson(text: string): unknown {
  return parse(text, null, parseNumber);
}

export function stringifyJson(value: unknown): string {
  const text = stringify(value);
  if (text === undefined) throw new TypeError('valore non serializzabile');
  return text;
}

/** The decimal digits of an exact number (for display and comparisons). */
export function exactDigits(value: Exact): string {
  return typeof value === 'number' ? String(value) : value.toString();
}

export { LosslessNumber };
