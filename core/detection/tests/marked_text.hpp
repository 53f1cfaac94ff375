// A test text with its expected entities marked in place: "nato il
// {03/05/1978}" is the text "nato il 03/05/1978" with one entity, validated,
// over the date; "<...>" marks one that is not validated. The marks are
// taken out before the text is searched, so tables read as the documents do.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rule_expectations.hpp"

namespace zandrelo::detection::testing {

struct Marked {
  std::string text;
  std::vector<Found> found;
};

inline Marked unmark(std::string_view marked) {
  Marked out;
  std::uint64_t start = 0;
  for (const char c : marked) {
    if (c == '{' || c == '<') {
      start = out.text.size();
    } else if (c == '}' || c == '>') {
      out.found.push_back(Found{start, out.text.size(), c == '}'});
    } else {
      out.text.push_back(c);
    }
  }
  return out;
}

struct MarkedCase {
  std::string_view name;
  std::string_view marked;
};

inline void PrintTo(const MarkedCase& c, std::ostream* os) { *os << c.name << ": " << c.marked; }

inline std::string marked_case_name(const ::testing::TestParamInfo<MarkedCase>& info) {
  return std::string(info.param.name);
}

// What every entity of these rules holds whatever its confidence: the id
// and placeholder numbering, the category, the bytes, source and status.
inline void expect_cue_rule_fields(const RuleResult& r, std::string_view text, std::string_view prefix,
                                   std::string_view word, records::EntityCategory category) {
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
    EXPECT_NE(e.confidence, records::ConfidenceLevel::Low);
    EXPECT_EQ(e.review_status, records::ReviewStatus::Pending);
  }
}

}  // namespace zandrelo::detection::testing
