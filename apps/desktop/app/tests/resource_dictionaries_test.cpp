// The dictionary packages a build places among its resources: the
// publisher's five, each passing the application's own check under the
// publisher's key, and all five loaded by start-up from the resources.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app_fixture.hpp"
#include "zandrelo/app/setup.hpp"
#include "zandrelo/dictionaries/compiled.hpp"
#include "zandrelo/dictionaries/package.hpp"
#include "zandrelo/files/regular_file.hpp"
#include "zandrelo/json/value.hpp"
#include "zandrelo/records/dictionary_package.hpp"

namespace zandrelo::app {
namespace {

// ZANDRELO_BUILD_RESOURCES is a path the build passes in; the packages sit in its dictionaries
// folder.
const std::filesystem::path kBuilt = std::filesystem::path(ZANDRELO_BUILD_RESOURCES) / "dictionaries";

const std::vector<std::string> kShipped = {"catasto", "documenti-veicoli", "giustizia", "lavoro-amministrazione",
                                           "sanita"};

// Lists the *.pkg.json files sorted by path. A missing folder sets error and gives an empty list
// instead of throwing, which the tests then catch.
std::vector<std::filesystem::path> built_packages() {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(kBuilt, error)) {
    if (entry.path().string().ends_with(".pkg.json")) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// Compares file names with the shipped ids plus ".pkg.json". The exact set and order must match,
// so an extra or missing package fails.
TEST(ResourceDictionaries, TheBuildHoldsThePublishersFive) {
  std::vector<std::string> ids;
  for (const auto& path : built_packages()) ids.push_back(path.filename().string());
  std::vector<std::string> expected;
  for (const std::string& id : kShipped) expected.push_back(id + ".pkg.json");
  EXPECT_EQ(ids, expected) << "in " << kBuilt;
}

// Each package must read, parse, verify against the trusted keys and app version, and compile to
// at least one pattern. Its manifest id must match both its file name and its compiled id.
TEST(ResourceDictionaries, EachVerifiesUnderThePublishersKeyAndCompiles) {
  const auto packages = built_packages();
  ASSERT_FALSE(packages.empty());
  for (const auto& path : packages) {
    // Tags every failure in the loop with the package's file name.
    SCOPED_TRACE(path.filename().string());
    const auto bytes = files::read_regular_file(path);
    ASSERT_TRUE(bytes);
    const auto package = records::PacchettoDizionario::from_json_text(*bytes);
    ASSERT_TRUE(package) << package.error().text();
    const auto verified = dictionaries::verify_dictionary_package(*package, dictionaries::TRUSTED_PACKAGE_KEYS,
                                                                  dictionaries::APP_VERSION, false);
    EXPECT_TRUE(verified) << verified.error().message();
    EXPECT_EQ(package->manifest.id + ".pkg.json", path.filename().string());
    const auto compiled = dictionaries::parse_dictionary_source(package->contenuto);
    ASSERT_TRUE(compiled) << compiled.error().message();
    EXPECT_EQ(compiled->id, package->manifest.id);
    EXPECT_FALSE(compiled->patterns.empty());
  }
}

class ResourceDictionariesAtStartUp : public testing::AppTest {};

// Copies the built packages into the folder start-up reads, then runs the real setup with the
// trusted keys.
TEST_F(ResourceDictionariesAtStartUp, AllFiveLoadAndBecomeActive) {
  // The resources of this test are the build's dictionaries folder alone
  // (no sidecar to unpack), found the way the application finds it.
  std::filesystem::create_directories(dictionaries_folder());
  for (const auto& path : built_packages()) {
    std::filesystem::copy_file(path, dictionaries_folder() / path.filename());
  }
  ::testing::internal::CaptureStderr();
  setup_app(app_, states(), dictionaries::TRUSTED_PACKAGE_KEYS);
  const std::string log = ::testing::internal::GetCapturedStderr();
  // The log must report five loaded packages and contain neither a rejection nor an ignored
  // package.
  EXPECT_NE(log.find("dizionari caricati: 5\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("RIFIUTATO"), std::string::npos) << log;
  EXPECT_EQ(log.find("ignorato"), std::string::npos) << log;

  const Answer listed = call("list_dictionaries", "{}");
  ASSERT_TRUE(listed.ok) << listed.body;
  const auto list = json::parse_value(listed.body);
  ASSERT_TRUE(list && list->is_array());
  std::vector<std::string> ids;
  for (const json::Value& info : list->as_array()) {
    ids.push_back(info.find("id")->as_string());
    EXPECT_TRUE(info.find("enabled")->as_bool()) << ids.back();
  }
  // list_dictionaries may return any order, so the ids are sorted before being compared with
  // kShipped. Each one must also be enabled.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, kShipped);
}

}  // namespace
}  // namespace zandrelo::app
