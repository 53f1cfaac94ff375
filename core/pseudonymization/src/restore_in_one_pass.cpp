// Restore in one pass, for the case where it provably gives what handling
// the entries one by one gives (restore_in_turn).
//
// Terms. A placeholder is "plain" when it is "[" X "]" with X non-empty and
// free of brackets. The working text is the answer with a set of disjoint
// answer spans ("edits") replaced by values: the occurrences of mapping
// placeholders replaced by exact steps, and the matches of tolerant steps.
// F is the set of all edits so far plus every indexed occurrence not yet
// replaced and not damaged by a tolerant match. A bracket of the answer is
// "stray" when it lies inside no span of F.
//
// Preconditions: every searchable placeholder is plain; no value holds a
// bracket.
// Condition C(F): there is no stray "[" followed, with only spans of F and
// no stray bracket between, by at least one span of F and then a stray "]".
//
// Claim: while C(F) holds, the occurrences of any placeholder p in the
// working text are exactly its indexed occurrences still undamaged and not
// yet replaced. Sketch:
//   - Plain occurrences never overlap (a "[" inside one would be a bracket
//     in X), so an exact step never damages another occurrence.
//   - An occurrence of p wholly inside answer bytes that are still
//     contiguous is one of the answer's, indexed, and undamaged.
//   - Any other occurrence of p contains bytes of an edit's value, or the
//     point where an empty value went in. Its "[" at s and "]" at e are not
//     value bytes, so they are answer bytes; between them only brackets of
//     edits were in the answer (what stands there now has none). The "[" at
//     s starts no indexed occurrence still in place (its "]" would fall
//     inside p) and lies in no edit (it is still there): it is stray in F,
//     and so is e. That is the shape C(F) excludes.
//   - C(F) also holds for every set between the edits made and F (spans of
//     F that are not yet edits keep their own brackets), so it covers every
//     exact step to come, and needs checking again only when a tolerant
//     match adds a span of its own.
// So an exact step finds exactly the occurrences indexed below, and an
// entry with none left has no occurrence at all: its tolerant step searches
// the text as it stands. A tolerant match that does not lie within answer
// bytes still contiguous, or after which C(F) fails, hands the remaining
// entries to the entry-by-entry walk.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "restore_steps.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::pseudonymization {
namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

bool is_bracket(char c) { return c == '[' || c == ']'; }

bool is_plain(std::string_view placeholder) {
  return placeholder.size() >= 3 && placeholder.front() == '[' && placeholder.back() == ']' &&
         std::none_of(placeholder.begin() + 1, placeholder.end() - 1, is_bracket);
}

enum class State : std::uint8_t { Live, Replaced, Damaged };

struct Occurrence {
  std::size_t start = 0;
  std::size_t end = 0;
  std::size_t next = kNone;  // the next occurrence of the same placeholder
  State state = State::Live;
  const std::string* value = nullptr;  // Replaced only
};

struct TolerantEdit {
  std::size_t start = 0;  // answer offsets
  std::size_t end = 0;
  const std::string* value = nullptr;
};

class OnePass {
 public:
  explicit OnePass(std::string_view answer) : answer_(answer) {}

  // False when the mapping is outside the preconditions.
  bool index_mapping(std::span<const records::MappingEntry> entries) {
    for (const records::MappingEntry& entry : entries) {
      if (!is_searchable_placeholder(entry.placeholder)) continue;
      if (!is_plain(entry.placeholder)) return false;
      if (std::any_of(entry.original_value.begin(), entry.original_value.end(), is_bracket)) return false;
      if (ids_.emplace(entry.placeholder, first_.size()).second) {
        first_.push_back(kNone);
        last_.push_back(kNone);
      }
    }
    return true;
  }

