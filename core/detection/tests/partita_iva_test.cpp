/*
 * Checks the partita IVA check-digit test on single candidates, then checks the detector that cuts
 * digit runs into eleven-digit pieces and reports each piece. Detection returns a piece even when
 * its check digit fails, and the validated flag tells the two apart. Both tables run through
 * named, parameterised suites.
 */
#include <gtest/gtest.h>

#include <string>

#include "rule_expectations.hpp"
#include "zandrelo/detection/rules.hpp"

namespace {

using namespace zandrelo;

using detection::testing::CheckCase;

// Parameterised over CheckCase: a candidate string and whether it must pass.
class PartitaIvaCheck : public ::testing::TestWithParam<CheckCase> {};

// is_valid_partita_iva is called directly, so the length, the character and the checksum rules are
// tested apart from detection.
TEST_P(PartitaIvaCheck, Decides) { EXPECT_EQ(detection::is_valid_partita_iva(GetParam().candidate), GetParam().valid); }

// Only exactly eleven ASCII digits with the right check digit pass. Letters, blanks, ten or twelve
// digits and the empty string all fail.
const CheckCase kChecks[] = {
    // Odd positions 1+3+5+7+9 = 25, even 4+8+3+7+0 = 22; 47 -> check 3.
    {"sum_47_check_3", "12345678903", true},
    {"wrong_check_digit", "12345678901", false},
    {"eleven_zeros", "00000000000", true},
    // Even positions 5..9 are worth 1, 3, 5, 7, 9: sum 25 -> check 5.
    {"doubled_above_nine", "05060708095", true},
    {"sum_multiple_of_ten_check_0", "19000000000", true},
    {"ten_digits", "1234567890", false},
    {"twelve_digits", "123456789031", false},
    {"empty", "", false},
    {"letter_inside", "1234567890A", false},
    {"letter_first", "A2345678903", false},
    {"blank_inside", "1234567 903", false},
    // An Arabic-Indic digit makes the match longer than 11 bytes.
    {"arabic_indic_digit", "\xD9\xA1" "2345678903", false},
};

// The lambda returns each row's name as the test name.
INSTANTIATE_TEST_SUITE_P(IsValidPartitaIva, PartitaIvaCheck, ::testing::ValuesIn(kChecks),
                         [](const auto& info) { return std::string(info.param.name); });


// ---- detection ------------------------------------------------------------

using detection::testing::DetectCase;
using detection::testing::Found;

// Parameterised over DetectCase, whose spans here carry the expected validated flag as a third
// value.
class PartitaIvaDetect : public ::testing::TestWithParam<DetectCase> {};

// Spans and flags are compared first, then expect_rule_fields checks "pi" ids, the PARTITA_IVA
// label and category.
TEST_P(PartitaIvaDetect, FindsTheCandidates) {
  const auto r = detection::detect_partita_iva(GetParam().text);
  EXPECT_EQ(detection::testing::found_in(r), GetParam().found);
  detection::testing::expect_rule_fields(r, GetParam().text, "pi", "PARTITA_IVA", records::EntityCategory::PartitaIva);
}

const DetectCase kDetects[] = {
    {"empty", "", {}},
    {"ten_digits", "P.IVA 1234567890", {}},
    {"valid", "12345678903", {{0, 11, true}}},
    {"wrong_check_still_returned", "12345678901", {{0, 11, false}}},
    {"eleven_zeros", "00000000000", {{0, 11, true}}},
    // Long runs are cut from the left into pieces of eleven.
    {"twenty_two_digits_two_pieces", "1234567890312345678903", {{0, 11, true}, {11, 22, true}}},
    {"fifteen_digits_one_piece", "123456789031234", {{0, 11, true}}},
    {"after_country_prefix", "IT12345678903", {{2, 13, true}}},
    {"inside_an_iban", "IT60X0542811101000000123456", {{5, 16, false}, {16, 27, false}}},
    {"arabic_indic_digit", "\xD9\xA1" "2345678903", {{0, 12, false}}},
    {"first_eleven_of_a_card", "4111111111111111", {{0, 11, false}}},
};

// Names each detection case from its row.
INSTANTIATE_TEST_SUITE_P(DetectPartitaIva, PartitaIvaDetect, ::testing::ValuesIn(kDetects),
                         detection::testing::case_name);
}  // namespace
