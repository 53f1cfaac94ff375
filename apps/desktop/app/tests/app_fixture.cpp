/*
 * Test support that gives each test an isolated app. The fixture makes its own Ed25519 key pair to
 * sign packages and clears the ZANDRELO_* variables, which ScopedEnvironment restores on
 * destruction. Storage reads its environment from a private map that points the data folder into
 * the test folder. Helpers write dictionary sources and signed packages, run setup_app while
 * capturing stderr, and send commands through handle_command with the same states. Storage is
 * created lazily, so a test can change `variables_` before its first use.
 */
#include "app_fixture.hpp"

#include <stdlib.h>

#include <array>

#include "zandrelo/app/setup.hpp"
#include "zandrelo/crypto/crypto.hpp"
#include "zandrelo/dictionaries/package.hpp"
#include "zandrelo/json/writer.hpp"
#include "package_fixture.hpp"
#include "zandrelo/test_support/fake_sidecar.hpp"

namespace zandrelo::app::testing {

// The answer a failing command is expected to give: the text written as a JSON string in the body,
// with the other fields left at their defaults.
Answer fails(std::string_view text) {
  Answer answer;
  json::write_json_string(text, answer.body);
  return answer;
}

ScopedEnvironment::~ScopedEnvironment() {
  // Each remembered variable goes back to its value from before the first change, or is unset if
  // it had none.
  for (const auto& [name, value] : saved_) {
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
}

void ScopedEnvironment::remember(const std::string& name) {
  // Only the first change is recorded, so several set or unset calls on one name still restore the
  // value it had originally.
  if (saved_.contains(name)) return;
  const char* now = ::getenv(name.c_str());
  saved_[name] = now ? std::optional<std::string>(now) : std::nullopt;
}

void ScopedEnvironment::set(const std::string& name, const std::string& value) {
  remember(name);
  ::setenv(name.c_str(), value.c_str(), 1);
}

void ScopedEnvironment::unset(const std::string& name) {
  remember(name);
  ::unsetenv(name.c_str());
}

// Builds the source JSON by hand with a fixed version, language and label, escaping each variable
// field. A comma is written before every pattern except the first.
std::string dictionary_source(std::string_view id, std::string_view name, const std::vector<PatternSpec>& patterns,
                              std::string_view description) {
  std::string out = "{\"id\":";
  json::write_json_string(id, out);
  out += ",\"name\":";
  json::write_json_string(name, out);
  out += ",\"version\":\"1.0.0\",\"language\":\"it\",";
  out += "\"description\":";
  json::write_json_string(description, out);
  out += ",\"patterns\":[";
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    if (i) out += ",";
    out += "{\"id\":";
    json::write_json_string(patterns[i].id, out);
    out += ",\"label\":\"x\",\"category\":";
    json::write_json_string(patterns[i].category, out);
    out += ",\"regex\":";
    json::write_json_string(patterns[i].regex, out);
    out += ",\"confidence\":";
    json::write_json_string(patterns[i].confidence, out);
    out += "}";
  }
  out += "]}";
  return out;
}

AppTest::AppTest() {
  auto pair = crypto::ed25519_keypair();
  // EXPECT rather than ASSERT lets construction finish; on failure `key_pair_` keeps its default
  // value.
  EXPECT_TRUE(pair);
  if (pair) key_pair_ = *pair;
  // Nothing of the machine's own set-up may leak into a test.
  for (const char* name : {"ZANDRELO_DICTIONARIES_DIR", "ZANDRELO_NER_PYTHON", "ZANDRELO_NER_SCRIPT",
                           "ZANDRELO_DEV_NER_MODEL", "ZANDRELO_DATA_DIR"}) {
    environment_.unset(name);
  }
  // The data folder is given only through the private map that storage() reads, not through the
  // process environment.
  variables_["ZANDRELO_DATA_DIR"] = data_folder().native();
  std::filesystem::create_directories(resources());
  app_.resources = resources();
  app_.application_data = dir_ / "applicazione";
}

StorageState& AppTest::storage() {
  // Built on the first call and reused afterwards, so changes to `variables_` made later have no
  // effect.
  if (!storage_) {
    storage_ = std::make_unique<StorageState>(StorageSetup{
        [this](std::string_view name) -> std::optional<std::string> {
          const auto found = variables_.find(std::string(name));
          if (found == variables_.end()) return std::nullopt;
          return found->second;
        },
        credentials_, protection_, storage::system_file_system()});
  }
  return *storage_;
}

ManagedStates& AppTest::states() {
  // Both pointers are set on every call and point to objects owned by the fixture.
  states_.storage = &storage();
  states_.dictionaries = &dictionaries_;
  return states_;
}

records::PacchettoDizionario AppTest::signed_package(std::string_view id, std::string content) const {
  return dictionaries::testing::signed_package(
      dictionaries::testing::unsigned_package(std::string(id), std::string(id), "prova", std::move(content)),
      key_pair_.seed);
}

std::filesystem::path AppTest::write_package(std::string_view file_name, const records::PacchettoDizionario& package,
                                             std::optional<std::filesystem::path> folder) const {
  // Without a folder, the package goes to the fixture's dictionaries folder.
  const std::filesystem::path where = folder ? *folder : dictionaries_folder();
  std::filesystem::create_directories(where);
  std::string text;
  package.to_json(text);
  test_support::write_bytes(where / file_name, text);
  return where / file_name;
}

std::string AppTest::run_setup() {
  // Only the fixture's own public key is trusted, so packages from signed_package are accepted and
  // any other signature is refused.
  const std::array<crypto::Ed25519PublicKey, 1> trusted{key_pair_.public_key};
  ::testing::internal::CaptureStderr();
  setup_app(app_, states(), trusted);
  // The diagnostic lines written during setup are returned as one text for the test to check.
  return ::testing::internal::GetCapturedStderr();
}

void AppTest::use_fake_sidecar(std::string_view answer) {
  test_support::write_bytes(dir_ / "ner-answer.json", answer);
  // The script just prints the canned answer file, run by /bin/sh as the sidecar's interpreter
  // through the two variables below.
  test_support::write_sidecar_script(dir_ / "fake-ner.sh", "cat '" + (dir_ / "ner-answer.json").native() + "'");
  environment_.set("ZANDRELO_NER_PYTHON", "/bin/sh");
  environment_.set("ZANDRELO_NER_SCRIPT", (dir_ / "fake-ner.sh").native());
}

Answer AppTest::call(std::string_view command, std::string_view arguments_json) {
  // Uses the same app handle and states as run_setup, so commands see what setup loaded.
  return handle_command(command, arguments_json, app_, states());
}

}  // namespace zandrelo::app::testing
