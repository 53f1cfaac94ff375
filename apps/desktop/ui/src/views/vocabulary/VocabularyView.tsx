import { useTexts } from '../../state/settings';

// The personal vocabulary view is built in this folder. Texts: t.vocabulary.
export function VocabularyView() {
  const t = useTexts();
  return (
    <section className="view">
      <h1 className="screen-title">{t.vocabulary.title}</h1>
    </section>
  );
}
