/*
 * Tests reading StoredDocument records from parsed JSON with record_from_value, writing them back
 * with to_json, and comparing against exact expected text. Object and array forms read into equal
 * records. The seven optional texts read as absent when missing or null, and the expected output
 * lists all seven, with null for each absent one. A parameterised suite checks the exact error
 * text for each malformed input, and a last test round-trips every DocumentStatus name through
 * both value forms.
 */
#include <gtest/gtest.h>

#include <string>

#include "zandrelo/json/value.hpp"
#include "zandrelo/records/stored_document.hpp"

namespace {

using namespace zandrelo;
using records::DocumentStatus;
using records::StoredDocument;

// Parses text. A parse failure is recorded as a non-fatal test failure carrying the reader's
// message, and a default Value is returned so the caller's own check fails instead of
// dereferencing an error.
json::Value parsed(std::string_view text) {
  auto v = json::parse_value(text);
  EXPECT_TRUE(v) << v.error().text();
  return v ? *v : json::Value();
}

// record_from_value takes the value whole; the array-form test shows it accepts both the object
// and the array form.
tl::expected<StoredDocument, json::Error> read(std::string_view text) {
  return records::record_from_value<StoredDocument>(parsed(text));
}

// Only the nine required members, so every optional text is missing.
constexpr std::string_view kRequiredOnly =
    R"({"id":"d1","nome":"Contratto","stato":"InRevisione","creato_il":"2024-01-01","modificato_il":"2024-01-02",)"
    R"("lingua_analisi":"it","dizionari":["sanita"],"num_pagine":3,"pagine_stimate":true})";

// The record above as to_json writes it: members in declaration order, then the seven optional
// texts, each written as null.
constexpr std::string_view kRequiredOnlyWritten =
    R"({"id":"d1","nome":"Contratto","stato":"InRevisione","creato_il":"2024-01-01","modificato_il":"2024-01-02",)"
    R"("lingua_analisi":"it","dizionari":["sanita"],"num_pagine":3,"pagine_stimate":true,"testo_originale":null,)"
    R"("testo_protetto":null,"risposta_ai":null,"testo_ripristinato":null,"entita_json":null,"mapping_json":null,)"
    R"("esito_leak_json":null})";

TEST(StoredDocument, RequiredKeysOnlyGiveSevenAbsentTextsWrittenAsNull) {
  const auto doc = read(kRequiredOnly);
  ASSERT_TRUE(doc) << doc.error().text();
  EXPECT_EQ(doc->stato, DocumentStatus::InRevisione);
  EXPECT_FALSE(doc->testo_originale);
  EXPECT_FALSE(doc->esito_leak_json);
  std::string out;
  doc->to_json(out);
  EXPECT_EQ(out, kRequiredOnlyWritten);
}

// An empty string is a value, not an absence: testo_originale "" stays present and is written back
// as "", while the null testo_protetto stays absent. The unknown key futuro, with its nested
// value, is skipped and does not appear in the output. mapping_json is kept as a string and its
// escaped quotes are written back the same way.
TEST(StoredDocument, EmptyTextStaysPresentAndNullStaysAbsent) {
  const auto doc = read(
      R"({"id":"d1","nome":"","stato":"Protetto","creato_il":"","modificato_il":"","lingua_analisi":"",)"
      R"("dizionari":[],"num_pagine":0,"pagine_stimate":false,"testo_originale":"","testo_protetto":null,)"
      R"("mapping_json":"{\"a\":1}","futuro":{"x":[1,2]}})");
  ASSERT_TRUE(doc) << doc.error().text();
  ASSERT_TRUE(doc->testo_originale);
  EXPECT_EQ(*doc->testo_originale, "");
  EXPECT_FALSE(doc->testo_protetto);
  std::string out;
  doc->to_json(out);
  EXPECT_EQ(out,
            R"({"id":"d1","nome":"","stato":"Protetto","creato_il":"","modificato_il":"","lingua_analisi":"",)"
            R"("dizionari":[],"num_pagine":0,"pagine_stimate":false,"testo_originale":"","testo_protetto":null,)"
            R"("risposta_ai":null,"testo_ripristinato":null,"entita_json":null,"mapping_json":"{\"a\":1}",)"
            R"("esito_leak_json":null})");
}

// Positions follow declaration order: the nine required members, then the seven optional texts.
// The status uses the single-key object form {"InRevisione":null}.
TEST(StoredDocument, ArrayFormReadsLikeTheObject) {
  const auto doc = read(
      R"(["d1","Contratto",{"InRevisione":null},"2024-01-01","2024-01-02","it",["sanita"],3,true,)"
      R"(null,null,null,null,null,null,null])");
  ASSERT_TRUE(doc) << doc.error().text();
  EXPECT_EQ(*doc, *read(kRequiredOnly));
}

// list_to_json joins the records with commas inside brackets and keeps their order; an empty list
// gives [].
TEST(StoredDocument, ListIsWrittenInOrder) {
  auto a = *read(kRequiredOnly);
  auto b = a;
  b.id = "d2";
  std::string out;
  StoredDocument::list_to_json({}, out);
  EXPECT_EQ(out, "[]");
  out.clear();
  const StoredDocument both[] = {a, b};
  StoredDocument::list_to_json(both, out);
  // Offset 7 is just past the seven characters of {"id":" , where the two bytes of d1 begin.
  // Replacing those bytes gives the expected text of b.
  EXPECT_EQ(out, "[" + std::string(kRequiredOnlyWritten) + "," +
                     std::string(kRequiredOnlyWritten).replace(7, 2, "d2") + "]");
}

// The largest count is written as all twenty of its digits and read back equal to UINT64_MAX, so
// it passes through both directions without rounding.
TEST(StoredDocument, LargestCountSurvives) {
  auto doc = *read(kRequiredOnly);
  doc.num_pagine = UINT64_MAX;
  std::string out;
  doc.to_json(out);
  EXPECT_NE(out.find(R"("num_pagine":18446744073709551615,)"), std::string::npos);
  const auto back = StoredDocument::from_json_object(parsed(out).as_object());
  ASSERT_TRUE(back) << back.error().text();
  EXPECT_EQ(back->num_pagine, UINT64_MAX);
}

// One malformed input, the name its test is given, and the exact error text expected for it.
struct Case {
  std::string_view name;
  std::string json;
  std::string_view error;
};
// Makes gtest print only the case name for a failing case instead of dumping the struct's bytes.
void PrintTo(const Case& row, std::ostream* os) { *os << row.name; }

// The nine required members, in declaration order.
constexpr std::pair<std::string_view, std::string_view> kMembers[] = {
    {"id", R"("d1")"},          {"nome", R"("Contratto")"},      {"stato", R"("InRevisione")"},
    {"creato_il", R"("a")"},    {"modificato_il", R"("b")"},     {"lingua_analisi", R"("it")"},
    {"dizionari", R"(["s"])"},  {"num_pagine", "3"},             {"pagine_stimate", "true"},
};

// The required members with `key` given `value`, or left out when `value` is empty.
std::string object_with(std::string_view key, std::string_view value, std::string_view also_left_out = {}) {
  std::string text = "{";
  for (const auto& [k, v] : kMembers) {
    // Drops also_left_out, and drops key when value is empty. For example, object_with("stato",
    // "", "nome") omits both members, while object_with("num_pagine", "-1") keeps all nine but
    // swaps in the new value.
    if (k == also_left_out || (k == key && value.empty())) continue;
    // A size above 1 means a member already follows the opening brace, so a comma is needed only
    // before the second and later members.
    if (text.size() > 1) text += ",";
    text += "\"" + std::string(k) + "\":" + std::string(k == key ? value : v);
  }
  return text + "}";
}

class StoredDocumentFailure : public ::testing::TestWithParam<Case> {};

TEST_P(StoredDocumentFailure, NamesTheFault) {
  const auto doc = read(GetParam().json);
  ASSERT_FALSE(doc) << GetParam().json;
  EXPECT_EQ(doc.error().text(), GetParam().error);
}

// With both nome and stato missing, the error names nome, the earlier one in declaration order. A
// 15-element array is one short of the sixteen members. With 17 elements the reader complains
// about the element after the sixteenth. Status names are matched case for case, so protetto is
// refused.
const Case kFailures[] = {
    {"missing_pagine_stimate", object_with("pagine_stimate", ""), "missing field `pagine_stimate`"},
    {"missing_nome_and_stato_names_nome", object_with("stato", "", "nome"), "missing field `nome`"},
    {"array_of_15",
     R"(["d1","C","Protetto","a","b","it",[],3,true,null,null,null,null,null,null])",
     "invalid length 15, expected struct StoredDocument with 16 elements"},
    {"array_of_17",
     R"(["d1","C","Protetto","a","b","it",[],3,true,null,null,null,null,null,null,null,null])",
     "invalid length 17, expected fewer elements in array"},
    {"string_in_place_of_record", R"("d1")", "invalid type: string \"d1\", expected struct StoredDocument"},
    {"number_in_place_of_record", "7", "invalid type: integer `7`, expected struct StoredDocument"},
    {"stato_lower_case", object_with("stato", R"("protetto")"),
     "unknown variant `protetto`, expected one of `Originale`, `InRevisione`, `Protetto`, `Ripristinato`, "
     "`Archiviato`, `ErroreRecuperabile`"},
    {"num_pagine_minus_one", object_with("num_pagine", "-1"), "invalid value: integer `-1`, expected usize"},
    {"num_pagine_fraction", object_with("num_pagine", "2.5"), "invalid type: floating point `2.5`, expected usize"},
    {"pagine_stimate_not_boolean", object_with("pagine_stimate", "1"), "invalid type: integer `1`, expected a boolean"},
    {"id_not_string", object_with("id", "null"), "invalid type: null, expected a string"},
    {"dizionari_not_list", object_with("dizionari", R"("sanita")"), "invalid type: string \"sanita\", expected a sequence"},
    {"dizionari_element_not_string", object_with("dizionari", "[1]"), "invalid type: integer `1`, expected a string"},
    {"optional_text_not_string", std::string(kRequiredOnly).insert(1, R"("risposta_ai":false,)"),
     "invalid type: boolean `false`, expected a string"},
};

// Each instantiated test takes its name from the case's name field.
INSTANTIATE_TEST_SUITE_P(StoredDocument, StoredDocumentFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentStatus, NamesAndBothValueForms) {
  // Casting index i to DocumentStatus relies on the enumerators being numbered 0 through
  // names.size() - 1, in the same order as the names table.
  for (std::size_t i = 0; i < records::EnumNames<DocumentStatus>::names.size(); ++i) {
    const auto s = static_cast<DocumentStatus>(i);
    std::string out;
    records::status_to_json(s, out);
    EXPECT_EQ(out, "\"" + std::string(records::name_of(s)) + "\"");
    const auto back = records::status_from_name(records::name_of(s));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, s);
  }
  EXPECT_EQ(records::name_of(DocumentStatus::ErroreRecuperabile), "ErroreRecuperabile");
  // Besides a bare name, status_from_json_value also accepts the single-key object form with a
  // null value.
  const auto unit = records::status_from_json_value(parsed(R"({"Protetto":null})"));
  ASSERT_TRUE(unit);
  EXPECT_EQ(*unit, DocumentStatus::Protetto);
  // Names must match exactly: a leading or trailing space makes status_from_name fail.
  EXPECT_FALSE(records::status_from_name(" Protetto"));
  EXPECT_FALSE(records::status_from_name("Protetto "));
}

}  // namespace
