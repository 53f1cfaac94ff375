// Temporaries left by a killed write, removed at start.
#include "zandrelo/storage/leftover_temporaries.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "zandrelo/test_support/temp_folder.hpp"

namespace zandrelo::storage {
namespace {

using test_support::TempFolder;

struct NameCase {
  std::string_view name;
  std::string_view file;
  bool temporary;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class TemporaryName : public ::testing::TestWithParam<NameCase> {};

// A temporary of the base is the base plus ".tmp", or the base plus "." plus exactly 16 lowercase
// hex digits plus ".tmp". The rows reject 15 or 17 digits, upper case, a missing point and any
// other middle.
TEST_P(TemporaryName, OfTheVocabulary) {
  EXPECT_EQ(is_temporary_of(GetParam().file, "vocabolario.enc"), GetParam().temporary);
}

const NameCase kNames[] = {
    {"unique", "vocabolario.enc.0123456789abcdef.tmp", true},
    {"fixed_older_form", "vocabolario.enc.tmp", true},
    {"upper_case_digits", "vocabolario.enc.0123456789ABCDEF.tmp", false},
    {"fifteen_digits", "vocabolario.enc.0123456789abcde.tmp", false},
    {"seventeen_digits", "vocabolario.enc.0123456789abcdef0.tmp", false},
    {"no_point", "vocabolario.enc0123456789abcdef.tmp", false},
    {"the_file_itself", "vocabolario.enc", false},
    {"another_file", "preferenze.enc.0123456789abcdef.tmp", false},
    {"longer_name", "vocabolario.enc.bak.tmp", false},
};

INSTANTIATE_TEST_SUITE_P(All, TemporaryName, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LeftoverTemporaries, OnlyOursGoAndTheFilesStay) {
  TempFolder dir;
  const auto write = [&](std::string_view name) { test_support::write_bytes(dir / std::string(name), "x"); };
  write("vocabolario.enc");
  write("vocabolario.enc.0123456789abcdef.tmp");
  write("vocabolario.enc.fedcba9876543210.tmp");
  write("preferenze.enc.tmp");
  write("documenti.db.0123456789abcdef.tmp");  // not named by the caller
  write("appunti.tmp");
  std::filesystem::create_directory(dir / "local.key.0123456789abcdef.tmp");  // not a file

  // 3 are removed: the two vocabolario.enc temporaries and preferenze.enc.tmp. documenti.db is not
  // listed, appunti.tmp belongs to no base, and the local.key temporary is a folder.
  EXPECT_EQ(remove_leftover_temporaries(dir.path(), {"preferenze.enc", "vocabolario.enc", "local.key"}), 3u);
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) left.push_back(e.path().filename());
  std::sort(left.begin(), left.end());
  // zandrelo.lock is expected too, though the test never writes it.
  EXPECT_EQ(left, (std::vector<std::string>{"appunti.tmp", "documenti.db.0123456789abcdef.tmp",
                                            "local.key.0123456789abcdef.tmp", "vocabolario.enc", "zandrelo.lock"}));
}

TEST(LeftoverTemporaries, AMissingFolderHasNone) {
  TempFolder dir;
  // A missing folder counts zero and is not created.
  EXPECT_EQ(remove_leftover_temporaries(dir / "assente", {"vocabolario.enc"}), 0u);
  EXPECT_FALSE(std::filesystem::exists(dir / "assente"));
}

}  // namespace
}  // namespace zandrelo::storage
