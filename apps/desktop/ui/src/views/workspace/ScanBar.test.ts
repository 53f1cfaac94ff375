import { describe, expect, test } from 'vitest';
import { TABLES } from '../../i18n';
import type { StatoControllo } from '../../lib/check';
import type { ScanResult } from '../../types';
import { scanTitle, scanTone } from './ScanBar';

const result = (patch: Partial<ScanResult>): ScanResult =>
  ({ blocked: false, risk: 'Basso', findings: [], ...patch }) as ScanResult;

describe('scan bar title', () => {
  test.each<[string, ScanResult | null, StatoControllo, number, string]>([
    ['nothing yet', null, 'non-eseguito', 0, 'Nessuna scansione eseguita'],
    ['found items, no check', null, 'non-eseguito', 3, 'Dati rilevati: controllo finale da eseguire'],
    ['a stored clean result on a reopened text', result({}), 'non-eseguito', 3, 'Dati rilevati: controllo finale da eseguire'],
    ['check running', result({}), 'in-corso', 3, 'Controllo finale in corso'],
    ['check failed', null, 'errore', 3, 'Controllo finale non riuscito'],
    ['clean', result({}), 'sicuro', 3, 'Scansione completata'],
    ['medium', result({ risk: 'Medio' }), 'da-verificare', 3, 'Scansione da verificare'],
    ['blocked', result({ blocked: true }), 'bloccato', 3, 'Protezione bloccata'],
  ])('%s', (_name, r, stato, count, title) => {
    expect(scanTitle(TABLES.it, scanTone(r, stato), stato, count)).toBe(title);
  });
});
