#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rule_expectations.hpp"
#include "rule_search.hpp"
#include "zandrelo/detection/rules.hpp"
#include "zandrelo/regex/regex.hpp"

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
    // The international prefix is the number's: "0039" and "(+39)" are
    // inside the span, never left readable beside it.
    {"leading_zeros_inside", "0039 06 12345678", {{0, 16}}},
    {"prefix_in_brackets_inside", "(+39) 333 1234567", {{0, 17}}},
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

// Telephone numbers as Italians print them, whole with any +39 or 0039,
// and the numbers of other kinds that look like them.
const DetectCase kItalianForms[] = {
    // Groups separated by dots.
    {"mobile_in_dotted_pairs", "cell. 340.112.23.34", {{6, 19}}},
    {"mobile_dotted_three_three_four", "cell. 343.775.4361", {{6, 18}}},
    {"area_code_in_brackets_then_dots", "tel. (011) 859.6874", {{5, 19}}},
    {"area_code_in_brackets_without_blank", "tel. (011)859.6874", {{5, 18}}},
    {"slash_after_area_code_then_dot", "tel. 055/794.7711", {{5, 17}}},
    {"dot_after_area_code", "tel. 02.12345678", {{5, 16}}},
    // The international prefix, never cut off and never cutting the number.
    {"double_zero_prefix_compact_mobile", "0039 3415965286", {{0, 15}}},
    {"double_zero_prefix_grouped_mobile", "0039 347 1234567", {{0, 16}}},
    {"double_zero_prefix_unbroken", "00393415965286", {{0, 14}}},
    {"plus_prefix_three_groups", "+39 347 123 4567", {{0, 16}}},
    {"plus_prefix_unbroken", "+393471234567", {{0, 13}}},
    {"plus_prefix_dotted", "+39.340.112.23.34", {{0, 17}}},
    {"trunk_zero_in_brackets", "+39 (0)2 1234 5678", {{0, 18}}},
    {"double_zero_prefix_in_brackets", "(0039) 0968 27748", {{0, 17}}},
    {"plus_prefix_short_landline", "+39 0968 27748", {{0, 14}}},
    // Landlines of every length the plan gives.
    {"four_digit_area_code_five_digits", "tel. 0968 27748", {{5, 15}}},
    {"four_digit_area_code_in_two_groups", "tel. 0131 55 942", {{5, 16}}},
    {"milan_eight_digits", "02 12345678", {{0, 11}}},
    {"rome_with_hyphen", "06-4567890", {{0, 10}}},
    {"turin_with_slash", "011/5612345", {{0, 11}}},
    {"eleven_digits_in_all", "0471 1234567", {{0, 12}}},
    // Mobiles, 3xx and six or seven digits in groups of two to four.
    {"mobile_two_two_three", "347 12 34 567", {{0, 13}}},
    {"mobile_unbroken", "3471234567", {{0, 10}}},
    {"mobile_hyphen", "347-1234567", {{0, 11}}},
    {"mobile_six_digits", "cell. 335 123456", {{6, 16}}},
    {"mobile_dot_after_prefix", "347.1234567", {{0, 11}}},
    // In running text and lists.
    {"after_a_colon", "Tel.: 0968 27748.", {{6, 16}}},
    {"in_brackets", "chiamare (347 1234567) dopo le 18", {{10, 21}}},
    {"two_dotted_separated_by_a_blank", "340.112.23.34 343.775.4361", {{0, 13}, {14, 26}}},
    {"two_unbroken_separated_by_a_blank", "0612345678 0612345679", {{0, 10}, {11, 21}}},
    {"no_break_space_after_area_code", "0968\xC2\xA0" "27748", {{0, 11}}},
    // Near misses: dates.
    {"date_with_dots", "il 12.03.2024", {}},
    {"date_with_slashes", "il 12/03/2024", {}},
    {"iso_date", "il 2024-03-12", {}},
    {"date_beginning_with_zero", "il 03.12.2024", {}},
    {"date_beginning_with_zero_and_slashes", "il 05/11/2023", {}},
    {"date_with_blanks_beginning_with_zero", "il 03 12 2024", {}},
    {"date_and_time", "il 03.12.2024 alle 10.30", {}},
    // Amounts.
    {"amount_in_thousands", "euro 1.250.000", {}},
    {"amount_with_cents", "\xE2\x82\xAC 1.250.000,00", {}},
    {"amount_beginning_with_three", "\xE2\x82\xAC 350.000.000", {}},
    {"amount_beginning_with_three_with_cents", "350.000.000,00 euro", {}},
    {"small_amount", "\xE2\x82\xAC 350.000,00", {}},
    // Versions, times, postal codes, addresses of machines.
    {"version", "versione 10.2.3", {}},
    {"version_with_v", "v3.4.5.6", {}},
    {"time_with_dot", "alle 10.30", {}},
    {"time_with_seconds", "alle 10:30:15", {}},
    {"postal_code", "20121 Milano", {}},
    {"postal_code_beginning_with_three", "30121 Venezia", {}},
    {"ip_address", "host 192.168.1.10", {}},
    {"short_ip_address", "host 10.0.0.1", {}},
    {"ip_address_beginning_with_zero", "host 010.001.002.003", {}},
    // Other numbers.
    {"protocol_number", "prot. n. 0012345/2024", {}},
    {"short_protocol_number", "prot. n. 0312345/2024", {}},
    {"isbn_ten", "ISBN 0-306-40615-2", {}},
    {"isbn_thirteen", "ISBN 978-88-04-12345-6", {}},
    {"six_digits_alone", "codice 034567", {}},
    {"four_digit_subscriber", "pratica 0612/1234", {}},
    {"row_of_figures", "12 345 678 901", {}},
    {"row_of_figures_beginning_with_three", "350 120 450 230", {}},
    {"too_many_digits_for_a_mobile", "340.112.23.345", {}},
    {"too_few_digits_for_a_mobile", "340.112.23", {}},
    {"area_code_too_long", "06123.45678", {}},
    {"dotted_tail_of_a_longer_number", "1.0968.27748", {}},
    {"glued_to_a_letter_before", "x340.112.23.34", {}},
    {"glued_to_a_letter_after", "340.112.23.34x", {}},
    {"subscriber_all_zeros", "340 000 0000", {}},
};

