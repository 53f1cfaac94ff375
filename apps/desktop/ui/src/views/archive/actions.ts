import { failureText, invoke } from '../../ipc';
import { checkFreshness, isBlank } from '../../state/actions';
import { texts } from '../../state/settings';
import { resetFields, workspace, type WorkspaceState } from '../../state/workspace';
import { confirmDialog } from '../../platform';
import type { ListedDocument, StorageStatus, StoredDocument } from '../../types';
import { readStoredWork, writeEntities, writeLeak, writeMapping } from './forms';

const set = workspace.set;
const get = workspace.get;

export const archiveAvailable = (s: WorkspaceState) => s.storageStatus?.available === true;

/** A version-4 UUID; without the web view's generator, 16 random bytes as 32 hex digits. */
export function newDocumentId(): string {
  const c = globalThis.crypto;
  if (typeof c?.randomUUID === 'function') return c.randomUUID().toLowerCase();
  const bytes = c.getRandomValues(new Uint8Array(16));
  return Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
}

/** The whole work as one archive record. */
export function buildStoredDocument(s: WorkspaceState, now: string, id: string, newName: string): StoredDocument {
  const listed = s.activeId === null ? undefined : s.documents.find((d) => d.id === s.activeId);
  const origin = s.storedOrigin;
  return {
    id: s.activeId ?? id,
    nome: listed?.nome ?? s.loadedDocument?.file_name ?? newName,
    stato: s.protectedText !== '' ? 'Protetto' : s.entities.length > 0 ? 'InRevisione' : 'Originale',
    creato_il: s.activeCreatedAt ?? now,
    modificato_il: now,
    lingua_analisi: 'it',
    dizionari: s.coverage ? [...s.coverage.dizionari_usati] : origin ? [...origin.dizionari] : [],
    num_pagine: s.loadedDocument?.pages ?? origin?.num_pagine ?? 1,
    pagine_stimate: s.loadedDocument?.pages_estimated ?? origin?.pagine_stimate ?? true,
    testo_originale: s.originalText === '' ? null : s.originalText,
    testo_protetto: s.protectedText === '' ? null : s.protectedText,
    risposta_ai: null,
    testo_ripristinato: null,
    entita_json: writeEntities(s.entities),
    mapping_json: writeMapping(s.sessionId, s.mappingCifrato),
    esito_leak_json: writeLeak(s.leakScanResult, s.coverage),
  };
}

// ---------------------------------------------------------------- status and list

export async function refreshList(): Promise<void> {
  const result = await invoke<ListedDocument[]>('list_documents');
  if (!result.ok || !Array.isArray(result.value)) {
    console.error("Errore nella lettura dell'elenco documenti:", result.ok ? result.value : result.error);
    return;
  }
  set({ documents: result.value });
}

/** Called each time the workspace becomes visible. */
export async function refreshArchive(): Promise<void> {
  const result = await invoke<StorageStatus>('storage_status');
  if (!result.ok) {
    console.error("Errore nello stato dell'archivio locale:", result.error);
    set({ storageStatus: { available: false, key_source: 'nessuna', error: failureText(result.error) } });
    return;
  }
  set({ storageStatus: result.value });
  if (result.value.available === true) await refreshList();
}

// ---------------------------------------------------------------- save and open

export async function saveDocument(): Promise<void> {
  const s = get();
  if (!archiveAvailable(s) || s.isSaving || isBlank(s.originalText)) return;
  set({ isSaving: true });
  const doc = buildStoredDocument(s, new Date().toISOString(), newDocumentId(), texts().workspace.newDocument);
  const result = await invoke('save_document', { doc });
  if (result.ok) {
    set({ activeId: doc.id, activeCreatedAt: doc.creato_il, hasUnsavedChanges: false, errorMessage: null, isSaving: false });
    await refreshList();
  } else {
    console.error('Errore nel salvataggio:', result.error);
    set({ errorMessage: texts().documents.saveError, isSaving: false });
  }
}

export async function openStoredDocument(id: string): Promise<void> {
  const result = await invoke<StoredDocument>('open_stored_document', { id });
  if (!result.ok) {
    console.error("Errore nell'apertura del documento salvato:", result.error);
    set({ errorMessage: texts().documents.loadError });
    return;
  }
  const doc = result.value;
  // Every stored form is read before the workspace changes: an unreadable
  // one leaves the current work as it was, so a later save cannot replace
  // the stored document with a half-opened copy of it.
  let work;
  try {
    work = readStoredWork(doc);
  } catch (error) {
    console.error("Errore nell'apertura del documento salvato:", error);
    set({ errorMessage: texts().documents.loadError });
    return;
  }
  set({
    ...resetFields(),
    activeId: doc.id,
    activeCreatedAt: doc.creato_il,
    storedOrigin: {
      num_pagine: doc.num_pagine,
      pagine_stimate: doc.pagine_stimate,
      dizionari: Array.isArray(doc.dizionari) ? doc.dizionari : [],
    },
    originalText: doc.testo_originale ?? '',
    protectedText: doc.testo_protetto ?? '',
    entities: work.entities,
    leakScanResult: work.leakScanResult,
    coverage: work.coverage,
    // Without its coverage nothing tells whether the stored entities fit the text.
    needsDetection: work.coverage === null && (doc.testo_originale ?? '').trim() !== '',
    sessionId: work.sessionId,
    mappingCifrato: work.mappingCifrato,
    // The stored check does not let the text leave: it must be protected and checked again.
    statoControllo: 'non-eseguito',
    loadedDocument: null,
    hasUnsavedChanges: false,
    errorMessage: null,
  });
  if (work.coverage) await checkFreshness();
}

// ---------------------------------------------------------------- rename and delete

export async function renameStoredDocument(id: string, name: string): Promise<void> {
  const trimmed = name.trim();
  if (trimmed === '') return;
  const result = await invoke('rename_stored_document', { id, name: trimmed });
  if (!result.ok) {
    console.error('Errore nella rinomina:', result.error);
    set({ errorMessage: texts().documents.saveError });
  }
  await refreshList();
}

export async function deleteStoredDocument(id: string): Promise<void> {
  let consent = false;
  try {
    consent = await confirmDialog(texts().documents.deleteConfirm);
  } catch (error) {
    console.error("Errore nell'eliminazione:", error);
  }
  if (!consent) return;
  const result = await invoke('delete_stored_document', { id });
  if (!result.ok) {
    console.error("Errore nell'eliminazione:", result.error);
    set({ errorMessage: texts().documents.saveError });
    return;
  }
  // The work stays on screen; a later save makes a new document of it.
  if (get().activeId === id) set({ activeId: null, activeCreatedAt: null, storedOrigin: null });
  await refreshList();
}
