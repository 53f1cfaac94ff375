import { describe, expect, test } from 'vitest';
import { en } from '../../i18n/en';
import { it as itTable } from '../../i18n/it';
import { parseJson } from '../../ipc';
import type { RestoreResult } from '../../types';
import { contextOf, restoreBanner, restoredOutput } from './outcome';

const result = (patch: Partial<RestoreResult> = {}): RestoreResult => ({
  status: 'ok',
  restored_text: 'Gentile Mario Rossi',
  placeholders_in_mapping: 3,
  placeholders_restored: 3,
  missing_placeholders: [],
  altered_placeholders: [],
  unknown: [],
  used: ['[PERSONA_1]'],
  ...patch,
});

describe('restore banner', () => {
  test.each<[string, RestoreResult, string, string]>([
    ['session_not_found', result({ status: 'session_not_found', restored_text: null }), 'error', itTable.restore.sessionNotFound],
    ['session_expired', result({ status: 'session_expired' }), 'error', itTable.restore.sessionExpired],
    ['decryption_error', result({ status: 'decryption_error' }), 'error', itTable.restore.decryptionError],
    ['local_key_unavailable', result({ status: 'local_key_unavailable' }), 'warning', itTable.restore.localKeyUnavailable],
    ['mapping_corrupt', result({ status: 'mapping_corrupt' }), 'error', itTable.restore.mappingCorrupt],
    ['ok, every placeholder', result(), 'success', 'Ripristino completo'],
    // Not citing a placeholder is no fault of the answer.
    ['ok, some not cited', result({ placeholders_restored: 2, missing_placeholders: ['[EMAIL_1]'] }), 'success', 'Ripristino completo'],
    ['ok, one altered', result({ altered_placeholders: ['[persona_1]'] }), 'warning', 'Ripristino da controllare'],
    ['ok, one unknown', result({ unknown: ['[PERSONA_999]'] }), 'warning', 'Ripristino da controllare'],
    ['ok, none cited', result({ used: [], placeholders_restored: 0 }), 'warning', 'Nessun segnaposto nella risposta'],
  ])('%s', (_name, r, kind, heading) => {
    expect(restoreBanner(itTable, false, r)).toMatchObject({ kind, heading });
  });

  test('the mapping count keeps every digit and the lists keep the answer order, each with its context', () => {
    const r = parseJson(
      '{"status":"ok","restored_text":"x","placeholders_in_mapping":18446744073709551615,' +
        '"placeholders_restored":18446744073709551614,"missing_placeholders":["[B_2]","[A_1]"],' +
        '"altered_placeholders":["**CF_1**"],"unknown":["[PERSONA_999]"],"used":["[CF_1]"]}',
    ) as RestoreResult;
    const answer = 'Prima riga\nIl codice è **CF_1**, come da contratto.\nScrivere a persona_999 entro lunedì';
    expect(restoreBanner(itTable, false, r, answer)).toEqual({
      kind: 'warning',
      heading: 'Ripristino da controllare',
      text: itTable.restore.partialMessage,
      counts: { restored: '1', inMapping: '18446744073709551615' },
      altered: [{ text: '**CF_1**', context: 'Il codice è **CF_1**, come da contratto.' }],
      unknown: [{ text: '[PERSONA_999]', context: 'Scrivere a persona_999 entro lunedì' }],
      missing: ['[B_2]', '[A_1]'],
    });
  });

  test('context is cut to the line and to a few words around the placeholder', () => {
    const long = 'a'.repeat(100);
    expect(contextOf(`${long} [X_1] ${long}`, '[X_1]')).toBe(`…${'a'.repeat(39)} [X_1] ${'a'.repeat(39)}…`);
    expect(contextOf('nulla qui', '[X_1]')).toBe('');
  });

  test('a failed call wins over a result; an unknown status or no result shows nothing', () => {
    expect(restoreBanner(en, true, result())).toEqual({
      kind: 'error',
      heading: 'Error',
      text: 'Unexpected error while restoring.',
    });
    expect(restoreBanner(itTable, false, result({ status: 'altro' }))).toBeNull();
    expect(restoreBanner(itTable, false, null)).toBeNull();
  });

  test.each<[string, RestoreResult | null, string | null]>([
    ['ok with text', result(), 'Gentile Mario Rossi'],
    ['ok with an empty text', result({ restored_text: '' }), null],
    ['ok without text', result({ restored_text: null }), null],
    ['an error status', result({ status: 'session_expired' }), null],
    ['no result', null, null],
  ])('output: %s', (_name, r, output) => {
    expect(restoredOutput(r)).toBe(output);
  });
});
