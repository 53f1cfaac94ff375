/*
 * Tests two helpers: one that splits a placeholder into label and number, and one that finds
 * loosely written placeholder forms in free text. split_placeholder accepts only the bracketed
 * upper-case LABEL_NUMBER form, with no leading zero and a number that fits in 64 bits.
 * find_placeholder_forms reports, for a fixed set of labels, each form's shown byte range together
 * with its canonical placeholder.
 */
#include "placeholder_forms.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace zandrelo::pseudonymization;

TEST(SplitPlaceholder, OnlyOurOwnForm) {
  struct Row {
    std::string_view text;
    bool ours;
    std::string_view label;
    std::uint64_t number;
  };
  // The largest 64-bit value is accepted; the same digits with one more appended would overflow,
  // so that row is rejected rather than wrapped.
  const Row rows[] = {
      {"[PERSONA_1]", true, "PERSONA", 1},
      {"[CODICE_FISCALE_12]", true, "CODICE_FISCALE", 12},
      {"[X_18446744073709551615]", true, "X", 18446744073709551615u},
      {"[PERSONA_01]", false, "", 0},  // never written with a leading zero
      {"[persona_1]", false, "", 0},
      {"[PERSONA__1]", false, "", 0},
      {"[_PERSONA_1]", false, "", 0},
      {"[PERSONA_]", false, "", 0},
      {"[PERSONA]", false, "", 0},
      {"PERSONA_1", false, "", 0},
      {"[A.B_1]", false, "", 0},
      {"[X_184467440737095516150]", false, "", 0},
  };
  for (const Row& row : rows) {
    PlaceholderParts parts;
    EXPECT_EQ(split_placeholder(row.text, parts), row.ours) << row.text;
    // Parts are checked only for accepted rows; whatever a rejected call leaves in them is not
    // looked at.
    if (row.ours) {
      EXPECT_EQ(parts.label, row.label) << row.text;
      EXPECT_EQ(parts.number, row.number) << row.text;
    }
  }
}

std::vector<std::string> shown(std::string_view text) {
  const std::unordered_set<std::string> labels = {"PERSONA", "CODICE_FISCALE", "CAP"};
  std::vector<std::string> out;
  for (const auto& f : find_placeholder_forms(text, labels)) {
    out.push_back(std::string(text.substr(f.shown_start, f.shown_end - f.shown_start)) + "=" + f.canonical);
  }
  return out;
}

TEST(FindPlaceholderForms, Forms) {
  EXPECT_EQ(shown("a [PERSONA_1] b"), (std::vector<std::string>{"[PERSONA_1]=[PERSONA_1]"}));
  EXPECT_EQ(shown("[Codice-Fiscale 3]"), (std::vector<std::string>{"[Codice-Fiscale 3]=[CODICE_FISCALE_3]"}));
  EXPECT_EQ(shown("x\\_PERSONA\\_2 y"), (std::vector<std::string>{"PERSONA\\_2=[PERSONA_2]"}));
  // Outside brackets only an underscore joins label and number, so "CAP 3" and "CAP3" give
  // nothing; inside brackets, lower case, hyphens and spaces are folded to the canonical form.
  EXPECT_EQ(shown("CAP_3 CAP 3 CAP3"), (std::vector<std::string>{"CAP_3=[CAP_3]"}));
  EXPECT_EQ(shown("[PERSONA_1][PERSONA_2]"),
            (std::vector<std::string>{"[PERSONA_1]=[PERSONA_1]", "[PERSONA_2]=[PERSONA_2]"}));
  // Not labels, or not words of their own.
  for (std::string_view text : {"[ALTRO_1]", "XPERSONA_1", "[PERSONA_]", "[PERSONA_ 1]"})
    EXPECT_TRUE(shown(text).empty()) << text;
}

// Hostile answers end, and every form in them is found once.
TEST(FindPlaceholderForms, HostileAnswersStayLinear) {
  // Each input is megabytes long; the test expects the search to finish, and for the repeated
  // "PERSONA_7 " to report one form per repetition, with none merged.
  std::string brackets;
  for (int i = 0; i < 200000; ++i) brackets += "[[<<1234]]>>_ __\\";
  EXPECT_TRUE(shown(brackets).empty());

  std::string letters(1 << 20, 'A');
  EXPECT_TRUE(shown(letters).empty());

  std::string many;
  for (int i = 0; i < 1000000; ++i) many += "PERSONA_7 ";
  EXPECT_EQ(shown(many).size(), 1000000u);

  std::string labels;
  for (int i = 0; i < 100000; ++i) labels += "codice_fiscale_codice_fiscale_codice ";
  EXPECT_TRUE(shown(labels).empty());
}

}  // namespace
