import { failureMessage, invoke } from '../../ipc';
import { isBlank } from '../../lib/blank';
import { checkStateFrom, gateMessage, gateOpen } from '../../lib/check';
import { isCriticalPending } from '../../lib/entities';
import { carryReviewDecisions } from '../../lib/review';
import { protectTitle, replacementsOf } from '../../lib/title';
import type { Texts } from '../../i18n';
import { droppedFiles, openFileDialog, saveFileDialog, writeClipboard } from '../../platform';
import type { NuovaVoce } from '../../lib/terms';
import type { DetectedEntity, ReviewStatus } from '../../types';
import { checkFreshness } from '../../state/freshness';
import { texts } from '../../state/settings';
import { entitiesForResiduals, type Residual } from '../../lib/residuals';
import {
  resetCount,
  resetFields,
  workspace,
  type Mode,
  type ReviewFilters,
  type WorkspaceState,
} from '../../state/workspace';

const set = workspace.set;
const get = workspace.get;

/** Every line break of a loaded text as LF: the text area holds no CR. */
export function normalizeLineBreaks(text: string): string {
  return text.replace(/\r\n?/g, '\n');
}

// ---------------------------------------------------------------- loading

export async function chooseAndLoadFile(): Promise<void> {
  let answer: unknown;
  try {
    answer = await openFileDialog([{ name: 'Documenti', extensions: ['txt', 'docx', 'pdf', 'png', 'jpg', 'jpeg', 'tif', 'tiff'] }]);
  } catch (error) {
    console.error('Errore nel caricamento del documento:', error);
    return;
  }
  if (typeof answer !== 'string' || answer === '') return;
  await loadFile(answer);
}

/**
 * A drop on the upload area: one file loads as the file chooser's would;
 * a folder or several files are told apart, nothing is loaded.
 */
export async function loadDroppedFile(count: number, folder: boolean): Promise<void> {
  const t = texts().workspace;
  if (count === 0 || get().isLoadingFile) return;
  if (folder) return set({ errorMessage: t.dropFolder });
  if (count > 1) return set({ errorMessage: t.dropMany });
  let paths: unknown;
  try {
    paths = await droppedFiles();
  } catch (error) {
    console.error('Errore nel caricamento del documento:', error);
    paths = [];
  }
  const list = Array.isArray(paths) ? paths.filter((p): p is string => typeof p === 'string' && p !== '') : [];
  if (list.length > 1) return set({ errorMessage: t.dropMany });
  if (list.length === 0) return set({ errorMessage: t.dropNoPath });
  await loadFile(list[0]);
}

export async function loadFile(path: string): Promise<void> {
  set({ isLoadingFile: true, errorMessage: null });
  const result = await invoke('load_document', { path });
  if (result.ok) {
    const doc = { ...result.value, path, text: normalizeLineBreaks(String(result.value.text ?? '')) };
    set({
      loadedDocument: doc,
      originalText: doc.text,
      ...resetFields(),
      activeId: null,
      activeCreatedAt: null,
      storedOrigin: null,
      hasUnsavedChanges: true,
      isLoadingFile: false,
    });
  } else {
    console.error('Errore nel caricamento del documento:', result.error);
    set({
      errorMessage: failureMessage(result.error) ?? 'Impossibile aprire il documento.',
      loadedDocument: null,
      isLoadingFile: false,
    });
  }
}

// ---------------------------------------------------------------- text and freshness

export function setOriginalText(text: string): void {
  set({ originalText: text, hasUnsavedChanges: true });
  if (get().coverage) void checkFreshness();
}

// ---------------------------------------------------------------- detection

export async function detect(): Promise<void> {
  const text = get().originalText;
  if (isBlank(text)) return;
  const resets = resetCount();
  const result = await invoke('detect_entities', { text });
  // Another document was loaded or opened meanwhile: these entities are not its own.
  if (resetCount() !== resets) return;
  if (!result.ok) {
    console.error('Errore nel rilevamento:', result.error);
    set({ errorMessage: texts().workspace.detectError });
    return;
  }
  const r = result.value;
  const found = Array.isArray(r.entities) ? r.entities : [];
  set((s) => ({
    entities: carryReviewDecisions(s.entities, found),
    coverage: r.coverage ?? null,
    isScanStale: false,
    needsDetection: false,
    nerStatus: {
      ran: r.ner_ran === true,
      error: r.ner_error ?? null,
      model: r.ner_model ?? null,
      license: r.ner_license ?? null,
    },
    hasUnsavedChanges: true,
    errorMessage: null,
  }));
  // The text changed while the scan ran: ask again for what is shown now.
  if (get().originalText !== text) await checkFreshness();
}

// ---------------------------------------------------------------- menus and drawers

