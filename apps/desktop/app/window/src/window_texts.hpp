// The texts the window shows or writes: the scheme's not-found detail, the
// labels of its file choosers and message dialogs, its line on stderr. They
// are written in window_texts.cpp, apart from GTK, so their table test runs
// without a display. A line is without its line feed.
#pragma once

#include <string_view>

namespace zandrelo::window {

// A request the custom scheme does not answer (another host, no such asset).
extern const std::string_view kNotFoundText;

// A link the system's handler did not open; the URL is left out, it may
// carry the user's data.
extern const std::string_view kLinkNotOpenedLine;

// The file choosers: the titles when the page gives none, and the buttons.
extern const std::string_view kOpenDocumentTitle;
extern const std::string_view kSaveDocumentTitle;
// A file the page generates (a blob: download).
extern const std::string_view kSaveFileTitle;
extern const std::string_view kOpenLabel;
extern const std::string_view kSaveLabel;
extern const std::string_view kCancelLabel;

// The message dialogs: the title when the page gives none, and the buttons
// of alert and confirm.
extern const std::string_view kMessageDialogTitle;
extern const std::string_view kOkLabel;
extern const std::string_view kNoLabel;
extern const std::string_view kYesLabel;

}  // namespace zandrelo::window
