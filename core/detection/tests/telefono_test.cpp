#include <gtest/gtest.h>

#include <string>

#include "rule_expectations.hpp"
#include "zandrelo/detection/rules.hpp"

namespace {

using namespace zandrelo;
using detection::testing::DetectCase;
using detection::testing::Found;

class TelefonoDetect : public ::testing::TestWithParam<DetectCase> {};

TEST_P(TelefonoDetect, FindsTheNumbers) {
  const auto r = detection::detect_telefono(GetParam().text);
  EXPECT_EQ(detection::testing::found_in(r), GetParam().found);
  detection::testing::expect_rule_fields(r, GetParam().text, "tel", "TELEFONO", records::EntityCategory::Telefono);
}

const DetectCase kDetects[] = {
    {"empty", "", {}},
    {"no_number", "telefonare domani", {}},
    {"country_code_with_blanks", "+39 06 12345678", {{0, 15}}},
    {"landline", "0612345678", {{0, 10}}},
    {"mobile", "3471234567", {{0, 10}}},
    {"begins_with_1_dropped", "12345678", {}},
    {"separators_kept_in_value", "tel. 06-1234567 e 02 87654321", {{5, 15}, {18, 29}}},
    // The leftmost match is "123 06123456", dropped; it stays consumed, and
    // the two digits after it yield nothing.
    {"dropped_match_consumes_its_span", "123 0612345678", {}},
    // The third alternative takes this grouping now.
    {"grouping_of_the_third_alternative", "+39 06 1234 5678", {{0, 16}}},
    {"leading_zeros_outside", "0039 06 12345678", {{2, 16}}},
    {"inside_brackets", "(+39) 333 1234567", {{6, 17}}},
    {"fifteen_digits_first_thirteen", "312345678901234", {{0, 13}}},
    {"inside_an_iban", "IT60X0542811101000000123456", {{5, 18}, {18, 27}}},
    // A no-break space (two bytes) is a separator and stays in the value.
    {"no_break_space_separator", "06\xC2\xA0" "12345678", {{0, 12}}},
    {"hyphen_separator", "347-1234567", {{0, 11}}},
    {"dropped_numbers_take_no_number", "12345678 e 0612345678", {{11, 21}}},
};

INSTANTIATE_TEST_SUITE_P(DetectTelefono, TelefonoDetect, ::testing::ValuesIn(kDetects),
                         detection::testing::case_name);

// The usual printed forms that only the third alternative takes, and the
// near misses that must stay unfound.
const DetectCase kPrinted[] = {
    {"landline_with_slash", "tel. 02/1234567", {{5, 15}}},
    {"landline_three_groups", "040 614 5264", {{0, 12}}},
    {"mobile_with_country_code_in_groups", "+39 392 858 5649", {{0, 16}}},
    {"rome_two_groups_of_four", "06 4567 8901", {{0, 12}}},
    {"mobile_with_slash", "cell. 332/2717023", {{6, 17}}},
    {"hyphens", "+39-333-123-4567", {{0, 16}}},
    {"no_break_space", "040\xC2\xA0" "614\xC2\xA0" "5264", {{0, 14}}},
    {"two_in_text_order", "fisso 040 614 5264, cellulare 333 1234567", {{6, 18}, {30, 41}}},
    // Near misses.
    {"date_with_blanks", "il 12 03 2024", {}},
    {"date_with_hyphens", "il 01-02-2024", {}},
    {"years", "2023 2024 2025", {}},
    {"amount_in_groups_of_three", "1 234 567 euro", {}},
    {"glued_to_a_letter", "x040 614 5264", {}},
    {"glued_to_a_digit_after", "040 614 52641", {}},
    {"slash_too_few_digits", "pratica 0612/1234", {}},
    {"time", "ore 10 30", {}},
};

INSTANTIATE_TEST_SUITE_P(PrintedForms, TelefonoDetect, ::testing::ValuesIn(kPrinted), detection::testing::case_name);

}  // namespace
