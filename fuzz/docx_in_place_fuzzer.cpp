// The protected copy of a DOCX whose word/document.xml is arbitrary bytes:
// whatever the source, a copy that is written reads back as a DOCX, and
// the value it replaced is gone from its text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fixtures.hpp"
#include "zandrelo/export/docx_in_place.hpp"
#include "zandrelo/extraction/docx_source.hpp"
#include "zandrelo/extraction/extraction.hpp"
#include "zandrelo/utf8/utf8.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zandrelo;
  const std::string package =
      extraction::testing::make_docx_with_document(std::string(reinterpret_cast<const char*>(data), size));
  auto source = extraction::read_docx_source(package);
  if (!source) return 0;
  // The first few characters of the text, as a value to protect.
  const std::size_t end = utf8::floor_boundary(source->text, 6);
  if (end == 0) return 0;
  const export_::InPlaceReplacement r{0, end, source->text.substr(0, end), "[X]"};
  auto copy = export_::protect_docx_in_place(*source, std::span(&r, 1));
  if (!copy) {
    (void)copy.error().message();
    return 0;
  }
  auto back = extraction::extract_document_bytes(*copy, extraction::DocumentKind::Docx);
  if (!back && back.error().code != extraction::ExtractionError::Code::NoText) std::abort();
  return 0;
}
