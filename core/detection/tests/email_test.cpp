/*
 * Tests the address rules. is_pec_address decides PEC by the domain of one address. detect_email
 * and detect_pec each take their own share of the addresses in a text. Together the two must find
 * exactly what the reference pattern's find_all finds. Further tests check that non-UTF-8 text is
 * reported incomplete and that a long run of letters with no "@" yields nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "rule_expectations.hpp"
#include "zandrelo/detection/rules.hpp"
#include "zandrelo/regex/regex.hpp"

namespace {

using namespace zandrelo;

struct PecCase {
  std::string_view name;
  std::string_view address;
  bool pec;
};

// gtest prints the parameter through this overload, so a failure shows the case name instead of
// the struct's bytes.
void PrintTo(const PecCase& c, std::ostream* os) { *os << c.name; }

class PecTest : public ::testing::TestWithParam<PecCase> {};

TEST_P(PecTest, DecidedByTheDomain) { EXPECT_EQ(detection::is_pec_address(GetParam().address), GetParam().pec); }

const PecCase kPec[] = {
    {"domain_pec_dot", "studio@pec.example.it", true},
    {"pec_after_a_dot", "studio@legal.pec.it", true},
    {"pec_inside_a_word", "mario@specialisti.it", true},
    {"pec_in_capitals", "mario@PEC.example.it", true},
    {"pec_mixed_case", "mario@Pec.example.it", true},
    {"pec_at_domain_end", "mario@example.pec", true},
    {"pec_only_in_local_part", "pec.mario@example.it", false},
    {"ordinary", "mario.rossi@example.it", false},
    {"no_at", "pec.example.it", false},
    {"empty", "", false},
    {"domain_shorter_than_three", "a@pe", false},
    {"only_up_to_a_second_at", "a@example@pec.it", false},
    {"second_at_after_pec", "a@pec@example.it", true},
};

INSTANTIATE_TEST_SUITE_P(IsPecAddress, PecTest, ::testing::ValuesIn(kPec),
                         [](const auto& info) { return std::string(info.param.name); });


// ---- detection ------------------------------------------------------------

using detection::testing::DetectCase;
using detection::testing::Found;

struct AddressCase {
  std::string_view name;
  std::string_view text;
  // Spans expected from detect_email; the next field holds those from detect_pec.
  std::vector<Found> email;
  std::vector<Found> pec;
};

void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }

class AddressDetect : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AddressDetect, EachAddressGoesToOneRule) {
  const auto& c = GetParam();
  // Both rules run over the same text; each expected address appears in exactly one of the two
  // lists.
  const auto email = detection::detect_email(c.text);
  const auto pec = detection::detect_pec(c.text);
  EXPECT_EQ(detection::testing::found_in(email), c.email);
  EXPECT_EQ(detection::testing::found_in(pec), c.pec);
  detection::testing::expect_rule_fields(email, c.text, "email", "EMAIL", records::EntityCategory::Email);
  detection::testing::expect_rule_fields(pec, c.text, "pec", "PEC", records::EntityCategory::Pec);
}

const AddressCase kDetects[] = {
    {"empty", "", {}, {}},
    {"no_address", "scrivere a Mario", {}, {}},
    {"ordinary", "mario.rossi@example.it", {{0, 22}}, {}},
    {"pec_domain", "studio@pec.example.it", {}, {{0, 21}}},
    {"pec_inside_a_domain_word", "info@specialisti.it", {}, {{0, 19}}},
    {"pec_in_capitals", "info@PEC.EXAMPLE.IT", {}, {{0, 19}}},
    {"pec_only_in_local_part", "pec.info@example.it", {{0, 19}}, {}},
    // Each rule counts its own: the ordinary address is email_0 although it
    // comes second.
    {"pec_then_ordinary", "studio@pec.example.it, mario@example.it.", {{23, 39}}, {{0, 21}}},
    {"final_full_stop_not_taken", "Scrivere a mario@example.it.", {{11, 27}}, {}},
    {"one_letter_ending", "a@example.c", {}, {}},
    {"one_letter_ending_after_a_further_dot", "a@b.example.c", {{0, 11}}, {}},
    {"accented_first_letter", "\xC3\xA8mario@example.it", {{2, 18}}, {}},
    {"plus_percent_and_hyphen", "a+b%c-d_e@ex-ample.com", {{0, 22}}, {}},
};

INSTANTIATE_TEST_SUITE_P(DetectEmailAndPec, AddressDetect, ::testing::ValuesIn(kDetects),
                         [](const auto& info) { return std::string(info.param.name); });

// The address rules start the search only where a local part runs into an
// "@"; what they find together must be the pattern's own find-all.
struct ShortcutCase {
  std::string_view name;
  std::string_view text;
};

void PrintTo(const ShortcutCase& c, std::ostream* os) { *os << c.name; }

class AddressShortcut : public ::testing::TestWithParam<ShortcutCase> {};

TEST_P(AddressShortcut, GivesThePatternsFindAll) {
  const auto& c = GetParam();
  // The reference: a run of local-part characters, "@", domain characters, then a dot and at least
  // two ASCII letters.
  auto pattern = regex::Pattern::compile(R"([a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\.[a-zA-Z]{2,})");
  ASSERT_TRUE(pattern.has_value());
  auto want = pattern->find_all(c.text);
  ASSERT_TRUE(want.has_value());
  std::vector<Found> expected;
  for (const regex::Span& s : *want) expected.push_back({s.start, s.end});
  const auto email = detection::detect_email(c.text);
  const auto pec = detection::detect_pec(c.text);
  EXPECT_FALSE(email.incomplete);
  EXPECT_FALSE(pec.incomplete);
  std::vector<Found> got = detection::testing::found_in(email);
  const std::vector<Found> pecs = detection::testing::found_in(pec);
  // The two lists are merged and sorted by start. This compares directly with find_all, whose
  // matches do not overlap and so have distinct starts.
  got.insert(got.end(), pecs.begin(), pecs.end());
  std::sort(got.begin(), got.end(), [](const Found& a, const Found& b) { return a.start < b.start; });
  EXPECT_EQ(got, expected);
}

// Texts where matches end or begin inside a run of local-part characters, where a domain fails
// before a later address, where "@" appears with no local part, doubled or inside a domain, where
// non-ASCII bytes precede the "@", and where punctuation is glued around addresses.
const ShortcutCase kShortcut[] = {
    {"match_ends_inside_a_run", "a@b.cc-d@e.ff"},
    {"next_match_starts_inside_a_run", "x@y.zz.w@pec.it"},
    {"domain_fails_then_an_address", "x@y e mario@example.it"},
    {"domain_fails_at_the_end", "mario@example"},
    {"at_signs_without_local_part", "@@a@b.it @example.it"},
    {"double_at", "a@@b.it"},
    {"second_at_in_the_domain", "a@b.it@c.it"},
    {"accent_before_the_at", "citt\xC3\xA0@example.it"},
    {"accent_inside_the_local_part", "mar\xC3\xACo@example.it"},
    {"long_local_part", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa@example.it"},
    {"many_dots", "a.b@c.d.e.fr. f@g.hh"},
    {"at_first_and_last", "@a@b.it@"},
    {"letters_glued_around", "studio:pec@pec.it;info@x.it,"},
};

INSTANTIATE_TEST_SUITE_P(DetectEmailAndPec, AddressShortcut, ::testing::ValuesIn(kShortcut),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DetectEmail, TextThatIsNotUtf8IsIncomplete) {
  // The lone "\xC3" at the end opens a two-byte UTF-8 sequence with no continuation byte. The
  // valid address before it is dropped too.
  const auto email = detection::detect_email("mario@example.it \xC3");
  EXPECT_TRUE(email.incomplete);
  EXPECT_TRUE(email.entities.empty());
  // The UTF-8 check applies even when the text holds no "@" at all.
  const auto none = detection::detect_pec("no at sign \xFF");
  EXPECT_TRUE(none.incomplete);
}

TEST(DetectEmail, EightyKilobytesOfLettersWithoutAnAt) {
  // 80 KiB of local-part characters with no "@": the rule must finish and report a complete, empty
  // result.
  const std::string letters(80 * 1024, 'a');
  const auto r = detection::detect_email(letters);
  EXPECT_FALSE(r.incomplete);
  EXPECT_TRUE(r.entities.empty());
}
}  // namespace
