import { useEffect, useMemo, useRef, useState } from 'react';
import { CopyIcon, DownloadIcon, InfoIcon, RestoreIcon } from '../../components/icons';
import {
  copyProtected,
  detect,
  exportAs,
  hasCriticalPending,
  openRestore,
  protect,
  protectDisabled,
  proposedExportTitle,
  releaseAllowed,
  releaseRefusal,
  setMode,
  toggleExportMenu,
} from './actions';
import { useTexts } from '../../state/settings';
import { useWorkspace } from '../../state/workspace';
import { highRiskRanges } from '../../lib/check';
import { placeholderGroup } from '../../lib/entities';
import { blocksAtLines, splitProtected, type ProtectedPiece } from '../../lib/highlight';
import { offsetValue } from '../../lib/utf8';
import { ResidualList } from './ResidualList';
import { exportOriginalDocx, originalDocxAvailable } from './exportOriginal';

function CoverageBanners() {
  const t = useTexts();
  const stale = useWorkspace((s) => s.isScanStale);
  const coverage = useWorkspace((s) => s.coverage);
  const needsDetection = useWorkspace((s) => s.needsDetection);
  if (needsDetection) {
    return (
      <div className="banner banner-danger" role="alert" data-testid="not-scanned-banner">
        <strong>{t.coverage.notScanned}</strong>
        <span>{t.coverage.notScannedWhy}</span>
        <button type="button" className="button small" onClick={() => void detect()}>
          {t.coverage.detectAgain}
        </button>
      </div>
    );
  }
  if (stale) {
    return (
      <div className="banner banner-danger" role="alert" data-testid="stale-banner">
        <strong>{t.coverage.stale}</strong>
        <span>{t.coverage.staleWhy}</span>
        <button type="button" className="button small" onClick={() => void detect()}>
          {t.coverage.rescan}
        </button>
      </div>
    );
  }
  if (!coverage) return null;
  const missing = Array.isArray(coverage.dizionari_mancanti) ? coverage.dizionari_mancanti : [];
  if (missing.length > 0) {
    return (
      <div className="banner banner-warning" role="alert" data-testid="partial-banner">
        <strong>{t.coverage.partial}</strong>
        <span>
          {t.coverage.missingDictionaries} {missing.join(', ')}
        </span>
      </div>
    );
  }
  const used = Array.isArray(coverage.dizionari_usati) ? coverage.dizionari_usati : [];
  return (
    <div className="banner banner-neutral" data-testid="coverage-banner">
      <span>
        {t.coverage.usedDictionaries} {used.length > 0 ? used.join(', ') : t.coverage.noDictionaries}
        {coverage.ner_attivo === false && ` — ${t.coverage.nerOff}`}
      </span>
    </div>
  );
}

function ProtectedTextView() {
  const text = useWorkspace((s) => s.protectedText);
  const result = useWorkspace((s) => s.leakScanResult);
  const shownFinding = useWorkspace((s) => s.shownFinding);
  const shown = useMemo((): [number, number] | null => {
    const f = shownFinding === null ? undefined : result?.findings?.[shownFinding];
    const start = offsetValue(f?.start);
    const end = offsetValue(f?.end);
    return start !== null && end !== null && end > start ? [start, end] : null;
  }, [result, shownFinding]);
  // The check's answer gives a new result even when it marks nothing: the
  // drawing follows the ranges it marks, not the object.
  const ranges = useMemo(() => highRiskRanges(result), [result]);
  const rangesKey = ranges.join(';');
  const shownKey = shown ? shown.join('-') : '';
  const pieces = useMemo(
    () => splitProtected(text, ranges, shown),
    // The keys stand for the ranges and the shown run.
    [text, rangesKey, shownKey],
  );
  // Blocks of text cut at line breaks: those out of sight are not laid out.
  const drawn = useMemo(
    () =>
      blocksAtLines(pieces, 'plain').map((block, b) => (
        <div key={b} className="text-block">
          {block.map(drawPiece)}
        </div>
      )),
    [pieces],
  );
  const view = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (shown) view.current?.querySelector('.shown-mark')?.scrollIntoView({ block: 'center', behavior: 'smooth' });
  }, [shown]);
  return (
    <div className="protected-text" data-testid="protected-text" ref={view}>
      {drawn}
    </div>
  );
}

/** One element per placeholder (its padlock drawn by the style sheet) and per marked run; plain runs are bare text. */
function drawPiece(p: ProtectedPiece, i: number) {
  if (p.kind === 'plain') return p.text;
  if (p.kind === 'shown')
    return (
      <mark key={i} className="shown-mark">
        {p.text}
      </mark>
    );
  if (p.kind === 'risk')
    return (
      <mark key={i} className="risk-mark">
        {p.text}
      </mark>
    );
  return (
    <span key={i} className={`token-chip group-${placeholderGroup(p.text)}`}>
      {p.text}
    </span>
  );
}

