// A set of Unicode scalar values as sorted, disjoint, non-touching ranges.
//
// Classes are evaluated to these sets before anything is written for PCRE2,
// so set operations, negation and case folding have one exact meaning that
// does not depend on how PCRE2 treats its own classes.
#pragma once

#include <cstddef>
#include <vector>

namespace zandrelo::regex {

inline constexpr char32_t kMaxScalar = 0x10FFFF;

struct CodeRange {
  char32_t lo;
  char32_t hi;  // inclusive
  bool operator==(const CodeRange&) const = default;
};

class CodeSet {
 public:
  CodeSet() = default;
  static CodeSet of(char32_t c) { return range(c, c); }
  // Surrogates are never members: a range across them is split.
  static CodeSet range(char32_t lo, char32_t hi);
  static CodeSet all();
  // Any ranges, in any order, overlapping or not.
  static CodeSet from_ranges(std::vector<CodeRange> ranges);

  void add(char32_t lo, char32_t hi);
  void add(const CodeSet& other);

  CodeSet united(const CodeSet& other) const;
  CodeSet intersected(const CodeSet& other) const;
  CodeSet minus(const CodeSet& other) const;
  CodeSet symmetric_difference(const CodeSet& other) const;
  // The complement within the scalar values below or at `limit` (kMaxScalar,
  // or 0xFF for the byte classes of the dialect's non-Unicode mode).
  CodeSet complement(char32_t limit = kMaxScalar) const;

  bool contains(char32_t c) const;
  bool empty() const { return ranges_.empty(); }
  bool is_all() const;
  char32_t max() const { return ranges_.back().hi; }  // not for an empty set
  const std::vector<CodeRange>& ranges() const { return ranges_; }
  bool operator==(const CodeSet&) const = default;

 private:
  // Sorts, merges and cuts out the surrogates.
  void normalize();
  std::vector<CodeRange> ranges_;
};

}  // namespace zandrelo::regex
