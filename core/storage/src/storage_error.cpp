#include "zandrelo/storage/storage_error.hpp"

#include <cstdio>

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

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const auto d = utf8::decode(text, i);
    const char32_t c = d.code_point;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\0': out += "\\0"; break;
      default:
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
          char buf[16];
          std::snprintf(buf, sizeof buf, "\\u{%x}", static_cast<unsigned>(c));
          out += buf;
        } else {
          out.append(text.substr(i, d.length));
        }
    }
    i += d.length;
  }
  out += "\"";
  return out;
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

std::string StorageError::debug_text() const { return std::string(name_of(kind)) + "(" + quoted(text) + ")"; }

}  // namespace zandrelo::storage
