// Start-up pieces: the context thread's stack, the resource folder.
#include <gtest/gtest.h>

#include <pthread.h>

#include <cerrno>

#include "zandrelo/shell/startup.hpp"

namespace zandrelo::assets {
const EmbeddedAssetTable& fixture_assets();
}

namespace {

using namespace zandrelo;

// The job records whether it runs off the calling thread and reads its real stack size with
// pthread_getattr_np, a GNU extension. The size check uses GE because the system may give more
// than was asked. The ASSERTs inside the lambda only return from the job.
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
  ASSERT_TRUE(ran) << ran.error().message();
  EXPECT_TRUE(other_thread);
  EXPECT_GE(stack, 8u * 1024u * 1024u);
  // 8388608 is 8 × 1024 × 1024.
  EXPECT_EQ(shell::kContextThreadStack, 8388608u);
}

TEST(ContextThread, BuildsTheContext) {
  auto context = shell::build_context_on_thread(assets::fixture_assets());
  ASSERT_TRUE(context) << context.error().message();
  // The built context points at the very table it was given.
  EXPECT_EQ(context->assets, &assets::fixture_assets());
}

// pthread_attr_setstacksize refuses a 1-byte stack with EINVAL. The thread is therefore never
// created, and the error kind is StackSize, not ThreadStart.
TEST(ContextThread, AnImpossibleStackIsAnError) {
  auto ran = shell::run_on_own_thread(1, [] {});
  ASSERT_FALSE(ran);
  EXPECT_EQ(ran.error(), (shell::StartupError{shell::StartupError::Kind::StackSize, EINVAL}));
  EXPECT_EQ(ran.error().message(),
            "impossibile avviare il thread di creazione del contesto: dimensione dello stack: Invalid argument");
}

struct StartupCase {
  std::string_view name;
  shell::StartupError error;
  std::string_view message;
};

// Prints only the row name when gtest reports a failing case.
void PrintTo(const StartupCase& c, std::ostream* os) { *os << c.name; }

class StartupTexts : public ::testing::TestWithParam<StartupCase> {};

TEST_P(StartupTexts, Message) { EXPECT_EQ(GetParam().error.message(), GetParam().message); }

using Kind = shell::StartupError::Kind;

// The expected texts use strerror's English wording for each errno. The last three kinds ignore
// the error number and pass 0.
const StartupCase kStartupTexts[] = {
    {"attributes", {Kind::ThreadAttributes, ENOMEM},
     "impossibile avviare il thread di creazione del contesto: attributi: Cannot allocate memory"},
    {"stack_size", {Kind::StackSize, EINVAL},
     "impossibile avviare il thread di creazione del contesto: dimensione dello stack: Invalid argument"},
    {"start", {Kind::ThreadStart, EAGAIN},
     "impossibile avviare il thread di creazione del contesto: creazione: Resource temporarily unavailable"},
    {"join", {Kind::ThreadJoin, EDEADLK},
     "impossibile avviare il thread di creazione del contesto: attesa: Resource deadlock avoided"},
    {"no_context", {Kind::NoContext, 0}, "creazione del contesto dell'applicazione fallita"},
    {"no_screen", {Kind::NoScreen, 0}, "avvio dell'applicazione fallito: nessuno schermo disponibile per la finestra"},
    {"no_window", {Kind::NoWindow, 0}, "avvio dell'applicazione fallito: finestra non creata"},
};

INSTANTIATE_TEST_SUITE_P(All, StartupTexts, ::testing::ValuesIn(kStartupTexts),
                         [](const auto& info) { return std::string(info.param.name); });

// A bin parent wins even over a build-tree folder: /usr/bin/zandrelo gives /usr/share/zandrelo.
// Otherwise the build-tree folder is used, and without one, the resources folder beside the
// executable. With neither an executable nor a build tree, the result is nothing.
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
