#include <gtest/gtest.h>

#include <string>

#include "rule_expectations.hpp"
#include "zandrelo/detection/rules.hpp"

namespace {

using namespace zandrelo;

using detection::testing::CheckCase;

class CodiceFiscaleCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CodiceFiscaleCheck, Decides) {
  EXPECT_EQ(detection::is_valid_codice_fiscale(GetParam().candidate), GetParam().valid);
}

const CheckCase kChecks[] = {
    // Odd positions: A 1, digit 0 1; even: A 0, digit 0 0. Sum 8 -> I.
    {"all_a_and_zero_sum_8", "AAAAAA00A00A000I", true},
    {"wrong_check_letter", "AAAAAA00A00A000J", false},
    {"realistic", "RSSMRA80A01H501U", true},
    {"realistic_wrong_check", "RSSMRA80A01H501V", false},
    {"odd_table_high_values", "ZZZZZZ99Z99Z999R", true},
    {"odd_table_mixed", "BNCGNN75C41F205H", true},
    {"lower_case_check_letter", "AAAAAA00A00A000i", false},
    {"digit_as_check", "AAAAAA00A00A0008", false},
    {"fifteen_bytes", "AAAAAA00A00A000", false},
    {"seventeen_bytes", "AAAAAA00A00A000IX", false},
    {"empty", "", false},
    {"lower_case_inside", "aAAAAA00A00A000I", false},
    {"symbol_inside", "AAAAAA00A00A0-0I", false},
    // One Arabic-Indic zero (two bytes) in place of an ASCII zero: 17 bytes.
    {"arabic_indic_digit", "AAAAAA\xD9\xA0" "0A00A000I", false},
    // Positions are not judged: any letters and digits in any places.
    {"digits_where_letters_belong", "000000000000000I", true},
};

INSTANTIATE_TEST_SUITE_P(IsValidCodiceFiscale, CodiceFiscaleCheck, ::testing::ValuesIn(kChecks),
                         [](const auto& info) { return std::string(info.param.name); });


// ---- detection ------------------------------------------------------------

using detection::testing::DetectCase;
using detection::testing::Found;

class CodiceFiscaleDetect : public ::testing::TestWithParam<DetectCase> {};

TEST_P(CodiceFiscaleDetect, FindsTheCodes) {
  const auto r = detection::detect_codice_fiscale(GetParam().text);
  EXPECT_EQ(detection::testing::found_in(r), GetParam().found);
  detection::testing::expect_rule_fields(r, GetParam().text, "cf", "CODICE_FISCALE", records::EntityCategory::CodiceFiscale);
}

const DetectCase kDetects[] = {
    {"empty", "", {}},
    {"no_code", "Il signor Rossi, nato a Roma.", {}},
    {"valid_code", "AAAAAA00A00A000I", {{0, 16, true}}},
    {"wrong_check_still_returned", "AAAAAA00A00A000J", {{0, 16, false}}},
    {"inside_capitals", "XAAAAAA00A00A000IX", {{1, 17, true}}},
    // Lower case is a printed form now: found when the check passes.
    {"lower_case", "aaaaaa00a00a000i", {{0, 16, true}}},
    // A letter that is no omocodia letter, where a digit belongs.
    {"letter_where_digit_expected", "AAAAAAA0A00A000I", {}},
    // Arabic-Indic digits in the digit places: 23 bytes, not validated.
    {"arabic_indic_digits", "AAAAAA\xD9\xA0\xD9\xA0" "A\xD9\xA0\xD9\xA0" "A\xD9\xA0\xD9\xA0\xD9\xA0" "I", {{0, 23, false}}},
    {"three_codes_in_text_order", "RSSMRA80A01H501U, AAAAAA00A00A000J e BNCGNN75C41F205H",
     {{0, 16, true}, {18, 34, false}, {37, 53, true}}},
    // "è" is two bytes: two of them move the start by two beyond the characters.
    {"offsets_are_bytes", "\xC3\xA8 \xC3\xA8 RSSMRA80A01H501U", {{6, 22, true}}},
    {"followed_by_digits", "AAAAAA00A00A000I12345678903", {{0, 16, true}}},
};

