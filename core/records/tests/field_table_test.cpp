// One field table per record: a full record read from its written text, by
// key and by position, writes the same bytes back, and the table lists the
// keys in the order they are written.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zandrelo/json/reader.hpp"
#include "zandrelo/json/value.hpp"
#include "zandrelo/records/command_records.hpp"
#include "zandrelo/records/coverage.hpp"
#include "zandrelo/records/dictionary_package.hpp"
#include "zandrelo/records/entity.hpp"
#include "zandrelo/records/json_fields.hpp"
#include "zandrelo/records/mapping.hpp"
#include "zandrelo/records/stored_document.hpp"
#include "zandrelo/records/vocabulary.hpp"

namespace {

using namespace zandrelo;
using namespace zandrelo::records;

// Every field set to a value other than its default, written as the records
// write themselves (escapes, integer forms and all).
template <class R>
struct Full;

template <>
struct Full<DetectedEntity> {
  // The sample uses non-zero offsets, a true flag and named variants for each enum. A field the
  // reader drops or the writer skips therefore changes the round-tripped bytes and fails the byte
  // comparison.
  static constexpr std::string_view text =
      R"({"id":"cf_0","category":"CodiceFiscale","original_value":"RSSMRA80A01H501U","start":12,"end":28,)"
      R"("source":"Dictionary","confidence":"High","deterministically_validated":true,"review_status":"Edited",)"
      R"("placeholder":"[CF_1]"})";
};
template <>
struct Full<MappingEntry> {
  static constexpr std::string_view text = R"({"placeholder":"[EMAIL_1]","original_value":"a\"b\\c\n\u001f@x.it"})";
};
template <>
struct Full<EntityMapping> {
  // The two entries must come back in list order, because the byte comparison fixes their
  // sequence.
  static constexpr std::string_view text =
      R"({"mappings":[{"placeholder":"[EMAIL_1]","original_value":"mario@example.it"},)"
      R"({"placeholder":"[NOME_1]","original_value":"Mario"}]})";
};
template <>
struct Full<CoperturaScansione> {
  // impronta_testo is the largest u64. The writer must print all twenty digits as an integer, not
  // a floating form, for the bytes to match.
  static constexpr std::string_view text =
      R"({"dizionari_usati":["sanita","hr"],"dizionari_mancanti":["legale"],"ner_attivo":true,)"
      R"("ner_modello":"xx_ent_wiki_sm","voci_vocabolario":3,"impronta_testo":18446744073709551615})";
};
template <>
struct Full<VoceVocabolario> {
  // priorita is negative, so the signed writer's minus sign is pinned. rilevamenti checks a plain
  // unsigned count.
  static constexpr std::string_view text =
      R"({"id":"v1","termine":"Rossi","alias":["R.","Rossi M."],"categoria":"Cognome","lingua":"it",)"
      R"("priorita":-5,"note":"cliente","attivo":true,"creato_il":"2026-01-01T00:00:00Z",)"
      R"("modificato_il":"2026-01-02T00:00:00Z","provenienza":"ImportCsv","modalita":"Normalizzata",)"
      R"("parola_intera":true,"rilevamenti":42})";
};
template <>
struct Full<NuovaVoce> {
  // priorita sits at the largest i32. note is an empty string, which must still be written as ""
  // rather than left out.
  static constexpr std::string_view text =
      R"({"termine":"Bianchi","alias":["B."],"categoria":"Azienda","lingua":"it","priorita":2147483647,)"
      R"("note":"","parola_intera":true,"provenienza":"DaRevisione"})";
};
template <>
struct Full<Vocabolario> {
  // schema_version is the largest u32. The nested entry's note is null, so the writer must keep a
  // null member in place instead of dropping the key.
  static constexpr std::string_view text =
      R"({"schema_version":4294967295,"voci":[{"id":"v1","termine":"Rossi","alias":[],"categoria":"Cognome",)"
      R"("lingua":"it","priorita":0,"note":null,"attivo":true,"creato_il":"a","modificato_il":"b",)"
      R"("provenienza":"Manuale","modalita":"Esatta","parola_intera":true,"rilevamenti":1}]})";
};
template <>
struct Full<TermSuggestion> {
  static constexpr std::string_view text = R"({"termine":"Verdi","occorrenze":7})";
};
template <>
struct Full<StoredDocument> {
  // The *_json fields hold JSON as ordinary strings, so they are written as quoted text.
  // esito_leak_json shows that an empty string is kept.
  static constexpr std::string_view text =
      R"({"id":"d1","nome":"Contratto","stato":"ErroreRecuperabile","creato_il":"c","modificato_il":"m",)"
      R"("lingua_analisi":"it","dizionari":["sanita"],"num_pagine":3,"pagine_stimate":true,)"
      R"("testo_originale":"o","testo_protetto":"p","risposta_ai":"r","testo_ripristinato":"t",)"
      R"("entita_json":"[]","mapping_json":"{}","esito_leak_json":""})";
};
template <>
struct Full<ManifestPacchetto> {
  static constexpr std::string_view text =
      R"({"versione_formato":1,"id":"sanita","nome":"Sanità","versione":"1.2.0","lingua":"it",)"
      R"("settore":"sanitario","pubblicato_il":"2026-03-01","app_minima":"0.1.0","canale":"Partner",)"
      R"("impronta_contenuto":"0123456789abcdef","licenza":"CC-BY-4.0","note":"prova"})";
};
template <>
struct Full<PacchettoDizionario> {
  // contenuto holds an object as an escaped string, while manifest nests the full manifest record
  // as a real object.
  static constexpr std::string_view text =
      R"({"manifest":{"versione_formato":1,"id":"hr","nome":"HR","versione":"1","lingua":"it","settore":"hr",)"
      R"("pubblicato_il":"p","app_minima":"0.1.0","canale":"Beta","impronta_contenuto":"ff","licenza":"l",)"
      R"("note":null},"contenuto":"{\"id\":\"hr\"}","firma":"ab"})";
};
template <>
struct Full<DictionaryInfo> {
  static constexpr std::string_view text =
      R"({"id":"sanita","name":"Sanità","version":"1.0.0","description":"Termini","language":"it",)"
      R"("pattern_count":12,"enabled":true})";
};
template <>
struct Full<ScanFinding> {
  static constexpr std::string_view text =
      R"({"category":"Email","value":"a@b.it","start":3,"end":9,"severity":"Alto"})";
};
template <>
struct Full<StorageStatus> {
  static constexpr std::string_view text = R"({"available":true,"key_source":"keychain","error":"bloccato"})";
};
template <>
struct Full<ScanResult> {
  // findings_count is 2 while findings holds one element. The bytes only match if the count is
  // written as stored, not derived from the list length.
  static constexpr std::string_view text =
      R"({"blocked":true,"risk":"Alto","residual_count":1,"findings_count":2,)"
      R"("findings":[{"category":"Email","value":"a@b.it","start":3,"end":9,"severity":"Alto"}]})";
};
template <>
struct Full<ProtectResult> {
  static constexpr std::string_view text =
      R"({"protected_text":"Ciao [NOME_1]","session_id":"s1","mapping_cifrato":"AAEC"})";
};
template <>
struct Full<RestoreResult> {
  // Each list has one element, so four separate list fields are each checked to write and read in
  // place.
  static constexpr std::string_view text =
      R"({"status":"ok","restored_text":"Ciao Mario","placeholders_in_mapping":2,"placeholders_restored":1,)"
      R"("missing_placeholders":["[NOME_2]"],"altered_placeholders":["[NOME 1]"],"unknown":["[NOME_7]"],)"
      R"("used":["[NOME_1]"]})";
};
template <>
struct Full<LoadedDocument> {
  // The text carries a \r\n escape. pages_read nests two PageReading records, one with confidence
  // 0 and one with 64, in list order.
  static constexpr std::string_view text =
      R"({"text":"riga\r\nriga","file_name":"a.pdf","format":"pdf","pages":2,"pages_estimated":true,"encoding":"UTF-16LE",)"
      R"("pages_read":[{"page":1,"method":"testo","confidence":0,"low_confidence":false},)"
      R"({"page":2,"method":"OCR","confidence":64,"low_confidence":true}]})";
};
template <>
struct Full<PageReading> {
  static constexpr std::string_view text = R"({"page":3,"method":"OCR","confidence":91,"low_confidence":true})";
};
template <>
struct Full<DetectionResult> {
  // A DetectedEntity with a null placeholder and a CoperturaScansione object sit inside this
  // record, so nested records go through the same writers and readers.
  static constexpr std::string_view text =
      R"({"entities":[{"id":"e1","category":"Email","original_value":"a@b.it","start":0,"end":6,)"
      R"("source":"DeterministicRule","confidence":"Medium","deterministically_validated":false,)"
      R"("review_status":"Pending","placeholder":null}],"ner_ran":true,"ner_error":"lento",)"
      R"("ner_model":"m","ner_license":"MIT","dictionaries_used":["sanita"],)"
      R"("coverage":{"dizionari_usati":[],"dizionari_mancanti":[],"ner_attivo":true,"ner_modello":"m",)"
      R"("voci_vocabolario":0,"impronta_testo":9}})";
};

