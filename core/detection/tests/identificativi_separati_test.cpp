/*
 * Checks that identifiers written with separators inside them are found whole by the rule engine.
 * A generated table joins each grouped identifier from separator_cases with each printed separator
 * and each invisible character, and places the result in fixed prose. A hand-written table puts
 * invisible characters inside compact identifiers. Both expect exactly one validated entity with
 * the exact byte span. Near misses go to detect_identifiers_across_separators alone and must find
 * nothing, and a last test pins the set of characters is_printed_separator accepts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "separator_cases.hpp"
#include "zandrelo/detection/engine.hpp"
#include "zandrelo/detection/rules.hpp"
#include "zandrelo/detection/separators.hpp"

namespace {

using namespace zandrelo;
using records::EntityCategory;

namespace cases = zandrelo::detection::testing;

struct Case {
  std::string name;
  std::string text;
  std::size_t start = 0;
  std::size_t end = 0;
  EntityCategory category;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Every case wraps the value in the same prose, so the span starts at before.size() and ends after
// the joined value's bytes. The trailing ", grazie." checks that the span stops before the
// punctuation. Names join the identifier and separator names, so each pair must be unique for
// gtest.
std::vector<Case> every_separator_in_every_identifier() {
  std::vector<Case> cases;
  const std::string before = "Dati del cliente: ";
  for (const auto& id : cases::grouped_identifiers()) {
    // Both separator lists go through one loop, each reached through a pointer to the list.
    for (const auto* separators : {&cases::printed_separators(), &cases::invisible_characters()}) {
      for (const auto& s : *separators) {
        const std::string value = cases::joined(id, s.bytes);
        cases.push_back({std::string(id.name) + "_" + std::string(s.name), before + value + ", grazie.",
                         before.size(), before.size() + value.size(), id.category});
      }
    }
  }
  return cases;
}

class SeparatorInside : public ::testing::TestWithParam<Case> {};

// The identifier is found whole, separators and all, and nothing else.
TEST_P(SeparatorInside, FindsTheIdentifierWhole) {
  const Case& c = GetParam();
  const auto found = detection::detect_with_rules(c.text);
  // Exactly one entity: if a separator were read as the end of the value and split the identifier
  // in two, the test would fail here, before front() is used.
  ASSERT_EQ(found.entities.size(), 1u);
  const auto& e = found.entities.front();
  EXPECT_EQ(e.category, c.category);
  EXPECT_EQ(e.start, c.start);
  EXPECT_EQ(e.end, c.end);
  // original_value must be the source bytes, separators included, not a compacted form.
  EXPECT_EQ(e.original_value, c.text.substr(c.start, c.end - c.start));
  // Each identifier here carries a check (Luhn, check digit or check character), so a whole match
  // must also pass it.
  EXPECT_TRUE(e.deterministically_validated);
}

INSTANTIATE_TEST_SUITE_P(Each, SeparatorInside, ::testing::ValuesIn(every_separator_in_every_identifier()),
                         [](const auto& info) { return info.param.name; });

// Invisible characters inside a compact identifier are read as absent, as
// the final check reads them.
const Case kInvisible[] = {
    {"zero_width_space_in_codice_fiscale", "CF RSSMRA85\u200BM01H501Q.", 3, 22, EntityCategory::CodiceFiscale},
    {"soft_hyphen_in_iban", "IBAN IT60X0542811101\u00AD000000123456.", 5, 34, EntityCategory::Iban},
    {"word_joiner_in_card", "carta 41111111\u206011111111 ok", 6, 25, EntityCategory::CartaCredito},
    {"byte_order_mark_in_partita_iva", "P.IVA 123456\uFEFF78903 ok", 6, 20, EntityCategory::PartitaIva},
    {"left_to_right_mark_in_mobile", "cell. 333\u200E1234567 ok", 6, 19, EntityCategory::Telefono},
    {"separator_and_zero_width_space_together", "CF RSS\u00A0\u200BMRA 85M01 H501Q.", 3, 26,
     EntityCategory::CodiceFiscale},
};

INSTANTIATE_TEST_SUITE_P(Invisible, SeparatorInside, ::testing::ValuesIn(kInvisible),
                         [](const auto& info) { return info.param.name; });

struct Miss {
  std::string_view name;
  std::string_view text;
};

class SeparatorNearMiss : public ::testing::TestWithParam<Miss> {};

TEST_P(SeparatorNearMiss, FindsNothing) {
  // Only the separator-aware detector runs, so identifiers with plain blanks, the last miss, are
  // left to the other rules and give nothing here.
  EXPECT_TRUE(detection::detect_identifiers_across_separators(GetParam().text).entities.empty());
}

const Miss kMisses[] = {
    {"no_break_space_in_prose", "art.\u00A05 del decreto, pagina\u00A012, 10\u00A0km"},
    {"partita_iva_parted_failing_its_check", "codice 12345\u00A0678901 ok"},
    {"two_short_numbers_on_two_lines", "interno 12\u2028piano 3"},
    {"card_groups_failing_luhn", "4111\u00A01111\u00A01111\u00A01112"},
    {"codice_fiscale_groups_failing_its_check", "RSS\u00A0MRA\u00A085M01\u00A0H501R"},
    {"separator_between_words", "Mario\u00A0Rossi\u2028Via\u00A0Roma"},
    {"plain_blanks_left_to_the_rules", "RSS MRA 85M01 H501Q e 333 123 4567"},
};

INSTANTIATE_TEST_SUITE_P(Misses, SeparatorNearMiss, ::testing::ValuesIn(kMisses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrintedSeparator, IsExactlyTheEightCharacters) {
  const char32_t kEight[] = {0x0B, 0x0C, 0x85, 0xA0, 0x2007, 0x2028, 0x2029, 0x202F};
  std::size_t count = 0;
  // Counts every accepted code point up to U+3000, so one extra accepted character raises the
  // count above eight. The checks below keep the plain blank, the newline and U+2009 outside the
  // set.
  for (char32_t c = 0; c <= 0x3000; ++c) count += detection::is_printed_separator(c) ? 1 : 0;
  EXPECT_EQ(count, std::size(kEight));
  for (char32_t c : kEight) EXPECT_TRUE(detection::is_printed_separator(c)) << static_cast<unsigned>(c);
  EXPECT_FALSE(detection::is_printed_separator(U' '));
  EXPECT_FALSE(detection::is_printed_separator(U'\n'));
  EXPECT_FALSE(detection::is_printed_separator(0x2009));
}

}  // namespace
