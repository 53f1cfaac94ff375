// detect_entities and check_scan_freshness through the dispatcher, with a
// signed dictionary, the personal vocabulary and a fake name recogniser.
#include <gtest/gtest.h>

#include <stdexcept>
#include <ostream>
#include <string>
#include <vector>

#include "app_fixture.hpp"
#include "zandrelo/json/value.hpp"
#include "zandrelo/json/writer.hpp"
#include "zandrelo/storage/encrypted_file.hpp"

namespace zandrelo::app {
namespace {

using testing::AppTest;
using testing::dictionary_source;
using testing::fails;
using testing::ok;

// Writes `text` as a JSON string literal, quotes and escapes included, so any value can be spliced
// into the hand-built argument JSON.
std::string quoted(std::string_view text) {
  std::string out;
  json::write_json_string(text, out);
  return out;
}

// Each helper builds a command's JSON by hand. Answers are read back parsed, or as raw text for
// the coverage.
class Detection : public AppTest {
 protected:
  // One NER answer element over `value`, found in `text` from `from`.
  static std::string ner_hit(std::string_view text, std::string_view value, std::string_view label,
                             std::size_t from = 0) {
    // start and end are the byte positions of `value` in `text`, as the sidecar reports them;
    // `from` lets a caller pick a later occurrence. For "Roma" in kText this gives start 19 and
    // end 23.
    const std::size_t start = text.find(value, from);
    EXPECT_NE(start, std::string_view::npos) << value;
    return R"({"text":)" + quoted(value) + R"(,"label":")" + std::string(label) + R"(","start":)" +
           std::to_string(start) + R"(,"end":)" + std::to_string(start + value.size()) + "}";
  }

  void add_term(std::string_view term, std::string_view category = "Azienda") {
    // Sends one new vocabulary entry with no aliases, Italian as its language, priority 0 and a
    // manual origin.
    const Answer a = call("add_vocabulary_term", R"({"voce":{"termine":)" + quoted(term) +
                                                     R"(,"alias":[],"categoria":")" + std::string(category) +
                                                     R"(","lingua":"it","priorita":0,"parola_intera":false,)"
                                                     R"("provenienza":"Manuale"}})");
    ASSERT_TRUE(a.ok) << a.body;
  }

  // Keeps the raw body for coverage(). If the answer is not JSON, an empty value is returned and
  // the expectations above report the failure.
  json::Value detect(std::string_view text) {
    const Answer a = call("detect_entities", R"({"text":)" + quoted(text) + "}");
    EXPECT_TRUE(a.ok) << a.body;
    last_body_ = a.body;
    auto v = json::parse_value(a.body);
    EXPECT_TRUE(v) << a.body;
    return v ? *v : json::Value{};
  }

  // "id category start-end source" per entity, in answer order.
  static std::vector<std::string> entities(const json::Value& result) {
    // For example "email_0 Email 11-27 DeterministicRule": the id, the category, the byte start
    // and end, and the source.
    std::vector<std::string> out;
    for (const auto& e : result.find("entities")->as_array()) {
      out.push_back(e.find("id")->as_string() + " " + e.find("category")->as_string() + " " +
                    std::to_string(e.find("start")->as_number().u) + "-" +
                    std::to_string(e.find("end")->as_number().u) + " " + e.find("source")->as_string());
    }
    return out;
  }

  // Serialises one member back to JSON text, so tests can compare "true", "null" or a quoted
  // string literally.
  static std::string member(const json::Value& v, std::string_view key) {
    std::string out;
    json::write_value(*v.find(key), out);
    return out;
  }

  // The coverage object as the last answer wrote it (keys in its order).
  std::string coverage() const {
    // 11 is the length of "coverage":, and one more byte drops the body's closing brace. This
    // relies on coverage being the answer's last member: from {...,"coverage":{X}} it gives {X}.
    const std::size_t at = last_body_.find(R"("coverage":)");
    EXPECT_NE(at, std::string::npos);
    return last_body_.substr(at + 11, last_body_.size() - at - 12);
  }

  // The coverage goes back exactly as the front end got it.
  Answer fresh(std::string_view text, const json::Value& result) {
    // The text is sent again with the coverage, so the fingerprint check runs over whatever text
    // the caller passes here.
    return call("check_scan_freshness",
                R"({"text":)" + quoted(text) + R"(,"coverage":)" + member(result, "coverage") + "}");
  }

