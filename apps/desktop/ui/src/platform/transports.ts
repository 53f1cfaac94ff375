import { parseJson, stringifyJson } from '../ipc';
import type { PlatformTransport } from './index';

// Provisional names until the window's bridge contract is settled.
interface BridgeHandler {
  postMessage(message: unknown): Promise<unknown>;
}

function bridgeHandler(): BridgeHandler | null {
  const w = window as unknown as { webkit?: { messageHandlers?: Record<string, BridgeHandler> } };
  return w.webkit?.messageHandlers?.zandrelo ?? null;
}

async function browserClipboard(text: string): Promise<void> {
  if (!navigator.clipboard) throw new Error('Appunti non disponibili');
  await navigator.clipboard.writeText(text);
}

function bridgePlatform(handler: BridgeHandler): PlatformTransport {
  const op = async (name: string, args: unknown): Promise<unknown> => {
    const reply = await handler.postMessage({ cmd: name, args: stringifyJson(args) });
    const answer = (typeof reply === 'string' ? parseJson(reply) : reply) as { ok: boolean; body: unknown };
    const body = typeof answer.body === 'string' ? parseJson(answer.body) : answer.body;
    if (!answer.ok) throw body;
    return body;
  };
  return {
    openDialog: (options) => op('plugin:dialog|open', { options }),
    saveDialog: (options) => op('plugin:dialog|save', { options }),
    windowOperation: async (name) => {
      await op(`plugin:window|${name}`, {});
    },
    writeClipboard: browserClipboard,
  };
}

function devserverPlatform(): PlatformTransport {
  const post = async (path: string, args: unknown): Promise<unknown> => {
    const response = await fetch(path, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: stringifyJson(args),
    });
    const text = await response.text();
    if (!response.ok) throw new Error(`HTTP ${response.status}`);
    const answer = parseJson(text) as { ok: boolean; body: unknown };
    if (!answer.ok) throw answer.body;
    return answer.body;
  };
  return {
    openDialog: (options) => post('/dialog/open', options),
    saveDialog: (options) => post('/dialog/save', options),
    // The development server has no window to move.
    windowOperation: async () => {},
    writeClipboard: browserClipboard,
  };
}

export function detectPlatformTransport(): PlatformTransport {
  const handler = bridgeHandler();
  return handler ? bridgePlatform(handler) : devserverPlatform();
}
