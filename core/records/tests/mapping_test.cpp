/*
 * Checks that EntityMapping writes its entries as a "mappings" array in list order and reads that
 * text back as an equal record. Both the object form and the array form are accepted, for the
 * record and for each entry, and the two may mix in one list. Extra keys are skipped and entry
 * keys may come in any order. A table of malformed texts pins each error message with its line and
 * column. A last test reads one MappingEntry directly from a TextReader that has more text after
 * the entry.
 */
#include <gtest/gtest.h>

#include <string>

#include "zandrelo/records/mapping.hpp"

namespace {

using namespace zandrelo;
using records::EntityMapping;
using records::MappingEntry;

EntityMapping two_entries() {
  // The second value holds a quote, so writing it must escape it and reading must decode it back.
  return EntityMapping{{MappingEntry{"[EMAIL_1]", "mario@example.it"}, MappingEntry{"[PERSONA_1]", "a\"b"}}};
}

// The exact bytes the writer must emit for two_entries(), with the quote written as \".
constexpr std::string_view kTwoEntriesJson =
    R"({"mappings":[{"placeholder":"[EMAIL_1]","original_value":"mario@example.it"},)"
    R"({"placeholder":"[PERSONA_1]","original_value":"a\"b"}]})";

TEST(EntityMapping, WritesEntriesInOrderAndReadsThemBack) {
  std::string out;
  two_entries().to_json(out);
  EXPECT_EQ(out, kTwoEntriesJson);
  // from_json_text reads the whole text, so a successful read means nothing was left over.
  const auto back = EntityMapping::from_json_text(out);
  ASSERT_TRUE(back) << back.error().text();
  EXPECT_EQ(*back, two_entries());
}

// An empty mapping still writes the "mappings" key with an empty array, and that text reads back
// to an empty list.
TEST(EntityMapping, EmptyMappingIsAnEmptyArray) {
  std::string out;
  EntityMapping{}.to_json(out);
  EXPECT_EQ(out, R"({"mappings":[]})");
  const auto back = EntityMapping::from_json_text(out);
  ASSERT_TRUE(back) << back.error().text();
  EXPECT_TRUE(back->mappings.empty());
}

struct ReadCase {
  std::string_view name;
  std::string_view text;
  std::string_view error;  // empty: reads as two_entries()
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class MappingRead : public ::testing::TestWithParam<ReadCase> {};

// Each row either reads as two_entries() or fails with exactly the given error text, position
// included.
TEST_P(MappingRead, ReadsOrNamesTheFault) {
  const auto r = EntityMapping::from_json_text(GetParam().text);
  if (GetParam().error.empty()) {
    ASSERT_TRUE(r) << r.error().text();
    EXPECT_EQ(*r, two_entries());
  } else {
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().text(), GetParam().error);
  }
}

// array_of_entry_arrays is the positional form: one outer element holding the list, with each
// entry as a [placeholder, original_value] pair. The outer array must have exactly one element, so
// "[]" reports its length and a second element is rejected as trailing characters. As in the
// record readers, the column counts characters read on that line, so missing_mappings is reported
// at column 14, its closing brace.
const ReadCase kReads[] = {
    {"array_of_entry_arrays", R"([[["[EMAIL_1]","mario@example.it"],["[PERSONA_1]","a\"b"]]])", ""},
    {"extra_keys_skipped",
     R"({"v":2,"mappings":[{"x":[1,{"y":null}],"placeholder":"[EMAIL_1]","original_value":"mario@example.it"},)"
     R"({"placeholder":"[PERSONA_1]","z":true,"original_value":"a\"b"}]})",
     ""},
    {"white_space_around", " \n\t{ \"mappings\" : [ [\"[EMAIL_1]\",\"mario@example.it\"] , "
                           "{\"original_value\":\"a\\\"b\",\"placeholder\":\"[PERSONA_1]\"} ] }\r\n",
     ""},
    {"missing_mappings", R"({"mapping":[]})", "missing field `mappings` at line 1 column 14"},
    {"mappings_twice", R"({"mappings":[],"mappings":[]})", "duplicate field `mappings` at line 1 column 25"},
    {"mappings_not_a_list", R"({"mappings":{}})", "invalid type: map, expected a sequence at line 1 column 12"},
    {"mappings_null", R"({"mappings":null})", "invalid type: null, expected a sequence at line 1 column 16"},
    {"empty_outer_array", "[]", "invalid length 0, expected struct EntityMapping with 1 element at line 1 column 2"},
    {"second_outer_element", "[[],[]]", "trailing characters at line 1 column 5"},
    {"not_a_record", "\"x\"", "invalid type: string \"x\", expected struct EntityMapping at line 1 column 3"},
    {"entry_missing_original_value", R"({"mappings":[{"placeholder":"[EMAIL_1]"}]})",
     "missing field `original_value` at line 1 column 40"},
    {"entry_placeholder_twice", R"({"mappings":[{"placeholder":"a","placeholder":"b"}]})",
     "duplicate field `placeholder` at line 1 column 45"},
    {"entry_array_short", R"({"mappings":[["[EMAIL_1]"]]})",
     "invalid length 1, expected struct MappingEntry with 2 elements at line 1 column 26"},
    {"entry_value_not_string", R"({"mappings":[["[EMAIL_1]",5]]})",
     "invalid type: integer `5`, expected a string at line 1 column 27"},
    {"entry_not_a_record", R"({"mappings":[true]})",
     "invalid type: boolean `true`, expected struct MappingEntry at line 1 column 17"},
    {"trailing_text", R"({"mappings":[]} x)", "trailing characters at line 1 column 17"},
    {"empty_text", "", "EOF while parsing a value at line 1 column 0"},
};

// gtest can't name cases from a struct on its own, so this lambda supplies each row's name.
INSTANTIATE_TEST_SUITE_P(EntityMapping, MappingRead, ::testing::ValuesIn(kReads),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MappingEntry, ReadsAtTheReadersPosition) {
  json::TextReader reader(R"(["[CAP_1]","00100"] rest)");
  const auto e = MappingEntry::read_json(reader);
  ASSERT_TRUE(e) << e.error().text();
  EXPECT_EQ(*e, (MappingEntry{"[CAP_1]", "00100"}));
}

}  // namespace