  // Set by each detect(); coverage() reads the most recent one.
  std::string last_body_;
};

// Holds one hit for each source: the codice fiscale and the e-mail for the rules, CC-123456 for
// the dictionary, Ditta Alfa for the vocabulary and the names for the sidecar.
constexpr std::string_view kText =
    "Mario Rossi vive a Roma. CF RSSMRA80A01H501U, mail mario@example.it, cartella CC-123456, "
    "cliente Ditta Alfa srl.";

TEST_F(Detection, EverySourceMergedInPriorityOrder) {
  write_package("sanita.pkg.json",
                signed_package("sanita", dictionary_source("sanita", "Sanità",
                                                           {{"cc", "CartellaClinica", "CC-\\d{6}"},
                                                            {"srl", "Azienda", "Alfa srl"}})));
  (void)run_setup();
  add_term("Ditta Alfa");
  add_term("RSSMRA80A01H501U", "CodiceFiscale");  // the same text as the rule's hit: dropped
  const std::string t(kText);
  // The sidecar's hits are built from positions in the same text, so each expected span below
  // follows from find().
  use_fake_sidecar("[" + ner_hit(t, "Mario Rossi", "PER") + "," + ner_hit(t, "Roma", "LOC") + "," +
                   ner_hit(t, "cartella CC-123456", "ORG") + "," +  // holds the dictionary hit: replaces it
                   ner_hit(t, "cliente ", "ORG") + "," +            // touches the vocabulary hit: kept
                   ner_hit(t, "Ditta Alfa srl", "ORG") + "," +      // holds the vocabulary hit: replaces it
                   ner_hit(t, "Alfa", "ORG") + "," +                // inside the name before: dropped
                   R"({"text":"x","label":"MISC","start":0,"end":1}])");

  const json::Value result = detect(t);
  auto voc_id = [&]() {
    const Answer list = call("list_vocabulary", "{}");
    return json::parse_value(list.body)->find("voci")->as_array()[0].find("id")->as_string();
  }();
  const std::size_t cf = t.find("RSSMRA"), mail = t.find("mario@"), cc = t.find("CC-"), ditta = t.find("Ditta"),
                    cliente = t.find("cliente");
  auto span = [](std::size_t s, std::size_t len) { return std::to_string(s) + "-" + std::to_string(s + len); };
  // The rule hits come first, then the name hits, whose ids are counted across labels from 0 to 4.
  // PER maps to NomeCompleto, LOC to Citta and ORG to Azienda. "Mario Rossi vive a " is 19 bytes,
  // so Roma spans 19-23. "cartella " starts 9 bytes before "CC-", and that whole name hit is 18
  // bytes. No dictionary or vocabulary entity survives the merge.
  EXPECT_EQ(entities(result),
            (std::vector<std::string>{
                "cf_0 CodiceFiscale " + span(cf, 16) + " DeterministicRule",
                "email_0 Email " + span(mail, 16) + " DeterministicRule",
                "ner_PERSONA_0 NomeCompleto " + span(0, 11) + " GenericNer",
                "ner_CITTA_1 Citta " + span(19, 4) + " GenericNer",
                "ner_AZIENDA_2 Azienda " + span(cc - 9, 18) + " GenericNer",
                "ner_AZIENDA_3 Azienda " + span(cliente, 8) + " GenericNer",
                "ner_AZIENDA_4 Azienda " + span(ditta, 14) + " GenericNer",
            }));
  EXPECT_EQ(member(result, "ner_ran"), "true");
  EXPECT_EQ(member(result, "ner_error"), "null");
  EXPECT_EQ(member(result, "ner_model"), R"("xx_ent_wiki_sm")");
  EXPECT_EQ(member(result, "ner_license"), R"("MIT")");
  // Only the dictionary that was actually applied is listed.
  EXPECT_EQ(member(result, "dictionaries_used"), R"(["sanita"])");
  const auto covered = coverage();
  // The comparison stops before the fingerprint, whose value depends on the text. voci_vocabolario
  // is 2 even though neither term's hit survived, so it counts entries, not hits.
  EXPECT_EQ(covered.substr(0, covered.find(R"(,"impronta_testo")")),
            R"({"dizionari_usati":["sanita"],"dizionari_mancanti":[],"ner_attivo":true,)"
            R"("ner_modello":"xx_ent_wiki_sm","voci_vocabolario":2)");
  // Checked at once against the same text and the same active state, the scan is fresh.
  EXPECT_EQ(fresh(t, result), ok("true"));
}