// The record's own writer where it has one, else the table's.
template <class R>
std::string written(const R& record) {
  // The output starts empty, so the returned string is exactly what one writer produced.
  std::string out;
  // The requires-expression picks the record's own to_json when it accepts this std::string.
  // Otherwise the generic write_record from the field table is used, so one test body covers both
  // kinds of record.
  if constexpr (requires { record.to_json(out); }) {
    record.to_json(out);
  } else {
    write_record(record, out);
  }
  return out;
}

// The keys of a text's top object, in text order.
std::vector<std::string> top_keys(std::string_view text) {
  std::vector<std::string> keys;
  json::TextReader r(text);
  // A text whose first significant character isn't '{' yields an empty key list. That fails the
  // comparison against any non-empty table.
  if (r.parse_whitespace() != '{') return keys;
  // Consumes the opening brace, so the first map_next_key call starts at the first key.
  r.eat();
  bool first = true;
  for (;;) {
    // The result nests two layers. Either an unset outer or unset inner layer ends the loop, so a
    // text that stops reading early yields only the keys read so far.
    auto key = r.map_next_key(first);
    if (!key || !*key) break;
    keys.emplace_back(**key);
    // Values are skipped unread, so only top-level keys are collected even when a value is a
    // nested object or array.
    if (!r.parse_object_colon() || !r.skip_value()) break;
  }
  return keys;
}

