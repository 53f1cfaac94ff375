/*
 * Tests the two steps that turn a sidecar's standard output into detected entities.
 * parse_sidecar_answer reads the raw text into GenericNerEntity elements or a NerError, and
 * entities_from_answer checks those elements against a fixed text and maps them to
 * records::DetectedEntity values. Both suites are table-driven. Each case is named through PrintTo
 * and the suite's name generator, and it holds either the expected result or the expected error.
 * Only one of the two is compared for any case.
 */
#include <gtest/gtest.h>

#include "zandrelo/ner/sidecar_call.hpp"

namespace {

using namespace zandrelo;
using ner::GenericNerEntity;
using ner::NerError;
using Kind = NerError::Kind;

// ---------------------------------------------------------------------------
// Reading the answer

struct AnswerCase {
  // PrintTo is found by gtest through argument-dependent lookup, so failure messages show only the
  // case's name rather than a dump of the whole struct.
  friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }
  std::string_view name = {};
  std::string_view output = {};
  std::vector<GenericNerEntity> elements = {};  // when `error` is absent
  std::optional<NerError> error = {};           // "JSON non valido: " + output when `error->text` is "*"
};

// Builds an InvalidOutput error for cases whose expected text is known word for word, independent
// of the output given.
NerError invalid(std::string text) { return NerError{Kind::InvalidOutput, std::move(text)}; }
// One constant serves every case that breaks the protocol's shape, because the text it stands for
// embeds each case's own output.
const NerError kNotTheProtocol{Kind::InvalidOutput, "*"};

const AnswerCase kAnswers[] = {
    {.name = "empty_output", .output = "", .error = invalid("Output vuoto dal sidecar")},
    {.name = "white_space_only", .output = " \n\t\r ", .error = invalid("Output non JSON riconoscibile")},
    {.name = "not_utf8", .output = "[\xFF]", .error = invalid("UTF-8 decode fallito: invalid utf-8 sequence of 1 bytes from index 1")},
    {.name = "not_utf8_maximal_subpart", .output = "[\"\xE2\x82\"]",
     .error = invalid("UTF-8 decode fallito: invalid utf-8 sequence of 2 bytes from index 2")},
    {.name = "not_utf8_cut_at_end", .output = "[\"\xC3",
     .error = invalid("UTF-8 decode fallito: incomplete utf-8 byte sequence from index 2")},
    {.name = "not_json", .output = "nomi: Mario", .error = invalid("Output non JSON riconoscibile")},
    {.name = "trailing_text", .output = "[] fine", .error = invalid("Output non JSON riconoscibile")},
    {.name = "second_value", .output = "[][]", .error = invalid("Output non JSON riconoscibile")},
    {.name = "empty_array", .output = "[]", .elements = {}},
    {.name = "white_space_around", .output = " \r\n[ ]\t\n", .elements = {}},
    {.name = "one_hit", .output = R"([{"text":"Mario Rossi","label":"PER","start":0,"end":11}])",
     .elements = {{"Mario Rossi", "PER", 0, 11}}},
    {.name = "members_in_any_order_others_ignored",
     .output = R"([{"end":11,"score":0.9,"start":0,"extra":{"a":[1,{"b":null}]},"label":"PER","score":1,"text":"Mario"}])",
     .elements = {{"Mario", "PER", 0, 11}}},
    {.name = "escaped_texts_decoded", .output = R"([{"text":"Nicol\u00f2 \"Nico\"","label":"P\u0045R","start":3,"end":5}])",
     .elements = {{"Nicolò \"Nico\"", "PER", 3, 5}}},
    {.name = "error_form", .output = R"({"error":"modello mancante"})",
     .error = NerError{Kind::SidecarError, "modello mancante"}},
    {.name = "error_form_with_other_members", .output = R"({"code":3,"error":"modello mancante"})",
     .error = NerError{Kind::SidecarError, "modello mancante"}},
    {.name = "object_without_error", .output = R"({"errore":"x"})", .error = kNotTheProtocol},
    {.name = "error_not_a_string", .output = R"({"error":42})", .error = kNotTheProtocol},
    {.name = "duplicate_start", .output = R"([{"text":"M","label":"PER","start":0,"start":1,"end":1}])",
     .error = kNotTheProtocol},
    {.name = "duplicate_text", .output = R"([{"text":"M","label":"PER","start":0,"end":1,"text":"N"}])",
     .error = kNotTheProtocol},
    {.name = "duplicate_through_an_escape", .output = R"([{"text":"M","label":"PER","start":0,"\u0073tart":0,"end":1}])",
     .error = kNotTheProtocol},
    {.name = "float_offset", .output = R"([{"text":"M","label":"PER","start":0.0,"end":1}])", .error = kNotTheProtocol},
    {.name = "exponent_offset", .output = R"([{"text":"M","label":"PER","start":0,"end":1e0}])", .error = kNotTheProtocol},
    {.name = "negative_offset", .output = R"([{"text":"M","label":"PER","start":-1,"end":1}])", .error = kNotTheProtocol},
    {.name = "offset_beyond_64_bits", .output = R"([{"text":"M","label":"PER","start":0,"end":18446744073709551616}])",
     .error = kNotTheProtocol},
    {.name = "offset_as_string", .output = R"([{"text":"M","label":"PER","start":"0","end":1}])", .error = kNotTheProtocol},
    {.name = "missing_end", .output = R"([{"text":"M","label":"PER","start":0}])", .error = kNotTheProtocol},
    {.name = "text_not_a_string", .output = R"([{"text":null,"label":"PER","start":0,"end":1}])", .error = kNotTheProtocol},
    {.name = "element_not_an_object", .output = R"([["M","PER",0,1]])", .error = kNotTheProtocol},
    {.name = "top_level_string", .output = R"("nessun nome")", .error = kNotTheProtocol},
};

