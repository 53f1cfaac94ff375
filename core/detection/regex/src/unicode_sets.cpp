/*
 * Resolves the dialect's loosely written Unicode class names to code-point sets and provides
 * simple case-fold closures over those sets. Each name is normalized first. It is then routed by
 * the property kind that the core unicode library reports to a binary, category, script, age or
 * break lookup. Each lookup turns the library's ranges into a CodeSet through code_set and
 * attaches a PCRE2 spelling only where PCRE2 agrees with the data. The Perl classes and the fold
 * table are built once, in function-local statics, on first use. fold_closure, has_case and
 * fold_key all read that one sorted fold table.
 */
#include "unicode_sets.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "zandrelo/unicode/sets.hpp"

namespace zandrelo::regex::unicode {
namespace {

// The loose name rule of the dialect (see the header).
std::string normalize(std::string_view name) {
  // A leading "is" in either case is stripped only at the very start, so "Is_Greek" becomes
  // "greek" while "Greek_is" keeps its letters.
  std::size_t start = 0;
  bool had_is = false;
  if (name.size() >= 2 && (name[0] == 'i' || name[0] == 'I') && (name[1] == 's' || name[1] == 'S')) {
    start = 2;
    had_is = true;
  }
  std::string out;
  for (std::size_t i = start; i < name.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(name[i]);
    // Each byte of 0x80 or above is skipped on its own, so a multi-byte UTF-8 letter vanishes
    // entirely rather than leaving a partial sequence.
    if (b == ' ' || b == '_' || b == '-' || b >= 0x80) continue;
    out.push_back(b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : static_cast<char>(b));
  }
  // "isc" is the alias of ISO_Comment, not "is" + "c" (the Other category).
  if (had_is && out == "c") out = "isc";
  return out;
}

namespace u = ::zandrelo::unicode;

// Copies the library's ranges one for one into CodeRange and lets CodeSet::from_ranges build the
// set.
CodeSet code_set(const u::CodePointRanges& from) {
  std::vector<CodeRange> ranges;
  ranges.reserve(from.size());
  for (const u::CodePointRange& r : from) ranges.push_back({r.first, r.last});
  return CodeSet::from_ranges(std::move(ranges));
}

// `name` must name a supported binary property.
std::optional<NamedClass> binary_class(std::string_view name) {
  auto set = u::binary_property_set(name);
  if (!set) return std::nullopt;
  // pcre2_name starts empty, which means the set is written out as ranges unless a spelling is
  // assigned below.
  NamedClass c{code_set(set->ranges), {}, false};
  // PCRE2 10.42 derives Bidi_Mirrored from the mirroring pairs only.
  if (set->name != "Bidi_Mirrored") c.pcre2_name = std::move(set->name);
  return c;
}

// The library's canonical name becomes the PCRE2 spelling, so "lc" resolves to category "LC" and
// is spelled "L&".
std::optional<NamedClass> category_class(std::string_view value) {
  auto set = u::general_category_set(value);
  if (!set) return std::nullopt;
  // PCRE2 spells the cased letters L&.
  return NamedClass{code_set(set->ranges), set->name == "LC" ? "L&" : std::move(set->name), false};
}

// "any", "ascii" and "assigned" are checked before the library because they are not general
// categories. The value arrives already lowercased by normalize.
std::optional<NamedClass> general_category(const std::string& value) {
  if (value == "any") return NamedClass{CodeSet::all(), {}, false};
  if (value == "ascii") return NamedClass{CodeSet::range(0, 0x7F), {}, false};
  if (value == "assigned") {
    auto unassigned = category_class("Cn");
    if (!unassigned) return std::nullopt;
    // Assigned is the complement of Cn, spelled for PCRE2 as Cn with pcre2_negated set, so it is
    // written \P{Cn}. If Cn cannot be found, Assigned is refused too.
    return NamedClass{unassigned->set.complement(), "Cn", true};
  }
  return category_class(value);
}

std::optional<NamedClass> script_class(const std::string& value, bool extensions) {
  auto set = u::script_set(value, extensions);
  if (!set) return std::nullopt;
  NamedClass c{code_set(set->ranges), {}, false};
  // PCRE2 puts every character of script Common (Inherited) into scx:Common
  // (scx:Inherited), also those whose extensions list other scripts.
  const bool pcre2_differs = extensions && set->common_or_inherited;
  // With extensions, a Common or Inherited result gets no PCRE2 name and is written out. Every
  // other script is spelled with the "sc:" or "scx:" prefix and the library's name.
  if (!pcre2_differs) c.pcre2_name = (extensions ? "scx:" : "sc:") + set->name;
  return c;
}

std::optional<NamedClass> age_class(const std::string& value) {
  // The versions of the Unicode Age values; a value is written "6.1" or "V6_1".
  static constexpr std::pair<int, int> kVersions[] = {
      {1, 1},  {2, 0},  {2, 1},  {3, 0},  {3, 1},  {3, 2},  {4, 0},  {4, 1},  {5, 0},
      {5, 1},  {5, 2},  {6, 0},  {6, 1},  {6, 2},  {6, 3},  {7, 0},  {8, 0},  {9, 0},
      {10, 0}, {11, 0}, {12, 0}, {12, 1}, {13, 0}, {14, 0}, {15, 0},
  };
  // Both spellings are built for each version and compared with the normalized value. "6.1" keeps
  // its dot, and "V6_1" has become "v61". 11.0 gives "v110", so it cannot collide with 1.1's
  // "v11". A value matching no listed version yields nothing.
  for (const auto& [major, minor] : kVersions) {
    const std::string dotted = std::to_string(major) + "." + std::to_string(minor);
    const std::string named = "v" + std::to_string(major) + std::to_string(minor);
    if (value != dotted && value != named) continue;
    // The library is always queried with the dotted form, whichever spelling matched.
    auto set = u::age_set(dotted);
    if (!set) return std::nullopt;
    return NamedClass{code_set(*set), {}, false};
  }
  return std::nullopt;
}

// The break property kind is passed through unchanged. The result has no PCRE2 name, so it is
// always written out.
std::optional<NamedClass> break_class(u::PropertyKind property, const std::string& value) {
  auto set = u::break_property_set(property, value);
  if (!set) return std::nullopt;
  return NamedClass{code_set(*set), {}, false};
}

// Characters whose simple-folding class has more than one member, with the
// class's key (the character they all fold to), sorted by character.
struct FoldTable {
  // Pairs of (character, key), sorted and free of duplicates, so find can binary-search by
  // character.
  std::vector<std::pair<char32_t, char32_t>> entries;

