import { useState, type MouseEvent } from 'react';
import {
  ChevronDownIcon,
  CloseIcon,
  MaximizeIcon,
  MinimizeIcon,
  MonitorIcon,
  MoonIcon,
  SunIcon,
  UserCircleIcon,
} from '../components/icons';
import { closeWindow, minimizeWindow, startDragging, toggleMaximizeWindow } from '../platform';
import { navigate } from '../state/app';
import { setPreference, setUiLanguage, useSettings, useTexts, type ThemePreference } from '../state/settings';
import type { UiLanguage } from '../i18n';
import { ProtectionStatus } from './StatusWords';

const LANGUAGE_LABELS: Record<UiLanguage, string> = { it: 'Italiano (IT)', en: 'English (EN)' };

type OpenMenu = 'language' | 'user' | null;

/** Only the bar's own empty area moves the window; its controls do not. */
function onBarMouseDown(event: MouseEvent<HTMLElement>) {
  if (event.button !== 0 || event.target !== event.currentTarget) return;
  if (event.detail >= 2) toggleMaximizeWindow();
  else startDragging();
}

export function TopBar() {
  const t = useTexts();
  const uiLanguage = useSettings((s) => s.uiLanguage);
  const preference = useSettings((s) => s.preference);
  const [menu, setMenu] = useState<OpenMenu>(null);

  const themes: Array<[ThemePreference, string, typeof SunIcon]> = [
    ['light', t.shell.themeLight, SunIcon],
    ['auto', t.shell.themeAuto, MonitorIcon],
    ['dark', t.shell.themeDark, MoonIcon],
  ];

  return (
    <header className="topbar" onMouseDown={onBarMouseDown} data-drag-region="">
      <div className="wordmark" onMouseDown={onBarMouseDown} data-drag-region="">
        Zand<span className="wordmark-accent">relo</span>
      </div>
      <div className="topbar-spacer" onMouseDown={onBarMouseDown} data-drag-region="" />

      <div className="menu-anchor">
        <button
          type="button"
          className="topbar-button"
          aria-label={`${t.shell.languageMenu}: ${LANGUAGE_LABELS[uiLanguage]}`}
          aria-haspopup="menu"
          aria-expanded={menu === 'language'}
          data-testid="language-selector"
          onClick={() => setMenu(menu === 'language' ? null : 'language')}
        >
          <span aria-hidden="true">🌐</span> {LANGUAGE_LABELS[uiLanguage]} <span className="caret">▼</span>
        </button>
        {menu === 'language' && (
          <div className="menu" role="menu">
            {(['it', 'en'] as const).map((code) => (
              <button
                type="button"
                role="menuitem"
                key={code}
                className={code === uiLanguage ? 'menu-item active' : 'menu-item'}
                onClick={() => {
                  setUiLanguage(code);
                  setMenu(null);
                }}
              >
                {LANGUAGE_LABELS[code]}
              </button>
            ))}
          </div>
        )}
      </div>

      <button type="button" className="topbar-button glossary">
        {t.shell.glossary} <span className="count-badge">28</span>
      </button>

      <div className="segmented theme-group" role="group" aria-label={t.shell.themeGroup}>
        {themes.map(([value, label, Icon]) => (
          <button
            type="button"
            key={value}
            title={label}
            aria-label={label}
            aria-pressed={preference === value}
            className={preference === value ? 'segment icon-segment active' : 'segment icon-segment'}
            onClick={() => setPreference(value)}
          >
            <Icon size={15} />
          </button>
        ))}
      </div>

      <ProtectionStatus />

      <div className="menu-anchor">
        <button
          type="button"
          className="topbar-button user-button"
          aria-label={t.shell.userMenu}
          aria-haspopup="menu"
          aria-expanded={menu === 'user'}
          onClick={() => setMenu(menu === 'user' ? null : 'user')}
        >
          <UserCircleIcon size={20} />
          <ChevronDownIcon size={12} />
        </button>
        {menu === 'user' && (
          <div className="menu menu-right" role="menu">
            {(['account', 'settings', 'privacy'] as const).map((view) => (
              <button
                type="button"
                role="menuitem"
                key={view}
                className="menu-item"
                onClick={() => {
                  navigate(view);
                  setMenu(null);
                }}
              >
                {t.shell[view]}
              </button>
            ))}
            <div className="menu-separator" role="separator" />
            <button type="button" role="menuitem" className="menu-item danger" onClick={() => setMenu(null)}>
              {t.shell.logout}
            </button>
          </div>
        )}
      </div>

      <div className="window-controls">
        <button type="button" className="window-button" title={t.shell.minimize} aria-label={t.shell.minimize} onClick={minimizeWindow}>
          <MinimizeIcon size={16} />
        </button>
        <button type="button" className="window-button" title={t.shell.maximize} aria-label={t.shell.maximize} onClick={toggleMaximizeWindow}>
          <MaximizeIcon size={14} />
        </button>
        <button type="button" className="window-button close" title={t.shell.close} aria-label={t.shell.close} onClick={closeWindow}>
          <CloseIcon size={16} />
        </button>
      </div>

      {menu && <div className="menu-backdrop" data-testid="menu-backdrop" onClick={() => setMenu(null)} />}
    </header>
  );
}
