// The details the app layer puts into its answers and its lines on stderr;
// they are written, with every other text of the library, in
// app_errors.cpp (the detection's and the final check's in the pipeline's
// library). A line is without its line feed: diagnostic_line adds
// it. Lines name the kind of failure and the file or id, never a value of
// the user's text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "zandrelo/json/error.hpp"
#include "zandrelo/ner/error.hpp"
#include "zandrelo/pipeline/detection_run.hpp"
#include "zandrelo/pipeline/final_check.hpp"

namespace zandrelo::app {

// discard_session for an id that no session holds.
extern const std::string_view kSessionNotFoundText;

// A name-recognition provider that is not available and gives no reason:
// the detection's ner_error, the final check's finding value and its line.
using pipeline::kNerNotActiveText;

// Detection: the personal vocabulary did not read; the JSON strings that
// the cause quotes are left out.
[[nodiscard]] std::string vocabulary_unreadable_line(std::string_view cause);

// The archive list: a row left out, by its id (or none), with its cause
// without the JSON strings it quotes.
[[nodiscard]] std::string unreadable_row_line(std::string_view id, std::string_view cause);

// Start-up: the temporaries of a killed write could not all be removed.
[[nodiscard]] std::string temporaries_not_removed_line(std::string_view cause);

// The JSON reader's failure in Italian, for a command's argument error:
// "invalid type: integer `1`, expected a string" becomes "tipo non valido:
// l'intero `1`, atteso una stringa"; " at line 1 column 5" becomes " alla
// riga 1, colonna 5". A message it does not know stays as it is.
[[nodiscard]] std::string italian_reader_message(std::string_view message);
[[nodiscard]] std::string italian_reader_text(const json::Error& error);

// The dictionary selection not kept for the next start, and the two causes
// that no other library words.
[[nodiscard]] std::string selection_not_saved_line(std::string_view cause);
// The answer of set_active_dictionaries when the preferences were not written.
[[nodiscard]] std::string selection_not_saved_text(std::string_view cause);
extern const std::string_view kNoLocalKeyText;
extern const std::string_view kNoPreferencesPathText;
// Preferences that do not read, at start-up and when the selection is saved.
[[nodiscard]] std::string preferences_unreadable_line(std::string_view cause);

// Start-up loading of the dictionary packages, one line per file by its
// path (L1 to L4), then the count (L5, L6).
[[nodiscard]] std::string unsigned_dictionary_line(std::string_view file);
[[nodiscard]] std::string package_unreadable_line(std::string_view file, std::string_view cause);
[[nodiscard]] std::string dictionary_refused_line(std::string_view file, std::string_view cause);
[[nodiscard]] std::string dictionary_ignored_line(std::string_view file, std::string_view cause);
extern const std::string_view kNoDictionaryLine;
[[nodiscard]] std::string dictionaries_loaded_line(std::size_t count);

// Start-up report on name recognition (L7 to L9): where the sidecar was
// found, why an expected one is not there, or none expected.
[[nodiscard]] std::string names_active_line(std::string_view kind, std::string_view program);
[[nodiscard]] std::string names_absent_line(std::string_view reason);
extern const std::string_view kNamesNotExpectedLine;

// The final check that blocks for want of names: the reason, or the call
// that failed by its kind alone (its text can quote the user's).
using pipeline::final_check_line;
using pipeline::ner_no_answer_text;

// A persistent mapping that did not open, by its restore code, with why.
[[nodiscard]] std::string unusable_mapping_line(std::string_view code);

}  // namespace zandrelo::app
