import { useEffect, useState } from 'react';
import { UploadIcon } from '../../components/icons';
import { BinIcon, PencilIcon, PlusIcon, SearchIcon } from '../../components/work-icons';
import { exactDigits } from '../../ipc';
import { useTexts } from '../../state/settings';
import type { Texts } from '../../i18n';
import {
  editedEntry,
  formOf,
  NEW_TERM_FORM,
  recordFromForm,
  searchEntries,
  type TermForm,
  type TermSuggestion,
  type VoceVocabolario,
} from '../../lib/terms';
import { ErrorLine, Modal, TermDialog } from '../../components/TermDialog';
import {
  addSuggestedTerms,
  addTerm,
  deleteTerm,
  loadVocabulary,
  setTermEnabled,
  suggestTerms,
  updateTerm,
} from './actions';
import '../../components/source-card.css';
import './vocabulary.css';

// ---------------------------------------------------------------- import

function ImportDialog({
  t,
  error,
  onAdded,
  onError,
  onClose,
}: {
  t: Texts;
  error: string | null;
  onAdded: (entries: VoceVocabolario[]) => void;
  onError: (message: string) => void;
  onClose: () => void;
}) {
  const v = t.vocabulary;
  const [text, setText] = useState('');
  const [max, setMax] = useState('50');
  const [suggestions, setSuggestions] = useState<TermSuggestion[]>([]);
  // Indexes into the suggestions, in the order they were ticked.
  const [selected, setSelected] = useState<number[]>([]);
  const [analysed, setAnalysed] = useState(false);
  const [busy, setBusy] = useState(false);

  const analyse = async () => {
    setBusy(true);
    const result = await suggestTerms(text, Number(max));
    setBusy(false);
    if (!result.ok) {
      onError(result.message);
      return;
    }
    setSuggestions(result.value);
    setSelected([]);
    setAnalysed(true);
  };

  const toggle = (index: number) =>
    setSelected((list) => (list.includes(index) ? list.filter((i) => i !== index) : [...list, index]));

  const addSelected = async () => {
    setBusy(true);
    const result = await addSuggestedTerms(selected.map((index) => suggestions[index].termine));
    setBusy(false);
    if (!result.ok) {
      onError(result.message);
      return;
    }
    onAdded(result.value);
    setSelected([]);
    setSuggestions([]);
    setAnalysed(false);
  };

  return (
    <Modal title={v.import}>
      <div className="modal-form">
        <label className="field">
          <span className="label-text">{v.importPaste}</span>
          <textarea
            className="input textarea"
            rows={6}
            placeholder={v.importPaste}
            value={text}
            autoFocus
            onChange={(e) => setText(e.target.value)}
          />
        </label>
        <div className="import-controls">
          <input
            className="input import-max"
            type="number"
            min={1}
            max={500}
            value={max}
            aria-label="Numero massimo di termini proposti"
            title="Numero massimo di termini proposti"
            onChange={(e) => setMax(e.target.value)}
          />
          <button
            type="button"
            className="button primary"
            disabled={text.trim() === '' || busy}
            onClick={() => void analyse()}
          >
            {v.importAnalyse}
          </button>
        </div>
        {suggestions.length > 0 && (
          <div className="suggestions">
            <div className="suggestions-heading">{v.importSelected}</div>
            <ul className="suggestion-list" data-testid="suggestions">
              {suggestions.map((s, index) => (
                <li key={`${s.termine}-${index}`}>
                  <label className="check-label suggestion">
                    <input
                      type="checkbox"
                      className="accent-check"
                      checked={selected.includes(index)}
                      onChange={() => toggle(index)}
                    />
                    <span className="suggestion-term">{s.termine}</span>
                    <span className="suggestion-count">({exactDigits(s.occorrenze)})</span>
                  </label>
                </li>
              ))}
            </ul>
            <div className="suggestions-footer">
              <span className="muted-text" data-testid="selected-count">
                {selected.length} {v.importSelected}
              </span>
              <button
                type="button"
                className="button primary"
                disabled={selected.length === 0 || busy}
                onClick={() => void addSelected()}
              >
                {v.importAdd}
              </button>
            </div>
          </div>
        )}
        {suggestions.length === 0 && analysed && text.trim() !== '' && <p className="muted-text">{v.importNone}</p>}
        <ErrorLine error={error} />
        <div className="modal-actions">
          <button type="button" className="button" onClick={onClose}>
            {v.cancel}
          </button>
        </div>
      </div>
    </Modal>
  );
}

// ---------------------------------------------------------------- the view

type Dialog = { kind: 'none' } | { kind: 'term'; editing: VoceVocabolario | null } | { kind: 'import' };

