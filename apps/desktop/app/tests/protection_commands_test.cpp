// The five protection commands through the dispatcher, with JSON texts as
// the front end sends them: protect, check, restore, export, discard.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app_fixture.hpp"
#include "protection_fixture.hpp"
#include "zandrelo/app/session_state.hpp"
#include "zandrelo/json/value.hpp"
#include "zandrelo/json/writer.hpp"

namespace zandrelo::app {
namespace {

using testing::fails;
using testing::ok;
using namespace std::chrono_literals;

// The entity offsets below index this text: "Mario Rossi" is bytes 0 to 11, the address 21 to 37
// and "Roma" 41 to 45, so each entity's original_value matches its slice exactly.
const std::string kText = "Mario Rossi scrive a mario@example.it da Roma.";
// Three entities in the form the front end sends. The address entity is a bare array of its fields
// in order, and the city entity leaves out placeholder and is still Pending. kProtected shows that
// all three are replaced anyway.
const std::string kEntities =
    R"([{"id":"ner_PERSONA_0","category":"NomeCompleto","original_value":"Mario Rossi","start":0,"end":11,)"
    R"("source":"GenericNer","confidence":"Medium","deterministically_validated":false,"review_status":"Confirmed",)"
    R"("placeholder":null},)"
    R"(["email_0","Email","mario@example.it",21,37,"DeterministicRule","High",true,"Confirmed",null],)"
    R"({"id":"ner_CITTA_1","category":"Citta","original_value":"Roma","start":41,"end":45,"source":"GenericNer",)"
    R"("confidence":"Medium","deterministically_validated":false,"review_status":"Pending"}])";
// Pseudonymize numbers each category from 1, so every one of the three entities gets a _1
// placeholder.
const std::string kProtected = "[PERSONA_1] scrive a [EMAIL_1] da [CITTA_1].";
// The answer uses two of the three placeholders. That leaves [CITTA_1] unused, which kRestoredJson
// reports as missing.
const std::string kAnswer = "Caro [PERSONA_1], ti scrivo a [EMAIL_1].";
// Restoring kAnswer by any route gives this. The mapping holds 3 placeholders, the answer restores
// 2, and "[CITTA_1]" is reported missing because kAnswer never mentions it.
const std::string kRestoredJson =
    R"({"status":"ok","restored_text":"Caro Mario Rossi, ti scrivo a mario@example.it.",)"
    R"("placeholders_in_mapping":3,"placeholders_restored":2,"missing_placeholders":["[CITTA_1]"],)"
    R"("altered_placeholders":[],"unknown":[],"used":["[PERSONA_1]","[EMAIL_1]"]})";

// The body of a restore that ends with a status code and no text: every count is zero, every list
// is empty, and restored_text is null.
std::string code_json(std::string_view status) {
  return R"({"status":")" + std::string(status) +
         R"(","restored_text":null,"placeholders_in_mapping":0,"placeholders_restored":0,)"
         R"("missing_placeholders":[],"altered_placeholders":[],"unknown":[],"used":[]})";
}

// Quotes and escapes a text as a JSON string, so that test texts can be spliced into argument
// objects without hand escaping.
std::string json_text(std::string_view text) {
  std::string out;
  json::write_json_string(text, out);
  return out;
}

// A dispatcher test whose session store uses hand-moved clocks. The fake sidecar answers "[]"
// unless a test sets another answer, so name recognition finds nothing by default.
class ProtectionCommands : public testing::AppTest {
 protected:
  ProtectionCommands() {
    // The dispatcher reads sessions through states_, so pointing it at sessions_ lets the tests
    // count and age the very sessions the commands create.
    states_.sessions = &sessions_;
    use_fake_sidecar("[]");
  }

  // The two values protect_text returns that a later restore needs: the session key and the
  // encrypted mapping the front end would keep.
  struct Protected {
    std::string session_id;
    std::string mapping_cifrato;
  };

