// Start-up loading: which files become dictionaries, the lines L1 to L10,
// the name-recognition report and the active set restored from the
// preferences.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app_fixture.hpp"
#include "zandrelo/crypto/crypto.hpp"
#include "zandrelo/dictionaries/package.hpp"
#include "zandrelo/storage/preferences.hpp"

namespace zandrelo::app {
namespace {

using testing::AppTest;
using testing::dictionary_source;
using testing::ok;

// L5, printed when no dictionary loads. In the tests where it appears, the output is only this
// line: no count line and no name-recognition line come with it.
constexpr std::string_view kL5 =
    "ATTENZIONE: nessun dizionario caricato. L'analisi userà solo le regole deterministiche, il vocabolario "
    "personale e il NER.\n";
// L9, the name-recognition line printed when no sidecar is configured or found.
constexpr std::string_view kL9 = "riconoscimento nomi: non previsto in questo ambiente\n";

class Setup : public AppTest {
 protected:
  // A valid package of one CartellaClinica pattern.
  records::PacchettoDizionario package(std::string_view id, std::string_view name) const {
    // The fixture's key signs the package. The pattern's category exists, so the package loads.
    return signed_package(id, dictionary_source(id, name, {{"cc", "CartellaClinica", "CC-\\d{6}"}}));
  }

  std::vector<std::string> active() {
    // Copies the active ids out of the lock. A lock failure is recorded, and the helper then gives
    // an empty list.
    auto ids = dictionaries_.with_active_ids([](const auto& a) { return a; });
    EXPECT_TRUE(ids);
    return ids ? *ids : std::vector<std::string>{};
  }

  // Gives "name/id" for each loaded dictionary in load order, which the sorting test checks.
  std::vector<std::string> loaded_names() {
    auto names = dictionaries_.with_dictionaries([](const auto& loaded) {
      std::vector<std::string> out;
      for (const auto& d : loaded) out.push_back(d.info.name + "/" + d.info.id);
      return out;
    });
    EXPECT_TRUE(names);
    return names ? *names : std::vector<std::string>{};
  }

  void save_preferences(std::vector<std::string> ids) {
    storage::Preferenze p;
    p.dizionari_attivi = std::move(ids);
    // Encrypted with the local storage key so that setup can open it. Inside a void helper, a
    // failing ASSERT returns only from this helper, not from the test.
    ASSERT_TRUE(storage::save_preferences(*storage().preferences_path(), *storage().key(), p));
  }

