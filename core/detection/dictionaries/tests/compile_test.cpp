/*
 * Tests compile_dictionary and parse_dictionary_source: what a compiled dictionary keeps from its
 * source, which inputs it accepts, how it refuses a source by naming the first failing pattern,
 * and the exact Italian text of each DictionaryError. Helpers build sources with defaults so each
 * test changes only the field it is about, and parameterized tables cover confidence words,
 * refusals and messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "zandrelo/dictionaries/compiled.hpp"

namespace {

using namespace zandrelo;
using dictionaries::compile_dictionary;
using dictionaries::DictionaryError;
using dictionaries::DictionarySource;
using dictionaries::parse_dictionary_source;
using dictionaries::PatternSource;
using Kind = DictionaryError::Kind;
using records::ConfidenceLevel;
using records::EntityCategory;

// The defaults give a pattern that compiles: category Nome, regex x, confidence High, with the
// last field left empty.
PatternSource pattern(std::string id, std::string category = "Nome", std::string regex = "x",
                      std::string confidence = "High") {
  return PatternSource{std::move(id), "label", std::move(category), std::move(regex), std::move(confidence), {}};
}

// Every test shares the dictionary id sanita, which the refusal checks expect in the error's
// dictionary field.
DictionarySource source(std::vector<PatternSource> patterns) {
  return DictionarySource{"sanita", "Sanità", "1.0", "it", "descrizione", std::move(patterns), {}};
}

// Wraps a in depth opening and as many closing parentheses; e.g. depth 2 gives ((a). Used to probe
// the nesting limit.
std::string nested_groups(int depth) {
  return std::string(static_cast<std::size_t>(depth), '(') + "a" + std::string(static_cast<std::size_t>(depth), ')');
}

// Patterns keep source order, not id order: b stays before a. Context cues are copied unchanged.
TEST(CompileDictionary, KeepsWhatMatchingNeedsInSourceOrder) {
  auto src = source({pattern("b", "Diagnosi", "diabete", "Low"), pattern("a", "Farmaco", "insulina", "Medium")});
  src.context_cues = {{"terapia", "x", 5}};
  const auto d = compile_dictionary(src);
  ASSERT_TRUE(d) << d.error().message();
  EXPECT_EQ(d->id, "sanita");
  EXPECT_EQ(d->name, "Sanità");
  EXPECT_EQ(d->version, "1.0");
  EXPECT_EQ(d->language, "it");
  ASSERT_EQ(d->patterns.size(), 2u);
  EXPECT_EQ(d->patterns[0].id, "b");
  EXPECT_EQ(d->patterns[0].label, "label");
  EXPECT_EQ(d->patterns[0].category, EntityCategory::Diagnosi);
  EXPECT_EQ(d->patterns[0].confidence, ConfidenceLevel::Low);
  EXPECT_EQ(d->patterns[0].regex.source(), "diabete");
  EXPECT_EQ(d->patterns[1].id, "a");
  EXPECT_EQ(d->patterns[1].category, EntityCategory::Farmaco);
  EXPECT_EQ(d->context_cues, src.context_cues);
}

// A copy of a compiled dictionary must find the same matches; the word boundaries keep Rossini
// from matching, so exactly one match is expected.
TEST(CompileDictionary, CopiesSearchWithTheSameProgram) {
  const auto d = compile_dictionary(source({pattern("p", "Nome", R"(\bRossi\b)")}));
  ASSERT_TRUE(d);
  const dictionaries::CompiledDictionary copy = *d;
  const auto original = d->patterns[0].regex.find_all("Sig. Rossi e Rossini");
  const auto copied = copy.patterns[0].regex.find_all("Sig. Rossi e Rossini");
  ASSERT_TRUE(original && copied);
  EXPECT_EQ(*original, *copied);
  EXPECT_EQ(original->size(), 1u);
}

// No patterns, duplicate pattern ids, and patterns that can match the empty text are all accepted.
TEST(CompileDictionary, AcceptsWhatTheFormatDoesNotForbid) {
  EXPECT_TRUE(compile_dictionary(source({})));
  EXPECT_TRUE(compile_dictionary(source({pattern("p"), pattern("p")})));
  EXPECT_TRUE(compile_dictionary(source({pattern("empty", "Nome", "")})));
  EXPECT_TRUE(compile_dictionary(source({pattern("star", "Nome", "a*")})));
}

struct ConfidenceCase {
  std::string_view name;
  std::string text;
  ConfidenceLevel level;
};

void PrintTo(const ConfidenceCase& c, std::ostream* os) { *os << c.name; }

class Confidence : public ::testing::TestWithParam<ConfidenceCase> {};

// Only Low and High are recognised, case-sensitively and with no trimming; every other text, the
// empty one included, becomes Medium.
TEST_P(Confidence, OnlyTheExactWordsAreLowAndHigh) {
  const auto d = compile_dictionary(source({pattern("p", "Nome", "x", GetParam().text)}));
  ASSERT_TRUE(d) << d.error().message();
  EXPECT_EQ(d->patterns[0].confidence, GetParam().level);
}

const ConfidenceCase kConfidence[] = {
    {"Low", "Low", ConfidenceLevel::Low},
    {"High", "High", ConfidenceLevel::High},
    {"Medium", "Medium", ConfidenceLevel::Medium},
    {"low", "low", ConfidenceLevel::Medium},
    {"high", "high", ConfidenceLevel::Medium},
    {"LOW", "LOW", ConfidenceLevel::Medium},
    {"HIGH", "HIGH", ConfidenceLevel::Medium},
    {"blank_before", " High", ConfidenceLevel::Medium},
    {"blank_after", "Low ", ConfidenceLevel::Medium},
    {"empty", "", ConfidenceLevel::Medium},
};

INSTANTIATE_TEST_SUITE_P(CompileDictionary, Confidence, ::testing::ValuesIn(kConfidence),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
  std::string_view name;
  std::vector<PatternSource> patterns;
  Kind kind;
  std::string_view pattern;   // the pattern the error names
  std::string_view category;  // UnknownCategory: as the source wrote it
  regex::Error regex_error = regex::Error::Engine;  // InvalidRegex: the layer's kind of fault
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

// For InvalidRegex only the start of reason is compared with regex::message of the expected kind,
// since the rest may carry detail such as a byte position; every other kind must leave reason
// empty.
TEST_P(Refusal, NamesTheFirstFailingPattern) {
  const auto& c = GetParam();
  const auto d = compile_dictionary(source(c.patterns));
  ASSERT_FALSE(d);
  EXPECT_EQ(d.error().kind, c.kind);
  EXPECT_EQ(d.error().dictionary, "sanita");
  EXPECT_EQ(d.error().pattern, c.pattern);
  EXPECT_EQ(d.error().category, c.category);
  if (c.kind == Kind::InvalidRegex) {
    const std::string_view reason = d.error().reason;
    EXPECT_TRUE(reason.starts_with(regex::message(c.regex_error))) << reason;
  } else {
    EXPECT_EQ(d.error().reason, "");
  }
}

// Categories must equal a taxonomy name exactly: case and trailing blanks matter. Within a pattern
// the category is judged before the regex, and patterns in source order, so the second pattern's
// bad regex is reported before the third's unknown category, with category then empty.
// Look-arounds, back-references, atomic groups and octal escapes are refused as unsupported.
const RefusalCase kRefusals[] = {
    {"category_lower_case", {pattern("p", "nome")}, Kind::UnknownCategory, "p", "nome"},
    {"category_capitals", {pattern("p", "NOME")}, Kind::UnknownCategory, "p", "NOME"},
    {"category_trailing_blank", {pattern("p", "Nome ")}, Kind::UnknownCategory, "p", "Nome "},
    {"category_empty", {pattern("p", "")}, Kind::UnknownCategory, "p", ""},
    {"category_judged_before_regex", {pattern("p", "Nessuna", "(")}, Kind::UnknownCategory, "p", "Nessuna"},
    {"second_regex_before_third_category",
     {pattern("ok"), pattern("bad", "Nome", "a(?=b)"), pattern("later", "Inesistente")},
     Kind::InvalidRegex, "bad", "", regex::Error::Unsupported},
    {"look_ahead", {pattern("p", "Nome", "a(?=b)")}, Kind::InvalidRegex, "p", "", regex::Error::Unsupported},
    {"look_behind", {pattern("p", "Nome", "(?<=a)b")}, Kind::InvalidRegex, "p", "", regex::Error::Unsupported},
    {"back_reference", {pattern("p", "Nome", R"((a)\1)")}, Kind::InvalidRegex, "p", "", regex::Error::Unsupported},
    {"atomic_group", {pattern("p", "Nome", "(?>a)")}, Kind::InvalidRegex, "p", "", regex::Error::Unsupported},
    {"octal", {pattern("p", "Nome", R"(\012)")}, Kind::InvalidRegex, "p", "", regex::Error::Unsupported},
    {"unbalanced_parenthesis", {pattern("p", "Nome", "(a")}, Kind::InvalidRegex, "p", "", regex::Error::MissingParen},
    {"non_utf8_byte_class", {pattern("p", "Nome", R"((?-u:\xFF))")}, Kind::InvalidRegex, "p", "", regex::Error::AsciiOnly},
    {"nested_251_deep", {pattern("p", "Nome", nested_groups(251))}, Kind::InvalidRegex, "p", "", regex::Error::NestTooDeep},
    {"program_above_10_mib", {pattern("p", "Nome", "(?:abcdefgh){1000}{1000}{2}")}, Kind::InvalidRegex, "p", "", regex::Error::TooLarge},
};

INSTANTIATE_TEST_SUITE_P(CompileDictionary, Refusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// 250 nested groups compile and 251 do not, so the limit is inclusive at 250.
TEST(CompileDictionary, NestingLimitIs250) {
  const auto at_limit = compile_dictionary(source({pattern("p", "Nome", nested_groups(250))}));
  EXPECT_TRUE(at_limit) << at_limit.error().message();
  const auto above = compile_dictionary(source({pattern("p", "Nome", nested_groups(251))}));
  ASSERT_FALSE(above);
  const std::string_view reason = above.error().reason;
  EXPECT_TRUE(reason.starts_with(regex::message(regex::Error::NestTooDeep))) << reason;
}

// Reads JSON text and compiles it in one call; the doubled backslash in the JSON string becomes \d
// in the regex.
TEST(ParseDictionarySource, ReadsAndCompiles) {
  const auto d = parse_dictionary_source(
      R"({"id":"hr","name":"HR","version":"2","language":"it","description":"x","patterns":[)"
      R"({"id":"m","label":"Matricola","category":"Matricola","regex":"MAT-\\d{4}","confidence":"High"}]})");
  ASSERT_TRUE(d) << d.error().message();
  EXPECT_EQ(d->id, "hr");
  EXPECT_EQ(d->patterns[0].category, EntityCategory::Matricola);
}

// When the text is not JSON, the id is unknown even though the text began with one, so the error
// names (sconosciuto) and appends the reader's message with its line and column.
TEST(ParseDictionarySource, NotJsonIsInvalidJsonOfAnUnknownDictionary) {
  const auto d = parse_dictionary_source(R"({"id":"hr",)");
  ASSERT_FALSE(d);
  EXPECT_EQ(d.error().kind, Kind::InvalidJson);
  EXPECT_EQ(d.error().dictionary, "(sconosciuto)");
  EXPECT_EQ(d.error().message(),
            "dizionario '(sconosciuto)': JSON non valido \u2014 EOF while parsing a value at line 1 column 11");
}

// A missing required field is also InvalidJson, and the id already read is not used.
TEST(ParseDictionarySource, ShapeFaultIsInvalidJsonEvenWithAnId) {
  const auto d = parse_dictionary_source(R"({"id":"hr","name":"HR"})");
  ASSERT_FALSE(d);
  EXPECT_EQ(d.error().message(),
            "dizionario '(sconosciuto)': JSON non valido \u2014 missing field `version` at line 1 column 23");
}

struct MessageCase {
  std::string_view name;
  DictionaryError error;
  std::string_view text;
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class DictionaryErrorMessage : public ::testing::TestWithParam<MessageCase> {};

// Messages are compared byte for byte, including the UTF-8 em dash, accented letters and any
// blanks kept inside quoted names.
TEST_P(DictionaryErrorMessage, IsTheItalianTextByteForByte) { EXPECT_EQ(GetParam().error.message(), GetParam().text); }

// The fields are given in order as kind, dictionary, pattern, category and reason; each kind's
// text uses only the fields that kind needs.
const MessageCase kMessages[] = {
    {"InvalidJson", {Kind::InvalidJson, "(sconosciuto)", {}, {}, "trailing comma at line 1 column 9"},
     "dizionario '(sconosciuto)': JSON non valido \xE2\x80\x94 trailing comma at line 1 column 9"},
    {"UnknownCategory", {Kind::UnknownCategory, "sanita", "p1", "nome ", {}},
     "dizionario 'sanita', pattern 'p1': la categoria 'nome ' non esiste nella tassonomia"},
    {"InvalidRegex", {Kind::InvalidRegex, "sanita", "p2", {}, "gruppo non chiuso (byte 0)"},
     "dizionario 'sanita', pattern 'p2': regex non compilabile \xE2\x80\x94 gruppo non chiuso (byte 0)"},
    {"LoadedTwice", {Kind::LoadedTwice, "d'oro ", {}, {}, {}},
     "il dizionario 'd'oro ' \xC3\xA8 stato caricato due volte"},
};

INSTANTIATE_TEST_SUITE_P(DictionaryError, DictionaryErrorMessage, ::testing::ValuesIn(kMessages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
