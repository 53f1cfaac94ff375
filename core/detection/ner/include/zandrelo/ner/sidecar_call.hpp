// zandrelo/ner/sidecar_call.hpp — one call of the name-recognition sidecar.
//
// The protocol, the whole of what we ask of a sidecar:
//   command line  program [script] model       (script only when not empty)
//   stdin         the UTF-8 bytes of the text, then end of input
//   stdout        [{"text": "...", "label": "PER", "start": 0, "end": 11}, ...]
//                 or {"error": "message"}
//   stderr        discarded (/dev/null); the exit code is ignored
// `start` and `end` are byte offsets into the text as written, end
// exclusive. Labels "PER", "LOC" and "ORG" (case-sensitive) are kept as
// NomeCompleto, Citta and Azienda; any other label is dropped.
//
// The answer is read strictly: each element is an object holding `text`
// and `label` (strings) and `start` and `end` (non-negative integers, never
// a fraction or exponent) exactly once each, in any order, other members
// ignored; only JSON white space may surround the array. A kept hit whose
// start lies above its end, or whose offsets lie beyond the text or inside a
// character, fails the whole answer: cutting the text there downstream
// would be wrong, and failing keeps the final check blocking.
//
//   auto hits = run_ner_sidecar("Mario Rossi vive a Roma.", "/opt/zandrelo-ner", "", "xx_ent_wiki_sm",
//                               kSidecarTimeout);
//   if (!hits) std::cerr << hits.error().message();
//   // else hits->at(0).id == "ner_PERSONA_0", .original_value == "Mario Rossi"
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "zandrelo/ner/error.hpp"
#include "zandrelo/records/entity.hpp"

namespace zandrelo::ner {

// The time one call may take, from the start of the process to the end of
// its output; writing the text counts too, so a sidecar that never reads
// cannot hold us longer.
inline constexpr std::chrono::milliseconds kSidecarTimeout{20'000};

// One element of the success answer, as the sidecar gave it.
struct GenericNerEntity {
  std::string text;
  std::string label;
  std::uint64_t start = 0;
  std::uint64_t end = 0;

  friend bool operator==(const GenericNerEntity&, const GenericNerEntity&) = default;
};

// Reads the sidecar's stdout bytes, in this order:
//   no bytes                              InvalidOutput "Output vuoto dal sidecar"
//   not UTF-8                             InvalidOutput "UTF-8 decode fallito: invalid utf-8 sequence
//                                         of 1 bytes from index 5" (or "incomplete utf-8 byte
//                                         sequence from index 5" when the text ends inside one)
//   the success form                      its elements, in order
//   not JSON (white space only included)  InvalidOutput "Output non JSON riconoscibile"
//   an object whose "error" is a string   SidecarError with that string
//   any other JSON                        InvalidOutput "JSON non valido: " + the whole output
[[nodiscard]] tl::expected<std::vector<GenericNerEntity>, NerError> parse_sidecar_answer(std::string_view output);

// The kept elements as entities: id "ner_{label}_{k}" with the category's
// placeholder label and k counting the kept elements before it (from 0,
// across labels), `text` as original_value, the offsets unchanged, source
// GenericNer, confidence Medium, not validated, Pending, no placeholder; in
// answer order. Elements of other labels are dropped first, whatever their
// offsets; every kept element's offsets are then checked against `text`:
// InvalidOutput "posizioni non valide: start S, end E su un testo di N byte"
// when start > end, end > N, or either falls inside a character.
[[nodiscard]] tl::expected<std::vector<records::DetectedEntity>, NerError> entities_from_answer(
    const std::vector<GenericNerEntity>& elements, std::string_view text);

// Starts the sidecar on `text` and reads its answer (above). Failures of
// the process itself: ProcessSpawnFailed (the program cannot start: missing,
// not executable, a folder; the input pipe cannot be made; writing the
// text fails, as when the sidecar ends without reading all of it; testing
// for its end or reading its output fails) and Timeout (the process, its
// writing and its output together took longer than `timeout`); an output
// past 256 MiB stops the sidecar with InvalidOutput "Output del sidecar
// oltre 268435456 byte" rather than filling the memory. On every
// path the process group has been killed and the child reaped before this
// returns; no thread is started.
[[nodiscard]] tl::expected<std::vector<records::DetectedEntity>, NerError> run_ner_sidecar(
    std::string_view text, std::string_view program, std::string_view script, std::string_view model,
    std::chrono::milliseconds timeout = kSidecarTimeout);

}  // namespace zandrelo::ner