TEST_F(Detection, WithoutASidecarTheOtherSourcesStillRun) {
  const json::Value result = detect("scrivere a mario@example.it");
  // "scrivere a " is 11 bytes, so the 16-byte address spans 11-27.
  EXPECT_EQ(entities(result), std::vector<std::string>{"email_0 Email 11-27 DeterministicRule"});
  EXPECT_EQ(member(result, "ner_ran"), "false");
  EXPECT_EQ(member(result, "ner_error"),
            quoted("Il riconoscimento dei nomi non è presente in questa installazione. L'analisi è incompleta: i "
                   "nomi di persona non sono stati cercati."));
  // With no sidecar configured, the model and licence read "none" and "n/a".
  EXPECT_EQ(member(result, "ner_model"), R"("none")");
  EXPECT_EQ(member(result, "ner_license"), R"("n/a")");
  // The fingerprint is read from the parsed answer and spliced in, so the whole coverage object is
  // checked, key order included.
  EXPECT_EQ(coverage(), R"({"dizionari_usati":[],"dizionari_mancanti":[],"ner_attivo":false,"ner_modello":"none",)"
                       R"("voci_vocabolario":0,"impronta_testo":)" +
                           std::to_string(result.find("coverage")->find("impronta_testo")->as_number().u) + "}");
}

struct NerFailureCase {
  friend void PrintTo(const NerFailureCase& c, std::ostream* os) { *os << c.name; }
  std::string_view name;
  std::string_view answer;
  std::string_view ner_error;
};

// The test text is "è" (two bytes), a space, the 16-byte address and " ok ok", 25 bytes in all. An
// end of 99 lies past the text. A start of 1 lies inside the two-byte "è", so 1-3 is refused even
// though it is within bounds.
const NerFailureCase kNerFailures[] = {
    {"offsets_beyond_the_text", R"([{"text":"Mario","label":"PER","start":0,"end":99}])",
     "Output del NER non valido: posizioni non valide: start 0, end 99 su un testo di 25 byte"},
    {"offsets_inside_a_character", R"([{"text":"x","label":"PER","start":1,"end":3}])",
     "Output del NER non valido: posizioni non valide: start 1, end 3 su un testo di 25 byte"},
    {"sidecar_error", R"({"error":"modello assente"})", "Errore nel sidecar NER: modello assente"},
    {"not_json", "boh", "Output del NER non valido: Output non JSON riconoscibile"},
};

// Uses Detection's helpers, with one parameter per failing sidecar answer.
class NerFailure : public Detection, public ::testing::WithParamInterface<NerFailureCase> {};

TEST_P(NerFailure, KeepsWhatTheEarlierSourcesFound) {
  use_fake_sidecar(GetParam().answer);
  const json::Value result = detect("\xC3\xA8 mario@example.it ok ok");
  // The address starts at byte 3 because "è" takes two bytes.
  EXPECT_EQ(entities(result), std::vector<std::string>{"email_0 Email 3-19 DeterministicRule"});
  EXPECT_EQ(member(result, "ner_ran"), "false");
  EXPECT_EQ(member(result, "ner_error"), quoted(GetParam().ner_error));
  // The model name is still reported after the sidecar's answer is refused, even though ner_ran is
  // false.
  EXPECT_EQ(member(result, "ner_model"), R"("xx_ent_wiki_sm")");
}

