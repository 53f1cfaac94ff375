/*
 * Tests the JSON form of DetectedEntity and of the EntityCategory enum. It checks the exact
 * ten-member text, reading from the object and array forms in any key order, a null or missing
 * placeholder, and full 64-bit offsets. A table of malformed entities is read through
 * list_from_json_value and compared against exact errors. It also checks that reading a list stops
 * at its first bad element, that category names and indices follow declared order, and that
 * category_read_json accepts both forms and puts positions in its errors.
 */
#include <gtest/gtest.h>

#include <string>

#include "zandrelo/json/value.hpp"
#include "zandrelo/records/entity.hpp"

namespace {

using namespace zandrelo;
using records::DetectedEntity;
using records::EntityCategory;

// On a parse failure this marks the test failed but returns a default Value, so the test still
// reaches its own assertions.
json::Value parsed(std::string_view text) {
  auto v = json::parse_value(text);
  EXPECT_TRUE(v) << v.error().text();
  return v ? *v : json::Value();
}

// Sets all ten fields, and all but source differ from the defaults, so losing any of those nine in
// a round trip would show.
DetectedEntity sample() {
  DetectedEntity e;
  e.id = "cf_0";
  e.category = EntityCategory::CodiceFiscale;
  e.original_value = "RSSMRA80A01H501U";
  e.start = 10;
  e.end = 26;
  e.source = records::DetectionSource::DeterministicRule;
  e.confidence = records::ConfidenceLevel::High;
  e.deterministically_validated = true;
  e.review_status = records::ReviewStatus::Confirmed;
  e.placeholder = "[CF_1]";
  return e;
}

constexpr std::string_view kSampleJson =
    R"({"id":"cf_0","category":"CodiceFiscale","original_value":"RSSMRA80A01H501U","start":10,"end":26,)"
    R"("source":"DeterministicRule","confidence":"High","deterministically_validated":true,)"
    R"("review_status":"Confirmed","placeholder":"[CF_1]"})";

TEST(DetectedEntity, WritesTheTenMembersInDeclaredOrder) {
  std::string out;
  sample().to_json(out);
  EXPECT_EQ(out, kSampleJson);
  // With the placeholder reset, it must still be written as the last key, holding null.
  auto e = sample();
  e.placeholder.reset();
  out.clear();
  e.to_json(out);
  EXPECT_TRUE(out.ends_with(R"("review_status":"Confirmed","placeholder":null})")) << out;
}

TEST(DetectedEntity, RoundTripsThroughBothValueForms) {
  const auto back = DetectedEntity::from_json_object(parsed(kSampleJson).as_object());
  ASSERT_TRUE(back) << back.error().text();
  EXPECT_EQ(*back, sample());

  // The array form gives the ten fields by position, with the placeholder tenth.
  const auto arr = DetectedEntity::from_json_array(
      parsed(R"(["cf_0","CodiceFiscale","RSSMRA80A01H501U",10,26,"DeterministicRule","High",true,"Confirmed","[CF_1]"])")
          .as_array());
  ASSERT_TRUE(arr) << arr.error().text();
  EXPECT_EQ(*arr, sample());

  // Any member order in, declared order out.
  const auto shuffled = DetectedEntity::from_json_object(
      parsed(R"({"placeholder":"[CF_1]","end":26,"start":10,"review_status":"Confirmed","id":"cf_0","extra":[1,{}],)"
             R"("deterministically_validated":true,"source":{"DeterministicRule":null},"confidence":"High",)"
             R"("original_value":"RSSMRA80A01H501U","category":"CodiceFiscale"})")
          .as_object());
  // The shuffled input also has an unknown key and gives source as a single-key object. Writing it
  // back produces the canonical text, so reading normalises both.
  ASSERT_TRUE(shuffled) << shuffled.error().text();
  std::string out;
  shuffled->to_json(out);
  EXPECT_EQ(out, kSampleJson);
}

TEST(DetectedEntity, AbsentPlaceholderFromNullOrMissingKey) {
  // The two inputs differ only in a null placeholder versus a missing one. They must read equal,
  // so a missing optional key is not an error.
  const auto with_null = DetectedEntity::from_json_object(
      parsed(R"({"id":"x","category":"Nome","original_value":"M","start":0,"end":1,"source":"GenericNer",)"
             R"("confidence":"Medium","deterministically_validated":false,"review_status":"Pending","placeholder":null})")
          .as_object());
  const auto without = DetectedEntity::from_json_object(
      parsed(R"({"id":"x","category":"Nome","original_value":"M","start":0,"end":1,"source":"GenericNer",)"
             R"("confidence":"Medium","deterministically_validated":false,"review_status":"Pending"})")
          .as_object());
  ASSERT_TRUE(with_null);
  ASSERT_TRUE(without);
  EXPECT_FALSE(with_null->placeholder);
  EXPECT_EQ(*with_null, *without);
}

TEST(DetectedEntity, Max64BitOffsetsSurvive) {
  auto e = sample();
  // Offsets of 2^64-1 must survive writing and reading without any rounding.
  e.start = UINT64_MAX;
  e.end = UINT64_MAX;
  std::string out;
  e.to_json(out);
  const auto back = DetectedEntity::from_json_object(parsed(out).as_object());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->start, UINT64_MAX);
}

