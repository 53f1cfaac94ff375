/*
 * Checks the two renderings of NerError and, byte for byte, every fixed detail text in the
 * library's table. In each Case, the user message puts a phrase for the kind before the text
 * unchanged. The debug text names the kind and quotes an escaped copy of the text. A Timeout
 * instead has a fixed sentence as its message and a bare kind name as its debug text. DetailCase
 * compares each constant or text-building function against its exact expected string.
 */
#include <gtest/gtest.h>

#include "error_texts.hpp"
#include "zandrelo/ner/error.hpp"

namespace {

using zandrelo::ner::NerError;
using Kind = NerError::Kind;

struct Case {
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
  std::string_view name;
  NerError error;
  std::string_view message;
  std::string_view debug_text;
};

const Case kCases[] = {
    {"spawn_failed", {Kind::ProcessSpawnFailed, "No such file or directory"},
     "Avvio del sidecar NER fallito: No such file or directory", R"(ProcessSpawnFailed("No such file or directory"))"},
    {"invalid_output", {Kind::InvalidOutput, "Output vuoto dal sidecar"},
     "Output del NER non valido: Output vuoto dal sidecar", R"(InvalidOutput("Output vuoto dal sidecar"))"},
    {"sidecar_error", {Kind::SidecarError, "modello mancante"}, "Errore nel sidecar NER: modello mancante",
     R"(SidecarError("modello mancante"))"},
    {"timeout", {Kind::Timeout, ""}, "Il NER non ha risposto entro il timeout.", "Timeout"},
    // The debug form escapes quotation marks, backslashes and controls; the
    // message shows the text as it is.
    {"escapes_in_debug_only", {Kind::InvalidOutput, "JSON non valido: {\"a\":\"\\\"}\n\x01"},
     "Output del NER non valido: JSON non valido: {\"a\":\"\\\"}\n\x01",
     R"(InvalidOutput("JSON non valido: {\"a\":\"\\\"}\n\u{1}"))"},
    {"non_ascii_kept", {Kind::SidecarError, "modello non è pronto"}, "Errore nel sidecar NER: modello non è pronto",
     R"(SidecarError("modello non è pronto"))"},
};

class NerErrorTexts : public ::testing::TestWithParam<Case> {};

// Both renderings come from the same error, so a case fails if either one differs.
TEST_P(NerErrorTexts, MessageAndDebugText) {
  const Case& c = GetParam();
  EXPECT_EQ(c.error.message(), c.message);
  EXPECT_EQ(c.error.debug_text(), c.debug_text);
}

INSTANTIATE_TEST_SUITE_P(All, NerErrorTexts, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every detail of the library's table, byte for byte: some (a pipe that
// takes no byte, an archive entry without a name) are out of the other
// tests' reach.
namespace texts = zandrelo::ner;

// The text is a std::string so that it can hold the results of the functions that build texts, as
// well as copies of the constants.
struct DetailCase {
  friend void PrintTo(const DetailCase& c, std::ostream* os) { *os << c.name; }
  std::string_view name;
  std::string text;
  std::string_view expected;
};

// The functions that build texts take their numbers in the order they appear:
// incomplete_sequence_text(index), invalid_sequence_text(length, index) and
// bad_offsets_text(start, end, size). So invalid_sequence_text(1, 3) describes one byte at index
// 3. Several constants end in a colon and a space; the parsing tests show one of them followed by
// an index detail.
const DetailCase kDetails[] = {
    {"empty_output", std::string(texts::kEmptyOutputText), "Output vuoto dal sidecar"},
    {"not_utf8_output", std::string(texts::kNotUtf8OutputText), "UTF-8 decode fallito: "},
    {"not_json_output", std::string(texts::kNotJsonOutputText), "Output non JSON riconoscibile"},
    {"wrong_json", std::string(texts::kWrongJsonText), "JSON non valido: "},
    {"incomplete_sequence", texts::incomplete_sequence_text(7), "incomplete utf-8 byte sequence from index 7"},
    {"invalid_sequence", texts::invalid_sequence_text(1, 3), "invalid utf-8 sequence of 1 bytes from index 3"},
    {"bad_offsets", texts::bad_offsets_text(4, 9, 5), "posizioni non valide: start 4, end 9 su un testo di 5 byte"},
    {"no_stdin", std::string(texts::kNoStdinText), "Impossibile aprire stdin"},
    {"nothing_written", std::string(texts::kNothingWrittenText), "il sidecar non ha accettato alcun byte"},
    {"output_too_large", texts::output_too_large_text(268435456), "Output del sidecar oltre 268435456 byte"},
    {"unknown_archive_error", std::string(texts::kUnknownArchiveErrorText),
     "errore sconosciuto nella lettura dell'archivio"},
    {"entry_name_unreadable", std::string(texts::kEntryNameUnreadableText), "nome di una voce non leggibile"},
    {"not_gzip", std::string(texts::kNotGzipText), "l'archivio non è compresso con gzip"},
    {"folder_not_made", std::string(texts::kFolderNotMadeText), "cartella di estrazione non creabile: "},
    {"extraction_failed", std::string(texts::kExtractionFailedText), "estrazione del riconoscitore fallita: "},
    {"rename_failed", std::string(texts::kRenameFailedText), "rinomina della cartella estratta fallita: "},
    {"program_missing", std::string(texts::kProgramMissingText), "l'archivio non conteneva il riconoscitore atteso"},
    {"not_extractable", std::string(texts::kNotExtractableText), "riconoscitore non estraibile: "},
    {"no_application_data", std::string(texts::kNoApplicationDataText),
     "cartella dei dati dell'applicazione non determinabile"},
    {"archive_unreadable", std::string(texts::kArchiveUnreadableText), "archivio del riconoscitore non leggibile: "},
    {"digest_mismatch", texts::digest_mismatch_text("ab", "cd"),
     "l'archivio del riconoscitore non corrisponde a quello distribuito                  (atteso ab, trovato cd). "
     "Non viene estratto: sarebbe codice non nostro                  eseguito con i permessi dell'utente."},
    {"installed_but_unusable", texts::installed_but_unusable_text("x"),
     "Il riconoscimento dei nomi risulta installato ma non è utilizzabile (x). L'analisi è incompleta: i nomi di "
     "persona non sono stati cercati."},
    {"not_installed", std::string(texts::kNotInstalledText),
     "Il riconoscimento dei nomi non è presente in questa installazione. L'analisi è incompleta: i nomi di "
     "persona non sono stati cercati."},
};

class NerDetailTexts : public ::testing::TestWithParam<DetailCase> {};

// The whole string is compared, so a missing trailing space or colon fails the case.
TEST_P(NerDetailTexts, Text) { EXPECT_EQ(GetParam().text, GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(All, NerDetailTexts, ::testing::ValuesIn(kDetails),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
