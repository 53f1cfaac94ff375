import { invoke } from '../ipc';
import { createStore, useStore } from './store';

// What the shell's status words need beyond the workspace: the loaded
// dictionaries, read again each time the workspace is shown (the
// dictionaries view may have switched some on or off).
export interface SystemState {
  dictionaries: { loaded: number; enabled: number } | null;
}

export const system = createStore<SystemState>({ dictionaries: null });

export function useSystem<T>(select: (s: SystemState) => T): T {
  return useStore(system, select);
}

export async function refreshDictionaries(): Promise<void> {
  const result = await invoke('list_dictionaries');
  if (!result.ok || !Array.isArray(result.value)) {
    console.error('Errore nel caricamento dei dizionari:', result.ok ? result.value : result.error);
    system.set({ dictionaries: null });
    return;
  }
  const list = result.value;
  system.set({ dictionaries: { loaded: list.length, enabled: list.filter((d) => d.enabled === true).length } });
}
