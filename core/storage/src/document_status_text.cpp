/*
 * Maps each DocumentStatus to the lowercase, hyphenated text kept in the stato column, and back.
 * status_from_text compares the text against status_text of each entry in kAll, so a member
 * missing from kAll can be written but never read back.
 */
#include "document_status_text.hpp"

#include <array>

#include "zandrelo/storage/document_store.hpp"

namespace zandrelo::storage {

namespace {

using records::DocumentStatus;

// The reverse lookup's search order; each member appears once.
constexpr std::array kAll = {DocumentStatus::Originale,    DocumentStatus::InRevisione, DocumentStatus::Protetto,
                             DocumentStatus::Ripristinato, DocumentStatus::Archiviato,
                             DocumentStatus::ErroreRecuperabile};

}  // namespace

std::string_view status_text(DocumentStatus status) {
  switch (status) {
    case DocumentStatus::Originale: return "originale";
    case DocumentStatus::InRevisione: return "in-revisione";
    case DocumentStatus::Protetto: return "protetto";
    case DocumentStatus::Ripristinato: return "ripristinato";
    case DocumentStatus::Archiviato: return "archiviato";
    case DocumentStatus::ErroreRecuperabile: return "errore-recuperabile";
  }
  return "originale";  // only a cast can produce another member
}

std::optional<DocumentStatus> status_from_text(std::string_view text) {
  for (const auto status : kAll)
    if (status_text(status) == text) return status;
  return std::nullopt;
}

}  // namespace zandrelo::storage
