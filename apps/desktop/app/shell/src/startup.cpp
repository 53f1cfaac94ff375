/*
 * Starts the application: builds its context on a separately joined pthread with a chosen stack
 * size, reports start-up failures and finds the folders it reads. run_on_own_thread creates the
 * thread, waits for it and turns each pthread failure into a StartupError that carries the kind
 * and the errno. build_context_on_thread runs build_app_context through it and returns the context
 * or the error. resource_folder picks the resource directory from the executable's path and an
 * optional build-tree folder, and application_folders pairs that with the data folder.
 */
#include "zandrelo/shell/startup.hpp"

#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "zandrelo/ner/location.hpp"

namespace zandrelo::shell {
namespace {

// Thread entry point. The argument is the job given to run_on_own_thread, which joins the thread
// before returning, so the job outlives this call.
void* run_job(void* argument) {
  (*static_cast<const std::function<void()>*>(argument))();
  return nullptr;
}

using Kind = StartupError::Kind;

tl::unexpected<StartupError> thread_failure(Kind kind, int error) { return tl::unexpected(StartupError{kind, error}); }

}  // namespace

tl::expected<void, StartupError> run_on_own_thread(std::size_t stack_bytes, const std::function<void()>& job) {
  pthread_attr_t attributes;
  if (const int e = pthread_attr_init(&attributes); e != 0) return thread_failure(Kind::ThreadAttributes, e);
  // This result decides whether pthread_create is tried at all. On failure started copies it, so
  // both paths reach the single pthread_attr_destroy below.
  const int sized = pthread_attr_setstacksize(&attributes, stack_bytes);
  pthread_t thread{};
  const int started =
      sized == 0 ? pthread_create(&thread, &attributes, run_job, const_cast<std::function<void()>*>(&job)) : sized;
  // Runs before any of the early returns, so every path after a successful init releases the
  // attributes.
  pthread_attr_destroy(&attributes);
  if (sized != 0) return thread_failure(Kind::StackSize, sized);
  if (started != 0) return thread_failure(Kind::ThreadStart, started);
  if (const int e = pthread_join(thread, nullptr); e != 0) return thread_failure(Kind::ThreadJoin, e);
  return {};
}

tl::expected<AppContext, StartupError> build_context_on_thread(const assets::EmbeddedAssetTable& table) {
  std::optional<AppContext> context;
  auto ran = run_on_own_thread(kContextThreadStack, [&] { context.emplace(build_app_context(table)); });
  if (!ran) return tl::unexpected(ran.error());
  // A run that succeeded but left the optional empty is reported as NoContext with error 0.
  if (!context) return tl::unexpected(StartupError{Kind::NoContext, 0});
  return std::move(*context);
}

void fatal_startup_error(std::string_view message) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  std::fflush(stderr);
  std::exit(kExitFatal);
}

std::optional<std::filesystem::path> executable_path() {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  return path;
}

std::optional<std::filesystem::path> resource_folder(const std::optional<std::filesystem::path>& executable,
                                                     const std::optional<std::filesystem::path>& build_tree_resources) {
  if (executable) {
    const auto folder = executable->parent_path();
    // The installed layout wins even over a build-tree folder: /usr/bin/zandrelo gives
    // /usr/share/zandrelo.
    if (folder.filename() == "bin") return folder.parent_path() / "share" / "zandrelo";
  }
  if (build_tree_resources) return build_tree_resources;
  if (executable) return executable->parent_path() / "resources";
  return std::nullopt;
}

app::AppHandle application_folders(std::optional<std::filesystem::path> resources) {
  return app::AppHandle{std::move(resources), ner::application_data_folder()};
}

}  // namespace zandrelo::shell
