/*
 * Holds a set as a normalized range list. Each mutation appends raw ranges and then normalizes
 * them: it clamps at kMaxScalar, cuts out surrogates, sorts, and merges. Intersection walks two
 * normalized lists in step, and complement fills the gaps between ranges. Difference and symmetric
 * difference are built from these two. contains relies on the sorted order to search by halving.
 */
#include "code_set.hpp"

#include <algorithm>

namespace zandrelo::regex {
namespace {

constexpr char32_t kSurrogateLo = 0xD800;
constexpr char32_t kSurrogateHi = 0xDFFF;

}  // namespace

CodeSet CodeSet::range(char32_t lo, char32_t hi) {
  CodeSet s;
  s.add(lo, hi);
  return s;
}

CodeSet CodeSet::all() { return range(0, kMaxScalar); }

CodeSet CodeSet::from_ranges(std::vector<CodeRange> ranges) {
  CodeSet s;
  s.ranges_ = std::move(ranges);
  s.normalize();
  return s;
}

void CodeSet::add(char32_t lo, char32_t hi) {
  ranges_.push_back({lo, hi});
  normalize();
}

void CodeSet::add(const CodeSet& other) {
  ranges_.insert(ranges_.end(), other.ranges_.begin(), other.ranges_.end());
  normalize();
}

void CodeSet::normalize() {
  std::vector<CodeRange> in;
  in.reserve(ranges_.size() + 1);
  for (CodeRange r : ranges_) {
    // A range lying wholly above kMaxScalar ends with lo > hi after clamping and is dropped, like
    // any inverted input.
    r.hi = std::min(r.hi, kMaxScalar);
    if (r.lo > r.hi) continue;
    // No text holds a surrogate, and PCRE2 refuses them in a class.
    if (r.lo < kSurrogateLo && r.hi > kSurrogateHi) {
      in.push_back({r.lo, kSurrogateLo - 1});
      in.push_back({kSurrogateHi + 1, r.hi});
    } else if (r.lo >= kSurrogateLo && r.hi <= kSurrogateHi) {
      continue;
    } else if (r.lo >= kSurrogateLo && r.lo <= kSurrogateHi) {
      in.push_back({kSurrogateHi + 1, r.hi});
    } else if (r.hi >= kSurrogateLo && r.hi <= kSurrogateHi) {
      in.push_back({r.lo, kSurrogateLo - 1});
    } else {
      in.push_back(r);
    }
  }
  std::sort(in.begin(), in.end(),
            [](const CodeRange& a, const CodeRange& b) { return a.lo < b.lo; });
  ranges_.clear();
  for (const CodeRange& r : in) {
    // Touching ranges merge as well, so {1,3} and {4,6} become {1,6}. hi + 1 cannot overflow
    // because hi is at most kMaxScalar.
    if (!ranges_.empty() && r.lo <= ranges_.back().hi + 1) {
      ranges_.back().hi = std::max(ranges_.back().hi, r.hi);
    } else {
      ranges_.push_back(r);
    }
  }
}

CodeSet CodeSet::united(const CodeSet& other) const {
  CodeSet s = *this;
  s.add(other);
  return s;
}

CodeSet CodeSet::intersected(const CodeSet& other) const {
  CodeSet s;
  std::size_t i = 0;
  std::size_t j = 0;
  // Both lists are disjoint and sorted, so the range that ends first is advanced and the output
  // needs no normalize. For example, {1,5},{8,9} against {3,8} gives {3,5} and then {8,8}.
  while (i < ranges_.size() && j < other.ranges_.size()) {
    const CodeRange& a = ranges_[i];
    const CodeRange& b = other.ranges_[j];
    const char32_t lo = std::max(a.lo, b.lo);
    const char32_t hi = std::min(a.hi, b.hi);
    if (lo <= hi) s.ranges_.push_back({lo, hi});
    if (a.hi < b.hi) {
      ++i;
    } else {
      ++j;
    }
  }
  return s;
}

CodeSet CodeSet::complement(char32_t limit) const {
  std::vector<CodeRange> gaps;
  char32_t next = 0;
  // next is the first value not yet covered. For {0,9},{20,30} with a limit of 0xFF, the gaps are
  // {10,19} and {31,0xFF}.
  for (const CodeRange& r : ranges_) {
    if (r.lo > limit) break;
    if (r.lo > next) gaps.push_back({next, r.lo - 1});
    next = r.hi + 1;
  }
  if (next <= limit) gaps.push_back({next, limit});
  // from_ranges removes the surrogate gap that every normalized set leaves.
  return from_ranges(std::move(gaps));
}

CodeSet CodeSet::minus(const CodeSet& other) const {
  return intersected(other.complement());
}

CodeSet CodeSet::symmetric_difference(const CodeSet& other) const {
  return minus(other).united(other.minus(*this));
}

bool CodeSet::contains(char32_t c) const {
  // The range just before the first one starting above c is the only candidate.
  auto it = std::upper_bound(ranges_.begin(), ranges_.end(), c,
                             [](char32_t v, const CodeRange& r) { return v < r.lo; });
  if (it == ranges_.begin()) return false;
  --it;
  return c <= it->hi;
}

// all() has no surrogates, so a set of everything else counts as all.
bool CodeSet::is_all() const { return *this == all(); }

}  // namespace zandrelo::regex
