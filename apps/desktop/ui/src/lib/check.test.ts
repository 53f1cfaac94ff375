import { describe, expect, test } from 'vitest';
import { TABLES } from '../i18n';
import type { ScanResult } from '../types';
import { checkStateFrom, gateMessage, gateOpen, highRiskRanges, type StatoControllo } from './check';

const result = (blocked: boolean, risk: string): ScanResult => ({
  blocked,
  risk,
  residual_count: 0,
  findings_count: 0,
  findings: [],
});

describe('check state from a scan result', () => {
  test.each<[ScanResult | null, StatoControllo]>([
    [null, 'errore'],
    [result(false, 'Basso'), 'sicuro'],
    [result(false, 'Medio'), 'da-verificare'],
    [result(false, 'Alto'), 'bloccato'],
    [result(true, 'Basso'), 'bloccato'],
    [result(true, 'Medio'), 'bloccato'],
    [result(false, 'Nullo'), 'errore'],
    [result(false, ''), 'errore'],
  ])('%j gives %s', (r, state) => {
    expect(checkStateFrom(r)).toBe(state);
  });
});

describe('copy and export rule', () => {
  test.each<[boolean, StatoControllo, boolean]>([
    [false, 'sicuro', true],
    [false, 'da-verificare', true],
    [false, 'bloccato', false],
    [false, 'errore', false],
    [false, 'in-corso', false],
    [false, 'non-eseguito', false],
    [true, 'sicuro', false],
    [true, 'da-verificare', false],
    [true, 'bloccato', false],
  ])('stale %s, state %s: open %s', (stale, state, open) => {
    expect(gateOpen(stale, state)).toBe(open);
  });

  const t = TABLES.it;
  test.each<[boolean, StatoControllo, string]>([
    [true, 'sicuro', t.coverage.staleWhy],
    [true, 'bloccato', t.coverage.staleWhy],
    [false, 'bloccato', t.leakGate.blocked],
    [false, 'errore', t.leakGate.failed],
    [false, 'in-corso', t.leakGate.running],
    [false, 'non-eseguito', t.leakGate.notRun],
  ])('message when stale %s and %s', (stale, state, message) => {
    expect(gateMessage(t, stale, state)).toBe(message);
  });
});

describe('high-risk ranges', () => {
  test('only "Alto" findings with both offsets non-zero', () => {
    const r: ScanResult = {
      ...result(true, 'Alto'),
      findings: [
        { category: 'Iban', value: 'x', start: 4, end: 9, severity: 'Alto' },
        { category: 'Iban', value: 'x', start: 0, end: 9, severity: 'Alto' },
        { category: 'Iban', value: 'x', start: 3, end: 0, severity: 'Alto' },
        { category: 'Email', value: 'x', start: 10, end: 12, severity: 'Medio' },
      ],
    };
    expect(highRiskRanges(r)).toEqual([[4, 9]]);
    expect(highRiskRanges(null)).toEqual([]);
  });
});
