// Gathering, ranking and selecting dictionary matches.
//
// The text is checked and converted once for every pattern. Candidates are
// ranked by sorting their indices (an entity is large; an index is not),
// then handed to the shared greedy selection, which keeps the whole run
// O(n log n) in the number of candidates.
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <optional>
#include <string>
#include <utility>

#include "prefilter.hpp"
#include "zandrelo/detection/selection.hpp"
#include "zandrelo/dictionaries/matching.hpp"

namespace zandrelo::dictionaries {
namespace {

std::string entity_id(std::string_view dictionary, std::string_view pattern, std::size_t pattern_index,
                      std::size_t match_number) {
  std::string id = "dict_";
  id.append(dictionary).append("_").append(pattern).append("_");
  id.append(std::to_string(pattern_index)).append("_").append(std::to_string(match_number));
  return id;
}

// Where the entity of a match begins: past the pattern's cue, run alone
// over the match's own bytes (so the work stays within the match). A cue
// that does not match there as it did inside the pattern, or that would
// leave nothing, keeps the whole match: more protected, never less.
std::size_t value_start(const CompiledPattern& pattern, std::string_view text, regex::Span match) {
  if (!pattern.cue) return match.start;
  auto within = regex::Haystack::from_utf8(text.substr(match.start, match.end - match.start));
  if (!within) return match.start;
  auto cue = pattern.cue->find(*within);
  if (!cue || !*cue || (*cue)->start != 0 || (*cue)->end >= match.end - match.start) return match.start;
  return match.start + (*cue)->end;
}

// From this length the whole-text search of the shipped dictionaries costs
// about what building the scanner's database does.
constexpr std::size_t kBuildWorthFrom = std::size_t{2} << 20;

void report(const UnappliedPattern& pattern) {
  const std::string line = unapplied_line(pattern) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

std::vector<std::string> DictionaryMatches::unapplied_dictionaries() const {
  // `unapplied` is in search order, so one dictionary's patterns are
  // adjacent and dictionaries come in registry order.
  std::vector<std::string> ids;
  for (const UnappliedPattern& p : unapplied)
    if (ids.empty() || ids.back() != p.dictionary_id) ids.push_back(p.dictionary_id);
  return ids;
}

void prepare_dictionary_matching(const DictionaryRegistry& registry) { (void)Prefilter::of(registry); }

bool dictionary_match_priority_less(const records::DetectedEntity& a, const records::DetectedEntity& b) {
  if (a.confidence != b.confidence) return a.confidence > b.confidence;  // High first
  const auto length_a = a.end - a.start;
  const auto length_b = b.end - b.start;
  if (length_a != length_b) return length_a > length_b;
  return a.id < b.id;  // bytewise, a proper prefix first
}

DictionaryMatches match_dictionary_patterns(const DictionaryRegistry& registry, std::string_view text,
                                            DictionaryScan scan) {
  DictionaryMatches result;
  std::optional<regex::Haystack> haystack;
  std::optional<regex::SearchError> text_fault;
  if (auto h = regex::Haystack::from_utf8(text)) {
    haystack.emplace(std::move(*h));
  } else {
    text_fault = h.error();
  }

  std::optional<PrefilterScan> starts;
  if (scan == DictionaryScan::Auto) {
    scan = text.size() >= kBuildWorthFrom || Prefilter::built_for(registry) ? DictionaryScan::Prefiltered
                                                                          : DictionaryScan::WholeText;
  }
  if (haystack && scan == DictionaryScan::Prefiltered) {
    if (auto prefilter = Prefilter::of(registry)) starts = prefilter->scan(text);
  }

  std::vector<records::DetectedEntity> candidates;
  std::size_t searched = 0;  // the pattern's place in search order
  for (const CompiledDictionary& dictionary : registry.dictionaries()) {
    for (std::size_t index = 0; index < dictionary.patterns.size(); ++index, ++searched) {
      const CompiledPattern& pattern = dictionary.patterns[index];
      const std::vector<regex::StartRange>* ranges = starts ? starts->starts(searched) : nullptr;
      auto spans = !haystack ? tl::expected<std::vector<regex::Span>, regex::SearchError>(tl::unexpect, *text_fault)
                   : ranges != nullptr ? pattern.regex.find_all_starting_in(*haystack, *ranges)
                                       : pattern.regex.find_all(*haystack);
      if (!spans) {
        result.unapplied.push_back(UnappliedPattern{dictionary.id, pattern.id, index, spans.error()});
        report(result.unapplied.back());
        continue;
      }
      for (std::size_t number = 0; number < spans->size(); ++number) {
        regex::Span s = (*spans)[number];
        if (s.start == s.end) continue;  // no data to protect; its number stays taken
        s.start = value_start(pattern, text, s);
        records::DetectedEntity e;
        e.id = entity_id(dictionary.id, pattern.id, index, number);
        e.category = pattern.category;
        e.original_value = std::string(text.substr(s.start, s.end - s.start));
        e.start = s.start;
        e.end = s.end;
        e.source = records::DetectionSource::Dictionary;
        e.confidence = pattern.confidence;
        e.deterministically_validated = false;
        e.review_status = records::ReviewStatus::Pending;
        candidates.push_back(std::move(e));
      }
    }
  }

  std::vector<std::size_t> order(candidates.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return dictionary_match_priority_less(candidates[a], candidates[b]);
  });
  result.entities = detection::keep_non_overlapping(std::move(candidates), order);
  return result;
}

}  // namespace zandrelo::dictionaries
