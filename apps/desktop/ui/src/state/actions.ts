import { failureMessage, invoke } from '../ipc';
import { checkStateFrom, gateMessage, gateOpen } from '../lib/check';
import { isCriticalPending } from '../lib/entities';
import { openFileDialog, saveFileDialog, writeClipboard } from '../platform';
import { plainTerm } from '../views/vocabulary/terms';
import type {
  DetectedEntity,
  DetectionResult,
  LoadedDocument,
  ProtectResult,
  ReviewStatus,
  ScanResult,
} from '../types';
import { texts } from './settings';
import { entitiesForResiduals, type Residual } from '../lib/residuals';
import { resetCount, resetFields, workspace, type Mode, type WorkspaceState } from './workspace';

const set = workspace.set;
const get = workspace.get;

/** Every line break of a loaded text as LF: the text area holds no CR. */
export function normalizeLineBreaks(text: string): string {
  return text.replace(/\r\n?/g, '\n');
}

export const isBlank = (text: string) => text.trim() === '';

// ---------------------------------------------------------------- loading

export async function chooseAndLoadFile(): Promise<void> {
  let answer: unknown;
  try {
    answer = await openFileDialog([{ name: 'Documenti', extensions: ['txt', 'docx', 'pdf'] }]);
  } catch (error) {
    console.error('Errore nel caricamento del documento:', error);
    return;
  }
  if (typeof answer !== 'string' || answer === '') return;
  await loadFile(answer);
}

export async function loadFile(path: string): Promise<void> {
  set({ isLoadingFile: true, errorMessage: null });
  const result = await invoke<LoadedDocument>('load_document', { path });
  if (result.ok) {
    const doc = { ...result.value, text: normalizeLineBreaks(String(result.value.text ?? '')) };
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

/** Asks whether the last scan still holds for the current text, dictionaries and vocabulary. */
export async function checkFreshness(): Promise<void> {
  const { coverage, originalText } = get();
  if (!coverage) return;
  set((s) => ({ freshnessPending: s.freshnessPending + 1 }));
  const result = await invoke<boolean>('check_scan_freshness', { text: originalText, coverage });
  set((s) => {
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

// ---------------------------------------------------------------- detection

export async function detect(): Promise<void> {
  const text = get().originalText;
  if (isBlank(text)) return;
  const resets = resetCount();
  const result = await invoke<DetectionResult>('detect_entities', { text });
  // Another document was loaded or opened meanwhile: these entities are not its own.
  if (resetCount() !== resets) return;
  if (!result.ok) {
    console.error('Errore nel rilevamento:', result.error);
    set({ errorMessage: texts().workspace.detectError });
    return;
  }
  const r = result.value;
  set({
    entities: Array.isArray(r.entities) ? r.entities : [],
    coverage: r.coverage ?? null,
    isScanStale: false,
    nerStatus: {
      ran: r.ner_ran === true,
      error: r.ner_error ?? null,
      model: r.ner_model ?? null,
      license: r.ner_license ?? null,
    },
    hasUnsavedChanges: true,
    errorMessage: null,
  });
  // The text changed while the scan ran: ask again for what is shown now.
  if (get().originalText !== text) await checkFreshness();
}

// ---------------------------------------------------------------- review

export function setReviewStatus(id: string, status: ReviewStatus): void {
  set((s) => ({
    entities: s.entities.map((e) => (e.id === id ? { ...e, review_status: status } : e)),
    hasUnsavedChanges: true,
  }));
}

export function toggleSelected(id: string): void {
  set((s) => ({ selectedEntityId: s.selectedEntityId === id ? null : id }));
}

export async function addToVocabulary(entity: DetectedEntity): Promise<void> {
  const termine = entity.original_value.trim();
  if (termine === '' || get().vocabulary.includes(termine)) return;
  const result = await invoke('add_vocabulary_term', { voce: plainTerm(termine, 'DaRevisione') });
  if (!result.ok) {
    console.error('Errore aggiungendo al vocabolario:', result.error);
    set({ errorMessage: failureMessage(result.error) ?? '' });
    return;
  }
  set((s) => ({ vocabulary: s.vocabulary.includes(termine) ? s.vocabulary : [...s.vocabulary, termine], errorMessage: null }));
  if (get().coverage) await checkFreshness();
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
    s.freshnessPending > 0
  );
}

export function setMode(mode: Mode): void {
  set({ mode, errorMessage: null });
}

// Each protection is numbered: only the latest one's answers reach the
// state, and a check's answer only while the text it checked is still the
// one shown. Two quick presses never show the first check on the second text.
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
  const result = await invoke<ProtectResult>('protect_text', {
    text: s.originalText,
    entities,
    mode: s.mode === 'reversibile' ? 'pseudonymize' : 'anonymize',
  });
  if (!current()) return;
  if (!result.ok) {
    console.error('Errore nella protezione:', result.error);
    set({ errorMessage: texts().workspace.protectError });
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
  const check = await invoke<ScanResult>('scan_leak', { protectedText });
  if (!current() || get().protectedText !== protectedText) return;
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
  return s.protectedText !== '' && gateOpen(s.isScanStale, s.statoControllo);
}

export async function copyProtected(): Promise<void> {
  const s = get();
  if (!gateOpen(s.isScanStale, s.statoControllo)) {
    set({ errorMessage: gateMessage(texts(), s.isScanStale, s.statoControllo) });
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

export async function exportAs(format: 'docx' | 'pdf'): Promise<void> {
  set({ exportMenuOpen: false });
  const s = get();
  const t = texts();
  if (s.protectedText === '') {
    set({ errorMessage: t.export.nothingToExport });
    return;
  }
  if (!gateOpen(s.isScanStale, s.statoControllo)) {
    set({ errorMessage: gateMessage(t, s.isScanStale, s.statoControllo) });
    return;
  }
  const base = baseName(s.loadedDocument?.file_name ?? t.workspace.newDocument);
  const title = `${base} — ${t.export.protectedDocument}`;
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
    set({ errorMessage: texts().export.error });
    return;
  }
  set({ errorMessage: null, exportNotice: texts().export.done });
  clearTimeout(noticeTimer);
  noticeTimer = setTimeout(() => set({ exportNotice: null }), 4000);
}
