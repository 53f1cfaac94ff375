// The personal vocabulary commands through the dispatcher, and the time
// stamps of their entries.
#include <gtest/gtest.h>

#include <regex>
#include <ostream>
#include <string>

#include "app_fixture.hpp"
#include "zandrelo/app/civil_date.hpp"
#include "zandrelo/json/value.hpp"
#include "zandrelo/storage/encrypted_file.hpp"

namespace zandrelo::app {
namespace {

using testing::AppTest;
using testing::fails;
using testing::ok;

// A new entry's fields without the closing brace, so each test can append "}" or extra fields such
// as "note" or "id" before closing it.
constexpr std::string_view kNuovaVoce =
    R"({"termine":"Ditta Alfa","alias":["Alfa srl"],"categoria":"Azienda","lingua":"it","priorita":3,)"
    R"("parola_intera":true,"provenienza":"DaRevisione")";

class VocabularyCommands : public AppTest {
 protected:
  // Adds the term and gives the entry as answered.
  json::Value add(std::string_view voce) {
    // add wraps the entry as {"voce": ...}. A refusal fails the test through EXPECT_TRUE but still
    // returns, giving an empty Value when the body does not parse.
    const Answer a = call("add_vocabulary_term", R"({"voce":)" + std::string(voce) + "}");
    EXPECT_TRUE(a.ok) << a.body;
    auto v = json::parse_value(a.body);
    return v ? *v : json::Value{};
  }

  // The raw bytes of the encrypted vocabulary file. They are compared before and after a refused
  // command to show that nothing was written.
  std::string file_bytes() { return test_support::read_bytes(*storage().vocabulary_path()); }
};

TEST_F(VocabularyCommands, NoFileIsAnEmptyVocabulary) {
  // An absent file lists as schema_version 1 with no entries, and listing leaves it absent.
  EXPECT_EQ(call("list_vocabulary", "{}"), ok(R"({"schema_version":1,"voci":[]})"));
  EXPECT_FALSE(std::filesystem::exists(*storage().vocabulary_path())) << "listing never creates the file";
}

TEST_F(VocabularyCommands, AddBuildsAFullEntry) {
  // The "id" sent is dropped and the answer carries a generated one. That id is checked against
  // the form of a version 4 UUID: a '4' opens the third group and one of 8, 9, a or b opens the
  // fourth.
  const json::Value entry = add(std::string(kNuovaVoce) + R"(,"id":"ignorato","note":null})");
  const std::string id = entry.find("id")->as_string();
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
      << id;
  const std::string stamp = entry.find("creato_il")->as_string();
  // The stamp is UTC to the second, for example 2024-02-29T16:05:07Z. On creation creato_il and
  // modificato_il carry the same value.
  EXPECT_TRUE(std::regex_match(stamp, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)"))) << stamp;
  // The stored entry fills in what the add did not send: attivo true, modalita "Normalizzata" and
  // rilevamenti 0. The note keeps the null that was sent.
  const std::string expected = R"({"id":")" + id +
                               R"(","termine":"Ditta Alfa","alias":["Alfa srl"],"categoria":"Azienda","lingua":"it",)"
                               R"("priorita":3,"note":null,"attivo":true,"creato_il":")" +
                               stamp + R"(","modificato_il":")" + stamp +
                               R"(","provenienza":"DaRevisione","modalita":"Normalizzata","parola_intera":true,)"
                               R"("rilevamenti":0})";
  EXPECT_EQ(call("list_vocabulary", "{}"), ok(R"({"schema_version":1,"voci":[)" + expected + "]}"));

  // The same term again, in another case: refused, the file unchanged.
  const std::string before = file_bytes();
  // The duplicate check ignores case, so "ditta alfa" is refused against "Ditta Alfa", and the
  // message names the stored spelling.
  EXPECT_EQ(call("add_vocabulary_term", R"({"voce":{"termine":"ditta alfa","alias":[],"categoria":"Nome",)"
                                        R"("lingua":"it","priorita":0,"parola_intera":false,"provenienza":"Manuale"}})"),
            fails("il termine 'Ditta Alfa' è già presente nel vocabolario"));
  // Equal bytes show that the refused add did not rewrite the file.
  EXPECT_EQ(file_bytes(), before);
}