  // Builds each path the way setup prints it, so the expected messages match byte for byte.
  std::string path_of(std::string_view name) const { return (dictionaries_folder() / name).string(); }
};

TEST_F(Setup, AVariableNamingNoFolderLoadsNothingAndReportsNoSidecar) {
  write_package("alfa.pkg.json", package("alfa", "Alfa"));  // the resources' folder is not used then
  use_fake_sidecar("[]");
  // The variable names a folder that does not exist. Setup then loads nothing rather than falling
  // back to the resources, where alfa sits.
  environment_.set("ZANDRELO_DICTIONARIES_DIR", (dir_ / "assente").native());
  // Even with a sidecar configured, the whole output is L5.
  EXPECT_EQ(run_setup(), kL5);
  EXPECT_EQ(loaded_names(), std::vector<std::string>{});
  EXPECT_EQ(active(), std::vector<std::string>{});
}

TEST_F(Setup, AVariableNamingAFolderIsUsedInsteadOfTheResources) {
  write_package("alfa.pkg.json", package("alfa", "Alfa"));
  write_package("beta.pkg.json", package("beta", "Beta"), dir_ / "altrove");
  // Only beta, from the named folder, loads. The alfa package in the resources folder is not read.
  environment_.set("ZANDRELO_DICTIONARIES_DIR", (dir_ / "altrove").native());
  EXPECT_EQ(run_setup(), "dizionari caricati: 1\n" + std::string(kL9));
  EXPECT_EQ(loaded_names(), std::vector<std::string>{"Beta/beta"});
}

TEST_F(Setup, NoResourcesNoDictionaries) {
  // Without a resources folder there is nothing to scan, and setup reports only L5.
  app_.resources.reset();
  EXPECT_EQ(run_setup(), kL5);
  EXPECT_EQ(loaded_names(), std::vector<std::string>{});
}

TEST_F(Setup, OnlyJsonFilesAreCandidatesAndOnlyPackagesAreRead) {
  std::filesystem::create_directories(dictionaries_folder());
  test_support::write_bytes(dictionaries_folder() / "a.JSON", "{}");
  test_support::write_bytes(dictionaries_folder() / "b.json", "{}");
  test_support::write_bytes(dictionaries_folder() / "c.txt", "{}");
  test_support::write_bytes(dictionaries_folder() / ".json", "{}");  // no extension
  test_support::write_bytes(dictionaries_folder() / "d.pkg.json", "{\"x\":\"\xFF\"}");  // not UTF-8
  std::filesystem::create_directories(dictionaries_folder() / "e.pkg.json");
  // Only b.json gets a line, as an unsigned dictionary skipped in a release build. The upper-case
  // .JSON, the .txt, the dot-file with no extension, the non-UTF-8 package and the directory named
  // like a package add no line and load nothing.
  EXPECT_EQ(run_setup(), "dizionario non firmato ignorato in build di release: " + path_of("b.json") + "\n" +
                             std::string(kL5));
  EXPECT_EQ(active(), std::vector<std::string>{});
}

TEST_F(Setup, EachRefusedPackageHasItsLineAndLoadingGoesOn) {
  write_package("buono.pkg.json", package("buono", "Buono"));

  test_support::write_bytes(dictionaries_folder() / "rotto.pkg.json", R"({"manifest":{})");

  auto tampered = package("alterato", "Alterato");
  // Appending a space after signing makes the content differ from what the manifest declares.
  tampered.contenuto += " ";
  write_package("alterato.pkg.json", tampered);

  auto other_key = crypto::ed25519_keypair();
  ASSERT_TRUE(other_key);
  auto foreign = package("estraneo", "Estraneo");
  // Signs the same context-tagged manifest message that the loader checks, but with a key the app
  // does not trust.
  const auto message = crypto::signing_message(crypto::SigningContext::Dictionaries,
                                               dictionaries::canonical_manifest_bytes(foreign));
  foreign.firma = crypto::hex_encode(*crypto::ed25519_sign(other_key->seed, message));
  write_package("estraneo.pkg.json", foreign);

  auto unsigned_package = package("nonfirmato", "Non firmato");
  // A signature of blanks counts as unsigned, not as malformed.
  unsigned_package.firma = "  ";
  write_package("nonfirmato.pkg.json", unsigned_package);

  // A correctly signed package whose pattern names a category outside the taxonomy is reported as
  // "ignorato", not "RIFIUTATO", and is not loaded.
  write_package("categoria.pkg.json",
                signed_package("categoria", dictionary_source("categoria", "Categoria", {{"p1", "Nomi", "x"}})));

  const std::string err = run_setup();
  // Enumeration order is the file system's: compare the lines as a set.
  std::vector<std::string> lines;
  // Splits on '\n'. Every line of setup's output ends with one, so after the last line `at` equals
  // err.size() and no empty line is added.
  for (std::size_t at = 0; at < err.size();) {
    const std::size_t nl = err.find('\n', at);
    lines.push_back(err.substr(at, nl - at));
    at = nl + 1;
  }
  std::sort(lines.begin(), lines.end());
  // Expects one line per refused file with its own reason, plus the count of 1 and L9. Loading
  // goes on past each failure.
  std::vector<std::string> expected = {
      "pacchetto non interpretabile (" + path_of("rotto.pkg.json") + "): missing field `versione_formato` at line 1 column 14",
      "dizionario RIFIUTATO (" + path_of("alterato.pkg.json") +
          "): Il contenuto del dizionario non corrisponde a quello dichiarato: il file è stato alterato",
      "dizionario RIFIUTATO (" + path_of("estraneo.pkg.json") +
          "): La firma non è valida per questo contenuto: il file potrebbe essere stato alterato o firmato da una "
          "chiave non autorizzata",
      "dizionario RIFIUTATO (" + path_of("nonfirmato.pkg.json") +
          "): Il dizionario non è firmato e questa versione di Zandrelo accetta solo dizionari firmati",
      "dizionario ignorato (" + path_of("categoria.pkg.json") +
          "): dizionario 'categoria', pattern 'p1': la categoria 'Nomi' non esiste nella tassonomia",
      "dizionari caricati: 1",
      "riconoscimento nomi: non previsto in questo ambiente",
  };
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(loaded_names(), std::vector<std::string>{"Buono/buono"});
  // Only buono survives, and with no preferences saved it becomes active.
  EXPECT_EQ(active(), std::vector<std::string>{"buono"});
}

TEST_F(Setup, DictionariesAreSortedByNameAndEqualNamesKeepTheirOrder) {
  write_package("b.pkg.json", package("beta", "Beta"));
  write_package("a.pkg.json", package("alfa", "Alfa"));
  write_package("u1.pkg.json", package("u1", "Uguale"));
  write_package("u2.pkg.json", package("u2", "Uguale"));
  write_package("p.pkg.json", package("alfab", "Alfab"));
  // Records the order in which the directory listing gives the two "Uguale" files. Ties by name
  // must keep that order, and the listing order is not fixed.
  std::vector<std::string> equal_in_listing;
  for (const auto& entry : std::filesystem::directory_iterator(dictionaries_folder())) {
    const auto name = entry.path().filename().string();
    if (name == "u1.pkg.json") equal_in_listing.push_back("Uguale/u1");
    if (name == "u2.pkg.json") equal_in_listing.push_back("Uguale/u2");
  }
  // Five packages with names Alfa, Alfab, Beta, Uguale and Uguale are expected in that order. This
  // is name order, not file or id order: b.pkg.json holds Beta, yet Alfa and Alfab come first.
  EXPECT_EQ(run_setup(), "dizionari caricati: 5\n" + std::string(kL9));
  std::vector<std::string> expected = {"Alfa/alfa", "Alfab/alfab", "Beta/beta"};
  expected.insert(expected.end(), equal_in_listing.begin(), equal_in_listing.end());
  EXPECT_EQ(loaded_names(), expected);
  // Without preferences every dictionary is active, in name order.
  std::vector<std::string> ids;
  // Keeps the part after '/', the id.
  for (const auto& n : expected) ids.push_back(n.substr(n.find('/') + 1));
  EXPECT_EQ(active(), ids);
}

TEST_F(Setup, TheSummaryTakesTheDescriptionOfTheContent) {
  write_package("a.pkg.json", package("alfa", "Alfa"));
  // The array form of a source has no "description" member: empty.
  write_package("b.pkg.json",
                signed_package("beta", R"(["beta","Beta","2.0","it","non letta",[)"
                                       R"(["p","x","Iban","IT\\d{2}","Low"],["q","y","Targa","[A-Z]{2}\\d{3}","High"]]])"));
  (void)run_setup();
  // Expects alfa's version and description from dictionary_source, and beta's from the array form.
  // pattern_count counts the patterns, giving 1 and 2. enabled is true because nothing restricted
  // the active set.
  EXPECT_EQ(call("list_dictionaries", "{}"),
            ok(R"([{"id":"alfa","name":"Alfa","version":"1.0.0","description":"Descrizione","language":"it",)"
               R"("pattern_count":1,"enabled":true},{"id":"beta","name":"Beta","version":"2.0","description":"",)"
               R"("language":"it","pattern_count":2,"enabled":true}])"));
}

struct PreferencesCase {
  friend void PrintTo(const PreferencesCase& c, std::ostream* os) { *os << c.name; }
  std::string_view name;
  // A name plus an optional saved list; std::nullopt means setup finds no preferences file.
  std::optional<std::vector<std::string>> saved;  // nothing: no file
  std::vector<std::string> active;
};

// Second case: gamma is not loaded, so it is dropped. The repeated beta is kept twice, and the
// saved order is kept, not name order.
const PreferencesCase kPreferences[] = {
    {"no_file_all_active_in_name_order", std::nullopt, {"alfa", "beta"}},
    {"missing_id_dropped_repeat_kept", std::vector<std::string>{"gamma", "beta", "alfa", "beta"},
     {"beta", "alfa", "beta"}},
    {"empty_list_none_active", std::vector<std::string>{}, {}},
};

class SetupPreferences : public Setup, public ::testing::WithParamInterface<PreferencesCase> {};

TEST_P(SetupPreferences, RestoreTheActiveIds) {
  write_package("b.pkg.json", package("beta", "Beta"));
  write_package("a.pkg.json", package("alfa", "Alfa"));
  // Writes preferences only for the cases that have a list; the first case runs with no file at
  // all.
  if (GetParam().saved) save_preferences(*GetParam().saved);
  EXPECT_EQ(run_setup(), "dizionari caricati: 2\n" + std::string(kL9));
  EXPECT_EQ(active(), GetParam().active);
}

INSTANTIATE_TEST_SUITE_P(All, SetupPreferences, ::testing::ValuesIn(kPreferences),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Setup, UnreadablePreferencesGiveL10AndAreLeftAsTheyAre) {
  write_package("a.pkg.json", package("alfa", "Alfa"));
  // Plain text where encrypted preferences are expected. Setup adds the L10 line after L9 and
  // falls back to all active. It leaves the file byte-identical rather than rewriting it.
  test_support::write_bytes(*storage().preferences_path(), "non cifrato");
  EXPECT_EQ(run_setup(), "dizionari caricati: 1\n" + std::string(kL9) +
                             "preferenze illeggibili, si riparte dai valori predefiniti: Preferenze corrotte o "
                             "manomesse: Formato del file non riconosciuto\n");
  EXPECT_EQ(active(), std::vector<std::string>{"alfa"});
  EXPECT_EQ(test_support::read_bytes(*storage().preferences_path()), "non cifrato");
}

TEST_F(Setup, WithoutALocalKeyEveryDictionaryIsActive) {
  // Clearing the variables removes the data folder, so there is no key to read preferences with,
  // and all dictionaries stay active.
  variables_.clear();  // no data folder: no key, no paths
  write_package("a.pkg.json", package("alfa", "Alfa"));
  EXPECT_EQ(run_setup(), "dizionari caricati: 1\n" + std::string(kL9));
  EXPECT_EQ(active(), std::vector<std::string>{"alfa"});
}

TEST_F(Setup, NameRecognitionFoundByTheDevelopmentVariables) {
  write_package("a.pkg.json", package("alfa", "Alfa"));
  use_fake_sidecar("[]");
  // Variables that name a runnable sidecar give "attivo" with the source "Ambiente", then a dash
  // and the program path.
  EXPECT_EQ(run_setup(), "dizionari caricati: 1\nriconoscimento nomi: attivo (Ambiente) \u2014 /bin/sh\n");
}

TEST_F(Setup, NameRecognitionExpectedButAbsent) {
  write_package("a.pkg.json", package("alfa", "Alfa"));
  // The variables point at an interpreter that does not exist. The upper-case line names that path
  // and warns that text output will be blocked.
  environment_.set("ZANDRELO_NER_PYTHON", (dir_ / "nessun-interprete").native());
  environment_.set("ZANDRELO_NER_SCRIPT", (dir_ / "script.py").native());
  EXPECT_EQ(run_setup(), "dizionari caricati: 1\nriconoscimento nomi: ATTESO MA ASSENTE (" +
                             (dir_ / "nessun-interprete").native() +
                             "). L'analisi sarà incompleta e l'uscita del testo verrà bloccata.\n");
}

TEST_F(Setup, APlainSidecarAmongTheResources) {
  write_package("a.pkg.json", package("alfa", "Alfa"));
  std::filesystem::create_directories(resources() / "ner");
  // A sidecar file at ner/zandrelo-ner under the resources is found without any variable, and is
  // reported with the source "RisorseApplicazione".
  test_support::write_bytes(resources() / "ner/zandrelo-ner", "#!/bin/sh\n");
  EXPECT_EQ(run_setup(), "dizionari caricati: 1\nriconoscimento nomi: attivo (RisorseApplicazione) \u2014 " +
                             (resources() / "ner/zandrelo-ner").native() + "\n");
}

TEST_F(Setup, APipeInTheFolderDoesNotHoldStartUp) {
  write_package("a.pkg.json", package("alfa", "Alfa"));
  // A FIFO named like a package. Opening it to read would wait for a writer, so setup finishing
  // with one dictionary loaded shows the pipe is passed over without being opened, and with no
  // line.
  ASSERT_EQ(::mkfifo((dictionaries_folder() / "tubo.pkg.json").c_str(), 0600), 0);
  EXPECT_EQ(run_setup(), "dizionari caricati: 1\n" + std::string(kL9));
}

}  // namespace
}  // namespace zandrelo::app