INSTANTIATE_TEST_SUITE_P(DetectCodiceFiscale, CodiceFiscaleDetect, ::testing::ValuesIn(kDetects),
                         detection::testing::case_name);

// Printed forms: found with their whole span and validated, between word
// boundaries, only when the check passes on the compact form in capitals;
// beside them, the near misses that must stay unfound.
const DetectCase kPrinted[] = {
    {"lower_case_code", "cf rssmra80a01h501u.", {{3, 19, true}}},
    {"mixed_case_code", "Codice: RssMra80A01h501U", {{8, 24, true}}},
    {"four_groups", "C.F. RSS MRA 80A01 H501U", {{5, 24, true}}},
    {"four_groups_lower_case", "rss mra 80a01 h501u", {{0, 19, true}}},
    // The check letter of an omocodic code is that of the code as issued,
    // its letters included.
    {"omocodia_last_digit", "RSSMRA80A01H50MM", {{0, 16, true}}},
    {"omocodia_four_digits", "RSSMRA8LA0MH5LMA", {{0, 16, true}}},
    {"omocodia_lower_case", "rssmra8la0mh5lma", {{0, 16, true}}},
    {"omocodia_four_groups", "RSS MRA 8LA0M H5LMA", {{0, 19, true}}},
    {"between_punctuation", "(bnclra85t45f205l)", {{1, 17, true}}},
    // Near misses.
    {"lower_case_wrong_check_dropped", "rssmra80a01h501v", {}},
    {"omocodia_wrong_check_dropped", "RSSMRA80A01H50MN", {}},
    {"four_groups_wrong_check_dropped", "RSS MRA 80A01 H501V", {}},
    {"lower_case_glued_before", "xrssmra80a01h501u", {}},
    {"lower_case_glued_after", "rssmra80a01h501ux", {}},
    {"omocodia_glued_to_capitals", "XRSSMRA80A01H50MMX", {}},
    {"accented_letter_before", "\xC3\xA8rssmra80a01h501u", {}},
    {"combining_mark_after", "rssmra80a01h501u\xCC\x81", {}},
    {"underscore_after", "rssmra80a01h501u_", {}},
    {"two_blanks_between_groups", "RSS  MRA 80A01 H501U", {}},
    {"groups_joined_by_hyphens", "RSS-MRA-80A01-H501U", {}},
    {"other_grouping", "RSSMRA 80A01 H501U", {}},
    {"letter_not_omocodia", "rssmra8aa01h501u", {}},
    {"sixteen_letter_word", "particolareggiat", {}},
    // Numbering counts every entity of the rule in text order.
    {"printed_before_compact_in_text_order", "rssmra80a01h501u e AAAAAA00A00A000J e RSS MRA 80A01 H501U",
     {{0, 16, true}, {19, 35, false}, {38, 57, true}}},
};

INSTANTIATE_TEST_SUITE_P(PrintedForms, CodiceFiscaleDetect, ::testing::ValuesIn(kPrinted), detection::testing::case_name);

TEST(DetectCodiceFiscale, NumberingStartsAfreshWithEveryCall) {
  const auto first = detection::detect_codice_fiscale("AAAAAA00A00A000I AAAAAA00A00A000I");
  const auto second = detection::detect_codice_fiscale("RSSMRA80A01H501U");
  ASSERT_EQ(first.entities.size(), 2u);
  ASSERT_EQ(second.entities.size(), 1u);
  EXPECT_EQ(second.entities[0].id, "cf_0");
  EXPECT_EQ(second.entities[0].placeholder, "[CODICE_FISCALE_1]");
}

TEST(DetectCodiceFiscale, TextThatIsNotUtf8IsReportedIncomplete) {
  const auto r = detection::detect_codice_fiscale("AAAAAA00A00A000I \xFF");
  EXPECT_TRUE(r.incomplete);
  EXPECT_TRUE(r.entities.empty());
}
}  // namespace