INSTANTIATE_TEST_SUITE_P(All, NerFailure, ::testing::ValuesIn(kNerFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Detection, ActiveIdsWithoutADictionaryAreMissingOnly) {
  write_package("a.pkg.json", signed_package("alfa", dictionary_source("alfa", "Alfa", {{"p", "Targa", "AB\\d{3}"}})));
  (void)run_setup();
  // Writes the active ids directly under their lock, bypassing set_active_dictionaries, so unknown
  // and repeated ids can be placed.
  ASSERT_TRUE(dictionaries_.with_active_ids([](auto& ids) { ids = {"ghost", "alfa", "ghost"}; }));
  const json::Value result = detect("targa AB123");
  // In "dict_alfa_p_0_0", after the dictionary id and the pattern id comes the pattern's index
  // within the dictionary, 0 here.
  EXPECT_EQ(entities(result), std::vector<std::string>{"dict_alfa_p_0_0 Targa 6-11 Dictionary"});
  EXPECT_EQ(member(result, "dictionaries_used"), R"(["alfa"])");
  const auto covered = coverage();
  // Missing ids keep every occurrence in active order, so "ghost" appears twice.
  EXPECT_EQ(covered.substr(0, covered.find(R"(,"ner_attivo")")),
            R"({"dizionari_usati":["alfa"],"dizionari_mancanti":["ghost","ghost"])");
  EXPECT_EQ(fresh("targa AB123", result), ok("true"));
}

TEST_F(Detection, TwoDictionariesWithOneIdMatchOnlyTheFirst) {
  write_package("a.pkg.json", signed_package("dup", dictionary_source("dup", "A", {{"p", "Targa", "AB\\d{3}"}})));
  // The second package reuses the id "dup", and its pattern "AB" would also hit the text. The lone
  // Targa entity shows that only the first package is applied.
  write_package("b.pkg.json", signed_package("dup", dictionary_source("dup", "B", {{"q", "Foglio", "AB"}})));
  (void)run_setup();
  const json::Value result = detect("targa AB123");
  EXPECT_EQ(entities(result), std::vector<std::string>{"dict_dup_p_0_0 Targa 6-11 Dictionary"});
  EXPECT_EQ(member(result, "dictionaries_used"), R"(["dup"])");
}

// A dictionary whose pattern hit the work bound was not applied: it is not
// reported as used, and the scan counts it as missing (shown as partial).
TEST_F(Detection, ADictionaryNotFullyAppliedIsMissingNotUsed) {
  // "slow" nests a repeated group before a digit. On 40 letters with no digit after them, the
  // matcher keeps backtracking until the work bound stops it.
  write_package("d.pkg.json", signed_package("d", dictionary_source("d", "D",
                                                                     {{"ok", "Cognome", "Rossi"},
                                                                      {"slow", "Matricola", R"((\w+\s?)+\d)"}})));
  write_package("e.pkg.json", signed_package("e", dictionary_source("e", "E", {{"p", "Nome", "^aaa"}})));
  // File z holds dictionary "c", which finds nothing in the text yet still counts as used.
  write_package("z.pkg.json", signed_package("c", dictionary_source("c", "Z", {{"p", "Nome", "nulla"}})));
  (void)run_setup();
  ASSERT_TRUE(dictionaries_.with_active_ids([](auto& ids) { ids = {"ghost", "d", "e", "c"}; }));
  // 40 'a' and a space put "Rossi" at 41-46, and "^aaa" hits 0-3.
  const std::string text = std::string(40, 'a') + " Rossi!";
  ::testing::internal::CaptureStderr();
  const json::Value result = detect(text);
  const std::string err = ::testing::internal::GetCapturedStderr();
  // The log line names the dictionary, the pattern and the pattern's index.
  EXPECT_NE(err.find("dizionario 'd', pattern 'slow' (indice 1) non applicato"), std::string::npos) << err;
  // d's other pattern still yields its entity, even though d is reported as missing.
  EXPECT_EQ(entities(result), (std::vector<std::string>{"dict_e_p_0_0 Nome 0-3 Dictionary",
                                                         "dict_d_ok_0_0 Cognome 41-46 Dictionary"}));
  // The used ids come out as c before e, not in the active order (ghost, d, e, c). The missing ids
  // do keep the active order.
  EXPECT_EQ(member(result, "dictionaries_used"), R"(["c","e"])");
  const auto covered = coverage();
  EXPECT_EQ(covered.substr(0, covered.find(R"(,"ner_attivo")")),
            R"({"dizionari_usati":["c","e"],"dizionari_mancanti":["ghost","d"])");
  // Freshness compares the active ids with both lists together: unchanged.
  EXPECT_EQ(fresh(text, result), ok("true"));
}

TEST_F(Detection, AFailedDictionaryLockStopsTheCommandWithNothingPartial) {
  // The callback throws while the dictionary lock is held. Afterwards the command cannot take that
  // lock and fails as a whole, with no partial entities.
  EXPECT_THROW((void)dictionaries_.with_dictionaries([](auto&) -> int { throw std::runtime_error("x"); }),
               std::runtime_error);
  EXPECT_EQ(call("detect_entities", R"({"text":"mario@example.it"})"), fails("Errore interno: mutex dizionari"));
}

TEST_F(Detection, AFailedActiveIdLockStopsDetectionButFreshnessReadsNoActiveIds) {
  const json::Value before = detect("testo");
  EXPECT_THROW((void)dictionaries_.with_active_ids([](auto&) -> int { throw std::runtime_error("x"); }),
               std::runtime_error);
  // The active-id lock now refuses detection outright.
  EXPECT_EQ(call("detect_entities", R"({"text":"testo"})"), fails("Errore interno: mutex attivi"));
  // The earlier scan had no active ids. Freshness treats the refused lock as no active ids, so the
  // two still match.
  EXPECT_EQ(fresh("testo", before), ok("true"));
}

TEST_F(Detection, AnUnreadableVocabularyIsLoggedWithoutItsValuesAndCountsZero) {
  (void)storage();
  // schema_version holds a string with escaped quotes where a number is expected, so reading
  // fails. The log below keeps the position (column 35) but not the string itself.
  const std::string plaintext = R"({"schema_version":"Mario \"Rossi\"","voci":[]})";
  ASSERT_TRUE(storage::write_encrypted_file(*storage().vocabulary_path(), *storage().key(), plaintext));
  ::testing::internal::CaptureStderr();
  const json::Value result = detect("testo");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "vocabolario personale non leggibile: Vocabolario corrotto o manomesso: Contenuto non interpretabile: "
            "invalid type: string, expected u32 at line 1 column 35\n");
  // An unreadable vocabulary counts as zero entries, and freshness reads it as zero again, so the
  // scan stays fresh.
  EXPECT_NE(coverage().find(R"("voci_vocabolario":0)"), std::string::npos);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(fresh("testo", result), ok("true"));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "freshness logs nothing";
}

