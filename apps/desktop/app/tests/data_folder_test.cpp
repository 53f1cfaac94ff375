/*
 * Checks the order of rules data_folder follows to pick the data folder from an injected variable
 * lookup. A non-empty UTF-8 ZANDRELO_DATA_DIR is used unchanged, even if relative or ending in a
 * slash. Otherwise an absolute XDG_DATA_HOME with "zandrelo" appended is used, then an absolute
 * HOME with ".local/share/zandrelo", and if none applies there is no folder. A second test checks
 * that process_environment reads the live process variables.
 */
#include <map>

#include <gtest/gtest.h>

#include "zandrelo/app/data_folder.hpp"

namespace zandrelo::app {
namespace {

struct Case {
  std::string_view name;
  std::map<std::string, std::string> environment;
  std::optional<std::string> folder;
};
void PrintTo(const Case& row, std::ostream* os) { *os << row.name; }

class DataFolder : public ::testing::TestWithParam<Case> {};

TEST_P(DataFolder, FollowsTheFirstRuleThatGivesOne) {
  const auto& variables = GetParam().environment;
  // Adapts the row's map to an Environment lookup. A name missing from the map reads as absent,
  // unlike one set to "", and the empty cases depend on that difference.
  const Environment environment = [&](std::string_view name) -> std::optional<std::string> {
    const auto found = variables.find(std::string(name));
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
  const auto folder = data_folder(environment);
  // Presence is compared first, so the folder below is dereferenced only when both sides hold one.
  ASSERT_EQ(folder.has_value(), GetParam().folder.has_value());
  if (folder) {
    // The native text is compared as is, so no normalisation is allowed: "/srv/dati/" must keep
    // its trailing slash.
    EXPECT_EQ(folder->native(), *GetParam().folder);
  }
}

const Case kCases[] = {
    {"override_used_unchanged", {{"ZANDRELO_DATA_DIR", "/srv/dati"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}},
     "/srv/dati"},
    {"override_relative_used_unchanged", {{"ZANDRELO_DATA_DIR", "dati"}, {"HOME", "/h"}}, "dati"},
    {"override_trailing_slash_kept", {{"ZANDRELO_DATA_DIR", "/srv/dati/"}}, "/srv/dati/"},
    // An empty override would mean the working folder.
    {"override_empty_counts_as_unset", {{"ZANDRELO_DATA_DIR", ""}, {"HOME", "/h"}}, "/h/.local/share/zandrelo"},
    {"override_not_utf8_ignored", {{"ZANDRELO_DATA_DIR", "/srv/\xff"}, {"XDG_DATA_HOME", "/x"}}, "/x/zandrelo"},
    {"xdg_data_home", {{"XDG_DATA_HOME", "/home/u/.dati"}, {"HOME", "/home/u"}}, "/home/u/.dati/zandrelo"},
    {"xdg_relative_ignored", {{"XDG_DATA_HOME", "dati"}, {"HOME", "/home/u"}}, "/home/u/.local/share/zandrelo"},
    {"xdg_empty_ignored", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.local/share/zandrelo"},
    {"home", {{"HOME", "/home/u"}}, "/home/u/.local/share/zandrelo"},
    {"home_relative_ignored", {{"HOME", "u"}}, std::nullopt},
    {"home_empty", {{"HOME", ""}}, std::nullopt},
    {"nothing", {}, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(DataFolder, DataFolder, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The lookup is made before the variable is set, yet it sees the variable, and after unsetenv it
// reports it absent. So it must read the process environment at each call.
TEST(DataFolder, ProcessEnvironmentReadsVariables) {
  const auto environment = process_environment();
  ::setenv("ZANDRELO_PROVA_VARIABILE", "valore", 1);
  EXPECT_EQ(environment("ZANDRELO_PROVA_VARIABILE"), "valore");
  ::unsetenv("ZANDRELO_PROVA_VARIABILE");
  EXPECT_EQ(environment("ZANDRELO_PROVA_VARIABILE"), std::nullopt);
}

}  // namespace
}  // namespace zandrelo::app
