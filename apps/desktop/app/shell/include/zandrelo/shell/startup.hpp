// zandrelo/shell/startup.hpp — the pieces of start-up that are not the
// window: the context built on a thread of its own, the folders, and the
// fatal-error exit.
//
//   auto context = build_context_on_thread(assets::front_end_assets());
//   if (!context) fatal_startup_error(context.error().message());  // stderr, exit 101
//   app::AppHandle app = application_folders(resource_folder(executable_path()));
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "zandrelo/app/dispatcher.hpp"
#include "zandrelo/assets/asset_table.hpp"
#include "zandrelo/shell/configuration.hpp"

namespace zandrelo::shell {

// Exit codes: the window closed, or a fatal error at start-up.
inline constexpr int kExitClosed = 0;
inline constexpr int kExitFatal = 101;

// The context-creation thread's stack: 8 MiB.
inline constexpr std::size_t kContextThreadStack = 8u * 1024u * 1024u;

// Why start-up cannot go on; message() is the line fatal_startup_error writes.
struct StartupError {
  enum class Kind : std::uint8_t {
    // The context thread could not be set up, started or waited for;
    // `error` is the pthread call's code:
    // "impossibile avviare il thread di creazione del contesto: <step>: <system text>",
    // the step being "attributi", "dimensione dello stack", "creazione" or "attesa".
    ThreadAttributes,
    StackSize,
    ThreadStart,
    ThreadJoin,
    // The thread ran but made no context:
    // "creazione del contesto dell'applicazione fallita".
    NoContext,
    // The window's: "avvio dell'applicazione fallito: nessuno schermo disponibile per la finestra".
    NoScreen,
    // The window's: "avvio dell'applicazione fallito: finestra non creata".
    NoWindow,
  };

  Kind kind = Kind::NoContext;
  int error = 0;  // the thread kinds only

  [[nodiscard]] std::string message() const;

  friend bool operator==(const StartupError&, const StartupError&) = default;
};

// Runs `job` on a new thread with a stack of `stack_bytes` and waits for it.
[[nodiscard]] tl::expected<void, StartupError> run_on_own_thread(std::size_t stack_bytes,
                                                                 const std::function<void()>& job);

// Runs build_app_context on a new thread with an 8 MiB stack and waits for
// it without a time limit.
[[nodiscard]] tl::expected<AppContext, StartupError> build_context_on_thread(const assets::EmbeddedAssetTable& table);

// Writes the message and one line break to stderr and ends the process
// with kExitFatal.
[[noreturn]] void fatal_startup_error(std::string_view message);

// This executable's path (/proc/self/exe), or nothing.
[[nodiscard]] std::optional<std::filesystem::path> executable_path();

// Where the resources are (dictionaries/, ner/):
//   - an installed executable <prefix>/bin/zandrelo: <prefix>/share/zandrelo;
//   - otherwise `build_tree_resources` (the build tree's resources/), when
//     the build gave one;
//   - otherwise resources/ beside the executable.
[[nodiscard]] std::optional<std::filesystem::path> resource_folder(
    const std::optional<std::filesystem::path>& executable, const std::optional<std::filesystem::path>& build_tree_resources);

// The application handle: the resources and the application-data folder of
// the identifier ($XDG_DATA_HOME/it.zandrelo.desktop, else
// ~/.local/share/it.zandrelo.desktop).
[[nodiscard]] app::AppHandle application_folders(std::optional<std::filesystem::path> resources);

}  // namespace zandrelo::shell
