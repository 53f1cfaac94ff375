import { afterEach, expect, test } from 'vitest';
import { useTransport } from '../ipc';
import type { Transport } from '../ipc/transport';
import { discardReleasedSessions } from './sessions';
import { createStore } from './store';

function recordingTransport() {
  const calls: Array<{ command: string; args: Record<string, unknown> }> = [];
  const transport: Transport = {
    name: 'devserver',
    call(command, argsText) {
      calls.push({ command, args: JSON.parse(argsText) });
      return Promise.resolve({ ok: true, body: null });
    },
  };
  return { transport, calls };
}

let stop: (() => void) | null = null;
afterEach(() => {
  stop?.();
  stop = null;
});

test.each([
  ['cleared', ['s1', null], ['s1']],
  ['replaced by a new protection', ['s1', 's2'], ['s1']],
  ['replaced, then cleared', ['s1', 's2', null], ['s1', 's2']],
  ['set again to the same', ['s1', 's1'], []],
  ['never held', [null, null], []],
])('a session %s is discarded once it is let go', async (_name, ids, discarded) => {
  const { transport, calls } = recordingTransport();
  useTransport(transport);
  const store = createStore<{ sessionId: string | null; other: number }>({ sessionId: null, other: 0 });
  stop = discardReleasedSessions(store);
  for (const id of ids as Array<string | null>) {
    store.set({ sessionId: id });
    store.set({ other: store.get().other + 1 }); // other changes call nothing
  }
  await new Promise((resolve) => setTimeout(resolve, 0)); // the calls go out after the current task
  expect(calls).toEqual((discarded as string[]).map((sessionId) => ({ command: 'discard_session', args: { sessionId } })));
});
