// What a rule's table row expects: the spans it takes and their validation
// flags, plus the fields every rule fills the same way, checked once here.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "zandrelo/detection/rules.hpp"

namespace zandrelo::detection::testing {

struct Found {
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  bool validated = true;
  bool operator==(const Found&) const = default;
};

inline void PrintTo(const Found& f, std::ostream* os) {
  *os << "[" << f.start << "," << f.end << (f.validated ? " validated]" : " not validated]");
}

inline std::vector<Found> found_in(const RuleResult& r) {
  std::vector<Found> out;
  for (const auto& e : r.entities) out.push_back(Found{e.start, e.end, e.deterministically_validated});
  return out;
}

// What the confidence of a rule's entities may be: always High, or (for the
// rules that start from a cue) High or Medium.
enum class ExpectedConfidence { High, NotLow };

// The n-th entity of one call: id prefix_n, placeholder [WORD_n+1], the
// matched bytes, and the fixed source, confidence and review status.
inline void expect_rule_fields(const RuleResult& r, std::string_view text, std::string_view prefix,
                               std::string_view word, records::EntityCategory category,
                               ExpectedConfidence confidence = ExpectedConfidence::High) {
  EXPECT_FALSE(r.incomplete);
  for (std::size_t n = 0; n < r.entities.size(); ++n) {
    const auto& e = r.entities[n];
    SCOPED_TRACE("entity " + std::to_string(n));
    EXPECT_EQ(e.id, std::string(prefix) + "_" + std::to_string(n));
    EXPECT_EQ(e.placeholder, "[" + std::string(word) + "_" + std::to_string(n + 1) + "]");
    EXPECT_EQ(e.category, category);
    ASSERT_LE(e.end, text.size());
    ASSERT_LT(e.start, e.end);
    EXPECT_EQ(e.original_value, text.substr(e.start, e.end - e.start));
    EXPECT_EQ(e.source, records::DetectionSource::DeterministicRule);
    if (confidence == ExpectedConfidence::High) {
      EXPECT_EQ(e.confidence, records::ConfidenceLevel::High);
    } else {
      EXPECT_NE(e.confidence, records::ConfidenceLevel::Low);
    }
    EXPECT_EQ(e.review_status, records::ReviewStatus::Pending);
  }
}

// One candidate for a rule's check function and the verdict it must give.
struct CheckCase {
  std::string_view name;
  std::string_view candidate;
  bool valid;
};
inline void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

struct DetectCase {
  std::string_view name;
  std::string_view text;
  std::vector<Found> found;
};

inline void PrintTo(const DetectCase& c, std::ostream* os) { *os << c.name; }

inline std::string case_name(const ::testing::TestParamInfo<DetectCase>& info) { return std::string(info.param.name); }

}  // namespace zandrelo::detection::testing
