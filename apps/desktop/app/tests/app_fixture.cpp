#include "app_fixture.hpp"

#include <stdlib.h>

#include "zandrelo/records/json_writer.hpp"

namespace zandrelo::app::testing {

Answer fails(std::string_view text) {
  Answer answer;
  json::write_json_string(text, answer.body);
  return answer;
}

ScopedEnvironment::~ScopedEnvironment() {
  for (const auto& [name, value] : saved_) {
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
}

void ScopedEnvironment::remember(const std::string& name) {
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

AppTest::AppTest() {
  // Nothing of the machine's own set-up may leak into a test.
  for (const char* name : {"ZANDRELO_DICTIONARIES_DIR", "ZANDRELO_NER_PYTHON", "ZANDRELO_NER_SCRIPT",
                           "ZANDRELO_DEV_NER_MODEL", "ZANDRELO_DATA_DIR"}) {
    environment_.unset(name);
  }
  variables_["ZANDRELO_DATA_DIR"] = data_folder().native();
  std::filesystem::create_directories(resources());
  app_.resources = resources();
  app_.application_data = dir_ / "applicazione";
}

StorageState& AppTest::storage() {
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
  states_.storage = &storage();
  states_.dictionaries = &dictionaries_;
  return states_;
}

Answer AppTest::call(std::string_view command, std::string_view arguments_json) {
  return handle_command(command, arguments_json, app_, states());
}

}  // namespace zandrelo::app::testing
