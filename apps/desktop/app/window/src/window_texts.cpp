// Every text of the window: the scheme's detail, the dialogs' labels and
// the stderr line.
#include "window_texts.hpp"

namespace zandrelo::window {

const std::string_view kNotFoundText = "Non trovato.";

const std::string_view kLinkNotOpenedLine = "apertura del collegamento nel programma di sistema fallita";

const std::string_view kOpenDocumentTitle = "Apri documento";
const std::string_view kSaveDocumentTitle = "Salva documento";
const std::string_view kSaveFileTitle = "Salva file";
const std::string_view kOpenLabel = "_Apri";
const std::string_view kSaveLabel = "_Salva";
const std::string_view kCancelLabel = "_Annulla";

const std::string_view kMessageDialogTitle = "Zandrelo";
const std::string_view kOkLabel = "_OK";
const std::string_view kNoLabel = "_No";
const std::string_view kYesLabel = "_Sì";

}  // namespace zandrelo::window
