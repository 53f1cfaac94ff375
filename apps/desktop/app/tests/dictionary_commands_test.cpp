// list_dictionaries and set_active_dictionaries through the dispatcher.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <ostream>
#include <string>
#include <vector>

#include "app_fixture.hpp"
#include "zandrelo/app/setup.hpp"
#include "zandrelo/storage/preferences.hpp"

namespace zandrelo::app {
namespace {

using testing::AppTest;
using testing::dictionary_source;
using testing::fails;
using testing::ok;

class DictionaryCommands : public AppTest {
 protected:
  void SetUp() override {
    // Beta's package file is written before alfa's, yet `summaries` always lists alfa first, so
    // the listing order does not follow the order the files were written.
    write_package("b.pkg.json", signed_package("beta", dictionary_source("beta", "Beta", {{"p", "Targa", "CD\\d{3}"}})));
    write_package("a.pkg.json", signed_package("alfa", dictionary_source("alfa", "Alfa", {{"p", "Targa", "AB\\d{3}"}})));
    (void)run_setup();
  }

  // Builds the exact `list_dictionaries` answer: alfa then beta, each with one pattern, with only
  // the two `enabled` flags varying. For example, `summaries(false, true)` marks beta alone as
  // enabled.
  static std::string summaries(bool alfa, bool beta) {
    return std::string(R"([{"id":"alfa","name":"Alfa","version":"1.0.0","description":"Descrizione","language":"it",)") +
           R"("pattern_count":1,"enabled":)" + (alfa ? "true" : "false") +
           R"(},{"id":"beta","name":"Beta","version":"1.0.0","description":"Descrizione","language":"it",)" +
           R"("pattern_count":1,"enabled":)" + (beta ? "true" : "false") + "}]";
  }

  // Decrypts the preferences file with the storage key. A failed load is flagged by `EXPECT_TRUE`.
  // Both a failure and an empty inner optional (no preferences) give `nullopt`.
  std::optional<std::vector<std::string>> saved_ids() {
    auto p = storage::load_preferences(*storage().preferences_path(), *storage().key());
    EXPECT_TRUE(p);
    if (!p || !*p) return std::nullopt;
    return (*p)->dizionari_attivi;
  }

