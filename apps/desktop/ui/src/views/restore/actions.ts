import { invoke } from '../../ipc';
import { workspace } from '../../state/workspace';
import type { RestoreResult } from '../../types';

export function closeRestore(): void {
  // Closing only closes the drawer: the session stays in the back end until it expires.
  workspace.set({ restoreOpen: false });
}

/**
 * Restores an AI answer with the session and mapping as they are now; the
 * result, or null when the call failed or answered no record.
 */
export async function restoreResponse(responseText: string): Promise<RestoreResult | null> {
  const { sessionId, mappingCifrato } = workspace.get();
  if (sessionId === null) return null;
  const answer = await invoke('restore_response', { responseText, sessionId, mappingCifrato: mappingCifrato ?? null });
  if (answer.ok && answer.value !== null && typeof answer.value === 'object') return answer.value;
  console.error('Errore durante il ripristino:', answer.ok ? answer.value : answer.error);
  return null;
}