TEST_F(VocabularyCommands, AddWithANoteKeepsIt) {
  // A string note is kept as given.
  const json::Value entry = add(std::string(kNuovaVoce) + R"(,"note":"fornitore"})");
  EXPECT_EQ(entry.find("note")->as_string(), "fornitore");
}

TEST_F(VocabularyCommands, EditsAndTheirRefusals) {
  const json::Value entry = add(std::string(kNuovaVoce) + "}");
  const std::string id = entry.find("id")->as_string();
  // A second entry, used below as the term an update collides with.
  add(R"({"termine":"Beta spa","alias":[],"categoria":"Azienda","lingua":"it","priorita":0,"parola_intera":false,)"
      R"("provenienza":"Manuale"})");

  // An update sends the whole entry; every field as sent but modificato_il.
  std::string whole = R"({"id":")" + id +
                      R"(","termine":"Ditta Alfa S.p.A.","alias":[],"categoria":"Azienda","lingua":"it",)"
                      R"("priorita":1,"attivo":false,"creato_il":"2020-01-01T00:00:00Z",)"
                      R"("modificato_il":"2020-01-01T00:00:00Z","provenienza":"Manuale","modalita":"Esatta",)"
                      R"("parola_intera":false,"rilevamenti":7})";
  // An update answers null and replaces the entry with the whole object sent. The one exception is
  // modificato_il, which the command sets itself.
  EXPECT_EQ(call("update_vocabulary_term", R"({"voce":)" + whole + "}"), ok("null"));
  const auto list = json::parse_value(call("list_vocabulary", "{}").body);
  const json::Value& updated = list->find("voci")->as_array()[0];
  EXPECT_EQ(updated.find("termine")->as_string(), "Ditta Alfa S.p.A.");
  // creato_il, sent as 2020-01-01, is kept as sent. modificato_il is replaced by the time of the
  // update.
  EXPECT_EQ(updated.find("creato_il")->as_string(), "2020-01-01T00:00:00Z");
  EXPECT_NE(updated.find("modificato_il")->as_string(), "2020-01-01T00:00:00Z");
  EXPECT_EQ(updated.find("modalita")->as_string(), "Esatta");
  // rilevamenti comes back as the unsigned number 7 that was sent.
  EXPECT_EQ(updated.find("rilevamenti")->as_number().u, 7u);
  // The update carried no note, and the stored entry reads it as null.
  EXPECT_TRUE(updated.find("note")->is_null());

  const std::string before = file_bytes();
  struct Refusal {
    std::string_view command;
    std::string arguments;
    std::string text;
  };
  // The cases cover a missing field, an unknown id, and "BETA SPA", which differs from "Beta spa"
  // only in case. A term of one space is refused as empty, like "". enabled must be a boolean, so
  // 1 and "true" are refused. The last message is cut after `Nome`, because only its start is
  // compared.
  const Refusal refusals[] = {
      {"update_vocabulary_term", R"({"voce":{"id":")" + id + R"(","termine":"X","alias":[],"categoria":"Azienda",)"
                                 R"("lingua":"it","priorita":0,"parola_intera":false,"provenienza":"Manuale"}})",
       "Comando update_vocabulary_term: argomento voce non valido: campo `attivo` mancante"},
      {"update_vocabulary_term", R"({"voce":)" + std::string(whole).replace(whole.find(id), id.size(), "nessuno") + "}",
       "voce con id 'nessuno' non trovata"},
      {"update_vocabulary_term",
       R"({"voce":)" + std::string(whole).replace(whole.find("Ditta Alfa S.p.A."), 17, "BETA SPA") + "}",
       "il termine 'Beta spa' è già presente nel vocabolario"},
      {"update_vocabulary_term",
       R"({"voce":)" + std::string(whole).replace(whole.find("Ditta Alfa S.p.A."), 17, " ") + "}",
       "il termine non può essere vuoto"},
      {"delete_vocabulary_term", R"({"id":"nessuno"})", "voce con id 'nessuno' non trovata"},
      {"set_vocabulary_term_enabled", R"({"id":"nessuno","enabled":true})", "voce con id 'nessuno' non trovata"},
      {"set_vocabulary_term_enabled", R"({"id":")" + id + R"(","enabled":1})",
       "Comando set_vocabulary_term_enabled: argomento enabled non valido: tipo non valido: l'intero `1`, atteso un booleano"},
      {"set_vocabulary_term_enabled", R"({"id":")" + id + R"(","enabled":"true"})",
       "Comando set_vocabulary_term_enabled: argomento enabled non valido: tipo non valido: la stringa \"true\", atteso un booleano"},
      {"add_vocabulary_term", R"({"voce":5})",
       "Comando add_vocabulary_term: argomento voce non valido: tipo non valido: l'intero `5`, atteso struct NuovaVoce"},
      {"add_vocabulary_term", R"({"voce":{"termine":"Gamma"}})",
       "Comando add_vocabulary_term: argomento voce non valido: campo `alias` mancante"},
      {"add_vocabulary_term", R"({"voce":{"termine":"","alias":[],"categoria":"Azienda","lingua":"it",)"
                              R"("priorita":0,"parola_intera":false,"provenienza":"Manuale"}})",
       "il termine non può essere vuoto"},
      {"add_vocabulary_term", R"({"voce":{"termine":"G","alias":[],"categoria":"Persona","lingua":"it",)"
                              R"("priorita":0,"parola_intera":false,"provenienza":"Manuale"}})",
       "Comando add_vocabulary_term: argomento voce non valido: variante sconosciuta: `Persona`, attesa uno tra `Nome`, "},
  };
  // Each refusal is tried in turn against the same file.
  for (const Refusal& r : refusals) {
    const Answer answer = call(r.command, r.arguments);
    EXPECT_FALSE(answer.ok) << r.arguments;
    // The expected body minus its last character is compared with the same length of the answer.
    // This lets a message given only in part, such as the variant list cut after `Nome`, match by
    // its start.
    EXPECT_EQ(answer.body.substr(0, fails(r.text).body.size() - 1), fails(r.text).body.substr(0, fails(r.text).body.size() - 1))
        << r.arguments;
    // Every refusal leaves the file byte for byte as it was.
    EXPECT_EQ(file_bytes(), before) << r.arguments;
  }

  // Both commands answer null. The delete removes the first entry, leaving only "Beta spa".
  EXPECT_EQ(call("set_vocabulary_term_enabled", R"({"id":")" + id + R"(","enabled":true})"), ok("null"));
  EXPECT_EQ(call("delete_vocabulary_term", R"({"id":")" + id + R"("})"), ok("null"));
  const auto remaining = json::parse_value(call("list_vocabulary", "{}").body);
  ASSERT_EQ(remaining->find("voci")->as_array().size(), 1u);
  EXPECT_EQ(remaining->find("voci")->as_array()[0].find("termine")->as_string(), "Beta spa");
}

