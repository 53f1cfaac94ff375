// JSONTestSuite (nst/JSONTestSuite, test_parsing/) against the value reader,
// with the outcomes of tests/data/jsontestsuite/EXPECT.md: y_ files
// accepted, n_ files refused, i_ files as that table says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "zandrelo/json/value.hpp"

namespace fs = std::filesystem;
using zandrelo::json::parse_value;

namespace {

// ZANDRELO_TESTDATA_DIR must be defined when this test is compiled.
const fs::path kSuite = fs::path(ZANDRELO_TESTDATA_DIR) / "jsontestsuite";

std::string slurp(const fs::path& p) {
  // Binary mode hands the reader the exact bytes of the file, with no newline translation.
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The i_ files the reader accepts; every other i_ file is refused.
const std::map<std::string, bool> kImplementationDefined = {
    {"i_number_double_huge_neg_exp.json", true},
    {"i_number_real_underflow.json", true},
    {"i_number_too_big_neg_int.json", true},
    {"i_number_too_big_pos_int.json", true},
    {"i_number_very_big_negative_int.json", true},
};

TEST(JsonTestSuite, EveryFileHasItsExpectedOutcome) {
  const fs::path dir = kSuite / "test_parsing";
  ASSERT_TRUE(fs::is_directory(dir)) << "conformance data missing: " << dir;
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    const auto result = parse_value(slurp(entry.path()));
    bool expect_accept;
    if (name.starts_with("y_")) {
      expect_accept = true;
    } else if (name.starts_with("n_")) {
      expect_accept = false;
    } else if (name.starts_with("i_")) {
      auto it = kImplementationDefined.find(name);
      // An i_ file that is not in the map is expected to be refused.
      expect_accept = it != kImplementationDefined.end() && it->second;
    } else {
      // Files with any other prefix are neither checked nor counted.
      continue;
    }
    EXPECT_EQ(result.has_value(), expect_accept)
        << name << (result ? "" : ": " + result.error().text());
    ++checked;
  }
  // The exact count makes the test fail if files are added to or removed from the data directory.
  EXPECT_EQ(checked, 318);
}

// Each of these inputs must fail with the depth-limit message and not with any other error; the
// huge-exponent file must fail with the range error.
TEST(JsonTestSuite, DeepNestingIsRefusedByTheLimitNotTheStack) {
  const fs::path dir = kSuite / "test_parsing";
  ASSERT_TRUE(fs::is_directory(dir)) << "conformance data missing: " << dir;
  for (const char* name : {"n_structure_100000_opening_arrays.json", "n_structure_open_array_object.json",
                           "i_structure_500_nested_arrays.json"}) {
    const auto result = parse_value(slurp(dir / name));
    ASSERT_FALSE(result) << name;
    EXPECT_TRUE(result.error().message == "recursion limit exceeded") << name << ": " << result.error().text();
  }
  const auto overflow = parse_value(slurp(dir / "i_number_huge_exp.json"));
  ASSERT_FALSE(overflow);
  EXPECT_EQ(overflow.error().message, "number out of range");
}

TEST(JsonTestSuite, NestingBoundaryFiles) {
  const fs::path dir = kSuite / "extra";
  ASSERT_TRUE(fs::is_directory(dir)) << "conformance data missing: " << dir;
  int seen = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    const auto result = parse_value(slurp(entry.path()));
    // Only y_ files may parse; every other file in this directory must fail on the depth limit
    // specifically.
    if (name.starts_with("y_")) {
      EXPECT_TRUE(result) << name << ": " << result.error().text();
    } else {
      ASSERT_FALSE(result) << name;
      EXPECT_EQ(result.error().message, "recursion limit exceeded") << name;
    }
    ++seen;
  }
  // The directory is expected to hold exactly three files.
  EXPECT_EQ(seen, 3);
}

}  // namespace
