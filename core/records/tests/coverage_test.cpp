/*
 * Tests the JSON form of CoperturaScansione, the coverage record that detection results nest under
 * the key coverage. It checks the exact six-key text and reading back from both the object form
 * and the positional array form. It also checks writing under a key and a table of malformed
 * inputs, each with its exact error text. Failures are read through record_from_value, which takes
 * any parsed value, so null and numbers are reported as the wrong type.
 */
#include <gtest/gtest.h>

#include <string>

#include "zandrelo/json/writer.hpp"
#include "zandrelo/records/coverage.hpp"

namespace {

using namespace zandrelo;
using records::CoperturaScansione;

// On a parse failure this marks the test failed but returns a default Value, so the calling test
// still reaches its own assertion.
json::Value parsed(std::string_view text) {
  auto v = json::parse_value(text);
  EXPECT_TRUE(v) << v.error().text();
  return v ? *v : json::Value();
}

tl::expected<CoperturaScansione, json::Error> from_value(const json::Value& v) {
  return records::record_from_value<CoperturaScansione>(v);
}

// The fingerprint is UINT64_MAX, so any loss of 64-bit precision would show in the round trip.
CoperturaScansione sample() {
  return CoperturaScansione{{"sanita", "hr"}, {"legale"}, true, "xx_ent_wiki_sm", 3, UINT64_MAX};
}

constexpr std::string_view kSampleJson =
    R"({"dizionari_usati":["sanita","hr"],"dizionari_mancanti":["legale"],"ner_attivo":true,)"
    R"("ner_modello":"xx_ent_wiki_sm","voci_vocabolario":3,"impronta_testo":18446744073709551615})";

TEST(CoperturaScansione, WritesSixKeysInDeclaredOrderAndReadsBackExactly) {
  std::string out;
  sample().to_json(out);
  EXPECT_EQ(out, kSampleJson);
  const auto back = CoperturaScansione::from_json_object(parsed(out).as_object());
  ASSERT_TRUE(back) << back.error().text();
  EXPECT_EQ(*back, sample());
  // The array form gives the six fields by position in declared order, without keys.
  const auto by_position = CoperturaScansione::from_json_array(
      parsed(R"([["sanita","hr"],["legale"],true,"xx_ent_wiki_sm",3,18446744073709551615])").as_array());
  ASSERT_TRUE(by_position) << by_position.error().text();
  EXPECT_EQ(*by_position, sample());
}

TEST(CoperturaScansione, WrittenUnderCoverageKey) {
  std::string out;
  json::ObjectWriter w(out);
  w.write_bool_field("ner_ran", false);
  // A default record still writes every key, with empty lists, false, an empty string and zeros.
  records::write_record(CoperturaScansione{}, w.field("coverage"));
  w.finish();
  EXPECT_EQ(out,
            R"({"ner_ran":false,"coverage":{"dizionari_usati":[],"dizionari_mancanti":[],"ner_attivo":false,)"
            R"("ner_modello":"","voci_vocabolario":0,"impronta_testo":0}})");
}

// One malformed input paired with its exact expected error text. name also becomes the test's
// suffix.
struct FailCase {
  std::string_view name;
  std::string_view json;
  std::string_view error;
};

// Lets gtest print a parameter by its case name instead of dumping its bytes.
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class CoverageFailure : public ::testing::TestWithParam<FailCase> {};

// Compares the whole error text, not just the failure, so a change in wording or in which fault is
// reported first is caught.
TEST_P(CoverageFailure, NamesTheFault) {
  const auto r = from_value(parsed(GetParam().json));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().text(), GetParam().error);
}

// Builds a coverage object with the fourth key passed in, so a case can rename ner_modello to make
// it missing. dizionari_mancanti and ner_attivo are fixed at [] and false.
#define COVERAGE(usati, nome, modello, voci, impronta)                                                  \
  R"({"dizionari_usati":)" usati R"(,"dizionari_mancanti":[],"ner_attivo":false,)" nome R"(:)" modello \
  R"(,"voci_vocabolario":)" voci R"(,"impronta_testo":)" impronta "}"

// Each input differs from a valid record in one place. Note the contrast: -1 is an integer out of
// range (invalid value), while 2^64 overflows and is reported as floating point
// 1.8446744073709552e19 (invalid type). Too short an array names the expected six elements, and
// too long an array reports too many.
const FailCase kFailures[] = {
    {"impronta_minus_one", COVERAGE("[]", R"("ner_modello")", R"("")", "0", "-1"),
     "invalid value: integer `-1`, expected u64"},
    {"impronta_fraction", COVERAGE("[]", R"("ner_modello")", R"("")", "0", "1.5"),
     "invalid type: floating point `1.5`, expected u64"},
    {"impronta_above_64_bits", COVERAGE("[]", R"("ner_modello")", R"("")", "0", "18446744073709551616"),
     "invalid type: floating point `1.8446744073709552e19`, expected u64"},
    {"voci_minus_one", COVERAGE("[]", R"("ner_modello")", R"("")", "-1", "0"),
     "invalid value: integer `-1`, expected usize"},
    {"ner_modello_missing", COVERAGE("[]", R"("model")", R"("")", "0", "0"), "missing field `ner_modello`"},
    {"ner_modello_null", COVERAGE("[]", R"("ner_modello")", "null", "0", "0"),
     "invalid type: null, expected a string"},
    {"usati_not_a_list", COVERAGE(R"("sanita")", R"("ner_modello")", R"("")", "0", "0"),
     "invalid type: string \"sanita\", expected a sequence"},
    {"usati_element_not_string", COVERAGE("[1]", R"("ner_modello")", R"("")", "0", "0"),
     "invalid type: integer `1`, expected a string"},
    {"ner_attivo_not_boolean", R"([["a"],[],0,"",0,0])", "invalid type: integer `0`, expected a boolean"},
    // Members are tested in key order: "dizionari_mancanti" before "impronta_testo".
    {"first_failure_in_key_order",
     R"({"impronta_testo":-1,"dizionari_mancanti":7,"dizionari_usati":[],"ner_attivo":false,)"
     R"("ner_modello":"","voci_vocabolario":0})",
     "invalid type: integer `7`, expected a sequence"},
    {"missing_reported_in_declared_order", R"({"voci_vocabolario":0,"ner_attivo":true})",
     "missing field `dizionari_usati`"},
    {"array_of_five", R"([[],[],false,"",0])",
     "invalid length 5, expected struct CoperturaScansione with 6 elements"},
    {"array_of_seven", R"([[],[],false,"",0,0,0])", "invalid length 7, expected fewer elements in array"},
    {"null_value", "null", "invalid type: null, expected struct CoperturaScansione"},
    {"number_value", "12", "invalid type: integer `12`, expected struct CoperturaScansione"},
};

// Uses each case's name as the test name, so a failure report says which input broke.
INSTANTIATE_TEST_SUITE_P(CoperturaScansione, CoverageFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// An unknown key with a nested value is skipped whole. voci_vocabolario accepts the full u64 range
// up to 2^64-1.
TEST(CoperturaScansione, UndeclaredKeysSkipped) {
  const auto r = from_value(
      parsed(R"({"extra":{"a":[1]},"dizionari_usati":["a"],"dizionari_mancanti":[],"ner_attivo":false,)"
             R"("ner_modello":"m","voci_vocabolario":18446744073709551615,"impronta_testo":0})"));
  ASSERT_TRUE(r) << r.error().text();
  EXPECT_EQ(r->voci_vocabolario, UINT64_MAX);
  EXPECT_EQ(r->dizionari_usati, std::vector<std::string>{"a"});
}

}  // namespace