TEST_F(VocabularyCommands, Suggestions) {
  add(std::string(kNuovaVoce) + "}");
  // With max 2 the answer holds "Mario" and "Mario Rossi", in that order, each with 2 occurrences.
  const std::string text = R"("Mario Rossi e Mario Rossi con Ditta Alfa")";
  EXPECT_EQ(call("suggest_vocabulary_terms", R"({"text":)" + text + R"(,"max":2})"),
            ok(R"([{"termine":"Mario","occorrenze":2},{"termine":"Mario Rossi","occorrenze":2}])"));
  // max 0 gives an empty list rather than an error.
  EXPECT_EQ(call("suggest_vocabulary_terms", R"({"text":)" + text + R"(,"max":0})"), ok("[]"));
  // max is read as an unsigned 64-bit integer. -1 and 2.5 are refused with the value and its kind
  // named, and an absent text is refused by name.
  EXPECT_EQ(call("suggest_vocabulary_terms", R"({"text":)" + text + R"(,"max":-1})"),
            fails("Comando suggest_vocabulary_terms: argomento max non valido: valore non valido: l'intero `-1`, atteso un intero senza segno (u64)"));
  EXPECT_EQ(call("suggest_vocabulary_terms", R"({"text":)" + text + R"(,"max":2.5})"),
            fails("Comando suggest_vocabulary_terms: argomento max non valido: tipo non valido: il decimale `2.5`, atteso un intero senza segno (u64)"));
  EXPECT_EQ(call("suggest_vocabulary_terms", R"({"max":2})"),
            fails("Comando suggest_vocabulary_terms: argomento text mancante"));
}

