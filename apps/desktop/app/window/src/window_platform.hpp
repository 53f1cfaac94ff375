// The platform operations of the real window: GTK's window controls, file
// choosers and message dialogs. Reached only through route_call, after the
// permission authority.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <string>
#include <vector>

#include "zandrelo/shell/bridge.hpp"

namespace zandrelo::window {

// The last press of a mouse button in the web view: what a move-drag
// started by the page needs.
struct LastPress {
  bool known = false;
  int button = 0;
  int x_root = 0;
  int y_root = 0;
  std::uint32_t time = 0;
};

class WindowPlatform final : public shell::PlatformHost {
 public:
  WindowPlatform(GtkWindow* window, const LastPress* press, const std::vector<std::string>* dropped)
      : window_(window), press_(press), dropped_(dropped) {}

  void open_file(const shell::OpenFileRequest& request, app::Responder respond) override;
  void save_file(const shell::SaveFileRequest& request, app::Responder respond) override;
  void minimize() override;
  void toggle_maximize() override;
  void close() override;
  void start_dragging() override;
  void open_url(const std::string& url) override;
  void alert(const shell::PromptRequest& request) override;
  void confirm(const shell::PromptRequest& request, app::Responder respond) override;
  void dropped_files(app::Responder respond) override;

 private:
  GtkWindow* window_;
  const LastPress* press_;
  const std::vector<std::string>* dropped_;  // the paths of the last drop on the web view
};

}  // namespace zandrelo::window
