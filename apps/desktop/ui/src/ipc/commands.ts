import type {
  CoperturaScansione,
  DetectedEntity,
  DetectionResult,
  DictionaryInfo,
  ListedDocument,
  LoadedDocument,
  NuovaVoce,
  ProtectResult,
  RestoreResult,
  ScanResult,
  StorageStatus,
  StoredDocument,
  TermSuggestion,
  Vocabolario,
  VoceVocabolario,
} from '../types';

// Every command the front end calls, with the arguments it sends (top-level
// keys camelCase, records inside in their declared forms) and the answer it
// reads. `invoke` takes its types from here, so a call site names no type
// and a wrong argument does not compile.
type NoArgs = Record<string, never>;

export interface Commands {
  load_document: { args: { path: string }; result: LoadedDocument };
  detect_entities: { args: { text: string }; result: DetectionResult };
  check_scan_freshness: { args: { text: string; coverage: CoperturaScansione }; result: boolean };
  storage_status: { args: NoArgs; result: StorageStatus };
  list_documents: { args: NoArgs; result: ListedDocument[] };
  save_document: { args: { doc: StoredDocument }; result: null };
  open_stored_document: { args: { id: string }; result: StoredDocument };
  rename_stored_document: { args: { id: string; name: string }; result: null };
  delete_stored_document: { args: { id: string }; result: null };
  list_dictionaries: { args: NoArgs; result: DictionaryInfo[] };
  set_active_dictionaries: { args: { ids: string[] }; result: string[] };
  list_vocabulary: { args: NoArgs; result: Vocabolario };
  add_vocabulary_term: { args: { voce: NuovaVoce }; result: VoceVocabolario };
  update_vocabulary_term: { args: { voce: VoceVocabolario }; result: null };
  delete_vocabulary_term: { args: { id: string }; result: null };
  set_vocabulary_term_enabled: { args: { id: string; enabled: boolean }; result: null };
  suggest_vocabulary_terms: { args: { text: string; max: number }; result: TermSuggestion[] };
  protect_text: {
    args: { text: string; entities: DetectedEntity[]; mode: 'pseudonymize' | 'anonymize' };
    result: ProtectResult;
  };
  scan_leak: { args: { protectedText: string }; result: ScanResult };
  export_document: { args: { text: string; title: string; format: 'docx' | 'pdf'; path: string }; result: null };
  export_original_document: { args: { path: string; entities: DetectedEntity[]; destination: string }; result: null };
  discard_session: { args: { sessionId: string }; result: null };
  restore_response: {
    args: { responseText: string; sessionId: string; mappingCifrato: string | null };
    result: RestoreResult;
  };
}

export type CommandName = keyof Commands;
export type ArgsOf<C extends CommandName> = Commands[C]['args'];
export type ResultOf<C extends CommandName> = Commands[C]['result'];

/** The argument list of a call: nothing for a command without arguments. */
export type CallArgs<C extends CommandName> = ArgsOf<C> extends NoArgs ? [] : [args: ArgsOf<C>];
