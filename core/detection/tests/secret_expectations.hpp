// The machine-data rules' table rows: the four secret rules as one list of
// categories and spans in text order, and the fields of rules whose
// confidence may be Medium.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string_view>
#include <vector>

#include "rule_expectations.hpp"
#include "zandrelo/detection/labels.hpp"
#include "zandrelo/detection/rules.hpp"

namespace zandrelo::detection::testing {

struct SecretFound {
  records::EntityCategory category;
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  bool operator==(const SecretFound&) const = default;
};

inline void PrintTo(const SecretFound& f, std::ostream* os) {
  *os << records::name_of(f.category) << "[" << f.start << "," << f.end << "]";
}

struct SecretCase {
  std::string_view name;
  std::string_view text;
  std::vector<SecretFound> found;
};

inline void PrintTo(const SecretCase& c, std::ostream* os) { *os << c.name; }

inline std::string secret_case_name(const ::testing::TestParamInfo<SecretCase>& info) {
  return std::string(info.param.name);
}

// The fields every rule fills, but confidence, which is Medium where the
// form alone is not conclusive (a link's random path, a name after "host:").
inline void expect_high_or_medium_rule_fields(RuleResult r, std::string_view text, std::string_view prefix,
                                              std::string_view word, records::EntityCategory category) {
  for (auto& e : r.entities) {
    EXPECT_NE(e.confidence, records::ConfidenceLevel::Low);
    e.confidence = records::ConfidenceLevel::High;
  }
  expect_rule_fields(r, text, prefix, word, category);
}

inline std::vector<SecretFound> secrets_in(std::string_view text) {
  std::vector<SecretFound> out;
  const auto add = [&](const RuleResult& r, std::string_view prefix, records::EntityCategory category) {
    expect_high_or_medium_rule_fields(r, text, prefix, placeholder_label(category), category);
    for (const auto& e : r.entities) out.push_back({e.category, e.start, e.end});
  };
  add(detect_api_key(text), "key", records::EntityCategory::ApiKey);
  add(detect_token(text), "tok", records::EntityCategory::Token);
  add(detect_secret(text), "sec", records::EntityCategory::Secret);
  add(detect_password(text), "pwd", records::EntityCategory::Password);
  std::sort(out.begin(), out.end(), [](const SecretFound& a, const SecretFound& b) { return a.start < b.start; });
  return out;
}

}  // namespace zandrelo::detection::testing
