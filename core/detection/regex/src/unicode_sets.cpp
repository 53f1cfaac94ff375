#include "unicode_sets.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/uset.h>

namespace zandrelo::regex::unicode {
namespace {

// The loose name rule of the dialect (see the header).
std::string normalize(std::string_view name) {
  std::size_t start = 0;
  bool had_is = false;
  if (name.size() >= 2 && (name[0] == 'i' || name[0] == 'I') && (name[1] == 's' || name[1] == 'S')) {
    start = 2;
    had_is = true;
  }
  std::string out;
  for (std::size_t i = start; i < name.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(name[i]);
    if (b == ' ' || b == '_' || b == '-' || b >= 0x80) continue;
    out.push_back(b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : static_cast<char>(b));
  }
  // "isc" is the alias of ISO_Comment, not "is" + "c" (the Other category).
  if (had_is && out == "c") out = "isc";
  return out;
}

struct USetOwner {
  USet* set = uset_openEmpty();
  ~USetOwner() { uset_close(set); }
  USetOwner() = default;
  USetOwner(const USetOwner&) = delete;
  USetOwner& operator=(const USetOwner&) = delete;
};

CodeSet to_code_set(const USet* set) {
  std::vector<CodeRange> ranges;
  const int32_t n = uset_getItemCount(set);
  ranges.reserve(static_cast<std::size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    UChar32 lo = 0;
    UChar32 hi = 0;
    UErrorCode ec = U_ZERO_ERROR;
    // Items that are strings (length > 0) never occur in property sets.
    if (uset_getItem(set, i, &lo, &hi, nullptr, 0, &ec) == 0 && U_SUCCESS(ec)) {
      ranges.push_back({static_cast<char32_t>(lo), static_cast<char32_t>(hi)});
    }
  }
  return CodeSet::from_ranges(std::move(ranges));
}

std::optional<CodeSet> int_property_set(UProperty property, int32_t value) {
  USetOwner s;
  UErrorCode ec = U_ZERO_ERROR;
  uset_applyIntPropertyValue(s.set, property, value, &ec);
  if (U_FAILURE(ec)) return std::nullopt;
  return to_code_set(s.set);
}

// The binary properties of the dialect (PropList, DerivedCoreProperties and
// the emoji data). The contributory Other_* properties are not in ICU.
constexpr std::array kBinaryProperties = {
    UCHAR_ALPHABETIC, UCHAR_ASCII_HEX_DIGIT, UCHAR_BIDI_CONTROL, UCHAR_BIDI_MIRRORED,
    UCHAR_CASE_IGNORABLE, UCHAR_CASED, UCHAR_CHANGES_WHEN_CASEFOLDED,
    UCHAR_CHANGES_WHEN_CASEMAPPED, UCHAR_CHANGES_WHEN_LOWERCASED,
    UCHAR_CHANGES_WHEN_TITLECASED, UCHAR_CHANGES_WHEN_UPPERCASED, UCHAR_DASH,
    UCHAR_DEFAULT_IGNORABLE_CODE_POINT, UCHAR_DEPRECATED, UCHAR_DIACRITIC, UCHAR_EMOJI,
    UCHAR_EMOJI_COMPONENT, UCHAR_EMOJI_MODIFIER, UCHAR_EMOJI_MODIFIER_BASE,
    UCHAR_EMOJI_PRESENTATION, UCHAR_EXTENDED_PICTOGRAPHIC, UCHAR_EXTENDER,
    UCHAR_GRAPHEME_BASE, UCHAR_GRAPHEME_EXTEND, UCHAR_GRAPHEME_LINK, UCHAR_HEX_DIGIT,
    UCHAR_HYPHEN, UCHAR_IDS_BINARY_OPERATOR, UCHAR_IDS_TRINARY_OPERATOR, UCHAR_ID_CONTINUE,
    UCHAR_ID_START, UCHAR_IDEOGRAPHIC, UCHAR_JOIN_CONTROL, UCHAR_LOGICAL_ORDER_EXCEPTION,
    UCHAR_LOWERCASE, UCHAR_MATH, UCHAR_NONCHARACTER_CODE_POINT, UCHAR_PATTERN_SYNTAX,
    UCHAR_PATTERN_WHITE_SPACE, UCHAR_PREPENDED_CONCATENATION_MARK, UCHAR_QUOTATION_MARK,
    UCHAR_RADICAL, UCHAR_REGIONAL_INDICATOR, UCHAR_S_TERM, UCHAR_SOFT_DOTTED,
    UCHAR_TERMINAL_PUNCTUATION, UCHAR_UNIFIED_IDEOGRAPH, UCHAR_UPPERCASE,
    UCHAR_VARIATION_SELECTOR, UCHAR_WHITE_SPACE, UCHAR_XID_CONTINUE, UCHAR_XID_START,
};

std::optional<NamedClass> binary_class(UProperty property) {
  auto set = int_property_set(property, 1);
  if (!set) return std::nullopt;
  NamedClass c{std::move(*set), {}, false};
  // PCRE2 10.42 derives Bidi_Mirrored from the mirroring pairs only.
  if (property != UCHAR_BIDI_MIRRORED) {
    if (const char* name = u_getPropertyName(property, U_LONG_PROPERTY_NAME)) c.pcre2_name = name;
  }
  return c;
}

std::optional<NamedClass> category_class(int32_t mask) {
  auto set = int_property_set(UCHAR_GENERAL_CATEGORY_MASK, mask);
  if (!set) return std::nullopt;
  NamedClass c{std::move(*set), {}, false};
  static constexpr std::pair<int32_t, const char*> kGroups[] = {
      {U_GC_L_MASK, "L"}, {U_GC_LC_MASK, "L&"}, {U_GC_M_MASK, "M"}, {U_GC_N_MASK, "N"},
      {U_GC_P_MASK, "P"}, {U_GC_S_MASK, "S"},   {U_GC_Z_MASK, "Z"}, {U_GC_C_MASK, "C"},
  };
  for (const auto& [group, name] : kGroups) {
    if (mask == group) c.pcre2_name = name;
  }
  if (c.pcre2_name.empty() && mask != 0 && (mask & (mask - 1)) == 0) {
    int32_t index = 0;
    while ((mask >> index) != 1) ++index;
    if (const char* name = u_getPropertyValueName(UCHAR_GENERAL_CATEGORY, index, U_SHORT_PROPERTY_NAME)) {
      c.pcre2_name = name;
    }
  }
  return c;
}

std::optional<NamedClass> general_category(const std::string& value) {
  if (value == "any") return NamedClass{CodeSet::all(), {}, false};
  if (value == "ascii") return NamedClass{CodeSet::range(0, 0x7F), {}, false};
  if (value == "assigned") {
    auto unassigned = category_class(U_GC_CN_MASK);
    if (!unassigned) return std::nullopt;
    return NamedClass{unassigned->set.complement(), "Cn", true};
  }
  const int32_t mask = u_getPropertyValueEnum(UCHAR_GENERAL_CATEGORY_MASK, value.c_str());
  if (mask == UCHAR_INVALID_CODE) return std::nullopt;
  return category_class(mask);
}

// ICU also knows ISO 15924 codes that are no Unicode script ("Hans",
// "Latf"): no character has them. Katakana_Or_Hiragana is a Unicode script
// value that no character has either.
bool is_unicode_script(int32_t script) {
  if (script == USCRIPT_KATAKANA_OR_HIRAGANA) return true;
  const auto set = int_property_set(UCHAR_SCRIPT, script);
  const auto extensions = int_property_set(UCHAR_SCRIPT_EXTENSIONS, script);
  return (set && !set->empty()) || (extensions && !extensions->empty());
}

std::optional<NamedClass> script_class(const std::string& value, bool extensions) {
  const int32_t script = u_getPropertyValueEnum(UCHAR_SCRIPT, value.c_str());
  if (script == UCHAR_INVALID_CODE || !is_unicode_script(script)) return std::nullopt;
  auto set = int_property_set(extensions ? UCHAR_SCRIPT_EXTENSIONS : UCHAR_SCRIPT, script);
  if (!set) return std::nullopt;
  NamedClass c{std::move(*set), {}, false};
  const std::string longname = u_getPropertyValueName(UCHAR_SCRIPT, script, U_LONG_PROPERTY_NAME);
  // PCRE2 puts every character of script Common (Inherited) into scx:Common
  // (scx:Inherited), also those whose extensions list other scripts.
  const bool pcre2_differs = extensions && (script == USCRIPT_COMMON || script == USCRIPT_INHERITED);
  if (!pcre2_differs) c.pcre2_name = (extensions ? "scx:" : "sc:") + longname;
  return c;
}

std::optional<NamedClass> age_class(const std::string& value) {
  // The versions of the Unicode Age values; a value is written "6.1" or "V6_1".
  static constexpr std::pair<int, int> kVersions[] = {
      {1, 1},  {2, 0},  {2, 1},  {3, 0},  {3, 1},  {3, 2},  {4, 0},  {4, 1},  {5, 0},
      {5, 1},  {5, 2},  {6, 0},  {6, 1},  {6, 2},  {6, 3},  {7, 0},  {8, 0},  {9, 0},
      {10, 0}, {11, 0}, {12, 0}, {12, 1}, {13, 0}, {14, 0}, {15, 0},
  };
  for (const auto& [major, minor] : kVersions) {
    const std::string dotted = std::to_string(major) + "." + std::to_string(minor);
    const std::string named = "v" + std::to_string(major) + std::to_string(minor);
    if (value != dotted && value != named) continue;
    std::u16string key = u"Age";
    std::u16string version(dotted.begin(), dotted.end());
    USetOwner s;
    UErrorCode ec = U_ZERO_ERROR;
    uset_applyPropertyAlias(s.set, key.data(), static_cast<int32_t>(key.size()), version.data(),
                            static_cast<int32_t>(version.size()), &ec);
    if (U_FAILURE(ec)) return std::nullopt;
    return NamedClass{to_code_set(s.set), {}, false};
  }
  return std::nullopt;
}

std::optional<NamedClass> enumerated_class(UProperty property, const std::string& value) {
  const int32_t v = u_getPropertyValueEnum(property, value.c_str());
  if (v == UCHAR_INVALID_CODE) return std::nullopt;
  auto set = int_property_set(property, v);
  if (!set) return std::nullopt;
  return NamedClass{std::move(*set), {}, false};
}

// Characters whose simple-folding class has more than one member, with the
// class's key (the character they all fold to), sorted by character.
struct FoldTable {
  std::vector<std::pair<char32_t, char32_t>> entries;

