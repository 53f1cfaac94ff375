// The real window under Xvfb: the page loads from the custom scheme under
// its policy, calls answer through the bridge (and wait for the start-up
// work), navigations elsewhere are refused, a screenshot is written, and
// local storage survives a restart. tests/window_smoke.sh runs the two
// phases as two processes sharing one temporary home:
//   1. WindowSmoke.*               (writes a value into local storage)
//   2. WindowSmokeRestart.*        (reads it back)
// Waiting is bounded by events, not by time; a hung web view ends the test
// through CTest's time-out.
#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "fakes.hpp"
#include "zandrelo/app/setup.hpp"
#include "zandrelo/assets/asset_table.hpp"
#include "zandrelo/dictionaries/package.hpp"
#include "zandrelo/ner/location.hpp"
#include "zandrelo/shell/startup.hpp"
#include "zandrelo/shell/states.hpp"
#include "zandrelo/storage/file_system.hpp"
#include "zandrelo/window/app_window.hpp"

namespace {

using namespace zandrelo;

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

void run_until(const std::function<bool()>& done) {
  while (!done()) g_main_context_iteration(nullptr, TRUE);
}

// A page running in one window, as the application builds it.
class RunningWindow {
 public:
  explicit RunningWindow(bool ready_at_once = true) {
    context_ = *shell::build_context_on_thread(assets::front_end_assets());
    app_ = shell::application_folders(std::nullopt);
    states_ = std::make_unique<shell::ApplicationStates>(
        app::StorageSetup{app::process_environment(), keyring_, protection_, storage::system_file_system()});
    window_ = window::AppWindow::create(
        {&context_, &app_, &states_->managed(), window::default_profile_folder(app_.application_data)});
    window_->on_navigation_refused = [this](const std::string& uri) { refused.push_back(uri); };
    window_->on_closed = [this] { closed = true; };
    g_signal_connect(window_->web_view(), "load-changed", G_CALLBACK(on_load_changed), this);
    g_signal_connect(window_->web_view(), "load-failed", G_CALLBACK(on_load_failed), this);
    window_->show_and_load();
    if (ready_at_once) make_ready();
  }

  void make_ready() {
    app::setup_app(app_, states_->managed(), dictionaries::TRUSTED_PACKAGE_KEYS);
    window_->mark_ready();
  }

  void wait_for_load() {
    run_until([this] { return loads_finished > 0 || load_failed; });
    ASSERT_FALSE(load_failed) << "the page did not load";
  }

  // Runs `body` as an async function in the page; its result as JSON text.
  struct Script {
    bool done = false;
    std::string json;
    std::string error;
  };
  std::shared_ptr<Script> start_script(const std::string& body) {
    auto script = std::make_shared<Script>();
    auto* keep = new std::shared_ptr<Script>(script);
    webkit_web_view_call_async_javascript_function(window_->web_view(), body.c_str(), -1, nullptr, nullptr, nullptr,
                                                   nullptr, on_script_done, keep);
    return script;
  }
  std::string script(const std::string& body) {
    auto s = start_script(body);
    run_until([&] { return s->done; });
    EXPECT_TRUE(s->error.empty()) << s->error << " in: " << body;
    return s->json;
  }

  std::string uri() const {
    const char* u = webkit_web_view_get_uri(window_->web_view());
    return u == nullptr ? "" : u;
  }

  window::AppWindow& window() { return *window_; }

  std::vector<std::string> refused;
  bool closed = false;
  int loads_finished = 0;
  bool load_failed = false;

 private:
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
    if (event == WEBKIT_LOAD_FINISHED) ++static_cast<RunningWindow*>(self)->loads_finished;
  }
  static gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, gpointer self) {
    // A navigation we refused also ends a load; only the page's own fails count.
    if (!g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE)) {
      static_cast<RunningWindow*>(self)->load_failed = true;
    }
    return FALSE;
  }
  static void on_script_done(GObject* view, GAsyncResult* result, gpointer data) {
    std::unique_ptr<std::shared_ptr<Script>> keep(static_cast<std::shared_ptr<Script>*>(data));
    Script& script = **keep;
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
    if (value == nullptr) {
      script.error = error != nullptr ? error->message : "no value";
      g_clear_error(&error);
    } else {
      if (jsc_value_is_undefined(value)) {
        script.json = "undefined";
      } else {
        char* json = jsc_value_to_json(value, 0);
        script.json = json == nullptr ? "" : json;
        g_free(json);
      }
      g_object_unref(value);
    }
    script.done = true;
  }

  storage::testing::FakeCredentialStore keyring_;
  storage::testing::FakeDataProtection protection_;
  shell::AppContext context_;
  app::AppHandle app_;
  std::unique_ptr<shell::ApplicationStates> states_;
  std::unique_ptr<window::AppWindow> window_;
};