template <class R>
std::vector<std::string> table_keys() {
  std::vector<std::string> keys;
  // Copies the table's names in table order into strings, so both sides of the key comparison are
  // vector<string>.
  for (std::string_view name : field_names<R>()) keys.emplace_back(name);
  return keys;
}

// Typed fixture: each test below runs once for every type listed in Records.
template <class R>
class FieldTableTest : public ::testing::Test {};

using Records = ::testing::Types<DetectedEntity, MappingEntry, EntityMapping, CoperturaScansione, VoceVocabolario,
                                 NuovaVoce, Vocabolario, TermSuggestion, StoredDocument, ManifestPacchetto,
                                 PacchettoDizionario, DictionaryInfo, ScanFinding, StorageStatus, ScanResult,
                                 ProtectResult, RestoreResult, PageReading, LoadedDocument, DetectionResult>;
TYPED_TEST_SUITE(FieldTableTest, Records);

TYPED_TEST(FieldTableTest, AFullRecordReadsFromItsTextAndWritesTheSameBytes) {
  const std::string_view text = Full<TypeParam>::text;
  // Reads straight from the sample text by key. error().text() is only streamed if the read fails.
  const auto by_text = read_record_text<TypeParam>(text);
  ASSERT_TRUE(by_text) << by_text.error().text();
  // One byte comparison pins escapes, number forms and key order together.
  EXPECT_EQ(written(*by_text), text);
  // Guards the sample itself: the check fails only if the read record equals a value-initialized
  // one.
  EXPECT_NE(*by_text, TypeParam{}) << "the sample leaves every field at its default";
}

TYPED_TEST(FieldTableTest, ByKeyAndByPositionReadTheSameRecord) {
  const std::string_view text = Full<TypeParam>::text;
  // The text is first parsed into a value tree, so the same values can be re-fed both by key and
  // by position.
  const auto tree = json::parse_value(text);
  ASSERT_TRUE(tree) << tree.error().text();
  const auto by_key = record_from_value<TypeParam>(*tree);
  ASSERT_TRUE(by_key) << by_key.error().text();
  // The tree-based reader must write back the same bytes as the text-based one.
  EXPECT_EQ(written(*by_key), text);

  // The same values as an array, in the table's order.
  json::Array elements;
  // Fetches each member by its table name and pushes it in table order, building the positional
  // form. A table name absent from the sample fails here and reports that name.
  for (std::string_view name : field_names<TypeParam>()) {
    const json::Value* member = tree->find(name);
    ASSERT_NE(member, nullptr) << name;
    elements.push_back(*member);
  }
  // The same reader takes an array and maps elements to fields by position.
  const auto by_position = record_from_value<TypeParam>(json::Value::array(std::move(elements)));
  ASSERT_TRUE(by_position) << by_position.error().text();
  // The positional record is compared with the keyed record, not with text, so any difference in
  // field mapping shows up as unequal records.
  EXPECT_EQ(*by_position, *by_key);
}

TYPED_TEST(FieldTableTest, TheTableOrderIsTheWrittenKeyOrder) {
  // The sample texts are fixed bytes: a field moved in the table no longer
  // matches them, nor does a default record's text.
  EXPECT_EQ(top_keys(Full<TypeParam>::text), table_keys<TypeParam>());
  // A default record's text must also list every table key in table order. This proves the writer
  // emits each field even at its default, with no key left out.
  EXPECT_EQ(top_keys(written(TypeParam{})), table_keys<TypeParam>());
}

}  // namespace
