import { createStore } from '../state/store';

/** The command the back end is running now, if any: what the busy line shows. */
export const running = createStore<{ command: string | null }>({ command: null });

export function commandStarted(command: string): void {
  running.set({ command });
}

export function commandEnded(): void {
  running.set({ command: null });
}