  // Pastes `ids_json` unparsed into `{"ids":...}`, so callers can send any raw JSON, including a
  // list holding null.
  Answer set(std::string_view ids_json) { return call("set_active_dictionaries", R"({"ids":)" + std::string(ids_json) + "}"); }
};

// One selection scenario: the ids sent, the ids the answer and the saved preferences must both
// hold, and whether alfa and beta then list as enabled.
struct SelectionCase {
  friend void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }
  std::string_view name;
  std::string_view ids;
  std::string_view kept;
  bool alfa, beta;
};

// Unknown ids are dropped, but repeats and order are kept as sent. An empty list disables both
// dictionaries. Ids match case-sensitively, so "Alfa" selects nothing.
const SelectionCase kSelections[] = {
    {"unknown_id_dropped", R"(["gamma","beta"])", R"(["beta"])", false, true},
    {"repeat_kept", R"(["alfa","alfa"])", R"(["alfa","alfa"])", true, false},
    {"order_kept", R"(["beta","alfa"])", R"(["beta","alfa"])", true, true},
    {"empty_disables_all", "[]", "[]", false, false},
    {"case_counts", R"(["Alfa"])", "[]", false, false},
};

class Selection : public DictionaryCommands, public ::testing::WithParamInterface<SelectionCase> {};

// Checks three views of the same selection: the command's answer, the listing used from now on,
// and what was written to the preferences file.
TEST_P(Selection, IsAnsweredUsedAndKeptForTheNextStart) {
  EXPECT_EQ(set(GetParam().ids), ok(std::string(GetParam().kept)));
  EXPECT_EQ(call("list_dictionaries", "{}"), ok(summaries(GetParam().alfa, GetParam().beta)));
  std::string saved = "[";
  // Rebuilds the saved ids as a JSON list to compare with `kept`. A comma goes before every id but
  // the first, since `size() > 1` only once something follows "[". A failed load yields `["?"]`,
  // which no case expects.
  for (const auto& id : saved_ids().value_or(std::vector<std::string>{"?"})) saved += (saved.size() > 1 ? ",\"" : "\"") + id + "\"";
  EXPECT_EQ(saved + "]", GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(All, Selection, ::testing::ValuesIn(kSelections),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DictionaryCommands, EveryDictionaryIsActiveAfterAFirstStart) {
  // `list_dictionaries` reads no key, so an array is accepted as its arguments. With no saved
  // selection, every dictionary starts enabled.
  EXPECT_EQ(call("list_dictionaries", "[]"), ok(summaries(true, true)));
}

// Stands for a restart. After beta alone is saved, a fresh `DictionaryState` is swapped in and
// `setup_app` runs again with the same trusted key, so the listing can only come from the saved
// preferences.
TEST_F(DictionaryCommands, TheSelectionIsRestoredAtTheNextStart) {
  ASSERT_EQ(set(R"(["beta"])"), ok(R"(["beta"])"));
  dictionaries::DictionaryState restarted;
  states().dictionaries = &restarted;
  const std::array<crypto::Ed25519PublicKey, 1> trusted{key_pair_.public_key};
  ::testing::internal::CaptureStderr();
  // Setup's log lines go to stderr. They are captured and thrown away to keep the test output
  // quiet.
  setup_app(app_, states_, trusted);
  (void)::testing::internal::GetCapturedStderr();
  EXPECT_EQ(handle_command("list_dictionaries", "{}", app_, states_), ok(summaries(false, true)));
  // Puts the fixture's own state back before `restarted` goes out of scope, so `states_` is not
  // left pointing at a destroyed local.
  states_.dictionaries = &dictionaries_;
}

TEST_F(DictionaryCommands, UnreadablePreferencesAreReplacedByTheDefaultsAndTheSelection) {
  // The preferences file is replaced by bytes that are not in its file format. The next save logs
  // this, starts from defaults and then stores the selection.
  test_support::write_bytes(*storage().preferences_path(), "rovinato");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(set(R"(["alfa"])"), ok(R"(["alfa"])"));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "preferenze illeggibili, si riparte dai valori predefiniti: Preferenze corrotte o manomesse: Formato del "
            "file non riconosciuto\n");
  // A default-constructed `Preferenze` with only the selection set: nothing read from the damaged
  // file survives.
  storage::Preferenze expected;
  expected.dizionari_attivi = {"alfa"};
  EXPECT_EQ(storage::load_preferences(*storage().preferences_path(), *storage().key()), expected);
}

// A save that was tried and failed is answered, never reported as kept; the
// selection holds for this run all the same.
TEST_F(DictionaryCommands, AFailedSaveIsAnsweredAndTheSelectionHoldsForThisRun) {
  // The preferences file's place is taken by a folder: the rename fails.
  std::filesystem::create_directories(*storage().preferences_path());
  // The folder holds a file, so it is not empty.
  test_support::write_bytes(*storage().preferences_path() / "dentro", "x");
  ::testing::internal::CaptureStderr();
  // Unlike the missing-key case below, a save that was attempted and failed turns the answer into
  // a failure, naming the folder.
  EXPECT_EQ(set(R"(["beta"])"),
            fails("Selezione dei dizionari applicata fino alla chiusura, ma non salvata: Errore nella scrittura delle "
                  "preferenze: Impossibile completare la scrittura: preferenze.enc: è una cartella"));
  const std::string err = ::testing::internal::GetCapturedStderr();
  // Reading the folder fails first (logged, defaults used), then the save.
  const std::string first = "preferenze illeggibili, si riparte dai valori predefiniti: Errore nella lettura delle "
                            "preferenze: ";
  const std::string second = "impossibile salvare la selezione dei dizionari: Errore nella scrittura delle preferenze: ";
  // `rfind(first, 0) == 0` checks that stderr starts with the read failure.
  EXPECT_EQ(err.rfind(first, 0), 0u) << err;
  // The leading "\n" checks that the save failure starts a line of its own after the read failure.
  EXPECT_NE(err.find("\n" + second), std::string::npos) << err;
  // Beta alone is still active for this run, despite the failed answer.
  EXPECT_EQ(call("list_dictionaries", "{}"), ok(summaries(false, true)));
}

// With no storage and no environment variables, there is no key, so no save is attempted. The
// answer stays `ok` and only a log line reports the lost persistence.
TEST_F(DictionaryCommands, WithoutALocalKeyTheSelectionLastsForThisRun) {
  storage_.reset();
  variables_.clear();  // no data folder: no key, no paths
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(set(R"(["beta"])"), ok(R"(["beta"])"));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "impossibile salvare la selezione dei dizionari: Chiave locale non disponibile.\n");
  EXPECT_EQ(call("list_dictionaries", "{}"), ok(summaries(false, true)));
  // The text holds a match for alfa's pattern and one for beta's. Detection must report only beta
  // as used, so the in-memory selection drives detection too.
  const auto result = call("detect_entities", R"({"text":"AB123 CD456"})");
  EXPECT_NE(result.body.find(R"("dictionaries_used":["beta"])"), std::string::npos) << result.body;
}

// A missing key and a null element are both refused. The unchanged listing shows that a refused
// list changes nothing, not even its valid "alfa".
TEST_F(DictionaryCommands, ArgumentRefusals) {
  EXPECT_EQ(call("set_active_dictionaries", "{}"), fails("Comando set_active_dictionaries: argomento ids mancante"));
  EXPECT_EQ(set(R"(["alfa",null])"),
            fails("Comando set_active_dictionaries: argomento ids non valido: tipo non valido: null, atteso una stringa"));
  EXPECT_EQ(call("list_dictionaries", "{}"), ok(summaries(true, true))) << "nothing changed";
}

// Once a callback throws inside `with_active_ids`, later commands answer an internal error naming
// that lock. After `with_dictionaries` also throws, the dictionaries lock is the one named.
TEST_F(DictionaryCommands, FailedLocksAreInternalErrorsNamingTheLock) {
  EXPECT_THROW((void)dictionaries_.with_active_ids([](auto&) -> int { throw std::runtime_error("x"); }),
               std::runtime_error);
  EXPECT_EQ(call("list_dictionaries", "{}"), fails("Errore interno: mutex attivi"));
  EXPECT_EQ(set(R"(["alfa"])"), fails("Errore interno: mutex attivi"));
  EXPECT_THROW((void)dictionaries_.with_dictionaries([](auto&) -> int { throw std::runtime_error("x"); }),
               std::runtime_error);
  EXPECT_EQ(call("list_dictionaries", "{}"), fails("Errore interno: mutex dizionari"));
  EXPECT_EQ(set(R"(["alfa"])"), fails("Errore interno: mutex dizionari"));
}

}  // namespace
}  // namespace zandrelo::app