// Each kind of change after a scan makes it stale; what the scan does not
// record (name recognition, an edit keeping the count) does not.
TEST_F(Detection, FreshnessAfterEachKindOfChange) {
  write_package("a.pkg.json", signed_package("alfa", dictionary_source("alfa", "Alfa", {{"p", "Targa", "AB\\d{3}"}})));
  write_package("b.pkg.json", signed_package("beta", dictionary_source("beta", "Beta", {{"p", "Targa", "CD\\d{3}"}})));
  (void)run_setup();
  add_term("Ditta Alfa");
  const std::string text = "targa AB123, cliente Ditta Alfa";
  const json::Value scan = detect(text);
  EXPECT_EQ(fresh(text, scan), ok("true"));
  // One more byte changes the fingerprint. The next check keeps the length but changes one digit,
  // and it is stale too.
  EXPECT_EQ(fresh(text + " ", scan), ok("false")) << "one more character";
  EXPECT_EQ(fresh("targa AB124, cliente Ditta Alfa", scan), ok("false")) << "one character changed";

  // Name recognition now answers: the scan stays fresh.
  use_fake_sidecar("[]");
  // The scan was taken without name recognition, and name recognition being present now is not
  // compared.
  EXPECT_EQ(fresh(text, scan), ok("true"));

  // A dictionary disabled, then enabled again.
  ASSERT_TRUE(call("set_active_dictionaries", R"({"ids":["alfa"]})").ok);
  // A smaller active set is stale; the same set in another order is fresh again.
  EXPECT_EQ(fresh(text, scan), ok("false"));
  ASSERT_TRUE(call("set_active_dictionaries", R"({"ids":["beta","alfa"]})").ok);
  EXPECT_EQ(fresh(text, scan), ok("true")) << "order does not matter";

  // A vocabulary entry disabled and enabled; an enabled one added and deleted.
  const auto voci = json::parse_value(call("list_vocabulary", "{}").body);
  const std::string id = voci->find("voci")->as_array()[0].find("id")->as_string();
  // Disabling the only entry lowers the enabled count, and enabling it again restores the count.
  ASSERT_EQ(call("set_vocabulary_term_enabled", R"({"id":")" + id + R"(","enabled":false})"), ok("null"));
  EXPECT_EQ(fresh(text, scan), ok("false"));
  ASSERT_EQ(call("set_vocabulary_term_enabled", R"({"id":")" + id + R"(","enabled":true})"), ok("null"));
  EXPECT_EQ(fresh(text, scan), ok("true"));
  add_term("Beta spa");
  // A new enabled entry raises the count; deleting it restores freshness.
  EXPECT_EQ(fresh(text, scan), ok("false"));
  const auto after = json::parse_value(call("list_vocabulary", "{}").body);
  const std::string second = after->find("voci")->as_array()[1].find("id")->as_string();
  ASSERT_EQ(call("delete_vocabulary_term", R"({"id":")" + second + R"("})"), ok("null"));
  EXPECT_EQ(fresh(text, scan), ok("true"));

  // A term edited without changing the number of enabled entries.
  std::string entry;
  json::write_value(after->find("voci")->as_array()[0], entry);
  // "Ditta Alfa" and "Ditta Beta" are both 10 bytes, so the replacement keeps the entry's JSON
  // well formed.
  entry.replace(entry.find("Ditta Alfa"), 10, "Ditta Beta");
  ASSERT_EQ(call("update_vocabulary_term", R"({"voce":)" + entry + "}"), ok("null"));
  EXPECT_EQ(fresh(text, scan), ok("true"));
}

