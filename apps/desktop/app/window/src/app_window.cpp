/*
 * Builds the GTK window and its web view, and routes every signal to one shared State. A bridge
 * message becomes a PendingCall that waits in the queue until mark_ready or goes straight to
 * State::serve. serve answers platform operations and calls from foreign pages on the window
 * thread, and posts application commands to the CommandWorker, whose answer returns to the window
 * thread and is sent through a shared ReplyHandle. on_decide_policy judges navigations with
 * decide_navigation, downloads get a native save dialog, and button presses and dropped file paths
 * are recorded in State for WindowPlatform. on_destroy marks the state closed and clears the view,
 * which later calls observe.
 */
#include "zandrelo/window/app_window.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "asset_scheme.hpp"
#include "command_worker.hpp"
#include "window_platform.hpp"
#include "window_texts.hpp"
#include "zandrelo/shell/bridge.hpp"
#include "zandrelo/shell/navigation.hpp"

namespace zandrelo::window {
namespace {

// One reply of the bridge, answered once; the last copy of a responder that
// never answered releases it unanswered.
class ReplyHandle {
 public:
  // Takes its own references to the reply and the JS context, so both stay valid after the signal
  // handler returns, until the last shared_ptr copy goes.
  ReplyHandle(WebKitScriptMessageReply* reply, JSCContext* js)
      : reply_(webkit_script_message_reply_ref(reply)), js_(JSC_CONTEXT(g_object_ref(js))) {}
  ~ReplyHandle() {
    webkit_script_message_reply_unref(reply_);
    g_object_unref(js_);
  }
  ReplyHandle(const ReplyHandle&) = delete;
  ReplyHandle& operator=(const ReplyHandle&) = delete;

  // A second send is ignored, so the page only ever sees the first answer.
  void send(const app::Answer& answer) {
    if (sent_) return;
    sent_ = true;
    // The answer reaches the page as an object holding the ok flag and the body string, under
    // field names shared with the page's script.
    JSCValue* object = jsc_value_new_object(js_, nullptr, nullptr);
    JSCValue* ok = jsc_value_new_boolean(js_, answer.ok);
    // The body goes through GBytes with its explicit size, so the string is built from exactly
    // body.size() bytes.
    GBytes* bytes = g_bytes_new(answer.body.data(), answer.body.size());
    JSCValue* body = jsc_value_new_string_from_bytes(js_, bytes);
    g_bytes_unref(bytes);
    const std::string ok_field(shell::kReplyOkField);
    const std::string body_field(shell::kReplyBodyField);
    jsc_value_object_set_property(object, ok_field.c_str(), ok);
    jsc_value_object_set_property(object, body_field.c_str(), body);
    webkit_script_message_reply_return_value(reply_, object);
    g_object_unref(body);
    g_object_unref(ok);
    g_object_unref(object);
  }

 private:
  WebKitScriptMessageReply* reply_;
  JSCContext* js_;
  bool sent_ = false;
};

// from_application_pages is fixed when the message arrives and does not change while the call
// waits in the queue.
struct PendingCall {
  std::string name;
  std::string arguments;
  bool from_application_pages = false;
  std::shared_ptr<ReplyHandle> reply;
};

// Copies a string property as bytes with its length. A missing or non-string property gives
// nullopt, and a null data pointer gives an empty string.
std::optional<std::string> string_property(JSCValue* object, std::string_view name) {
  const std::string key(name);
  JSCValue* property = jsc_value_object_get_property(object, key.c_str());
  std::optional<std::string> text;
  if (property != nullptr && jsc_value_is_string(property)) {
    if (GBytes* bytes = jsc_value_to_string_as_bytes(property)) {
      gsize size = 0;
      const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
      text = std::string(data == nullptr ? "" : data, size);
      g_bytes_unref(bytes);
    }
  }
  // The property getter returns a new reference, which is released whether or not the property was
  // a string.
  if (property != nullptr) g_object_unref(property);
  return text;
}

}  // namespace

// Every signal handler receives a raw pointer to this State. AppWindow owns it, so it lives
// exactly as long as the AppWindow.
struct AppWindow::State {
  WindowOptions options;
  AppWindow* owner = nullptr;
  GtkWidget* window = nullptr;
  WebKitWebsiteDataManager* data_manager = nullptr;
  WebKitWebContext* web_context = nullptr;
  WebKitUserContentManager* content = nullptr;
  WebKitWebView* view = nullptr;
  // press and dropped are read by WindowPlatform through the pointers it was given in create.
  LastPress press;
  std::vector<std::string> dropped;
  std::unique_ptr<WindowPlatform> platform;
  // ready turns true only in mark_ready, and closed only in on_destroy.
  bool ready = false;
  bool closed = false;
  // Holds the calls that arrived before ready, in arrival order.
  std::deque<PendingCall> queue;
  // Last member but one: it goes first, waiting for the command that runs.
  std::unique_ptr<CommandWorker> worker = std::make_unique<CommandWorker>();

