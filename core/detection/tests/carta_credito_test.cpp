#include <gtest/gtest.h>

#include <string>

#include "rule_expectations.hpp"
#include "zandrelo/detection/rules.hpp"

namespace {

using namespace zandrelo;

using detection::testing::CheckCase;

class LuhnCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(LuhnCheck, Decides) { EXPECT_EQ(detection::passes_luhn_check(GetParam().candidate), GetParam().valid); }

const CheckCase kChecks[] = {
    {"visa_test_number", "4111111111111111", true},
    {"visa_last_digit_changed", "4111111111111112", false},
    {"mastercard_test_number", "5555555555554444", true},
    {"thirteen_digits_fails", "1234567890123", false},
    {"thirteen_zeros", "0000000000000", true},
    {"odd_length", "79927398713", true},
    // Even length: doubling counts from the right. Doubling from the left
    // would refuse the first and accept the second.
    {"even_length_parity_from_right", "4012888888881881", true},
    {"even_length_passes_only_from_left", "4111111111111117", false},
    {"single_zero", "0", true},
    {"no_digit", "", false},
    {"letters_only", "abcd", false},
    // Only ASCII digits count: an Arabic-Indic digit is left out.
    {"other_script_digit_left_out", "\xD9\xA1" "4111111111111111", true},
    {"blanks_left_out", "4111 1111 1111 1111", true},
};

INSTANTIATE_TEST_SUITE_P(PassesLuhnCheck, LuhnCheck, ::testing::ValuesIn(kChecks),
                         [](const auto& info) { return std::string(info.param.name); });


// ---- detection ------------------------------------------------------------

using detection::testing::DetectCase;
using detection::testing::Found;

class CartaCreditoDetect : public ::testing::TestWithParam<DetectCase> {};

TEST_P(CartaCreditoDetect, FindsTheCards) {
  const auto r = detection::detect_carta_credito(GetParam().text);
  EXPECT_EQ(detection::testing::found_in(r), GetParam().found);
  detection::testing::expect_rule_fields(r, GetParam().text, "cc", "CARTA_CREDITO",
                                         records::EntityCategory::CartaCredito);
}

const DetectCase kDetects[] = {
    {"empty", "", {}},
    {"visa", "4111111111111111", {{0, 16, true}}},
    {"thirteen_digits_failing", "1234567890123", {{0, 13, false}}},
    {"thirteen_zeros", "0000000000000", {{0, 13, true}}},
    {"twelve_digits", "123456789012", {}},
    {"nineteen_digits", "4111111111111111113", {{0, 19, false}}},
    {"twenty_digits", "41111111111111111111", {}},
    {"groups_of_four", "4111 1111 1111 1111", {}},
    {"after_a_letter", "n4111111111111111", {}},
    {"after_an_underscore", "_4111111111111111", {}},
    {"after_a_blank", "carta 4111111111111111", {{6, 22, true}}},
    {"after_a_comma", ",4111111111111111", {{1, 17, true}}},
    {"after_a_full_stop", ".4111111111111111", {{1, 17, true}}},
    // Unicode \b: a combining mark is a word character, "²" is not.
    {"combining_mark_after", "4111111111111111\xCC\x81", {}},
    {"superscript_two_after", "4111111111111111\xC2\xB2", {{0, 16, true}}},
    // Thirteen Arabic-Indic digits (26 bytes) are matched and skipped: the
    // next card is still cc_0.
    {"other_script_run_skipped",
     "\xD9\xA1\xD9\xA2\xD9\xA3\xD9\xA4\xD9\xA5\xD9\xA6\xD9\xA7\xD9\xA8\xD9\xA9\xD9\xA0\xD9\xA1\xD9\xA2\xD9\xA3"
     " 4111111111111111",
     {{27, 43, true}}},
    // Thirteen digits, three of them two-byte: 16 bytes, a candidate. Luhn
    // counts only the ten ASCII digits: 4111111110 passes, 4111111111 fails.
    {"mixed_scripts_luhn_over_ascii", "\xD9\xA1\xD9\xA2\xD9\xA3" "4111111110", {{0, 16, true}}},
    {"mixed_scripts_luhn_failing", "\xD9\xA1\xD9\xA2\xD9\xA3" "4111111111", {{0, 16, false}}},
};

INSTANTIATE_TEST_SUITE_P(DetectCartaCredito, CartaCreditoDetect, ::testing::ValuesIn(kDetects),
                         detection::testing::case_name);
}  // namespace
