// The value of one character class: its exact set, and a PCRE2 spelling.
//
// `exact` is the meaning. The spelling is `[` `^`? items extra `]`: PCRE2
// property items (tested through PCRE2's tables, fast for any character) and
// explicit ranges. Invariant: exact == (negated ? complement : identity) of
// (union of the items' sets, and extra). A class with no items is spelled by
// its ranges alone; set operations leave only that form.
#pragma once

#include <string>
#include <vector>

#include "code_set.hpp"
#include "unicode_sets.hpp"

namespace zandrelo::regex {

struct PropertyItem {
  std::string name;  // as inside \p{...}
  bool negated;      // \P{...}
  CodeSet set;       // the characters the item matches
};

struct ClassValue {
  CodeSet exact;
  std::vector<PropertyItem> items;
  CodeSet extra;
  bool negated = false;

  static ClassValue of_set(CodeSet set);
  // A named class, spelled as a PCRE2 property when it has a PCRE2 name.
  static ClassValue of_named(const unicode::NamedClass& named);
  static ClassValue of_named_union(const std::vector<unicode::NamedClass>& parts);

  ClassValue united(const ClassValue& other) const;
  ClassValue negated_value(char32_t limit = kMaxScalar) const;
  // Closes the class under simple case folding (Unicode or ASCII only).
  ClassValue folded(bool ascii_only) const;
};

}  // namespace zandrelo::regex
