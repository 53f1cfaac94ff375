/*
 * Tests the vocabulary records: VoceVocabolario entries, the Vocabolario that holds them under
 * schema_version and voci, NuovaVoce for a new entry, TermSuggestion lists, and the Provenienza
 * and ModalitaConfronto enumerations. Whole vocabularies are read from text with from_json_text,
 * whose errors end with a line and column. Single records are read from a parsed Value in object
 * or array form, and their errors carry no position. The entry helper builds a plain entry with
 * one member replaced, so each failure case differs from a readable entry in exactly one place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zandrelo/json/value.hpp"
#include "zandrelo/records/vocabulary.hpp"

namespace {

using namespace zandrelo;
using records::ModalitaConfronto;
using records::NuovaVoce;
using records::Provenienza;
using records::TermSuggestion;
using records::Vocabolario;
using records::VoceVocabolario;

// Parses text. A parse failure is recorded as a non-fatal test failure with the reader's message,
// and a default Value is returned so the caller's own assertion is the one that fails.
json::Value parsed(std::string_view text) {
  auto v = json::parse_value(text);
  EXPECT_TRUE(v) << v.error().text();
  return v ? *v : json::Value();
}

// The entry exercises string escaping (embedded quotes and a non-ASCII letter), a negative
// priorita, a present note, non-default enumerators for provenienza and modalita, and the largest
// 64-bit count.
VoceVocabolario sample() {
  return {.id = "6f1c2a8e-0d4b-4c1e-9a57-3b2f8e9d0c11",
          .termine = "Società \"Alfa\"",
          .alias = {"Alfa S.p.A.", "ALFA"},
          .categoria = records::EntityCategory::Azienda,
          .lingua = "it",
          .priorita = -5,
          .note = "cliente",
          .attivo = true,
          .creato_il = "2026-03-09T14:05:07Z",
          .modificato_il = "2026-03-10T08:00:00Z",
          .provenienza = Provenienza::DaRevisione,
          .modalita = ModalitaConfronto::Normalizzata,
          .parola_intera = true,
          .rilevamenti = UINT64_MAX};
}

// The written text of sample(), with members in declared order. The quotes are escaped, the
// non-ASCII letter is written as its own bytes, and the count keeps all its digits.
constexpr std::string_view kSampleJson =
    R"({"id":"6f1c2a8e-0d4b-4c1e-9a57-3b2f8e9d0c11","termine":"Società \"Alfa\"","alias":["Alfa S.p.A.","ALFA"],)"
    R"("categoria":"Azienda","lingua":"it","priorita":-5,"note":"cliente","attivo":true,)"
    R"("creato_il":"2026-03-09T14:05:07Z","modificato_il":"2026-03-10T08:00:00Z","provenienza":"DaRevisione",)"
    R"("modalita":"Normalizzata","parola_intera":true,"rilevamenti":18446744073709551615})";

// An entry as text with one member replaced: ENTRY(key, value) leaves the
// other thirteen as in a plain manual entry.
std::string entry(std::string_view replaced_key = "", std::string_view value = "") {
  // The fourteen members of a plain manual entry in declared order; note is null, so the entry
  // reads with note absent.
  const std::pair<std::string_view, std::string_view> members[] = {
      {"id", R"("a")"},          {"termine", R"("Rossi")"},  {"alias", "[]"},
      {"categoria", R"("Cognome")"}, {"lingua", R"("it")"},  {"priorita", "0"},
      {"note", "null"},          {"attivo", "true"},         {"creato_il", R"("t")"},
      {"modificato_il", R"("t")"}, {"provenienza", R"("Manuale")"}, {"modalita", R"("Esatta")"},
      {"parola_intera", "false"}, {"rilevamenti", "0"}};
  std::string out = "{";
  for (const auto& [key, v] : members) {
    if (out.size() > 1) out += ",";
    // A member whose key equals replaced_key gets value instead of its default. With the default
    // empty key nothing matches, so entry() is the plain entry.
    out += "\"" + std::string(key) + "\":" + std::string(key == replaced_key ? value : v);
  }
  return out + "}";
}

// Wraps one entry's text as a whole vocabulary with schema_version 1 and a single element in voci.
std::string vocabulary_of(const std::string& one_entry) { return R"({"schema_version":1,"voci":[)" + one_entry + "]}"; }

TEST(VoceVocabolario, WritesTheFourteenMembersInDeclaredOrder) {
  std::string out;
  sample().to_json(out);
  EXPECT_EQ(out, kSampleJson);
}

// The same entry is read three ways and each result must equal sample(). In the array form, the
// two enumerations are given in the single-key object form {"Name":null}.
TEST(VoceVocabolario, RoundTripsThroughTextAndBothValueForms) {
  const auto text = Vocabolario::from_json_text(R"({"schema_version":1,"voci":[)" + std::string(kSampleJson) + "]}");
  ASSERT_TRUE(text) << text.error().text();
  ASSERT_EQ(text->voci.size(), 1u);
  EXPECT_EQ(text->voci[0], sample());

  const auto object = VoceVocabolario::from_json_object(parsed(kSampleJson).as_object());
  ASSERT_TRUE(object) << object.error().text();
  EXPECT_EQ(*object, sample());

  const auto array = VoceVocabolario::from_json_array(
      parsed(R"(["6f1c2a8e-0d4b-4c1e-9a57-3b2f8e9d0c11","Società \"Alfa\"",["Alfa S.p.A.","ALFA"],"Azienda","it",)"
             R"(-5,"cliente",true,"2026-03-09T14:05:07Z","2026-03-10T08:00:00Z",{"DaRevisione":null},)"
             R"({"Normalizzata":null},true,18446744073709551615])")
          .as_array());
  ASSERT_TRUE(array) << array.error().text();
  EXPECT_EQ(*array, sample());
}

TEST(VoceVocabolario, NoteMissingOrNullIsAbsentAndWrittenAsNull) {
  std::string without = entry();
  // The member is erased together with its leading comma, so the object stays well formed with
  // note simply missing.
  without.erase(without.find(R"(,"note":null)"), std::string_view(R"(,"note":null)").size());
  for (const auto& text : {entry(), without}) {
    const auto v = Vocabolario::from_json_text(vocabulary_of(text));
    ASSERT_TRUE(v) << v.error().text();
    EXPECT_FALSE(v->voci[0].note);
    std::string out;
    v->voci[0].to_json(out);
    // Whether note was null or missing, it is written back as null between priorita and attivo.
    EXPECT_NE(out.find(R"("priorita":0,"note":null,"attivo":true)"), std::string::npos) << out;
  }
}

TEST(VoceVocabolario, ExtraKeysAreSkippedWithTheirValues) {
  std::string text = entry();
  // Keys are compared byte for byte, so "Id" is one more unknown key, not a second id; it and
  // extra, with its nested value, are skipped and id stays "a".
  text.insert(1, R"("extra":{"a":[1,{"b":null}]},"Id":"other",)");
  const auto with_extra = Vocabolario::from_json_text(vocabulary_of(text));
  const auto plain = Vocabolario::from_json_text(vocabulary_of(entry()));
  ASSERT_TRUE(with_extra) << with_extra.error().text();
  ASSERT_TRUE(plain);
  EXPECT_EQ(*with_extra, *plain);
  EXPECT_EQ(with_extra->voci[0].id, "a");
}

TEST(VoceVocabolario, KeyTablesAreByteExact) {
  // identify_field returns a member's declared index, or -1 for an unknown key.
  EXPECT_EQ(VoceVocabolario::identify_field("id"), 0);
  EXPECT_EQ(VoceVocabolario::identify_field("note"), 6);
  EXPECT_EQ(VoceVocabolario::identify_field("rilevamenti"), 13);
  EXPECT_EQ(VoceVocabolario::identify_field("Termine"), -1);
  // NuovaVoce numbers its own eight members starting from termine and has no id member, so id is
  // unknown to it.
  EXPECT_EQ(NuovaVoce::identify_field("termine"), 0);
  EXPECT_EQ(NuovaVoce::identify_field("provenienza"), 7);
  EXPECT_EQ(NuovaVoce::identify_field("id"), -1);
}

TEST(Vocabolario, EmptyWritesTheFixedTextAndReadsBackEqual) {
  std::string out;
  Vocabolario{}.to_json(out);
  // A default Vocabolario writes schema_version 1 and an empty voci array.
  EXPECT_EQ(out, R"({"schema_version":1,"voci":[]})");
  const auto back = Vocabolario::from_json_text(out);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, Vocabolario{});
}

// The largest 32-bit schema_version is written and read back unchanged. Entries are neither sorted
// nor deduplicated, so the three entries keep their order and the two equal ids stay as they are.
TEST(Vocabolario, SchemaVersionAndEntryOrderAreKeptAsFound) {
  Vocabolario v;
  v.schema_version = 4294967295u;
  v.voci = {sample(), sample(), sample()};
  v.voci[1].id = "b";
  v.voci[2].id = "a";
  std::string out;
  v.to_json(out);
  EXPECT_TRUE(out.starts_with(R"({"schema_version":4294967295,"voci":[{"id":"6f1c)")) << out;
  const auto back = Vocabolario::from_json_text(out);
  ASSERT_TRUE(back) << back.error().text();
  EXPECT_EQ(*back, v);
}

TEST(Vocabolario, ArrayFormAndAnyKeyOrder) {
  // The array form is [schema_version, voci]. Spaces, CR, LF and tab around the tokens are
  // accepted.
  const auto array = Vocabolario::from_json_text(" [ 7 , [ " + entry() + " ] ] \r\n\t");
  ASSERT_TRUE(array) << array.error().text();
  EXPECT_EQ(array->schema_version, 7u);
  ASSERT_EQ(array->voci.size(), 1u);
  // In the object form keys may come in any order, and the unknown key altro is skipped.
  const auto reordered = Vocabolario::from_json_text(R"({"voci":[],"altro":[1,2],"schema_version":3})");
  ASSERT_TRUE(reordered) << reordered.error().text();
  EXPECT_EQ(reordered->schema_version, 3u);
  EXPECT_TRUE(reordered->voci.empty());
}

// The smallest 32-bit value is read exactly and written back with the same digits.
TEST(Vocabolario, PrioritaAndCountsKeepTheirDigits) {
  const auto v = Vocabolario::from_json_text(vocabulary_of(entry("priorita", "-2147483648")));
  ASSERT_TRUE(v) << v.error().text();
  EXPECT_EQ(v->voci[0].priorita, INT32_MIN);
  std::string out;
  v->to_json(out);
  EXPECT_NE(out.find(R"("priorita":-2147483648,)"), std::string::npos) << out;
}

// One vocabulary text, its test name, and the exact error text, including position, that
// from_json_text must give.
struct TextCase {
  std::string_view name;
  std::string text;
  std::string_view error;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class VocabularyText : public ::testing::TestWithParam<TextCase> {};

TEST_P(VocabularyText, RefusedWithTheReadersText) {
  const auto v = Vocabolario::from_json_text(GetParam().text);
  ASSERT_FALSE(v);
  EXPECT_EQ(v.error().text(), GetParam().error);
}

// Inserts a second "id":"a" ahead of the entry's own id. The 28 characters of
// {"schema_version":1,"voci":[ plus the 10 of {"id":"a", end at column 38, so the repeated key's
// closing quote sits at column 42, where the duplicate is reported.
std::string twice_id() {
  std::string e = entry();
  e.insert(1, R"("id":"a",)");
  return vocabulary_of(e);
}

// The NuovaVoce members plus an id still do not form an entry, because the members only a full
// entry has are missing.
std::string nuova_voce_keys_plus_id() {
  return vocabulary_of(R"({"id":"x","termine":"Rossi","alias":[],"categoria":"Cognome","lingua":"it","priorita":0,)"
                       R"("note":null,"parola_intera":false,"provenienza":"Manuale"})");
}

// In without_voci, column 20 is the closing brace of the 20-character text. In
// schema_version_too_big, 4294967296 is one past the largest u32. In array_three_elements, column
// 7 is the third element, reported as trailing characters rather than as a length error. In
// modalita_empty_object, the text reader reports "expected value", while the value reader gives a
// different message for the same input.
const TextCase kTextCases[] = {
    {.name = "id_twice_even_when_equal", .text = twice_id(), .error = "duplicate field `id` at line 1 column 42"},
    {.name = "nuova_voce_keys_plus_id", .text = nuova_voce_keys_plus_id(),
     .error = "missing field `attivo` at line 1 column 174"},
    {.name = "without_voci", .text = R"({"schema_version":1})", .error = "missing field `voci` at line 1 column 20"},
    {.name = "voci_is_an_object", .text = R"({"schema_version":1,"voci":{}})",
     .error = "invalid type: map, expected a sequence at line 1 column 27"},
    {.name = "not_a_vocabulary", .text = R"("voci")",
     .error = "invalid type: string \"voci\", expected struct Vocabolario at line 1 column 6"},
    {.name = "element_not_an_entry", .text = R"({"schema_version":1,"voci":[true]})",
     .error = "invalid type: boolean `true`, expected struct VoceVocabolario at line 1 column 32"},
    {.name = "trailing_characters", .text = R"({"schema_version":1,"voci":[]} x)",
     .error = "trailing characters at line 1 column 32"},
    {.name = "schema_version_too_big", .text = R"({"schema_version":4294967296,"voci":[]})",
     .error = "invalid value: integer `4294967296`, expected u32 at line 1 column 28"},
    {.name = "array_one_element", .text = "[1]",
     .error = "invalid length 1, expected struct Vocabolario with 2 elements at line 1 column 3"},
    {.name = "array_three_elements", .text = "[1,[],0]", .error = "trailing characters at line 1 column 7"},
    {.name = "priorita_above_i32", .text = vocabulary_of(entry("priorita", "2147483648")),
     .error = "invalid value: integer `2147483648`, expected i32 at line 1 column 124"},
    {.name = "priorita_floating", .text = vocabulary_of(entry("priorita", "1.0")),
     .error = "invalid type: floating point `1.0`, expected i32 at line 1 column 117"},
    {.name = "rilevamenti_negative", .text = vocabulary_of(entry("rilevamenti", "-1")),
     .error = "invalid value: integer `-1`, expected u64 at line 1 column 260"},
    {.name = "provenienza_lower_case", .text = vocabulary_of(entry("provenienza", R"("manuale")")),
     .error = "unknown variant `manuale`, expected one of `Manuale`, `ImportTxt`, `ImportCsv`, `ImportDocx`, "
              "`DaRevisione` at line 1 column 201"},
    {.name = "modalita_english", .text = vocabulary_of(entry("modalita", R"("Exact")")),
     .error = "unknown variant `Exact`, expected `Esatta` or `Normalizzata` at line 1 column 220"},
    {.name = "modalita_empty_object", .text = vocabulary_of(entry("modalita", "{}")),
     .error = "expected value at line 1 column 215"},
    {.name = "alias_not_strings", .text = vocabulary_of(entry("alias", "[1]")),
     .error = "invalid type: integer `1`, expected a string at line 1 column 66"},
};

// Each instantiated test takes its name from the case's name field.
INSTANTIATE_TEST_SUITE_P(Vocabolario, VocabularyText, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Vocabolario, CategoryOutsideTheSixtyEightMakesTheEntryUnreadable) {
  const auto v = Vocabolario::from_json_text(vocabulary_of(entry("categoria", R"("Persona")")));
  ASSERT_FALSE(v);
  // Only the start of the message is checked, since it goes on to list every allowed category.
  EXPECT_TRUE(v.error().message.starts_with("unknown variant `Persona`, expected one of `Nome`, `Cognome`, "))
      << v.error().message;
  // 28 characters of wrapper, then {"id":"a","termine":"Rossi","alias":[],"categoria": up to
  // column 79, and the nine characters of "Persona" end at column 88.
  EXPECT_EQ(v.error().column, 88u);
}

TEST(Vocabolario, ModalitaAsObjectWithOneNullMember) {
  // The text reader accepts the single-key object form for modalita as well as the bare name.
  const auto v = Vocabolario::from_json_text(vocabulary_of(entry("modalita", R"({"Normalizzata":null})")));
  ASSERT_TRUE(v) << v.error().text();
  EXPECT_EQ(v->voci[0].modalita, ModalitaConfronto::Normalizzata);
}

// One record value, its test name, and the exact error text, without position, expected when
// reading it.
struct ValueCase {
  std::string_view name;
  std::string_view json;
  std::string_view error;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

// From a command argument: the object or array form picked by the value.
template <class R>
tl::expected<R, json::Error> from_value(const json::Value& v) {
  // Picks the form from the value: an object goes to from_json_object, and anything else is passed
  // to from_json_array.
  if (v.is_object()) return R::from_json_object(v.as_object());
  return R::from_json_array(v.as_array());
}

class EntryValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(EntryValue, RefusedWithTheReadersText) {
  const auto r = from_value<VoceVocabolario>(parsed(GetParam().json));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().text(), GetParam().error);
}

// Fifteen elements are reported as too many rather than as a wrong length. NuovaVoce's keys plus
// an id fail on the first full-entry member missing in declared order, attivo. An empty object for
// modalita is refused because the single-key form needs exactly one key.
const ValueCase kEntryValueCases[] = {
    {.name = "array_thirteen",
     .json = R"(["a","Rossi",[],"Cognome","it",0,null,true,"t","t","Manuale","Esatta",false])",
     .error = "invalid length 13, expected struct VoceVocabolario with 14 elements"},
    {.name = "array_fifteen",
     .json = R"(["a","Rossi",[],"Cognome","it",0,null,true,"t","t","Manuale","Esatta",false,0,0])",
     .error = "invalid length 15, expected fewer elements in array"},
    {.name = "nuova_voce_keys_plus_id",
     .json = R"({"id":"x","termine":"Rossi","alias":[],"categoria":"Cognome","lingua":"it","priorita":0,)"
             R"("parola_intera":false,"provenienza":"Manuale"})",
     .error = "missing field `attivo`"},
    {.name = "modalita_empty_object",
     .json = R"(["a","Rossi",[],"Cognome","it",0,null,true,"t","t","Manuale",{},false,0])",
     .error = "invalid value: map, expected map with a single key"},
    {.name = "rilevamenti_negative",
     .json = R"(["a","Rossi",[],"Cognome","it",0,null,true,"t","t","Manuale","Esatta",false,-1])",
     .error = "invalid value: integer `-1`, expected u64"},
};

INSTANTIATE_TEST_SUITE_P(VoceVocabolario, EntryValue, ::testing::ValuesIn(kEntryValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

class NewEntryValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(NewEntryValue, RefusedWithTheReadersText) {
  const auto r = from_value<NuovaVoce>(parsed(GetParam().json));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().text(), GetParam().error);
}

// For NuovaVoce, provenienza is required while note may be missing. The array form has eight
// positions, and priorita given as a string is refused rather than converted.
const ValueCase kNewEntryValueCases[] = {
    {.name = "without_provenienza",
     .json = R"({"termine":"Rossi","alias":[],"categoria":"Cognome","lingua":"it","priorita":0,"parola_intera":false})",
     .error = "missing field `provenienza`"},
    {.name = "array_seven", .json = R"(["Rossi",[],"Cognome","it",0,null,false])",
     .error = "invalid length 7, expected struct NuovaVoce with 8 elements"},
    {.name = "priorita_text", .json = R"(["Rossi",[],"Cognome","it","1",null,false,"Manuale"])",
     .error = "invalid type: string \"1\", expected i32"},
    {.name = "provenienza_lower_case", .json = R"(["Rossi",[],"Cognome","it",1,null,false,"manuale"])",
     .error = "unknown variant `manuale`, expected one of `Manuale`, `ImportTxt`, `ImportCsv`, `ImportDocx`, "
              "`DaRevisione`"},
};

INSTANTIATE_TEST_SUITE_P(NuovaVoce, NewEntryValue, ::testing::ValuesIn(kNewEntryValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

// For NuovaVoce, id is an unknown key and is skipped, and a missing note reads as absent. The
// array form with null note and the object form of provenienza gives an equal record.
TEST(NuovaVoce, ReadsWithoutNoteAndIgnoresAnId) {
  const auto v = NuovaVoce::from_json_object(
      parsed(R"({"id":"ignored","termine":"Rossi","alias":["R."],"categoria":"Cognome","lingua":"it",)"
             R"("priorita":2,"parola_intera":true,"provenienza":"ImportCsv"})")
          .as_object());
  ASSERT_TRUE(v) << v.error().text();
  EXPECT_EQ(v->termine, "Rossi");
  EXPECT_EQ(v->alias, std::vector<std::string>{"R."});
  EXPECT_FALSE(v->note);
  EXPECT_EQ(v->provenienza, Provenienza::ImportCsv);
  const auto array = NuovaVoce::from_json_array(
      parsed(R"(["Rossi",["R."],"Cognome","it",2,null,true,{"ImportCsv":null}])").as_array());
  ASSERT_TRUE(array) << array.error().text();
  EXPECT_EQ(*array, *v);
}

TEST(Enumerations, NamesAndValueReaders) {
  EXPECT_EQ(records::name_of(Provenienza::ImportDocx), "ImportDocx");
  // The numeric values follow declared order: DaRevisione is fifth among the provenienze and
  // Normalizzata second among the modalita.
  EXPECT_EQ(static_cast<int>(Provenienza::DaRevisione), 4);
  EXPECT_EQ(static_cast<int>(ModalitaConfronto::Normalizzata), 1);
  const auto p = records::provenienza_from_json_value(parsed(R"({"ImportTxt":null})"));
  ASSERT_TRUE(p);
  EXPECT_EQ(*p, Provenienza::ImportTxt);
  const auto m = records::modalita_confronto_from_json_value(parsed(R"("Exact")"));
  ASSERT_FALSE(m);
  EXPECT_EQ(m.error().text(), "unknown variant `Exact`, expected `Esatta` or `Normalizzata`");
  // modalita_confronto_read_json reads straight from a TextReader, skipping whitespace inside and
  // around the single-key object.
  json::TextReader r(R"( {"Esatta" : null} )");
  const auto t = records::modalita_confronto_read_json(r);
  ASSERT_TRUE(t) << t.error().text();
  EXPECT_EQ(*t, ModalitaConfronto::Esatta);
}

TEST(TermSuggestion, ListIsAnArrayInOrder) {
  // Quotes inside a termine are escaped, the largest count keeps all its digits, and the list
  // keeps its order; an empty list is written as [].
  const std::vector<TermSuggestion> list = {{"Mario Rossi", 2}, {"Via \"Roma\"", UINT64_MAX}};
  std::string out;
  TermSuggestion::list_to_json(list, out);
  EXPECT_EQ(out, R"([{"termine":"Mario Rossi","occorrenze":2},{"termine":"Via \"Roma\"","occorrenze":18446744073709551615}])");
  out.clear();
  TermSuggestion::list_to_json({}, out);
  EXPECT_EQ(out, "[]");
}

}  // namespace