// A file that does not read gives its text to every command and is never
// overwritten by a later edit.
TEST_F(VocabularyCommands, ACorruptFileIsNeverOverwritten) {
  // Plain bytes sit where an encrypted file is expected. Every command that reads the vocabulary
  // fails with the same format message.
  test_support::write_bytes(*storage().vocabulary_path(), "non cifrato");
  const std::string text = "Vocabolario corrotto o manomesso: Formato del file non riconosciuto";
  EXPECT_EQ(call("list_vocabulary", "{}"), fails(text));
  // Even an add with a valid entry fails, rather than starting a new file over the unreadable one.
  EXPECT_EQ(call("add_vocabulary_term", R"({"voce":)" + std::string(kNuovaVoce) + "}}"), fails(text));
  EXPECT_EQ(call("delete_vocabulary_term", R"({"id":"x"})"), fails(text));
  EXPECT_EQ(call("set_vocabulary_term_enabled", R"({"id":"x","enabled":false})"), fails(text));
  EXPECT_EQ(call("suggest_vocabulary_terms", R"({"text":"Mario Rossi","max":3})"), fails(text));
  // Arguments are read before the file: their refusal comes first.
  EXPECT_EQ(call("update_vocabulary_term", R"({"voce":{"id":"x"}})"),
            fails("Comando update_vocabulary_term: argomento voce non valido: campo `termine` mancante"));
  // The bytes written at the start are still exactly there.
  EXPECT_EQ(test_support::read_bytes(*storage().vocabulary_path()), "non cifrato");
}

TEST_F(VocabularyCommands, WithoutALocalKey) {
  // With the fixture's variables cleared, no local key is available, and reading and writing are
  // refused alike.
  variables_.clear();
  EXPECT_EQ(call("list_vocabulary", "{}"), fails("Chiave locale non disponibile."));
  EXPECT_EQ(call("add_vocabulary_term", R"({"voce":)" + std::string(kNuovaVoce) + "}}"),
            fails("Chiave locale non disponibile."));
}

// ---------------------------------------------------------------------------
// Time stamps

struct DateCase {
  // PrintTo makes gtest show a case by its name instead of its raw bytes.
  friend void PrintTo(const DateCase& c, std::ostream* os) { *os << c.name; }
  std::string_view name;
  std::int64_t seconds;
  std::string_view text;
};

// Seconds below zero count as the epoch. 951782400 / 86400 = 11016 days, which is 10957 days to
// 2000-01-01 plus 59, landing on 29 February, since 2000 divides by 400. 1709222707 is 1709164800
// (2024-02-29) plus 57907 seconds, that is 16:05:07. 2100 has no 29 February, so 4107542400 is 1
// March. Years past 9999 get five digits.
const DateCase kDates[] = {
    {"epoch", 0, "1970-01-01T00:00:00Z"},
    {"before_1970_counts_as_epoch", -1, "1970-01-01T00:00:00Z"},
    {"far_before_1970", INT64_MIN, "1970-01-01T00:00:00Z"},
    {"leap_day_2000_divisible_by_400", 951782400, "2000-02-29T00:00:00Z"},
    {"day_after_leap_day_2000", 951868800, "2000-03-01T00:00:00Z"},
    {"last_second_of_2023", 1704067199, "2023-12-31T23:59:59Z"},
    {"first_second_of_2024", 1704067200, "2024-01-01T00:00:00Z"},
    {"1900_rule_2100_not_leap", 4107542400, "2100-03-01T00:00:00Z"},
    {"leap_day_2024_afternoon", 1709222707, "2024-02-29T16:05:07Z"},
    {"year_10000_five_digits", 253402300800, "10000-01-01T00:00:00Z"},
    {"largest_clock", INT64_MAX, "292277026596-12-04T15:30:07Z"},
};

class CivilDate : public ::testing::TestWithParam<DateCase> {};
// Each case runs as its own test, named by its name field.
TEST_P(CivilDate, Text) { EXPECT_EQ(civil_date_from_unix(GetParam().seconds), GetParam().text); }
INSTANTIATE_TEST_SUITE_P(All, CivilDate, ::testing::ValuesIn(kDates),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zandrelo::app
