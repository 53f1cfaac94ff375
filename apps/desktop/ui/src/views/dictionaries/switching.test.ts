import { describe, expect, test } from 'vitest';
import { parseJson } from '../../ipc';
import type { DictionaryInfo } from '../../types';
import { activeSummary, idsAfterSwitch, withEnabled } from './switching';

const card = (id: string, enabled: boolean, pattern_count: DictionaryInfo['pattern_count'] = 2): DictionaryInfo => ({
  id,
  name: id,
  version: '1.0.0',
  description: '',
  language: 'it',
  pattern_count,
  enabled,
});

const list = [card('a', true), card('b', false), card('c', true), card('d', false)];

describe('dictionary switches', () => {
  test.each<[string, string[]]>([
    ['a', ['c']],
    ['b', ['a', 'b', 'c']],
    ['c', ['a']],
    ['d', ['a', 'c', 'd']],
  ])('switching %s sends %j in card order', (id, ids) => {
    expect(idsAfterSwitch(list, id)).toEqual(ids);
  });

  test('cards show exactly the ids answered as kept', () => {
    expect(withEnabled(list, ['d', 'b']).map((d) => d.enabled)).toEqual([false, true, false, true]);
    expect(withEnabled(list, []).every((d) => !d.enabled)).toBe(true);
  });

  test('summary counts the enabled ones and sums their patterns exactly', () => {
    const big = parseJson('[9007199254740993]') as [DictionaryInfo['pattern_count']];
    expect(activeSummary([card('a', true, big[0]), card('b', true, 7), card('c', false, 100)])).toEqual({
      enabled: 2,
      patterns: '9007199254741000',
    });
    expect(activeSummary([])).toEqual({ enabled: 0, patterns: '0' });
  });
});
