// zandrelo-devserver [--port N] [--resources DIR] [--trusted-key HEX]...
//
// --trusted-key adds a package key beside the publisher's, so browser tests
// can load a dictionary they signed themselves; the window has no such flag.
//
// Builds the three states (the local key in a file of the data folder, never
// the keyring), runs the start-up work, listens on 127.0.0.1 and prints one
// line, "http://127.0.0.1:PORT/ TOKEN", when it is ready. The folders come
// from the environment: ZANDRELO_DATA_DIR, ZANDRELO_DICTIONARIES_DIR,
// XDG_DATA_HOME. Ends on SIGINT or SIGTERM.
#include <glib-unix.h>
#include <glib.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "error_texts.hpp"
#include "zandrelo/app/setup.hpp"
#include "zandrelo/assets/asset_table.hpp"
#include "zandrelo/crypto/hex.hpp"
#include "zandrelo/devserver/key_file_only_store.hpp"
#include "zandrelo/devserver/server.hpp"
#include "zandrelo/dictionaries/package.hpp"
#include "zandrelo/shell/startup.hpp"
#include "zandrelo/shell/states.hpp"
#include "zandrelo/storage/file_system.hpp"
#include "zandrelo/storage/user_data_protection.hpp"

namespace {

using namespace zandrelo;

struct Options {
  std::uint16_t port = 0;
  std::optional<std::filesystem::path> resources;
  std::vector<crypto::Ed25519PublicKey> trusted_keys;
};

std::optional<Options> parse_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (i + 1 >= argc) return std::nullopt;
    const std::string_view value = argv[++i];
    if (arg == "--port") {
      unsigned port = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), port);
      if (error != std::errc{} || end != value.data() + value.size() || port > 65535) return std::nullopt;
      options.port = static_cast<std::uint16_t>(port);
    } else if (arg == "--resources") {
      options.resources = std::filesystem::path(value);
    } else if (arg == "--trusted-key") {
      const auto bytes = crypto::hex_decode(value);
      crypto::Ed25519PublicKey key{};
      if (!bytes || bytes->size() != key.size()) return std::nullopt;
      std::copy(bytes->begin(), bytes->end(), key.begin());
      options.trusted_keys.push_back(key);
    } else {
      return std::nullopt;
    }
  }
  return options;
}

gboolean quit_loop(gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
  return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = parse_options(argc, argv);
  if (!options) {
    std::fwrite(devserver::kUsageLine.data(), 1, devserver::kUsageLine.size(), stderr);
    return 2;
  }

  devserver::KeyFileOnlyStore key_file_only;
  auto protection = storage::UserDataProtection::for_current_user();
  shell::ApplicationStates states(
      app::StorageSetup{app::process_environment(), key_file_only, protection, storage::system_file_system()});

  auto context = shell::build_context_on_thread(assets::front_end_assets());
  if (!context) shell::fatal_startup_error(context.error().message());

  const auto resources =
      options->resources ? options->resources : shell::resource_folder(shell::executable_path(), ZANDRELO_BUILD_RESOURCES);
  const app::AppHandle app = shell::application_folders(resources);
  std::vector<crypto::Ed25519PublicKey> trusted(dictionaries::TRUSTED_PACKAGE_KEYS.begin(),
                                                dictionaries::TRUSTED_PACKAGE_KEYS.end());
  trusted.insert(trusted.end(), options->trusted_keys.begin(), options->trusted_keys.end());
  app::setup_app(app, states.managed(), trusted);

  auto server = devserver::DevServer::create(*context, app, states.managed());
  if (!server) shell::fatal_startup_error(std::string(devserver::kStopPrefix) + server.error().message());
  if (auto port = (*server)->listen(options->port); !port)
    shell::fatal_startup_error(std::string(devserver::kStopPrefix) + port.error().message());

  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_unix_signal_add(SIGINT, quit_loop, loop);
  g_unix_signal_add(SIGTERM, quit_loop, loop);
  std::printf("%s\n", (*server)->ready_line().c_str());
  std::fflush(stdout);
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
  return 0;
}
