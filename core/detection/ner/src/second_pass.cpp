#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

#include "zandrelo/ner/second_pass.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::ner {
namespace {

using records::DetectedEntity;

bool fits(const DetectedEntity& h, std::string_view text) {
  return h.start <= h.end && h.end <= text.size() && utf8::is_boundary(text, h.start) &&
         utf8::is_boundary(text, h.end);
}

// A segment tree over a fixed row of places: each place holds a value or
// `Empty`, and every node the better (by `Better`) of its two halves.
template <class T, T Empty, class Better>
class Tree {
 public:
  explicit Tree(std::size_t places) {
    while (size_ < places) size_ *= 2;
    node_.assign(2 * size_, Empty);
  }

  void set(std::size_t place, T value) {
    std::size_t i = place + size_;
    node_[i] = value;
    for (i /= 2; i > 0; i /= 2) node_[i] = best(node_[2 * i], node_[2 * i + 1]);
  }

  // The best value held in places [from, to).
  T best_in(std::size_t from, std::size_t to) const {
    T out = Empty;
    for (std::size_t l = from + size_, r = to + size_; l < r; l /= 2, r /= 2) {
      if (l & 1) out = best(out, node_[l++]);
      if (r & 1) out = best(out, node_[--r]);
    }
    return out;
  }

  // Every place in [from, to) that holds a value.
  void held_in(std::size_t from, std::size_t to, std::vector<std::size_t>& out) const {
    if (from < to) collect(1, 0, size_, from, to, out);
  }

 private:
  static T best(T a, T b) { return Better{}(b, a) ? b : a; }

  void collect(std::size_t node, std::size_t lo, std::size_t hi, std::size_t from, std::size_t to,
               std::vector<std::size_t>& out) const {
    if (hi <= from || to <= lo || node_[node] == Empty) return;
    if (hi - lo == 1) {
      out.push_back(lo);
      return;
    }
    const std::size_t mid = lo + (hi - lo) / 2;
    collect(2 * node, lo, mid, from, to, out);
    collect(2 * node + 1, mid, hi, from, to, out);
  }

  std::size_t size_ = 1;
  std::vector<T> node_;
};

constexpr std::int64_t kNoLength = -1;
constexpr std::uint64_t kNoStart = std::numeric_limits<std::uint64_t>::max();
using LongestTree = Tree<std::int64_t, kNoLength, std::greater<>>;
using EarliestTree = Tree<std::uint64_t, kNoStart, std::less<>>;

// The entries of the merge (first-pass hits, then the second-pass hits that
// fit the text), each with a place in the order of starts and one in the
// order of ends. Only the live ones hold values. An entry e overlaps a hit
// [a, b) when e.start < b and a < e.end; the overlapping entries are
//   Z: those ending inside (a, b);
//   S: those starting inside (a, b);
//   C: those holding the whole hit (start <= a, end >= b, and end > a).
// Z and S overlap the hit whatever their other end, and every overlapping
// entry is in one of the three. A C entry is never shorter than the hit.
struct Span {
  std::uint64_t start;
  std::uint64_t end;
};

class Index {
 public:
  explicit Index(const std::vector<Span>& entries)
      : entries_(entries), place_by_start_(entries.size()), place_by_end_(entries.size()),
        longest_by_start_(entries.size()), longest_by_end_(entries.size()), earliest_by_end_(entries.size()) {
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
      return std::pair(entries[x].start, x) < std::pair(entries[y].start, y);
    });
    for (std::size_t p = 0; p < order.size(); ++p) {
      place_by_start_[order[p]] = p;
      starts_.push_back(entries[order[p]].start);
    }
    entry_by_start_ = order;
    std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
      return std::pair(entries[x].end, x) < std::pair(entries[y].end, y);
    });
    for (std::size_t p = 0; p < order.size(); ++p) {
      place_by_end_[order[p]] = p;
      ends_.push_back(entries[order[p]].end);
    }
    entry_by_end_ = std::move(order);
  }

  void add(std::size_t e) {
    const auto length = static_cast<std::int64_t>(entries_[e].end - entries_[e].start);
    longest_by_start_.set(place_by_start_[e], length);
    longest_by_end_.set(place_by_end_[e], length);
    earliest_by_end_.set(place_by_end_[e], entries_[e].start);
  }

  void remove(std::size_t e) {
    longest_by_start_.set(place_by_start_[e], kNoLength);
    longest_by_end_.set(place_by_end_[e], kNoLength);
    earliest_by_end_.set(place_by_end_[e], kNoStart);
  }

  // Whether a live entry overlapping [a, b) is at least as long as it.
  bool beaten(std::uint64_t a, std::uint64_t b) const {
    const auto length = static_cast<std::int64_t>(b - a);
    const auto [z_from, z_to] = ends_inside(a, b);
    const auto [s_from, s_to] = starts_inside(a, b);
    if (longest_by_end_.best_in(z_from, z_to) >= length) return true;
    if (longest_by_start_.best_in(s_from, s_to) >= length) return true;
    const std::size_t c_from = first_end_at_least(std::max(b, a + 1));
    const std::uint64_t earliest = earliest_by_end_.best_in(c_from, ends_.size());
    return earliest != kNoStart && earliest <= a && earliest < b;
  }

  // The live entries overlapping [a, b), when none of them holds it whole.
  void overlapping(std::uint64_t a, std::uint64_t b, std::vector<std::size_t>& out) const {
    std::vector<std::size_t> places;
    const auto [z_from, z_to] = ends_inside(a, b);
    longest_by_end_.held_in(z_from, z_to, places);
    for (const std::size_t p : places) out.push_back(entry_by_end_[p]);
    places.clear();
    const auto [s_from, s_to] = starts_inside(a, b);
    longest_by_start_.held_in(s_from, s_to, places);
    for (const std::size_t p : places) out.push_back(entry_by_start_[p]);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
  }

 private:
  static std::pair<std::size_t, std::size_t> inside(const std::vector<std::uint64_t>& sorted, std::uint64_t a,
                                                    std::uint64_t b) {
    if (b <= a + 1) return {0, 0};
    const auto from = std::lower_bound(sorted.begin(), sorted.end(), a + 1) - sorted.begin();
    const auto to = std::lower_bound(sorted.begin(), sorted.end(), b) - sorted.begin();
    return {static_cast<std::size_t>(from), static_cast<std::size_t>(to)};
  }
  std::pair<std::size_t, std::size_t> ends_inside(std::uint64_t a, std::uint64_t b) const { return inside(ends_, a, b); }
  std::pair<std::size_t, std::size_t> starts_inside(std::uint64_t a, std::uint64_t b) const {
    return inside(starts_, a, b);
  }
  std::size_t first_end_at_least(std::uint64_t x) const {
    return static_cast<std::size_t>(std::lower_bound(ends_.begin(), ends_.end(), x) - ends_.begin());
  }

  const std::vector<Span>& entries_;
  std::vector<std::size_t> place_by_start_;
  std::vector<std::size_t> place_by_end_;
  std::vector<std::size_t> entry_by_start_;
  std::vector<std::size_t> entry_by_end_;
  std::vector<std::uint64_t> starts_;
  std::vector<std::uint64_t> ends_;
  LongestTree longest_by_start_;
  LongestTree longest_by_end_;
  EarliestTree earliest_by_end_;
};

}  // namespace