  FoldTable() {
    // Every character that simple folding changes also changes under full
    // folding, so Changes_When_Casefolded holds them all.
    const auto changing = u::binary_property_set("Changes_When_Casefolded");
    // If the library lacks this property, the table stays empty. has_case is then false
    // everywhere, and fold_closure returns its input unchanged.
    if (!changing) return;
    for (const u::CodePointRange& r : changing->ranges) {
      for (char32_t c = r.first; c <= r.last; ++c) {
        const char32_t f = u::simple_case_fold(c);
        if (f == c) continue;
        entries.emplace_back(c, f);
        // The key is added mapping to itself because it may not change under folding. For example,
        // 'K' and U+212A both fold to 'k', giving (K,k), (U+212A,k) and (k,k) twice before the
        // dedup.
        entries.emplace_back(f, f);  // the key belongs to its class
      }
    }
    // Sorting then std::unique removes the repeated key entries, so each pair appears once.
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
  }

  const std::pair<char32_t, char32_t>* find(char32_t c) const {
    // Searching with key 0 lands on the first entry for c, since every key compares at or above 0.
    auto it = std::lower_bound(entries.begin(), entries.end(), std::make_pair(c, char32_t{0}));
    if (it == entries.end() || it->first != c) return nullptr;
    return &*it;
  }
};

// Built on the first call; C++ initializes a function-local static once, even with concurrent
// callers.
const FoldTable& fold_table() {
  static const FoldTable table;
  return table;
}

}  // namespace

std::optional<NamedClass> lookup(std::string_view name) {
  const std::string norm = normalize(name);
  // "cf", "sc" and "lc" bypass property_kind, so they cannot be taken as property names and fall
  // through to the categories. A binary property returns its class. Any other recognized kind,
  // such as a bare property name without a value, is refused. Only names that no kind claims go on
  // to category and then script.
  if (norm != "cf" && norm != "sc" && norm != "lc") {
    const u::PropertyKind kind = u::property_kind(norm);
    if (kind == u::PropertyKind::Binary) return binary_class(norm);
    if (kind != u::PropertyKind::Unknown) return std::nullopt;
  }
  if (auto c = general_category(norm)) return c;
  return script_class(norm, false);
}

std::optional<NamedClass> lookup(std::string_view property, std::string_view value) {
  const std::string pname = normalize(property);
  const std::string pvalue = normalize(value);
  const u::PropertyKind p = u::property_kind(pname);
  // The normalized property name picks which lookup reads the normalized value. A binary property
  // given a value is refused.
  switch (p) {
    case u::PropertyKind::GeneralCategory:
      return general_category(pvalue);
    case u::PropertyKind::Script:
      return script_class(pvalue, false);
    case u::PropertyKind::ScriptExtensions:
      return script_class(pvalue, true);
    case u::PropertyKind::Age:
      return age_class(pvalue);
    case u::PropertyKind::GraphemeClusterBreak:
    case u::PropertyKind::WordBreak:
    case u::PropertyKind::SentenceBreak:
      return break_class(p, pvalue);
    case u::PropertyKind::Unknown:
    case u::PropertyKind::Binary:
    case u::PropertyKind::Unsupported:
      return std::nullopt;
  }
  // Reached only when the kind is outside the listed enumerators.
  return std::nullopt;
}

// Built once by dereferencing the Nd lookup.
const NamedClass& decimal_digit() {
  static const NamedClass c = *category_class("Nd");
  return c;
}

const NamedClass& white_space() {
  static const NamedClass c = *binary_class("White_Space");
  return c;
}

// Lists the parts of \w in this order: Alphabetic, marks, Nd, Pc and Join_Control.
const std::vector<NamedClass>& word_parts() {
  static const std::vector<NamedClass> parts = {
      *binary_class("Alphabetic"), *category_class("M"), *category_class("Nd"),
      *category_class("Pc"), *binary_class("Join_Control"),
  };
  return parts;
}

const CodeSet& word() {
  // The union of every word part, computed once.
  static const CodeSet set = [] {
    CodeSet s;
    for (const NamedClass& part : word_parts()) s.add(part.set);
    return s;
  }();
  return set;
}

// Works in two passes. The first collects the keys of every member with a fold class. The second
// adds every table entry whose key was collected. For {k}, the first pass collects key k, and the
// second adds K, k and U+212A. Members without case are kept through set.ranges().
CodeSet fold_closure(const CodeSet& set) {
  const FoldTable& table = fold_table();
  std::vector<char32_t> keys;
  for (const auto& [c, key] : table.entries) {
    if (set.contains(c)) keys.push_back(key);
  }
  // When no member has case, the set is returned unchanged without rebuilding.
  if (keys.empty()) return set;
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  std::vector<CodeRange> ranges(set.ranges());
  for (const auto& [c, key] : table.entries) {
    if (std::binary_search(keys.begin(), keys.end(), key)) ranges.push_back({c, c});
  }
  return CodeSet::from_ranges(std::move(ranges));
}

// Only the 26 ASCII letter pairs are closed: if either case is present, both are added. [a-c]
// gains A-C, and U+212A is never added.
CodeSet ascii_fold_closure(const CodeSet& set) {
  std::vector<CodeRange> ranges(set.ranges());
  for (char32_t c = 'A'; c <= 'Z'; ++c) {
    const char32_t lower = c - 'A' + 'a';
    if (set.contains(c) || set.contains(lower)) {
      ranges.push_back({c, c});
      ranges.push_back({lower, lower});
    }
  }
  return CodeSet::from_ranges(std::move(ranges));
}

// True for any character in the table, that is, one that folding changes or the key of a class.
bool has_case(char32_t c) { return fold_table().find(c) != nullptr; }

// Characters with no entry are their own key, so distinct caseless characters keep distinct keys.
char32_t fold_key(char32_t c) {
  const auto* entry = fold_table().find(c);
  return entry ? entry->second : c;
}

}  // namespace zandrelo::regex::unicode
