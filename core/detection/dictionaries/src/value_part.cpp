// Finding the cue of a pattern that closes with a `valore` group. The scan
// knows escapes, classes (nested, a leading `]` literal) and groups; that is
// enough to tell the top level, and whatever it misreads the compiler then
// refuses, which leaves the whole match as the entity.
#include "zandrelo/dictionaries/value_part.hpp"

#include <array>
#include <cstddef>

namespace zandrelo::dictionaries {
namespace {

constexpr std::array<std::string_view, 2> kOpeners = {"(?P<valore>", "(?<valore>"};

}  // namespace

std::optional<std::string> cue_before_value(std::string_view regex) {
  std::size_t depth = 0;
  std::size_t class_depth = 0;
  std::optional<std::size_t> open;  // where the `valore` group opened, at depth 0
  bool top_alternation = false;
  for (std::size_t i = 0; i < regex.size(); ++i) {
    const char c = regex[i];
    if (c == '\\') {
      ++i;
      continue;
    }
    if (class_depth > 0) {
      if (c == '[') {
        ++class_depth;
        if (i + 1 < regex.size() && regex[i + 1] == '^') ++i;
        if (i + 1 < regex.size() && regex[i + 1] == ']') ++i;
      } else if (c == ']') {
        --class_depth;
      }
      continue;
    }
    switch (c) {
      case '[':
        class_depth = 1;
        if (i + 1 < regex.size() && regex[i + 1] == '^') ++i;
        if (i + 1 < regex.size() && regex[i + 1] == ']') ++i;
        break;
      case '(':
        if (depth == 0) {
          for (std::string_view opener : kOpeners)
            if (regex.substr(i).starts_with(opener)) open = i;
          if (open && *open != i) open.reset();
        }
        ++depth;
        break;
      case ')':
        if (depth == 0) return std::nullopt;
        --depth;
        // The group must close the pattern.
        if (depth == 0 && open && i + 1 != regex.size()) open.reset();
        break;
      case '|':
        if (depth == 0) top_alternation = true;
        break;
      default:
        break;
    }
  }
  if (!open || depth != 0 || class_depth != 0 || top_alternation || *open == 0) return std::nullopt;
  return std::string(regex.substr(0, *open));
}

}  // namespace zandrelo::dictionaries
