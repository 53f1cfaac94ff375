import { failureText, invoke } from '../../ipc';
import { confirmDialog } from '../../platform';
import type { NuovaVoce, TermSuggestion, VoceVocabolario } from '../../types';
import { importedTerm } from '../../lib/terms';

// The vocabulary view keeps nothing when left: its actions answer what the
// back end gave, or the failure to show, the console told either way.

export type Outcome<T> = { ok: true; value: T } | { ok: false; message: string };

const MESSAGES = {
  load: 'Impossibile caricare il vocabolario.',
  toggle: 'Impossibile aggiornare lo stato della voce.',
  remove: 'Impossibile eliminare la voce.',
  analyse: 'Impossibile analizzare il testo.',
  addSelected: "Errore durante l'aggiunta dei termini selezionati.",
} as const;

export async function loadVocabulary(): Promise<Outcome<VoceVocabolario[]>> {
  const result = await invoke('list_vocabulary');
  if (result.ok && result.value && Array.isArray(result.value.voci)) return { ok: true, value: result.value.voci };
  console.error('Errore nel caricamento del vocabolario:', result.ok ? result.value : result.error);
  return { ok: false, message: MESSAGES.load };
}

export async function setTermEnabled(entry: VoceVocabolario, enabled: boolean): Promise<Outcome<null>> {
  const result = await invoke('set_vocabulary_term_enabled', { id: entry.id, enabled });
  if (result.ok) return { ok: true, value: null };
  console.error('Errore nel cambio stato:', result.error);
  return { ok: false, message: MESSAGES.toggle };
}

/** Asks first; `value` false when the user did not consent. */
export async function deleteTerm(entry: VoceVocabolario, question: string): Promise<Outcome<boolean>> {
  let consent = false;
  try {
    consent = await confirmDialog(question);
  } catch (err) {
    console.error("Errore nell'eliminazione:", err);
  }
  if (!consent) return { ok: true, value: false };
  const result = await invoke('delete_vocabulary_term', { id: entry.id });
  if (result.ok) return { ok: true, value: true };
  console.error("Errore nell'eliminazione:", result.error);
  return { ok: false, message: MESSAGES.remove };
}

export async function suggestTerms(text: string, max: number): Promise<Outcome<TermSuggestion[]>> {
  const result = await invoke('suggest_vocabulary_terms', { text, max });
  if (result.ok && Array.isArray(result.value)) return { ok: true, value: result.value };
  console.error("Errore nell'analisi:", result.ok ? result.value : result.error);
  return { ok: false, message: MESSAGES.analyse };
}

/** Adds the chosen suggestions one after another; stops at the first refusal. */
export async function addSuggestedTerms(terms: string[]): Promise<Outcome<VoceVocabolario[]>> {
  const added: VoceVocabolario[] = [];
  for (const termine of terms) {
    const result = await invoke('add_vocabulary_term', { voce: importedTerm(termine) });
    if (!result.ok) {
      console.error("Errore nell'aggiunta:", result.error);
      return { ok: false, message: MESSAGES.addSelected };
    }
    added.push(result.value);
  }
  return { ok: true, value: added };
}

export async function addTerm(voce: NuovaVoce): Promise<Outcome<VoceVocabolario>> {
  const result = await invoke('add_vocabulary_term', { voce });
  if (result.ok) return { ok: true, value: result.value };
  console.error('Errore nel salvataggio:', result.error);
  return { ok: false, message: failureText(result.error) };
}

export async function updateTerm(voce: VoceVocabolario): Promise<Outcome<null>> {
  const result = await invoke('update_vocabulary_term', { voce });
  if (result.ok) return { ok: true, value: null };
  console.error('Errore nel salvataggio:', result.error);
  return { ok: false, message: failureText(result.error) };
}
