import { useEffect, useMemo, useRef, type DragEvent, type KeyboardEvent } from 'react';
import { GearIcon, UploadIcon } from '../../components/icons';
import { OcrPagesNotice } from '../../components/OcrPagesNotice';
import { isBlank } from '../../lib/blank';
import { chooseAndLoadFile, detect, loadDroppedFile, setOriginalText } from './actions';
import { useTexts } from '../../state/settings';
import { useWorkspace } from '../../state/workspace';
import { colourGroup } from '../../lib/entities';
import { blocksAtLines, splitHighlighted } from '../../lib/highlight';
import type { NerStatus } from '../../state/workspace';
import type { Texts } from '../../i18n';

function nerTooltip(ner: NerStatus): string {
  if (ner.ran) {
    return `Riconoscimento dei nomi attivo — modello ${ner.model || 'sconosciuto'} (${ner.license || 'licenza non dichiarata'})`;
  }
  return ner.error || 'Riconoscimento dei nomi non disponibile';
}

function HighlightedText() {
  const text = useWorkspace((s) => s.originalText);
  const entities = useWorkspace((s) => s.entities);
  const selected = useWorkspace((s) => s.selectedEntityId);
  const { segments, leftOut } = useMemo(() => splitHighlighted(text, entities), [text, entities]);
  useEffect(() => {
    if (leftOut > 0) console.warn("Entità escluse dall'evidenziazione (posizioni non valide):", leftOut);
  }, [leftOut, segments]);
  // Plain runs are bare text nodes, each entity one element coloured by its
  // group's class; an answer that changes neither the text, the entities nor
  // the selection redraws nothing.
  const drawn = useMemo(
    () =>
      blocksAtLines(segments, 'text').map((block, b) => (
        <div key={b} className="text-block">
          {block.map((seg, i) =>
            seg.kind === 'text' ? (
              seg.text
            ) : (
              <mark
                key={i}
                className={`entity-mark group-${colourGroup(seg.entity.category)}${seg.entity.id === selected ? ' selected' : ''}`}
                data-entity-id={seg.entity.id}
                data-category={seg.entity.category}
              >
                {seg.text}
              </mark>
            ),
          )}
        </div>
      )),
    [segments, selected],
  );
  return (
    <div className="highlighted-text" data-testid="highlighted-text">
      {drawn}
    </div>
  );
}

function Legend({ t }: { t: Texts }) {
  const groups = [
    ['persona', '--entity-person'],
    ['contatto', '--entity-contact'],
    ['finanziario', '--entity-finance'],
    ['azienda', '--entity-company'],
    ['documento', '--entity-document'],
    ['luogo', '--entity-location'],
    ['altro', '--entity-technical'],
  ] as const;
  return (
    <div className="legend">
      {groups.map(([key, token]) => (
        <span key={key} className="legend-item" style={{ color: `var(${token})` }}>
          <span className="legend-dot" style={{ background: `var(${token})` }} />
          {t.categories[key]}
        </span>
      ))}
      <button type="button" className="icon-button legend-gear" aria-label={t.shell.settings}>
        <GearIcon size={15} />
      </button>
    </div>
  );
}

export function OriginalPanel() {
  const t = useTexts();
  const originalText = useWorkspace((s) => s.originalText);
  const entities = useWorkspace((s) => s.entities);
  const loaded = useWorkspace((s) => s.loadedDocument);
  const isLoading = useWorkspace((s) => s.isLoadingFile);
  const ner = useWorkspace((s) => s.nerStatus);
  const notice = useWorkspace((s) => s.exportNotice);
  const error = useWorkspace((s) => s.errorMessage);
  // The messages sit at the end of the panel: bring a new one into sight.
  const messages = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (error || notice) messages.current?.scrollIntoView({ block: 'nearest' });
  }, [error, notice]);

  const open = () => {
    if (!isLoading) void chooseAndLoadFile();
  };
  const onKey = (event: KeyboardEvent) => {
    if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      open();
    }
  };

  // The window refuses drops everywhere else; here a file is welcome.
  const onDragOver = (event: DragEvent) => {
    event.preventDefault();
    event.stopPropagation();
    event.dataTransfer.dropEffect = 'copy';
  };
  const onDrop = (event: DragEvent) => {
    event.preventDefault();
    event.stopPropagation();
    const items = Array.from(event.dataTransfer.items ?? []).filter((i) => i.kind === 'file');
    const folder = items.some((i) => i.webkitGetAsEntry?.()?.isDirectory === true);
    void loadDroppedFile(Math.max(items.length, event.dataTransfer.files.length), folder);
  };

  let hint = t.workspace.supportedFormats;
  if (loaded) {
    hint = `${loaded.file_name} — ${loaded.pages} ${loaded.pages === 1 ? t.workspace.pagesOne : t.workspace.pagesMany}`;
    if (loaded.pages_estimated) hint += ` (${t.workspace.pagesEstimated})`;
    if (loaded.encoding) hint += ` · ${t.docs.encoding} ${loaded.encoding}`;
  }

  return (
    <section className="panel original-panel" aria-label={t.workspace.originalTitle}>
      <div className="panel-header">
        <h2 className="panel-title">{t.workspace.originalTitle}</h2>
        {loaded && <span className="pill">{t.workspace.documentLoaded}</span>}
      </div>
      <div className="panel-body">
        <div className="caption-row">
          <span>{t.workspace.newDocument}</span>
          <span>{t.workspace.editBelow}</span>
        </div>
        <div
          className={isLoading ? 'upload-area loading' : 'upload-area'}
          role="button"
          tabIndex={0}
          data-testid="upload-area"
          onClick={open}
          onKeyDown={onKey}
          onDragOver={onDragOver}
          onDrop={onDrop}
        >
          <UploadIcon size={22} />
          <div className="upload-title">{isLoading ? t.workspace.loadingFile : t.workspace.dropFile}</div>
          <div className="upload-hint">{hint}</div>
        </div>
        <OcrPagesNotice pages={loaded?.pages_read} />
        <textarea
          className="text-input"
          placeholder={t.workspace.inputPlaceholder}
          value={originalText}
          onChange={(e) => setOriginalText(e.target.value)}
          spellCheck={false}
          aria-label={t.workspace.originalTitle}
        />
        <div className="action-row">
          <button type="button" className="button primary" disabled={isBlank(originalText)} onClick={() => void detect()}>
            {t.workspace.detectButton}
          </button>
          {ner && (
            <span className={ner.ran ? 'chip chip-safe' : 'chip chip-warning'} title={nerTooltip(ner)} data-testid="ner-chip">
              {ner.ran ? t.workspace.nerActive : t.workspace.nerUnavailable}
            </span>
          )}
        </div>
        {entities.length > 0 && <HighlightedText />}
        <Legend t={t} />
        <div ref={messages} className="panel-messages">
          {notice && (
            <div className="notice" role="status">
              {notice}
            </div>
          )}
          {error && (
            <div className="error-box" role="alert" data-testid="error-box">
              {error}
            </div>
          )}
        </div>
      </div>
    </section>
  );
}
