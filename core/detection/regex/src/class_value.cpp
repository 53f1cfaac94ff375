/*
 * Builds class values and combines them while keeping the exact set and its PCRE2 spelling in
 * step. Values start from a bare set or a named class, and united, negated_value and folded each
 * return a new value. Negation stays a flag only over the full scalar range; otherwise a change
 * falls back to the ranges-only form.
 */
#include "class_value.hpp"

#include <utility>

namespace zandrelo::regex {
namespace {

// The same value spelled without negation, so it can join a union.
ClassValue positive(const ClassValue& v) {
  if (!v.negated) return v;
  // One item with no ranges flips the item's own sign, so [^\p{L}] becomes [\P{L}]; anything else
  // is respelled from its exact set.
  if (v.items.size() == 1 && v.extra.empty()) {
    ClassValue p;
    p.exact = v.exact;
    p.items = {PropertyItem{v.items[0].name, !v.items[0].negated, v.exact}};
    return p;
  }
  return ClassValue::of_set(v.exact);
}

}  // namespace

// Setting both exact and extra to the set keeps the invariant with no items.
ClassValue ClassValue::of_set(CodeSet set) {
  ClassValue v;
  v.exact = set;
  v.extra = std::move(set);
  return v;
}

ClassValue ClassValue::of_named(const unicode::NamedClass& named) {
  if (named.pcre2_name.empty()) return of_set(named.set);
  ClassValue v;
  v.exact = named.set;
  v.items = {PropertyItem{named.pcre2_name, named.pcre2_negated, named.set}};
  return v;
}

ClassValue ClassValue::of_named_union(const std::vector<unicode::NamedClass>& parts) {
  ClassValue v;
  for (const auto& part : parts) v = v.united(of_named(part));
  return v;
}

ClassValue ClassValue::united(const ClassValue& other) const {
  ClassValue a = positive(*this);
  const ClassValue b = positive(other);
  a.exact.add(b.exact);
  a.items.insert(a.items.end(), b.items.begin(), b.items.end());
  a.extra.add(b.extra);
  return a;
}

ClassValue ClassValue::negated_value(char32_t limit) const {
  // Under a byte limit such as 0xFF, the complement is spelled as plain ranges.
  if (limit != kMaxScalar) return of_set(exact.complement(limit));
  ClassValue v = *this;
  v.exact = exact.complement();
  v.negated = !negated;
  return v;
}

ClassValue ClassValue::folded(bool ascii_only) const {
  CodeSet closed = ascii_only ? unicode::ascii_fold_closure(exact) : unicode::fold_closure(exact);
  // When folding adds nothing, the items are kept. A negated value cannot take the added
  // characters into extra, so it falls back to ranges.
  if (closed == exact) return *this;
  if (negated) return of_set(std::move(closed));
  ClassValue v = *this;
  v.extra.add(closed.minus(exact));
  v.exact = std::move(closed);
  return v;
}

}  // namespace zandrelo::regex
