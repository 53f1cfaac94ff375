// The pieces of placeholder restore: the tolerant search, the literal
// entry-by-entry walk, and the one-pass walk for the case it can prove
// equal to it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "zandrelo/pseudonymization/restore.hpp"
#include "zandrelo/regex/regex.hpp"

namespace zandrelo::pseudonymization {

// False for a placeholder that is empty or made only of "[" and "]".
bool is_searchable_placeholder(std::string_view placeholder);

// The placeholder without every leading "[" and every trailing "]".
std::string_view inner_text(std::string_view placeholder);

// `literal` with a backslash before every character the dialect treats
// specially, so that it matches only itself.
std::string escape_for_pattern(std::string_view literal);

// The tolerant pattern of a placeholder.
std::string tolerant_pattern_source(std::string_view placeholder);

// Tolerant searches over one working text, which must not change between
// calls unless `text_changed` is called.
//
// Every match contains the inner text, and (unless the inner text begins
// with "*", "[", "<" or white space) every match whose inner text is the
// occurrence at y starts after the white space, bracket and asterisks right
// before y. So the occurrences are taken left to right, and around each only
// a window is searched: from the last character before those, to one
// character past the white space, bracket and asterisks after it. The first
// window whose match starts at or before its occurrence holds the leftmost
// match of the whole text; earlier starts have no match. The result is the
// one of searching the whole text; the test compares the two.
class TolerantSearch {
 public:
  // The first match of the placeholder's tolerant pattern, or nothing: no
  // match, or the search could not be made (see restore.hpp).
  std::optional<regex::Span> first_match(std::string_view text, std::string_view placeholder);
  // `still_utf8`: the caller knows the new text is UTF-8 when the old one
  // was (valid values put in at character boundaries), which spares a check.
  void text_changed(bool still_utf8 = false) {
    carry_validity_ = still_utf8 && checked_ && valid_;
    checked_ = false;
    converted_ = false;
  }

 private:
  std::optional<regex::Span> first_match_in_whole_text(std::string_view text, const regex::Pattern& pattern);

  bool checked_ = false;  // whether `valid_` describes the current text
  bool valid_ = false;
  bool carry_validity_ = false;  // the next text is known to be UTF-8
  std::string_view checked_text_;
  bool converted_ = false;  // whether `haystack_` describes the current text
  std::string_view converted_text_;
  std::optional<regex::Haystack> haystack_;
};

// The reference: the pattern over the whole text, as the engine gives it.
std::optional<regex::Span> tolerant_match_in_whole_text(std::string_view text, std::string_view placeholder);

// Handles `entries` one after another on `working`, adding to `outcome`
// (whose counts and lists may already hold earlier entries), and leaves the
// final text in outcome.restored_text. `total` is not touched.
void restore_in_turn(std::string working, std::span<const records::MappingEntry> entries, RestoreOutcome& outcome);

// The one-pass walk. Returns false, with `outcome` untouched, when the
// answer and mapping are outside the case whose result it can show equal to
// restore_in_turn's; otherwise fills outcome as restore_in_turn would
// (`total` aside) and returns true.
bool restore_in_one_pass(std::string_view answer, std::span<const records::MappingEntry> entries,
                         RestoreOutcome& outcome);

}  // namespace zandrelo::pseudonymization