// The reply as [ok, body], so that the comparison does not hang on the
// order of the object's members.
std::string bridge_call(const std::string& message) {
  return "const r = await window.webkit.messageHandlers.zandrelo.postMessage(" + message +
         "); return [r.ok, r.body];";
}

class WindowSmoke : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "no display: run under xvfb-run -a"; }
};

TEST_F(WindowSmoke, ServesThePageTheBridgeAndNothingElse) {
  RunningWindow w(/*ready_at_once=*/false);
  w.wait_for_load();
  EXPECT_EQ(w.uri(), "zandrelo://app/index.html");

  // A call before the start-up work is done waits for it, and is answered.
  const std::size_t before = w.window().waiting_calls();
  auto early = w.start_script(bridge_call(R"({cmd: "comando_inesistente", args: "{}"})"));
  run_until([&] { return w.window().waiting_calls() > before; });
  EXPECT_FALSE(early->done);
  w.make_ready();
  run_until([&] { return early->done; });
  EXPECT_EQ(early->json, R"([false,"\"Comando sconosciuto: comando_inesistente\""])");
  EXPECT_EQ(w.window().waiting_calls(), 0u);

  // The bridge's own refusals.
  EXPECT_EQ(w.script(bridge_call(R"("testo")")), R"([false,"\"Messaggio non valido per il bridge.\""])");
  EXPECT_EQ(w.script(bridge_call(R"({cmd: "comando_inesistente", args: {}})")),
            R"([false,"\"Messaggio non valido per il bridge.\""])");
  EXPECT_EQ(w.script(bridge_call(R"({cmd: "platform.set_size", args: "{\"width\":10}"})")),
            R"([false,"\"Operazione non consentita: platform.set_size\""])");
  EXPECT_EQ(w.script(bridge_call(R"({cmd: "platform.open_url", args: "{\"url\":\"file:///etc/passwd\"}"})")),
            R"([false,"\"Operazione non consentita: platform.open_url\""])");
  // Nothing dropped yet: the page asks and gets an empty list.
  EXPECT_EQ(w.script(bridge_call(R"({cmd: "platform.dropped_files", args: "{}"})")), R"([true,"[]"])");

  // The policy header is in force: an inline script does not run, the
  // page's own scripts did.
  EXPECT_EQ(w.script("const s = document.createElement('script'); s.textContent = 'window.__inline = 1';"
                     "document.head.appendChild(s); return window.__inline === undefined;"),
            "true");
  EXPECT_EQ(w.script("return document.scripts.length > 0 && document.body !== null;"), "true");
#ifdef ZANDRELO_SMOKE_PLACEHOLDER
  // The placeholder page makes one call of its own and shows the answer.
  run_until([&] { return w.script("return document.body.dataset.answered ?? '';") != R"("")"; });
  EXPECT_EQ(w.script("return document.body.dataset.answered;"), R"("yes")");
