/*
 * Tests merge_second_pass and the two-call detect of SidecarNerProvider. detect makes a second
 * sidecar call on a title-cased copy of text that has capital words, then folds that call's hits
 * into the first call's list. Table cases pin each merge rule. A randomized test checks the merge
 * against merge_by_comparing_all over 1000 reproducible rounds. The NerDetect fixture steers the
 * fake sidecar per call through variables suffixed _0 and _1, and reads per-call record files to
 * see whether a second call was made and what input it received.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdlib.h>

#include "leftover_processes.hpp"
#include "merge_by_comparing_all.hpp"
#include "zandrelo/test_support/fake_sidecar.hpp"
#include "zandrelo/test_support/temp_folder.hpp"
#include "zandrelo/ner/second_pass.hpp"

namespace {

using namespace zandrelo;
using namespace zandrelo::ner::testing;
using namespace zandrelo::test_support;
using ner::NerError;
using records::DetectedEntity;
using records::EntityCategory;

// The value defaults to "x" because a kept second-pass hit takes its value from the original text.
// In longer_second_hit_replaces, for instance, "Mario Rossi" comes back as "MARIO ROSSI".
DetectedEntity hit(std::string id, std::uint64_t start, std::uint64_t end, std::string value = "x",
                   EntityCategory category = EntityCategory::NomeCompleto) {
  DetectedEntity e;
  e.id = std::move(id);
  e.category = category;
  e.original_value = std::move(value);
  e.start = start;
  e.end = end;
  e.source = records::DetectionSource::GenericNer;
  e.confidence = records::ConfidenceLevel::Medium;
  return e;
}

// ---------------------------------------------------------------------------
// The merge

struct MergeCase {
  friend void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }
  std::string_view name;
  std::string_view text;
  std::vector<DetectedEntity> first;
  std::vector<DetectedEntity> second;
  std::vector<DetectedEntity> merged;
};

// A second hit is dropped if a kept entry overlaps it and is at least as long. Otherwise every
// overlapping entry is removed and the hit is appended as ner_maiuscolo_<its index in the second
// list>. In skipped_hits, a (start above end) and b (end past the 13-byte text) are skipped. c
// starts inside the two-byte È and is dropped too. The index still counts them, giving
// ner_maiuscolo_3.
const MergeCase kMerges[] = {
    {"longer_second_hit_replaces",
     "MARIO ROSSI",
     {hit("ner_PERSONA_0", 6, 11, "ROSSI")},
     {hit("ner_PERSONA_0", 0, 11, "Mario Rossi")},
     {hit("ner_maiuscolo_0", 0, 11, "MARIO ROSSI")}},
    {"shorter_second_hit_discarded",
     "MARIO ROSSI",
     {hit("ner_PERSONA_0", 0, 11, "MARIO ROSSI")},
     {hit("ner_PERSONA_0", 0, 5, "Mario")},
     {hit("ner_PERSONA_0", 0, 11, "MARIO ROSSI")}},
    {"touching_hits_both_kept",
     "MARIO ROSSI",
     {hit("ner_PERSONA_0", 0, 5, "MARIO")},
     {hit("ner_PERSONA_0", 5, 11, " Rossi")},
     {hit("ner_PERSONA_0", 0, 5, "MARIO"), hit("ner_maiuscolo_0", 5, 11, " ROSSI")}},
    {"equal_length_first_wins",
     "MARIO ROSSI",
     {hit("ner_PERSONA_0", 0, 5, "MARIO")},
     {hit("ner_PERSONA_0", 1, 6, "ario ")},
     {hit("ner_PERSONA_0", 0, 5, "MARIO")}},
    {"skipped_hits_count_for_the_id",
     "ROMA \u00C8 BELLA",  // "È" at bytes 5..7
     {},
     {hit("a", 4, 2), hit("b", 0, 99), hit("c", 6, 7), hit("ner_CITTA_3", 0, 4, "Roma", EntityCategory::Citta)},
     {hit("ner_maiuscolo_3", 0, 4, "ROMA", EntityCategory::Citta)}},
    {"second_hits_compete_among_themselves",
     "MARIO ROSSI",
     {},
     {hit("p0", 0, 5), hit("p1", 0, 11), hit("p2", 6, 11)},
     {hit("ner_maiuscolo_1", 0, 11, "MARIO ROSSI")}},
    {"removal_keeps_the_order_of_the_rest",
     "AB CD EF GH",
     {hit("a", 0, 2), hit("b", 3, 5), hit("c", 9, 11)},
     {hit("long", 2, 7, "x", EntityCategory::Azienda)},
     {hit("a", 0, 2), hit("c", 9, 11), hit("ner_maiuscolo_0", 2, 7, " CD E", EntityCategory::Azienda)}},
    {"removes_every_shorter_overlap",
     "ACME SPA ROMA",
     {hit("a", 0, 4), hit("b", 5, 8)},
     {hit("org", 0, 8, "x", EntityCategory::Azienda)},
     {hit("ner_maiuscolo_0", 0, 8, "ACME SPA", EntityCategory::Azienda)}},
};

class SecondPassMerge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(SecondPassMerge, KeepsTheLongerHit) {
  const MergeCase& c = GetParam();
  EXPECT_EQ(ner::merge_second_pass(c.first, c.second, c.text), c.merged);
}

INSTANTIATE_TEST_SUITE_P(All, SecondPassMerge, ::testing::ValuesIn(kMerges),
                         [](const auto& info) { return std::string(info.param.name); });

// The merge compares each hit only with the entries that can reach it; on
// random overlapping lists it must give exactly what comparing every hit
// with every entry gives, order and ids included.
using ner::reference::merge_by_comparing_all;

TEST(SecondPassMerge, SameResultAsComparingEveryHitWithEveryEntry) {
  // All-ASCII text, so the reference, which checks no character boundaries, and the merge judge
  // every span alike.
  const std::string text(200, 'A');  // ASCII: every offset is a boundary
  // A fixed seed and a linear congruential step give every run the same 1000 rounds; the high bits
  // are taken before the modulo.
  std::uint64_t state = 7;
  auto next = [&](std::uint64_t below) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return (state >> 33) % below;
  };
  for (int round = 0; round < 1000; ++round) {
    // Short names, longer spans, and spans up to the whole text that hold
    // many others: first-pass hits nest and overlap in every way.
    const std::uint64_t spread = round % 3 == 0 ? 60 : round % 3 == 1 ? 12 : 200;
    auto random_hits = [&](std::string_view prefix, std::size_t count) {
      std::vector<DetectedEntity> hits;
      for (std::size_t i = 0; i < count; ++i) {
        // Starts go up to 204, past the 200-byte text, and about a quarter of the spans are empty.
        const std::uint64_t start = next(205);
        const std::uint64_t end = next(4) == 0 ? start : start + next(spread);
        hits.push_back(hit(std::string(prefix) + std::to_string(i), start, end));
      }
      return hits;
    };
    // The count is below 30 on even rounds and below 120 on odd ones.
    auto first = random_hits("f", next(round % 2 == 0 ? 30 : 120));
    // First-pass entries never have a start above their end.
    std::erase_if(first, [&](const DetectedEntity& e) { return e.end > text.size(); });
    // The second list keeps hits reaching past the text, so the skipping path is compared as well.
    const auto second = random_hits("s", next(round % 2 == 0 ? 30 : 120));
    // Equality of the vectors covers order, ids and values, not just the set of spans.
    EXPECT_EQ(ner::merge_second_pass(first, second, text), merge_by_comparing_all(first, second, text))
        << "round " << round;
  }
}

// ---------------------------------------------------------------------------
// Both calls, through the fake sidecar

const char* const kVariables[] = {"FAKE_NER_MODE",     "FAKE_NER_MODE_0",   "FAKE_NER_MODE_1",
                                  "FAKE_NER_ANSWER",   "FAKE_NER_ANSWER_0", "FAKE_NER_ANSWER_1",
                                  "FAKE_NER_RECORD"};

class NerDetect : public ::testing::Test {
 protected:
  void SetUp() override {
    become_subreaper();
    // Every variable is cleared, including per-call ones left by another test, before the defaults
    // are set.
    for (const char* v : kVariables) ::unsetenv(v);
    ::setenv("FAKE_NER_RECORD", record_.path().c_str(), 1);
    ::setenv("FAKE_NER_MODE", "answer", 1);
  }
  void TearDown() override {
    for (const char* v : kVariables) ::unsetenv(v);
  }
  // Calls are numbered from 0, so called(1) tells whether a second call was made.
  bool called(int n) const { return std::filesystem::exists(record_.path() / ("call_" + std::to_string(n))); }
  std::string input(int n) const { return read_bytes(record_.path() / ("input_" + std::to_string(n))); }

  TempFolder record_;
  // Generous, so that a loaded machine or a sanitizer build never turns an
  // answer into a time-out; the hanging fake has its own short limit.
  const ner::SidecarNerProvider provider_{kFakeNerSidecar, "", ner::choose_ner_model(std::nullopt),
                                          std::chrono::milliseconds(15000)};
};

TEST_F(NerDetect, SecondCallOnTheTitleCasedCopy) {
  ::setenv("FAKE_NER_ANSWER_0", R"([{"text":"ROSSI","label":"PER","start":6,"end":11}])", 1);
  ::setenv("FAKE_NER_ANSWER_1",
           R"([{"text":"Mario Rossi","label":"PER","start":0,"end":11},{"text":"Roma","label":"LOC","start":20,"end":24}])", 1);
  const auto got = provider_.detect("MARIO ROSSI abita a ROMA");
  ASSERT_TRUE(got) << got.error().debug_text();
  // The second call is given the title-cased copy of the text.
  EXPECT_EQ(input(1), "Mario Rossi abita a Roma");
  ASSERT_EQ(got->size(), 2u);
  // The longer "Mario Rossi" replaces ROSSI. Its value comes from the original text, and the LOC
  // hit Roma becomes a Citta entry.
  EXPECT_EQ((*got)[0].id, "ner_maiuscolo_0");
  EXPECT_EQ((*got)[0].original_value, "MARIO ROSSI");
  EXPECT_EQ((*got)[1].id, "ner_maiuscolo_1");
  EXPECT_EQ((*got)[1].original_value, "ROMA");
  EXPECT_EQ((*got)[1].category, EntityCategory::Citta);
}

TEST_F(NerDetect, NoCapitalWordsOneCall) {
  ::setenv("FAKE_NER_ANSWER_0", R"([{"text":"Mario Rossi","label":"PER","start":0,"end":11}])", 1);
  const auto got = provider_.detect("Mario Rossi abita a Roma");
  ASSERT_TRUE(got) << got.error().debug_text();
  ASSERT_EQ(got->size(), 1u);
  EXPECT_EQ((*got)[0].id, "ner_PERSONA_0");
  // Text with no all-capital word gets a single call, and its ids stay as ner_PERSONA_*.
  EXPECT_FALSE(called(1));
}

TEST_F(NerDetect, FirstFailureStopsBeforeTheSecondCall) {
  ::setenv("FAKE_NER_ANSWER_0", R"({"error":"modello mancante"})", 1);
  const auto got = provider_.detect("MARIO ROSSI");
  ASSERT_FALSE(got);
  // The first call's error is returned as it is, and the second call is never made.
  EXPECT_EQ(got.error(), (NerError{NerError::Kind::SidecarError, "modello mancante"}));
  EXPECT_FALSE(called(1));
}

TEST_F(NerDetect, SecondFailureDiscardsTheFirstList) {
  ::setenv("FAKE_NER_ANSWER_0", R"([{"text":"ROSSI","label":"PER","start":6,"end":11}])", 1);
  ::setenv("FAKE_NER_ANSWER_1", "", 1);
  const auto got = provider_.detect("MARIO ROSSI");
  ASSERT_FALSE(got);
  // An empty second answer fails the whole detect; the first call's hits are not returned on their
  // own.
  EXPECT_EQ(got.error(), (NerError{NerError::Kind::InvalidOutput, "Output vuoto dal sidecar"}));
}

TEST_F(NerDetect, SecondCallTimingOutIsTimeout) {
  ::setenv("FAKE_NER_ANSWER_0", "[]", 1);
  ::setenv("FAKE_NER_MODE_1", "sleep", 1);
  // Long enough for the fake to start and note its pid on a loaded machine.
  const ner::SidecarNerProvider impatient{kFakeNerSidecar, "", ner::choose_ner_model(std::nullopt),
                                          std::chrono::milliseconds(3000)};
  const auto got = impatient.detect("MARIO ROSSI");
  ASSERT_FALSE(got);
  // A second call that times out gives Timeout with empty text.
  EXPECT_EQ(got.error(), (NerError{NerError::Kind::Timeout, ""}));
  // The pids recorded under call 1 must all be gone.
  expect_nothing_left(recorded_pids(record_.path(), 1));
}

}  // namespace
