import { parseJson } from './json';
import type { RawAnswer, Transport } from './transport';

// The window's bridge: a script-message handler with reply. The message is
// {cmd, args} with args as JSON text; the reply {ok, body} carries the answer
// as JSON text.
interface BridgeHandler {
  postMessage(message: unknown): Promise<unknown>;
}

function bridgeHandler(): BridgeHandler | null {
  if (typeof window === 'undefined') return null;
  const w = window as unknown as { webkit?: { messageHandlers?: Record<string, BridgeHandler> } };
  return w.webkit?.messageHandlers?.zandrelo ?? null;
}

function isAnswer(value: unknown): value is RawAnswer {
  return value !== null && typeof value === 'object' && typeof (value as RawAnswer).ok === 'boolean';
}

export function bridgeTransport(handler: BridgeHandler): Transport {
  return {
    name: 'bridge',
    async call(command, argsText) {
      const reply = await handler.postMessage({ cmd: command, args: argsText });
      if (!isAnswer(reply) || typeof reply.body !== 'string') throw new Error('Risposta del bridge non valida');
      return { ok: reply.ok, body: parseJson(reply.body) };
    },
  };
}

// The development server: POST /ipc/<command>; the answer {ok, body} holds
// the JSON answer itself. The token header is set by whoever drives the page.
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
      if (!response.ok) throw new Error(`HTTP ${response.status}: ${text}`);
      const answer = parseJson(text);
      if (!isAnswer(answer)) throw new Error('Risposta del server di sviluppo non valida');
      return { ok: answer.ok, body: answer.body };
    },
  };
}

let detected: Transport | null = null;

export function detectTransport(): Transport {
  detected ??= (() => {
    const handler = bridgeHandler();
    return handler ? bridgeTransport(handler) : devserverTransport();
  })();
  return detected;
}