INSTANTIATE_TEST_SUITE_P(ItalianForms, TelefonoDetect, ::testing::ValuesIn(kItalianForms),
                         detection::testing::case_name);

// A printed form that the numbering plan refuses leaves the compact form to
// match; when that begins at the 39 of a 0039, the zeros are the number's.
TEST(TelefonoDetect, ZerosBeforeACompactMatchAtTheCountryCode) {
  const std::string text = "0039 06 12345678 9";
  const auto r = detection::detect_telefono(text);
  EXPECT_EQ(detection::testing::found_in(r), (std::vector<Found>{{0, 16}}));
}

// The search asks the printed pattern only at a few places and the compact
// one once; it must answer as a plain walk over every place would: at each
// place, a printed form that holds, else the compact match there (dropped
// by its filter, but consumed).
std::vector<Found> plain_walk(std::string_view text) {
  const auto printed = regex::Pattern::compile(detection::telefono_printed_source());
  const auto compact = regex::Pattern::compile(R"(\+?39[\s\-]?\d{2,4}[\s\-]?\d{6,8}|\d{2,5}[\s\-]?\d{6,8})");
  EXPECT_TRUE(printed && compact);
  std::vector<Found> out;
  std::size_t consumed = 0;
  for (std::size_t p = 0; p < text.size(); ++p) {
    if (p < consumed || (static_cast<unsigned char>(text[p]) & 0xC0) == 0x80) continue;
    const auto at = [&](const regex::Pattern& pattern) -> std::optional<regex::Span> {
      const auto found = pattern.find(text, p);
      EXPECT_TRUE(found.has_value());
      if (found && *found && (*found)->start == p) return **found;
      return std::nullopt;
    };
    if (const auto m = at(*printed); m && detection::telefono_printed_form_holds(text, m->start, m->end)) {
      out.push_back({m->start, m->end});
      consumed = m->end;
      continue;
    }
    const auto m = at(*compact);
    if (!m) continue;
    std::string squeezed;
    for (char c : text.substr(m->start, m->end - m->start))
      if (c != ' ' && c != '-') squeezed.push_back(c);
    const std::size_t previous_end = consumed;
    consumed = m->end;
    if (!(squeezed.starts_with("0") || squeezed.starts_with("3") || squeezed.starts_with("+39"))) continue;
    std::size_t start = m->start;
    if (text.substr(start, 2) == "39" && start >= 2 && text.substr(start - 2, 2) == "00" &&
        (start == 2 || text[start - 3] < '0' || text[start - 3] > '9') && start - 2 >= previous_end)
      start -= 2;
    out.push_back({start, m->end});
  }
  return out;
}

TEST(TelefonoDetect, AnswersAsAPlainWalk) {
  const std::vector<std::string_view> pieces = {
      "340.112.23.34", "343.775.4361", "(011) 859.6874", "055/794.7711", "0039 ", "+39 ", "(+39) ", "(0)2 ",
      "3415965286", "347 ", "1234567", "0968 ", "27748", "0131 55 942", "12.03.2024", "1.250.000", "350.000.000",
      "10.30", "20121", "192.168.1.10", "0012345/2024", "06", "0", "3", "39", "00", "1", "12", "123", "4567", " ",
      " ", ".", "-", "/", "(", ")", "+", ",", ":", "x", "\xC2\xA0", "\xC3\xA8", "\xD9\xA3", "tel. ", "\n", "0612345678", "06-12345678", "+39 3", "347 1234567",
      "02/1234567", "3471234567", "+39347123456", "0968", "_", "99", "340.", "12345678901", "0039"};
  std::mt19937 random(2024);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const std::size_t count = random() % 30;
    for (std::size_t i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
    const auto r = detection::detect_telefono(text);
    ASSERT_FALSE(r.incomplete);
    ASSERT_EQ(detection::testing::found_in(r), plain_walk(text)) << ::testing::PrintToString(text);
  }
}

}  // namespace