  // Pseudonymizes kText with kEntities. It checks both the answer and the protected text, then
  // hands back the session id and encrypted mapping. On failure it returns empty strings after
  // recording the failed expectation, so a caller's later checks fail instead of crashing.
  Protected protect() {
    const Answer a = call("protect_text", R"({"text":)" + json_text(kText) + R"(,"entities":)" + kEntities +
                                              R"(,"mode":"pseudonymize"})");
    EXPECT_TRUE(a.ok) << a.body;
    const auto body = json::parse_value(a.body);
    EXPECT_TRUE(body && body->is_object());
    // Stops before find() is dereferenced on a missing or unparsed body.
    if (!a.ok || !body) return {};
    EXPECT_EQ(body->find("protected_text")->as_string(), kProtected);
    return {body->find("session_id")->as_string(), body->find("mapping_cifrato")->as_string()};
  }

  // Restores kAnswer. mapping_cifrato_json is spliced in raw, so a caller passes "null" (the
  // default) to restore from the session alone, or a json_text result to send an encrypted
  // mapping.
  Answer restore(std::string_view session_id, std::string_view mapping_cifrato_json = "null") {
    return call("restore_response", R"({"responseText":)" + json_text(kAnswer) + R"(,"sessionId":)" +
                                        json_text(session_id) + R"(,"mappingCifrato":)" +
                                        std::string(mapping_cifrato_json) + "}");
  }

  // Reads the map size through with_sessions and dereferences the result. The tests rely on the
  // lock being sound whenever they call this.
  std::size_t session_count() {
    return *sessions_.with_sessions([](SessionMap& map) { return map.size(); });
  }

  // The wall clock starts at seconds 1718000000 and nanoseconds 123456789, which is why the first
  // session id is "1718000000_123456789".
  testing::ManualClocks clocks_;
  SessionState sessions_{clocks_};
};

// Sends a restore twice, once by session alone and once with the encrypted mapping too. Both give
// the same result, and neither removes or adds a session.
TEST_F(ProtectionCommands, PseudonymizeThenCheckThenRestore) {
  const Protected p = protect();
  EXPECT_EQ(p.session_id, "1718000000_123456789");
  EXPECT_EQ(call("scan_leak", R"({"protectedText":)" + json_text(kProtected) + "}"),
            ok(R"({"blocked":false,"risk":"Basso","residual_count":0,"findings_count":0,"findings":[]})"));
  EXPECT_EQ(restore(p.session_id), ok(kRestoredJson));
  EXPECT_EQ(restore(p.session_id, json_text(p.mapping_cifrato)), ok(kRestoredJson));
  EXPECT_EQ(session_count(), 1u);
}

// A name the assistant wrote right after a placeholder is its guess at the
// data: name recognition finds it in the answer and the answer lists it.
TEST_F(ProtectionCommands, ANameWrittenAfterAPlaceholderIsListedAsAltered) {
  const Protected p = protect();
  const std::string answer = "Caro [PERSONA_1] Rossi, ti scrivo a [EMAIL_1].";
  // "Caro " is 5 bytes and "[PERSONA_1]" is 11, so "Rossi" starts at 17. The fake sidecar then
  // reports it at 17 to 22 in the answer.
  const std::size_t name = answer.find("Rossi");
  use_fake_sidecar(R"([{"text":"Rossi","label":"PER","start":)" + std::to_string(name) + R"(,"end":)" +
                   std::to_string(name + 5) + "}]");
  const Answer a = call("restore_response", R"({"responseText":)" + json_text(answer) + R"(,"sessionId":)" +
                                                json_text(p.session_id) + R"(,"mappingCifrato":null})");
  ASSERT_TRUE(a.ok) << a.body;
  const auto body = json::parse_value(a.body);
  // The surname the assistant added is kept next to the restored name, not dropped, so the text
  // reads "Mario Rossi Rossi".
  EXPECT_EQ(body->find("restored_text")->as_string(), "Caro Mario Rossi Rossi, ti scrivo a mario@example.it.");
  const auto& altered = body->find("altered_placeholders")->as_array();
  ASSERT_EQ(altered.size(), 1u) << a.body;
  // The altered entry joins the placeholder and the guessed name, so the user sees which
  // placeholder the guess follows.
  EXPECT_EQ(altered[0].as_string(), "[PERSONA_1] Rossi");
}

