import type { ReactNode } from 'react';
import { createPortal } from 'react-dom';
import type { Texts } from '../i18n';
import { CATEGORY_CHOICES, LANGUAGE_CHOICES, type TermForm, type VoceVocabolario } from '../lib/terms';
import './term-dialog.css';

// The term form, shared by the vocabulary view and the review's
// "add to vocabulary", so that both ask the same questions.

export function Modal({ title, children }: { title: string; children: ReactNode }) {
  return createPortal(
    <div className="modal-layer">
      <div className="modal-backdrop" />
      <div className="modal" role="dialog" aria-modal="true" aria-label={title}>
        <h2 className="modal-title">{title}</h2>
        {children}
      </div>
    </div>,
    document.body,
  );
}

export function ErrorLine({ error }: { error: string | null }) {
  if (!error) return null;
  return (
    <div className="vocabulary-error" role="alert" data-testid="vocabulary-error">
      {error}
    </div>
  );
}

export function TermDialog({
  t,
  editing,
  form,
  error,
  busy = false,
  onChange,
  onSave,
  onCancel,
}: {
  t: Texts;
  editing: VoceVocabolario | null;
  form: TermForm;
  error: string | null;
  /** The save call is pending: a second press would send the term twice. */
  busy?: boolean;
  onChange: (patch: Partial<TermForm>) => void;
  onSave: () => void;
  onCancel: () => void;
}) {
  const v = t.vocabulary;
  // An entry whose category is none of the sixteen choices keeps it, shown as it is.
  const choices = CATEGORY_CHOICES.some(([value]) => value === form.categoria)
    ? CATEGORY_CHOICES
    : [...CATEGORY_CHOICES, [form.categoria, form.categoria] as const];
  const languages = LANGUAGE_CHOICES.some(([value]) => value === form.lingua)
    ? LANGUAGE_CHOICES
    : [...LANGUAGE_CHOICES, [form.lingua, form.lingua] as const];
  return (
    <Modal title={editing ? v.edit : v.newTerm}>
      <form
        className="modal-form"
        onSubmit={(e) => {
          e.preventDefault();
          onSave();
        }}
      >
        <label className="field">
          <span className="label-text">{v.term} *</span>
          <input
            className="input"
            placeholder={v.term}
            value={form.termine}
            autoFocus
            onChange={(e) => onChange({ termine: e.target.value })}
          />
        </label>
        <label className="field">
          <span className="label-text">{v.aliases}</span>
          <input
            className="input"
            placeholder="es. Mario Rossi, M. Rossi"
            value={form.alias}
            onChange={(e) => onChange({ alias: e.target.value })}
          />
        </label>
        <div className="field-row">
          <label className="field">
            <span className="label-text">{v.category}</span>
            <select className="select input" value={form.categoria} onChange={(e) => onChange({ categoria: e.target.value })}>
              {choices.map(([value, label]) => (
                <option key={value} value={value}>
                  {label}
                </option>
              ))}
            </select>
          </label>
          <label className="field">
            <span className="label-text">{v.language}</span>
            <select className="select input" value={form.lingua} onChange={(e) => onChange({ lingua: e.target.value })}>
              {languages.map(([value, label]) => (
                <option key={value} value={value}>
                  {label}
                </option>
              ))}
            </select>
          </label>
          <label className="field field-narrow">
            <span className="label-text">{v.priority}</span>
            <input
              className="input"
              type="number"
              min={0}
              value={form.priorita}
              onChange={(e) => onChange({ priorita: e.target.value })}
            />
          </label>
        </div>
        <label className="field">
          <span className="label-text">{v.notes}</span>
          <textarea className="input textarea" rows={3} value={form.note} onChange={(e) => onChange({ note: e.target.value })} />
        </label>
        <label className="check-label">
          <input
            type="checkbox"
            className="accent-check"
            checked={form.parola_intera}
            onChange={(e) => onChange({ parola_intera: e.target.checked })}
          />
          {v.wholeWord}
        </label>
        <ErrorLine error={error} />
        <div className="modal-actions">
          <button type="button" className="button" onClick={onCancel}>
            {v.cancel}
          </button>
          <button type="submit" className="button primary" disabled={busy}>
            {editing ? v.save : v.newTerm}
          </button>
        </div>
      </form>
    </Modal>
  );
}
