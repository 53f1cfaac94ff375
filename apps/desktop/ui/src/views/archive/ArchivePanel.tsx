import { useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { BinIcon, FloppyIcon, PencilIcon } from '../../components/work-icons';
import { exactDigits } from '../../ipc';
import { useTexts } from '../../state/settings';
import { useWorkspace } from '../../state/workspace';
import type { Texts } from '../../i18n';
import type { ListedDocument } from '../../types';
import {
  archiveAvailable,
  deleteStoredDocument,
  openStoredDocument,
  renameStoredDocument,
  saveDocument,
} from './actions';
import { statusLabel } from './forms';
import './archive.css';

/** Short date and time in the web view's locale; a text that is no date is shown as stored. */
export function shortDateTime(text: string): string {
  const date = new Date(text);
  if (Number.isNaN(date.getTime())) return text;
  return date.toLocaleString(undefined, { dateStyle: 'short', timeStyle: 'short' });
}

function detailLine(t: Texts, doc: ListedDocument): string {
  const count = exactDigits(doc.num_pagine);
  let pages = `${count} ${count === '1' ? t.documents.pageOne : t.documents.pages}`;
  if (doc.pagine_stimate) pages += ` (${t.documents.pagesEstimated})`;
  return [shortDateTime(doc.modificato_il), String(doc.lingua_analisi ?? '').toUpperCase(), pages].join(' · ');
}

/**
 * The name field of a rename. Enter, Escape and leaving the field each end
 * the rename, and only the first of them counts: Enter followed by the
 * field losing focus commits once.
 */
function RenameField({ initial, onDone }: { initial: string; onDone: (name: string | null) => void }) {
  const t = useTexts();
  const [value, setValue] = useState(initial);
  const ended = useRef(false);
  const input = useRef<HTMLInputElement>(null);
  useEffect(() => {
    input.current?.focus();
    input.current?.select();
  }, []);
  const end = (name: string | null) => {
    if (ended.current) return;
    ended.current = true;
    onDone(name);
  };
  const onKey = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      end(value);
    } else if (event.key === 'Escape') {
      event.preventDefault();
      end(null);
    }
  };
  return (
    <input
      ref={input}
      className="rename-input"
      value={value}
      aria-label={t.documents.rename}
      onChange={(e) => setValue(e.target.value)}
      onKeyDown={onKey}
      onBlur={() => end(value)}
      onClick={(e) => e.stopPropagation()}
    />
  );
}

function DocumentItem({
  doc,
  active,
  renaming,
  renameBusy,
  onRename,
}: {
  doc: ListedDocument;
  active: boolean;
  renaming: boolean;
  renameBusy: boolean;
  onRename: (id: string | null) => void;
}) {
  const t = useTexts();
  const open = () => {
    if (!renaming) void openStoredDocument(doc.id);
  };
  const onKey = (event: KeyboardEvent) => {
    if (event.target !== event.currentTarget) return;
    if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      open();
    }
  };
  const dictionaries = Array.isArray(doc.dizionari) ? doc.dizionari : [];
  return (
    <li className={active ? 'doc-item active' : 'doc-item'} data-testid="doc-item" data-id={doc.id}>
      <div className="doc-main" role="button" tabIndex={renaming ? -1 : 0} onClick={open} onKeyDown={onKey}>
        {renaming ? (
          <RenameField
            initial={doc.nome}
            onDone={(name) => {
              onRename(null);
              if (name !== null) void renameStoredDocument(doc.id, name);
            }}
          />
        ) : (
          <div className="doc-name" title={doc.nome}>
            {doc.nome}
          </div>
        )}
        <span className="doc-status">{statusLabel(t.documents.status, doc.stato)}</span>
        <div className="doc-details">{detailLine(t, doc)}</div>
        {dictionaries.length > 0 && (
          <div className="doc-tags">
            {dictionaries.map((id, i) => (
              <span className="doc-tag" key={`${id}-${i}`}>
                {id}
              </span>
            ))}
          </div>
        )}
      </div>
      <div className="doc-actions">
        <button
          type="button"
          className="icon-button"
          title={t.documents.rename}
          aria-label={t.documents.rename}
          disabled={renameBusy}
          onClick={() => onRename(doc.id)}
        >
          <PencilIcon size={14} />
        </button>
        <button
          type="button"
          className="icon-button danger"
          title={t.documents.delete}
          aria-label={t.documents.delete}
          onClick={() => void deleteStoredDocument(doc.id)}
        >
          <BinIcon size={14} />
        </button>
      </div>
    </li>
  );
}

export function ArchivePanel() {
  const t = useTexts();
  const documents = useWorkspace((s) => s.documents);
  const status = useWorkspace((s) => s.storageStatus);
  const available = useWorkspace(archiveAvailable);
  const activeId = useWorkspace((s) => s.activeId);
  const unsaved = useWorkspace((s) => s.hasUnsavedChanges);
  const saving = useWorkspace((s) => s.isSaving);
  const [renamingId, setRenamingId] = useState<string | null>(null);

  return (
    <section className="panel archive-panel" aria-label={t.documents.title}>
      <div className="panel-header">
        <h2 className="panel-title">{t.documents.title}</h2>
      </div>
      <div className="panel-body">
        <button
          type="button"
          className="button primary full"
          disabled={!available || saving}
          onClick={() => void saveDocument()}
        >
          <FloppyIcon size={15} /> {saving ? t.documents.saving : t.documents.save}
        </button>
        <div className="archive-notes">
          {unsaved && (
            <div className="archive-note note-unsaved" data-testid="unsaved-note">
              <span className="dot warning" /> {t.documents.unsaved}
            </div>
          )}
          {status !== null && !available && (
            <div className="archive-note note-danger" data-testid="storage-unavailable">
              {t.documents.storageUnavailable}
            </div>
          )}
          {available && status?.key_source === 'file-locale' && (
            <div className="archive-note note-warning" data-testid="key-on-file">
              {t.documents.keyOnFile}
            </div>
          )}
          {available && status?.key_source === 'keychain' && (
            <div className="archive-note note-plain">{t.documents.keyNotRecoverable}</div>
          )}
        </div>
        {documents.length === 0 ? (
          <div className="empty-state">
            <div className="empty-title">{t.documents.empty}</div>
            <div className="empty-hint">{t.documents.emptyHint}</div>
          </div>
        ) : (
          <ul className="doc-list" aria-label={t.documents.title}>
            {documents.map((doc) => (
              <DocumentItem
                key={doc.id}
                doc={doc}
                active={doc.id === activeId}
                renaming={doc.id === renamingId}
                renameBusy={renamingId !== null}
                onRename={setRenamingId}
              />
            ))}
          </ul>
        )}
      </div>
    </section>
  );
}
