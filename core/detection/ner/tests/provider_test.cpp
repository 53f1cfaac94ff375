/*
 * Tests model choice from ZANDRELO_DEV_NER_MODEL and the mapping from a NerSidecarLocation to a
 * provider. choose_ner_model picks one of two fixed models. ner_provider_for turns Located into a
 * SidecarNerProvider carrying the location's program and script and the chosen model. The other
 * two variants become a NullNerProvider plus a user-facing reason. The last tests pin what the
 * null provider answers, and show that is_available follows only whether something exists at the
 * program path.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "zandrelo/test_support/temp_folder.hpp"
#include "zandrelo/ner/provider.hpp"

namespace {

using namespace zandrelo;
using namespace zandrelo::test_support;
using ner::NerModel;
using ner::NerSidecarLocation;

// ---------------------------------------------------------------------------
// Model choice

struct ModelCase {
  friend void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.name; }
  std::string_view name;
  std::optional<std::string_view> variable;
  NerModel model;
};

// Fields are model name, licence and whether commercial use is allowed.
const NerModel kDefault{"xx_ent_wiki_sm", "MIT", true};
const NerModel kItalian{"it_core_news_sm", "CC BY-NC-SA 3.0", false};

// Only the exact string it_core_news_sm selects the Italian model. A different case, a leading
// blank, a longer name or an empty value all give the default.
const ModelCase kModels[] = {
    {"unset", std::nullopt, kDefault},
    {"italian_model", "it_core_news_sm", kItalian},
    {"upper_case_is_another_value", "IT_CORE_NEWS_SM", kDefault},
    {"leading_blank_is_another_value", " it_core_news_sm", kDefault},
    {"other_value", "xx_ent_wiki_sm_2", kDefault},
    {"empty", "", kDefault},
};

class ModelChoice : public ::testing::TestWithParam<ModelCase> {};

TEST_P(ModelChoice, FromTheVariable) { EXPECT_EQ(ner::choose_ner_model(GetParam().variable), GetParam().model); }

INSTANTIATE_TEST_SUITE_P(All, ModelChoice, ::testing::ValuesIn(kModels),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ModelChoice, NotUtf8InTheEnvironmentIsTheDefault) {
  ::setenv("ZANDRELO_DEV_NER_MODEL", "it_core_news_sm\xFF", 1);
  // With no argument the function reads the variable itself; a trailing non-UTF-8 byte makes the
  // value count as unset.
  EXPECT_EQ(ner::choose_ner_model(), kDefault);
  ::setenv("ZANDRELO_DEV_NER_MODEL", "it_core_news_sm", 1);
  // The same name without the bad byte selects Italian, so it was the byte, not the name, that
  // gave the default.
  EXPECT_EQ(ner::choose_ner_model(), kItalian);
  ::unsetenv("ZANDRELO_DEV_NER_MODEL");
}

// ---------------------------------------------------------------------------
// Providers from a location

TEST(NerProvider, LocatedGivesASidecarProviderWithTheFullTimeout) {
  const NerSidecarLocation where{NerSidecarLocation::Located{"/opt/zandrelo-ner", "script.py", ner::NerSourceKind::Ambiente}};
  const auto setup = ner::ner_provider_for(where, kItalian);
  EXPECT_FALSE(setup.unavailable_reason);
  const auto* sidecar = dynamic_cast<const ner::SidecarNerProvider*>(setup.provider.get());
  ASSERT_NE(sidecar, nullptr);
  EXPECT_EQ(sidecar->program(), "/opt/zandrelo-ner");
  EXPECT_EQ(sidecar->script(), "script.py");
  EXPECT_EQ(sidecar->model_name(), "it_core_news_sm");
  EXPECT_EQ(sidecar->model_license(), "CC BY-NC-SA 3.0");
  EXPECT_FALSE(sidecar->commercial_use_allowed());
  // No timeout is given to ner_provider_for, and the provider carries 20 seconds.
  EXPECT_EQ(sidecar->timeout(), std::chrono::seconds(20));
}

TEST(NerProvider, ExpectedButAbsentNamesThePath) {
  const auto setup = ner::ner_provider_for(NerSidecarLocation{NerSidecarLocation::ExpectedButAbsent{"/r/ner/zandrelo-ner"}}, kDefault);
  // The reason embeds the reported path in parentheses.
  EXPECT_EQ(setup.unavailable_reason,
            "Il riconoscimento dei nomi risulta installato ma non è utilizzabile (/r/ner/zandrelo-ner). L'analisi "
            "è incompleta: i nomi di persona non sono stati cercati.");
  ASSERT_NE(dynamic_cast<const ner::NullNerProvider*>(setup.provider.get()), nullptr);
}

TEST(NerProvider, NotExpected) {
  const auto setup = ner::ner_provider_for(NerSidecarLocation{NerSidecarLocation::NotExpected{}}, kDefault);
  EXPECT_EQ(setup.unavailable_reason,
            "Il riconoscimento dei nomi non è presente in questa installazione. L'analisi è incompleta: i nomi di "
            "persona non sono stati cercati.");
  ASSERT_NE(dynamic_cast<const ner::NullNerProvider*>(setup.provider.get()), nullptr);
}

TEST(NerProvider, NullProviderAnswers) {
  const ner::NullNerProvider null;
  EXPECT_EQ(null.model_name(), "none");
  EXPECT_EQ(null.model_license(), "n/a");
  EXPECT_TRUE(null.commercial_use_allowed());
  EXPECT_FALSE(null.is_available());
  // The null provider's detect succeeds with an empty list instead of returning an error.
  const auto names = null.detect("Mario Rossi");
  ASSERT_TRUE(names);
  EXPECT_TRUE(names->empty());
}

TEST(NerProvider, AvailableWhileSomethingIsAtTheProgramPath) {
  TempFolder temp;
  const auto program = temp.path() / "zandrelo-ner";
  write_file(program, "", 0755);
  // The script path does not exist; is_available does not look at it.
  const ner::SidecarNerProvider provider(program.string(), "/non/esiste.py", kDefault);
  EXPECT_TRUE(provider.is_available());
  std::filesystem::remove(program);
  EXPECT_FALSE(provider.is_available());
  // Only existence is tested: an empty folder at the program path also counts as available.
  std::filesystem::create_directory(program);  // a folder counts too
  EXPECT_TRUE(provider.is_available());
}

TEST(NerProvider, BuiltWithoutFoldersIsNotExpected) {
  ::unsetenv("ZANDRELO_NER_PYTHON");
  ::unsetenv("ZANDRELO_NER_SCRIPT");
  // Default-constructed folders, with both development variables cleared, give the not-present
  // reason.
  const auto setup = ner::build_ner_provider(ner::ApplicationFolders{});
  ASSERT_TRUE(setup.unavailable_reason);
  EXPECT_TRUE(setup.unavailable_reason->starts_with("Il riconoscimento dei nomi non è presente"));
}

}  // namespace
