// What the protection tests share: a data folder with a storage state built
// on the storage fakes, clocks a test sets by hand and fake name-recognition
// providers.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app_fixture.hpp"
#include "fakes.hpp"
#include "zandrelo/test_support/fake_sidecar.hpp"
#include "zandrelo/test_support/temp_folder.hpp"
#include "zandrelo/app/clocks.hpp"
#include "zandrelo/app/storage_state.hpp"
#include "zandrelo/ner/provider.hpp"
#include "zandrelo/records/entity.hpp"
#include "zandrelo/records/vocabulary.hpp"
#include "zandrelo/vocabulary/vocabulary_file.hpp"

namespace zandrelo::app::testing {

// Clocks that move only when a test moves them.
class ManualClocks final : public Clocks {
 public:
  std::chrono::nanoseconds boot = std::chrono::hours(5);
  WallInstant wall{1'718'000'000, 123'456'789};

  std::chrono::nanoseconds since_boot() const override { return boot; }
  WallInstant wall_time() const override { return wall; }
};

// A data folder of its own, and storage states built on it the way the
// application builds them (the credential store and per-user protection
// faked). Two states on one folder share the key, as two runs do.
class DataFolder {
 public:
  DataFolder() = default;

  std::filesystem::path path() const { return dir_ / "dati"; }

  std::unique_ptr<StorageState> storage() {
    return std::make_unique<StorageState>(StorageSetup{
        [this](std::string_view name) -> std::optional<std::string> {
          if (name == "ZANDRELO_DATA_DIR") return path().native();
          return std::nullopt;
        },
        credentials_, protection_, storage::system_file_system()});
  }

  // A state of a run where no data folder, and so no key, could be had.
  std::unique_ptr<StorageState> storage_without_key() {
    return std::make_unique<StorageState>(StorageSetup{[](std::string_view) { return std::optional<std::string>{}; },
                                                       credentials_, protection_, storage::system_file_system()});
  }

  std::filesystem::path operator/(std::string_view name) const { return dir_ / name; }

 private:
  test_support::TempFolder dir_;
  storage::testing::FakeCredentialStore credentials_;
  storage::testing::FakeDataProtection protection_;
};

inline records::DetectedEntity entity(records::EntityCategory category, std::string value, std::uint64_t start,
                                      std::uint64_t end) {
  records::DetectedEntity e;
  e.id = "e" + std::to_string(start);
  e.category = category;
  e.original_value = std::move(value);
  e.start = start;
  e.end = end;
  return e;
}

inline records::VoceVocabolario term(std::string id, std::string termine, records::EntityCategory category) {
  return {.id = std::move(id),
          .termine = std::move(termine),
          .categoria = category,
          .lingua = "it",
          .attivo = true,
          .creato_il = "2024-01-01",
          .modificato_il = "2024-01-01"};
}

inline void save_vocabulary(const StorageState& storage, std::vector<records::VoceVocabolario> voci) {
  records::Vocabolario v;
  v.voci = std::move(voci);
  ASSERT_TRUE(vocabulary::save_personal_vocabulary(storage.key(), storage.vocabulary_path(), v));
}

// A provider that answers what the test says, without a process.
class FakeNer final : public ner::NerProvider {
 public:
  tl::expected<std::vector<records::DetectedEntity>, ner::NerError> answer = std::vector<records::DetectedEntity>{};
  bool available = true;
  mutable int calls = 0;

  std::string model_name() const override { return "finto"; }
  std::string model_license() const override { return "n/a"; }
  bool commercial_use_allowed() const override { return true; }
  bool is_available() const override { return available; }
  [[nodiscard]] tl::expected<std::vector<records::DetectedEntity>, ner::NerError> detect(std::string_view) const override {
    ++calls;
    return answer;
  }
};

inline ner::NerProviderSetup fake_ner(std::vector<records::DetectedEntity> names = {}) {
  auto provider = std::make_unique<FakeNer>();
  provider->answer = std::move(names);
  return ner::NerProviderSetup{std::move(provider), std::nullopt};
}

inline ner::NerProviderSetup failing_ner(ner::NerError error) {
  auto provider = std::make_unique<FakeNer>();
  provider->answer = tl::unexpected(std::move(error));
  return ner::NerProviderSetup{std::move(provider), std::nullopt};
}

inline records::DetectedEntity name_hit(records::EntityCategory category, std::string value, std::uint64_t start,
                                        std::uint64_t end) {
  auto e = entity(category, std::move(value), start, end);
  e.source = records::DetectionSource::GenericNer;
  return e;
}

// The application's folders, with the sidecar (when a test writes one) as
// the plain program among the resources.
struct AppFolders {
  explicit AppFolders(const DataFolder& data)
      : handle{data / "risorse", data / "applicazione"} {
    // The development form would win over the resources.
    environment.unset("ZANDRELO_NER_PYTHON");
    environment.unset("ZANDRELO_NER_SCRIPT");
    std::filesystem::create_directories(*handle.resources);
  }
  std::filesystem::path sidecar() const { return *handle.resources / "ner" / "zandrelo-ner"; }

  ScopedEnvironment environment;
  ner::ApplicationFolders handle;
};

// What a refused operation said, its kind and its text, so that one
// comparison pins both; nothing when it did not refuse.
template <class T, class Error>
std::optional<std::pair<typename Error::Kind, std::string>> refusal(const tl::expected<T, Error>& result) {
  if (result) return std::nullopt;
  return std::pair{result.error().kind, result.error().message()};
}

}  // namespace zandrelo::app::testing
