// zandrelo/app/document_file_name.hpp — the name a loaded document is shown by.
//
// The last component of the path as the file dialog gave it, whichever
// system wrote it: "/" and "\" both separate components and trailing
// separators are ignored, so the last named folder counts. A path with no
// such component (empty, only separators, a bare drive such as "C:" or
// "C:\", or one whose last component is "..") gives "documento". The name is
// kept exactly as written, case and all ("contratto.PDF").
//
//   document_file_name("C:\\Atti\\contratto.PDF")   // "contratto.PDF"
//   document_file_name("/home/a/pratiche/")          // "pratiche"
//   document_file_name("..")                         // "documento"
#pragma once

#include <string>
#include <string_view>

namespace zandrelo::app {

inline constexpr std::string_view kDefaultDocumentName = "documento";

[[nodiscard]] std::string document_file_name(std::string_view path);

}  // namespace zandrelo::app
