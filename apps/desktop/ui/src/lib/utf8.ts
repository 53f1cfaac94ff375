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

/**
 * Walks a text once, front to back, answering where byte offsets fall:
 * each answer moves the cursor forward, so a whole list of sorted offsets
 * costs one pass over the text. Code units are counted as the encoder
 * writes them (a lone surrogate three bytes, as U+FFFD).
 */
export class ByteCursor {
  private position = 0;
  private byte = 0;

  constructor(readonly text: string) {}

  /** Steps over the next character. */
  private step(): void {
    const c = this.text.charCodeAt(this.position);
    if (c < 0x80) {
      this.byte += 1;
      this.position += 1;
    } else if (c < 0x800) {
      this.byte += 2;
      this.position += 1;
    } else if (c >= 0xd800 && c <= 0xdbff && this.position + 1 < this.text.length) {
      const next = this.text.charCodeAt(this.position + 1);
      const pair = next >= 0xdc00 && next <= 0xdfff;
      this.byte += pair ? 4 : 3;
      this.position += pair ? 2 : 1;
    } else {
      this.byte += 3;
      this.position += 1;
    }
  }

  /**
   * The position of the first character that starts at or after `offset`
   * (the text's length past its end). Offsets must not go backwards.
   */
  atOrAfter(offset: number): number {
    while (this.byte < offset && this.position < this.text.length) this.step();
    return this.position;
  }

  /** The position of `offset`, or null when it lies inside a character or past the end. */
  exactly(offset: number): number | null {
    const position = this.atOrAfter(offset);
    return this.byte === offset ? position : null;
  }

  /** Where the cursor stands now, to come back to with `back` (after an offset that did not fit). */
  checkpoint(): { position: number; byte: number } {
    return { position: this.position, byte: this.byte };
  }

  back(to: { position: number; byte: number }): void {
    this.position = to.position;
    this.byte = to.byte;
  }
}