  ~State() {
    // Resetting the worker first means the worker is gone before the window and the GObjects below
    // are released.
    worker.reset();
    // After on_destroy the widget no longer exists, so it is destroyed here only while the window
    // is still open.
    if (window != nullptr && !closed) gtk_widget_destroy(window);
    if (content != nullptr) g_object_unref(content);
    if (web_context != nullptr) g_object_unref(web_context);
    if (data_manager != nullptr) g_object_unref(data_manager);
  }

  // True only while the view's current URI passes is_app_uri. After on_destroy the view is null
  // and this is false.
  bool shows_application() const {
    const char* uri = view == nullptr ? nullptr : webkit_web_view_get_uri(view);
    return uri != nullptr && shell::is_app_uri(uri);
  }

  // Platform operations (dialogs, window moves) stay on the window's thread;
  // every command goes to the worker, one at a time in the order sent, and
  // is answered on the window's thread when it is done, so the window keeps
  // drawing meanwhile. Only the worker touches the managed states.
  void serve(PendingCall call) {
    // services and caller are built for each call from the options and from the platform owned by
    // State.
    const shell::CallServices services{options.app, options.states, &options.context->permissions, platform.get()};
    const shell::Caller caller{options.context->window.label, call.from_application_pages};
    // Platform operations, and any call from a page outside the application's origin, go to
    // route_call on this thread. The reply is sent whenever route_call invokes the callback, which
    // for a dialog is when it closes.
    if (shell::is_platform_operation(call.name) || !call.from_application_pages) {
      auto reply = call.reply;
      shell::route_call(call.name, call.arguments, caller, services,
                        [reply](app::Answer answer) { reply->send(answer); });
      return;
    }
    // The call moves into a shared_ptr so that the worker job and the completion closure share one
    // PendingCall, and with it one ReplyHandle.
    auto shared = std::make_shared<PendingCall>(std::move(call));
    // The label is copied into a std::string so the job owns its own copy. The job runs route_call
    // and returns the closure that answers.
    worker->post([shared, services, label = std::string(caller.window_label)]() -> std::function<void()> {
      // If route_call never invoked the callback, answer stays empty and the closure sends
      // nothing.
      std::optional<app::Answer> answer;
      shell::route_call(shared->name, shared->arguments, shell::Caller{label, true}, services,
                        [&answer](app::Answer a) { answer = std::move(a); });
      // The reply object belongs to the window's thread: it is answered and
      // let go there.
      return [shared, answer = std::move(answer)]() mutable {
        if (answer) shared->reply->send(*answer);
        // Dropping the last reference here releases the ReplyHandle, and its WebKit references, on
        // the window thread.
        shared.reset();
      };
    });
  }
};

namespace {

using State = AppWindow::State;

gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                           gpointer data) {
  auto* state = static_cast<State*>(data);
  // The handle is created first, so every path below, including a malformed message, can answer
  // through it.
  auto handle = std::make_shared<ReplyHandle>(reply, jsc_value_get_context(value));
  std::optional<std::string> name;
  std::optional<std::string> arguments;
  if (jsc_value_is_object(value)) {
    name = string_property(value, shell::kMessageCommandField);
    arguments = string_property(value, shell::kMessageArgumentsField);
  }
  // A message that is not an object, or lacks either string field, is answered with the
  // invalid-message failure at once, even before mark_ready.
  if (!name || !arguments) {
    handle->send(app::failure_answer(shell::kInvalidMessageText));
    return TRUE;
  }
  // The origin is judged when the call arrives: the page that sent it.
  PendingCall call{std::move(*name), std::move(*arguments), state->shows_application(), std::move(handle)};
  // Before mark_ready the call waits in the queue. After it, the call is served immediately.
  if (!state->ready) {
    state->queue.push_back(std::move(call));
  } else {
    state->serve(std::move(call));
  }
  return TRUE;
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer data) {
  auto* state = static_cast<State*>(data);
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    return FALSE;  // responses: WebKit's own handling
  }
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  // A request without a URI is judged as the empty string.
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const guint modifiers = webkit_navigation_action_get_modifiers(action);
  // The mouse button and the modifier keys let decide_navigation tell a plain link click from a
  // modified or middle click. Meta and Super both count as meta.
  const shell::NavigationRequest request{
      .uri = uri == nullptr ? "" : uri,
      .new_window = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION,
      .link_click = webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED,
      .mouse_button = webkit_navigation_action_get_mouse_button(action),
      .ctrl = (modifiers & GDK_CONTROL_MASK) != 0,
      .shift = (modifiers & GDK_SHIFT_MASK) != 0,
      .alt = (modifiers & GDK_MOD1_MASK) != 0,
      .meta = (modifiers & (GDK_META_MASK | GDK_SUPER_MASK)) != 0,
  };
  // Each verdict ends the decision here by returning TRUE. OpenExternally ignores the navigation
  // in the view and hands the URI to the platform's open_url.
  switch (shell::decide_navigation(request, state->options.context->permissions)) {
    case shell::NavigationVerdict::Allow:
      webkit_policy_decision_use(decision);
      return TRUE;
    case shell::NavigationVerdict::Download:
      webkit_policy_decision_download(decision);
      return TRUE;
    case shell::NavigationVerdict::OpenExternally:
      webkit_policy_decision_ignore(decision);
      state->platform->open_url(std::string(request.uri));
      return TRUE;
    case shell::NavigationVerdict::Refuse:
      break;
  }
  // A refused navigation is ignored in the view. Its URI goes only to on_navigation_refused, and
  // only when that callback is set.
  webkit_policy_decision_ignore(decision);
  if (state->owner->on_navigation_refused) state->owner->on_navigation_refused(std::string(request.uri));
  return TRUE;
}

