// The application's storage in a folder of its own, with stand-in keyring
// and data protection, for the benchmarks that go through the dispatcher.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fakes.hpp"
#include "zandrelo/app/storage_state.hpp"
#include "zandrelo/test_support/temp_folder.hpp"

struct BenchStorage {
  zandrelo::test_support::TempFolder dir;
  zandrelo::storage::testing::FakeCredentialStore credentials;
  zandrelo::storage::testing::FakeDataProtection protection;
  std::unique_ptr<zandrelo::app::StorageState> storage;

  BenchStorage() {
    const std::filesystem::path data = dir.path() / "dati";
    storage = std::make_unique<zandrelo::app::StorageState>(zandrelo::app::StorageSetup{
        [data](std::string_view name) -> std::optional<std::string> {
          if (name == "ZANDRELO_DATA_DIR") return data.native();
          return std::nullopt;
        },
        credentials, protection, zandrelo::storage::system_file_system()});
  }
};