  FoldTable() {
    // Every character that simple folding changes also changes under full
    // folding, so Changes_When_Casefolded holds them all.
    const auto changing = int_property_set(UCHAR_CHANGES_WHEN_CASEFOLDED, 1);
    if (!changing) return;
    for (const CodeRange& r : changing->ranges()) {
      for (char32_t c = r.lo; c <= r.hi; ++c) {
        const auto f = static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
        if (f == c) continue;
        entries.emplace_back(c, f);
        entries.emplace_back(f, f);  // the key belongs to its class
      }
    }
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
  }

  const std::pair<char32_t, char32_t>* find(char32_t c) const {
    auto it = std::lower_bound(entries.begin(), entries.end(), std::make_pair(c, char32_t{0}));
    if (it == entries.end() || it->first != c) return nullptr;
    return &*it;
  }
};

const FoldTable& fold_table() {
  static const FoldTable table;
  return table;
}

}  // namespace

std::optional<NamedClass> lookup(std::string_view name) {
  const std::string norm = normalize(name);
  if (norm != "cf" && norm != "sc" && norm != "lc") {
    const UProperty property = u_getPropertyEnum(norm.c_str());
    if (property != UCHAR_INVALID_CODE) {
      if (std::find(kBinaryProperties.begin(), kBinaryProperties.end(), property) == kBinaryProperties.end()) {
        return std::nullopt;
      }
      return binary_class(property);
    }
  }
  if (auto c = general_category(norm)) return c;
  return script_class(norm, false);
}

std::optional<NamedClass> lookup(std::string_view property, std::string_view value) {
  const std::string pname = normalize(property);
  const std::string pvalue = normalize(value);
  const UProperty p = u_getPropertyEnum(pname.c_str());
  switch (p) {
    case UCHAR_GENERAL_CATEGORY:
    case UCHAR_GENERAL_CATEGORY_MASK:
      return general_category(pvalue);
    case UCHAR_SCRIPT:
      return script_class(pvalue, false);
    case UCHAR_SCRIPT_EXTENSIONS:
      return script_class(pvalue, true);
    case UCHAR_AGE:
      return age_class(pvalue);
    case UCHAR_GRAPHEME_CLUSTER_BREAK:
    case UCHAR_WORD_BREAK:
    case UCHAR_SENTENCE_BREAK:
      return enumerated_class(p, pvalue);
    default:
      return std::nullopt;
  }
}

const NamedClass& decimal_digit() {
  static const NamedClass c = *category_class(U_GC_ND_MASK);
  return c;
}

const NamedClass& white_space() {
  static const NamedClass c = *binary_class(UCHAR_WHITE_SPACE);
  return c;
}

const std::vector<NamedClass>& word_parts() {
  static const std::vector<NamedClass> parts = {
      *binary_class(UCHAR_ALPHABETIC), *category_class(U_GC_M_MASK), *category_class(U_GC_ND_MASK),
      *category_class(U_GC_PC_MASK), *binary_class(UCHAR_JOIN_CONTROL),
  };
  return parts;
}

const CodeSet& word() {
  static const CodeSet set = [] {
    CodeSet s;
    for (const NamedClass& part : word_parts()) s.add(part.set);
    return s;
  }();
  return set;
}

CodeSet fold_closure(const CodeSet& set) {
  const FoldTable& table = fold_table();
  std::vector<char32_t> keys;
  for (const auto& [c, key] : table.entries) {
    if (set.contains(c)) keys.push_back(key);
  }
  if (keys.empty()) return set;
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  std::vector<CodeRange> ranges(set.ranges());
  for (const auto& [c, key] : table.entries) {
    if (std::binary_search(keys.begin(), keys.end(), key)) ranges.push_back({c, c});
  }
  return CodeSet::from_ranges(std::move(ranges));
}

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

bool has_case(char32_t c) { return fold_table().find(c) != nullptr; }

char32_t fold_key(char32_t c) {
  const auto* entry = fold_table().find(c);
  return entry ? entry->second : c;
}

}  // namespace zandrelo::regex::unicode
