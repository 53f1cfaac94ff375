// Every text of the name-recognition client: the display texts of its
// error and the details its checks report.
#include "zandrelo/ner/error.hpp"

#include <string_view>

#include "error_texts.hpp"
#include "zandrelo/json/reader.hpp"

namespace zandrelo::ner {

// parse_sidecar_answer tries these in order: empty output, then bytes that are not UTF-8, then
// output that does not parse as JSON, then JSON of the wrong shape.
const std::string_view kEmptyOutputText = "Output vuoto dal sidecar";
const std::string_view kNotUtf8OutputText = "UTF-8 decode fallito: ";
const std::string_view kNotJsonOutputText = "Output non JSON riconoscibile";
const std::string_view kWrongJsonText = "JSON non valido: ";

// Chosen when a lead byte from 0xC2 to 0xF4 starts a sequence that the end of the output cuts
// short; at index 5 it gives "incomplete utf-8 byte sequence from index 5".
std::string incomplete_sequence_text(std::size_t index) {
  return "incomplete utf-8 byte sequence from index " + std::to_string(index);
}

// `length` is the decoder's length of the bad sequence; a lone continuation byte at index 5 gives
// "invalid utf-8 sequence of 1 bytes from index 5".
std::string invalid_sequence_text(std::size_t length, std::size_t index) {
  return "invalid utf-8 sequence of " + std::to_string(length) + " bytes from index " + std::to_string(index);
}

// entities_from_answer reports a kept hit this way: start 7 and end 3 on ten bytes gives
// "posizioni non valide: start 7, end 3 su un testo di 10 byte".
std::string bad_offsets_text(std::size_t start, std::size_t end, std::size_t text_size) {
  return "posizioni non valide: start " + std::to_string(start) + ", end " + std::to_string(end) +
         " su un testo di " + std::to_string(text_size) + " byte";
}

// Used for failures that leave no errno to describe them.
const std::string_view kNoStdinText = "Impossibile aprire stdin";
const std::string_view kNothingWrittenText = "il sidecar non ha accettato alcun byte";

// The caller passes its output cap, so with 268435456 this yields the text quoted in
// sidecar_call.hpp.
std::string output_too_large_text(std::size_t max_output) {
  return "Output del sidecar oltre " + std::to_string(max_output) + " byte";
}

const std::string_view kUnknownArchiveErrorText = "errore sconosciuto nella lettura dell'archivio";
const std::string_view kEntryNameUnreadableText = "nome di una voce non leggibile";
const std::string_view kNotGzipText = "l'archivio non è compresso con gzip";
const std::string_view kFolderNotMadeText = "cartella di estrazione non creabile: ";
const std::string_view kExtractionFailedText = "estrazione del riconoscitore fallita: ";
const std::string_view kRenameFailedText = "rinomina della cartella estratta fallita: ";
const std::string_view kProgramMissingText = "l'archivio non conteneva il riconoscitore atteso";

const std::string_view kNotExtractableText = "riconoscitore non estraibile: ";
const std::string_view kNoApplicationDataText = "cartella dei dati dell'applicazione non determinabile";
const std::string_view kArchiveUnreadableText = "archivio del riconoscitore non leggibile: ";

std::string digest_mismatch_text(std::string_view expected, std::string_view found) {
  // The 18 spaces are inserted after the first sentence and after "Non viene estratto:", as
  // literal spaces inside the line.
  const std::string gap(18, ' ');
  // `expected` is the trimmed text of the digest file and `found` is the hex SHA-256 computed from
  // the archive.
  return "l'archivio del riconoscitore non corrisponde a quello distribuito" + gap + "(atteso " +
         std::string(expected) + ", trovato " + std::string(found) +
         "). Non viene estratto: sarebbe codice non nostro" + gap + "eseguito con i permessi dell'utente.";
}

// `reason` goes inside the parentheses, so it should read as a phrase rather than a full sentence.
std::string installed_but_unusable_text(std::string_view reason) {
  return "Il riconoscimento dei nomi risulta installato ma non è utilizzabile (" + std::string(reason) +
         "). L'analisi è incompleta: i nomi di persona non sono stati cercati.";
}

const std::string_view kNotInstalledText =
    "Il riconoscimento dei nomi non è presente in questa installazione. L'analisi è incompleta: i nomi di "
    "persona non sono stati cercati.";

namespace {

// The JSON reader already names a found text with exactly these escapes;
// only its "string " prefix differs from the debug form.
std::string quoted(std::string_view text) {
  constexpr std::string_view kPrefix = "string ";
  // describe_string's result starts with "string ", so dropping those seven characters leaves the
  // escaped, quoted text alone.
  return json::describe_string(text).substr(kPrefix.size());
}

}  // namespace

// The text shown to the user: Timeout carries no detail, and every other kind puts its text after
// a fixed prefix.
std::string NerError::message() const {
  switch (kind) {
    case Kind::ProcessSpawnFailed: return "Avvio del sidecar NER fallito: " + text;
    case Kind::InvalidOutput: return "Output del NER non valido: " + text;
    case Kind::SidecarError: return "Errore nel sidecar NER: " + text;
    case Kind::Timeout: return "Il NER non ha risposto entro il timeout.";
  }
  // Reached only when `kind` holds a value outside the four enumerators.
  return {};
}

// Unlike message(), the detail passes through quoted(), so quotes and control characters appear
// escaped, wrapped in the kind's name.
std::string NerError::debug_text() const {
  switch (kind) {
    case Kind::ProcessSpawnFailed: return "ProcessSpawnFailed(" + quoted(text) + ")";
    case Kind::InvalidOutput: return "InvalidOutput(" + quoted(text) + ")";
    case Kind::SidecarError: return "SidecarError(" + quoted(text) + ")";
    case Kind::Timeout: return "Timeout";
  }
  return {};
}

}  // namespace zandrelo::ner
