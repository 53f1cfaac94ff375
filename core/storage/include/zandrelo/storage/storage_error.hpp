// zandrelo/storage/storage_error.hpp — the error of the documents database
// and of the local key.
//
// Each member carries one text; `message()` is the member's prefix and then
// that text, the answer the archive commands give:
//
//   Database              "Errore nel database: "           SQLite failures
//   Cifratura             "Errore di cifratura: "           encrypted-text failures, every
//                                                            conversion failure while turning a
//                                                            row into a record, a key file that
//                                                            holds something that is not a key
//   ChiaveNonDisponibile  "Impossibile accedere alla chiave: "  the local key cannot be read
//                                                            or written
//   NonTrovato            "Documento non trovato: "         no row has the id; the text is the id
//
// `debug_text()` is for diagnostics: the member's name and the text quoted,
// e.g. NonTrovato("d\"1").
#pragma once

#include <cstdint>
#include <string>

namespace zandrelo::storage {

struct StorageError {
  enum class Kind : std::uint8_t { Database, Cifratura, ChiaveNonDisponibile, NonTrovato };

  Kind kind = Kind::Database;
  std::string text;

  [[nodiscard]] std::string message() const;
  // Name("text"), the text escaped: \" \\ \t \r \n \0, other control
  // characters as \u{hex}.
  [[nodiscard]] std::string debug_text() const;

  friend bool operator==(const StorageError&, const StorageError&) = default;
};

}  // namespace zandrelo::storage