// A later hit of any source that strictly contains every earlier entity it
// overlaps replaces them, unless one is a checked identifier; in every
// other overlap the earlier entity stays.
TEST_F(Detection, ACueWordHitReplacesTheRuleHitsInsideIt) {
  // Each of the g dictionary's patterns covers a span that also holds a rule hit: a postal code, a
  // codice fiscale or digits.
  write_package("g.pkg.json",
                signed_package("g", dictionary_source("g", "G",
                                                      {{"rg", "NumeroProcedimento", R"((?i)R\.G\. n\. \d{1,6}/\d{4})"},
                                                       {"ts", "TesseraSanitaria", R"(\b80380\d{15}\b)"},
                                                       {"two", "Foglio", R"(foglio 12345 e 54321)"},
                                                       {"cf", "Patente", R"(patente RSSMRA80A01H501U)"},
                                                       {"same", "Matricola", R"(\b24680\b)"},
                                                       {"part", "Repertorio", R"(rep\. 1111)"}})));
  (void)run_setup();
  // This term contains a postal code, and its vocabulary hit replaces the rule hit inside it.
  add_term("ditta 33100", "Azienda");
  const std::string t =
      "R.G. n. 12345/2023; tessera 80380000012345678901; foglio 12345 e 54321; patente RSSMRA80A01H501U; "
      "cod. 24680; rep. 11112; ditta 33100; nome 20100 Bianchi.";
  // The second name hit holds the checked codice fiscale, so it is dropped rather than replacing
  // it. Only ner_PERSONA_0 survives.
  use_fake_sidecar("[" + ner_hit(t, "nome 20100 Bianchi", "PER") + "," + ner_hit(t, "RSSMRA80A01H501U; cod", "PER") +
                   "]");
  const json::Value result = detect(t);
  auto span = [&](std::string_view value) {
    const std::size_t s = t.find(value);
    EXPECT_NE(s, std::string::npos) << value;
    return std::to_string(s) + "-" + std::to_string(s + value.size());
  };
  const std::string voc_id =
      json::parse_value(call("list_vocabulary", "{}").body)->find("voci")->as_array()[0].find("id")->as_string();
  // Ids are numbered before merging, so the surviving postal codes keep numbers 3 and 4 after
  // earlier ones were replaced. "rep\. 1111" ends inside "11112", which is why the postal code
  // there is only partly covered.
  EXPECT_EQ(entities(result),
            (std::vector<std::string>{
                // checked: never swallowed
                "cf_0 CodiceFiscale " + span("RSSMRA80A01H501U") + " DeterministicRule",
                // the same span as the dictionary's: not strictly inside, stays
                "cap_3 Cap " + span("24680") + " DeterministicRule",
                // only partly inside the dictionary's: stays, the dictionary hit goes
                "cap_4 Cap " + span("11112") + " DeterministicRule",
                "voc_" + voc_id + "_0 Azienda " + span("ditta 33100") + " PersonalVocabulary",
                "dict_g_rg_0_0 NumeroProcedimento " + span("R.G. n. 12345/2023") + " Dictionary",
                "dict_g_ts_1_0 TesseraSanitaria " + span("80380000012345678901") + " Dictionary",
                "dict_g_two_2_0 Foglio " + span("foglio 12345 e 54321") + " Dictionary",
                // a name hit replaces the postal code inside it, not the checked codice fiscale
                "ner_PERSONA_0 NomeCompleto " + span("nome 20100 Bianchi") + " GenericNer",
            }));
}

