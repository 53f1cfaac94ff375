// PDF text through poppler-cpp, from the bytes already in memory: the file
// is read once, and its text and page count come from the same document.
#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <climits>
#include <memory>
#include <mutex>
#include <vector>

#include <zandrelo/utf8/utf8.hpp>

#include "error_texts.hpp"
#include "readers.hpp"

namespace zandrelo::extraction {

namespace {

void discard_diagnostic(const std::string& /*message*/, void* /*closure*/) {}

// poppler writes its syntax warnings to stderr by default; they can quote
// the document's own strings, and nothing personal goes to stderr.
void silence_poppler() {
  static std::once_flag once;
  std::call_once(once, [] { poppler::set_debug_error_function(discard_diagnostic, nullptr); });
}

tl::unexpected<ExtractionError> pdf_failure(std::string_view cause) {
  return fail(ExtractionError::Code::ExtractionFailed, pdf_failure_text(cause));
}

}  // namespace

tl::expected<RawText, ExtractionError> read_pdf_text(std::string_view bytes) {
  silence_poppler();
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return pdf_failure(kPdfTooLargeText);
  try {
    // The document reads `bytes` in place; they outlive it here.
    const std::unique_ptr<poppler::document> document(
        poppler::document::load_from_raw_data(bytes.data(), static_cast<int>(bytes.size())));
    if (!document) return pdf_failure(kPdfUnreadableText);
    // A document that needs its user password opens "locked", and asking a
    // locked document for its pages crashes poppler.
    if (document->is_locked()) return pdf_failure(kPdfLockedText);

    const int pages = document->pages();
    std::string text;
    std::vector<std::size_t> page_ends;  // where each page's text ends, its form feed included
    for (int i = 0; i < pages; ++i) {
      const std::unique_ptr<poppler::page> page(document->create_page(i));
      if (page) {
        const poppler::byte_array utf8_text =
            page->text(poppler::rectf(), poppler::page::non_raw_non_physical_layout).to_utf8();
        std::string_view page_text(utf8_text.data(), utf8_text.size());
        // poppler ends every page with a form feed (an empty page gives "\f"
        // alone); the paragraphs are what comes before it.
        if (!page_text.empty() && page_text.back() == '\f') page_text.remove_suffix(1);
        const std::string valid = utf8::is_valid(page_text) ? std::string(page_text) : utf8::to_valid_lossy(page_text);
        const std::string paragraphs = join_pdf_lines(valid);
        text += paragraphs;
        if (!paragraphs.empty()) text += "\n\n";
      }
      text += '\f';
      page_ends.push_back(text.size());
    }
    return RawText{.text = std::move(text),
                   .page_count = static_cast<std::uint64_t>(pages < 0 ? 0 : pages),
                   .page_ends = std::move(page_ends)};
  } catch (const std::exception&) {
    return pdf_failure(kPdfReadErrorText);
  }
}

}  // namespace zandrelo::extraction
