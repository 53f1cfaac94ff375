import { parseJson } from './json';
import type { RawAnswer, Transport } from './transport';

// Placeholder until the bridge contract is fixed; see bridgeTransport below.
interface BridgeHandler {
  postMessage(message: unknown): Promise<unknown>;
}

function bridgeHandler(): BridgeHandler | null {
  const w = window as unknown as { webkit?: { messageHandlers?: Record<string, BridgeHandler> } };
  return w.webkit?.messageHandlers?.zandrelo ?? null;
}

function readAnswer(value: unknown): RawAnswer {
  const answer = typeof value === 'string' ? parseJson(value) : value;
  if (answer === null || typeof answer !== 'object' || typeof (answer as RawAnswer).ok !== 'boolean') {
    throw new Error('Risposta del ponte non valida');
  }
  return answer as RawAnswer;
}

export function bridgeTransport(handler: BridgeHandler): Transport {
  return {
    name: 'bridge',
    async call(command, argsText) {
      const reply = readAnswer(await handler.postMessage({ cmd: command, args: argsText }));
      const body = typeof reply.body === 'string' && reply.ok !== undefined ? parseJson(reply.body) : reply.body;
      return { ok: reply.ok, body };
    },
  };
}

export function devserverTransport(): Transport {
  return {
    name: 'devserver',
    async call(command, argsText) {
      const response = await fetch(`/ipc/${encodeURIComponent(command)}`, {
        method: 'POST',
        headers: { 'Content-Type': 'application/json' },
        body: argsText,
      });
      const text = await response.text();
      if (!response.ok) throw new Error(`HTTP ${response.status}`);
      return readAnswer(text);
    },
  };
}

export function detectTransport(): Transport {
  const handler = bridgeHandler();
  return handler ? bridgeTransport(handler) : devserverTransport();
}
