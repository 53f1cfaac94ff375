import { describe, expect, test } from 'vitest';
import type { DetectedEntity } from '../types';
import { blocksAtLines, splitHighlighted, splitProtected } from './highlight';
import { LosslessNumber } from '../ipc';

function entity(id: string, start: number | LosslessNumber, end: number | LosslessNumber, value: string): DetectedEntity {
  return {
    id,
    category: 'CodiceFiscale',
    original_value: value,
    start,
    end,
    source: 'DeterministicRule',
    confidence: 'High',
    deterministically_validated: true,
    review_status: 'Pending',
  };
}

const shape = (text: string, entities: DetectedEntity[]) => {
  const { segments, leftOut } = splitHighlighted(text, entities);
  return { parts: segments.map((s) => (s.kind === 'mark' ? `[${s.text}]` : s.text)), leftOut };
};

describe('highlight splitting', () => {
  const cf = 'RSSMRA85T10A562S';
  const accented = `Perché ${cf} ok`; // "é" is two bytes

  test.each<[string, string, DetectedEntity[], string[], number]>([
    ['plain text around one entity', 'ab XY cd', [entity('1', 3, 5, 'XY')], ['ab ', '[XY]', ' cd'], 0],
    ['adjacent spans leave no empty text between them', 'XYZW', [entity('1', 0, 2, 'XY'), entity('2', 2, 4, 'ZW')], ['[XY]', '[ZW]'], 0],
    ['entities out of order are sorted by start', 'XY ZW', [entity('2', 3, 5, 'ZW'), entity('1', 0, 2, 'XY')], ['[XY]', ' ', '[ZW]'], 0],
    ['entity at the very end', 'ab XY', [entity('1', 3, 5, 'XY')], ['ab ', '[XY]'], 0],
    ['a two-byte letter before the code', accented, [entity('1', 8, 24, cf)], ['Perché ', `[${cf}]`, ' ok'], 0],
    ['an offset past the end of the text is left out', 'abc', [entity('1', 2, 9, 'c…')], ['abc'], 1],
    ['start after end is left out', 'abcdef', [entity('1', 4, 2, 'x')], ['abcdef'], 1],
    ['an offset inside a character is left out', 'èa', [entity('1', 1, 3, 'x')], ['èa'], 1],
    ['an entity beginning inside the one before is left out', 'abcdef', [entity('1', 0, 4, 'abcd'), entity('2', 2, 6, 'cdef')], ['[abcd]', 'ef'], 1],
    ['a 64-bit offset beyond any text is left out', 'abc', [entity('1', new LosslessNumber('18446744073709551615'), new LosslessNumber('18446744073709551615'), 'x')], ['abc'], 1],
    ['an empty entity at a boundary is kept', 'ab', [entity('1', 1, 1, '')], ['a', '[]', 'b'], 0],
    ['a bad end does not hide the entity after it', 'abcdef', [entity('1', 2, 99, 'x'), entity('2', 2, 4, 'cd')], ['ab', '[cd]', 'ef'], 1],
    ['a start inside a letter does not hide the next entity', 'èab', [entity('1', 1, 3, 'x'), entity('2', 2, 3, 'a')], ['è', '[a]', 'b'], 1],
    ['four-byte letters and a lone surrogate before the entity', '😀\ud800XY', [entity('1', 7, 9, 'XY')], ['😀\ud800', '[XY]'], 0],
  ])('%s', (_name, text, entities, parts, leftOut) => {
    expect(shape(text, entities)).toEqual({ parts, leftOut });
  });

  test('an entity left out stays in the list given', () => {
    const list = [entity('1', 5, 99, 'x')];
    splitHighlighted('abc', list);
    expect(list).toHaveLength(1);
  });
});

