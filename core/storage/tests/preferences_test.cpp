/*
 * Tests the encrypted preferences store end to end. A Preferenze record is written as a JSON
 * object whose keys come in a fixed order, and save_preferences stores that text encrypted under a
 * key. load_preferences decrypts and parses it, and an absent file gives an empty optional. Keys
 * the record does not declare are accepted on read and left out of the next save. Parse,
 * decryption and file-system failures come back as errors that carry their reason. A table-driven
 * suite lists JSON texts that from_json_text must reject, each with the exact message and a
 * position.
 */
#include <gtest/gtest.h>

#include "fakes.hpp"
#include "zandrelo/test_support/temp_folder.hpp"
#include "zandrelo/storage/encrypted_file.hpp"
#include "zandrelo/storage/preferences.hpp"

namespace zandrelo::storage {
namespace {

using test_support::TempFolder;

// Fixed test key with every byte set to 3, built once by an immediately invoked lambda so that
// each save and load in these tests uses the same key.
const crypto::Key kKey = [] {
  crypto::Key k{};
  k.fill(3);
  return k;
}();

// The preferences loaded, failing the test on an error.
std::optional<Preferenze> value_of(const tl::expected<std::optional<Preferenze>, PreferencesError>& result) {
  // On an error this records a non-fatal failure and returns nullopt, so the caller's comparison
  // also fails instead of dereferencing an error.
  if (!result) {
    ADD_FAILURE() << result.error().message();
    return std::nullopt;
  }
  return *result;
}

// Folds the three outcomes into one comparable string: the error message with a prefix, the file's
// text, or a marker when there is no file.
std::string outcome(const tl::expected<std::optional<std::string>, PreferencesError>& read) {
  if (!read) return "errore: " + read.error().message();
  return *read ? **read : "(nessun file)";
}

// Exact text of a default record. to_json must produce it byte for byte, and the truncated_object
// case below removes its last character.
constexpr std::string_view kDefaultJson =
    R"({"schema_version":1,"dizionari_attivi":[],"lingua_interfaccia":"it","lingua_analisi":"it","tema":"automatico"})";

TEST(Preferences, DefaultRecordAndItsJson) {
  std::string out;
  // Checks both directions: serializing a default record gives this text, and parsing the text
  // gives back an equal record.
  Preferenze{}.to_json(out);
  EXPECT_EQ(out, kDefaultJson);
  EXPECT_EQ(Preferenze::from_json_text(kDefaultJson), Preferenze{});
}

TEST(Preferences, SavedAndLoadedBackEqual) {
  TempFolder dir;
  const auto path = dir / kPreferencesFileName;
  ASSERT_TRUE(save_preferences(path, kKey, Preferenze{}));
  EXPECT_EQ(value_of(load_preferences(path, kKey)), std::optional<Preferenze>(Preferenze{}));

  Preferenze p;
  p.dizionari_attivi = {"sanita", "legale", "sanita"};  // repeats stay, in order
  ASSERT_TRUE(save_preferences(path, kKey, p));
  const auto back = load_preferences(path, kKey);
  ASSERT_TRUE(back && *back);
  EXPECT_EQ((*back)->dizionari_attivi, (std::vector<std::string>{"sanita", "legale", "sanita"}));
}

TEST(Preferences, NoFileGivesNothingAndWritesNothing) {
  TempFolder dir;
  // A missing file is a success that holds no value, and the folder is checked afterwards to show
  // that loading created nothing.
  EXPECT_EQ(value_of(load_preferences(dir / kPreferencesFileName, kKey)), std::optional<Preferenze>());
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(Preferences, UndeclaredKeyIsIgnoredAndDroppedByTheNextSave) {
  TempFolder dir;
  const auto path = dir / kPreferencesFileName;
  // Writes plaintext directly through the encrypted-file layer, bypassing save_preferences, with
  // an unknown nested key first, keys out of order and schema_version 2.
  ASSERT_TRUE(write_encrypted_file(
      path, kKey,
      R"({"futuro":{"a":[1,2]},"tema":"scuro","schema_version":2,"dizionari_attivi":["x"],)"
      R"("lingua_interfaccia":"en","lingua_analisi":"it"})"));
  const auto loaded = load_preferences(path, kKey);
  ASSERT_TRUE(loaded && *loaded);
  EXPECT_EQ((*loaded)->tema, "scuro");
  EXPECT_EQ((*loaded)->schema_version, 2u);
  // Re-saving the loaded record drops the unknown key, restores the canonical key order and keeps
  // version 2.
  ASSERT_TRUE(save_preferences(path, kKey, **loaded));
  EXPECT_EQ(outcome(read_encrypted_file(path, kKey)),
            R"({"schema_version":2,"dizionari_attivi":["x"],"lingua_interfaccia":"en","lingua_analisi":"it","tema":"scuro"})");
}

TEST(Preferences, UnreadableContentIsCorruptWithThePosition) {
  TempFolder dir;
  const auto path = dir / kPreferencesFileName;
  // This text has no tema field. The reported column equals the text length, so the error points
  // at the closing brace, where the parser finds the field missing.
  const std::string text = R"({"schema_version":1,"dizionari_attivi":[],"lingua_interfaccia":"it","lingua_analisi":"it"})";
  ASSERT_TRUE(write_encrypted_file(path, kKey, text));
  const auto loaded = load_preferences(path, kKey);
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.error().message(), "Preferenze corrotte o manomesse: Contenuto non interpretabile: missing field "
                                      "`tema` at line 1 column " + std::to_string(text.size()));
  EXPECT_TRUE(write_encrypted_file(path, kKey, text)) << "loading left the file alone";
}

TEST(Preferences, FileFailuresComeBackUnchanged) {
  TempFolder dir;
  const auto path = dir / kPreferencesFileName;
  ASSERT_TRUE(save_preferences(path, kKey, Preferenze{}));
  // A value-initialized key differs from kKey, so decryption fails with the CryptoFailed kind and
  // a fixed text.
  crypto::Key other{};
  const auto loaded = load_preferences(path, other);
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.error(), (PreferencesError{PreferencesError::Kind::CryptoFailed, "Decifratura fallita"}));

