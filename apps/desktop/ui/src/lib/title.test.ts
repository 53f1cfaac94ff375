import { describe, expect, test } from 'vitest';
import { protectTitle, replacementsOf } from './title';
import { byteLength } from './utf8';
import type { DetectedEntity } from '../types';

/** Entities at the places of the given values in the text, as detection answers them (byte offsets). */
function found(text: string, items: Array<[string, string]>, patch: Partial<DetectedEntity> = {}): DetectedEntity[] {
  return items.map(([value, category], i) => {
    const at = text.indexOf(value);
    const start = byteLength(text.slice(0, at));
    return {
      id: String(i),
      category,
      original_value: value,
      start,
      end: start + byteLength(value),
      source: 'GenericNer',
      confidence: 'High',
      deterministically_validated: false,
      review_status: 'Pending',
      ...patch,
    };
  });
}

describe('placeholders read back from the protected text', () => {
  const text = 'Però Giuseppe Mancini scrive a Anna Esposito: ciao.';
  const entities = found(text, [
    ['Giuseppe Mancini', 'NomeCompleto'],
    ['Anna Esposito', 'NomeCompleto'],
  ]);

  test('each value with its own placeholder, after an accented letter', () => {
    const protectedText = 'Però [PERSONA_1] scrive a [PERSONA_2]: ciao.';
    expect(replacementsOf(text, protectedText, entities).map((r) => [r.value, r.placeholder])).toEqual([
      ['Giuseppe Mancini', '[PERSONA_1]'],
      ['Anna Esposito', '[PERSONA_2]'],
    ]);
  });

  test('bare labels of irreversible protection', () => {
    const protectedText = 'Però [PERSONA] scrive a [PERSONA]: ciao.';
    expect(replacementsOf(text, protectedText, entities).map((r) => r.placeholder)).toEqual(['[PERSONA]', '[PERSONA]']);
  });

  test('an ignored entity was not replaced and is skipped', () => {
    const mixed = [{ ...entities[0], review_status: 'Rejected' }, entities[1]];
    const protectedText = 'Però Giuseppe Mancini scrive a [PERSONA_1]: ciao.';
    expect(replacementsOf(text, protectedText, mixed).map((r) => r.placeholder)).toEqual(['[PERSONA_1]']);
  });

  test('texts that no longer agree give nothing past the disagreement', () => {
    const protectedText = 'Ma [PERSONA_1] scrive a [PERSONA_2]: ciao.';
    expect(replacementsOf(text, protectedText, entities)).toEqual([]);
  });
});

describe('the title protected with the same placeholders', () => {
  const replacements = [
    { value: 'Giuseppe Mancini', placeholder: '[PERSONA_1]', category: 'NomeCompleto' },
    { value: 'Anna Esposito', placeholder: '[PERSONA_2]', category: 'NomeCompleto' },
    { value: 'Alfa Srl', placeholder: '[AZIENDA_1]', category: 'Azienda' },
  ];
  test.each([
    ['surnames alone', 'Contratto Mancini - Esposito', 'Contratto [PERSONA_1] - [PERSONA_2]'],
    ['the full name wins over its surname', 'Giuseppe Mancini, lettera', '[PERSONA_1], lettera'],
    ['any case', 'CONTRATTO MANCINI', 'CONTRATTO [PERSONA_1]'],
    ['a firm as a whole only', 'Alfa Srl verbale; Alfa', '[AZIENDA_1] verbale; Alfa'],
    ['inside a longer word: kept', 'Mancinelli', 'Mancinelli'],
    ['nothing to replace', 'Verbale di riunione', 'Verbale di riunione'],
  ])('%s', (_name, title, expected) => {
    expect(protectTitle(title, replacements)).toBe(expected);
  });
});
