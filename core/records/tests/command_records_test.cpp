// The answer records' exact texts: key order, null for absent optionals,
// empty lists, escaping that reads back, all 64 bits of the fingerprint.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "zandrelo/json/value.hpp"
#include "zandrelo/records/command_records.hpp"

namespace {

using namespace zandrelo;

// Returns exactly what a record's to_json appends to an empty string, so each test compares the
// whole output, including key order.
template <class R>
std::string written(const R& record) {
  std::string out;
  record.to_json(out);
  return out;
}

// An empty optional is written as its key followed by null rather than left out, so the set of
// keys is the same whether or not error is set.
TEST(CommandRecords, StorageStatusWritesErrorAsNullWhenAbsent) {
  EXPECT_EQ(written(records::StorageStatus{true, "keychain", std::nullopt}),
            R"({"available":true,"key_source":"keychain","error":null})");
  EXPECT_EQ(written(records::StorageStatus{false, "nessuna", "Impossibile"}),
            R"({"available":false,"key_source":"nessuna","error":"Impossibile"})");
}

TEST(CommandRecords, ScanResultWithAndWithoutFindings) {
  // An empty findings vector still appears as [] after the two counts. Each finding nests as an
  // object with category, value, start, end and severity, in vector order.
  EXPECT_EQ(written(records::ScanResult{false, "Basso", 0, 0, {}}),
            R"({"blocked":false,"risk":"Basso","residual_count":0,"findings_count":0,"findings":[]})");
  records::ScanResult r{true, "Alto", 1, 2, {{"Email", "a@b.it", 3, 9, "Alto"}, {"Iban", "IT", 10, 12, "Medio"}}};
  EXPECT_EQ(written(r),
            R"({"blocked":true,"risk":"Alto","residual_count":1,"findings_count":2,"findings":[)"
            R"({"category":"Email","value":"a@b.it","start":3,"end":9,"severity":"Alto"},)"
            R"({"category":"Iban","value":"IT","start":10,"end":12,"severity":"Medio"}]})");
}

// In anonymise mode both session_id and mapping_cifrato are written as null. The second case shows
// the same keys carrying strings when they are set.
TEST(CommandRecords, ProtectResultOfAnonymiseModeWritesNulls) {
  EXPECT_EQ(written(records::ProtectResult{"[EMAIL]", std::nullopt, std::nullopt}),
            R"({"protected_text":"[EMAIL]","session_id":null,"mapping_cifrato":null})");
  EXPECT_EQ(written(records::ProtectResult{"[EMAIL_1]", "s1", "n.c"}),
            R"({"protected_text":"[EMAIL_1]","session_id":"s1","mapping_cifrato":"n.c"})");
}

TEST(CommandRecords, RestoreResultOfAnErrorCode) {
  // An error status writes null restored text, zero counts and four empty lists, keeping all eight
  // keys in declared order.
  EXPECT_EQ(written(records::RestoreResult{"session_not_found", std::nullopt, 0, 0, {}, {}, {}, {}}),
            R"({"status":"session_not_found","restored_text":null,"placeholders_in_mapping":0,)"
            R"("placeholders_restored":0,"missing_placeholders":[],"altered_placeholders":[],"unknown":[],"used":[]})");
  // List entries are written exactly as given. The altered entry keeps its inner space, so the
  // writer does not normalise placeholder text.
  EXPECT_EQ(written(records::RestoreResult{"ok", "Mario", 3, 1, {"[NOME_2]"}, {"[NOME 3]"}, {"[NOME_9]"}, {"[NOME_3]"}}),
            R"({"status":"ok","restored_text":"Mario","placeholders_in_mapping":3,)"
            R"("placeholders_restored":1,"missing_placeholders":["[NOME_2]"],"altered_placeholders":["[NOME 3]"],)"
            R"("unknown":["[NOME_9]"],"used":["[NOME_3]"]})");
}

TEST(CommandRecords, LoadedDocument) {
  // The six-argument construction leaves pages_read at its default, and it is still written as []
  // at the end.
  EXPECT_EQ(written(records::LoadedDocument{"testo", "contratto.PDF", "pdf", 3, false, std::nullopt}),
            R"({"text":"testo","file_name":"contratto.PDF","format":"pdf","pages":3,"pages_estimated":false,"encoding":null,)"
            R"("pages_read":[]})");
  EXPECT_EQ(written(records::LoadedDocument{"testo", "nota.txt", "txt", 1, true, "Windows-1252"}),
            R"({"text":"testo","file_name":"nota.txt","format":"txt","pages":1,"pages_estimated":true,)"
            R"("encoding":"Windows-1252","pages_read":[]})");
  // Each page entry writes page, method, confidence and low_confidence in that order, with
  // confidence as a plain integer (0 and 58 here).
  EXPECT_EQ(written(records::LoadedDocument{"testo", "scansione.pdf", "pdf", 2, false, std::nullopt,
                                            {{1, "testo", 0, false}, {2, "OCR", 58, true}}}),
            R"({"text":"testo","file_name":"scansione.pdf","format":"pdf","pages":2,"pages_estimated":false,)"
            R"("encoding":null,"pages_read":[{"page":1,"method":"testo","confidence":0,"low_confidence":false},)"
            R"({"page":2,"method":"OCR","confidence":58,"low_confidence":true}]})");
}

// Only the name recognition text fields are set. The expected output shows the defaults of
// everything else: no entities, ner_ran false, empty lists and a zero vocabulary count.
TEST(CommandRecords, DetectionResultWithoutNameRecognition) {
  records::DetectionResult r;
  r.ner_error = "assente";
  r.ner_model = "none";
  r.ner_license = "n/a";
  r.coverage.ner_modello = "none";
  // At 2^64-1 the fingerprint must appear as all twenty digits. This shows it is written as an
  // unsigned integer and not as a floating point number.
  r.coverage.impronta_testo = std::numeric_limits<std::uint64_t>::max();
  EXPECT_EQ(written(r),
            R"({"entities":[],"ner_ran":false,"ner_error":"assente","ner_model":"none","ner_license":"n/a",)"
            R"("dictionaries_used":[],"coverage":{"dizionari_usati":[],"dizionari_mancanti":[],"ner_attivo":false,)"
            R"("ner_modello":"none","voci_vocabolario":0,"impronta_testo":18446744073709551615}})");
}

TEST(CommandRecords, DetectionResultWithEntitiesAndDictionaries) {
  records::DetectionResult r;
  // Only id, category, original_value and end are set. The expected text shows the defaults of the
  // rest: start 0, DeterministicRule, Low, false, Pending and a null placeholder.
  records::DetectedEntity e;
  e.id = "cf_0";
  e.category = records::EntityCategory::CodiceFiscale;
  e.original_value = "X";
  e.end = 1;
  r.entities = {e};
  r.ner_ran = true;
  r.ner_model = "xx_ent_wiki_sm";
  r.ner_license = "MIT";
  r.dictionaries_used = {"hr", "sanita"};
  // The coverage list is a separate field from dictionaries_used. Both are copied here, and each
  // is written in its own place.
  r.coverage.dizionari_usati = r.dictionaries_used;
  r.coverage.dizionari_mancanti = {"legale"};
  r.coverage.ner_attivo = true;
  r.coverage.ner_modello = "xx_ent_wiki_sm";
  r.coverage.voci_vocabolario = 2;
  // 2^53+1 is the first integer a double cannot hold. Expecting 9007199254740993 exactly shows the
  // value never passes through a double.
  r.coverage.impronta_testo = (std::uint64_t{1} << 53) + 1;
  EXPECT_EQ(written(r),
            R"({"entities":[{"id":"cf_0","category":"CodiceFiscale","original_value":"X","start":0,"end":1,)"
            R"("source":"DeterministicRule","confidence":"Low","deterministically_validated":false,)"
            R"("review_status":"Pending","placeholder":null}],"ner_ran":true,"ner_error":null,)"
            R"("ner_model":"xx_ent_wiki_sm","ner_license":"MIT","dictionaries_used":["hr","sanita"],)"
            R"("coverage":{"dizionari_usati":["hr","sanita"],"dizionari_mancanti":["legale"],"ner_attivo":true,)"
            R"("ner_modello":"xx_ent_wiki_sm","voci_vocabolario":2,"impronta_testo":9007199254740993}})");
}

TEST(CommandRecords, AwkwardTextsReadBackUnchanged) {
  // Holds a quote, a backslash, a line feed, a tab, the control byte 0x01 and a two-byte UTF-8
  // letter, which are the characters most likely to be escaped wrongly.
  const std::string awkward = "virgolette \" barra \\ a capo\n tab\t controllo \x01 accento \xC3\xA8";
  const std::string out = written(records::LoadedDocument{awkward, awkward, "txt", 1, true, std::nullopt});
  // The output is parsed back rather than compared as text, so any valid escaping passes as long
  // as each string returns byte for byte.
  const auto parsed = json::parse_value(out);
  ASSERT_TRUE(parsed) << parsed.error().text();
  EXPECT_EQ(parsed->find("text")->as_string(), awkward);
  EXPECT_EQ(parsed->find("file_name")->as_string(), awkward);
}

TEST(CommandRecords, DictionaryInfoAndScanFindingWriters) {
  // The description holds quotes and the name holds a UTF-8 letter. The expected text escapes the
  // quotes but leaves the UTF-8 bytes as they are.
  const records::DictionaryInfo a{"sanita", "Sanità", "1.0.0", "Termini \"clinici\"", "it", 12, true};
  const records::DictionaryInfo b{"hr", "HR", "2", "", "it", 0, false};
  std::string out;
  // The temporary vector converts to the span that list_to_json takes, and the elements are
  // written in vector order.
  records::DictionaryInfo::list_to_json(std::vector{a, b}, out);
  EXPECT_EQ(out,
            "[{\"id\":\"sanita\",\"name\":\"Sanit\xC3\xA0\",\"version\":\"1.0.0\",\"description\":\"Termini "
            "\\\"clinici\\\"\",\"language\":\"it\",\"pattern_count\":12,\"enabled\":true},"
            R"({"id":"hr","name":"HR","version":"2","description":"","language":"it","pattern_count":0,"enabled":false}])");
  out.clear();
  // An empty braced list becomes an empty span, which writes [].
  records::DictionaryInfo::list_to_json({}, out);
  EXPECT_EQ(out, "[]");

  out.clear();
  // ObjectWriter::field opens a value slot that write_record_list writes into, so a list can nest
  // under a key. finish then closes the outer object.
  json::ObjectWriter w(out);
  const std::vector<records::ScanFinding> findings{{"Email", "a@b.it", 3, 9, "Alto"}};
  records::write_record_list(std::span(findings), w.field("findings"));
  w.finish();
  EXPECT_EQ(out, R"({"findings":[{"category":"Email","value":"a@b.it","start":3,"end":9,"severity":"Alto"}]})");
}

}  // namespace