  // Every occurrence of a mapping placeholder: a "[" whose next bracket is
  // a "]", with the text between them one of the placeholders.
  void index_answer() {
    for (std::size_t i = 0; i < answer_.size(); ++i)
      if (is_bracket(answer_[i])) brackets_.push_back(i);
    for (std::size_t k = 0; k + 1 < brackets_.size(); ++k) {
      const std::size_t open = brackets_[k];
      const std::size_t close = brackets_[k + 1];
      if (answer_[open] != '[' || answer_[close] != ']') continue;
      if (const auto it = ids_.find(answer_.substr(open, close + 1 - open)); it != ids_.end()) {
        link(it->second, open, close + 1);
        ++k;
      }
    }
  }

  // C(F), walking the answer's brackets and the spans of F.
  bool nothing_can_join() const {
    enum class After { Nothing, StrayOpen, StrayOpenThenSpan } after = After::Nothing;
    std::size_t b = 0;  // next bracket
    const auto stray_brackets_before = [&](std::size_t limit) {
      for (; b < brackets_.size() && brackets_[b] < limit; ++b) {
        if (answer_[brackets_[b]] == '[') {
          after = After::StrayOpen;
        } else {
          if (after == After::StrayOpenThenSpan) return false;
          after = After::Nothing;
        }
      }
      return true;
    };
    const auto span = [&](std::size_t start, std::size_t end, const std::string*) {
      if (!stray_brackets_before(start)) return false;
      while (b < brackets_.size() && brackets_[b] < end) ++b;  // inside the span: not stray
      if (after != After::Nothing) after = After::StrayOpenThenSpan;
      return true;
    };
    const bool ok = for_each_span(/*with_unreplaced=*/true, span);
    return ok && stray_brackets_before(answer_.size());
  }

  // Whether the answer and every value are UTF-8: then so is every working
  // text (values go in at character boundaries).
  bool all_utf8(std::span<const records::MappingEntry> entries) const {
    return utf8::is_valid(answer_) && std::all_of(entries.begin(), entries.end(), [](const auto& e) {
             return utf8::is_valid(e.original_value);
           });
  }

  std::size_t id_of(std::string_view placeholder) const { return ids_.at(placeholder); }

  // The exact step: every undamaged occurrence not yet replaced now stands
  // for `value`; false when there is none.
  bool replace_all(std::size_t id, const std::string& value) {
    bool any = false;
    for (std::size_t o = first_[id]; o != kNone; o = occurrences_[o].next) {
      if (occurrences_[o].state != State::Live) continue;
      occurrences_[o].state = State::Replaced;
      occurrences_[o].value = &value;
      any = true;
    }
    return any;
  }

  // Into `out`, whose buffer is reused: the tolerant steps make the text
  // again and again.
  void text(std::string& out) const {
    out.clear();
    out.reserve(answer_.size());
    std::size_t from = 0;
    for_each_span(/*with_unreplaced=*/false, [&](std::size_t start, std::size_t end, const std::string* value) {
      out.append(answer_.substr(from, start - from));
      out.append(*value);
      from = end;
      return true;
    });
    out.append(answer_.substr(from));
  }

  // The answer span under text()[start, end), when those bytes are answer
  // bytes still contiguous.
  std::optional<std::pair<std::size_t, std::size_t>> answer_span(std::size_t start, std::size_t end) const {
    std::size_t from = 0;      // answer offset where the current run of answer bytes begins
    std::size_t at = 0;        // its offset in the text
    std::optional<std::pair<std::size_t, std::size_t>> found;
    const auto run_holds = [&](std::size_t run_end) {
      if (start >= at && end <= at + (run_end - from)) found.emplace(from + (start - at), from + (end - at));
      return found.has_value();
    };
    for_each_span(/*with_unreplaced=*/false, [&](std::size_t s, std::size_t e, const std::string* value) {
      if (run_holds(s)) return false;
      at += (s - from) + value->size();
      from = e;
      return at <= start;  // runs further on begin after the match
    });
    if (!found) run_holds(answer_.size());
    return found;
  }

