// zandrelo/records/stored_document.hpp — one piece of work kept in the archive.
//
// The front end builds the whole `StoredDocument` and hands it to
// `save_document`; the documents database keeps it (name and texts
// encrypted) and gives it back to `open_stored_document` and
// `list_documents`. The back end reads none of the three JSON texts
// (`entita_json`, `mapping_json`, `esito_leak_json`) and attaches no
// behaviour to `stato`: which state a document is in is the front end's call.
//
// JSON: a compact object of the 16 members in declared order, the seven
// optional texts as null when absent; read only from an argument value, by
// key (`from_json_object`) or by position (`from_json_array`). An empty text
// is a present value and stays distinct from an absent one everywhere.
//
//   auto doc = StoredDocument::from_json_object(args.find("doc")->as_object());
//   if (!doc) answer(doc.error().text());   // "missing field `pagine_stimate`"
//   std::string out;
//   doc->to_json(out);                       // {"id":"d1","nome":"Contratto",...}
//
// Object form: the first nine keys are required (a missing one is named in
// declaration order), the seven optional texts may be missing or null, other
// keys are skipped. Array form: all 16 positions, null for an absent text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "zandrelo/json/value.hpp"
#include "zandrelo/records/json_fields.hpp"

namespace zandrelo::records {

// Where a document stands in the work flow. The JSON form is the member's
// name; the database keeps its own lower-case text of it.
enum class DocumentStatus : std::uint8_t {
  Originale,
  InRevisione,
  Protetto,
  Ripristinato,
  Archiviato,
  ErroreRecuperabile,
};

template <>
struct EnumNames<DocumentStatus> {
  static constexpr std::array<std::string_view, 6> names = {
      "Originale", "InRevisione", "Protetto", "Ripristinato", "Archiviato", "ErroreRecuperabile"};
};

inline std::string_view name_of(DocumentStatus s) { return enum_name(s); }

// Appends the member's name as a JSON string.
void status_to_json(DocumentStatus status, std::string& out);
// Byte for byte, case-sensitive, no trimming; any other name is "unknown
// variant `x`, expected one of `Originale`, ..., `ErroreRecuperabile`".
[[nodiscard]] tl::expected<DocumentStatus, json::Error> status_from_name(std::string_view name);
// "Protetto" or {"Protetto":null}; other values fail as for every enumeration.
[[nodiscard]] tl::expected<DocumentStatus, json::Error> status_from_json_value(const json::Value& value);

struct StoredDocument {
  std::string id;  // chosen by the front end; the database's primary key
  std::string nome;
  DocumentStatus stato = DocumentStatus::Originale;
  std::string creato_il;      // never parsed
  std::string modificato_il;  // the archive list is sorted by it as text
  std::string lingua_analisi;
  std::vector<std::string> dizionari;
  std::uint64_t num_pagine = 0;
  bool pagine_stimate = false;  // true: num_pagine is an estimate
  std::optional<std::string> testo_originale;
  std::optional<std::string> testo_protetto;
  std::optional<std::string> risposta_ai;
  std::optional<std::string> testo_ripristinato;
  std::optional<std::string> entita_json;
  std::optional<std::string> mapping_json;
  std::optional<std::string> esito_leak_json;

  bool operator==(const StoredDocument&) const = default;

  void to_json(std::string& out) const;
  // "[" each record "," ... "]"; an empty list gives "[]".
  static void list_to_json(std::span<const StoredDocument> list, std::string& out);

  [[nodiscard]] static tl::expected<StoredDocument, json::Error> from_json_object(const json::Object& members);
  [[nodiscard]] static tl::expected<StoredDocument, json::Error> from_json_array(const json::Array& elements);

  static constexpr FieldTable kFields{
      "struct StoredDocument",
      field("id", &StoredDocument::id),
      field("nome", &StoredDocument::nome),
      field("stato", &StoredDocument::stato),
      field("creato_il", &StoredDocument::creato_il),
      field("modificato_il", &StoredDocument::modificato_il),
      field("lingua_analisi", &StoredDocument::lingua_analisi),
      field("dizionari", &StoredDocument::dizionari),
      count_field("num_pagine", &StoredDocument::num_pagine),
      field("pagine_stimate", &StoredDocument::pagine_stimate),
      field("testo_originale", &StoredDocument::testo_originale, Presence::Optional),
      field("testo_protetto", &StoredDocument::testo_protetto, Presence::Optional),
      field("risposta_ai", &StoredDocument::risposta_ai, Presence::Optional),
      field("testo_ripristinato", &StoredDocument::testo_ripristinato, Presence::Optional),
      field("entita_json", &StoredDocument::entita_json, Presence::Optional),
      field("mapping_json", &StoredDocument::mapping_json, Presence::Optional),
      field("esito_leak_json", &StoredDocument::esito_leak_json, Presence::Optional)};
};

// One line of the archive list: what the list shows, without the texts and
// the stored forms (open_stored_document gives those), so listing costs the
// same whatever the documents hold.
struct ListedDocument {
  std::string id;
  std::string nome;
  DocumentStatus stato = DocumentStatus::Originale;
  std::string creato_il;
  std::string modificato_il;
  std::string lingua_analisi;
  std::vector<std::string> dizionari;
  std::uint64_t num_pagine = 0;
  bool pagine_stimate = false;

  bool operator==(const ListedDocument&) const = default;

  // "[" each record "," ... "]"; an empty list gives "[]".
  static void list_to_json(std::span<const ListedDocument> list, std::string& out);

  static constexpr FieldTable kFields{
      "struct ListedDocument",
      field("id", &ListedDocument::id),
      field("nome", &ListedDocument::nome),
      field("stato", &ListedDocument::stato),
      field("creato_il", &ListedDocument::creato_il),
      field("modificato_il", &ListedDocument::modificato_il),
      field("lingua_analisi", &ListedDocument::lingua_analisi),
      field("dizionari", &ListedDocument::dizionari),
      count_field("num_pagine", &ListedDocument::num_pagine),
      field("pagine_stimate", &ListedDocument::pagine_stimate)};
};

}  // namespace zandrelo::records
