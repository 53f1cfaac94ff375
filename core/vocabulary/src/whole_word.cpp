// Whether a span of a text stands as a whole word.
#include "zandrelo/unicode/unicode.hpp"
#include "zandrelo/utf8/utf8.hpp"
#include "zandrelo/vocabulary/matching.hpp"

namespace zandrelo::vocabulary {

bool is_whole_word(std::string_view text, std::size_t start, std::size_t end) {
  if (start > end || end > text.size()) return false;
  if (start > 0 && unicode::is_alphanumeric(utf8::decode_before(text, start).code_point)) return false;
  if (end < text.size() && unicode::is_alphanumeric(utf8::decode(text, end).code_point)) return false;
  return true;
}

}  // namespace zandrelo::vocabulary