// Empty fixture: the parameter alone carries each case.
class SidecarAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(SidecarAnswer, ReadsAsTheProtocolSays) {
  const AnswerCase& c = GetParam();
  const auto got = ner::parse_sidecar_answer(c.output);
  if (!c.error) {
    // On an unexpected refusal, the debug text of the error is printed so the failing reason shows
    // in the log.
    ASSERT_TRUE(got) << got.error().debug_text();
    EXPECT_EQ(*got, c.elements);
    return;
  }
  ASSERT_FALSE(got);
  NerError expected = *c.error;
  // The marker is expanded to the prefix followed by the raw output exactly. For top_level_string,
  // that is the prefix and then "nessun nome" with its quotation marks included.
  if (expected.text == "*") expected.text = "JSON non valido: " + std::string(c.output);
  EXPECT_EQ(got.error(), expected);
}

// Test names come from each case's name, so the names must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(All, SidecarAnswer, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// From elements to entities

records::DetectedEntity ner_entity(std::string id, records::EntityCategory category, std::string value,
                                   std::uint64_t start, std::uint64_t end) {
  // Every entity from the generic recognizer shares the same fixed fields: GenericNer source,
  // Medium confidence, not deterministically validated, and pending review. Only the id, category,
  // value and byte span vary between cases.
  records::DetectedEntity e;
  e.id = std::move(id);
  e.category = category;
  e.original_value = std::move(value);
  e.start = start;
  e.end = end;
  e.source = records::DetectionSource::GenericNer;
  e.confidence = records::ConfidenceLevel::Medium;
  e.deterministically_validated = false;
  e.review_status = records::ReviewStatus::Pending;
  return e;
}

// The text is 27 bytes long. Offset 26 falls between the two bytes of the final character, which
// makes it a useful off-boundary position.
constexpr std::string_view kText = "Mario Rossi, Roma, ACME, è";  // "è" at bytes 25..27

// Only the text of the error is stored, since the test always expects the InvalidOutput kind.
struct HitsCase {
  friend void PrintTo(const HitsCase& c, std::ostream* os) { *os << c.name; }
  std::string_view name = {};
  std::vector<GenericNerEntity> elements = {};
  std::vector<records::DetectedEntity> entities = {};
  std::optional<std::string> error = {};  // the InvalidOutput text
};

using records::EntityCategory;

