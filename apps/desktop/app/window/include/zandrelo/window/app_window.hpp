// zandrelo/window/app_window.hpp — the window "main": a frameless GTK 3
// window with a WebKitGTK web view showing the embedded front end.
//
// Invariants (the functions that keep them in brackets):
//   1. The web view loads nothing but zandrelo://app/...: the scheme answers
//      from the asset table only (asset_scheme.cpp), and every navigation,
//      in the main frame or a frame, outside that origin is refused or handed
//      to the system's handler (on_decide_policy, by decide_navigation).
//   2. A call through the bridge is served only while the web view shows the
//      application's origin, and only through route_call: the dispatcher
//      or a platform operation the authority grants (on_script_message).
//   3. Calls are served one at a time on the main thread, in the order they
//      came; calls that come before `mark_ready` wait in a queue and are
//      served, in order, when it is called (mark_ready). None is refused
//      for coming early.
//   4. Every call is answered exactly once, a dialog's when it closes.
//   5. The web view's profile is persistent when a data folder is given:
//      local storage survives a restart of the window.
//
//   auto window = AppWindow::create({&context, &app, &states.managed(), profile});
//   window->show_and_load();          // zandrelo://app/index.html
//   setup_app(...);
//   window->mark_ready();
//   gtk_main();                       // ends when the window is closed
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "zandrelo/app/dispatcher.hpp"
#include "zandrelo/shell/configuration.hpp"

typedef struct _GtkWindow GtkWindow;
typedef struct _WebKitWebView WebKitWebView;

namespace zandrelo::window {

struct WindowOptions {
  const shell::AppContext* context = nullptr;
  const app::AppHandle* app = nullptr;
  app::ManagedStates* states = nullptr;
  // The web view's data folder (local storage and the rest); nothing gives
  // a profile that lives only as long as the window.
  std::optional<std::filesystem::path> profile_folder;
};

class AppWindow {
 public:
  // After gtk_init. Creates the window and its web view, not yet shown.
  static std::unique_ptr<AppWindow> create(const WindowOptions& options);
  ~AppWindow();
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;

  void show_and_load();
  // From now on calls are served; the queued ones first.
  void mark_ready();
  // Calls that arrived before mark_ready and wait.
  [[nodiscard]] std::size_t waiting_calls() const;

  // Called for every refused navigation (the tests look; nothing is logged,
  // since a URL may carry the user's data).
  std::function<void(const std::string& uri)> on_navigation_refused;
  // Called once when the window is gone (closed by the user or the page).
  std::function<void()> on_closed;

  [[nodiscard]] GtkWindow* gtk_window() const;
  [[nodiscard]] WebKitWebView* web_view() const;

  struct State;

 private:
  explicit AppWindow(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// The web view's data folder for the identifier: A/webview, A being the
// application-data folder ($XDG_DATA_HOME/it.zandrelo.desktop, else
// ~/.local/share/it.zandrelo.desktop); nothing without one.
[[nodiscard]] std::optional<std::filesystem::path> default_profile_folder(
    const std::optional<std::filesystem::path>& application_data);

}  // namespace zandrelo::window
