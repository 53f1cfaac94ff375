import { useTexts } from '../../state/settings';

// The dictionaries view ("Dizionari di settore") is built in this folder:
// list_dictionaries / set_active_dictionaries. Texts: t.dictionaries.
export function DictionariesView() {
  const t = useTexts();
  return (
    <section className="view">
      <h1 className="screen-title">{t.nav.dictionaries}</h1>
    </section>
  );
}
