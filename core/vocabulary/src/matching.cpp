// Candidates of every enabled entry, the greedy choice among overlapping
// ones, and the entities made from the chosen.
#include <algorithm>
#include <vector>
#include <optional>
#include <string>

#include "zandrelo/spans/span_set.hpp"
#include "zandrelo/utf8/utf8.hpp"
#include "zandrelo/vocabulary/entries.hpp"
#include "zandrelo/vocabulary/matching.hpp"
#include "zandrelo/vocabulary/normalization.hpp"

namespace zandrelo::vocabulary {
namespace {

using records::VoceVocabolario;

// A byte range [start, end) of the source text matched by one form of `entry`. `entry` points into
// the caller's span, so candidates cannot outlive the entries passed to find_vocabulary_matches.
struct VocabularyCandidate {
  std::size_t start;
  std::size_t end;
  const VoceVocabolario* entry;
};

// Calls found(p) for every occurrence of `needle` (not empty) in `haystack`,
// overlapping ones included: the next search starts one character after p.
template <class F>
void each_occurrence(std::string_view haystack, std::string_view needle, F&& found) {
  for (std::size_t from = 0; from <= haystack.size();) {
    const std::size_t p = haystack.find(needle, from);
    if (p == std::string_view::npos) return;
    found(p);
    from = p + utf8::decode(haystack, p).length;
  }
}

// Gathers the candidates of every entry into one vector, which the caller sorts in place through
// candidates(). The text view must outlive the collector.
class CandidateCollector {
 public:
  explicit CandidateCollector(std::string_view text) : text_(text) {}

  void collect(const VoceVocabolario& entry) {
    add_form(entry, entry.termine);
    for (const auto& alias : entry.alias) add_form(entry, alias);
  }

  std::vector<VocabularyCandidate>& candidates() { return candidates_; }

 private:
  void add_form(const VoceVocabolario& entry, std::string_view form) {
    const auto trimmed = utf8::trim(form);
    if (trimmed.empty()) return;
    auto keep = [&](std::size_t start, std::size_t end) {
      // Offsets are source-text bytes in both modes, so the whole-word test always looks at the
      // characters of the original text around the match.
      if (entry.parola_intera && !is_whole_word(text_, start, end)) return;
      candidates_.push_back({start, end, &entry});
    };
    switch (entry.modalita) {
      case records::ModalitaConfronto::Esatta:
        // Bytewise search of the trimmed form. "Rossi" found at byte 10 gives [10, 15), and blanks
        // stored around a form do not stop it from matching.
        each_occurrence(text_, trimmed, [&](std::size_t p) { keep(p, p + trimmed.size()); });
        return;
      case records::ModalitaConfronto::Normalizzata: {
        const std::string key = normalize_term(trimmed);
        // A form whose normal form is empty matches nothing, since the search needs a non-empty
        // needle.
        if (key.empty()) return;
        const auto& n = normalised();
        each_occurrence(n.text, key, [&](std::size_t q) {
          // offsets[q] is the source byte where the character that produced normal byte q starts.
          // For "Caffè x" the normal text is "caffe x": key "caffe" at q = 0 gives after = 5 and
          // offsets[5] = 6 (the blank), so the match covers source bytes [0, 6), the whole
          // "Caffè". A match that reaches the end of the normal text ends at the end of the
          // source.
          const std::size_t start = n.offsets[q];
          const std::size_t after = q + key.size();
          const std::size_t end = after < n.text.size() ? n.offsets[after] : text_.size();
          // A match ending inside the expansion of one source character
          // (the "i" of İ's "i" U+0307) covers no whole character.
          if (end > start) keep(start, end);
        });
        return;
      }
    }
  }

  // The text's normal form is the same for every Normalizzata form: made once.
  const NormalisedText& normalised() {
    if (!normalised_) normalised_ = normalize_with_offsets(text_);
    return *normalised_;
  }

  std::string_view text_;
  std::optional<NormalisedText> normalised_;
  std::vector<VocabularyCandidate> candidates_;
};

// Strict order for the greedy choice: longer span first, then higher priorita, then smaller id
// bytewise. "Mario Rossi" (11 bytes) beats an overlapping "Rossi" (5 bytes) whatever their
// priorities.
bool ranks_before(const VocabularyCandidate& a, const VocabularyCandidate& b) {
  const std::size_t la = a.end - a.start;
  const std::size_t lb = b.end - b.start;
  if (la != lb) return la > lb;
  if (a.entry->priorita != b.entry->priorita) return a.entry->priorita > b.entry->priorita;
  return a.entry->id < b.entry->id;
}

// `number` is how many entities were kept before this one, so the suffix counts across all entries
// in rank order: the first kept candidate ends in _0, the next in _1.
records::DetectedEntity make_entity(const VocabularyCandidate& c, std::string_view text, std::size_t number) {
  records::DetectedEntity e;
  e.id = "voc_" + c.entry->id + "_" + std::to_string(number);
  e.category = c.entry->categoria;
  e.original_value = std::string(text.substr(c.start, c.end - c.start));
  e.start = c.start;
  e.end = c.end;
  e.source = records::DetectionSource::PersonalVocabulary;
  e.confidence = records::ConfidenceLevel::High;
  e.deterministically_validated = false;
  e.review_status = records::ReviewStatus::Pending;
  return e;
}

}  // namespace

std::vector<records::DetectedEntity> find_vocabulary_matches(std::span<const VoceVocabolario> entries,
                                                             std::string_view text) {
  CandidateCollector collector(text);
  for (const auto* entry : enabled_vocabulary_entries(entries)) collector.collect(*entry);
  auto& candidates = collector.candidates();
  // Stable, so candidates that rank equal keep their collection order: enabled entries in list
  // order, termine before aliases, then left to right.
  std::stable_sort(candidates.begin(), candidates.end(), ranks_before);

  std::vector<spans::Span> universe;
  universe.reserve(candidates.size());
  for (const auto& c : candidates) universe.push_back({c.start, c.end});
  spans::SpanSet kept(universe);
  std::vector<records::DetectedEntity> out;
  // Greedy pass in rank order. A candidate is kept only when overlaps_any_at reports no clash with
  // those inserted so far, so of two overlapping candidates the higher-ranked one wins.
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (kept.overlaps_any_at(i)) continue;
    kept.insert(i);
    out.push_back(make_entity(candidates[i], text, out.size()));
  }
  // Entities come back in text order while their ids keep the rank numbering, so the id suffixes
  // need not rise along the text.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
  return out;
}

}  // namespace zandrelo::vocabulary
