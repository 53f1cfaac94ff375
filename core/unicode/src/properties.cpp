// Character properties, straight from ICU's tables.
#include <unicode/uchar.h>

#include "zandrelo/unicode/unicode.hpp"

namespace zandrelo::unicode {
namespace {

// ICU takes UChar32 (signed); values past U+10FFFF must not wrap negative.
UChar32 to_icu(char32_t c) { return c > 0x10FFFF ? UChar32{0x110000} : static_cast<UChar32>(c); }

}  // namespace

// Alphabetic is wider than the letter categories: the tests also expect it for U+0345 (Mn) and
// U+216B (Nl).
bool is_alphabetic(char32_t code_point) { return u_isUAlphabetic(to_icu(code_point)) != 0; }

// Tests the Uppercase property, not category Lu, so U+216B (Nl) and U+24B6 (So) answer true.
bool is_uppercase(char32_t code_point) { return u_isUUppercase(to_icu(code_point)) != 0; }

// Maps ICU's category enum one to one onto GeneralCategory. A value past U+10FFFF reaches ICU as
// 0x110000 through to_icu and comes back as Cn, as the test rows for 0x110000 and 0xFFFFFFFF
// expect.
GeneralCategory general_category(char32_t code_point) {
  switch (static_cast<UCharCategory>(u_charType(to_icu(code_point)))) {
    case U_UPPERCASE_LETTER: return GeneralCategory::Lu;
    case U_LOWERCASE_LETTER: return GeneralCategory::Ll;
    case U_TITLECASE_LETTER: return GeneralCategory::Lt;
    case U_MODIFIER_LETTER: return GeneralCategory::Lm;
    case U_OTHER_LETTER: return GeneralCategory::Lo;
    case U_NON_SPACING_MARK: return GeneralCategory::Mn;
    case U_COMBINING_SPACING_MARK: return GeneralCategory::Mc;
    case U_ENCLOSING_MARK: return GeneralCategory::Me;
    case U_DECIMAL_DIGIT_NUMBER: return GeneralCategory::Nd;
    case U_LETTER_NUMBER: return GeneralCategory::Nl;
    case U_OTHER_NUMBER: return GeneralCategory::No;
    case U_CONNECTOR_PUNCTUATION: return GeneralCategory::Pc;
    case U_DASH_PUNCTUATION: return GeneralCategory::Pd;
    case U_START_PUNCTUATION: return GeneralCategory::Ps;
    case U_END_PUNCTUATION: return GeneralCategory::Pe;
    case U_INITIAL_PUNCTUATION: return GeneralCategory::Pi;
    case U_FINAL_PUNCTUATION: return GeneralCategory::Pf;
    case U_OTHER_PUNCTUATION: return GeneralCategory::Po;
    case U_MATH_SYMBOL: return GeneralCategory::Sm;
    case U_CURRENCY_SYMBOL: return GeneralCategory::Sc;
    case U_MODIFIER_SYMBOL: return GeneralCategory::Sk;
    case U_OTHER_SYMBOL: return GeneralCategory::So;
    case U_SPACE_SEPARATOR: return GeneralCategory::Zs;
    case U_LINE_SEPARATOR: return GeneralCategory::Zl;
    case U_PARAGRAPH_SEPARATOR: return GeneralCategory::Zp;
    case U_CONTROL_CHAR: return GeneralCategory::Cc;
    case U_FORMAT_CHAR: return GeneralCategory::Cf;
    case U_SURROGATE: return GeneralCategory::Cs;
    case U_PRIVATE_USE_CHAR: return GeneralCategory::Co;
    case U_GENERAL_OTHER_TYPES:  // ICU's name for Cn
    // U_CHAR_CATEGORY_COUNT is not a real category; grouping it with Cn keeps every enumerator
    // inside the switch.
    case U_CHAR_CATEGORY_COUNT: return GeneralCategory::Cn;
  }
  // Reached only for a value outside the enum, which is treated as unassigned.
  return GeneralCategory::Cn;
}

// Derived from the category, not from a numeric-type property, so ½ (No) and U+216B (Nl) count as
// numbers.
bool is_number(char32_t code_point) {
  const auto c = general_category(code_point);
  return c == GeneralCategory::Nd || c == GeneralCategory::Nl || c == GeneralCategory::No;
}

bool is_default_ignorable(char32_t code_point) {
  return u_hasBinaryProperty(to_icu(code_point), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) != 0;
}

int decimal_digit_value(char32_t code_point) {
  // u_charDigitValue answers for Nd only, -1 elsewhere; checked so that no
  // other numeric type can ever slip in.
  if (general_category(code_point) != GeneralCategory::Nd) return -1;
  // For U+0663 the category is Nd and ICU gives 3.
  const int32_t value = u_charDigitValue(to_icu(code_point));
  // Keeps every result within 0..9, so -1 is the only "no digit" answer.
  return value >= 0 && value <= 9 ? static_cast<int>(value) : -1;
}

bool is_alphanumeric(char32_t code_point) {
  // ASCII answers come from plain ranges with no table lookup; a test compares them with
  // is_alphabetic || is_number for all 128 values.
  if (code_point < 0x80) {
    return (code_point >= 'a' && code_point <= 'z') || (code_point >= 'A' && code_point <= 'Z') ||
           (code_point >= '0' && code_point <= '9');
  }
  // Past ASCII, the number categories count too, so ½ and superscript two are alphanumeric though
  // not alphabetic.
  return is_alphabetic(code_point) || is_number(code_point);
}

}  // namespace zandrelo::unicode
