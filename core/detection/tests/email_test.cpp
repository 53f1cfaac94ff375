#include <gtest/gtest.h>

#include <string>

#include "rule_expectations.hpp"
#include "zandrelo/detection/rules.hpp"

namespace {

using namespace zandrelo;

struct PecCase {
  std::string_view name;
  std::string_view address;
  bool pec;
};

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
  std::vector<Found> email;
  std::vector<Found> pec;
};

void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }

class AddressDetect : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AddressDetect, EachAddressGoesToOneRule) {
  const auto& c = GetParam();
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

TEST(DetectEmail, EightyKilobytesOfLettersWithoutAnAt) {
  const std::string letters(80 * 1024, 'a');
  const auto r = detection::detect_email(letters);
  EXPECT_FALSE(r.incomplete);
  EXPECT_TRUE(r.entities.empty());
}
}  // namespace
