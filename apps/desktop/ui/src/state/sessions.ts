import { invoke } from '../ipc';
import type { Store } from './store';

/**
 * Frees the back end's protection session whenever the workspace lets go of
 * it: its work is cleared, or a new protection or another document replaces
 * it. The encrypted mapping (kept with a saved document) still restores.
 * Gives the function that stops watching.
 */
export function discardReleasedSessions(store: Store<{ sessionId: string | null }>): () => void {
  let held = store.get().sessionId;
  return store.subscribe(() => {
    const now = store.get().sessionId;
    if (now === held) return;
    const released = held;
    held = now;
    if (released !== null) void invoke('discard_session', { sessionId: released });
  });
}