// A vocabulary term inside a name: the name found whole stays whole; the
// term still counts where it stands alone.
TEST_F(Detection, AVocabularyTermInsideAFoundNameDoesNotShrinkIt) {
  add_term("Edilnord");
  const std::string t = "Il contratto con Edilnord S.p.A. scade a marzo; Edilnord risponde.";
  // The name hit covers the first "Edilnord" together with its suffix.
  use_fake_sidecar("[" + ner_hit(t, "Edilnord S.p.A.", "ORG") + "]");
  const json::Value result = detect(t);
  const std::string voc_id =
      json::parse_value(call("list_vocabulary", "{}").body)->find("voci")->as_array()[0].find("id")->as_string();
  const std::size_t name = t.find("Edilnord"), alone = t.rfind("Edilnord");
  // The first occurrence's vocabulary hit (index 0) lies strictly inside the name and is replaced;
  // the lone occurrence keeps index 1.
  EXPECT_EQ(entities(result),
            (std::vector<std::string>{
                "voc_" + voc_id + "_1 Azienda " + std::to_string(alone) + "-" + std::to_string(alone + 8) +
                    " PersonalVocabulary",
                "ner_AZIENDA_0 Azienda " + std::to_string(name) + "-" + std::to_string(name + 15) + " GenericNer",
            }));
  // The entity's value is the whole name, not the shorter term.
  EXPECT_EQ(result.find("entities")->as_array()[1].find("original_value")->as_string(), "Edilnord S.p.A.");
}

// A street that name recognition finds as a place is protected with its
// house number, and the town after it too, whichever source reads them.
TEST_F(Detection, AStreetFoundByNameRecognitionIsProtectedWithItsWholeAddress) {
  const std::string t = "Consegna in Viale Gran Sasso d'Italia 7 bis, Pescara, entro lunedì.";
  // The sidecar reports only the street name and the town; the house number is not in its answer.
  use_fake_sidecar("[" + ner_hit(t, "Viale Gran Sasso d'Italia", "LOC") + "," + ner_hit(t, "Pescara", "LOC") + "]");
  const json::Value result = detect(t);
  // One character per byte, set to '#' wherever any entity lies, so coverage is checked whichever
  // entity covers which part.
  std::string covered(t.size(), ' ');
  for (const auto& e : result.find("entities")->as_array()) {
    const auto start = e.find("start")->as_number().u, end = e.find("end")->as_number().u;
    covered.replace(start, end - start, end - start, '#');
  }
  const std::size_t street = t.find("Viale");
  // 31 bytes: the 25-byte street name, a space and "7 bis".
  EXPECT_EQ(covered.substr(street, 31), std::string(31, '#')) << entities(result)[0];  // "Viale ... 7 bis"
  EXPECT_EQ(covered.substr(t.find("Pescara"), 7), std::string(7, '#'));
}

TEST_F(Detection, ArgumentRefusals) {
  // The argument must be named "text"; an entry named "testo" leaves it missing.
  EXPECT_EQ(call("detect_entities", R"({"testo":"x"})"), fails("Comando detect_entities: argomento text mancante"));
  EXPECT_EQ(call("check_scan_freshness", R"({"text":"x","coverage":{"dizionari_usati":[]}})"),
            fails("Comando check_scan_freshness: argomento coverage non valido: campo `dizionari_mancanti` mancante"));
  // A string is refused where the coverage struct is expected.
  EXPECT_EQ(call("check_scan_freshness", R"({"text":"x","coverage":"c"})"),
            fails("Comando check_scan_freshness: argomento coverage non valido: tipo non valido: la stringa \"c\", atteso struct CoperturaScansione"));
  // All 64 bits of the fingerprint come back exactly, also above 2^53.
  EXPECT_EQ(call("check_scan_freshness",
                 R"({"text":"x","coverage":[[],[],false,"none",0,18446744073709551615]})"),
            ok("false"));
  // The check above shows the coverage is also read as an array of its six fields in order, with
  // 2^64 - 1 accepted as the fingerprint. A negative fingerprint is refused by the reader.
  EXPECT_EQ(call("check_scan_freshness", R"({"text":"x","coverage":[[],[],false,"none",0,-1]})"),
            fails("Comando check_scan_freshness: argomento coverage non valido: valore non valido: l'intero `-1`, atteso un intero senza segno (u64)"));
}

}  // namespace
}  // namespace zandrelo::app
