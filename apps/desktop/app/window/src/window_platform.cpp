/*
 * Carries out the shell's platform calls on one GtkWindow. Window controls map straight to GTK
 * calls. File choosers and message dialogs open modal and return at once; a heap object carrying
 * the Responder goes to the "response" handler, which answers and frees it. start_dragging and
 * dropped_files read the last press and the last drop's paths through const pointers given at
 * construction, so those objects must outlive the platform.
 */
#include "window_platform.hpp"

#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "window_texts.hpp"
#include "zandrelo/app/diagnostics.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::window {
namespace {

// "pdf" -> "*.[pP][dD][fF]": GTK's patterns are case-sensitive, file names
// on the user's disk are not always lower case.
std::string any_case_pattern(const std::string& extension) {
  // Other example: "tar.gz" gives "*.[tT][aA][rR].[gG][zZ]"; the dot passes through unchanged.
  // Reading each byte as unsigned char keeps isalpha and tolower defined for bytes above 127.
  std::string pattern = "*.";
  for (const unsigned char c : extension) {
    if (std::isalpha(c) != 0) {
      pattern += '[';
      pattern += static_cast<char>(std::tolower(c));
      pattern += static_cast<char>(std::toupper(c));
      pattern += ']';
    } else if (c == '*' || c == '?' || c == '[' || c == ']' || c == '\\') {
      pattern += '[';
      pattern += static_cast<char>(c);
      pattern += ']';
    } else {
      pattern += static_cast<char>(c);
    }
  }
  return pattern;
}

// One GTK filter per entry, named as given, with a pattern for each extension; an empty list adds
// no filter.
void add_filters(GtkFileChooser* chooser, const std::vector<shell::FileFilter>& filters) {
  for (const shell::FileFilter& f : filters) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, f.name.c_str());
    for (const std::string& extension : f.extensions) gtk_file_filter_add_pattern(filter, any_case_pattern(extension).c_str());
    gtk_file_chooser_add_filter(chooser, filter);  // takes the floating reference
  }
}

// The chooser answers when it closes: the path, or null when cancelled. A
// path that is not UTF-8 could not travel as JSON text: it counts as
// cancelled.
struct ChooserJob {
  // Kept so the response handler can drop the reference that gtk_file_chooser_native_new returned.
  GtkFileChooserNative* chooser;
  app::Responder respond;
};

void on_chooser_response(GtkNativeDialog* dialog, gint response, gpointer data) {
  // Owning the job here frees it, and the Responder with it, when the handler returns, after the
  // answer was sent.
  std::unique_ptr<ChooserJob> job(static_cast<ChooserJob*>(data));
  std::optional<std::string> path;
  if (response == GTK_RESPONSE_ACCEPT) {
    // Only an accepted dialog yields a path; a cancel, a close or no file name all answer null.
    if (gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
      if (utf8::is_valid(name)) path = name;
      g_free(name);
    }
  }
  job->respond(shell::path_or_null(path));
  // Releases the only reference this code holds on the chooser, after it has answered.
  g_object_unref(job->chooser);
}

void run_chooser(GtkWindow* parent, GtkFileChooserAction action, const std::string& title, std::string_view accept,
                 const std::vector<shell::FileFilter>& filters, const std::optional<std::string>& name,
                 app::Responder respond) {
  const std::string accept_label(accept);
  const std::string cancel_label(kCancelLabel);
  GtkFileChooserNative* chooser =
      gtk_file_chooser_native_new(title.c_str(), parent, action, accept_label.c_str(), cancel_label.c_str());
  GtkFileChooser* files = GTK_FILE_CHOOSER(chooser);
  // A single, local file, so the chooser gives back one plain filename.
  gtk_file_chooser_set_select_multiple(files, FALSE);
  gtk_file_chooser_set_local_only(files, TRUE);
  // Overwrite confirmation and the suggested name apply only to saving.
  if (action == GTK_FILE_CHOOSER_ACTION_SAVE) {
    gtk_file_chooser_set_do_overwrite_confirmation(files, TRUE);
    if (name) gtk_file_chooser_set_current_name(files, name->c_str());
  }
  add_filters(files, filters);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
  // Heap-allocated because show returns at once and the answer arrives later through the
  // "response" signal.
  auto* job = new ChooserJob{chooser, std::move(respond)};
  g_signal_connect(chooser, "response", G_CALLBACK(on_chooser_response), job);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
}

