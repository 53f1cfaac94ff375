import { describe, expect, test } from 'vitest';
import { ByteCursor, byteLength, Utf8Index } from './utf8';

describe('UTF-8 byte offsets to string positions', () => {
  // "a" 1 byte, "è" 2, "€" 3, "😀" 4 (two UTF-16 units).
  const text = 'aè€😀z';
  const index = new Utf8Index(text);

  test.each([
    [0, 0],
    [1, 1], // after a
    [3, 2], // after è
    [6, 3], // after €
    [10, 5], // after 😀 (two units)
    [11, 6], // end
  ])('byte %i is position %i', (byte, position) => {
    expect(index.position(byte)).toBe(position);
  });

  test.each([2, 4, 5, 7, 8, 9, 12, -1, 1.5])('byte %s is not a character boundary of the text', (byte) => {
    expect(index.position(byte)).toBeNull();
  });

  test.each([
    ['', 0],
    ['abc', 3],
    ['àèì', 6],
    ['€', 3],
    ['𝄞😀', 8],
  ])('byte length of %j is %i', (s, n) => {
    expect(byteLength(s)).toBe(n);
    expect(new Utf8Index(s).bytes).toBe(n);
  });

  test('a lone surrogate counts three bytes, as the encoder writes it', () => {
    const s = 'a\ud800b';
    expect(new Utf8Index(s).bytes).toBe(byteLength(s));
    expect(new Utf8Index(s).position(4)).toBe(2);
  });
});

describe('one walk over a text by byte offsets', () => {
  // Every offset from 0 to past the end, each walk answering as the index does.
  test.each(['', 'abc', 'aè€😀z', 'a\ud800b', '\udc00x', '😀😀', 'è\ud83d'])('%j: exact positions as the index gives them', (text) => {
    const index = new Utf8Index(text);
    const cursor = new ByteCursor(text);
    const offsets = Array.from({ length: index.bytes + 3 }, (_, i) => i);
    expect(offsets.map((o) => cursor.exactly(o))).toEqual(offsets.map((o) => index.position(o)));
  });

  test.each<[string, number, number]>([
    ['inside a two-byte letter: the next letter', 2, 2], // 'aè€': è is bytes 1..3
    ['inside a three-byte letter: the next letter', 4, 3],
    ['on a boundary: that letter', 3, 2],
    ['past the end: the length', 99, 3],
  ])('at or after, %s', (_name, offset, position) => {
    expect(new ByteCursor('aè€').atOrAfter(offset)).toBe(position);
  });

  test('back to a checkpoint answers again from there', () => {
    const cursor = new ByteCursor('abcdef');
    const mark = cursor.checkpoint();
    expect(cursor.exactly(4)).toBe(4);
    cursor.back(mark);
    expect(cursor.exactly(2)).toBe(2);
  });
});
