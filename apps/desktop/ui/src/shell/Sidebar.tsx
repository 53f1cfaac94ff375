import { BookIcon, FolderOpenIcon, GlobeIcon, HouseIcon, ListCheckIcon } from '../components/icons';
import { navigate, useActiveView, type ViewId } from '../state/app';
import { useTexts } from '../state/settings';
import { FunctionsStatus } from './StatusWords';

// The sidebar's entries, in order. The dictionaries and vocabulary views
// live in views/dictionaries and views/vocabulary.
const ENTRIES = [
  ['workspace', HouseIcon],
  ['documents', FolderOpenIcon],
  ['dictionaries', BookIcon],
  ['vocabulary', ListCheckIcon],
  ['languages', GlobeIcon],
] as const satisfies ReadonlyArray<readonly [ViewId, unknown]>;

export function Sidebar() {
  const t = useTexts();
  const active = useActiveView();
  return (
    <nav className="sidebar">
      <ul className="nav-list">
        {ENTRIES.map(([view, Icon]) => (
          <li key={view}>
            <button
              type="button"
              className={view === active ? 'nav-entry active' : 'nav-entry'}
              aria-current={view === active ? 'page' : undefined}
              data-view={view}
              onClick={() => navigate(view)}
            >
              <Icon size={18} />
              <span>{t.nav[view]}</span>
            </button>
          </li>
        ))}
      </ul>
      <div className="sidebar-footer">
        <label className="label-text" htmlFor="profile-select">
          {t.nav.activeProfile}
        </label>
        <select id="profile-select" className="select" disabled>
          <option>{t.nav.defaultProfile}</option>
        </select>
        <FunctionsStatus />
      </div>
    </nav>
  );
}
