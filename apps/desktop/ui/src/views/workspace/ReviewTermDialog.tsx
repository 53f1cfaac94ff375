import { useEffect, useState } from 'react';
import { TermDialog } from '../../components/TermDialog';
import { NEW_TERM_FORM, recordFromForm, type TermForm } from '../../lib/terms';
import { addVocabularyTerm, closeVocabularyTerm } from './actions';
import { useTexts } from '../../state/settings';
import { useWorkspace } from '../../state/workspace';

/**
 * The term form opened from the review: the entity's value and its own
 * category proposed, the user confirms. The app shell shows it over
 * whichever view is active.
 */
export function ReviewTermDialog() {
  const t = useTexts();
  const request = useWorkspace((s) => s.termRequest);
  const [form, setForm] = useState<TermForm>(NEW_TERM_FORM);
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  useEffect(() => {
    if (request) setForm({ ...NEW_TERM_FORM, termine: request.value, categoria: request.categoria });
    setError(null);
  }, [request]);
  if (!request) return null;

  const save = async () => {
    if (saving) return;
    const record = recordFromForm(form, 'DaRevisione');
    if ('error' in record) {
      setError(record.error);
      return;
    }
    setSaving(true);
    try {
      setError(await addVocabularyTerm(record));
    } finally {
      setSaving(false);
    }
  };

  return (
    <TermDialog
      t={t}
      editing={null}
      form={form}
      error={error}
      busy={saving}
      onChange={(patch) => setForm((f) => ({ ...f, ...patch }))}
      onSave={() => void save()}
      onCancel={closeVocabularyTerm}
    />
  );
}