// Anonymize writes bare category tags with no number. It returns null for both session_id and
// mapping_cifrato and stores no session, so restoring by the id a pseudonymized run would have had
// finds nothing.
TEST_F(ProtectionCommands, AnonymizeThenCheckAndNothingToRestore) {
  EXPECT_EQ(call("protect_text", R"({"text":)" + json_text(kText) + R"(,"entities":)" + kEntities +
                                     R"(,"mode":"anonymize"})"),
            ok(R"({"protected_text":"[PERSONA] scrive a [EMAIL] da [CITTA].","session_id":null,)"
               R"("mapping_cifrato":null})"));
  EXPECT_EQ(call("scan_leak", R"({"protectedText":"[PERSONA] scrive a [EMAIL] da [CITTA]."})"),
            ok(R"({"blocked":false,"risk":"Basso","residual_count":0,"findings_count":0,"findings":[]})"));
  EXPECT_EQ(session_count(), 0u);
  EXPECT_EQ(restore("1718000000_123456789"), ok(code_json("session_not_found")));
}

// Only the encrypted mapping survives a restart. A new storage state on the same folder gets the
// same key, so the mapping decrypts, while the new empty session store reports session_not_found.
TEST_F(ProtectionCommands, RestoreInANewProcessFromTheEncryptedMappingAlone) {
  const Protected p = protect();
  // The next run: a storage state built again on the same data folder, and
  // no sessions.
  storage_.reset();
  SessionState next_run(clocks_);
  states_.sessions = &next_run;
  EXPECT_EQ(restore(p.session_id, json_text(p.mapping_cifrato)), ok(kRestoredJson));
  EXPECT_EQ(restore(p.session_id), ok(code_json("session_not_found")));
}

struct AgeCase {
  std::string_view name;
  std::chrono::nanoseconds age;
  bool restored;
};

void PrintTo(const AgeCase& c, std::ostream* os) { *os << c.name; }

// Runs the restore flow with the boot clock moved forward by each AgeCase's age after protecting.
class SessionAge : public ProtectionCommands, public ::testing::WithParamInterface<AgeCase> {};

TEST_P(SessionAge, RestoresUpTo86400SecondsExactly) {
  const Protected p = protect();
  // Only the boot clock moves. The session's age is measured on it, from the moment protect() ran.
  clocks_.boot += GetParam().age;
  if (GetParam().restored) {
    EXPECT_EQ(restore(p.session_id), ok(kRestoredJson));
    EXPECT_EQ(session_count(), 1u);
  } else {
    EXPECT_EQ(restore(p.session_id), ok(code_json("session_expired")));
    // An expired session is removed as it is found. The first restore says session_expired and the
    // next one says session_not_found.
    EXPECT_EQ(session_count(), 0u) << "the expired session is removed";
    EXPECT_EQ(restore(p.session_id), ok(code_json("session_not_found")));
  }
  // The encrypted mapping has no expiry.
  EXPECT_EQ(restore(p.session_id, json_text(p.mapping_cifrato)), ok(kRestoredJson));
}