export function toggleExportMenu(): void {
  set((s) => ({ exportMenuOpen: !s.exportMenuOpen }));
}

export function openScannedItems(): void {
  set({ scannedItemsOpen: true });
}

export function closeScannedItems(): void {
  set({ scannedItemsOpen: false });
}

/** The restore drawer is a view of its own; the workspace only opens it. */
export function openRestore(): void {
  set({ restoreOpen: true });
}

// ---------------------------------------------------------------- review

/** The drawer's filters and details toggle, kept between openings. */
export function setReviewFilters(patch: Partial<ReviewFilters>): void {
  set((s) => ({ reviewFilters: { ...s.reviewFilters, ...patch } }));
}


export function setReviewStatus(id: string, status: ReviewStatus): void {
  set((s) => ({
    entities: s.entities.map((e) => (e.id === id ? { ...e, review_status: status } : e)),
    hasUnsavedChanges: true,
  }));
}

export function toggleSelected(id: string): void {
  set((s) => ({ selectedEntityId: s.selectedEntityId === id ? null : id }));
}

/** Opens the term form for an entity's value, with the entity's own category. */
export function askVocabularyTerm(entity: DetectedEntity): void {
  const value = entity.original_value.trim();
  const s = get();
  if (value === '' || s.vocabulary.includes(value) || s.termRequest !== null) return;
  set({ termRequest: { value, categoria: entity.category } });
}

export function closeVocabularyTerm(): void {
  set({ termRequest: null });
}

/**
 * Stores the term the user confirmed; the back end's refusal text, or null.
 * On success the scan is out of date: the vocabulary has one more term.
 */
export async function addVocabularyTerm(voce: NuovaVoce): Promise<string | null> {
  const request = get().termRequest;
  const result = await invoke('add_vocabulary_term', { voce });
  if (!result.ok) {
    console.error('Errore aggiungendo al vocabolario:', result.error);
    return failureMessage(result.error) ?? '';
  }
  set((s) => {
    const added = [voce.termine, request?.value].filter((v): v is string => !!v && !s.vocabulary.includes(v));
    return { vocabulary: [...s.vocabulary, ...new Set(added)], termRequest: null, errorMessage: null };
  });
  if (get().coverage) await checkFreshness();
  return null;
}

// ---------------------------------------------------------------- protection

export function hasCriticalPending(s: WorkspaceState): boolean {
  return s.entities.some(isCriticalPending);
}

/**
 * Protection waits for a scan that holds for the text as it is now: not
 * while the scan is out of date, nor while a freshness answer is awaited.
 */
export function protectDisabled(s: WorkspaceState): boolean {
  return (
    isBlank(s.originalText) ||
    s.entities.length === 0 ||
    hasCriticalPending(s) ||
    s.isScanStale ||
    s.needsDetection ||
    s.freshnessPending > 0
  );
}

export function setMode(mode: Mode): void {
  set({ mode, errorMessage: null });
}

// Two guards keep stale answers out, each tested by removing it:
// 1. the turn: each protection is numbered and only the latest one's
//    answers (its text, then its check) reach the state, so two quick
//    presses never show the first check on the second text;
// 2. the reset count: nothing asked before a file was loaded or a stored
//    document opened reaches the work that replaced it.
// The protected text changes only through those two paths, so a check that
// passes both is the check of the text on screen.
let protections = 0;

export async function protect(): Promise<void> {
  const s = get();
  if (protectDisabled(s)) return;
  const entities = s.entities.filter((e) => e.review_status !== 'Rejected');
  if (entities.length === 0) {
    set({ errorMessage: 'Nessuna entità da proteggere. Rimuovi o conferma le entità ignorate.' });
    return;
  }
  const turn = ++protections;
  const resets = resetCount();
  const current = () => turn === protections && resets === resetCount();
  const result = await invoke('protect_text', {
    text: s.originalText,
    entities,
    mode: s.mode === 'reversibile' ? 'pseudonymize' : 'anonymize',
  });
  if (!current()) return;
  if (!result.ok) {
    console.error('Errore nella protezione:', result.error);
    // The back end's own reason ("Protezione rifiutata: …") says what to do.
    const reason = failureMessage(result.error);
    set({ errorMessage: reason ? `${texts().workspace.protectError} ${reason}` : texts().workspace.protectError });
    return;
  }
  const protectedText = String(result.value.protected_text ?? '');
  set({
    protectedText,
    sessionId: result.value.session_id ?? null,
    mappingCifrato: result.value.mapping_cifrato ?? null,
    // The last check's findings are offsets into the text just replaced.
    leakScanResult: null,
    shownFinding: null,
    statoControllo: protectedText === '' ? 'non-eseguito' : 'in-corso',
    hasUnsavedChanges: true,
    errorMessage: null,
  });
  if (protectedText === '') return;
  const check = await invoke('scan_leak', { protectedText });
  if (!current()) return;
  if (check.ok) {
    set({ leakScanResult: check.value, shownFinding: null, statoControllo: checkStateFrom(check.value) });
  } else {
    console.error('Errore nel controllo finale:', check.error);
    set({ leakScanResult: null, shownFinding: null, statoControllo: 'errore' });
  }
}

