/*
 * Builds whole code-point sets from ICU's property data and returns them as ascending inclusive
 * ranges. Each public lookup first resolves a property or value name through ICU's loose name
 * matching. It then fills a fresh USet held by a USetOwner and flattens it with ranges_of. An
 * unknown name or an ICU error becomes an empty optional. property_kind lets a caller classify a
 * name before choosing which set function to call. simple_case_fold is a separate per-code-point
 * mapping.
 */
#include "zandrelo/unicode/sets.hpp"

#include <algorithm>
#include <array>
#include <string>

#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/uset.h>

namespace zandrelo::unicode {
namespace {

// Owns one ICU set and closes it when the scope ends, early failure returns included; copying is
// deleted so two owners never close the same set.
struct USetOwner {
  USet* set = uset_openEmpty();
  ~USetOwner() { uset_close(set); }
  USetOwner() = default;
  USetOwner(const USetOwner&) = delete;
  USetOwner& operator=(const USetOwner&) = delete;
};

// Reads ICU's items in order, so the ranges come out ascending; an item whose read fails is
// skipped rather than reported.
CodePointRanges ranges_of(const USet* set) {
  CodePointRanges ranges;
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
  return ranges;
}

// Collects the code points whose integer property equals value; any ICU error becomes nullopt
// instead of a partial set.
std::optional<CodePointRanges> int_property_set(UProperty property, int32_t value) {
  USetOwner s;
  UErrorCode ec = U_ZERO_ERROR;
  uset_applyIntPropertyValue(s.set, property, value, &ec);
  if (U_FAILURE(ec)) return std::nullopt;
  return ranges_of(s.set);
}

// ICU's name lookups need a terminated string.
UProperty property_enum(std::string_view name) { return u_getPropertyEnum(std::string(name).c_str()); }
// Returns UCHAR_INVALID_CODE when ICU knows no such value name for the property; every caller
// checks for it before building a set.
int32_t value_enum(UProperty property, std::string_view value) {
  return u_getPropertyValueEnum(property, std::string(value).c_str());
}

// Only these properties may be asked for by name. A binary property missing here is classed
// Unsupported and refused by binary_property_set.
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

bool is_supported_binary(UProperty property) {
  return std::find(kBinaryProperties.begin(), kBinaryProperties.end(), property) != kBinaryProperties.end();
}

// ICU also knows ISO 15924 codes that are no Unicode script ("Hans",
// "Latf"): no character has them. Katakana_Or_Hiragana is a Unicode script
// value that no character has either.
bool is_unicode_script(int32_t script) {
  if (script == USCRIPT_KATAKANA_OR_HIRAGANA) return true;
  const auto set = int_property_set(UCHAR_SCRIPT, script);
  const auto extensions = int_property_set(UCHAR_SCRIPT_EXTENSIONS, script);
  // A failed lookup counts as empty, so the code is then not taken as a script.
  return (set && !set->empty()) || (extensions && !extensions->empty());
}

}  // namespace

// ICU matches names loosely, so "wspace", "White_Space" and "alpha" all resolve; the
// general-category mask property is also reported as GeneralCategory.
PropertyKind property_kind(std::string_view name) {
  const UProperty property = property_enum(name);
  switch (property) {
    case UCHAR_INVALID_CODE: return PropertyKind::Unknown;
    case UCHAR_GENERAL_CATEGORY:
    case UCHAR_GENERAL_CATEGORY_MASK: return PropertyKind::GeneralCategory;
    case UCHAR_SCRIPT: return PropertyKind::Script;
    case UCHAR_SCRIPT_EXTENSIONS: return PropertyKind::ScriptExtensions;
    case UCHAR_AGE: return PropertyKind::Age;
    case UCHAR_GRAPHEME_CLUSTER_BREAK: return PropertyKind::GraphemeClusterBreak;
    case UCHAR_WORD_BREAK: return PropertyKind::WordBreak;
    case UCHAR_SENTENCE_BREAK: return PropertyKind::SentenceBreak;
    default: return is_supported_binary(property) ? PropertyKind::Binary : PropertyKind::Unsupported;
  }
}

std::optional<NamedRanges> binary_property_set(std::string_view name) {
  const UProperty property = property_enum(name);
  if (property == UCHAR_INVALID_CODE || !is_supported_binary(property)) return std::nullopt;
  // For a binary property the value 1 selects the code points that have it, e.g. "wspace" yields
  // the ranges named "White_Space".
  auto set = int_property_set(property, 1);
  if (!set) return std::nullopt;
  const char* long_name = u_getPropertyName(property, U_LONG_PROPERTY_NAME);
  return NamedRanges{std::move(*set), long_name != nullptr ? long_name : ""};
}

std::optional<NamedRanges> general_category_set(std::string_view value) {
  // Looked up as a mask so that groups such as L or LC resolve as well as single categories; each
  // bit of the mask is one category.
  const int32_t mask = value_enum(UCHAR_GENERAL_CATEGORY_MASK, value);
  if (mask == UCHAR_INVALID_CODE) return std::nullopt;
  auto set = int_property_set(UCHAR_GENERAL_CATEGORY_MASK, mask);
  if (!set) return std::nullopt;
  NamedRanges c{std::move(*set), {}};
  static constexpr std::pair<int32_t, const char*> kGroups[] = {
      {U_GC_L_MASK, "L"}, {U_GC_LC_MASK, "LC"}, {U_GC_M_MASK, "M"}, {U_GC_N_MASK, "N"},
      {U_GC_P_MASK, "P"}, {U_GC_S_MASK, "S"},   {U_GC_Z_MASK, "Z"}, {U_GC_C_MASK, "C"},
  };
  // The group masks are distinct, so at most one matches. A group takes its short name from this
  // table because the per-category name lookup below cannot name a group.
  for (const auto& [group, name] : kGroups) {
    if (mask == group) c.name = name;
  }
  // A single-bit mask is one category whose number is the bit's index. For example, mask 2 stops
  // the loop at index 1, U_UPPERCASE_LETTER, named Lu. Zero is excluded because the shift would
  // never reach 1.
  if (c.name.empty() && mask != 0 && (mask & (mask - 1)) == 0) {
    int32_t index = 0;
    while ((mask >> index) != 1) ++index;
    if (const char* name = u_getPropertyValueName(UCHAR_GENERAL_CATEGORY, index, U_SHORT_PROPERTY_NAME)) {
      c.name = name;
    }
  }
  return c;
}

std::optional<ScriptRanges> script_set(std::string_view value, bool extensions) {
  const int32_t script = value_enum(UCHAR_SCRIPT, value);
  // ISO 15924 codes that no character carries are refused before any set is built.
  if (script == UCHAR_INVALID_CODE || !is_unicode_script(script)) return std::nullopt;
  auto set = int_property_set(extensions ? UCHAR_SCRIPT_EXTENSIONS : UCHAR_SCRIPT, script);
  if (!set) return std::nullopt;
  const char* name = u_getPropertyValueName(UCHAR_SCRIPT, script, U_LONG_PROPERTY_NAME);
  // The flag is true only for Common and Inherited.
  return ScriptRanges{std::move(*set), name != nullptr ? name : "",
                      script == USCRIPT_COMMON || script == USCRIPT_INHERITED};
}

// Age values are versions, not enumerated values, so the set is built from the property and value
// given as UTF-16 text. Each byte of version becomes one UTF-16 unit, which suits ASCII strings
// like "2.1". The tests show the result is cumulative: everything assigned up to that version.
std::optional<CodePointRanges> age_set(std::string_view version) {
  const std::u16string key = u"Age";
  const std::u16string value(version.begin(), version.end());
  USetOwner s;
  UErrorCode ec = U_ZERO_ERROR;
  uset_applyPropertyAlias(s.set, key.data(), static_cast<int32_t>(key.size()), value.data(),
                          static_cast<int32_t>(value.size()), &ec);
  if (U_FAILURE(ec)) return std::nullopt;
  return ranges_of(s.set);
}

// Only the three break kinds map to an ICU property; any other kind returns nullopt before any
// name lookup.
std::optional<CodePointRanges> break_property_set(PropertyKind property, std::string_view value) {
  UProperty p = UCHAR_INVALID_CODE;
  switch (property) {
    case PropertyKind::GraphemeClusterBreak: p = UCHAR_GRAPHEME_CLUSTER_BREAK; break;
    case PropertyKind::WordBreak: p = UCHAR_WORD_BREAK; break;
    case PropertyKind::SentenceBreak: p = UCHAR_SENTENCE_BREAK; break;
    default: return std::nullopt;
  }
  const int32_t v = value_enum(p, value);
  if (v == UCHAR_INVALID_CODE) return std::nullopt;
  return int_property_set(p, v);
}

char32_t simple_case_fold(char32_t code_point) {
  // Uses ICU's default (non-Turkic) simple folding, which gives one code point for one, e.g. the
  // Kelvin sign folds to k and final ς to σ.
  return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(code_point), U_FOLD_CASE_DEFAULT));
}

}  // namespace zandrelo::unicode
