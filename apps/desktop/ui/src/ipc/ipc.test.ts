import { describe, expect, test } from 'vitest';
import { invoke, failureText, parseJson, stringifyJson, useTransport } from './index';
import { bridgeTransport } from './transports';
import type { Transport } from './transport';

const MAX = '18446744073709551615';

/** Echoes the arguments back through the same text forms a real transport uses. */
function echoTransport(log: string[]): Transport {
  return {
    name: 'devserver',
    async call(command, argsText) {
      log.push(`${command} ${argsText}`);
      if (command === 'fail') return { ok: false, body: parseJson('"Documento non trovato: x"') };
      if (command === 'throw') throw new Error('rete assente');
      if (command === 'slow') await new Promise((r) => setTimeout(r, 20));
      return parseJson(`{"ok":true,"body":${argsText}}`) as { ok: boolean; body: unknown };
    },
  };
}

describe('ipc', () => {
  test('2^64 − 1 goes through and back with all its digits', async () => {
    const log: string[] = [];
    useTransport(echoTransport(log));
    const coverage = parseJson(`{"impronta_testo":${MAX},"voci_vocabolario":3}`);
    const answer = await invoke<{ coverage: { impronta_testo: unknown; voci_vocabolario: unknown } }>('echo', { coverage });
    expect(log[0]).toBe(`echo {"coverage":{"impronta_testo":${MAX},"voci_vocabolario":3}}`);
    expect(answer.ok).toBe(true);
    if (!answer.ok) return;
    expect(stringifyJson(answer.value.coverage.impronta_testo)).toBe(MAX);
    expect(answer.value.coverage.voci_vocabolario).toBe(3);
  });

  test.each(['9007199254740993', MAX, '12345678901234567890'])('%s keeps its digits through parse and write', (n) => {
    expect(stringifyJson(parseJson(`[${n}]`))).toBe(`[${n}]`);
  });

  test('a failure is carried unchanged and the next call still runs', async () => {
    const log: string[] = [];
    useTransport(echoTransport(log));
    const [a, b, c] = await Promise.all([invoke('fail'), invoke('throw'), invoke('echo', { x: 1 })]);
    expect(a).toEqual({ ok: false, error: 'Documento non trovato: x' });
    expect(b.ok).toBe(false);
    expect(!b.ok && failureText(b.error)).toBe('rete assente');
    expect(c).toEqual({ ok: true, value: { x: 1 } });
  });

  test('calls are sent and answered in call order', async () => {
    const log: string[] = [];
    useTransport(echoTransport(log));
    const order: number[] = [];
    await Promise.all([
      invoke('slow', { n: 1 }).then(() => order.push(1)),
      invoke('echo', { n: 2 }).then(() => order.push(2)),
      invoke('slow', { n: 3 }).then(() => order.push(3)),
      invoke('echo', { n: 4 }).then(() => order.push(4)),
    ]);
    expect(order).toEqual([1, 2, 3, 4]);
    expect(log).toEqual(['slow {"n":1}', 'echo {"n":2}', 'slow {"n":3}', 'echo {"n":4}']);
  });
});

describe('the window bridge', () => {
  test('sends {cmd, args} with the arguments as text and reads the answer text', async () => {
    const sent: unknown[] = [];
    const handler = {
      async postMessage(message: unknown) {
        sent.push(message);
        const { cmd } = message as { cmd: string };
        if (cmd === 'fail') return { ok: false, body: '"Comando sconosciuto: fail"' };
        return { ok: true, body: `{"coverage":{"impronta_testo":${MAX}}}` };
      },
    };
    useTransport(bridgeTransport(handler));
    const ok = await invoke<{ coverage: { impronta_testo: unknown } }>('detect_entities', { text: 'è' });
    const fail = await invoke('fail');
    expect(sent).toEqual([
      { cmd: 'detect_entities', args: '{"text":"è"}' },
      { cmd: 'fail', args: '{}' },
    ]);
    expect(ok.ok && stringifyJson(ok.value.coverage.impronta_testo)).toBe(MAX);
    expect(fail).toEqual({ ok: false, error: 'Comando sconosciuto: fail' });
  });

  test('a reply of another shape is a failure, not a success', async () => {
    useTransport(bridgeTransport({ postMessage: async () => ({ ok: true, body: { not: 'text' } }) }));
    const r = await invoke('list_dictionaries');
    expect(r.ok).toBe(false);
  });
});