#endif

  // Navigations away are refused; the page stays. (A file: URL from the
  // page is stopped by WebKit itself before it asks.)
  const std::vector<std::string> elsewhere = {"https://example.org/", "zandrelo://altro/index.html",
                                              "data:text/html,<p>altro</p>"};
  for (const std::string& target : elsewhere) {
    const std::size_t refused_before = w.refused.size();
    w.script("location.href = '" + target + "'; return true;");
    run_until([&] { return w.refused.size() > refused_before; });
    EXPECT_EQ(w.refused.back(), target);
    EXPECT_TRUE(w.uri().starts_with("zandrelo://app/")) << w.uri();
  }
  // ...while a route of the application's own loads (the page again).
  const int loads = w.loads_finished;
  w.script("location.href = 'zandrelo://app/documenti'; return true;");
  run_until([&] { return w.loads_finished > loads || w.load_failed; });
  EXPECT_EQ(w.uri(), "zandrelo://app/documenti");
  EXPECT_EQ(w.script(bridge_call(R"({cmd: "comando_inesistente", args: "{}"})")),
            R"([false,"\"Comando sconosciuto: comando_inesistente\""])");

  // A file the page generates is downloaded, not refused (the test cancels
  // it before the save dialog would open).
  struct Downloads {
    int started = 0;
    std::string uri;
  } downloads;
  const gulong download_handler = g_signal_connect(
      webkit_web_view_get_context(w.window().web_view()), "download-started",
      G_CALLBACK(+[](WebKitWebContext*, WebKitDownload* download, gpointer data) {
        auto* d = static_cast<Downloads*>(data);
        ++d->started;
        d->uri = webkit_uri_request_get_uri(webkit_download_get_request(download));
        webkit_download_cancel(download);
      }),
      &downloads);
  const std::size_t refused_before_download = w.refused.size();
  const std::string blob = w.script(
      "const url = URL.createObjectURL(new Blob(['testo ripristinato'], {type: 'text/plain'}));"
      "const a = document.createElement('a'); a.href = url; a.download = 'risposta_ripristinata.txt';"
      "document.body.appendChild(a); a.click(); a.remove(); return url;");
  run_until([&] { return downloads.started > 0 || w.refused.size() > refused_before_download; });
  EXPECT_EQ(downloads.started, 1);
  EXPECT_EQ("\"" + downloads.uri + "\"", blob);
  EXPECT_EQ(w.refused.size(), refused_before_download);
  g_signal_handler_disconnect(webkit_web_view_get_context(w.window().web_view()), download_handler);

  // The window as configured.
  int width = 0, height = 0;
  gtk_window_get_size(w.window().gtk_window(), &width, &height);
  EXPECT_EQ(width, 1440);
  EXPECT_EQ(height, 900);
  EXPECT_FALSE(gtk_window_get_decorated(w.window().gtk_window()));

  // A value for the restart.
  std::random_device random;
  const std::string value = "valore-" + std::to_string(random());
  EXPECT_EQ(w.script("localStorage.setItem('zandrelo-smoke', '" + value + "'); return localStorage.getItem('zandrelo-smoke');"),
            "\"" + value + "\"");
  const std::string state_file = env("ZANDRELO_SMOKE_STATE");
  if (!state_file.empty()) std::ofstream(state_file) << value;

  // The screenshot, as the window shows the page.
  const std::string screenshot = env("ZANDRELO_SMOKE_SCREENSHOT");
  if (!screenshot.empty()) {
    struct Shot {
      bool done = false;
      cairo_surface_t* surface = nullptr;
    } shot;
    w.script("location.href = 'zandrelo://app/index.html'; return true;");
    run_until([&] { return w.uri() == "zandrelo://app/index.html" && w.script("return document.readyState;") == R"("complete")"; });
#ifdef ZANDRELO_SMOKE_PLACEHOLDER
    run_until([&] { return w.script("return document.body.dataset.answered ?? '';") != R"("")"; });
#endif
    webkit_web_view_get_snapshot(
        w.window().web_view(), WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
        [](GObject* view, GAsyncResult* result, gpointer data) {
          auto* s = static_cast<Shot*>(data);
          s->surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(view), result, nullptr);
          s->done = true;
        },
        &shot);
    run_until([&] { return shot.done; });
    ASSERT_NE(shot.surface, nullptr);
    EXPECT_EQ(cairo_surface_write_to_png(shot.surface, screenshot.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(shot.surface);
  }

  // The page closes the window through the bridge, as its top bar does.
  w.start_script(bridge_call(R"({cmd: "platform.close", args: "{}"})"));
  run_until([&] { return w.closed; });
}

// The drop as GTK delivers it to the web view: the data of a uri-list, got
// here through a clipboard of our own, since GTK makes no selection data
// otherwise. WebKit's own handler is kept out: it wants a real drag.
struct DroppedUris {
  std::vector<std::string> uris;
};

void give_uris(GtkClipboard*, GtkSelectionData* data, guint, gpointer user) {
  const auto* dropped = static_cast<DroppedUris*>(user);
  std::vector<gchar*> list;
  for (const auto& uri : dropped->uris) list.push_back(const_cast<gchar*>(uri.c_str()));
  list.push_back(nullptr);
  gtk_selection_data_set_uris(data, list.data());
}

void stop_drop(GtkWidget* widget, GdkDragContext*, gint, gint, GtkSelectionData*, guint, guint, gpointer) {
  g_signal_stop_emission_by_name(widget, "drag-data-received");
}