gboolean on_button_press(GtkWidget*, GdkEventButton* event, gpointer data) {
  auto* state = static_cast<State*>(data);
  // The last press is recorded in root coordinates with its timestamp, and WindowPlatform reads it
  // through its pointer.
  state->press = LastPress{true, static_cast<int>(event->button), static_cast<int>(event->x_root),
                           static_cast<int>(event->y_root), event->time};
  return FALSE;  // the page gets the press as usual
}

// The page sees a dropped file without its path: the paths are kept here,
// before WebKit hands the drop to the page, and given to it when it asks.
// Anything that is not a local file (a link, a text) leaves the list empty.
void on_drag_data_received(GtkWidget*, GdkDragContext*, gint, gint, GtkSelectionData* data, guint, guint,
                           gpointer user) {
  auto* state = static_cast<State*>(user);
  // Each drop replaces the earlier list. A URI that g_filename_from_uri cannot turn into a local
  // path is skipped.
  state->dropped.clear();
  gchar** uris = data == nullptr ? nullptr : gtk_selection_data_get_uris(data);
  for (gchar** uri = uris; uri != nullptr && *uri != nullptr; ++uri) {
    if (gchar* path = g_filename_from_uri(*uri, nullptr, nullptr)) {
      state->dropped.emplace_back(path);
      g_free(path);
    }
  }
  // g_strfreev does nothing when given null, so a drop with no URIs needs no extra check.
  g_strfreev(uris);
}

