#include "zandrelo/pseudonymization/restore.hpp"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "placeholder_forms.hpp"
#include "zandrelo/detection/labels.hpp"

namespace zandrelo::pseudonymization {
namespace {

// A piece of the answer that a value takes the place of.
struct Piece {
  std::size_t start = 0;
  std::size_t end = 0;
  std::size_t entry = SIZE_MAX;  // the mapping entry, or none: an unknown placeholder stays
  std::string_view shown;        // the answer's own text, when it is not the placeholder exactly
  std::size_t shown_start = 0;
  std::size_t shown_end = 0;
};

bool only_brackets(std::string_view placeholder) {
  return std::all_of(placeholder.begin(), placeholder.end(), [](char c) { return c == '[' || c == ']'; });
}

void add_once(std::vector<std::string>& list, std::unordered_set<std::string>& seen, std::string_view text) {
  if (seen.emplace(text).second) list.emplace_back(text);
}

}  // namespace

RestoreOutcome restore_placeholders(std::string_view answer, const records::EntityMapping& mapping) {
  const auto& entries = mapping.mappings;
  RestoreOutcome outcome;
  outcome.total = entries.size();

  std::unordered_set<std::string> labels;
  for (const std::string_view label : detection::CATEGORY_PLACEHOLDER_LABELS) labels.emplace(label);
  std::unordered_map<std::string_view, std::size_t> entry_of;  // placeholder -> first entry holding it
  std::vector<Piece> odd;  // exact occurrences of entries in no placeholder form of ours
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string_view placeholder = entries[i].placeholder;
    if (PlaceholderParts parts; split_placeholder(placeholder, parts)) {
      labels.emplace(parts.label);
      entry_of.try_emplace(placeholder, i);
    } else if (!only_brackets(placeholder) && !entry_of.contains(placeholder)) {
      // Never written by pseudonymisation: looked for as it is, one search
      // each (a stored mapping holds none of them).
      entry_of.emplace(placeholder, i);
      for (std::size_t at = answer.find(placeholder); at != std::string_view::npos;
           at = answer.find(placeholder, at + placeholder.size())) {
        odd.push_back({at, at + placeholder.size(), i, {}, at, at + placeholder.size()});
      }
    }
  }
  std::sort(odd.begin(), odd.end(), [](const Piece& a, const Piece& b) { return a.start < b.start; });

  // Both lists run left to right; of two that overlap the earlier start wins
  // (an entry as it is, at the same start).
  std::vector<Piece> pieces;
  std::vector<PlaceholderForm> forms = find_placeholder_forms(answer, labels);
  std::unordered_set<std::string> unknown_seen;
  std::size_t taken = 0;
  auto next_odd = odd.begin();
  auto next_form = forms.begin();
  while (next_odd != odd.end() || next_form != forms.end()) {
    const bool take_odd =
        next_odd != odd.end() && (next_form == forms.end() || next_odd->start <= next_form->shown_start);
    if (take_odd) {
      if (next_odd->start >= taken) {
        pieces.push_back(*next_odd);
        taken = next_odd->end;
      }
      ++next_odd;
      continue;
    }
    const PlaceholderForm& form = *next_form++;
    if (form.shown_start < taken) continue;
    taken = form.shown_end;
    const auto known = entry_of.find(form.canonical);
    if (known == entry_of.end()) {
      add_once(outcome.unknown, unknown_seen, form.canonical);
      continue;
    }
    const std::string_view shown = answer.substr(form.shown_start, form.shown_end - form.shown_start);
    pieces.push_back({form.start, form.end, known->second, shown == form.canonical ? std::string_view{} : shown,
                      form.shown_start, form.shown_end});
  }

  std::vector<bool> restored(entries.size(), false);
  std::unordered_set<std::string> altered_seen, used_seen;
  std::string& out = outcome.restored_text;
  out.reserve(answer.size());
  std::size_t copied = 0;
  for (const Piece& piece : pieces) {
    const records::MappingEntry& entry = entries[piece.entry];
    out.append(answer, copied, piece.start - copied);
    out.append(entry.original_value);  // literally, never searched again
    copied = piece.end;
    restored[piece.entry] = true;
    outcome.placed.push_back({piece.shown_start, piece.shown_end, piece.entry});
    add_once(outcome.used, used_seen, entry.placeholder);
    if (!piece.shown.empty()) add_once(outcome.altered, altered_seen, piece.shown);
  }
  out.append(answer, copied);

  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (restored[i]) {
      ++outcome.restored;
    } else {
      outcome.missing.push_back(entries[i].placeholder);
    }
  }
  return outcome;
}

}  // namespace zandrelo::pseudonymization