// The limit is inclusive: 86400 seconds exactly still restores, and one nanosecond more expires.
const AgeCase kAges[] = {
    {"s86399", 86'399s, true},
    {"s86400", 86'400s, true},
    {"s86400_and_1ns", 86'400s + 1ns, false},
    {"s86401", 86'401s, false},
};

// The name generator makes each AgeCase's name its test name, so a failure names the age it ran
// with.
INSTANTIATE_TEST_SUITE_P(All, SessionAge, ::testing::ValuesIn(kAges),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaving mappingCifrato out and sending it as null both mean "restore from the session".
TEST_F(ProtectionCommands, MappingCifratoAbsentOrNullBehaveAlike) {
  const Protected p = protect();
  const std::string args = R"({"responseText":)" + json_text(kAnswer) + R"(,"sessionId":)" + json_text(p.session_id);
  EXPECT_EQ(call("restore_response", args + "}"), ok(kRestoredJson));
  EXPECT_EQ(call("restore_response", args + R"(,"mappingCifrato":null})"), ok(kRestoredJson));
}

TEST_F(ProtectionCommands, BadEncryptedMappingsFallBackOrGiveTheirCode) {
  const Protected p = protect();
  // Dropping the last 4 characters is enough to make the encrypted mapping fail to decrypt.
  const std::string truncated = p.mapping_cifrato.substr(0, p.mapping_cifrato.size() - 4);
  ::testing::internal::CaptureStderr();
  // With a live session the bad mapping falls back to it. With the unknown session "1_1" its own
  // decryption_error code is what comes back.
  EXPECT_EQ(restore(p.session_id, json_text(truncated)), ok(kRestoredJson));
  EXPECT_EQ(restore("1_1", json_text(truncated)), ok(code_json("decryption_error")));
  EXPECT_EQ(restore("1_1", R"("non base64!")"), ok(code_json("decryption_error")));
  const std::string err = ::testing::internal::GetCapturedStderr();
  // Each of the three bad mappings writes exactly one stderr line, and none of them repeats a
  // protected value such as the name.
  EXPECT_EQ(err.find("Mario"), std::string::npos);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 3) << err;
}

TEST_F(ProtectionCommands, DiscardSession) {
  const Protected p = protect();
  const std::string args = R"({"sessionId":)" + json_text(p.session_id) + "}";
  // The first discard succeeds with null. A second discard of the same id is refused, not ignored.
  EXPECT_EQ(call("discard_session", args), ok("null"));
  EXPECT_EQ(call("discard_session", args), fails("Sessione non trovata."));
  EXPECT_EQ(restore(p.session_id), ok(code_json("session_not_found")));
  // Discarding removes only the in-memory session; the encrypted mapping the front end keeps still
  // restores.
  EXPECT_EQ(restore(p.session_id, json_text(p.mapping_cifrato)), ok(kRestoredJson))
      << "the encrypted mapping still restores";
}

TEST_F(ProtectionCommands, FailedSessionLock) {
  const Protected p = protect();
  // A throw inside with_sessions leaves the session lock failed. Afterwards every command that
  // needs it answers "Blocco mutex fallito".
  try {
    (void)sessions_.with_sessions([](SessionMap&) -> int { throw std::runtime_error("interrotto"); });
  } catch (const std::runtime_error&) {
  }
  const std::string lock_failed = "Blocco mutex fallito";
  EXPECT_EQ(call("discard_session", R"({"sessionId":)" + json_text(p.session_id) + "}"), fails(lock_failed));
  EXPECT_EQ(restore(p.session_id), fails(lock_failed));
  // Restoring from the encrypted mapping needs no lock, so it still works after the lock fails.
  EXPECT_EQ(restore(p.session_id, json_text(p.mapping_cifrato)), ok(kRestoredJson));
  // Pseudonymize has to store a session, so it fails on the lock too, even with no entities.
  EXPECT_EQ(call("protect_text", R"({"text":"x","entities":[],"mode":"pseudonymize"})"), fails(lock_failed));
}

TEST_F(ProtectionCommands, ProtectFailuresMakeNoSession) {
  // The mode is matched case-sensitively: "Pseudonymize" is refused and the message lists the two
  // accepted spellings.
  EXPECT_EQ(call("protect_text", R"({"text":"x","entities":[],"mode":"Pseudonymize"})"),
            fails("Modalità 'Pseudonymize' non riconosciuta. Usa 'pseudonymize' o 'anonymize'."));
  variables_.clear();  // a run without a data folder, so without a key
  // The storage state is rebuilt with the variables cleared, so it has no data folder and hence no
  // key.
  storage_.reset();
  // Pseudonymize refuses to start without a key, because its encrypted mapping could not be read
  // after closing. No session is left behind.
  EXPECT_EQ(call("protect_text", R"({"text":"x","entities":[],"mode":"pseudonymize"})"),
            fails("Chiave locale non disponibile: il mapping non potrebbe essere ripristinato dopo la chiusura."));
  EXPECT_EQ(session_count(), 0u);
}

// A document saved after its text was edited but before it was scanned
// again keeps the entities of the old text; reopened and protected, they
// would replace other bytes and leave the values in clear.
TEST_F(ProtectionCommands, AReopenedStaleDocumentIsNotProtected) {
  // Saves document d1 with the given text and always the entity JSON of kText, the way an edited
  // but unscanned document is saved.
  const auto save = [&](std::string_view text) {
    return call("save_document",
                R"({"doc":{"id":"d1","nome":"Lettera","stato":"InRevisione","creato_il":"2026-03-01T10:00:00Z",)"
                R"("modificato_il":"2026-03-01T10:00:00Z","lingua_analisi":"it","dizionari":[],"num_pagine":1,)"
                R"("pagine_stimate":false,"testo_originale":)" +
                    json_text(text) + R"(,"entita_json":)" + json_text(kEntities) + "}}");
  };
  ASSERT_EQ(save(kText), ok("null"));
  // Prefixing "Gentile " shifts every byte by 8, so all three stored offsets now point at the
  // wrong bytes. For example, 0 to 11 now covers "Gentile Mar".
  ASSERT_EQ(save("Gentile " + kText), ok("null"));

  const Answer opened = call("open_stored_document", R"({"id":"d1"})");
  ASSERT_TRUE(opened.ok) << opened.body;
  const auto doc = json::parse_value(opened.body);
  ASSERT_TRUE(doc && doc->is_object());
  const std::string text = doc->find("testo_originale")->as_string();
  const std::string entities = doc->find("entita_json")->as_string();
  // Reopening gives back the stale entities unchanged. The check has to happen at protect time.
  ASSERT_EQ(entities, kEntities);

  for (const std::string_view mode : {"pseudonymize", "anonymize"}) {
    // Both modes count the mismatched entities and refuse the whole text, so the values are never
    // left in clear. No session is made.
    EXPECT_EQ(call("protect_text", R"({"text":)" + json_text(text) + R"(,"entities":)" + entities +
                                       R"(,"mode":")" + std::string(mode) + R"("})"),
              fails("Protezione rifiutata: 3 elementi non corrispondono più al testo. Rileva di nuovo i dati "
                    "sensibili."))
        << mode;
  }
  EXPECT_EQ(session_count(), 0u);
}

struct ArgumentCase {
  std::string_view name;
  std::string_view command;
  std::string_view arguments;
  std::string_view failure;
};

void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << c.name; }

// Each bad call runs after a real protect, so the test can show that a refusal leaves the existing
// session and its count untouched.
class BadArguments : public ProtectionCommands, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(BadArguments, AreRefusedBeforeAnythingRuns) {
  const Protected p = protect();
  const auto before = session_count();
  // The refusal text names the command and the first argument that is missing or has the wrong
  // type.
  EXPECT_EQ(call(GetParam().command, GetParam().arguments), fails(GetParam().failure));
  EXPECT_EQ(session_count(), before);
  EXPECT_EQ(restore(p.session_id), ok(kRestoredJson));
}

// In protect_first_bad_argument_named both text and entities are wrong, but only text is reported.
// A missing mode or sessionId is "mancante"; a wrong type, null included, is "non valido".
const ArgumentCase kBadArguments[] = {
    {"protect_without_mode", "protect_text", R"({"text":"x","entities":[]})",
     "Comando protect_text: argomento mode mancante"},
    {"protect_first_bad_argument_named", "protect_text", R"({"text":1,"entities":{}})",
     "Comando protect_text: argomento text non valido: tipo non valido: l'intero `1`, atteso una stringa"},
    {"restore_session_id_null", "restore_response", R"({"responseText":"x","sessionId":null})",
     "Comando restore_response: argomento sessionId non valido: tipo non valido: null, atteso una stringa"},
    {"restore_mapping_not_a_string", "restore_response", R"({"responseText":"x","sessionId":"1_1","mappingCifrato":5})",
     "Comando restore_response: argomento mappingCifrato non valido: tipo non valido: l'intero `5`, atteso una stringa"},
    {"discard_without_id", "discard_session", "{}", "Comando discard_session: argomento sessionId mancante"},
    {"scan_without_text", "scan_leak", R"({"text":"x"})", "Comando scan_leak: argomento protectedText mancante"},
    {"export_without_path", "export_document", R"({"text":"x","title":"","format":"pdf"})",
     "Comando export_document: argomento path mancante"},
};

INSTANTIATE_TEST_SUITE_P(All, BadArguments, ::testing::ValuesIn(kBadArguments),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty protected text is a normal scan with nothing found, not an error.
TEST_F(ProtectionCommands, ScanLeakOfAnEmptyTextIsAResult) {
  EXPECT_EQ(call("scan_leak", R"({"protectedText":""})"),
            ok(R"({"blocked":false,"risk":"Basso","residual_count":0,"findings_count":0,"findings":[]})"));
}

TEST_F(ProtectionCommands, ScanLeakFindsWhatWasLeftAndWhatTheSidecarNames) {
  // The fake sidecar names "Mario Rossi" at 0 to 11. The rules find the IP at 16 to 24, after
  // "Mario Rossi, IP ".
  use_fake_sidecar(R"([{"text":"Mario Rossi","label":"PER","start":0,"end":11}])");
  // Two findings come back with rule findings listed first, and residual_count counts one. The
  // name's Alto severity makes the risk Alto and blocks.
  EXPECT_EQ(call("scan_leak", R"({"protectedText":"Mario Rossi, IP 10.0.0.1"})"),
            ok(R"({"blocked":true,"risk":"Alto","residual_count":1,"findings_count":2,"findings":[)"
               R"({"category":"IndirizzoIP","value":"10.0.0.1","start":16,"end":24,"severity":"Medio"},)"
               R"({"category":"NomeCompleto","value":"Mario Rossi","start":0,"end":11,"severity":"Alto"}]})"));
}

TEST_F(ProtectionCommands, ScanLeakWithAFailingSidecar) {
  // The sidecar's error text contains a name. The stderr check below shows it is not echoed, only
  // the error kind.
  use_fake_sidecar(R"({"error":"Mario Rossi?"})");
  ::testing::internal::CaptureStderr();
  // A sidecar that fails makes the check incomplete: one ControlloIncompleto finding with an empty
  // value at 0 to 0, which blocks at risk Alto.
  EXPECT_EQ(call("scan_leak", R"({"protectedText":"Gentile Mario Rossi"})"),
            ok(R"({"blocked":true,"risk":"Alto","residual_count":0,"findings_count":1,"findings":[)"
               R"({"category":"ControlloIncompleto","value":"","start":0,"end":0,"severity":"Alto"}]})"));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "controllo finale: il NER non ha risposto (SidecarError), blocco\n");
}

TEST_F(ProtectionCommands, ScanLeakWithoutSidecar) {
  // Unsetting both development variables leaves the fixture's application with no sidecar to
  // start.
  environment_.unset("ZANDRELO_NER_PYTHON");
  environment_.unset("ZANDRELO_NER_SCRIPT");
  ::testing::internal::CaptureStderr();
  const std::string reason =
      "Il riconoscimento dei nomi non è presente in questa installazione. L'analisi è incompleta: i nomi di persona "
      "non sono stati cercati.";
  // The missing name recognition is reported inside the finding's value and in the stderr line.
  // Even a fully placeholdered text is blocked.
  EXPECT_EQ(call("scan_leak", R"({"protectedText":"[PERSONA_1]"})"),
            ok(R"({"blocked":true,"risk":"Alto","residual_count":0,"findings_count":1,"findings":[)"
               R"({"category":"ControlloIncompleto","value":")" + reason + R"(","start":0,"end":0,"severity":"Alto"}]})"));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "controllo finale: " + reason + ", blocco\n");
}

// A value only an active dictionary knows, left in the protected text:
// reported, blocking when its pattern is sure of it.
TEST_F(ProtectionCommands, ScanLeakRunsTheActiveDictionaries) {
  // Installs a signed package with two patterns: cc with no level given, and rep at "Medium".
  write_package("sanita.pkg.json",
                signed_package("sanita", testing::dictionary_source("sanita", "Sanità",
                                                                    {{"cc", "CartellaClinica", R"(CC-\d{6})"},
                                                                     {"rep", "StrutturaSanitaria", R"(reparto \w+)", "Medium"}})));
  // The first 22 bytes of the setup log show that one dictionary was loaded.
  EXPECT_EQ(run_setup().substr(0, 22), "dizionari caricati: 1\n");
  const std::string text = "[PERSONA_1], cartella CC-123456, reparto Cardiologia, CAP 00100";
  // "[PERSONA_1], " is 13 bytes and "cartella " another 9, so the cc match sits at 22 to 31. The
  // rep match follows at 33 to 52.
  const std::string dictionaries = R"({"category":"CartellaClinica","value":"CC-123456","start":22,"end":31,)"
                                   R"("severity":"Alto"},)"
                                   R"({"category":"StrutturaSanitaria","value":"reparto Cardiologia","start":33,"end":52,)"
                                   R"("severity":"Medio"})";
  // The built-in postcode rule comes first, then the dictionary findings in pattern order. The cc
  // match, at severity Alto, blocks the text.
  EXPECT_EQ(call("scan_leak", R"({"protectedText":)" + json_text(text) + "}"),
            ok(R"({"blocked":true,"risk":"Alto","residual_count":3,"findings_count":3,"findings":[)"
               R"({"category":"Cap","value":"00100","start":58,"end":63,"severity":"Medio"},)" +
               dictionaries + "]}"));

  // Only the medium one left: reported, not blocking.
  const std::string medium = "[PERSONA_1], [CARTELLA_CLINICA_1], reparto Cardiologia";
  // "[CARTELLA_CLINICA_1]" is 20 bytes and shifts the rep match to 35 to 54. A Medio finding alone
  // gives risk Medio and does not block.
  EXPECT_EQ(call("scan_leak", R"({"protectedText":)" + json_text(medium) + "}"),
            ok(R"({"blocked":false,"risk":"Medio","residual_count":1,"findings_count":1,"findings":[)"
               R"({"category":"StrutturaSanitaria","value":"reparto Cardiologia","start":35,"end":54,"severity":"Medio"}]})"));

  // The export gate checks with them too.
  EXPECT_EQ(call("export_document", R"({"text":"cartella CC-123456","title":"","format":"pdf","path":)" +
                                        json_text((dir_ / "x.pdf").native()) + "}"),
            fails("Esportazione impedita: il controllo finale ha trovato 1 dato sensibile ancora presente nel testo "
                  "protetto (rischio Alto). Risolverli prima di esportare."));
  // A refused export writes no file at all.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "x.pdf"));

  // Switched off, they are not asked.
  ASSERT_TRUE(call("set_active_dictionaries", R"({"ids":[]})").ok);
  EXPECT_EQ(call("scan_leak", R"({"protectedText":"cartella CC-123456"})"),
            ok(R"({"blocked":false,"risk":"Basso","residual_count":0,"findings_count":0,"findings":[]})"));
}

// A text with only placeholders passes the final check, and the docx is written at the given path.
TEST_F(ProtectionCommands, ExportWritesACleanText) {
  const auto path = dir_ / "protetto.docx";
  EXPECT_EQ(call("export_document", R"({"text":)" + json_text(kProtected) + R"(,"title":"Relazione","format":"docx",)"
                                        R"("path":)" + json_text(path.native()) + "}"),
            ok("null"));
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(ProtectionCommands, ExportRefusedWhileBlockedWhateverTheFormat) {
  const auto path = dir_ / "protetto.pdf";
  const std::string blocked =
      "Esportazione impedita: il controllo finale ha trovato 1 dato sensibile ancora presente nel testo protetto "
      "(rischio Alto). Risolverli prima di esportare.";
  // The format is matched in any case: "PDF" reaches the same gate as "pdf" and is refused the
  // same way.
  for (const std::string format : {"pdf", "PDF"}) {
    EXPECT_EQ(call("export_document", R"({"text":"Scrivi a mario@example.it","title":"","format":")" + format +
                                          R"(","path":)" + json_text(path.native()) + "}"),
              fails(blocked));
  }
  // The title is scanned with the text. An address in the title alone blocks the export.
  EXPECT_EQ(call("export_document", R"({"text":"Scrivi a [EMAIL_1]","title":"mario@example.it","format":"pdf",)"
                                    R"("path":)" + json_text(path.native()) + "}"),
            fails(blocked));
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ProtectionCommands, ExportFailures) {
  const std::string args = R"({"text":"Scrivi a [EMAIL_1]","title":"","format":)";
  // An unknown format is refused by name.
  EXPECT_EQ(call("export_document", args + R"("odt","path":)" + json_text((dir_ / "x.odt").native()) + "}"),
            fails("Formato di esportazione non riconosciuto: odt"));
  // A missing parent folder fails the write. The message gives only the file name, not the full
  // path.
  EXPECT_EQ(call("export_document", args + R"("pdf","path":)" + json_text((dir_ / "manca/x.pdf").native()) + "}"),
            fails("Scrittura del file fallita: x.pdf: file o cartella inesistente"));
}

}  // namespace
}  // namespace zandrelo::app
