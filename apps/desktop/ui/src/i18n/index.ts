import { it, type Texts } from './it';
import { en } from './en';

export type UiLanguage = 'it' | 'en';
export type { Texts };

export const TABLES: Record<UiLanguage, Texts> = { it, en };
