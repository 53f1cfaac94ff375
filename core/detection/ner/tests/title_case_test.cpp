#include <gtest/gtest.h>

#include "zandrelo/ner/second_pass.hpp"

namespace {

using zandrelo::ner::title_case_upper_words;

struct Case {
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
  std::string_view name;
  std::string_view text;
  std::optional<std::string_view> copy;  // nothing: no word converted
};

const Case kCases[] = {
    {"full_name", "MARIO ROSSI", "Mario Rossi"},
    {"mixed_sentence", "Il sig. MARIO ROSSI di ROMA.", "Il sig. Mario Rossi di Roma."},
    {"apostrophe_inside", "L'AQUILA", "L'aquila"},
    {"right_quotation_mark_inside", "DELL\u2019ORTO", "Dell\u2019orto"},
    {"accented_first_letter", "\u00C8RA", "\u00C8ra"},
    {"digit_ends_the_word", "IBM3", "Ibm3"},
    {"hyphen_ends_the_word", "ROSSI-BIANCHI", "Rossi-Bianchi"},
    {"leading_apostrophe_kept", "'NDRINA", "'ndrina"},
    {"greek_and_cyrillic", "\u0391\u0398\u0397\u039D\u0391 \u041C\u041E\u0421\u041A\u0412\u0410",
     "\u0391\u03B8\u03B7\u03BD\u03B1 \u041C\u043E\u0441\u043A\u0432\u0430"},
    // Capital sigma lower-cases to σ whatever follows: the mapping is per character.
    {"final_sigma_not_contextual", "\u039F\u0394\u039F\u03A3", "\u039F\u03B4\u03BF\u03C3"},
    // Roman numerals are Alphabetic and Uppercase.
    {"roman_numerals", "\u216B\u216B", "\u216B\u217B"},
    {"only_lower_case", "mario rossi", std::nullopt},
    {"single_capital", "A", std::nullopt},
    {"single_capital_with_apostrophe", "'A", std::nullopt},
    {"mixed_case_word", "PdF", std::nullopt},
    {"title_case_already", "Mario Rossi", std::nullopt},
    // U+0130 lower-cases to two characters: the word would grow, so it stays.
    {"length_change_keeps_word", "K\u0130LO", std::nullopt},
    {"length_change_only_that_word", "K\u0130LO ROMA", "K\u0130LO Roma"},
    {"empty", "", std::nullopt},
    {"digits_and_blanks", "12 34 -- !!", std::nullopt},
    // Bytes that are not UTF-8 end a word and are copied unchanged.
    {"invalid_bytes_copied", "ROMA\xFFMILANO\xC3", "Roma\xFFMilano\xC3"},
};

class TitleCase : public ::testing::TestWithParam<Case> {};

TEST_P(TitleCase, CopiesWordsInCapitals) {
  const Case& c = GetParam();
  const auto got = title_case_upper_words(c.text);
  if (!c.copy) {
    EXPECT_FALSE(got) << *got;
    return;
  }
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, *c.copy);
  EXPECT_EQ(got->size(), c.text.size());
}

INSTANTIATE_TEST_SUITE_P(All, TitleCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
