import { useEffect, useState } from 'react';
import { exactDigits } from '../../ipc';
import { useTexts } from '../../state/settings';
import type { DictionaryInfo } from '../../types';
import { loadDictionaries, switchDictionary } from './actions';
import { activeSummary } from './switching';
import '../../components/source-card.css';

type ViewState =
  | { kind: 'loading' }
  | { kind: 'failed'; message: string }
  | { kind: 'ready'; list: DictionaryInfo[] };

const LOAD_ERROR = 'Impossibile caricare i dizionari disponibili.';
const SWITCH_ERROR = 'Impossibile aggiornare lo stato del dizionario.';

/** Loaded afresh each time it is shown; keeps nothing when left. */
export function DictionariesView() {
  const t = useTexts();
  const [state, setState] = useState<ViewState>({ kind: 'loading' });
  // One switch at a time: each one is computed from the answer of the one before.
  const [switching, setSwitching] = useState(false);

  useEffect(() => {
    let live = true;
    void loadDictionaries().then((list) => {
      if (!live) return;
      setState(list ? { kind: 'ready', list } : { kind: 'failed', message: LOAD_ERROR });
    });
    return () => {
      live = false;
    };
  }, []);

  const toggle = async (list: DictionaryInfo[], dictionary: DictionaryInfo) => {
    setSwitching(true);
    const next = await switchDictionary(list, dictionary);
    setSwitching(false);
    setState(next ? { kind: 'ready', list: next } : { kind: 'failed', message: SWITCH_ERROR });
  };

  if (state.kind === 'loading') {
    return (
      <section className="view">
        <p className="muted-text">{t.dictionaries.loading}</p>
      </section>
    );
  }
  if (state.kind === 'failed') {
    return (
      <section className="view">
        <p className="text-danger" role="alert" data-testid="dictionaries-error">
          {state.message}
        </p>
      </section>
    );
  }
  const { list } = state;
  const summary = activeSummary(list);
  return (
    <section className="view dictionaries-view">
      <h1 className="screen-title">{t.nav.dictionaries}</h1>
      <div className="summary-box" data-testid="dictionaries-summary">
        {summary.enabled} {t.dictionaries.activeCount} — {summary.patterns} {t.dictionaries.patternsFound}
      </div>
      {list.length === 0 ? (
        <p className="muted-text">{t.dictionaries.none}</p>
      ) : (
        <div className="card-list">
          {list.map((d) => (
            <article className="source-card" key={d.id} data-testid="dictionary-card" data-id={d.id}>
              <div className="source-card-head">
                <h2 className="panel-title">{d.name}</h2>
                <label className="check-label">
                  <input
                    type="checkbox"
                    className="accent-check"
                    checked={d.enabled === true}
                    disabled={switching}
                    onChange={() => void toggle(list, d)}
                  />
                  {t.dictionaries.active}
                </label>
              </div>
              {d.description !== '' && <p className="source-card-text">{d.description}</p>}
              <div className="source-card-meta">
                <span>
                  {t.dictionaries.version} {d.version}
                </span>
                <span>
                  {t.dictionaries.language}: {d.language}
                </span>
                <span>
                  {exactDigits(d.pattern_count)} {t.dictionaries.patterns}
                </span>
              </div>
            </article>
          ))}
        </div>
      )}
    </section>
  );
}
