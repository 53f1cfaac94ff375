// The value tree: key order, number classes, the names failures give values.
#include <gtest/gtest.h>

#include <string>

#include "zandrelo/json/value.hpp"

namespace {

using namespace zandrelo;

TEST(ValueTree, ObjectsAreSortedByKeyBytesAndKeepTheLastOfARepeatedKey) {
  const auto v = json::parse_value(R"({"b":1,"\u00e8":2,"a":3,"B":4,"a":5})");
  ASSERT_TRUE(v);
  std::string out;
  json::write_value(*v, out);
  EXPECT_EQ(out, "{\"B\":4,\"a\":5,\"b\":1,\"\xC3\xA8\":2}");
}

TEST(ValueTree, NumberClasses) {
  struct Row {
    std::string_view text;
    json::Number::Kind kind;
  };
  // Each row sits on a class edge: UINT64_MAX stays PosInt and one more is Float, INT64_MIN stays
  // NegInt and one less is Float, and "-0" or any fraction or exponent is Float even when the
  // value is whole.
  for (const Row& row : {Row{"0", json::Number::Kind::PosInt}, Row{"18446744073709551615", json::Number::Kind::PosInt},
                         Row{"-9223372036854775808", json::Number::Kind::NegInt},
                         Row{"-9223372036854775809", json::Number::Kind::Float},
                         Row{"18446744073709551616", json::Number::Kind::Float}, Row{"-0", json::Number::Kind::Float},
                         Row{"1.0", json::Number::Kind::Float}, Row{"1E2", json::Number::Kind::Float},
                         Row{"1e-400", json::Number::Kind::Float}}) {
    const auto v = json::parse_value(row.text);
    ASSERT_TRUE(v) << row.text;
    EXPECT_EQ(v->as_number().kind, row.kind) << row.text;
  }
  EXPECT_EQ(json::parse_value("18446744073709551615")->as_number().u, UINT64_MAX);
  EXPECT_EQ(json::parse_value("-9223372036854775808")->as_number().i, INT64_MIN);
  // An exponent that underflows a double still parses, to 0.0.
  EXPECT_EQ(json::parse_value("1e-400")->as_number().f, 0.0);
}

TEST(ValueTree, FloatsAreNamedInShortestForm) {
  struct Row {
    std::string_view text;
    std::string_view named;
  };
  // Whole floats keep ".0"; exponent form starts at 1e16 while 1e15 is written out; a 21-digit
  // integer past UINT64_MAX becomes a float named by 17 significant digits.
  for (const Row& row : {Row{"1.5", "floating point `1.5`"}, Row{"3.0", "floating point `3.0`"},
                         Row{"1e300", "floating point `1e300`"}, Row{"-1.5e-7", "floating point `-1.5e-7`"},
                         Row{"0.0001", "floating point `0.0001`"}, Row{"123456789012345678901", "floating point `1.2345678901234568e20`"},
                         Row{"1e16", "floating point `1e16`"}, Row{"1e15", "floating point `1000000000000000.0`"},
                         Row{"0.1", "floating point `0.1`"}, Row{"-0.0", "floating point `-0.0`"}}) {
    const auto v = json::parse_value(row.text);
    ASSERT_TRUE(v) << row.text;
    EXPECT_EQ(json::describe(*v), row.named) << row.text;
  }
}

TEST(ValueTree, SyntaxFailuresCarryPositions) {
  const auto v = json::parse_value("[1,\n 2,]");
  ASSERT_FALSE(v);
  EXPECT_EQ(v.error().text(), "trailing comma at line 2 column 4");
}

}  // namespace
