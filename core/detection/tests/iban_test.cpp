/*
 * Tests the IBAN rules at three levels: is_valid_iban on a single candidate,
 * iban_letters_to_digits on the letter-to-number step of the check, and detect_iban on free text.
 * The candidate check accepts only the compact upper-case Italian form, 27 bytes once blanks and
 * hyphens are removed. Detection also finds lower-case, mixed-case and grouped printed forms. It
 * returns compact candidates whose check fails as unvalidated, but drops printed forms whose check
 * fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "rule_expectations.hpp"
#include "zandrelo/detection/rules.hpp"

namespace {

using namespace zandrelo;

using detection::testing::CheckCase;

class IbanCheck : public ::testing::TestWithParam<CheckCase> {};

// Takes the whole candidate string; no surrounding text is involved at this level.
TEST_P(IbanCheck, Decides) { EXPECT_EQ(detection::is_valid_iban(GetParam().candidate), GetParam().valid); }

// Only blanks and hyphens are removed before the length test, so a tab makes the candidate fail.
// Lower case fails here although detect_iban finds it below, so case folding happens in detection
// and not in this check.
const CheckCase kChecks[] = {
    {"italian_30_digit_string", "IT60X0542811101000000123456", true},
    {"check_digits_61", "IT61X0542811101000000123456", false},
    // Twelve letters at the end: a 42-digit string, far beyond 64 bits.
    {"forty_two_digit_string", "IT85A0542811101ABCDEFGHIJKL", true},
    {"forty_two_digits_one_letter_changed", "IT85A0542811101ABCDEFGHIJKM", false},
    {"blanks_removed_first", "IT60 X054 2811 1010 0000 0123 456", true},
    {"hyphens_removed_first", "IT60-X054-2811-1010-0000-0123-456", true},
    {"lower_case", "it60x0542811101000000123456", false},
    {"other_country", "DE89370400440532013000", false},
    {"twenty_six_bytes", "IT60X054281110100000012345", false},
    {"twenty_eight_bytes", "IT60X05428111010000001234560", false},
    {"empty", "", false},
    {"tab_not_removed", "IT60\tX0542811101000000123456", false},
    {"symbol_inside", "IT60X0542811101000000123$56", false},
    // An Arabic-Indic digit: the candidate is longer than 27 bytes.
    {"arabic_indic_digit", "IT60X\xD9\xA0" "542811101000000123456", false},
};

INSTANTIATE_TEST_SUITE_P(IsValidIban, IbanCheck, ::testing::ValuesIn(kChecks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IbanLettersToDigits, LettersBecomeTwoDigits) {
  EXPECT_EQ(detection::iban_letters_to_digits(""), "");
  EXPECT_EQ(detection::iban_letters_to_digits("0123456789"), "0123456789");
  EXPECT_EQ(detection::iban_letters_to_digits("AZ"), "1035");
  EXPECT_EQ(detection::iban_letters_to_digits("X0542811101000000123456IT60"), "330542811101000000123456182960");
  EXPECT_EQ(detection::iban_letters_to_digits("A0542811101ABCDEFGHIJKLIT85").size(), 42u);
}


// ---- detection ------------------------------------------------------------

using detection::testing::DetectCase;
using detection::testing::Found;

class IbanDetect : public ::testing::TestWithParam<DetectCase> {};

TEST_P(IbanDetect, FindsTheIbans) {
  // Detection over free text, with the shared fields checked as well: id prefix "iban", label
  // "IBAN" and the Iban category.
  const auto r = detection::detect_iban(GetParam().text);
  EXPECT_EQ(detection::testing::found_in(r), GetParam().found);
  detection::testing::expect_rule_fields(r, GetParam().text, "iban", "IBAN", records::EntityCategory::Iban);
}

// The third Found field records whether the check passed: the check-digits-61 compact form is
// still returned, unvalidated. A compact candidate needs no word boundary and is cut at 27 bytes,
// as the followed-by-more and glued-to-letters cases show. The Arabic-Indic digit takes two bytes,
// so that span ends at 28.
const DetectCase kDetects[] = {
    {"empty", "", {}},
    {"valid", "IT60X0542811101000000123456", {{0, 27, true}}},
    {"check_digits_61_still_returned", "IT61X0542811101000000123456", {{0, 27, false}}},
    {"forty_two_digit_string", "IT85A0542811101ABCDEFGHIJKL", {{0, 27, true}}},
    // Lower case and groups of four are printed forms now: found when the
    // check passes.
    {"lower_case", "it60x0542811101000000123456", {{0, 27, true}}},
    {"groups_of_four", "IT60 X054 2811 1010 0000 0123 456", {{0, 33, true}}},
    {"other_country", "DE89370400440532013000", {}},
    {"followed_by_more", "IT60X0542811101000000123456789XYZ", {{0, 27, true}}},
    {"glued_to_letters", "contoIT60X0542811101000000123456", {{5, 32, true}}},
    {"arabic_indic_digit", "IT\xD9\xA6" "0X0542811101000000123456", {{0, 28, false}}},
    {"two_in_text_order", "IT60X0542811101000000123456 e IT85A0542811101ABCDEFGHIJKL",
     {{0, 27, true}, {30, 57, true}}},
};

INSTANTIATE_TEST_SUITE_P(DetectIban, IbanDetect, ::testing::ValuesIn(kDetects), detection::testing::case_name);

// Printed forms: found with their whole span, separators included, and
// validated, only when the check passes; beside them, the near misses.
const DetectCase kPrinted[] = {
    {"mixed_case", "IBAN: It60X0542811101000000123456.", {{6, 33, true}}},
    {"groups_lower_case", "it60 x054 2811 1010 0000 0123 456", {{0, 33, true}}},
    {"groups_with_hyphens", "IT60-X054-2811-1010-0000-0123-456", {{0, 33, true}}},
    // Six no-break spaces of two bytes, six thin spaces of three.
    {"groups_with_no_break_spaces",
     "IT60\xC2\xA0X054\xC2\xA0" "2811\xC2\xA0" "1010\xC2\xA0" "0000\xC2\xA0" "0123\xC2\xA0" "456",
     {{0, 39, true}}},
    {"groups_with_thin_spaces",
     "IT60\xE2\x80\x89X054\xE2\x80\x89" "2811\xE2\x80\x89" "1010\xE2\x80\x89" "0000\xE2\x80\x89"
     "0123\xE2\x80\x89" "456",
     {{0, 45, true}}},
    {"groups_across_a_line_break", "IT60 X054 2811\n1010 0000 0123 456", {{0, 33, true}}},
    {"groups_across_a_crlf_line_break", "IT60 X054 2811\r\n1010 0000 0123 456", {{0, 34, true}}},
    {"letters_in_the_account", "conto IT85 A054 2811 101A BCDE FGHI JKL, grazie", {{6, 39, true}}},
    {"between_brackets", "(IT03 A030 6909 6061 0000 0063 434)", {{1, 34, true}}},
    // Near misses.
    {"groups_wrong_check_dropped", "IT61 X054 2811 1010 0000 0123 456", {}},
    {"lower_case_wrong_check_dropped", "it61x0542811101000000123456", {}},
    {"groups_glued_to_a_word", "contoIT60 X054 2811 1010 0000 0123 456", {}},
    {"groups_one_digit_too_many", "IT60 X054 2811 1010 0000 0123 4567", {}},
    {"groups_two_blanks", "IT60 X054  2811 1010 0000 0123 456", {}},
    {"lower_case_glued_to_a_word", "xit60x0542811101000000123456", {}},
    {"grouped_by_bank_fields", "IT60 X 05428 11101 000000123456", {}},
    {"groups_of_another_country", "DE89 3704 0044 0532 0130 00", {}},
    {"printed_and_compact_in_text_order",
     "it60x0542811101000000123456 IT61X0542811101000000123456 IT60 X054 2811 1010 0000 0123 456",
     {{0, 27, true}, {28, 55, false}, {56, 89, true}}},
};

// The printed spans grow with the separator's width: 27 characters plus six one-byte blanks end at
// 33, six two-byte no-break spaces at 39 and six three-byte thin spaces at 45, and a CRLF break
// adds one byte for 34. Unlike the compact form, a grouped form glued to a word is dropped.
INSTANTIATE_TEST_SUITE_P(PrintedForms, IbanDetect, ::testing::ValuesIn(kPrinted), detection::testing::case_name);
}  // namespace
