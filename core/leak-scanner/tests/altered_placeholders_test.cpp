#include "zandrelo/leak_scanner/altered_placeholders.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace zandrelo;

struct Case {
  std::string_view name;
  std::string_view text;
  std::vector<std::string> fragments;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class AlteredPlaceholders : public ::testing::TestWithParam<Case> {};

TEST_P(AlteredPlaceholders, ReportsTheseFragments) {
  EXPECT_EQ(leak_scanner::find_altered_placeholders(GetParam().text), GetParam().fragments);
}

const Case kCases[] = {
    {"empty", "", {}},
    {"well_formed_pass", "[PERSONA_1] [PERSONA] [CODICE_FISCALE_12] [__1] [PERSONA_]", {}},
    {"lower_case_whole", "[persona_1]", {"[persona_1]"}},
    {"blank_inside_whole", "[PERSONA 1]", {"[PERSONA 1]"}},
    {"empty_brackets", "[]", {"[]"}},
    {"underscore_and_digits_only", "[_1]", {"[_1]"}},
    {"letters_after_the_number", "[PERSONA_1x]", {"[PERSONA_1x]"}},
    {"non_ascii_capital", "[CITTÀ_1]", {"[CITTÀ_1]"}},
    {"line_feed_before_the_bracket", "[PERSONA\n]", {"[PERSONA\n]"}},
    {"unclosed_at_the_end", "vedi [PERSONA_1", {"[PERSONA_1"}},
    {"unclosed_before_a_blank", "[ senza chiusura", {"["}},
    {"unclosed_run_stops_at_lower_case", "[ABc", {"[AB"}},
    {"unclosed_before_a_line_feed", "[PERSONA_1\nriga", {"[PERSONA_1"}},
    {"doubled_brackets", "[[EMAIL_2]]", {"["}},
    {"same_fragment_three_times", "[x] e [x] e [x]", {"[x]"}},
    {"order_of_first_occurrence", "[b] [a] [b]", {"[b]", "[a]"}},
    {"closing_without_opening_ignored", "] testo ] [PERSONA_1]", {}},
    {"unclosed_then_closed", "[A [B]", {"[A"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, AlteredPlaceholders, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
