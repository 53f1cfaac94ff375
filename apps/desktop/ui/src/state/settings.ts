import { TABLES, type Texts, type UiLanguage } from '../i18n';
import { createStore, useStore } from './store';

// The three preferences the front end keeps itself, in the web view's local
// storage. Unreadable or unknown values give the default; a failed write is
// ignored and the setting still holds for this run.
export const THEME_KEY = 'zandrelo-theme';
export const UI_LANGUAGE_KEY = 'zandrelo-ui-language';
export const ANALYSIS_LANGUAGE_KEY = 'zandrelo-analysis-language';

export type ThemePreference = 'light' | 'dark' | 'auto';
export type ResolvedTheme = 'light' | 'dark';

function read<T extends string>(key: string, allowed: readonly T[], fallback: T): T {
  try {
    const value = window.localStorage.getItem(key);
    return allowed.includes(value as T) ? (value as T) : fallback;
  } catch {
    return fallback;
  }
}

function write(key: string, value: string): void {
  try {
    window.localStorage.setItem(key, value);
  } catch {
    // The setting still changes for the rest of the run.
  }
}

const LIGHT_QUERY = '(prefers-color-scheme: light)';

function systemTheme(): ResolvedTheme {
  try {
    return window.matchMedia(LIGHT_QUERY).matches ? 'light' : 'dark';
  } catch {
    return 'dark';
  }
}

export interface SettingsState {
  preference: ThemePreference;
  resolvedTheme: ResolvedTheme;
  uiLanguage: UiLanguage;
  analysisLanguage: UiLanguage;
}

function resolve(preference: ThemePreference): ResolvedTheme {
  return preference === 'auto' ? systemTheme() : preference;
}

export const settings = createStore<SettingsState>({
  preference: 'auto',
  resolvedTheme: 'dark',
  uiLanguage: 'it',
  analysisLanguage: 'it',
});

function applyTheme(): void {
  const resolvedTheme = resolve(settings.get().preference);
  document.documentElement.setAttribute('data-theme', resolvedTheme);
  settings.set({ resolvedTheme });
}

function applyLanguage(): void {
  document.documentElement.setAttribute('lang', settings.get().uiLanguage);
}

/** Reads the stored settings and starts following the system colour scheme. */
export function initSettings(): void {
  settings.set({
    preference: read(THEME_KEY, ['light', 'dark', 'auto'] as const, 'auto'),
    uiLanguage: read(UI_LANGUAGE_KEY, ['it', 'en'] as const, 'it'),
    analysisLanguage: read(ANALYSIS_LANGUAGE_KEY, ['it', 'en'] as const, 'it'),
  });
  applyTheme();
  applyLanguage();
  try {
    window.matchMedia(LIGHT_QUERY).addEventListener('change', () => {
      if (settings.get().preference === 'auto') applyTheme();
    });
  } catch {
    // No colour-scheme query: the automatic theme stays dark.
  }
}

export function setPreference(preference: ThemePreference): void {
  write(THEME_KEY, preference);
  settings.set({ preference });
  applyTheme();
}

export function setUiLanguage(uiLanguage: UiLanguage): void {
  write(UI_LANGUAGE_KEY, uiLanguage);
  settings.set({ uiLanguage });
  applyLanguage();
}

export function setAnalysisLanguage(analysisLanguage: UiLanguage): void {
  write(ANALYSIS_LANGUAGE_KEY, analysisLanguage);
  settings.set({ analysisLanguage });
}

export function texts(): Texts {
  return TABLES[settings.get().uiLanguage];
}

export function useTexts(): Texts {
  return useStore(settings, (s) => TABLES[s.uiLanguage]);
}

export function useSettings<T>(select: (s: SettingsState) => T): T {
  return useStore(settings, select);
}
