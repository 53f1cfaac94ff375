import type { StatoControllo } from '../lib/check';
import type {
  CoperturaScansione,
  DetectedEntity,
  ListedDocument,
  LoadedDocument,
  ScanResult,
  StorageStatus,
} from '../types';
import { createStore, useStore } from './store';

export type Mode = 'reversibile' | 'irreversibile';

export interface NerStatus {
  ran: boolean;
  error: string | null;
  model: string | null;
  license: string | null;
}

/** What the workspace keeps of a document opened from the archive until its next save. */
export interface StoredOrigin {
  num_pagine: ListedDocument['num_pagine'];
  pagine_stimate: boolean;
  dizionari: string[];
}

export interface TermRequest {
  /** The entity's value, trimmed: the button of every entity with it is spent once the term is stored. */
  value: string;
  categoria: string;
}

export type StatusFilter = 'tutte' | 'Confirmed' | 'Pending' | 'Rejected' | 'ManualReview';

export interface ReviewFilters {
  showDetails: boolean;
  status: StatusFilter;
  source: string; // '' = all sources
  confidence: string; // '' = all levels
}

export interface WorkspaceState {
  originalText: string;
  entities: DetectedEntity[];
  protectedText: string;
  sessionId: string | null;
  mappingCifrato: string | null;
  leakScanResult: ScanResult | null;
  /** The finding of `leakScanResult` that "Mostra" marked in the protected text. */
  shownFinding: number | null;
  statoControllo: StatoControllo;
  coverage: CoperturaScansione | null;
  isScanStale: boolean;
  /** The entities on screen come from no scan of this text (a stored document without its coverage). */
  needsDetection: boolean;
  /** Freshness calls sent and not yet answered: protection waits for them. */
  freshnessPending: number;
  mode: Mode;
  loadedDocument: LoadedDocument | null;
  nerStatus: NerStatus | null;
  selectedEntityId: string | null;
  vocabulary: string[];
  /** A value of the review on its way into the vocabulary: the term form shows it. */
  termRequest: TermRequest | null;
  // Archive panel
  documents: ListedDocument[];
  storageStatus: StorageStatus | null;
  activeId: string | null;
  activeCreatedAt: string | null;
  storedOrigin: StoredOrigin | null;
  hasUnsavedChanges: boolean;
  isSaving: boolean;
  isLoadingFile: boolean;
  errorMessage: string | null;
  exportNotice: string | null;
  // Menus and drawers
  exportMenuOpen: boolean;
  scannedItemsOpen: boolean;
  restoreOpen: boolean;
  reviewFilters: ReviewFilters;
}

export const initialWorkspace: WorkspaceState = {
  originalText: '',
  entities: [],
  protectedText: '',
  sessionId: null,
  mappingCifrato: null,
  leakScanResult: null,
  shownFinding: null,
  statoControllo: 'non-eseguito',
  coverage: null,
  isScanStale: false,
  needsDetection: false,
  freshnessPending: 0,
  mode: 'reversibile',
  loadedDocument: null,
  nerStatus: null,
  selectedEntityId: null,
  vocabulary: [],
  termRequest: null,
  documents: [],
  storageStatus: null,
  activeId: null,
  activeCreatedAt: null,
  storedOrigin: null,
  hasUnsavedChanges: false,
  isSaving: false,
  isLoadingFile: false,
  errorMessage: null,
  exportNotice: null,
  exportMenuOpen: false,
  scannedItemsOpen: false,
  restoreOpen: false,
  reviewFilters: { showDetails: false, status: 'tutte', source: '', confidence: '' },
};

/** Lives for the whole run, across view changes. */
export const workspace = createStore<WorkspaceState>(initialWorkspace);

export function useWorkspace<T>(select: (s: WorkspaceState) => T): T {
  return useStore(workspace, select);
}

let resets = 0;

/** Counts the resets, so that an answer to a call made before one can be told apart and dropped. */
export function resetCount(): number {
  return resets;
}

/**
 * The workspace reset of loading a file or opening a stored document. Leaves
 * the text, the loaded document, the error, the vocabulary, the mode and the
 * archive fields alone.
 */
export function resetFields(): Partial<WorkspaceState> {
  resets += 1;
  return {
    entities: [],
    protectedText: '',
    sessionId: null,
    mappingCifrato: null,
    leakScanResult: null,
    shownFinding: null,
    coverage: null,
    statoControllo: 'non-eseguito',
    isScanStale: false,
    needsDetection: false,
    nerStatus: null,
    selectedEntityId: null,
    exportNotice: null,
  };
}
