// The sidecar this repository builds, installed from its archive the way a
// user's first detection installs it, then asked about a text.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "zandrelo/test_support/temp_folder.hpp"
#include "zandrelo/ner/provider.hpp"

namespace {

using namespace zandrelo;
namespace fs = std::filesystem;

TEST(InstalledSidecar, UnpacksFromTheResourcesAndAnswers) {
  const fs::path resources = ZANDRELO_BUILD_RESOURCES;
  if (!fs::exists(resources / "ner" / "zandrelo-ner.tar.gz"))
    GTEST_SKIP() << "no sidecar archive in " << resources << " (built by tools/ner-sidecar)";
  ::unsetenv("ZANDRELO_NER_PYTHON");
  ::unsetenv("ZANDRELO_NER_SCRIPT");
  test_support::TempFolder data;

  const auto setup = ner::build_ner_provider({resources, data.path()});
  ASSERT_FALSE(setup.unavailable_reason) << *setup.unavailable_reason;
  ASSERT_TRUE(setup.provider->is_available());
  const std::string text = "Il sig. MARIO ROSSI abita a Roma, in via Garibaldi.";
  const auto names = setup.provider->detect(text);
  ASSERT_TRUE(names) << names.error().message();
  for (const records::DetectedEntity& e : *names) {
    EXPECT_LE(e.end, text.size());
    EXPECT_EQ(e.source, records::DetectionSource::GenericNer);
  }
}

}  // namespace
