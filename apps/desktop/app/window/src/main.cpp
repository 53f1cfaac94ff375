// zandrelo: the desktop application. Reads no command-line argument.
//
// Start-up, in this order: the three managed states (the storage state
// builds at once: data folder, local key, database; it never stops
// start-up); the context, built on a thread with an 8 MiB stack; the window
// "main" loading zandrelo://app/index.html; then, once the main loop runs,
// the start-up work (setup_app) exactly once, before the first call is
// served (calls sent meanwhile wait). Closing the window ends the process
// with 0; a fatal start-up error writes its message to stderr and ends it
// with 101.
#include <gtk/gtk.h>

#include <string>

#include "zandrelo/app/setup.hpp"
#include "zandrelo/assets/asset_table.hpp"
#include "zandrelo/dictionaries/package.hpp"
#include "zandrelo/shell/startup.hpp"
#include "zandrelo/shell/states.hpp"
#include "zandrelo/window/app_window.hpp"

namespace {

using namespace zandrelo;

struct Running {
  app::AppHandle app;
  shell::ApplicationStates* states = nullptr;
  window::AppWindow* window = nullptr;
};

gboolean run_setup(gpointer data) {
  auto* running = static_cast<Running*>(data);
  app::setup_app(running->app, running->states->managed(), dictionaries::TRUSTED_PACKAGE_KEYS);
  running->window->mark_ready();
  return G_SOURCE_REMOVE;
}

}  // namespace

int main() {
  const std::string identifier(shell::kIdentifier);
  g_set_prgname(identifier.c_str());  // the window's class: it.zandrelo.desktop.desktop finds it
  g_set_application_name(std::string(shell::kProductName).c_str());

  // The states first, before anything of the window: the storage state
  // never fails, whatever it meets is kept for storage_status.
  shell::ApplicationStates states;

  auto context = shell::build_context_on_thread(assets::front_end_assets());
  if (!context) shell::fatal_startup_error(context.error().message());

  if (!gtk_init_check(nullptr, nullptr)) {
    shell::fatal_startup_error(shell::StartupError{shell::StartupError::Kind::NoScreen, 0}.message());
  }

  Running running;
  running.app = shell::application_folders(shell::resource_folder(shell::executable_path(), ZANDRELO_BUILD_RESOURCES));
  running.states = &states;

  auto main_window = window::AppWindow::create(
      {&*context, &running.app, &states.managed(), window::default_profile_folder(running.app.application_data)});
  if (!main_window) shell::fatal_startup_error(shell::StartupError{shell::StartupError::Kind::NoWindow, 0}.message());
  running.window = main_window.get();
  main_window->on_closed = [] { gtk_main_quit(); };
  main_window->show_and_load();

  g_idle_add_full(G_PRIORITY_HIGH_IDLE, run_setup, &running, nullptr);
  gtk_main();
  return shell::kExitClosed;
}
