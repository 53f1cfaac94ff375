import type { Exact } from '../ipc';

const encoder = new TextEncoder();

/** UTF-8 length of one code point. */
export function utf8Length(codePoint: number): number {
  if (codePoint < 0x80) return 1;
  if (codePoint < 0x800) return 2;
  if (codePoint < 0x10000) return 3;
  return 4;
}

export function byteLength(text: string): number {
  return encoder.encode(text).length;
}

/** A byte offset as a plain integer, or null when it is not one a text can have. */
export function offsetValue(offset: Exact | unknown): number | null {
  const n = typeof offset === 'number' ? offset : Number(String(offset));
  return Number.isSafeInteger(n) && n >= 0 ? n : null;
}

/**
 * Maps UTF-8 byte offsets of a text to positions in the JS string. Lone
 * surrogates count as U+FFFD, three bytes, as the encoder writes them.
 */
export class Utf8Index {
  readonly bytes: number;
  private readonly starts: number[] = []; // byte offset of each code point
  private readonly positions: number[] = []; // string index of each code point

  constructor(readonly text: string) {
    let byte = 0;
    for (let i = 0; i < text.length; ) {
      const cp = text.codePointAt(i)!;
      const units = cp > 0xffff ? 2 : 1;
      this.starts.push(byte);
      this.positions.push(i);
      byte += cp >= 0xd800 && cp <= 0xdfff ? 3 : utf8Length(cp);
      i += units;
    }
    this.bytes = byte;
  }

  /** String position of a byte offset, or null when it is outside the text or inside a character. */
  position(offset: number): number | null {
    if (!Number.isInteger(offset) || offset < 0 || offset > this.bytes) return null;
    if (offset === this.bytes) return this.text.length;
    let lo = 0;
    let hi = this.starts.length - 1;
    while (lo <= hi) {
      const mid = (lo + hi) >> 1;
      const b = this.starts[mid];
      if (b === offset) return this.positions[mid];
      if (b < offset) lo = mid + 1;
      else hi = mid - 1;
    }
    return null;
  }
}
