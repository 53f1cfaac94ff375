import { describe, expect, test } from 'vitest';
import { isSafeNumber, LosslessNumber, parse, stringify } from 'lossless-json';
import { parseJson, stringifyJson } from './json';

// The fast reader and writer must answer as the lossless library does, which
// reads every number itself: it is the oracle here.
const oracle = (text: string) => parse(text, null, (d) => (isSafeNumber(d) ? Number(d) : new LosslessNumber(d)));

describe('exact JSON through the native reader', () => {
  test.each<[string, string]>([
    ['small numbers only', '{"a":1,"b":[2,3.5,-4,0],"c":true,"d":null}'],
    ['a 64-bit fingerprint', '{"impronta_testo":18446744073709551615,"voci":3}'],
    ['2^53 + 1', '[9007199254740993]'],
    ['2^53 − 1 stays a number', '[9007199254740991]'],
    ['a negative big integer', '[-18446744073709551615]'],
    ['a decimal with many digits', '[0.12345678901234567890]'],
    ['an exponent', '[1.5e300, 12345678901234567890e2]'],
    ['digits inside a text are text', '{"v":"IT60X0542811101000000123456 18446744073709551615"}'],
    ['an escaped quote before digits', '{"v":"a\\"18446744073709551615\\"b","n":18446744073709551615}'],
    ['a text that looks like the marker', '{"v":"\\u0000zandrelo-number-abc:18446744073709551615"}'],
    ['a backslash at the end of a text', '["x\\\\",18446744073709551615]'],
    ['nested and spaced', ' { "a" : [ { "b" : 18446744073709551615 } , 12 ] } '],
    ['a text of a hundred thousand letters', `{"t":"${'è'.repeat(100000)}","n":18446744073709551615}`],
  ])('%s', (_name, text) => {
    const read = parseJson(text);
    expect(read).toEqual(oracle(text));
    expect(stringifyJson(read)).toBe(stringify(oracle(text)));
  });

  test.each(['{"a":', '[1,]', '"\u0001"', '{"a":18446744073709551615', 'nul'])('%j is refused as the library refuses it', (text) => {
    expect(() => oracle(text)).toThrow();
    expect(() => parseJson(text)).toThrow();
  });

  test('a value that cannot be written is refused', () => {
    expect(() => stringifyJson(undefined)).toThrow(TypeError);
  });
});
