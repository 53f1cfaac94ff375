// DOCX extraction with arbitrary bytes as word/document.xml, packed into a
// valid zip first, so the XML reader and the walk of the body get the
// mutations rather than the zip's checksums.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fixtures.hpp"
#include "zandrelo/extraction/extraction.hpp"
#include "zandrelo/utf8/utf8.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zandrelo::extraction;
  const std::string package =
      testing::make_docx_with_document(std::string(reinterpret_cast<const char*>(data), size));
  auto text = extract_document_bytes(package, DocumentKind::Docx);
  if (!text) {
    (void)text.error().message();
    return 0;
  }
  // What is handed on to detection is valid UTF-8, trimmed and not empty.
  if (text->text.empty() || !zandrelo::utf8::is_valid(text->text)) std::abort();
  return 0;
}
