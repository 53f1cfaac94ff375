import { describe, expect, test } from 'vitest';
import { invoke, failureText, parseJson, stringifyJson, useTransport } from './index';
import { bridgeTransport } from './transports';
import type { Transport } from './transport';
import type { CoperturaScansione } from '../types';

const MAX = '18446744073709551615';

// Commands chosen for how this stand-in answers them: one fails with a text,
// one throws, one answers late; every other one echoes its arguments.
const FAILS = 'open_stored_document';
const THROWS = 'list_documents';
const SLOW = 'scan_leak';
const ECHO = 'check_scan_freshness';

/** Echoes the arguments back through the same text forms a real transport uses. */
function echoTransport(log: string[]): Transport {
  return {
    name: 'devserver',
    async call(command, argsText) {
      log.push(`${command} ${argsText}`);
      if (command === FAILS) return { ok: false, body: parseJson('"Documento non trovato: x"') };
      if (command === THROWS) throw new Error('rete assente');
      if (command === SLOW) await new Promise((r) => setTimeout(r, 20));
      return parseJson(`{"ok":true,"body":${argsText}}`) as { ok: boolean; body: unknown };
    },
  };
}

describe('ipc', () => {
  test('2^64 − 1 goes through and back with all its digits', async () => {
    const log: string[] = [];
    useTransport(echoTransport(log));
    const coverage = parseJson(`{"impronta_testo":${MAX},"voci_vocabolario":3}`) as CoperturaScansione;
    const answer = await invoke(ECHO, { text: '', coverage });
    expect(log[0]).toBe(`${ECHO} {"text":"","coverage":{"impronta_testo":${MAX},"voci_vocabolario":3}}`);
    expect(answer.ok).toBe(true);
    if (!answer.ok) return;
    const echoed = answer.value as unknown as { coverage: CoperturaScansione };
    expect(stringifyJson(echoed.coverage.impronta_testo)).toBe(MAX);
    expect(echoed.coverage.voci_vocabolario).toBe(3);
  });

  test.each(['9007199254740993', MAX, '12345678901234567890'])('%s keeps its digits through parse and write', (n) => {
    expect(stringifyJson(parseJson(`[${n}]`))).toBe(`[${n}]`);
  });

  test('a failure is carried unchanged and the next call still runs', async () => {
    const log: string[] = [];
    useTransport(echoTransport(log));
    const [a, b, c] = await Promise.all([invoke(FAILS, { id: 'x' }), invoke(THROWS), invoke('detect_entities', { text: 'x' })]);
    expect(a).toEqual({ ok: false, error: 'Documento non trovato: x' });
    expect(b.ok).toBe(false);
    expect(!b.ok && failureText(b.error)).toBe('rete assente');
    expect(c).toEqual({ ok: true, value: { text: 'x' } });
  });

  test('calls are sent and answered in call order', async () => {
    const log: string[] = [];
    useTransport(echoTransport(log));
    const order: number[] = [];
    await Promise.all([
      invoke(SLOW, { protectedText: '1' }).then(() => order.push(1)),
      invoke('detect_entities', { text: '2' }).then(() => order.push(2)),
      invoke(SLOW, { protectedText: '3' }).then(() => order.push(3)),
      invoke('detect_entities', { text: '4' }).then(() => order.push(4)),
    ]);
    expect(order).toEqual([1, 2, 3, 4]);
    expect(log).toEqual([
      `${SLOW} {"protectedText":"1"}`,
      'detect_entities {"text":"2"}',
      `${SLOW} {"protectedText":"3"}`,
      'detect_entities {"text":"4"}',
    ]);
  });
});

describe('the window bridge', () => {
  test('sends {cmd, args} with the arguments as text and reads the answer text', async () => {
    const sent: unknown[] = [];
    const handler = {
      async postMessage(message: unknown) {
        sent.push(message);
        const { cmd } = message as { cmd: string };
        if (cmd === 'list_documents') return { ok: false, body: '"Archivio locale non disponibile."' };
        return { ok: true, body: `{"coverage":{"impronta_testo":${MAX}}}` };
      },
    };
    useTransport(bridgeTransport(handler));
    const ok = await invoke('detect_entities', { text: 'è' });
    const fail = await invoke('list_documents');
    expect(sent).toEqual([
      { cmd: 'detect_entities', args: '{"text":"è"}' },
      { cmd: 'list_documents', args: '{}' },
    ]);
    expect(ok.ok && stringifyJson(ok.value.coverage.impronta_testo)).toBe(MAX);
    expect(fail).toEqual({ ok: false, error: 'Archivio locale non disponibile.' });
  });

  test('a reply of another shape is a failure, not a success', async () => {
    useTransport(bridgeTransport({ postMessage: async () => ({ ok: true, body: { not: 'text' } }) }));
    const r = await invoke('list_dictionaries');
    expect(r.ok).toBe(false);
  });
});
