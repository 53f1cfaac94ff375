/*
 * Exercises DictionarySource::from_json_text, which reads a dictionary given either as a JSON
 * object with named keys or as positional arrays, and keeps every text exactly as written. A
 * parameterised table pairs each input with the failure message it should give. That message is
 * checked apart from the position the failure also carries, and a last test shows how the position
 * is appended to the text. The helpers dictionary and cue build object text around the given
 * patterns and cues, so each case changes one thing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "zandrelo/dictionaries/source.hpp"

namespace {

using namespace zandrelo;
using dictionaries::ContextCueSource;
using dictionaries::DictionarySource;
using dictionaries::PatternSource;

// After JSON unescaping the regex reads CC-\d{6}; every other field is a plain string, so this
// pattern reads on its own.
constexpr std::string_view kPattern =
    R"({"id":"p1","label":"Cartella","category":"CartellaClinica","regex":"CC-\\d{6}","confidence":"High"})";

// A dictionary object around the given patterns and trailing members.
std::string dictionary(std::string_view patterns = kPattern, std::string_view more = "") {
  // The patterns go inside the array as given, and `more` is pasted after its closing bracket, so
  // it must begin with a comma to form further members.
  return R"({"id":"sanita","name":"Sanità","version":"1.0","language":"it","description":"d","patterns":[)" +
         std::string(patterns) + "]" + std::string(more) + "}";
}

// The window is pasted unquoted, so rows can put numbers, signs, fractions and strings in its
// place.
std::string cue(std::string_view window) {
  return dictionary(kPattern, R"(,"context_cues":[{"phrase":"cartella n.","category":"x","window":)" +
                                  std::string(window) + "}]");
}

TEST(DictionarySource, ReadsEveryFieldInObjectForm) {
  const auto d = DictionarySource::from_json_text(
      dictionary(R"({"id":"p1","label":"L","category":"Nome","regex":"a+","confidence":"Low","examples":["aa",""]})",
                 R"(,"context_cues":[{"phrase":"sig.","category":"persona","window":3}])"));
  ASSERT_TRUE(d) << d.error().text();
  EXPECT_EQ(d->id, "sanita");
  EXPECT_EQ(d->name, "Sanità");
  EXPECT_EQ(d->description, "d");
  ASSERT_EQ(d->patterns.size(), 1u);
  // Pattern fields compare in the order id, label, category, regex, confidence, examples; the
  // empty example is kept rather than dropped.
  EXPECT_EQ(d->patterns[0], (PatternSource{"p1", "L", "Nome", "a+", "Low", {"aa", ""}}));
  ASSERT_EQ(d->context_cues.size(), 1u);
  EXPECT_EQ(d->context_cues[0], (ContextCueSource{"sig.", "persona", 3}));
}

TEST(DictionarySource, ArrayFormsMayLeaveOffTheirLastField) {
  // Positional form is id, name, version, language, description, patterns, then cues. With the
  // cues left off there are none, and a pattern array of five items has no examples.
  const auto d = DictionarySource::from_json_text(R"(["a","b","c","d","e",[["p","l","Nome","x","High"]]])");
  ASSERT_TRUE(d) << d.error().text();
  EXPECT_TRUE(d->context_cues.empty());
  ASSERT_EQ(d->patterns.size(), 1u);
  EXPECT_TRUE(d->patterns[0].examples.empty());
  EXPECT_EQ(d->patterns[0].confidence, "High");

  const auto full =
      DictionarySource::from_json_text(R"(["a","b","c","d","e",[["p","l","Nome","x","High",["x"]]],[["f","g",0]]])");
  ASSERT_TRUE(full) << full.error().text();
  EXPECT_EQ(full->patterns[0].examples, std::vector<std::string>{"x"});
  EXPECT_EQ(full->context_cues[0], (ContextCueSource{"f", "g", 0}));
}

TEST(DictionarySource, ReadsTheTextAsGiven) {
  // No normalisation: the escapes decode, the composed and decomposed forms stay apart.
  const auto d = DictionarySource::from_json_text(
      dictionary(R"({"id":"e\u0301","label":"é","category":"Nome","regex":"\\bé","confidence":" High"})"));
  ASSERT_TRUE(d) << d.error().text();
  // The escape decodes to a combining mark after the e, unlike the precomposed character in the
  // label; nothing folds one form into the other, and the confidence keeps its leading blank.
  EXPECT_EQ(d->patterns[0].id, "e\xCC\x81");
  EXPECT_EQ(d->patterns[0].label, "\xC3\xA9");
  EXPECT_EQ(d->patterns[0].regex, "\\b\xC3\xA9");
  EXPECT_EQ(d->patterns[0].confidence, " High");
}

struct PresenceCase {
  std::string_view name;
  std::string text;
  // Absent: the text reads. Otherwise the failure text without its position.
  std::optional<std::string_view> failure;
};

// Lets the test framework name a failing case by its name instead of dumping its bytes.
void PrintTo(const PresenceCase& c, std::ostream* os) { *os << c.name; }

class Presence : public ::testing::TestWithParam<PresenceCase> {};

TEST_P(Presence, ReadsOrNamesTheFault) {
  const auto& c = GetParam();
  const auto d = DictionarySource::from_json_text(c.text);
  if (!c.failure) {
    // The streamed error text is evaluated only when the expectation fails, so it is not read on
    // success.
    EXPECT_TRUE(d) << d.error().text();
    return;
  }
  ASSERT_FALSE(d);
  // Only the message is compared; the position is just checked to be present, so the table need
  // not track line and column.
  EXPECT_EQ(d.error().message, *c.failure);
  EXPECT_TRUE(d.error().has_position());
}

// Reading these rows: null is refused wherever a list or string is expected, and absent optional
// lists mean empty. With two keys missing, the first in field order is named. Unknown keys are
// skipped at any depth. The window must be an integer from 0 to 18446744073709551615; one past
// that, like 1e2, is read as floating point and refused.
const PresenceCase kPresence[] = {
    // context_cues: absent or [] is no cue; null is refused.
    {"cues_absent", dictionary(), std::nullopt},
    {"cues_empty", dictionary(kPattern, R"(,"context_cues":[])"), std::nullopt},
    {"cues_null", dictionary(kPattern, R"(,"context_cues":null)"), "invalid type: null, expected a sequence"},
    // examples: absent is none; null or a non-text element is refused.
    {"examples_absent", dictionary(R"({"id":"p","label":"l","category":"Nome","regex":"x","confidence":"Low"})"),
     std::nullopt},
    {"examples_null",
     dictionary(R"({"id":"p","label":"l","category":"Nome","regex":"x","confidence":"Low","examples":null})"),
     "invalid type: null, expected a sequence"},
    {"examples_number",
     dictionary(R"({"id":"p","label":"l","category":"Nome","regex":"x","confidence":"Low","examples":["a",1]})"),
     "invalid type: integer `1`, expected a string"},
    // Required keys.
    {"confidence_absent", dictionary(R"({"id":"p","label":"l","category":"Nome","regex":"x"})"),
     "missing field `confidence`"},
    {"label_and_regex_absent_names_label", dictionary(R"({"id":"p","category":"Nome","confidence":"Low"})"),
     "missing field `label`"},
    {"description_absent", R"({"id":"a","name":"b","version":"c","language":"d","patterns":[]})",
     "missing field `description`"},
    {"patterns_absent", R"({"id":"a","name":"b","version":"c","language":"d","description":""})",
     "missing field `patterns`"},
    {"cue_window_absent", dictionary(kPattern, R"(,"context_cues":[{"phrase":"a","category":"b"}])"),
     "missing field `window`"},
    // Types.
    {"id_null", R"({"id":null,"name":"b","version":"c","language":"d","description":"","patterns":[]})",
     "invalid type: null, expected a string"},
    {"patterns_object", R"({"id":"a","name":"b","version":"c","language":"d","description":"","patterns":{}})",
     "invalid type: map, expected a sequence"},
    {"pattern_a_string", dictionary(R"("p")"), "invalid type: string \"p\", expected struct PatternSource"},
    {"cue_a_number", dictionary(kPattern, R"(,"context_cues":[7])"),
     "invalid type: integer `7`, expected struct ContextCueSource"},
    {"source_a_string", R"("sanita")", "invalid type: string \"sanita\", expected struct DictionarySource"},
    // Keys given twice; keys outside the tables.
    {"pattern_id_twice",
     dictionary(R"({"id":"p","id":"q","label":"l","category":"Nome","regex":"x","confidence":"Low"})"),
     "duplicate field `id`"},
    {"cues_twice", dictionary(kPattern, R"(,"context_cues":[],"context_cues":[])"), "duplicate field `context_cues`"},
    {"unknown_keys_everywhere",
     dictionary(R"({"x":{"a":[1,{"b":null}]},"id":"p","label":"l","category":"Nome","regex":"x","confidence":"Low"})",
                R"(,"y":{"a":[[]]},"context_cues":[{"phrase":"a","z":{"q":[true]},"category":"b","window":1}])"),
     std::nullopt},
    // Accepted as they are: judged by compilation or by nobody.
    {"empty_texts_and_list", R"({"id":"","name":"","version":"","language":"","description":"","patterns":[]})",
     std::nullopt},
    {"repeated_pattern_ids", dictionary(std::string(kPattern) + "," + std::string(kPattern)), std::nullopt},
    {"lower_case_category_and_look_ahead",
     dictionary(R"json({"id":"p","label":"l","category":"nome","regex":"a(?=b)","confidence":"x"})json"), std::nullopt},
    // The window is a count.
    {"window_zero", cue("0"), std::nullopt},
    {"window_max", cue("18446744073709551615"), std::nullopt},
    {"window_minus_one", cue("-1"), "invalid value: integer `-1`, expected usize"},
    {"window_fraction", cue("1.5"), "invalid type: floating point `1.5`, expected usize"},
    {"window_exponent", cue("1e2"), "invalid type: floating point `100.0`, expected usize"},
    {"window_above_64_bits", cue("18446744073709551616"),
     "invalid type: floating point `1.8446744073709552e19`, expected usize"},
    {"window_string", cue(R"("3")"), "invalid type: string \"3\", expected usize"},
    // Array lengths.
    {"array_of_five", R"(["a","b","c","d","e"])",
     "invalid length 5, expected struct DictionarySource with 7 elements"},
    {"array_of_eight", R"(["a","b","c","d","e",[],[],1])", "trailing characters"},
    {"pattern_array_of_four", R"(["a","b","c","d","e",[["p","l","Nome","x"]]])",
     "invalid length 4, expected struct PatternSource with 6 elements"},
    {"cue_array_of_two", R"(["a","b","c","d","e",[],[["f","g"]]])",
     "invalid length 2, expected struct ContextCueSource with 3 elements"},
    // What may follow the value.
    {"trailing_white_space", dictionary() + " \t\r\n\n", std::nullopt},
    {"leading_white_space", "\n " + dictionary(), std::nullopt},
    {"trailing_character", dictionary() + "\n;", "trailing characters"},
    {"second_value", dictionary() + dictionary(), "trailing characters"},
    {"not_json", "id: sanita", "expected value"},
};

// Test names come from the case names, so each must be unique and usable as an identifier.
INSTANTIATE_TEST_SUITE_P(DictionarySource, Presence, ::testing::ValuesIn(kPresence),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DictionarySource, FailureCarriesItsPosition) {
  EXPECT_EQ(DictionarySource::from_json_text(dictionary() + "\n;").error().text(),
            "trailing characters at line 2 column 1");
}

}  // namespace
