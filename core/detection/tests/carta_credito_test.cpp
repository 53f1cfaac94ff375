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
    // Groups are a printed form now: found when Luhn passes.
    {"groups_of_four", "4111 1111 1111 1111", {{0, 19, true}}},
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

// Printed forms: found with their whole span and validated, only when Luhn
// passes and not every group is a year; beside them, the near misses.
const DetectCase kPrinted[] = {
    {"hyphens", "carta 4111-1111-1111-1111.", {{6, 25, true}}},
    {"no_break_spaces", "4111\xC2\xA0" "1111\xC2\xA0" "1111\xC2\xA0" "1111", {{0, 22, true}}},
    {"thin_spaces", "4111\xE2\x80\x89" "1111\xE2\x80\x89" "1111\xE2\x80\x89" "1111", {{0, 25, true}}},
    {"nineteen_digits_4_4_4_4_3", "4111 1111 1111 1111 110", {{0, 23, true}}},
    {"amex_4_6_5", "Amex 3782 822463 10005", {{5, 22, true}}},
    {"diners_4_6_4", "3056 930902 5904", {{0, 16, true}}},
    {"mastercard", "n. 5520 0000 0000 0000, scad. 12/27", {{3, 22, true}}},
    // Three years and a group that is none: a card.
    {"not_every_group_a_year", "2023 2024 2025 1002", {{0, 19, true}}},
    // Near misses.
    {"luhn_fails_dropped", "4111 1111 1111 1112", {}},
    {"four_years_in_a_row", "negli anni 2023 2024 2025 2026", {}},
    {"four_years_with_hyphens", "2020-2021-2023-2024", {}},
    {"line_break_between_groups", "4111 1111\n1111 1111", {}},
    {"two_blanks_between_groups", "4111  1111 1111 1111", {}},
    {"three_groups", "4111 1111 1111", {}},
    {"glued_to_a_letter", "n4111 1111 1111 1111", {}},
    {"glued_to_a_digit", "4111 1111 1111 11110", {}},
    {"amount_with_thousands_separators", "1.234.567,89 euro", {}},
    {"date", "il 12-03-2024", {}},
    {"other_grouping_4_4_8", "4111 1111 11111111", {}},
    {"printed_and_unbroken_in_text_order", "4111 1111 1111 1112 e 4111111111111111 e 3782 822463 10005",
     {{22, 38, true}, {41, 58, true}}},
};

INSTANTIATE_TEST_SUITE_P(PrintedForms, CartaCreditoDetect, ::testing::ValuesIn(kPrinted),
                         detection::testing::case_name);
}  // namespace