std::vector<DetectedEntity> merge_second_pass(std::vector<DetectedEntity> first,
                                              const std::vector<DetectedEntity>& second, std::string_view text) {
  // Every entry the merge can ever hold is known before it starts: the
  // first list and the second-pass hits that fit. Removed entries are only
  // marked and the list is compacted at the end, which keeps the order that
  // erasing in place gives. Each hit costs a few searches of the index, and
  // each entry is removed at most once: O((n + m) log(n + m)) in all, however
  // the first-pass hits overlap one another.
  std::vector<Span> spans;
  spans.reserve(first.size() + second.size());
  // First-pass entries come from entities_from_answer, which refuses a
  // start above its end, so their lengths do not wrap.
  for (const DetectedEntity& e : first) spans.push_back({e.start, e.end});
  const std::size_t first_count = spans.size();
  std::vector<std::size_t> hit_of;  // position in `second` of each later entry
  for (std::size_t n = 0; n < second.size(); ++n) {
    if (!fits(second[n], text)) continue;
    hit_of.push_back(n);
    spans.push_back({second[n].start, second[n].end});
  }
  Index index(spans);
  std::vector<bool> alive(spans.size(), false);
  for (std::size_t e = 0; e < first_count; ++e) {
    index.add(e);
    alive[e] = true;
  }
  std::vector<std::size_t> overlapping;
  for (std::size_t e = first_count; e < spans.size(); ++e) {
    const auto [a, b] = spans[e];
    if (index.beaten(a, b)) continue;
    overlapping.clear();
    index.overlapping(a, b, overlapping);
    for (const std::size_t o : overlapping) {
      index.remove(o);
      alive[o] = false;
    }
    index.add(e);
    alive[e] = true;
  }
  std::vector<DetectedEntity> kept;
  kept.reserve(static_cast<std::size_t>(std::count(alive.begin(), alive.end(), true)));
  for (std::size_t e = 0; e < first_count; ++e) {
    if (alive[e]) kept.push_back(std::move(first[e]));
  }
  for (std::size_t e = first_count; e < spans.size(); ++e) {
    if (!alive[e]) continue;
    const std::size_t n = hit_of[e - first_count];
    DetectedEntity merged = second[n];
    merged.id = "ner_maiuscolo_" + std::to_string(n);
    merged.original_value = std::string(text.substr(merged.start, merged.end - merged.start));
    kept.push_back(std::move(merged));
  }
  return kept;
}

tl::expected<std::vector<DetectedEntity>, NerError> ner_detect(const SidecarNerProvider& provider,
                                                               std::string_view text) {
  auto first = run_ner_sidecar(text, provider.program(), provider.script(), provider.model(), provider.timeout());
  if (!first) return first;
  const auto copy = title_case_upper_words(text);
  if (!copy) return first;
  auto second = run_ner_sidecar(*copy, provider.program(), provider.script(), provider.model(), provider.timeout());
  if (!second) return second;
  return merge_second_pass(std::move(*first), *second, text);
}

}  // namespace zandrelo::ner
