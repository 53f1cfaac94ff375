import { invoke } from '../../ipc';
import type { DictionaryInfo } from '../../types';
import { idsAfterSwitch, withEnabled } from './switching';

// The dictionaries view keeps nothing when left: its actions answer the
// list, or null after a failure the console has been told about.

export async function loadDictionaries(): Promise<DictionaryInfo[] | null> {
  const result = await invoke('list_dictionaries');
  if (result.ok && Array.isArray(result.value)) return result.value;
  console.error('Errore nel caricamento dei dizionari:', result.ok ? result.value : result.error);
  return null;
}

/** Switches one dictionary; the list as the back end kept it. */
export async function switchDictionary(list: DictionaryInfo[], dictionary: DictionaryInfo): Promise<DictionaryInfo[] | null> {
  const result = await invoke('set_active_dictionaries', { ids: idsAfterSwitch(list, dictionary.id) });
  if (result.ok && Array.isArray(result.value)) return withEnabled(list, result.value);
  console.error(`Errore nel cambio stato del dizionario ${dictionary.id}:`, result.ok ? result.value : result.error);
  return null;
}
