// The process layer's own bound, below what a sidecar call sees of it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "leftover_processes.hpp"
#include "process.hpp"
#include "zandrelo/test_support/fake_sidecar.hpp"
#include "zandrelo/test_support/temp_folder.hpp"

namespace {

using namespace zandrelo::ner;
using namespace zandrelo::ner::testing;
using namespace zandrelo::test_support;

TEST(RunChild, OutputWithoutEndIsStoppedAtTheLimit) {
  // Made before the fake is started, so that recorded_pids can afterwards check for descendants of
  // the fake that are still alive.
  become_subreaper();
  TempFolder record;
  ::setenv("FAKE_NER_RECORD", record.path().c_str(), 1);
  ::setenv("FAKE_NER_MODE", "flood", 1);
  // In flood mode the fake writes without end. The 1 MiB output limit, not the 10 s timeout, is
  // meant to stop it, and the error text gives the limit in bytes: 1024 * 1024 = 1048576.
  const auto got = run_child({kFakeNerSidecar, "xx_ent_wiki_sm"}, "testo", std::chrono::seconds(10), 1024 * 1024);
  ::unsetenv("FAKE_NER_MODE");
  ::unsetenv("FAKE_NER_RECORD");
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().kind, ChildFailure::Kind::TooLarge);
  EXPECT_EQ(got.error().text, "Output del sidecar oltre 1048576 byte");
  // Every pid the fake recorded for call 0 must be gone once the call returns.
  expect_nothing_left(recorded_pids(record.path(), 0));
}

}  // namespace
