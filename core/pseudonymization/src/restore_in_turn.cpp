#include <utility>

#include "restore_steps.hpp"

namespace zandrelo::pseudonymization {
namespace {

// Every non-overlapping occurrence of `placeholder` from `first` on, left to
// right, replaced by `value` into `spare`, which then becomes the working
// text. The inserted values are never searched again.
void replace_every_occurrence(std::string& working, std::string& spare, std::size_t first,
                              std::string_view placeholder, std::string_view value) {
  spare.clear();
  spare.reserve(working.size());
  std::size_t from = 0;
  for (std::size_t at = first; at != std::string::npos; at = working.find(placeholder, from)) {
    spare.append(working, from, at - from);
    spare.append(value);
    from = at + placeholder.size();
  }
  spare.append(working, from, std::string::npos);
  working.swap(spare);
}

}  // namespace

void restore_in_turn(std::string working, std::span<const records::MappingEntry> entries, RestoreOutcome& outcome) {
  std::string spare;  // the other buffer of the exact step, reused
  TolerantSearch tolerant;
  for (const records::MappingEntry& entry : entries) {
    if (!is_searchable_placeholder(entry.placeholder)) {
      outcome.missing.push_back(entry.placeholder);
      continue;
    }
    if (const std::size_t at = working.find(entry.placeholder); at != std::string::npos) {
      replace_every_occurrence(working, spare, at, entry.placeholder, entry.original_value);
      tolerant.text_changed();
      ++outcome.restored;
      continue;
    }
    // An entry with no occurrence leaves the text as it is: no copy, and
    // the next tolerant search reuses the conversion.
    const auto match = tolerant.first_match(working, entry.placeholder);
    if (!match) {
      outcome.missing.push_back(entry.placeholder);
      continue;
    }
    outcome.altered.push_back(working.substr(match->start, match->end - match->start));
    working.replace(match->start, match->end - match->start, entry.original_value);
    tolerant.text_changed();
    ++outcome.restored;
  }
  outcome.restored_text = std::move(working);
}

}  // namespace zandrelo::pseudonymization