// Each entity is wrapped in a one-element array, so every case goes through the list reader.
struct Case {
  std::string_view name;
  std::string_view json;  // one entity as object or array
  std::string_view error;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class EntityFailure : public ::testing::TestWithParam<Case> {};

TEST_P(EntityFailure, NamesTheFault) {
  const auto v = parsed(GetParam().json);
  // The expected text is the element's own error, so the list reader adds no index or prefix to
  // it.
  const auto r = DetectedEntity::list_from_json_value(json::Array{v});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().text(), GetParam().error);
}

// Every category name in declared order, ending with NumeroContratto at index 67, as the
// unknown-variant error spells them.
const std::string kAllCategories =
    "one of `Nome`, `Cognome`, `NomeCompleto`, `Eta`, `Genere`, `DataNascita`, `LuogoNascita`, `Nazionalita`, "
    "`Indirizzo`, `Via`, `NumeroCivico`, `Cap`, `Citta`, `Provincia`, `Telefono`, `Cellulare`, `Fax`, `Email`, "
    "`Pec`, `CodiceFiscale`, `PartitaIva`, `CodiceSdi`, `Rea`, `Targa`, `Patente`, `CartaIdentita`, `Passaporto`, "
    "`TesseraSanitaria`, `NumeroProtocollo`, `NumeroPratica`, `Iban`, `ContoCorrente`, `CartaCredito`, `Importo`, "
    "`Stipendio`, `Reddito`, `CoordinateBancarie`, `Azienda`, `Ente`, `DatoreLavoro`, `Cliente`, `Fornitore`, "
    "`Ruolo`, `Matricola`, `SedeAziendale`, `Patologia`, `Diagnosi`, `Farmaco`, `Trattamento`, "
    "`StrutturaSanitaria`, `Medico`, `CartellaClinica`, `IndirizzoIp`, `Password`, `Token`, `ApiKey`, `Secret`, "
    "`UrlPrivato`, `Hostname`, `IdentificativoDispositivo`, `NumeroProcedimento`, `NumeroSentenza`, `Repertorio`, "
    "`RiferimentoCatastale`, `Foglio`, `Particella`, `Subalterno`, `NumeroContratto`";
// Category names are case-sensitive, so lower-case nome is an unknown variant.
const std::string kWrongCase = "unknown variant `nome`, expected " + kAllCategories;

// Builds an object entity from the given category and start texts. end is fixed at 1, and the
// placeholder key is left out.
#define ENTITY(cat, start) \
  R"({"id":"x","category":)" cat R"(,"original_value":"M","start":)" start \
  R"(,"end":1,"source":"GenericNer","confidence":"Medium","deterministically_validated":false,"review_status":"Pending"})"

// Notable contrasts: an empty object and a two-key object both fail as not a single-key map, while
// a boolean fails as neither string nor map. 1.0 is a float, not a u64. Nine elements names the
// expected ten, while eleven reports too many. With id and end both missing, id is named.
const Case kFailures[] = {
    {"category_wrong_case", ENTITY(R"("nome")", "0"), kWrongCase},
    {"category_unit_not_null", ENTITY(R"({"Nome":1})", "0"), "invalid type: integer `1`, expected unit"},
    {"category_empty_object", ENTITY("{}", "0"), "invalid value: map, expected map with a single key"},
    {"category_two_members", ENTITY(R"({"Nome":null,"Cognome":null})", "0"),
     "invalid value: map, expected map with a single key"},
    {"category_boolean", ENTITY("true", "0"), "invalid type: boolean `true`, expected string or map"},
    {"start_minus_one", ENTITY(R"("Nome")", "-1"), "invalid value: integer `-1`, expected u64"},
    {"start_one_point_zero", ENTITY(R"("Nome")", "1.0"), "invalid type: floating point `1.0`, expected u64"},
    {"array_nine_elements", R"(["x","Nome","M",0,1,"GenericNer","Medium",false,"Pending"])",
     "invalid length 9, expected struct DetectedEntity with 10 elements"},
    {"array_eleven_elements", R"(["x","Nome","M",0,1,"GenericNer","Medium",false,"Pending",null,1])",
     "invalid length 11, expected fewer elements in array"},
    {"missing_id_and_end", R"({"category":"Nome","original_value":"M","start":0})", "missing field `id`"},
    {"element_is_a_string", R"("Mario Rossi")", "invalid type: string \"Mario Rossi\", expected struct DetectedEntity"},
    {"validated_not_boolean", R"(["x","Nome","M",0,1,"GenericNer","Medium",1,"Pending",null])",
     "invalid type: integer `1`, expected a boolean"},
    {"placeholder_not_string", R"(["x","Nome","M",0,1,"GenericNer","Medium",false,"Pending",7])",
     "invalid type: integer `7`, expected a string"},
    {"source_unknown", R"(["x","Nome","M",0,1,"Ner","Medium",false,"Pending",null])",
     "unknown variant `Ner`, expected one of `DeterministicRule`, `GenericNer`, `PersonalVocabulary`, `Dictionary`, "
     "`Contextual`, `ManualReview`"},
    {"review_status_unknown", R"(["x","Nome","M",0,1,"GenericNer","Medium",false,"Done",null])",
     "unknown variant `Done`, expected one of `Pending`, `Confirmed`, `Rejected`, `Edited`"},
};