describe('protected text splitting', () => {
  const kinds = (text: string, ranges: Array<[number, number]>) =>
    splitProtected(text, ranges).map((p) => `${p.kind}:${p.text}`);

  test.each<[string, string, Array<[number, number]>, string[]]>([
    ['tokens and plain runs', 'Ciao [NOME_1], ok', [], ['plain:Ciao ', 'token:[NOME_1]', 'plain:, ok']],
    ['a token without digits', '[EMAIL]', [], ['token:[EMAIL]']],
    ['lower-case brackets are not tokens', '[nome_1]', [], ['plain:[nome_1]']],
    ['a high-risk range is one mark', 'ab cd', [[3, 5]], ['plain:ab ', 'risk:cd']],
    ['two ranges apart are two marks', 'ab cd ef', [[0, 2], [6, 8]], ['risk:ab', 'plain: cd ', 'risk:ef']],
    ['overlapping ranges are one mark', 'abcdef', [[1, 4], [2, 5]], ['plain:a', 'risk:bcde', 'plain:f']],
    ['ranges given out of order', 'ab cd ef', [[6, 8], [0, 2]], ['risk:ab', 'plain: cd ', 'risk:ef']],
    ['a range past the end stops at the end', 'ab', [[1, 99]], ['plain:a', 'risk:b']],
    ['an empty or reversed range marks nothing', 'abc', [[1, 1], [2, 1]], ['plain:abc']],
    ['a range starting inside a letter marks from the next letter', 'èa', [[1, 3]], ['plain:è', 'risk:a']],
    [
      'a finding after a placeholder and an accented letter',
      '[NOME_1] è 123',
      [[12, 15]],
      ['token:[NOME_1]', 'plain: è ', 'risk:123'],
    ],
    ['tokens are never marked', 'x[NOME_1]y', [[0, 20]], ['risk:x', 'token:[NOME_1]', 'risk:y']],
  ])('%s', (_name, text, ranges, expected) => {
    expect(kinds(text, ranges)).toEqual(expected);
  });
});

describe('the finding asked to be shown', () => {
  const kinds = (text: string, ranges: Array<[number, number]>, shown: [number, number]) =>
    splitProtected(text, ranges, shown).map((p) => `${p.kind}:${p.text}`);

  test.each<[string, string, Array<[number, number]>, [number, number], string[]]>([
    ['one run, between plain text', 'IP 10.0.0.1 qui', [], [3, 11], ['plain:IP ', 'shown:10.0.0.1', 'plain: qui']],
    ['over a high-risk range, one run', 'ab cd ef', [[3, 5]], [3, 5], ['plain:ab ', 'shown:cd', 'plain: ef']],
    ['after an accented letter, by bytes', 'è 42', [], [3, 5], ['plain:è ', 'shown:42']],
    ['a token splits the run and stays a token', 'a[NOME_1]b', [], [0, 10], ['shown:a', 'token:[NOME_1]', 'shown:b']],
  ])('%s', (_name, text, ranges, shown, expected) => {
    expect(kinds(text, ranges, shown)).toEqual(expected);
  });
});

describe('blocks cut at line breaks', () => {
  type P = { kind: 'plain' | 'token'; text: string };
  const p = (text: string): P => ({ kind: 'plain', text });
  const tk = (text: string): P => ({ kind: 'token', text });
  const shape = (pieces: P[], size: number) => blocksAtLines(pieces, 'plain', size).map((b) => b.map((x) => `${x.kind}:${x.text}`));

  test.each<[string, P[], number, string[][]]>([
    ['short text, one block', [p('ab\ncd')], 100, [['plain:ab\ncd']]],
    ['cut after the last break of the run that fills the block', [p('aa\nbb\ncc')], 4, [['plain:aa\nbb\n'], ['plain:cc']]],
    ['a run ending in its break leaves no empty piece', [p('aaaa\n'), tk('[X]')], 3, [['plain:aaaa\n'], ['token:[X]']]],
    ['a run without a break is never cut', [p('aaaaaa'), tk('[X]'), p('b\nc')], 3, [['plain:aaaaaa', 'token:[X]', 'plain:b\n'], ['plain:c']]],
    ['tokens are never cut', [tk('[NOME_1]'), tk('[NOME_2]')], 2, [['token:[NOME_1]', 'token:[NOME_2]']]],
  ])('%s', (_name, pieces, size, expected) => {
    expect(shape(pieces, size)).toEqual(expected);
  });

  test('the blocks hold the text as it was', () => {
    const pieces = Array.from({ length: 300 }, (_, i) => (i % 3 === 0 ? tk(`[N_${i}]`) : p(`riga ${i}\n`)));
    const blocks = blocksAtLines(pieces, 'plain', 100);
    expect(blocks.length).toBeGreaterThan(10);
    expect(blocks.flat().map((x) => x.text).join('')).toBe(pieces.map((x) => x.text).join(''));
  });
});
