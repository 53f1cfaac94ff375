#include "zandrelo/replacement/entity_replacement.hpp"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <deque>
#include <numeric>
#include <utility>
#include <vector>

#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::replacement {
namespace {

// The working text of one call, as replacements are made from the end:
//
//   working text = original[0, frontier) followed by the tail.
//
// Invariants:
//   (1) the tail is the pieces of `tail_` read from back() to front(): the
//       most recent replacement, which lies leftmost, is at the back;
//   (2) no piece is empty, and tail_size_ is the sum of their sizes;
//   (3) every piece views either `original_` or a string of `owned_`, a
//       deque, whose strings never move once stored.
// `replace` keeps (1)-(3) for any span; a span wholly before the frontier
// (entities that do not overlap, visited from the end) costs two pushes, a
// span reaching into the tail costs the pieces it cuts.
class WorkingText {
 public:
  explicit WorkingText(std::string_view original) : original_(original), frontier_(original.size()) {}

  std::size_t size() const { return frontier_ + tail_size_; }

  // As utf8::is_boundary on the working text.
  bool is_boundary(std::size_t pos) const {
    if (pos == 0 || pos == size()) return true;
    if (pos > size()) return false;
    if (pos < frontier_) return utf8::is_boundary(original_, pos);
    const char around[2] = {byte_at(pos - 1), byte_at(pos)};
    return utf8::is_boundary(std::string_view(around, 2), 1);
  }

  // Bytes start..end (start <= end <= size()) become `replacement`.
  void replace(std::size_t start, std::size_t end, std::string replacement) {
    owned_.push_back(std::move(replacement));
    const std::string_view inserted = owned_.back();
    if (end <= frontier_) {
      push(original_.substr(end, frontier_ - end));
      push(inserted);
      frontier_ = start;
      return;
    }
    // The span reaches into the tail: its first `cut` bytes go, of which
    // the first `keep` (those before start) come back.
    const std::size_t cut = end - frontier_;
    const std::size_t keep = start > frontier_ ? start - frontier_ : 0;
    std::vector<std::string_view> kept;  // leftmost first
    std::size_t taken = 0;
    while (taken < cut) {
      const std::string_view piece = tail_.back();
      tail_.pop_back();
      tail_size_ -= piece.size();
      const std::size_t n = std::min(piece.size(), cut - taken);
      if (taken < keep) kept.push_back(piece.substr(0, std::min(n, keep - taken)));
      if (n < piece.size()) push(piece.substr(n));
      taken += n;
    }
    push(inserted);
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) push(*it);
    frontier_ = std::min(frontier_, start);
  }

  std::string take() const {
    std::string out;
    out.reserve(size());
    out.append(original_.substr(0, frontier_));
    for (auto it = tail_.rbegin(); it != tail_.rend(); ++it) out.append(*it);
    return out;
  }

 private:
  char byte_at(std::size_t pos) const {
    if (pos < frontier_) return original_[pos];
    std::size_t offset = pos - frontier_;
    for (auto it = tail_.rbegin(); it != tail_.rend(); ++it) {
      if (offset < it->size()) return (*it)[offset];
      offset -= it->size();
    }
    assert(false && "byte_at past the end");
    return '\0';
  }

  void push(std::string_view piece) {
    if (piece.empty()) return;
    tail_.push_back(piece);
    tail_size_ += piece.size();
  }

  std::string_view original_;
  std::size_t frontier_;
  std::vector<std::string_view> tail_;
  std::size_t tail_size_ = 0;
  std::deque<std::string> owned_;
};

}  // namespace

std::string replace_entities_from_end(std::string_view text, std::span<const records::DetectedEntity> entities,
                                      const ReplacementFor& replacement) {
  std::vector<std::size_t> order(entities.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return entities[a].end > entities[b].end; });

  WorkingText working(text);
  for (const std::size_t index : order) {
    const records::DetectedEntity& entity = entities[index];
    const std::size_t length = working.size();
    if (entity.start >= length || entity.end > length || entity.start > entity.end) continue;
    const auto start = static_cast<std::size_t>(entity.start);
    const auto end = static_cast<std::size_t>(entity.end);
    if (!working.is_boundary(start) || !working.is_boundary(end)) continue;
    working.replace(start, end, replacement(entity));
  }
  return working.take();
}

}  // namespace zandrelo::replacement