// Uses each case's name as its test name.
INSTANTIATE_TEST_SUITE_P(Entity, EntityFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DetectedEntity, ListStopsAtTheFirstFailingElement) {
  // The third and fourth elements are both bad, and the error is the third's, so reading stops at
  // the first failure in list order.
  const auto list = parsed(std::string("[") + ENTITY(R"("Nome")", "0") + "," + ENTITY(R"("Cognome")", "0") + "," +
                           ENTITY(R"("nome")", "0") + "," + ENTITY("1", "0") + "]");
  const auto r = DetectedEntity::list_from_json_value(list.as_array());
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().text(), kWrongCase);
  // A list mixing a name category with a single-key object category reads in full, and the object
  // form gives Cognome.
  const auto ok = DetectedEntity::list_from_json_value(parsed(std::string("[") + ENTITY(R"("Nome")", "0") + "," +
                                                              ENTITY(R"({"Cognome":null})", "0") + "]")
                                                           .as_array());
  ASSERT_TRUE(ok);
  ASSERT_EQ(ok->size(), 2u);
  EXPECT_EQ((*ok)[1].category, EntityCategory::Cognome);
}

TEST(EntityCategory, NamesAndIndicesAreTheDeclaredOnes) {
  // Fixed indices are spot-checked so that reordering the enum fails here. The loop then checks
  // that every index round-trips through its name.
  EXPECT_EQ(records::name_of(EntityCategory::Nome), "Nome");
  EXPECT_EQ(static_cast<int>(EntityCategory::Cap), 11);
  EXPECT_EQ(static_cast<int>(EntityCategory::Iban), 30);
  EXPECT_EQ(static_cast<int>(EntityCategory::IndirizzoIp), 52);
  EXPECT_EQ(static_cast<int>(EntityCategory::NumeroContratto), 67);
  for (std::size_t i = 0; i < records::kEntityCategoryCount; ++i) {
    const auto c = static_cast<EntityCategory>(i);
    auto back = records::enum_from_name<EntityCategory>(records::name_of(c));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, c);
  }
  // Leading space is not trimmed, so " Nome" is rejected.
  EXPECT_FALSE(records::enum_from_name<EntityCategory>(" Nome"));
  // The last field, placeholder, is at position 9. A wrong-case key gives -1.
  EXPECT_EQ(DetectedEntity::identify_field("placeholder"), 9);
  EXPECT_EQ(DetectedEntity::identify_field("Placeholder"), -1);
}

TEST(EntityCategory, ReadFromTextBothForms) {
  struct Row {
    std::string_view text;
    std::string_view result;  // variant name, or the failure text
  };
  // Each row gives either a variant name, an empty string for the wrong-case row, or a full error
  // with its position. Column 8 points at the 0 after {"Pec":, and whitespace inside the object
  // form is accepted.
  for (const Row& row : {Row{R"("Email")", "Email"}, Row{R"( { "Pec" : null } )", "Pec"},
                         Row{R"("email")", ""}, Row{R"({"Pec":0})", "invalid type: integer `0`, expected unit at line 1 column 8"},
                         Row{"7", "expected value at line 1 column 1"},
                         Row{R"({7:null})", "invalid type: integer `7`, expected variant identifier at line 1 column 2"}}) {
    json::TextReader r(row.text);
    const auto c = records::category_read_json(r);
    // Only the start of the wrong-case row's long variant list is checked.
    if (row.result.empty()) {
      ASSERT_FALSE(c);
      EXPECT_TRUE(c.error().message.starts_with("unknown variant `email`, expected one of `Nome`, "));
    } else if (c) {
      EXPECT_EQ(records::name_of(*c), row.result);
    } else {
      EXPECT_EQ(c.error().text(), row.result) << row.text;
    }
  }
}

}  // namespace
