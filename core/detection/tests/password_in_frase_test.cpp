/*
 * Checks the rule that finds a password, PIN or PUK written in prose after a cue word, on a table
 * of hits and near misses. The rule's results must always be Medium confidence, never validated,
 * and categorised as Password or Secret. A last test runs the full engine to show that a
 * five-digit PIN is kept as a secret rather than read as a postal code.
 */
#include <gtest/gtest.h>

#include <string>

#include "rule_expectations.hpp"
#include "zandrelo/detection/engine.hpp"
#include "zandrelo/detection/rules.hpp"

namespace {

using namespace zandrelo;
using detection::testing::DetectCase;
using detection::testing::Found;

// Parameterised over DetectCase. Every expected span here carries false for the validated flag.
class PasswordInProse : public ::testing::TestWithParam<DetectCase> {};

// The Found values are built here instead of with found_in, and only confidence and category are
// checked besides, not the id or placeholder fields.
TEST_P(PasswordInProse, FindsTheValue) {
  const auto r = detection::detect_password_in_prose(GetParam().text);
  std::vector<Found> found;
  for (const auto& e : r.entities) found.push_back(Found{e.start, e.end, e.deterministically_validated});
  EXPECT_EQ(found, GetParam().found);
  for (const auto& e : r.entities) {
    EXPECT_EQ(e.confidence, records::ConfidenceLevel::Medium);
    EXPECT_TRUE(e.category == records::EntityCategory::Password || e.category == records::EntityCategory::Secret);
  }
}

// Spans are byte offsets of the value alone: quotes, guillemets and a final full stop are left
// out. For example, "la password è Estate2023 ok" gives 15..25, because "è" takes two bytes. A
// value after ":" or "=" gives nothing here. Ordinary words, placeholders, PINs shorter than four
// digits or holding letters, and short or letters-only mixed-case values are near misses.
const DetectCase kCases[] = {
    // E-mails, chats and letters.
    {"password_is", "la password \xC3\xA8 Estate2023 ok", {{15, 25, false}}},
    {"password_then_value", "password Estate2023", {{9, 19, false}}},
    {"pwd_then_value", "pwd Estate2023", {{4, 14, false}}},
    {"password_of_the_wifi_is", "La nuova password del wifi \xC3\xA8 Gatto#24.", {{30, 38, false}}},
    {"password_new_is", "Password nuova: vedi sotto", {}},
    {"password_provisional", "password provvisoria Zx81!pqr", {{21, 29, false}}},
    {"quoted_value", "la password \xC3\xA8 \"Mare_2024\".", {{16, 25, false}}},
    {"guillemets", "password \xC2\xAB" "Casa1234\xC2\xBB", {{11, 19, false}}},
    {"sentence_full_stop_left_out", "La mia password era Roma2019.", {{20, 28, false}}},
    {"digits_only", "Password 12345678", {{9, 17, false}}},
    {"pin_is", "il PIN \xC3\xA8 48213", {{10, 15, false}}},
    {"pin_of_the_card", "PIN carta 4821", {{10, 14, false}}},
    {"puk", "PUK 12345678", {{4, 12, false}}},
    {"two_in_one_text", "pwd Alfa2020 e poi pwd Beta2021", {{4, 12, false}, {23, 31, false}}},
    // Near misses: words, placeholders, the value after a sign (the
    // assignment rule's), cues inside words.
    {"password_forgotten", "Ho dimenticato la password, aiuto!", {}},
    {"password_wrong", "password errata", {}},
    {"password_is_a_word", "la password \xC3\xA8 Gatto", {}},
    {"password_is_changed", "la password \xC3\xA8 cambiata ieri", {}},
    {"password_accented", "la password \xC3\xA8 perch\xC3\xA9", {}},
    {"placeholder_stars", "password ********", {}},
    {"placeholder_your", "password YOUR_PASSWORD_1", {}},
    {"placeholder_angle", "password <password>", {}},
    {"after_a_colon", "password: Estate2023", {}},
    {"after_an_equals_sign", "pwd = Estate2023", {}},
    {"inside_a_word", "spwd Estate2023 e appin 12345", {}},
    {"pin_too_short", "PIN 123", {}},
    {"pin_with_letters", "PIN abcd1", {}},
    {"short_code", "password A1b", {}},
    {"letters_alone_in_mixed_case", "psw MioGattoNero", {}},
    {"pinco_pallino", "Pinco Pallino 2024", {}},
};

// Names each row from its case.
INSTANTIATE_TEST_SUITE_P(Cases, PasswordInProse, ::testing::ValuesIn(kCases), detection::testing::case_name);

// A PIN after its cue is protected as a secret, not as a postal code.
TEST(PasswordInProse, FiveDigitPinIsNotAPostalCode) {
  // Through all the rules together, "48213" must end up as a single Password entity, so no
  // postal-code entity over the same bytes may survive.
  const auto r = detection::detect_with_rules("Il PIN \xC3\xA8 48213, non dirlo.");
  ASSERT_EQ(r.entities.size(), 1u);
  EXPECT_EQ(r.entities[0].category, records::EntityCategory::Password);
  EXPECT_EQ(r.entities[0].original_value, "48213");
}

}  // namespace