// A file the page generates (a blob: of its own origin) is saved where the
// user chooses.
void on_download_chosen(GtkNativeDialog* dialog, gint response, gpointer data) {
  auto* download = static_cast<WebKitDownload*>(data);
  // Only an accepted response yields a destination. Cancelling or closing the dialog cancels the
  // download.
  gchar* uri = response == GTK_RESPONSE_ACCEPT ? gtk_file_chooser_get_uri(GTK_FILE_CHOOSER(dialog)) : nullptr;
  if (uri != nullptr) {
    // Overwriting is allowed because the chooser was set to confirm overwrites with the user.
    webkit_download_set_allow_overwrite(download, TRUE);  // the chooser asked already
    webkit_download_set_destination(download, uri);
    g_free(uri);
  } else {
    webkit_download_cancel(download);
  }
  // Releases the download reference taken when the dialog was connected, and the chooser itself.
  g_object_unref(download);
  g_object_unref(dialog);
}

gboolean on_decide_destination(WebKitDownload* download, gchar* suggested, gpointer data) {
  auto* state = static_cast<State*>(data);
  const std::string title(kSaveFileTitle);
  const std::string accept(kSaveLabel);
  const std::string cancel(kCancelLabel);
  // The chooser is modal to the window and starts from WebKit's suggested name, when there is one.
  GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
      title.c_str(), GTK_WINDOW(state->window), GTK_FILE_CHOOSER_ACTION_SAVE, accept.c_str(), cancel.c_str());
  gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(chooser), TRUE);
  if (suggested != nullptr) gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), suggested);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
  // An extra reference keeps the download alive until the dialog answers in on_download_chosen.
  g_signal_connect(chooser, "response", G_CALLBACK(on_download_chosen), g_object_ref(download));
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
  // TRUE tells WebKit that the destination will be set later, in on_download_chosen.
  return TRUE;
}

void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer data) {
  // Each download gets its own destination handler, with the State pointer passed on so the
  // chooser has a parent window.
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), data);
}

void on_destroy(GtkWidget*, gpointer data) {
  auto* state = static_cast<State*>(data);
  // closed stops ~State from destroying the widget a second time. The null view makes
  // shows_application false from now on.
  state->closed = true;
  state->view = nullptr;
  if (state->owner->on_closed) state->owner->on_closed();
}

GdkPixbuf* window_icon(const shell::WindowIconPixels& pixels) {
  // The pixel data is RGBA, 8 bits per channel, square at kWindowIconSize, with a rowstride of 4
  // bytes per pixel. No destroy function is given, so the pixbuf uses the context's pixels in
  // place.
  return gdk_pixbuf_new_from_data(pixels.data(), GDK_COLORSPACE_RGB, TRUE, 8, shell::kWindowIconSize,
                                  shell::kWindowIconSize, shell::kWindowIconSize * 4, nullptr, nullptr);
}

}  // namespace

std::optional<std::filesystem::path> default_profile_folder(
    const std::optional<std::filesystem::path>& application_data) {
  // With no application-data folder the result is nullopt, which create turns into an ephemeral
  // profile.
  if (!application_data) return std::nullopt;
  return *application_data / "webview";
}

// The back-pointer lets the handlers reach on_navigation_refused and on_closed.
AppWindow::AppWindow(std::unique_ptr<State> state) : state_(std::move(state)) { state_->owner = this; }

AppWindow::~AppWindow() = default;