// ---------------------------------------------------------------- residual findings

/** Marks one finding of the last check in the protected text ("Mostra"); again clears it. */
export function showFinding(index: number): void {
  set((s) => ({ shownFinding: s.shownFinding === index ? null : index }));
}

/**
 * "Proteggi" and "Proteggi tutti": the chosen residuals become confirmed
 * manual entities at their places in the original text, then the text is
 * protected and checked again.
 */
export async function protectResiduals(chosen: ReadonlyArray<{ residual: Residual; category: string }>): Promise<void> {
  const s = get();
  if (protectDisabled(s)) return;
  const added = entitiesForResiduals(s.originalText, chosen);
  if (added.length === 0) return;
  set((st) => ({ entities: [...st.entities, ...added], hasUnsavedChanges: true }));
  await protect();
}

export function releaseAllowed(s: WorkspaceState): boolean {
  return s.protectedText !== '' && !s.needsDetection && gateOpen(s.isScanStale, s.statoControllo);
}

/** Why copy and export are refused, or null when they are allowed. */
export function releaseRefusal(s: WorkspaceState): string | null {
  if (s.protectedText === '' || releaseAllowed(s)) return null;
  const t = texts();
  if (s.needsDetection) return t.coverage.notScannedWhy;
  return gateMessage(t, s.isScanStale, s.statoControllo);
}

export async function copyProtected(): Promise<void> {
  const s = get();
  if (!releaseAllowed(s)) {
    set({ errorMessage: releaseRefusal(s) ?? gateMessage(texts(), s.isScanStale, s.statoControllo) });
    return;
  }
  try {
    await writeClipboard(s.protectedText);
    set({ errorMessage: null });
  } catch (error) {
    console.error('Errore nella copia:', error);
    set({ errorMessage: 'Errore durante la copia del testo protetto.' });
  }
}

/** The file name without its last extension. */
export function baseName(fileName: string): string {
  return fileName.replace(/\.[^.]+$/, '');
}

let noticeTimer: ReturnType<typeof setTimeout> | undefined;

/**
 * The proposed title: the base name protected with the placeholders of the
 * text, since the title is written, and checked, with it.
 */
export function proposedExportTitle(
  s: Pick<WorkspaceState, 'loadedDocument' | 'originalText' | 'protectedText' | 'entities'>,
  t: Texts,
): string {
  const base = baseName(s.loadedDocument?.file_name ?? t.workspace.newDocument);
  const replacements = replacementsOf(s.originalText, s.protectedText, s.entities);
  return `${protectTitle(base, replacements)} — ${t.export.protectedDocument}`;
}

export async function exportAs(format: 'docx' | 'pdf', chosenTitle?: string): Promise<void> {
  set({ exportMenuOpen: false });
  const s = get();
  const t = texts();
  if (s.protectedText === '') {
    set({ errorMessage: t.export.nothingToExport });
    return;
  }
  if (!releaseAllowed(s)) {
    set({ errorMessage: releaseRefusal(s) });
    return;
  }
  const title = (chosenTitle ?? proposedExportTitle(s, t)).trim();
  if (title === '') {
    set({ errorMessage: t.export.titleRequired });
    return;
  }
  const base = baseName(s.loadedDocument?.file_name ?? t.workspace.newDocument);
  let path: unknown;
  try {
    path = await saveFileDialog(`${base}-protetto.${format}`, [{ name: format.toUpperCase(), extensions: [format] }]);
  } catch (error) {
    console.error("Errore durante l'esportazione:", error);
    set({ errorMessage: t.export.error });
    return;
  }
  if (typeof path !== 'string' || path === '') return;
  const result = await invoke('export_document', { text: s.protectedText, title, format, path });
  if (!result.ok) {
    console.error("Errore durante l'esportazione:", result.error);
    // The gate's own reason tells the user what to change.
    const reason = failureMessage(result.error);
    clearTimeout(noticeTimer);
    set({ errorMessage: reason ? `${texts().export.error} ${reason}` : texts().export.error, exportNotice: null });
    return;
  }
  set({ errorMessage: null, exportNotice: texts().export.done });
  clearTimeout(noticeTimer);
  noticeTimer = setTimeout(() => set({ exportNotice: null }), 4000);
}
