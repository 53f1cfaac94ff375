// Two instances of the application on one data folder, editing the
// vocabulary and the dictionary selection at the same time: forked
// children running the commands through the dispatcher, released together.
// Former fault: both wrote through "<name>.tmp" and nothing locked the
// load-change-save, so 2 x 40 concurrent edits lost acknowledged terms and
// could leave a file that no longer decrypted.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app_fixture.hpp"
#include "zandrelo/json/value.hpp"
#include "zandrelo/storage/preferences.hpp"

namespace zandrelo::app {
namespace {

using testing::AppTest;
using testing::dictionary_source;

constexpr int kEdits = 40;

class TwoInstances : public AppTest {
 protected:
  void SetUp() override {
    write_package("a.pkg.json", signed_package("alfa", dictionary_source("alfa", "Alfa", {{"p", "Targa", "AB\\d{3}"}})));
    write_package("b.pkg.json", signed_package("beta", dictionary_source("beta", "Beta", {{"p", "Targa", "CD\\d{3}"}})));
    (void)run_setup();
    // A preference no command changes: it survives only if no instance ever
    // read a broken file and started again from the defaults.
    storage::Preferenze seeded;
    seeded.tema = "scuro";
    seeded.dizionari_attivi = {"alfa"};
    ASSERT_TRUE(storage::save_preferences(*storage().preferences_path(), *storage().key(), seeded));
  }

  // One instance: its own terms, and a selection change after each.
  int run_instance(char name) {
    int failures = 0;
    for (int i = 0; i < kEdits; ++i) {
      const std::string term = std::string("termine ") + name + " " + std::to_string(i);
      const Answer added = call("add_vocabulary_term",
                                R"({"voce":{"termine":")" + term +
                                    R"(","alias":[],"categoria":"Nome","lingua":"it","priorita":1,)"
                                    R"("parola_intera":true,"provenienza":"Manuale"}})");
      if (!added.ok) ++failures;
      const Answer selected = call("set_active_dictionaries", i % 2 ? R"({"ids":["alfa"]})" : R"({"ids":["beta"]})");
      if (!selected.ok) ++failures;
    }
    return failures;
  }
};

TEST_F(TwoInstances, EditingAtOnceLosesNothing) {
  int gate[2];
  ASSERT_EQ(::pipe(gate), 0);
  std::vector<pid_t> children;
  for (const char name : {'A', 'B'}) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(gate[1]);
      char go = 0;
      while (::read(gate[0], &go, 1) < 0) {
      }
      // Never back into the test framework: the parent owns the folders.
      ::_exit(run_instance(name) == 0 ? 0 : 1);
    }
    children.push_back(pid);
  }
  ::close(gate[0]);
  ::close(gate[1]);
  for (const pid_t pid : children) {
    int status = -1;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "an instance's edit was refused";
  }

  // Every acknowledged term is there, once.
  const Answer listed = call("list_vocabulary", "{}");
  ASSERT_TRUE(listed.ok) << listed.body;
  const auto vocabulary = json::parse_value(listed.body);
  ASSERT_TRUE(vocabulary);
  std::multiset<std::string> terms;
  for (const json::Value& entry : vocabulary->find("voci")->as_array()) terms.insert(entry.find("termine")->as_string());
  EXPECT_EQ(terms.size(), 2u * kEdits);
  for (const char name : {'A', 'B'}) {
    for (int i = 0; i < kEdits; ++i) {
      EXPECT_EQ(terms.count(std::string("termine ") + name + " " + std::to_string(i)), 1u) << name << i;
    }
  }

  // The preferences still decrypt, with the other instance's fields intact.
  const auto preferences = storage::load_preferences(*storage().preferences_path(), *storage().key());
  ASSERT_TRUE(preferences) << preferences.error().message();
  ASSERT_TRUE(*preferences);
  EXPECT_EQ((*preferences)->tema, "scuro");
  EXPECT_TRUE((*preferences)->dizionari_attivi == std::vector<std::string>{"alfa"} ||
              (*preferences)->dizionari_attivi == std::vector<std::string>{"beta"});
}

}  // namespace
}  // namespace zandrelo::app
