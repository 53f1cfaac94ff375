// zandrelo/export/docx_in_place.hpp — the user's own DOCX, protected in
// place.
//
// The original file with its formatting, every protected value replaced in
// the runs it was read from, and what the file says about its people
// removed:
// - each value is written over the text of its runs: the placeholder goes
//   into the first run the value touches (so it keeps that run's
//   formatting) and the value's characters are cut from the others; every
//   other byte of those parts stays as it was;
// - comments, tracked changes (insertions kept, deletions and formatting
//   changes dropped, as if accepted), custom XML, thumbnails and custom
//   properties are removed with their relationships and content types;
//   docProps/core.xml keeps no property (author, last modified by, title,
//   dates), docProps/app.xml only the page count;
// - a relationship target (a hyperlink) that holds a protected value gets
//   the placeholder in its place.
//
//   auto source = extraction::read_docx_source(original_bytes);
//   auto bytes = export_::protect_docx_in_place(*source, replacements);
//   // bytes: a DOCX to extract again and check before it is written
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include <tl/expected.hpp>

#include "zandrelo/extraction/docx_source.hpp"

namespace zandrelo::export_ {

// One protected value: its byte range in the source's text, the value as
// found there, the text that replaces it.
struct InPlaceReplacement {
  std::size_t start = 0;
  std::size_t end = 0;
  std::string original_value;
  std::string placeholder;
};

struct InPlaceError {
  enum class Code : std::uint8_t {
    // A value's range lies outside the text or holds another text: the file
    // changed since it was loaded. `detail` is empty.
    TextChanged,
    // A value lies in no run's text (in a marker line): it cannot be
    // replaced where it stands.
    NotInRuns,
    // The package could not be built; `detail` is libzip's text.
    WriteFailed,
  };
  Code code = Code::TextChanged;
  std::string detail = {};

  // The Italian display text:
  //   TextChanged  "Il documento originale è cambiato dopo il caricamento: caricalo di nuovo"
  //   NotInRuns    "Un dato da proteggere non si trova nel testo del documento originale"
  //   WriteFailed  "Scrittura del file fallita: {detail}"
  std::string message() const;

  friend bool operator==(const InPlaceError&, const InPlaceError&) = default;
};

// The protected copy's bytes. Replacements may come in any order; they
// must not overlap.
[[nodiscard]] tl::expected<std::string, InPlaceError> protect_docx_in_place(
    const extraction::DocxSource& source, std::span<const InPlaceReplacement> replacements);

}  // namespace zandrelo::export_
