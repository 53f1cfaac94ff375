// Whether a span of a text stands as a whole word.
#include "zandrelo/unicode/unicode.hpp"
#include "zandrelo/utf8/utf8.hpp"
#include "zandrelo/vocabulary/matching.hpp"

namespace zandrelo::vocabulary {
namespace {

// The code point of the character that ends at `pos` (pos > 0). A character
// is at most four bytes; an ill-formed tail reads as U+FFFD, not a letter.
char32_t character_before(std::string_view text, std::size_t pos) {
  std::size_t start = pos - 1;
  while (start > 0 && pos - start < 4 && !utf8::is_boundary(text, start)) --start;
  const auto d = utf8::decode(text, start);
  return start + d.length == pos ? d.code_point : utf8::kReplacement;
}

}  // namespace

bool is_whole_word(std::string_view text, std::size_t start, std::size_t end) {
  if (start > end || end > text.size()) return false;
  if (start > 0 && unicode::is_alphanumeric(character_before(text, start))) return false;
  if (end < text.size() && unicode::is_alphanumeric(utf8::decode(text, end).code_point)) return false;
  return true;
}

}  // namespace zandrelo::vocabulary
