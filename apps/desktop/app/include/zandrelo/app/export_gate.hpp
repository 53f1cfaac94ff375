// zandrelo/app/export_gate.hpp — the only way a protected text is written
// to a file: the body of the `export_document` command.
//
// In this order, the first failure deciding (an ExportGateError, whose
// message() is the text given here):
//   1. the final check (zandrelo/pipeline/final_check.hpp) with the
//      command's sources over what the file will hold:
//      export_::written_text of the title and the text's blocks
//      (parse_export_text) in the chosen format (an unknown one: the DOCX
//      form, every character kept), so a name in the title blocks like one
//      in the text, and a card number split over the lines of a paragraph is
//      read joined, as the paragraph prints it; one check, one sidecar call.
//      Blocked:
//        "Esportazione impedita: il controllo finale ha trovato <residual_count> dati sensibili
//         ancora presenti nel testo protetto (rischio Alto). Risolverli prima di esportare."
//      The count is of residual entities, not of findings: a text blocked
//      only by a key or an incomplete check says 0.
//   2. the format, compared exactly: "pdf" or "docx", else
//        "Formato di esportazione non riconosciuto: <format>"
//      (after the check, so a blocked text reports the block whatever its
//      format);
//   3. the title unchanged and the text's blocks (parse_export_text) written
//      by render_document, whose texts are answered as they are ("Scrittura
//      del file fallita: No such file or directory", "Il documento non
//      contiene nulla da esportare").
// Nothing is created or touched at the destination before step 3.
//
//   auto written = export_document(sources, text, "Relazione", "pdf", "/home/u/relazione.pdf");
//   if (!written) answer(written.error().message());
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "zandrelo/app/dispatcher.hpp"
#include "zandrelo/app/storage_state.hpp"
#include "zandrelo/export/export.hpp"
#include "zandrelo/ner/provider.hpp"
#include "zandrelo/pipeline/sources.hpp"
#include "zandrelo/records/entity.hpp"

namespace zandrelo::app {

// Why nothing was exported.
struct ExportGateError {
  enum class Kind : std::uint8_t {
    Blocked,        // step 1: `residual_count` and `risk` of the check
    UnknownFormat,  // step 2: `text` is the format given
    Written,        // step 3: `written` is the writer's failure
    Original,       // the original DOCX cannot be protected: `text` says why
  };

  Kind kind = Kind::Blocked;
  std::uint64_t residual_count = 0;  // Blocked only
  std::string text;                  // Blocked: the risk label; UnknownFormat: the format; Original: the reason
  export_::ExportError written;      // Written only

  // The display text (Italian), as above.
  [[nodiscard]] std::string message() const;

  friend bool operator==(const ExportGateError&, const ExportGateError&) = default;
};

[[nodiscard]] tl::expected<void, ExportGateError> export_document(const pipeline::DetectionSources& sources,
                                                              std::string_view text, std::string_view title,
                                                              std::string_view format, std::string_view path);

// The body of `export_original_document`: the DOCX loaded from `path`
// protected in place (zandrelo/export/docx_in_place.hpp) with every entity's
// placeholder, then extracted again as a new load would read it, and the
// final check run on that text (every part, as it will be read); only a
// file that passes is written to `destination`. Refusals, before anything is
// written:
//   the file cannot be read again: the extraction's text ("Impossibile
//     leggere il file: ...");
//   an entity without a placeholder: "Manca il segnaposto di un dato da proteggere";
//   the text moved or a value in no run: InPlaceError's text;
//   the check blocks: the blocking text of step 1 above.
[[nodiscard]] tl::expected<void, ExportGateError> export_original_document(
    const pipeline::DetectionSources& sources, std::string_view path, std::span<const records::DetectedEntity> entities,
    std::string_view destination);

// The same with a provider already built, the vocabulary of `storage` and
// no dictionary (tests).
[[nodiscard]] tl::expected<void, ExportGateError> export_document(const ner::NerProviderSetup& ner,
                                                              std::string_view text, std::string_view title,
                                                              std::string_view format, std::string_view path,
                                                              const StorageState& storage);

}  // namespace zandrelo::app