/** The proposed title until the user edits it; a new protected text proposes again. */
function useExportTitle(): [string, (title: string) => void] {
  const t = useTexts();
  const originalText = useWorkspace((s) => s.originalText);
  const protectedText = useWorkspace((s) => s.protectedText);
  const entities = useWorkspace((s) => s.entities);
  const loaded = useWorkspace((s) => s.loadedDocument);
  const proposed = useMemo(
    () => proposedExportTitle({ originalText, protectedText, entities, loadedDocument: loaded }, t),
    [originalText, protectedText, entities, loaded, t],
  );
  const [edited, setEdited] = useState<string | null>(null);
  useEffect(() => setEdited(null), [protectedText, loaded]);
  return [edited ?? proposed, setEdited];
}

export function ProtectedPanel() {
  const t = useTexts();
  const originalAvailable = useWorkspace(originalDocxAvailable);
  const mode = useWorkspace((s) => s.mode);
  const disabled = useWorkspace(protectDisabled);
  const critical = useWorkspace(hasCriticalPending);
  const protectedText = useWorkspace((s) => s.protectedText);
  const released = useWorkspace(releaseAllowed);
  // A blocked check lists its findings above: the list is the reason.
  const refusal = useWorkspace((s) =>
    s.statoControllo === 'bloccato' && (s.leakScanResult?.findings?.length ?? 0) > 0 ? null : releaseRefusal(s),
  );
  const [title, setTitleEdit] = useExportTitle();
  const menuOpen = useWorkspace((s) => s.exportMenuOpen);
  const canRestore = useWorkspace((s) => s.sessionId !== null || s.mappingCifrato !== null);

  return (
    <section className="panel protected-panel" aria-label={t.workspace.protectedTitle}>
      <div className="panel-header">
        <h2 className="panel-title">{t.workspace.protectedTitle}</h2>
        <div className="mode-control">
          <span className="mode-label">
            <InfoIcon size={14} /> {t.workspace.mode}
          </span>
          <div className="segmented" role="group" aria-label={t.workspace.mode}>
            {(
              [
                ['reversibile', t.workspace.modeReversible],
                ['irreversibile', t.workspace.modeIrreversible],
              ] as const
            ).map(([value, label]) => (
              <button
                type="button"
                key={value}
                aria-pressed={mode === value}
                className={mode === value ? 'segment active' : 'segment'}
                onClick={() => setMode(value)}
              >
                {label}
              </button>
            ))}
          </div>
        </div>
      </div>
      <div className="panel-body">
        <div className="action-row">
          <button type="button" className="button primary" disabled={disabled} onClick={() => void protect()}>
            {t.workspace.protectButton}
          </button>
        </div>
        <CoverageBanners />
        {critical && (
          <div className="critical-warning" role="alert" data-testid="critical-warning">
            {t.workspace.criticalPendingWarning}
          </div>
        )}
        {protectedText !== '' && <ProtectedTextView />}
        {protectedText !== '' && <ResidualList />}
      </div>
      {/* Outside the scrolling body: copy, export and restore stay in sight whatever the text's length. */}
      <div className="panel-footer">
        {protectedText !== '' && (
          <label className="export-title">
            <span className="label-text">{t.export.title}</span>
            <input className="input" value={title} onChange={(e) => setTitleEdit(e.target.value)} />
          </label>
        )}
        {refusal && (
          <p className="release-refusal" data-testid="release-refusal">
            {refusal}
          </p>
        )}
        <div className="action-row output-actions">
          <button
            type="button"
            className="button"
            disabled={!released}
            onClick={() => void copyProtected()}
          >
            <CopyIcon size={15} /> {t.workspace.copyProtected}
          </button>
          <div className="menu-anchor">
            <button
              type="button"
              className="button"
              disabled={!released}
              aria-haspopup="menu"
              aria-expanded={menuOpen}
              onClick={toggleExportMenu}
            >
              <DownloadIcon size={15} /> {t.workspace.export} <span className="caret">▼</span>
            </button>
            {menuOpen && (
              <div className="menu menu-up" role="menu">
                <button type="button" role="menuitem" className="menu-item" onClick={() => void exportAs('docx', title)}>
                  {t.export.docx}
                </button>
                <button type="button" role="menuitem" className="menu-item" onClick={() => void exportAs('pdf', title)}>
                  {t.export.pdf}
                </button>
                {originalAvailable && (
                  <button type="button" role="menuitem" className="menu-item" onClick={() => void exportOriginalDocx()}>
                    {t.docs.originalDocx}
                  </button>
                )}
              </div>
            )}
          </div>
          <button
            type="button"
            className="button"
            disabled={!canRestore}
            onClick={openRestore}
          >
            <RestoreIcon size={15} /> {t.workspace.restoreResponse}
          </button>
        </div>
      </div>
    </section>
  );
}
