/*
 * Tests coverage_matches, which decides whether a stored scan coverage record still fits the
 * current text and settings. The cases expect the stored fingerprint to equal the current one
 * exactly. The used and missing dictionary lists together must equal the active ids as a set,
 * ignoring order, repeats and how they are split, with ids compared byte for byte. The stored
 * vocabulary count must equal the enabled count. The record's named-entity-recognition fields are
 * shown to have no effect either way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zandrelo/detection/fingerprint.hpp"
#include "zandrelo/detection/freshness.hpp"

namespace {

using namespace zandrelo;
using records::CoperturaScansione;

// The same value the fingerprint tests pin for "abc"; here it only serves as the stored and
// current fingerprint.
constexpr std::uint64_t kPrint = 17224545590736200989ULL;

// Builds a record from the two lists as given, with voci defaulting to 2 and impronta to kPrint,
// the current values most cases pass, so each case differs only in what it tests.
CoperturaScansione coverage(std::vector<std::string> usati, std::vector<std::string> mancanti,
                            std::uint64_t voci = 2, std::uint64_t impronta = kPrint) {
  // Positional aggregate initialisation, so the order must match CoperturaScansione's fields; the
  // bool and model name are fixed here and changed only by the test below.
  return CoperturaScansione{std::move(usati), std::move(mancanti), true, "xx_ent_wiki_sm", voci, impronta};
}

struct Case {
  std::string_view name;
  CoperturaScansione coverage;
  std::uint64_t fingerprint;
  std::vector<std::string> active;
  // Compared with the record's vocabulary count; changing it from 2 to 3 makes the record stale.
  std::uint64_t enabled;
  bool fresh;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Freshness : public ::testing::TestWithParam<Case> {};

TEST_P(Freshness, Decides) {
  const Case& c = GetParam();
  EXPECT_EQ(detection::coverage_matches(c.coverage, c.fingerprint, c.active, c.enabled), c.fresh);
}

// The letter-case and prefix cases show that ids are compared exactly: "Sanita" does not match
// "sanita", and "san" does not match "sanita".
const Case kCases[] = {
    {"same_everything", coverage({"a"}, {"b"}), kPrint, {"a", "b"}, 2, true},
    {"text_changed", coverage({"a"}, {"b"}), kPrint + 1, {"a", "b"}, 2, false},
    {"no_dictionaries_anywhere", coverage({}, {}), kPrint, {}, 2, true},
    {"order_and_split_do_not_matter", coverage({"a"}, {"b"}), kPrint, {"b", "a"}, 2, true},
    {"repeats_do_not_matter", coverage({"a", "b", "a"}, {}), kPrint, {"b", "a"}, 2, true},
    {"repeated_active_id", coverage({"a"}, {}), kPrint, {"a", "a"}, 2, true},
    {"switched_off_since", coverage({"a", "b"}, {}), kPrint, {"a"}, 2, false},
    {"switched_on_since", coverage({"a"}, {}), kPrint, {"a", "c"}, 2, false},
    {"same_count_other_ids", coverage({"a", "b"}, {}), kPrint, {"a", "c"}, 2, false},
    {"letter_case_counts", coverage({"Sanita"}, {}), kPrint, {"sanita"}, 2, false},
    {"prefix_is_another_id", coverage({"san"}, {}), kPrint, {"sanita"}, 2, false},
    {"vocabulary_count_changed", coverage({"a"}, {}), kPrint, {"a"}, 3, false},
    // A value carried through a double comes back rounded to 17224545590736201728.
    {"fingerprint_rounded_through_double", coverage({}, {}, 2, 17224545590736201728ULL), kPrint, {}, 2, false},
};

INSTANTIATE_TEST_SUITE_P(CoverageMatches, Freshness, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Switching the NER flag and model either way leaves the answer true, so a change of model alone
// never forces a new scan.
TEST(CoverageMatches, NameRecognitionIsNeverCompared) {
  auto c = coverage({"a"}, {});
  const std::vector<std::string> active{"a"};
  c.ner_attivo = false;
  c.ner_modello = "";
  EXPECT_TRUE(detection::coverage_matches(c, kPrint, active, 2));
  c.ner_attivo = true;
  c.ner_modello = "it_core_news_sm";
  EXPECT_TRUE(detection::coverage_matches(c, kPrint, active, 2));
}

TEST(CoverageMatches, WithTheFingerprintOfTheCurrentText) {
  const std::string text = "Mario Rossi, via Roma 1, 00100 Roma";
  // With voci 0 and no active ids, only the fingerprint can decide; appending one "." to the text
  // must make the record stale.
  const auto c = coverage({}, {}, 0, detection::text_fingerprint(text));
  EXPECT_TRUE(detection::coverage_matches(c, detection::text_fingerprint(text), {}, 0));
  EXPECT_FALSE(detection::coverage_matches(c, detection::text_fingerprint(text + "."), {}, 0));
}

}  // namespace
