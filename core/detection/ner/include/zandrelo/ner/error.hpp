// zandrelo/ner/error.hpp — why a name-recognition call gave no names.
#pragma once

#include <cstdint>
#include <string>

namespace zandrelo::ner {

struct NerError {
  enum class Kind : std::uint8_t {
    // Starting the sidecar, writing its input, testing for its end or
    // reading its output failed; `text` is the system's error text, or
    // "Impossibile aprire stdin" when the input pipe could not be made.
    ProcessSpawnFailed,
    // The answer was empty ("Output vuoto dal sidecar"), not UTF-8
    // ("UTF-8 decode fallito: ..."), not JSON ("Output non JSON
    // riconoscibile"), JSON of another shape ("JSON non valido: " and the
    // whole answer), a hit whose offsets do not fit the text it was given
    // ("posizioni non valide: ..."), or an answer past 256 MiB ("Output del
    // sidecar oltre 268435456 byte"; the sidecar is stopped).
    InvalidOutput,
    // The sidecar answered {"error": text}; `text` is its own message.
    SidecarError,
    // The sidecar did not end within the time-out; its process group was
    // killed. `text` is empty.
    Timeout,
  };

  Kind kind = Kind::ProcessSpawnFailed;
  std::string text;

  // The Italian text shown to the user:
  //   ProcessSpawnFailed  "Avvio del sidecar NER fallito: " + text
  //   InvalidOutput       "Output del NER non valido: " + text
  //   SidecarError        "Errore nel sidecar NER: " + text
  //   Timeout             "Il NER non ha risposto entro il timeout."
  [[nodiscard]] std::string message() const;

  // The form of the final check's log line: the variant name, and for the
  // first three the text in parentheses and double quotes, with quotation
  // marks, backslashes and control characters escaped by a backslash:
  // InvalidOutput("Output vuoto dal sidecar"), Timeout.
  [[nodiscard]] std::string debug_text() const;

  friend bool operator==(const NerError&, const NerError&) = default;
};

}  // namespace zandrelo::ner
