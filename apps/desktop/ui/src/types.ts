import type { Exact } from './ipc';

// Records as the back end sends them (JSON keys as written there).

export type ReviewStatus = 'Pending' | 'Confirmed' | 'Rejected' | 'Edited';
export type Confidence = 'Low' | 'Medium' | 'High';
export type Source =
  | 'DeterministicRule'
  | 'GenericNer'
  | 'PersonalVocabulary'
  | 'Dictionary'
  | 'Contextual'
  | 'ManualReview';

export interface DetectedEntity {
  id: string;
  category: string;
  original_value: string;
  start: Exact;
  end: Exact;
  source: Source | string;
  confidence: Confidence | string;
  deterministically_validated: boolean;
  review_status: ReviewStatus | string;
  placeholder?: string | null;
  [other: string]: unknown;
}

export interface CoperturaScansione {
  dizionari_usati: string[];
  dizionari_mancanti: string[];
  ner_attivo: boolean;
  voci_vocabolario: Exact;
  impronta_testo: Exact;
  [other: string]: unknown;
}

/** How one page of a loaded document was read: its text layer or OCR. */
export interface PageReading {
  page: number;
  method: 'testo' | 'OCR';
  confidence: number;
  low_confidence: boolean;
}

export interface LoadedDocument {
  text: string;
  file_name: string;
  format: string;
  pages: number;
  pages_estimated: boolean;
  /** A text file's encoding ("UTF-8", "Windows-1252", ...); null for DOCX and PDF. */
  encoding?: string | null;
  /** Where the file was loaded from (kept by the front end, for the protected original DOCX). */
  path?: string;
  /** Every page of a PDF or an image; absent or empty for TXT and DOCX. */
  pages_read?: PageReading[];
}

export interface DetectionResult {
  entities: DetectedEntity[];
  ner_ran: boolean;
  ner_error: string | null;
  ner_model: string;
  ner_license: string;
  dictionaries_used: string[];
  coverage: CoperturaScansione;
}

export type Risk = 'Basso' | 'Medio' | 'Alto';

export interface ScanFinding {
  category: string;
  value: string;
  start: Exact;
  end: Exact;
  severity: Risk | string;
}

export interface ScanResult {
  blocked: boolean;
  risk: Risk | string;
  residual_count: Exact;
  findings_count: Exact;
  findings: ScanFinding[];
}

export interface ProtectResult {
  protected_text: string;
  session_id?: string | null;
  mapping_cifrato?: string | null;
}

export interface StorageStatus {
  available: boolean;
  key_source: string;
  error: string | null;
}

export interface RestoreResult {
  status: string;
  restored_text: string | null;
  placeholders_in_mapping: Exact;
  placeholders_restored: Exact;
  missing_placeholders: string[];
  altered_placeholders: string[];
  /** Placeholders of the answer that this protection never wrote. */
  unknown: string[];
  /** The protection's placeholders that the answer held. */
  used: string[];
}

/** One line of the archive list: `list_documents` answers no texts; `open_stored_document` gives the rest. */
export interface ListedDocument {
  id: string;
  nome: string;
  stato: string;
  creato_il: string;
  modificato_il: string;
  lingua_analisi: string;
  dizionari: string[];
  num_pagine: Exact;
  pagine_stimate: boolean;
}

export interface StoredDocument extends ListedDocument {
  testo_originale: string | null;
  testo_protetto: string | null;
  risposta_ai: string | null;
  testo_ripristinato: string | null;
  entita_json: string | null;
  mapping_json: string | null;
  esito_leak_json: string | null;
}

export interface DictionaryInfo {
  id: string;
  name: string;
  version: string;
  description: string;
  language: string;
  pattern_count: Exact;
  enabled: boolean;
}

// The personal vocabulary's records as the back end sends and takes them.

export interface VoceVocabolario {
  id: string;
  termine: string;
  alias: string[];
  categoria: string;
  lingua: string;
  priorita: Exact;
  note: string | null;
  attivo: boolean;
  creato_il: string;
  modificato_il: string;
  provenienza: string;
  modalita: string;
  parola_intera: boolean;
  rilevamenti: Exact;
}

export interface NuovaVoce {
  termine: string;
  alias: string[];
  categoria: string;
  lingua: string;
  priorita: number;
  note: string | null;
  parola_intera: boolean;
  provenienza: string;
}

export interface TermSuggestion {
  termine: string;
  occorrenze: Exact;
}

/** The content of the vocabulary file, as `list_vocabulary` answers it. */
export interface Vocabolario {
  versione_schema?: Exact;
  voci: VoceVocabolario[];
  [other: string]: unknown;
}