/** Loaded afresh each time it is shown; keeps nothing when left. */
export function VocabularyView() {
  const t = useTexts();
  const v = t.vocabulary;
  const [entries, setEntries] = useState<VoceVocabolario[] | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [search, setSearch] = useState('');
  const [dialog, setDialog] = useState<Dialog>({ kind: 'none' });
  const [form, setForm] = useState<TermForm>(NEW_TERM_FORM);

  const load = async (): Promise<boolean> => {
    const result = await loadVocabulary();
    if (result.ok) {
      setEntries(result.value);
      return true;
    }
    setError(result.message);
    return false;
  };

  useEffect(() => {
    void load();
  }, []);

  const setEnabled = async (entry: VoceVocabolario) => {
    const enabled = !entry.attivo;
    const result = await setTermEnabled(entry, enabled);
    if (!result.ok) {
      setError(result.message);
      return;
    }
    setEntries((list) => list && list.map((e) => (e.id === entry.id ? { ...e, attivo: enabled } : e)));
  };

  const remove = async (entry: VoceVocabolario) => {
    const result = await deleteTerm(entry, v.deleteConfirm);
    if (!result.ok) {
      setError(result.message);
      return;
    }
    if (!result.value) return;
    setEntries((list) => list && list.filter((e) => e.id !== entry.id));
  };

  const openNew = () => {
    setForm(NEW_TERM_FORM);
    setDialog({ kind: 'term', editing: null });
  };
  const openEdit = (entry: VoceVocabolario) => {
    setForm(formOf(entry));
    setDialog({ kind: 'term', editing: entry });
  };

  const [saving, setSaving] = useState(false);
  const save = async (editing: VoceVocabolario | null) => {
    if (saving) return;
    setSaving(true);
    try {
      await saveTerm(editing);
    } finally {
      setSaving(false);
    }
  };
  const saveTerm = async (editing: VoceVocabolario | null) => {
    const record = recordFromForm(form, editing ? editing.provenienza : 'Manuale');
    if ('error' in record) {
      setError(record.error);
      return;
    }
    if (editing) {
      const voce = editedEntry(editing, record);
      const result = await updateTerm(voce);
      if (!result.ok) {
        setError(result.message);
        return;
      }
      setDialog({ kind: 'none' });
      setForm(NEW_TERM_FORM);
      setError(null);
      // The answer is null: the list is read again to show the entry as stored.
      if (!(await load())) setEntries((list) => list && list.map((e) => (e.id === voce.id ? voce : e)));
      return;
    }
    const result = await addTerm(record);
    if (!result.ok) {
      setError(result.message);
      return;
    }
    setEntries((list) => [...(list ?? []), result.value]);
    setDialog({ kind: 'none' });
    setForm(NEW_TERM_FORM);
    setError(null);
  };

  if (entries === null) {
    return (
      <section className="view vocabulary-view">
        <ErrorLine error={error} />
      </section>
    );
  }

  const shown = searchEntries(entries, search);
  const active = entries.filter((e) => e.attivo === true).length;

  return (
    <section className="view vocabulary-view">
      <ErrorLine error={error} />
      <h1 className="screen-title">{v.title}</h1>
      <p className="view-subtitle">{v.subtitle}</p>
      <div className="summary-box" data-testid="vocabulary-summary">
        {active} {active === 1 ? v.activeCountOne : v.activeCount} {entries.length}
      </div>
      <div className="vocabulary-toolbar">
        <div className="search-field">
          <SearchIcon size={15} />
          <input
            className="input"
            type="search"
            placeholder={v.search}
            aria-label={v.search}
            value={search}
            onChange={(e) => setSearch(e.target.value)}
          />
        </div>
        <button type="button" className="button primary" onClick={openNew}>
          <PlusIcon size={15} /> {v.newTerm}
        </button>
        <button type="button" className="button" onClick={() => setDialog({ kind: 'import' })}>
          <UploadIcon size={15} /> {v.import}
        </button>
      </div>
      {shown.length === 0 ? (
        <div className="empty-state vocabulary-empty">
          <div className="empty-title">{v.empty}</div>
          <div className="empty-hint">{v.emptyHint}</div>
        </div>
      ) : (
        <div className="card-list">
          {shown.map((entry) => (
            <article
              key={entry.id}
              className={entry.attivo ? 'source-card term-card' : 'source-card term-card disabled'}
              data-testid="term-card"
              data-id={entry.id}
            >
              <div className="term-body">
                <div className="term-name">{entry.termine}</div>
                {Array.isArray(entry.alias) && entry.alias.length > 0 && (
                  <div className="term-aliases">Alias: {entry.alias.join(', ')}</div>
                )}
                <div className="source-card-meta">
                  <span>
                    {v.category}: {entry.categoria}
                  </span>
                  <span>
                    {v.language}: {entry.lingua}
                  </span>
                  <span>
                    {v.priority}: {exactDigits(entry.priorita)}
                  </span>
                  <span>
                    {v.origin}: {entry.provenienza}
                  </span>
                  <span className="term-detections">
                    {v.detections}: {exactDigits(entry.rilevamenti)}
                  </span>
                </div>
              </div>
              <div className="term-actions">
                <label className="check-label">
                  <input
                    type="checkbox"
                    className="accent-check"
                    checked={entry.attivo === true}
                    onChange={() => void setEnabled(entry)}
                  />
                  {v.enabled}
                </label>
                <button
                  type="button"
                  className="icon-button"
                  title={v.edit}
                  aria-label={v.edit}
                  onClick={() => openEdit(entry)}
                >
                  <PencilIcon size={15} />
                </button>
                <button
                  type="button"
                  className="icon-button danger"
                  title={v.delete}
                  aria-label={v.delete}
                  onClick={() => void remove(entry)}
                >
                  <BinIcon size={15} />
                </button>
              </div>
            </article>
          ))}
        </div>
      )}
      {dialog.kind === 'term' && (
        <TermDialog
          t={t}
          editing={dialog.editing}
          form={form}
          error={error}
          busy={saving}
          onChange={(patch) => setForm((f) => ({ ...f, ...patch }))}
          onSave={() => void save(dialog.editing)}
          onCancel={() => setDialog({ kind: 'none' })}
        />
      )}
      {dialog.kind === 'import' && (
        <ImportDialog
          t={t}
          error={error}
          onAdded={(added) => setEntries((list) => [...(list ?? []), ...added])}
          onError={setError}
          onClose={() => setDialog({ kind: 'none' })}
        />
      )}
    </section>
  );
}