  // A tolerant match at answer span [start, end) becomes `value`; the
  // occurrences it cuts into are damaged.
  void apply_tolerant(std::size_t start, std::size_t end, const std::string& value) {
    auto o = std::partition_point(occurrences_.begin(), occurrences_.end(),
                                  [&](const Occurrence& x) { return x.end <= start; });
    for (; o != occurrences_.end() && o->start < end; ++o)
      if (o->state == State::Live) o->state = State::Damaged;
    const auto at = std::partition_point(tolerant_.begin(), tolerant_.end(),
                                         [&](const TolerantEdit& x) { return x.start < start; });
    tolerant_.insert(at, TolerantEdit{start, end, &value});
  }

 private:
  void link(std::size_t id, std::size_t start, std::size_t end) {
    const std::size_t index = occurrences_.size();
    occurrences_.push_back({start, end});
    if (last_[id] == kNone)
      first_[id] = index;
    else
      occurrences_[last_[id]].next = index;
    last_[id] = index;
  }

  // The edits, and with `with_unreplaced` the undamaged occurrences not yet
  // replaced (value null), in answer order, until `f` answers false.
  template <class F>
  bool for_each_span(bool with_unreplaced, F f) const {
    std::size_t t = 0;
    for (const Occurrence& o : occurrences_) {
      if (o.state == State::Damaged || (o.state == State::Live && !with_unreplaced)) continue;
      for (; t < tolerant_.size() && tolerant_[t].start < o.start; ++t)
        if (!f(tolerant_[t].start, tolerant_[t].end, tolerant_[t].value)) return false;
      if (!f(o.start, o.end, o.value)) return false;
    }
    for (; t < tolerant_.size(); ++t)
      if (!f(tolerant_[t].start, tolerant_[t].end, tolerant_[t].value)) return false;
    return true;
  }

  std::string_view answer_;
  std::unordered_map<std::string_view, std::size_t> ids_;  // placeholder -> id
  std::vector<std::size_t> first_;                          // by id: its first occurrence
  std::vector<std::size_t> last_;                           // by id: its last occurrence
  std::vector<Occurrence> occurrences_;                     // in answer order, pairwise apart
  std::vector<TolerantEdit> tolerant_;                      // in answer order
  std::vector<std::size_t> brackets_;                       // offsets of every "[" and "]"
};

}  // namespace

bool restore_in_one_pass(std::string_view answer, std::span<const records::MappingEntry> entries,
                         RestoreOutcome& outcome) {
  OnePass pass(answer);
  if (!pass.index_mapping(entries)) return false;
  pass.index_answer();
  if (!pass.nothing_can_join()) return false;

  std::string current;  // the working text, when made
  bool current_is_made = false;
  TolerantSearch tolerant;
  std::optional<bool> stays_utf8;  // asked on the first tolerant step
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const records::MappingEntry& entry = entries[k];
    if (!is_searchable_placeholder(entry.placeholder)) {
      outcome.missing.push_back(entry.placeholder);
      continue;
    }
    if (pass.replace_all(pass.id_of(entry.placeholder), entry.original_value)) {
      current_is_made = false;
      ++outcome.restored;
      continue;
    }
    // No occurrence is left anywhere in the working text: the tolerant step.
    if (!current_is_made) {
      if (!stays_utf8) stays_utf8 = pass.all_utf8(entries);
      pass.text(current);
      tolerant.text_changed(*stays_utf8);
      current_is_made = true;
    }
    const auto match = tolerant.first_match(current, entry.placeholder);
    if (!match) {
      outcome.missing.push_back(entry.placeholder);
      continue;
    }
    outcome.altered.push_back(current.substr(match->start, match->end - match->start));
    ++outcome.restored;
    const auto in_answer = pass.answer_span(match->start, match->end);
    if (in_answer) {
      pass.apply_tolerant(in_answer->first, in_answer->second, entry.original_value);
      if (pass.nothing_can_join()) {
        current_is_made = false;
        continue;
      }
    }
    current.replace(match->start, match->end - match->start, entry.original_value);
    restore_in_turn(std::move(current), entries.subspan(k + 1), outcome);
    return true;
  }
  if (!current_is_made) pass.text(current);
  outcome.restored_text = std::move(current);
  return true;
}

}  // namespace zandrelo::pseudonymization