GtkWidget* message_dialog(GtkWindow* parent, GtkMessageType type, const shell::PromptRequest& request) {
  GtkWidget* dialog = gtk_message_dialog_new(parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                             type, GTK_BUTTONS_NONE, "%s", request.message.c_str());
  // A page that gives no title gets the fixed dialog title.
  const std::string title = request.title.value_or(std::string(kMessageDialogTitle));
  gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
  return dialog;
}

void add_button(GtkWidget* dialog, std::string_view label, GtkResponseType response) {
  const std::string text(label);
  gtk_dialog_add_button(GTK_DIALOG(dialog), text.c_str(), response);
}

// An alert answers nothing; any response, closing included, only destroys the dialog.
void on_alert_response(GtkDialog* dialog, gint, gpointer) { gtk_widget_destroy(GTK_WIDGET(dialog)); }

// Only Yes answers "true"; No, Escape or closing the dialog all answer "false". The dialog is
// destroyed before the page is answered.
void on_confirm_response(GtkDialog* dialog, gint response, gpointer data) {
  std::unique_ptr<app::Responder> respond(static_cast<app::Responder*>(data));
  gtk_widget_destroy(GTK_WIDGET(dialog));
  (*respond)(shell::success_answer(response == GTK_RESPONSE_YES ? "true" : "false"));
}

}  // namespace

void WindowPlatform::open_file(const shell::OpenFileRequest& request, app::Responder respond) {
  run_chooser(window_, GTK_FILE_CHOOSER_ACTION_OPEN, request.title.value_or(std::string(kOpenDocumentTitle)),
              kOpenLabel, request.filters, std::nullopt, std::move(respond));
}

void WindowPlatform::save_file(const shell::SaveFileRequest& request, app::Responder respond) {
  run_chooser(window_, GTK_FILE_CHOOSER_ACTION_SAVE, request.title.value_or(std::string(kSaveDocumentTitle)),
              kSaveLabel, request.filters, request.default_name, std::move(respond));
}

void WindowPlatform::minimize() { gtk_window_iconify(window_); }

void WindowPlatform::toggle_maximize() {
  if (gtk_window_is_maximized(window_)) {
    gtk_window_unmaximize(window_);
  } else {
    gtk_window_maximize(window_);
  }
}

void WindowPlatform::close() { gtk_window_close(window_); }

void WindowPlatform::start_dragging() {
  // The page asks while its button is still down; the press it saw is the
  // one GTK last reported on the web view.
  if (!press_->known) return;
  gtk_window_begin_move_drag(window_, press_->button, press_->x_root, press_->y_root, press_->time);
}

void WindowPlatform::open_url(const std::string& url) {
  GError* error = nullptr;
  // On failure only the fixed line goes to diagnostics, and the error is cleared.
  if (!gtk_show_uri_on_window(window_, url.c_str(), GDK_CURRENT_TIME, &error)) {
    // The URL may carry the user's data: only the kind of failure is told.
    app::diagnostic_line(kLinkNotOpenedLine);
    g_clear_error(&error);
  }
}

void WindowPlatform::alert(const shell::PromptRequest& request) {
  GtkWidget* dialog = message_dialog(window_, GTK_MESSAGE_INFO, request);
  add_button(dialog, kOkLabel, GTK_RESPONSE_OK);
  g_signal_connect(dialog, "response", G_CALLBACK(on_alert_response), nullptr);
  gtk_widget_show(dialog);
}

void WindowPlatform::confirm(const shell::PromptRequest& request, app::Responder respond) {
  GtkWidget* dialog = message_dialog(window_, GTK_MESSAGE_QUESTION, request);
  add_button(dialog, kNoLabel, GTK_RESPONSE_NO);
  add_button(dialog, kYesLabel, GTK_RESPONSE_YES);
  // Enter therefore declines unless the user picks Yes.
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_NO);
  g_signal_connect(dialog, "response", G_CALLBACK(on_confirm_response), new app::Responder(std::move(respond)));
  gtk_widget_show(dialog);
}

// Answers at once with whatever path list the window last recorded.
void WindowPlatform::dropped_files(app::Responder respond) { respond(shell::path_list(*dropped_)); }

}  // namespace zandrelo::window