// An id is "ner_", the category's tag and a counter that runs over kept elements in answer order,
// shared across labels, so four kept hits number 0 to 3. Only the upper-case labels PER, LOC and
// ORG are kept, so "per" is dropped. The value is cut from the text at [start, end), not copied
// from the hit. A kept hit fails when start exceeds end, end exceeds 27, or either offset splits a
// character.
const HitsCase kHits[] = {
    {.name = "ids_count_across_labels",
     .elements = {{"Mario", "PER", 0, 5}, {"Roma", "LOC", 13, 17}, {"Rossi", "PER", 6, 11}, {"ACME", "ORG", 19, 23}},
     .entities = {ner_entity("ner_PERSONA_0", EntityCategory::NomeCompleto, "Mario", 0, 5),
                  ner_entity("ner_CITTA_1", EntityCategory::Citta, "Roma", 13, 17),
                  ner_entity("ner_PERSONA_2", EntityCategory::NomeCompleto, "Rossi", 6, 11),
                  ner_entity("ner_AZIENDA_3", EntityCategory::Azienda, "ACME", 19, 23)}},
    {.name = "other_labels_dropped_and_not_counted",
     .elements = {{"ACME", "MISC", 19, 23}, {"Mario Rossi", "PER", 0, 11}, {"Roma", "per", 13, 17}},
     .entities = {ner_entity("ner_PERSONA_0", EntityCategory::NomeCompleto, "Mario Rossi", 0, 11)}},
    // The value is the text's own bytes: protection refuses any other.
    {.name = "value_is_the_texts_bytes_not_the_sidecars_copy", .elements = {{"MARIO", "PER", 0, 5}},
     .entities = {ner_entity("ner_PERSONA_0", EntityCategory::NomeCompleto, "Mario", 0, 5)}},
    {.name = "empty_span_at_the_end", .elements = {{"", "LOC", 27, 27}},
     .entities = {ner_entity("ner_CITTA_0", EntityCategory::Citta, "", 27, 27)}},
    // Former faults: such hits were passed on and cut the text wrongly.
    {.name = "start_above_end", .elements = {{"Rossi", "PER", 11, 6}},
     .error = "posizioni non valide: start 11, end 6 su un testo di 27 byte"},
    {.name = "end_beyond_text", .elements = {{"è", "PER", 25, 28}},
     .error = "posizioni non valide: start 25, end 28 su un testo di 27 byte"},
    {.name = "inside_a_character", .elements = {{"è", "PER", 26, 27}},
     .error = "posizioni non valide: start 26, end 27 su un testo di 27 byte"},
    // A dropped element is dropped before its offsets are looked at: a MISC
    // hit out of range no longer switches recognition off.
    {.name = "dropped_label_out_of_range", .elements = {{"Mario", "PER", 0, 5}, {"x", "MISC", 0, 99}},
     .entities = {ner_entity("ner_PERSONA_0", EntityCategory::NomeCompleto, "Mario", 0, 5)}},
    {.name = "dropped_label_above_its_end", .elements = {{"x", "MISC", 9, 2}, {"Roma", "LOC", 13, 17}},
     .entities = {ner_entity("ner_CITTA_0", EntityCategory::Citta, "Roma", 13, 17)}},
    {.name = "kept_label_still_checked", .elements = {{"x", "MISC", 0, 99}, {"è", "ORG", 26, 27}},
     .error = "posizioni non valide: start 26, end 27 su un testo di 27 byte"},
};

class SidecarHits : public ::testing::TestWithParam<HitsCase> {};

// Output order follows the answer, not the offsets: the first case's span at 13..17 stays before
// the one at 6..11.
TEST_P(SidecarHits, BecomeEntitiesInAnswerOrder) {
  const HitsCase& c = GetParam();
  const auto got = ner::entities_from_answer(c.elements, kText);
  if (!c.error) {
    ASSERT_TRUE(got) << got.error().debug_text();
    EXPECT_EQ(*got, c.entities);
    return;
  }
  ASSERT_FALSE(got);
  // The expected error is rebuilt with the InvalidOutput kind around the stored text, so a
  // different kind with the same text still fails.
  EXPECT_EQ(got.error(), (NerError{Kind::InvalidOutput, *c.error}));
}

INSTANTIATE_TEST_SUITE_P(All, SidecarHits, ::testing::ValuesIn(kHits),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