TEST_F(WindowSmoke, ADroppedFileLoadsByItsPath) {
  RunningWindow w;
  w.wait_for_load();
  const std::string folder = env("HOME") + "/trascinati e lasciati";
  std::filesystem::create_directories(folder);
  const std::string file = folder + "/lettera è.txt";
  std::ofstream(file) << "Mario Rossi scrive.";

  gchar* file_uri = g_filename_to_uri(file.c_str(), nullptr, nullptr);
  DroppedUris dropped{{file_uri, "https://example.org/pagina"}};
  g_free(file_uri);
  GtkClipboard* clipboard = gtk_clipboard_get(gdk_atom_intern_static_string("ZANDRELO_SMOKE_DROP"));
  const GtkTargetEntry targets[] = {{const_cast<gchar*>("text/uri-list"), 0, 0}};
  ASSERT_TRUE(gtk_clipboard_set_with_data(clipboard, targets, 1, give_uris, nullptr, &dropped));
  GtkSelectionData* data = gtk_clipboard_wait_for_contents(clipboard, gdk_atom_intern_static_string("text/uri-list"));
  ASSERT_NE(data, nullptr);
  g_signal_connect(w.window().web_view(), "drag-data-received", G_CALLBACK(stop_drop), nullptr);
  g_signal_emit_by_name(w.window().web_view(), "drag-data-received", nullptr, 0, 0, data, 0u, 0u);
  gtk_selection_data_free(data);

  // Only the local file; the link is no file.
  EXPECT_EQ(w.script(bridge_call(R"({cmd: "platform.dropped_files", args: "{}"})")),
            R"([true,"[\")" + file + R"(\"]"])");
  // The page's drop on the upload area loads it as the file chooser would.
  // The page draws its upload area once its first answers are in.
  EXPECT_EQ(w.script("for (let i = 0; i < 400 && !document.querySelector('[data-testid=upload-area]'); i++)"
                     "  await new Promise((r) => setTimeout(r, 25));"
                     "const dt = new DataTransfer(); dt.items.add(new File(['x'], 'lettera.txt'));"
                     "document.querySelector('[data-testid=upload-area]').dispatchEvent("
                     "  new DragEvent('drop', {dataTransfer: dt, bubbles: true, cancelable: true}));"
                     "for (let i = 0; i < 400; i++) {"
                     "  const text = document.querySelector('textarea').value;"
                     "  if (text !== '') return text;"
                     "  await new Promise((r) => setTimeout(r, 25));"
                     "}"
                     "return 'nothing loaded: ' + (document.querySelector('[data-testid=error-box]')?.textContent ?? '');"),
            R"("Mario Rossi scrive.")");
}

// Former fault: every command ran on the window's thread, and the window
// drew nothing until it answered. A detection of 10 MB now runs on the
// worker: the page keeps getting animation frames meanwhile.
TEST_F(WindowSmoke, ALongDetectionLeavesTheWindowDrawing) {
  RunningWindow w;
  w.wait_for_load();
  EXPECT_EQ(w.script("const text = 'Mario Rossi, codice RSSMRA85T10A562S, scrive da Roma. '.repeat(200000);"
                     "const call = window.webkit.messageHandlers.zandrelo.postMessage("
                     "  {cmd: 'detect_entities', args: JSON.stringify({text})});"
                     "let answered = false; let ok = false;"
                     "call.then((r) => { answered = true; ok = r.ok; });"
                     "let frames = 0;"
                     "while (!answered) { await new Promise((r) => requestAnimationFrame(r)); frames++; }"
                     "return [ok, frames > 3];"),
            "[true,true]");
}

TEST_F(WindowSmoke, AForeignPageInTheViewGetsNoAnswer) {
  // Whatever shows in the view, only the application's origin is served:
  // a page of another origin cannot even be loaded.
  RunningWindow w;
  w.wait_for_load();
  webkit_web_view_load_html(w.window().web_view(), "<p>altro</p>", "https://example.org/");
  run_until([&] { return !w.refused.empty(); });
  EXPECT_EQ(w.refused.back(), "https://example.org/");
  EXPECT_TRUE(w.uri().starts_with("zandrelo://app/")) << w.uri();
}

class WindowSmokeRestart : public WindowSmoke {};

TEST_F(WindowSmokeRestart, LocalStorageSurvivesARestart) {
  const std::string state_file = env("ZANDRELO_SMOKE_STATE");
  if (state_file.empty()) GTEST_SKIP() << "run by window_smoke.sh after the first phase";
  std::ifstream in(state_file);
  std::string expected;
  std::getline(in, expected);
  ASSERT_FALSE(expected.empty()) << "the first phase left no value";
  RunningWindow w;
  w.wait_for_load();
  EXPECT_EQ(w.script("return localStorage.getItem('zandrelo-smoke');"), "\"" + expected + "\"");
}

}  // namespace
