#include "zandrelo/leak_scanner/leak_scanner.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace zandrelo;
using leak_scanner::LeakFinding;

const std::string kToken40 = "abcdefghijABCDEFGHIJabcdefghijABCDEFGHIJ";  // letters: no rule, no digit run

struct Case {
  std::string_view name;
  std::string text;
  std::vector<LeakFinding> findings;
  std::uint8_t max_severity;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Scan : public ::testing::TestWithParam<Case> {};

TEST_P(Scan, GivesTheFindings) {
  const Case& c = GetParam();
  const auto report = leak_scanner::scan_text_for_leaks(c.text);
  EXPECT_EQ(report.findings, c.findings);
  EXPECT_EQ(report.max_severity, c.max_severity);
  EXPECT_EQ(report.blocked, c.max_severity == 2);
}

LeakFinding f(std::string_view kind, std::string value, std::uint64_t start, std::uint64_t end,
              std::uint8_t severity) {
  return {std::string(kind), std::move(value), start, end, severity};
}

const Case kCases[] = {
    {"empty", "", {}, 0},
    {"placeholders_only", "Scrivi a [PERSONA_1] presso [CITTA_1].", {}, 0},
    // Residual entities.
    {"residual_email_blocks", "mario@example.it", {f("Email", "mario@example.it", 0, 16, 2)}, 2},
    {"residual_pec_does_not_block", "scrivi a mario@pec.it", {f("Pec", "mario@pec.it", 9, 21, 1)}, 1},
    {"card_gives_entity_and_digit_run",
     "carta 4111111111111111",
     {f("CartaCredito", "4111111111111111", 6, 22, 2), f("SequenzaNumericaSospetta", "4111111111111111", 6, 22, 1)},
     2},
    {"unvalidated_partita_iva_is_medium", "PI 12345678901", {f("PartitaIva", "12345678901", 3, 14, 1),
                                                          f("SequenzaNumericaSospetta", "12345678901", 3, 14, 1)},
     1},
    // The second scan, on the normalised text.
    {"codice_fiscale_with_a_cyrillic_capital",
     "CF: RSSMR\u041085M01H501Q",
     {f("CodiceFiscale", "RSSMRA85M01H501Q", 4, 21, 2)},
     2},
    {"iban_with_a_zero_width_space",
     "IBAN IT67X05428\u200B11101ABCDEF123456",
     {f("Iban", "IT67X0542811101ABCDEF123456", 5, 35, 2)},
     2},
    {"dropped_characters_after_a_hit_join_its_span",
     "RSSMR\u200BA85M01H501Q\u200B\u200B.",
     {f("CodiceFiscale", "RSSMRA85M01H501Q", 0, 25, 2)},
     2},
    {"dropped_characters_before_a_hit_stay_out", "\u200BRSSMRA85M01H501Q",
     {f("CodiceFiscale", "RSSMRA85M01H501Q", 3, 19, 2)}, 2},
    {"second_scan_hit_overlapping_the_first_dropped",
     "RSSMRA85M01H501Q\u200B e",
     {f("CodiceFiscale", "RSSMRA85M01H501Q", 0, 16, 2)},
     2},
    {"first_scan_hits_found_again_dropped_new_ones_added",
     "mario@example.it e CF RSSMR\u041085M01H501Q",
     {f("Email", "mario@example.it", 0, 16, 2), f("CodiceFiscale", "RSSMRA85M01H501Q", 22, 39, 2)},
     2},
    {"second_scan_hit_touching_the_first_added",
     "12345678903RSSMR\u041085M01H501Q",
     {f("PartitaIva", "12345678903", 0, 11, 2), f("CodiceFiscale", "RSSMRA85M01H501Q", 11, 28, 2)},
     2},
    // IPv4.
    {"ip_address_medium", "IP 10.0.0.1 ok", {f("IndirizzoIP", "10.0.0.1", 3, 11, 1)}, 1},
    {"ip_leading_zeros_allowed", "010.001.000.255", {f("IndirizzoIP", "010.001.000.255", 0, 15, 1)}, 1},
    {"ip_octet_above_255", "192.168.1.256", {}, 0},
    {"ip_five_numbers_first_match_too_large", "999.1.1.1.1", {}, 0},
    {"ip_word_boundary_is_ascii", "è10.0.0.1", {f("IndirizzoIP", "10.0.0.1", 2, 10, 1)}, 1},
    // Keys and tokens.
    {"keyword_before_a_token_blocks", "API-Key: " + kToken40, {f("ApiKeyOToken", kToken40, 9, 49, 2)}, 2},
    {"keyword_inside_a_longer_word_does_not_count", "access_token=" + kToken40, {}, 0},
    {"token_without_keyword", "codice " + kToken40, {}, 0},
    {"keyword_beyond_the_window", "token" + std::string(36, ' ') + kToken40, {}, 0},
    {"keyword_at_the_window_edge", "token" + std::string(35, ' ') + kToken40,
     {f("ApiKeyOToken", kToken40, 40, 80, 2)}, 2},
    {"window_starting_inside_a_word", "mytoken" + std::string(35, ' ') + kToken40,
     {f("ApiKeyOToken", kToken40, 42, 82, 2)}, 2},
    {"window_cut_short_of_the_keyword", "mytoken" + std::string(36, ' ') + kToken40, {}, 0},
    // 40 bytes back falls on the second byte of "è", right before the keyword.
    {"window_starting_inside_a_character", "aètoken" + std::string(34, ' ') + kToken40,
     {f("ApiKeyOToken", kToken40, 42, 82, 2)}, 2},
    {"kelvin_sign_is_not_k", "\u212AEY: " + kToken40, {}, 0},
    {"keyword_any_letter_case", "SECRET=" + kToken40, {f("ApiKeyOToken", kToken40, 7, 47, 2)}, 2},
    {"token_shorter_than_32", "password " + kToken40.substr(0, 31), {}, 0},
    {"vendor_key_inside_a_generic_token_reported_once",
     "chiave sk-" + kToken40,
     {f("ApiKeyOToken", "sk-" + kToken40, 7, 50, 2)},
     2},
    {"vendor_keys_before_generic_tokens",
     "token " + kToken40 + " AKIAABCDEFGHIJKLMNOP",
     {f("ApiKeyOToken", "AKIAABCDEFGHIJKLMNOP", 47, 67, 2), f("ApiKeyOToken", kToken40, 6, 46, 2)},
     2},
    {"github_token", "ghp_" + std::string(36, 'a'), {f("ApiKeyOToken", "ghp_" + std::string(36, 'a'), 0, 40, 2)}, 2},
    {"github_token_wrong_length", "ghp_" + std::string(35, 'a'), {}, 0},
    {"slack_token", "xoxb-abcdefghij-klm", {f("ApiKeyOToken", "xoxb-abcdefghij-klm", 0, 19, 2)}, 2},
    {"aws_key_needs_capitals", "AKIAabcdefghijklmnop", {}, 0},
    {"openai_key_too_short", "sk-abcdefghijABCDEFGHI", {}, 0},
    // Digit runs.
    {"eight_digits", "n. 12345678", {f("SequenzaNumericaSospetta", "12345678", 3, 11, 1)}, 1},
    {"seven_digits", "n. 1234567", {}, 0},
    {"fullwidth_digits_not_a_run", "\uFF11\uFF12\uFF13\uFF14\uFF15\uFF16\uFF17\uFF18", {}, 0},
    // Altered placeholders.
    {"altered_placeholders_without_position",
     "[PERSONA_1] [persona_1] [PERSONA 1] [] [[EMAIL_2]] [persona_1] [PERSONA_1",
     {f("PlaceholderAlterato", "[persona_1]", 0, 0, 1), f("PlaceholderAlterato", "[PERSONA 1]", 0, 0, 1),
      f("PlaceholderAlterato", "[]", 0, 0, 1), f("PlaceholderAlterato", "[", 0, 0, 1),
      f("PlaceholderAlterato", "[PERSONA_1", 0, 0, 1)},
     1},
    {"stage_order",
     "[x] 12345678 10.0.0.1 mario@example.it",
     {f("Email", "mario@example.it", 22, 38, 2), f("IndirizzoIP", "10.0.0.1", 13, 21, 1),
      f("SequenzaNumericaSospetta", "12345678", 4, 12, 1), f("PlaceholderAlterato", "[x]", 0, 0, 1)},
     2},
    // An IBAN hidden by a zero width space leaves a digit run that the first
    // scan reads as an unvalidated card; the whole, validated IBAN of the
    // second scan replaces it, or the text would pass.
    {"hidden_iban_replaces_its_unvalidated_fragment",
     "IBAN IT60X054281\u200B1101000000123456",
     {f("Iban", "IT60X0542811101000000123456", 5, 35, 2), f("SequenzaNumericaSospetta", "1101000000123456", 19, 35, 1)},
     2},
    // Eleven mathematical digits of sixteen read as an unvalidated partita
    // IVA by the first scan; the card of the second scan replaces it.
    {"card_in_mathematical_digits_replaces_an_unvalidated_partita_iva",
     "carta \U0001D7D2\U0001D7CF\U0001D7CF\U0001D7CF\U0001D7CF\U0001D7CF\U0001D7CF\U0001D7CF"
     "\U0001D7CF\U0001D7CF\U0001D7CF\U0001D7CF\U0001D7CF\U0001D7CF\U0001D7CF\U0001D7CF",
     {f("CartaCredito", "4111111111111111", 6, 70, 2)},
     2},
    // A postal code is validated but never high: the first scan's CAP among
    // the digits of a hidden number gives way too, or the text would pass.
    {"high_hit_replaces_a_postal_code_fragment", "tel. 06123\u200B456789",
     {f("PartitaIva", "06123456789", 5, 19, 2)},
     2},
    {"hidden_iban_over_a_high_fragment_dropped",
     "IBAN IT60X0542811101000000\u200B123456",
     {f("Telefono", "0542811101000", 10, 23, 2)},
     2},
    // A search that cannot be made never passes for a clean one.
    {"text_the_rules_cannot_search", "\xFF 10.0.0.1",
     {f("IndirizzoIP", "10.0.0.1", 2, 10, 1), f("ControlloIncompleto", "", 0, 0, 2)}, 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, Scan, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A disguised identifier inside a text: the second scan finds it, reports it
// with its value as the normalised text reads and its span over the input
// characters, and the report blocks.
struct Disguised {
  std::string_view name;
  std::string before;
  std::string disguised;  // the identifier as written
  std::string_view kind;   // empty: a high finding of the first scan covers part of it
  std::string_view value;
};

void PrintTo(const Disguised& c, std::ostream* os) { *os << c.name; }

class DisguisedForms : public ::testing::TestWithParam<Disguised> {};

TEST_P(DisguisedForms, AreFoundAndBlock) {
  const Disguised& c = GetParam();
  const std::string text = c.before + c.disguised + " e nient'altro.";
  const auto report = leak_scanner::scan_text_for_leaks(text);
  EXPECT_TRUE(report.blocked);
  const std::uint64_t start = c.before.size();
  const std::uint64_t end = start + c.disguised.size();
  if (c.kind.empty()) {
    EXPECT_TRUE(std::any_of(report.findings.begin(), report.findings.end(), [&](const LeakFinding& found) {
      return found.severity == 2 && found.start >= start && found.end <= end;
    }));
    return;
  }
  const LeakFinding expected = f(c.kind, std::string(c.value), start, end, 2);
  EXPECT_NE(std::find(report.findings.begin(), report.findings.end(), expected), report.findings.end())
      << ::testing::PrintToString(report.findings);
}

const Disguised kDisguised[] = {
    {"codice_fiscale_split_by_a_left_to_right_mark", "CF ", "RSSMRA80\u200EA01H501U", "CodiceFiscale", "RSSMRA80A01H501U"},
    {"codice_fiscale_split_by_a_right_to_left_mark", "CF ", "RSSMRA80A01H\u200F501U", "CodiceFiscale", "RSSMRA80A01H501U"},
    {"codice_fiscale_with_a_bidirectional_override", "CF ", "RSSMRA\u202D80A01H501U", "CodiceFiscale",
     "RSSMRA80A01H501U"},
    {"codice_fiscale_with_an_isolate", "CF ", "RSSMRA80A01\u2066H501U", "CodiceFiscale", "RSSMRA80A01H501U"},
    {"codice_fiscale_with_a_combining_grapheme_joiner", "CF ", "RSSMRA80A01\u034FH501U", "CodiceFiscale",
     "RSSMRA80A01H501U"},
    {"codice_fiscale_in_fullwidth_forms", "CF ",
     "\uFF32\uFF33\uFF33\uFF2D\uFF32\uFF21\uFF18\uFF10\uFF21\uFF10\uFF11\uFF28\uFF15\uFF10\uFF11\uFF35",
     "CodiceFiscale", "RSSMRA80A01H501U"},
    {"lower_case_codice_fiscale_split_by_a_zero_width_space", "cf ", "rssmra80\u200Ba01h501u", "CodiceFiscale",
     "rssmra80a01h501u"},
    {"iban_split_by_an_invisible_plus", "IBAN ", "IT60X054281\u20641101000000123456", "Iban",
     "IT60X0542811101000000123456"},
    {"iban_split_by_an_invisible_separator", "IBAN ", "IT60X05428\u206311101000000123456", "Iban",
     "IT60X0542811101000000123456"},
    {"grouped_iban_with_a_variation_selector", "IBAN ", "IT93 A030 6909\uFE0F 6061 AB00 0063 434", "Iban",
     "IT93 A030 6909 6061 AB00 0063 434"},
    {"grouped_iban_with_fullwidth_digits", "IBAN ", "IT\uFF19\uFF13 A030 6909 6061 AB00 0063 434", "Iban",
     "IT93 A030 6909 6061 AB00 0063 434"},
    // The last groups of this IBAN read as a telephone number, which the
    // first scan finds; the IBAN of the second scan overlaps that high hit
    // and is dropped, and the text blocks all the same.
    {"grouped_iban_whose_tail_reads_as_a_telephone", "IBAN ", "IT60 X054 2811\u200E 1010 0000 0123 456", "", ""},
    {"grouped_card_in_devanagari_digits", "carta ",
     "\u096A\u0967\u0967\u0967 \u0967\u0967\u0967\u0967 \u0967\u0967\u0967\u0967 \u0967\u0967\u0967\u0967",
     "CartaCredito", "4111 1111 1111 1111"},
    {"card_with_word_joiners", "carta ", "4111\u20601111\u20601111\u20601111", "CartaCredito", "4111111111111111"},
    {"telephone_in_arabic_indic_digits", "tel. ",
     "\u0663\u0663\u0663\u0661\u0662\u0663\u0664\u0665\u0666\u0667", "Telefono", "3331234567"},
    {"email_with_fullwidth_at_and_full_stop", "scrivi a ", "mario\uFF20example\uFF0Eit", "Email", "mario@example.it"},
};

INSTANTIATE_TEST_SUITE_P(Cases, DisguisedForms, ::testing::ValuesIn(kDisguised),
                         [](const auto& info) { return std::string(info.param.name); });

// Every printed form blocks a protected text in the first scan already.
TEST(Scan, PrintedFormsInAProtectedTextBlock) {
  const std::string_view kPrinted[] = {
      "RSS MRA 80A01 H501U", "rssmra80a01h501u", "RSSMRA80A01H50MM", "IT60 X054 2811 1010 0000 0123 456",
      "it60x0542811101000000123456", "IT60-X054-2811-1010-0000-0123-456", "4111 1111 1111 1111",
      "4111-1111-1111-1111", "3782 822463 10005", "040 614 5264", "+39 392 858 5649", "02/1234567",
      "+39 06 1234 5678"};
  for (std::string_view printed : kPrinted) {
    const std::string text = "Gentile [PERSONA_1], come da accordi le invio il dato: " + std::string(printed) +
                             ". Cordiali saluti, [PERSONA_2]";
    const auto report = leak_scanner::scan_text_for_leaks(text);
    EXPECT_TRUE(report.blocked) << printed;
    ASSERT_FALSE(report.residual_entities.empty()) << printed;
    EXPECT_EQ(report.residual_entities.front().original_value, printed);
  }
}

// Telephone numbers as people print them, left in a protected text: each
// is one high finding over the whole number, prefix included, and blocks.
TEST(Scan, PrintedTelephoneNumbersLeftInAProtectedTextBlock) {
  const std::string_view kNumbers[] = {"340.112.23.34",    "343.775.4361",     "(011) 859.6874", "055/794.7711",
                                       "0039 3415965286",  "0039 347 1234567", "0968 27748",     "0131 55 942",
                                       "+39 347 123 4567", "347 12 34 567"};
  for (std::string_view number : kNumbers) {
    const std::string before = "Gentile [PERSONA_1], mi richiami al ";
    const std::string text = before + std::string(number) + " entro il [DATA_1]. Saluti, [PERSONA_2]";
    const auto report = leak_scanner::scan_text_for_leaks(text);
    EXPECT_TRUE(report.blocked) << number;
    const LeakFinding expected = f("Telefono", std::string(number), before.size(), before.size() + number.size(), 2);
    EXPECT_NE(std::find(report.findings.begin(), report.findings.end(), expected), report.findings.end())
        << number << ": " << ::testing::PrintToString(report.findings);
  }
}

// Dates, amounts, versions and times beside placeholders are no telephone.
TEST(Scan, DotsInDatesAndAmountsAreNoTelephone) {
  const auto report = leak_scanner::scan_text_for_leaks(
      "[PERSONA_1] ha versato \xE2\x82\xAC 1.250.000,00 il 12.03.2024 alle 10.30 (versione 10.2.3, "
      "03.12.2024, 350.000.000 euro).");
  // The sums a person paid are residual amounts of their own, never a telephone.
  for (const LeakFinding& finding : report.findings) EXPECT_NE(finding.kind, "Telefono") << finding.value;
  EXPECT_FALSE(report.blocked);
}

TEST(Scan, ResidualEntitiesCarryTheSecondScanValueAndInputSpan) {
  const auto report = leak_scanner::scan_text_for_leaks("mario@example.it e CF RSSMR\u041085M01H501Q");
  ASSERT_EQ(report.residual_entities.size(), 2u);
  EXPECT_EQ(report.residual_entities[0].category, records::EntityCategory::Email);
  const auto& cf = report.residual_entities[1];
  EXPECT_EQ(cf.category, records::EntityCategory::CodiceFiscale);
  EXPECT_EQ(cf.original_value, "RSSMRA85M01H501Q");
  EXPECT_EQ(cf.start, 22u);
  EXPECT_EQ(cf.end, 39u);
  EXPECT_TRUE(cf.deterministically_validated);
}

}  // namespace
