// Only the publisher's packages reach the resources: one signed with a test
// key, or a damaged file, is left out, and the folder is made afresh.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "package_fixture.hpp"
#include "zandrelo/test_support/temp_folder.hpp"

namespace {

using namespace zandrelo;
namespace fs = std::filesystem;

class TrustedPackages : public ::testing::Test {
 protected:
  int run(const std::string& arguments) {
    const std::string command = std::string(ZANDRELO_TRUSTED_PACKAGES_PROGRAM) + " " + arguments + " 2>" +
                                (root_ / "stderr").string();
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string stderr_text() const { return test_support::read_bytes(root_ / "stderr"); }

  test_support::TempFolder root_;
};

TEST_F(TrustedPackages, LeavesOutATestKeysPackage) {
  const auto keys = dictionaries::testing::new_key_pair();
  const auto package = dictionaries::testing::signed_package(dictionaries::testing::sample_package(), keys.seed);
  std::string text;
  package.to_json(text);
  std::ofstream(root_ / "sanita.pkg.json") << text;
  std::ofstream(root_ / "rotto.pkg.json") << "{";
  const fs::path out = root_ / "out";
  fs::create_directories(out);
  std::ofstream(out / "vecchio.pkg.json") << "{}";
  EXPECT_EQ(run(out.string() + " " + (root_ / "sanita.pkg.json").string() + " " + (root_ / "rotto.pkg.json").string()), 0);
  EXPECT_TRUE(fs::is_directory(out));
  EXPECT_TRUE(fs::is_empty(out)) << "only the publisher's packages may be there";
  const std::string log = stderr_text();
  // A test key's signature does not verify under the publisher's key.
  EXPECT_EQ(log, "zandrelo-trusted-packages: escluso " + (root_ / "sanita.pkg.json").string() +
                     ": La firma non è valida per questo contenuto: il file potrebbe essere stato alterato o firmato "
                     "da una chiave non autorizzata\n"
                     "zandrelo-trusted-packages: escluso " +
                     (root_ / "rotto.pkg.json").string() +
                     ": non è un pacchetto: EOF while parsing an object at line 1 column 1\n");
}

TEST_F(TrustedPackages, NoPackagesGiveAnEmptyFolder) {
  EXPECT_EQ(run((root_ / "nuova" / "dizionari").string()), 0);
  EXPECT_TRUE(fs::is_directory(root_ / "nuova" / "dizionari"));
  EXPECT_EQ(run(""), 2);
}

}  // namespace
