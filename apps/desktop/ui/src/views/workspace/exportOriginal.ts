import { failureMessage, invoke } from '../../ipc';
import { placedEntities } from '../../lib/title';
import { saveFileDialog } from '../../platform';
import { baseName, releaseAllowed, releaseRefusal } from './actions';
import { texts } from '../../state/settings';
import { workspace, type WorkspaceState } from '../../state/workspace';

// The user's own DOCX, protected in place by the back end: every entity
// goes with the placeholder the protected text gave it, read back by
// walking the two texts side by side.

/** Whether the loaded DOCX can be protected in place: loaded from a file, its text unedited. */
export function originalDocxAvailable(s: WorkspaceState): boolean {
  const loaded = s.loadedDocument;
  return loaded !== null && loaded.format === 'docx' && typeof loaded.path === 'string' && s.originalText === loaded.text;
}

export async function exportOriginalDocx(): Promise<void> {
  workspace.set({ exportMenuOpen: false });
  const s = workspace.get();
  const t = texts();
  if (s.protectedText === '') return workspace.set({ errorMessage: t.export.nothingToExport });
  if (!releaseAllowed(s)) return workspace.set({ errorMessage: releaseRefusal(s) });
  if (!originalDocxAvailable(s) || !s.loadedDocument?.path) return workspace.set({ errorMessage: t.docs.originalUnavailable });
  const entities = placedEntities(s.originalText, s.protectedText, s.entities);
  let destination: unknown;
  try {
    destination = await saveFileDialog(`${baseName(s.loadedDocument.file_name)}-protetto.docx`, [
      { name: 'DOCX', extensions: ['docx'] },
    ]);
  } catch (error) {
    console.error("Errore durante l'esportazione:", error);
    return workspace.set({ errorMessage: t.export.error });
  }
  if (typeof destination !== 'string' || destination === '') return;
  const result = await invoke('export_original_document', { path: s.loadedDocument.path, entities, destination });
  if (!result.ok) {
    console.error("Errore durante l'esportazione:", result.error);
    const reason = failureMessage(result.error);
    return workspace.set({ errorMessage: reason ? `${t.export.error} ${reason}` : t.export.error, exportNotice: null });
  }
  workspace.set({ errorMessage: null, exportNotice: t.export.done });
  setTimeout(() => workspace.set({ exportNotice: null }), 4000);
}