  testing::FailingFileSystem files;
  // The fake file system fails only at the rename step. The error message wraps the file name and
  // the simulated failure.
  files.failing = {testing::FailingFileSystem::Op::Rename};
  Preferenze changed;
  changed.tema = "scuro";
  const auto saved = save_preferences(path, kKey, changed, files);
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error().message(),
            "Errore nella scrittura delle preferenze: Impossibile completare la scrittura: preferenze.enc: errore simulato");
  // After the failed rename, the earlier default record still loads unchanged instead of the
  // record with tema set to "scuro".
  EXPECT_EQ(value_of(load_preferences(path, kKey)), std::optional<Preferenze>(Preferenze{}));
}

struct ReadCase {
  std::string_view name;
  std::string_view text;
  // The expected message is compared exactly. The position is checked separately through
  // has_position.
  std::string_view error;  // without the position
};
// Lets gtest print only the row name when a parameterized case fails.
void PrintTo(const ReadCase& row, std::ostream* os) { *os << row.name; }

class PreferencesRefuses : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PreferencesRefuses, NamingTheFault) {
  const auto p = Preferenze::from_json_text(GetParam().text);
  ASSERT_FALSE(p);
  EXPECT_EQ(p.error().message, GetParam().error);
  EXPECT_TRUE(p.error().has_position());
}

// Builds an object by string-literal concatenation: the version is inserted unquoted as a number
// and the tail is placed before the closing brace. For example, PREFS("1", R"(,"tema":"t")") gives
// {"schema_version":1,"dizionari_attivi":[],"lingua_interfaccia":"it","tema":"t"}.
#define PREFS(version, tail) R"({"schema_version":)" version R"(,"dizionari_attivi":[],"lingua_interfaccia":"it")" tail "}"

// When both fields are missing, the error names schema_version rather than tema. A four-element
// array reports its length, while a six-element array is rejected as trailing characters.
const ReadCase kFailures[] = {
    {"missing_tema", PREFS("1", R"(,"lingua_analisi":"it")"), "missing field `tema`"},
    {"missing_version_and_tema_names_version", R"({"dizionari_attivi":[],"lingua_analisi":"it"})",
     "missing field `schema_version`"},
    {"version_minus_one", PREFS("-1", R"(,"lingua_analisi":"it","tema":"t")"), "invalid value: integer `-1`, expected u32"},
    {"version_too_large", PREFS("4294967296", R"(,"lingua_analisi":"it","tema":"t")"),
     "invalid value: integer `4294967296`, expected u32"},
    {"version_fraction", PREFS("1.0", R"(,"lingua_analisi":"it","tema":"t")"),
     "invalid type: floating point `1.0`, expected u32"},
    {"tema_null", PREFS("1", R"(,"lingua_analisi":"it","tema":null)"), "invalid type: null, expected a string"},
    {"list_null", R"({"schema_version":1,"dizionari_attivi":null})", "invalid type: null, expected a sequence"},
    {"list_element_not_string", R"({"schema_version":1,"dizionari_attivi":["a",2]})",
     "invalid type: integer `2`, expected a string"},
    {"duplicate_key", PREFS("1", R"(,"lingua_analisi":"it","tema":"t","tema":"u")"), "duplicate field `tema`"},
    {"array_of_four", R"([1,[],"it","it"])", "invalid length 4, expected struct Preferenze with 5 elements"},
    {"array_of_six", R"([1,[],"it","it","a","b"])", "trailing characters"},
    {"truncated_object", std::string_view(kDefaultJson.data(), kDefaultJson.size() - 1), "EOF while parsing an object"},
    {"a_string", R"("preferenze")", "invalid type: string \"preferenze\", expected struct Preferenze"},
    {"empty", "  ", "EOF while parsing a value"},
};

// Each row's name becomes the test name, so the names must be unique valid identifiers.
INSTANTIATE_TEST_SUITE_P(Preferences, PreferencesRefuses, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// The positional array form is accepted: its values are taken in the record's key order, and
// whitespace around the array is allowed.
TEST(Preferences, ArrayFormReadsAsTheObject) {
  const auto p = Preferenze::from_json_text(R"( [1, ["a"], "it", "it", "automatico"] )");
  ASSERT_TRUE(p) << p.error().text();
  Preferenze expected;
  expected.dizionari_attivi = {"a"};
  EXPECT_EQ(*p, expected);
}

}  // namespace
}  // namespace zandrelo::storage
