// zandrelo/unicode/sets.hpp — whole sets of code points by property, and
// simple case folding, for the regular-expression layer's classes.
//
// unicode.hpp answers for one code point; this enumerates every code point
// that has a property value, as ranges, so that a class such as \p{Greek}
// can be written out or checked against another library's tables. Names are
// Unicode's aliases, matched loosely (case, blanks, '_' and '-' ignored):
// "White_Space", "whitespace" and "WSpace" name the same property.
//
//   auto greek = unicode::script_set("grek", false);  // {{0x370, 0x373}, ...}, "Greek"
//   unicode::simple_case_fold(U'ẞ')                   // U'ß'
//
// The sets are those of the system's ICU (ICU 72: Unicode 15.0); nothing
// depends on a locale, and everything may run on any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrelo::unicode {

struct CodePointRange {
  char32_t first;
  char32_t last;  // inclusive
  friend bool operator==(const CodePointRange&, const CodePointRange&) = default;
};
// Ascending and disjoint.
using CodePointRanges = std::vector<CodePointRange>;

// What a property name names.
enum class PropertyKind : std::uint8_t {
  Unknown,  // no Unicode property
  // One of the binary properties of PropList, DerivedCoreProperties and the
  // emoji data (Alphabetic, Dash, Emoji, White_Space, ...); the contributory
  // Other_* properties are not in ICU, so their names are Unknown.
  Binary,
  GeneralCategory,
  Script,
  ScriptExtensions,
  Age,
  GraphemeClusterBreak,
  WordBreak,
  SentenceBreak,
  Unsupported,  // a property of another kind ("Bidi_Class", "Name", ...)
};
[[nodiscard]] PropertyKind property_kind(std::string_view name);

// A set and the name Unicode gives it.
struct NamedRanges {
  CodePointRanges ranges;
  std::string name;
};

// The code points that have a binary property (PropertyKind::Binary), and
// its long name ("White_Space" for "wspace"); nothing for another name.
[[nodiscard]] std::optional<NamedRanges> binary_property_set(std::string_view name);

// The code points of a general category or of a group of them ("Lu",
// "uppercaseletter", "L", "LC", "punct"), with its short name ("Lu", "L",
// "LC", "P"); nothing when the value is none.
[[nodiscard]] std::optional<NamedRanges> general_category_set(std::string_view value);

struct ScriptRanges {
  CodePointRanges ranges;
  std::string name;  // the long name: "Greek" for "grek"
  bool common_or_inherited = false;  // the script is Common (Zyyy) or Inherited (Zinh)
};

// The code points of a Unicode script ("Greek", "grek"): those whose Script
// is it, or with `extensions` those whose Script_Extensions list it.
// Nothing for a name that is no Unicode script, also for ISO 15924 codes
// that no character has ("Hans", "Latf"); Katakana_Or_Hiragana is a script
// that no character has, and gives an empty set.
[[nodiscard]] std::optional<ScriptRanges> script_set(std::string_view value, bool extensions);

// The code points assigned in Unicode `version` ("6.1") or earlier: the Age
// property, cumulative. Any version number is read as one ("1.7", which
// Unicode never had, gives what 1.1 assigned), so the caller checks the
// version first; nothing only when ICU fails.
[[nodiscard]] std::optional<CodePointRanges> age_set(std::string_view version);

// The code points with one value ("ALetter", "cr") of `property`, which is
// GraphemeClusterBreak, WordBreak or SentenceBreak; nothing for another
// property or a value it does not have.
[[nodiscard]] std::optional<CodePointRanges> break_property_set(PropertyKind property, std::string_view value);

// Simple case folding: the mappings CaseFolding.txt marks C and S, one code
// point to one ("A" to "a", "ẞ" to "ß"); "ß" stays "ß" (its full folding
// "ss" is two). A code point without a folding maps to itself.
[[nodiscard]] char32_t simple_case_fold(char32_t code_point);

}  // namespace zandrelo::unicode
