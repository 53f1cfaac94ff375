import { afterEach, describe, expect, test } from 'vitest';
import { parseJson, useTransport } from '../ipc';
import { heldTransport } from '../ipc/fake';
import type { CoperturaScansione } from '../types';
import { checkFreshness } from './freshness';
import { initialWorkspace, workspace } from './workspace';

const coverage = (digits: string) =>
  parseJson(
    `{"dizionari_usati":[],"dizionari_mancanti":[],"ner_attivo":true,"voci_vocabolario":0,"impronta_testo":${digits}}`,
  ) as CoperturaScansione;

afterEach(() => workspace.set(initialWorkspace));

describe('the freshness check', () => {
  test.each<[string, { ok: boolean; body: unknown }, boolean]>([
    ['fresh', { ok: true, body: true }, false],
    ['out of date', { ok: true, body: false }, true],
    ['a failed call counts as out of date', { ok: false, body: 'errore' }, true],
    ['an answer that is no boolean counts as out of date', { ok: true, body: null }, true],
  ])('%s', async (_name, answer, stale) => {
    const { transport, sent } = heldTransport();
    useTransport(transport);
    workspace.set({ originalText: 'testo', coverage: coverage('18446744073709551615') });
    const done = checkFreshness();
    expect(workspace.get().freshnessPending).toBe(1);
    const call = await sent(1);
    expect(call.command).toBe('check_scan_freshness');
    call.answer(answer);
    await done;
    expect(workspace.get()).toMatchObject({ isScanStale: stale, freshnessPending: 0 });
  });

  test('no coverage, no call', async () => {
    const { transport, calls } = heldTransport();
    useTransport(transport);
    workspace.set({ originalText: 'testo', coverage: null });
    await checkFreshness();
    expect(calls).toHaveLength(0);
  });

  test('an answer about a scan replaced meanwhile is dropped', async () => {
    const { transport, sent } = heldTransport();
    useTransport(transport);
    workspace.set({ originalText: 'testo', coverage: coverage('1') });
    const done = checkFreshness();
    // A new detection answered while the question was on its way.
    workspace.set({ coverage: coverage('2'), isScanStale: false });
    (await sent(1)).answer({ ok: true, body: false });
    await done;
    expect(workspace.get()).toMatchObject({ isScanStale: false, freshnessPending: 0 });
  });
});
