// Start-up pieces: the context thread's stack, the resource folder.
#include <gtest/gtest.h>

#include <pthread.h>

#include "zandrelo/shell/startup.hpp"

namespace zandrelo::assets {
const EmbeddedAssetTable& fixture_assets();
}

namespace {

using namespace zandrelo;

TEST(ContextThread, HasAnEightMebibyteStack) {
  std::size_t stack = 0;
  bool other_thread = false;
  const pthread_t caller = pthread_self();
  auto ran = shell::run_on_own_thread(shell::kContextThreadStack, [&] {
    other_thread = !pthread_equal(pthread_self(), caller);
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_getattr_np(pthread_self(), &attributes), 0);
    ASSERT_EQ(pthread_attr_getstacksize(&attributes, &stack), 0);
    pthread_attr_destroy(&attributes);
  });
  ASSERT_TRUE(ran) << ran.error();
  EXPECT_TRUE(other_thread);
  EXPECT_GE(stack, 8u * 1024u * 1024u);
  EXPECT_EQ(shell::kContextThreadStack, 8388608u);
}

TEST(ContextThread, BuildsTheContext) {
  auto context = shell::build_context_on_thread(assets::fixture_assets());
  ASSERT_TRUE(context) << context.error();
  EXPECT_EQ(context->assets, &assets::fixture_assets());
}

TEST(ContextThread, AnImpossibleStackIsAnError) {
  auto ran = shell::run_on_own_thread(1, [] {});
  ASSERT_FALSE(ran);
  EXPECT_TRUE(ran.error().starts_with("impossibile avviare il thread di creazione del contesto: "));
}

TEST(ResourceFolder, FollowsTheLayout) {
  using std::filesystem::path;
  EXPECT_EQ(shell::resource_folder(path("/usr/bin/zandrelo"), path("/src/build/resources")),
            path("/usr/share/zandrelo"));
  EXPECT_EQ(shell::resource_folder(path("/opt/z/bin/zandrelo"), std::nullopt), path("/opt/z/share/zandrelo"));
  EXPECT_EQ(shell::resource_folder(path("/src/build/apps/desktop/app/zandrelo"), path("/src/build/resources")),
            path("/src/build/resources"));
  EXPECT_EQ(shell::resource_folder(path("/tmp/x/zandrelo"), std::nullopt), path("/tmp/x/resources"));
  EXPECT_EQ(shell::resource_folder(std::nullopt, std::nullopt), std::nullopt);
}

}  // namespace