std::unique_ptr<AppWindow> AppWindow::create(const WindowOptions& options) {
  // Objects are created in dependency order: data manager, web context, content manager, view,
  // then window. The signals are connected last.
  auto state = std::make_unique<State>();
  state->options = options;
  const shell::AppContext& context = *options.context;
  const shell::WindowSettings& settings = context.window;

  // A persistent profile, unless there is no folder for one.
  if (options.profile_folder) {
    const std::string data = options.profile_folder->string();
    // The cache is kept inside the profile folder, in "cache".
    const std::string cache = (*options.profile_folder / "cache").string();
    state->data_manager =
        webkit_website_data_manager_new("base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr);
  } else {
    state->data_manager = webkit_website_data_manager_new_ephemeral();
  }
  state->web_context = webkit_web_context_new_with_website_data_manager(state->data_manager);
  // The asset scheme is registered on this context before the view that uses it is created.
  register_asset_scheme(state->web_context, &context);

  state->content = webkit_user_content_manager_new();
  const std::string handler(shell::kMessageHandlerName);
  // The handler is registered under the same name that forms the signal detail connected below.
  webkit_user_content_manager_register_script_message_handler_with_reply(state->content, handler.c_str(), nullptr);

  WebKitSettings* web_settings = webkit_settings_new();
  // Scripts follow the settings. Pages cannot open windows by themselves, and developer tools and
  // back-forward gestures are off.
  webkit_settings_set_enable_javascript(web_settings, settings.scripts_enabled);
  webkit_settings_set_javascript_can_open_windows_automatically(web_settings, FALSE);
  webkit_settings_set_enable_developer_extras(web_settings, FALSE);
  webkit_settings_set_enable_back_forward_navigation_gestures(web_settings, FALSE);
  state->view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", state->web_context,
                                             "user-content-manager", state->content, "settings", web_settings,
                                             nullptr));
  // Only the local reference to the settings is released here.
  g_object_unref(web_settings);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  state->window = window;
  const std::string title(settings.title);
  gtk_window_set_title(GTK_WINDOW(window), title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window), settings.width, settings.height);
  // Only the minimum size is set as a hint, so the window has no maximum.
  GdkGeometry limits{};
  limits.min_width = settings.min_width;
  limits.min_height = settings.min_height;
  gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &limits, GDK_HINT_MIN_SIZE);
  gtk_window_set_resizable(GTK_WINDOW(window), settings.resizable);
  gtk_window_set_decorated(GTK_WINDOW(window), settings.decorated);
  // window_icon may return null, and then the window gets no icon.
  if (GdkPixbuf* icon = window_icon(*context.icon)) {
    gtk_window_set_icon(GTK_WINDOW(window), icon);
    g_object_unref(icon);
  }
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(state->view));
  // WindowPlatform receives pointers into State for the last press and the dropped paths.
  state->platform = std::make_unique<WindowPlatform>(GTK_WINDOW(window), &state->press, &state->dropped);

  // The raw pointer stays valid after State moves into the AppWindow, because moving a unique_ptr
  // does not move the object it owns.
  State* raw = state.get();
  const std::string signal = "script-message-with-reply-received::" + handler;
  g_signal_connect(state->content, signal.c_str(), G_CALLBACK(on_script_message), raw);
  g_signal_connect(state->view, "decide-policy", G_CALLBACK(on_decide_policy), raw);
  g_signal_connect(state->view, "button-press-event", G_CALLBACK(on_button_press), raw);
  g_signal_connect(state->view, "drag-data-received", G_CALLBACK(on_drag_data_received), raw);
  g_signal_connect(state->web_context, "download-started", G_CALLBACK(on_download_started), raw);
  g_signal_connect(window, "destroy", G_CALLBACK(on_destroy), raw);
  return std::unique_ptr<AppWindow>(new AppWindow(std::move(state)));
}

void AppWindow::show_and_load() {
  gtk_widget_show_all(state_->window);
  const std::string start(shell::kAppStartUri);
  // Calls the page sends once it loads wait in the queue until mark_ready.
  webkit_web_view_load_uri(state_->view, start.c_str());
}

void AppWindow::mark_ready() {
  // ready is set before the queue is drained. The queued calls are then passed to serve from the
  // front, in arrival order.
  state_->ready = true;
  while (!state_->queue.empty()) {
    PendingCall call = std::move(state_->queue.front());
    state_->queue.pop_front();
    state_->serve(std::move(call));
  }
}

std::size_t AppWindow::waiting_calls() const { return state_->queue.size(); }

// Gives nullptr once the window has been destroyed, rather than a pointer to a widget that is
// gone.
GtkWindow* AppWindow::gtk_window() const { return state_->closed ? nullptr : GTK_WINDOW(state_->window); }

// Null after on_destroy.
WebKitWebView* AppWindow::web_view() const { return state_->view; }

}  // namespace zandrelo::window
