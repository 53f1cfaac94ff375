import { describe, expect, test } from 'vitest';
import { it as itTable } from './it';
import { en } from './en';

function leafKeys(node: unknown, prefix = ''): string[] {
  if (typeof node === 'string') return [prefix];
  return Object.entries(node as Record<string, unknown>).flatMap(([k, v]) =>
    leafKeys(v, prefix ? `${prefix}.${k}` : k),
  );
}

function leafValues(node: unknown): string[] {
  if (typeof node === 'string') return [node];
  return Object.values(node as Record<string, unknown>).flatMap(leafValues);
}

describe('interface text tables', () => {
  test('the two tables have exactly the same keys', () => {
    expect(leafKeys(en).sort()).toEqual(leafKeys(itTable).sort());
  });

  test('twenty-one sections, 308 texts', () => {
    expect(Object.keys(itTable)).toHaveLength(21);
    expect(leafKeys(itTable)).toHaveLength(308);
  });

  test.each([
    ['shell', 15], ['nav', 9], ['workspace', 28], ['dictionaries', 8], ['vocabulary', 29],
    ['leakGate', 4], ['coverage', 11], ['export', 8], ['documents', 23], ['categories', 7],
    ['scanBar', 14], ['scannedItems', 36], ['entityCategories', 17], ['sources', 5],
    ['confidence', 3], ['restore', 25], ['residuals', 20], ['status', 35],
    ['docs', 3], ['ocr', 4], ['busy', 4],
  ])('section %s has %i texts', (section, count) => {
    expect(leafKeys((itTable as Record<string, unknown>)[section])).toHaveLength(count);
  });

  test('no text is empty or carries a placeholder', () => {
    for (const value of [...leafValues(itTable), ...leafValues(en)]) {
      expect(value.trim()).not.toBe('');
      expect(value).not.toMatch(/\{\w*\}|%s|\$\{/);
    }
  });
});
