#include "zandrelo/storage/storage_error.hpp"


#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::storage {

namespace {

std::string_view name_of(StorageError::Kind kind) {
  switch (kind) {
    case StorageError::Kind::Database: return "Database";
    case StorageError::Kind::Cifratura: return "Cifratura";
    case StorageError::Kind::ChiaveNonDisponibile: return "ChiaveNonDisponibile";
    case StorageError::Kind::NonTrovato: return "NonTrovato";
  }
  return "Database";  // only a cast can produce another kind
}

}  // namespace

std::string StorageError::message() const {
  switch (kind) {
    case Kind::Database: return "Errore nel database: " + text;
    case Kind::Cifratura: return "Errore di cifratura: " + text;
    case Kind::ChiaveNonDisponibile: return "Impossibile accedere alla chiave: " + text;
    case Kind::NonTrovato: return "Documento non trovato: " + text;
  }
  return text;  // only a cast can produce another kind
}

std::string StorageError::debug_text() const { return std::string(name_of(kind)) + "(" + utf8::debug_quoted(text) + ")"; }

}  // namespace zandrelo::storage
