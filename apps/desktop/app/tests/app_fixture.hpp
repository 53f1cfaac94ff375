// One application as the transports see it, in temporary folders: a data
// folder with a storage state over fake credential and protection stores,
// an empty dictionary state, a resource folder and an application-data
// folder. Commands go in as JSON texts, exactly as a front end sends them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "fakes.hpp"
#include "zandrelo/test_support/temp_folder.hpp"
#include "zandrelo/app/dispatcher.hpp"
#include "zandrelo/app/storage_state.hpp"
#include "zandrelo/crypto/ed25519.hpp"
#include "zandrelo/dictionaries/dictionary_state.hpp"
#include "zandrelo/records/dictionary_package.hpp"

namespace zandrelo::app {
// Failures show as their text, so a mismatch reads plainly.
inline void PrintTo(const Answer& answer, std::ostream* os) {
  *os << (answer.ok ? "ok " : "failure ") << answer.body;
}
}  // namespace zandrelo::app

namespace zandrelo::app::testing {

// The success answer with this body.
inline Answer ok(std::string body) { return Answer{true, std::move(body)}; }
// The failure answer holding this text as a JSON string.
Answer fails(std::string_view text);

// Sets or unsets environment variables for the test's lifetime and puts the
// previous values back.
class ScopedEnvironment {
 public:
  ScopedEnvironment() = default;
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment();

  void set(const std::string& name, const std::string& value);
  void unset(const std::string& name);

 private:
  void remember(const std::string& name);
  std::map<std::string, std::optional<std::string>> saved_;
};

// A dictionary source with one pattern per {id, category, regex, confidence}.
struct PatternSpec {
  std::string id;
  std::string category;
  std::string regex;
  std::string confidence = "High";
};
std::string dictionary_source(std::string_view id, std::string_view name, const std::vector<PatternSpec>& patterns,
                              std::string_view description = "Descrizione");

class AppTest : public ::testing::Test {
 protected:
  AppTest();

  // A package of `content` with its fingerprint, signed with the test's key.
  records::PacchettoDizionario signed_package(std::string_view id, std::string content) const;
  // Writes the package's JSON into resources/dictionaries (or `folder`).
  std::filesystem::path write_package(std::string_view file_name, const records::PacchettoDizionario& package,
                                      std::optional<std::filesystem::path> folder = std::nullopt) const;
  std::filesystem::path dictionaries_folder() const { return resources() / "dictionaries"; }

  // Runs start-up loading with the test's key as the only trusted one and
  // gives what it wrote to stderr.
  std::string run_setup();

  // Name recognition by a script that reads its input and writes `answer`,
  // through the development variables (the interpreter is /bin/sh).
  void use_fake_sidecar(std::string_view answer);

  // The storage state, built on first use (so a test may first arrange the
  // fakes or the data folder).
  StorageState& storage();
  ManagedStates& states();
  Answer call(std::string_view command, std::string_view arguments_json);

  std::filesystem::path data_folder() const { return dir_ / "dati"; }
  std::filesystem::path resources() const { return dir_ / "risorse"; }

  test_support::TempFolder dir_;
  storage::testing::FakeCredentialStore credentials_;
  storage::testing::FakeDataProtection protection_;
  std::map<std::string, std::string> variables_;
  std::unique_ptr<StorageState> storage_;
  dictionaries::DictionaryState dictionaries_;
  ManagedStates states_;
  AppHandle app_;
  ScopedEnvironment environment_;
  crypto::Ed25519KeyPair key_pair_;
};

}  // namespace zandrelo::app::testing
