import { describe, expect, test } from 'vitest';
import {
  entitiesForResiduals,
  findingCategory,
  maskValue,
  placesInOriginal,
  proposedCategory,
  residualsOf,
} from './residuals';
import { byteLength } from './utf8';
import type { DetectedEntity, ScanFinding } from '../types';

const entity = (start: number, end: number, patch: Partial<DetectedEntity> = {}): DetectedEntity => ({
  id: `e${start}`,
  category: 'NomeCompleto',
  original_value: '',
  start,
  end,
  source: 'GenericNer',
  confidence: 'High',
  deterministically_validated: false,
  review_status: 'Pending',
  ...patch,
});

/** A finding on the first occurrence of `value` in `text`, by bytes. */
function finding(text: string, value: string, category: string, severity = 'Alto'): ScanFinding {
  const at = text.indexOf(value);
  const start = byteLength(text.slice(0, at));
  return { category, value, start, end: start + byteLength(value), severity };
}

describe('category of a residual', () => {
  test.each([
    ['NomeCompleto', 'NomeCompleto', 'NomeCompleto'],
    ['Azienda', 'Azienda', 'Azienda'],
    ['IndirizzoIP', null, 'IndirizzoIp'],
    ['ApiKeyOToken', null, 'ApiKey'],
    ['SequenzaNumericaSospetta', null, 'ContoCorrente'],
    ['TipoSconosciuto', null, 'Secret'],
  ])('%s: own %s, proposed %s', (kind, own, proposed) => {
    expect(findingCategory(kind)).toBe(own);
    expect(proposedCategory(kind)).toBe(proposed);
  });
});

describe('places of a residual in the original text', () => {
  const places = (text: string, snippet: string, entities: DetectedEntity[] = []) =>
    placesInOriginal(text, snippet, entities);

  test('every whole-word occurrence, in bytes after accented letters', () => {
    const text = 'Però Mancini scrive; città: Mancini.';
    const first = byteLength('Però ');
    const second = byteLength('Però Mancini scrive; città: ');
    expect(places(text, 'Mancini')).toEqual([
      [first, first + 7],
      [second, second + 7],
    ]);
  });

  test('not inside a longer word', () => {
    expect(places('Rossini e Rossi', 'Rossi')).toEqual([[10, 15]]);
  });

  test('not where an entity sent to protection covers part of it', () => {
    const text = 'Mario Rossi, poi Rossi da solo';
    expect(places(text, 'Rossi', [entity(0, 11)])).toEqual([[17, 22]]);
  });

  test('an ignored entity does not hide a place', () => {
    const text = 'Rossi';
    expect(places(text, 'Rossi', [entity(0, 5, { review_status: 'Rejected' })])).toEqual([[0, 5]]);
  });

  test('a snippet that holds a placeholder has no place in the original', () => {
    expect(places('Conto 12345678 di Mario', '12345678 di [PERSONA_1]')).toEqual([]);
  });

  test('blank snippet: no place', () => {
    expect(places('a b', ' ')).toEqual([]);
  });

  test('a key that begins with a symbol is matched where it stands', () => {
    expect(places('token=sk-abcdef', 'sk-abcdef')).toEqual([[6, 15]]);
  });
});

describe('residuals of a check', () => {
  const original = 'Scrivi a Giuseppe Mancini, server 10.0.0.12 oggi.\nSeconda riga.';
  const protectedText = 'Scrivi a Giuseppe Mancini, server 10.0.0.12 oggi.\nSeconda riga.';

  test('context on the same line, places found, span-less findings kept without a place', () => {
    const findings = [
      finding(protectedText, 'Giuseppe Mancini', 'NomeCompleto'),
      finding(protectedText, '10.0.0.12', 'IndirizzoIP', 'Medio'),
      { category: 'ControlloIncompleto', value: '', start: 0, end: 0, severity: 'Alto' },
    ];
    const [name, ip, incomplete] = residualsOf(protectedText, original, [], findings);
    expect(name.snippet).toBe('Giuseppe Mancini');
    expect(name.before).toBe('Scrivi a ');
    expect(name.after).toBe(', server 1•.•.•.•• oggi.');
    expect(name.places).toEqual([[9, 25]]);
    expect(ip.places).toEqual([[34, 43]]);
    expect(incomplete.span).toBeNull();
    expect(incomplete.places).toEqual([]);
  });

  test('offsets past the text or inside a character give no span', () => {
    const [past, inside] = residualsOf('è', 'è', [], [
      { category: 'Nome', value: 'x', start: 0, end: 9, severity: 'Alto' },
      { category: 'Nome', value: 'x', start: 1, end: 2, severity: 'Alto' },
    ]);
    expect(past.span).toBeNull();
    expect(inside.span).toBeNull();
  });

  test('long context is cut with an ellipsis', () => {
    const text = `${'a'.repeat(60)} Rossi ${'b'.repeat(60)}`;
    const [r] = residualsOf(text, text, [], [finding(text, 'Rossi', 'Cognome')]);
    expect(r.before).toBe(`…${'a'.repeat(39)} `);
    expect(r.after).toBe(` ${'b'.repeat(39)}…`);
  });
});

describe('masked value', () => {
  test.each([
    ['Giuseppe Mancini', 'Gi•••••• •••••ni'],
    ['192.168.1.20', '19•.•••.•.20'],
    ['10.0.0.12', '1•.•.•.••'],
    ['Rossi', 'R••••'],
    ['Al', 'A•'],
    ['', ''],
  ])('%j shows as %j', (value, masked) => {
    expect(maskValue(value)).toBe(masked);
  });
});

describe('entities for residuals', () => {
  test('confirmed manual entities at each place, none overlapping another', () => {
    const text = 'Mancini e Giuseppe Mancini';
    const [a, b] = residualsOf(text, text, [], [
      finding(text, 'Giuseppe Mancini', 'NomeCompleto'),
      finding(text, 'Mancini', 'Cognome'),
    ]);
    const added = entitiesForResiduals(text, [
      { residual: a, category: 'NomeCompleto' },
      { residual: b, category: 'Cognome' },
    ]);
    expect(added.map((e) => [e.category, e.original_value, e.start, e.end])).toEqual([
      ['NomeCompleto', 'Giuseppe Mancini', 10, 26],
      ['Cognome', 'Mancini', 0, 7],
    ]);
    for (const e of added) {
      expect(e).toMatchObject({ source: 'ManualReview', review_status: 'Confirmed', confidence: 'High' });
    }
    expect(new Set(added.map((e) => e.id)).size).toBe(2);
  });
});

describe('context of a residual', () => {
  test('another finding in the same line is masked too', () => {
    const text = 'chiave sk-Zx81kLmQ2pRt7vBn4cWy9sHd sul server 10.20.30.40 oggi';
    const [key, ip] = residualsOf(text, text, [], [
      finding(text, 'sk-Zx81kLmQ2pRt7vBn4cWy9sHd', 'ApiKeyOToken'),
      finding(text, '10.20.30.40', 'IndirizzoIP', 'Medio'),
    ]);
    expect(ip.before).toBe('… sk-••••••••••••••••••••••Hd sul server ');
    expect(key.after).toBe(' sul server 10.••.••.40 oggi');
  });
});
