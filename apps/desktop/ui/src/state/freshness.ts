import { invoke } from '../ipc';
import { workspace } from './workspace';

// The freshness check belongs to the workspace state that several views share:
// typing asks it, so do opening a stored document, adding a term from the
// review and coming back to the workspace.

/** Asks whether the last scan still holds for the current text, dictionaries and vocabulary. */
export async function checkFreshness(): Promise<void> {
  const { coverage, originalText } = workspace.get();
  if (!coverage) return;
  workspace.set((s) => ({ freshnessPending: s.freshnessPending + 1 }));
  const result = await invoke('check_scan_freshness', { text: originalText, coverage });
  workspace.set((s) => {
    const freshnessPending = Math.max(0, s.freshnessPending - 1);
    // A detection or reset since the call made its answer meaningless.
    if (s.coverage !== coverage) return { freshnessPending };
    if (!result.ok) {
      console.error('Verifica della freschezza fallita:', result.error);
      return { freshnessPending, isScanStale: true };
    }
    return { freshnessPending, isScanStale: result.value !== true };
  });
}
