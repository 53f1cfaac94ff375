#include <gtest/gtest.h>

#include <string>

#include "rule_expectations.hpp"
#include "zandrelo/detection/rules.hpp"

namespace {

using namespace zandrelo;
using detection::testing::DetectCase;
using detection::testing::Found;

class CapDetect : public ::testing::TestWithParam<DetectCase> {};

TEST_P(CapDetect, FindsTheCodes) {
  const auto r = detection::detect_cap(GetParam().text);
  EXPECT_EQ(detection::testing::found_in(r), GetParam().found);
  detection::testing::expect_rule_fields(r, GetParam().text, "cap", "CAP", records::EntityCategory::Cap);
}

const DetectCase kDetects[] = {
    {"empty", "", {}},
    {"no_code", "Roma, via del Corso 1234", {}},
    {"before_a_city", "00100 Roma", {{0, 5}}},
    {"six_digits", "123456", {}},
    {"after_a_letter", "a00100", {}},
    {"after_an_underscore", "_00100", {}},
    {"joined_by_a_hyphen", "00100-00200", {{0, 5}, {6, 11}}},
    {"after_a_colon_before_a_full_stop", "CAP:20121.", {{4, 9}}},
    {"all_zeros", "00000", {{0, 5}}},
    {"all_nines", "99999", {{0, 5}}},
    {"inside_a_spaced_number", "06 12345 678", {{3, 8}}},
    // Unicode \b: a combining mark after the digits is a word character, "²"
    // is not.
    {"combining_mark_after", "00100\xCC\x81", {}},
    {"superscript_two_after", "00100\xC2\xB2", {{0, 5}}},
    {"accented_letter_before", "\xC3\xA8" "00100", {}},
    // Five Arabic-Indic digits stand alone and are dropped; the next code is cap_0.
    // The code a PIN, PUK or password cue gives is a secret, not a postal code.
    {"after_pin", "PIN 48213", {}},
    {"after_pin_is", "il pin \xC3\xA8: 48213", {}},
    {"after_password_sign", "pwd=12345", {}},
    {"after_a_word_ending_in_pin", "Alpin 00100", {{6, 11}}},
    {"after_spin_off", "spin 00100", {{5, 10}}},
    {"other_script_dropped", "\xD9\xA0\xD9\xA0\xD9\xA1\xD9\xA0\xD9\xA0 00100", {{11, 16}}},
};

INSTANTIATE_TEST_SUITE_P(DetectCap, CapDetect, ::testing::ValuesIn(kDetects), detection::testing::case_name);

}  // namespace
