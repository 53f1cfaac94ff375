#include <gtest/gtest.h>

#include <string>

#include "rule_expectations.hpp"
#include "zandrelo/detection/rules.hpp"

namespace {

using namespace zandrelo;

using detection::testing::CheckCase;

class IbanCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(IbanCheck, Decides) { EXPECT_EQ(detection::is_valid_iban(GetParam().candidate), GetParam().valid); }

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
  const auto r = detection::detect_iban(GetParam().text);
  EXPECT_EQ(detection::testing::found_in(r), GetParam().found);
  detection::testing::expect_rule_fields(r, GetParam().text, "iban", "IBAN", records::EntityCategory::Iban);
}

const DetectCase kDetects[] = {
    {"empty", "", {}},
    {"valid", "IT60X0542811101000000123456", {{0, 27, true}}},
    {"check_digits_61_still_returned", "IT61X0542811101000000123456", {{0, 27, false}}},
    {"forty_two_digit_string", "IT85A0542811101ABCDEFGHIJKL", {{0, 27, true}}},
    {"lower_case", "it60x0542811101000000123456", {}},
    {"groups_of_four", "IT60 X054 2811 1010 0000 0123 456", {}},
    {"other_country", "DE89370400440532013000", {}},
    {"followed_by_more", "IT60X0542811101000000123456789XYZ", {{0, 27, true}}},
    {"glued_to_letters", "contoIT60X0542811101000000123456", {{5, 32, true}}},
    {"arabic_indic_digit", "IT\xD9\xA6" "0X0542811101000000123456", {{0, 28, false}}},
    {"two_in_text_order", "IT60X0542811101000000123456 e IT85A0542811101ABCDEFGHIJKL",
     {{0, 27, true}, {30, 57, true}}},
};

INSTANTIATE_TEST_SUITE_P(DetectIban, IbanDetect, ::testing::ValuesIn(kDetects), detection::testing::case_name);
}  // namespace
