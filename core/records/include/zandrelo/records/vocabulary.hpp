// zandrelo/records/vocabulary.hpp — the personal vocabulary's records.
//
//   VoceVocabolario   one entry (14 fields), stored in `vocabolario.enc` and
//                     sent whole by `update_vocabulary_term`
//   NuovaVoce         a new entry as the front end sends it (8 fields); read only
//   Vocabolario       the whole vocabulary: `schema_version` and `voci`, the
//                     plaintext of `vocabolario.enc` and the `list_vocabulary` answer
//   TermSuggestion    one suggested term and its count; written only
//   Provenienza       where an entry came from (a label; nothing branches on it)
//   ModalitaConfronto how an entry is compared with a text
//
// JSON: compact objects, members in declared order, `note` written as null
// when absent, enumerations as their variant name. Readers take the object
// form (any key order, unknown keys skipped, every key but `note` required,
// the first missing one in declared order named) or the array form (exactly
// the declared number of elements, `note` in its place). Enumerations also
// read as {"Name":null}. No reader checks or changes `schema_version`.
//
//   auto v = Vocabolario::from_json_text(plaintext);  // or json::Error with line and column
//   std::string out;
//   v->to_json(out);  // {"schema_version":1,"voci":[{"id":"...","termine":"Rossi",...}]}
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "zandrelo/json/reader.hpp"
#include "zandrelo/json/value.hpp"
#include "zandrelo/records/entity.hpp"
#include "zandrelo/records/json_fields.hpp"

namespace zandrelo::records {

enum class Provenienza : std::uint8_t {
  Manuale,      // entered by hand
  ImportTxt,    // imported from a TXT file
  ImportCsv,    // imported from a CSV file
  ImportDocx,   // imported from a DOCX file
  DaRevisione,  // added from the review of a document's detections
};

enum class ModalitaConfronto : std::uint8_t {
  Esatta,        // byte-exact, case-sensitive search
  Normalizzata,  // search after the vocabulary's normalisation
};

template <>
struct EnumNames<Provenienza> {
  static constexpr std::array<std::string_view, 5> names = {"Manuale", "ImportTxt", "ImportCsv", "ImportDocx",
                                                            "DaRevisione"};
};
template <>
struct EnumNames<ModalitaConfronto> {
  static constexpr std::array<std::string_view, 2> names = {"Esatta", "Normalizzata"};
};

inline std::string_view name_of(Provenienza p) { return enum_name(p); }
inline std::string_view name_of(ModalitaConfronto m) { return enum_name(m); }

// Enumeration readers: from a JSON text at the reader's position, and from a
// command argument's value (name string or {"Name":null}).
[[nodiscard]] tl::expected<Provenienza, json::Error> provenienza_read_json(json::TextReader& r);
[[nodiscard]] tl::expected<Provenienza, json::Error> provenienza_from_json_value(const json::Value& v);
[[nodiscard]] tl::expected<ModalitaConfronto, json::Error> modalita_confronto_read_json(json::TextReader& r);
[[nodiscard]] tl::expected<ModalitaConfronto, json::Error> modalita_confronto_from_json_value(const json::Value& v);

struct VoceVocabolario {
  std::string id = {};
  std::string termine = {};
  std::vector<std::string> alias = {};
  EntityCategory categoria = EntityCategory::Nome;
  std::string lingua = {};
  std::int32_t priorita = 0;
  std::optional<std::string> note = {};
  bool attivo = false;
  std::string creato_il = {};
  std::string modificato_il = {};
  Provenienza provenienza = Provenienza::Manuale;
  ModalitaConfronto modalita = ModalitaConfronto::Esatta;
  bool parola_intera = false;
  std::uint64_t rilevamenti = 0;

  bool operator==(const VoceVocabolario&) const = default;

  void to_json(std::string& out) const;

  // One entry at the reader's position, object or array form; any other
  // value is "invalid type: ..., expected struct VoceVocabolario".
  [[nodiscard]] static tl::expected<VoceVocabolario, json::Error> read_json(json::TextReader& r);
  // The value of `voci`: a JSON array only ("expected a sequence"), its
  // elements read with read_json in order.
  [[nodiscard]] static tl::expected<std::vector<VoceVocabolario>, json::Error> list_read_json(json::TextReader& r);
  [[nodiscard]] static tl::expected<VoceVocabolario, json::Error> from_json_object(const json::Object& members);
  [[nodiscard]] static tl::expected<VoceVocabolario, json::Error> from_json_array(const json::Array& elements);
  // The position of a JSON key among the fourteen fields, or -1 (ignored).
  static int identify_field(std::string_view key);

  static constexpr FieldTable kFields{
      "struct VoceVocabolario",
      field("id", &VoceVocabolario::id),
      field("termine", &VoceVocabolario::termine),
      field("alias", &VoceVocabolario::alias),
      field("categoria", &VoceVocabolario::categoria),
      field("lingua", &VoceVocabolario::lingua),
      field("priorita", &VoceVocabolario::priorita),
      field("note", &VoceVocabolario::note, Presence::Optional),
      field("attivo", &VoceVocabolario::attivo),
      field("creato_il", &VoceVocabolario::creato_il),
      field("modificato_il", &VoceVocabolario::modificato_il),
      field("provenienza", &VoceVocabolario::provenienza),
      field("modalita", &VoceVocabolario::modalita),
      field("parola_intera", &VoceVocabolario::parola_intera),
      field("rilevamenti", &VoceVocabolario::rilevamenti)};
};

// A new entry from `add_vocabulary_term`; the command layer completes it
// into a VoceVocabolario (id, attivo, timestamps, modalita, rilevamenti).
struct NuovaVoce {
  std::string termine;
  std::vector<std::string> alias;
  EntityCategory categoria = EntityCategory::Nome;
  std::string lingua;
  std::int32_t priorita = 0;
  std::optional<std::string> note;
  bool parola_intera = false;
  Provenienza provenienza = Provenienza::Manuale;

  bool operator==(const NuovaVoce&) const = default;

  [[nodiscard]] static tl::expected<NuovaVoce, json::Error> from_json_object(const json::Object& members);
  [[nodiscard]] static tl::expected<NuovaVoce, json::Error> from_json_array(const json::Array& elements);
  // The position of a JSON key among the eight fields, or -1 (ignored, `id` too).
  static int identify_field(std::string_view key);

  static constexpr FieldTable kFields{
      "struct NuovaVoce",
      field("termine", &NuovaVoce::termine),
      field("alias", &NuovaVoce::alias),
      field("categoria", &NuovaVoce::categoria),
      field("lingua", &NuovaVoce::lingua),
      field("priorita", &NuovaVoce::priorita),
      field("note", &NuovaVoce::note, Presence::Optional),
      field("parola_intera", &NuovaVoce::parola_intera),
      field("provenienza", &NuovaVoce::provenienza)};
};

struct Vocabolario {
  // A vocabulary never saved has schema version 1 and no entries; a
  // default-made Vocabolario is that one.
  std::uint32_t schema_version = 1;
  std::vector<VoceVocabolario> voci;

  bool operator==(const Vocabolario&) const = default;

  // {"schema_version":N,"voci":[...]}, the entries in list order.
  void to_json(std::string& out) const;

  // A whole text: one Vocabolario, then only space, tab, line feed or
  // carriage return ("trailing characters" otherwise).
  [[nodiscard]] static tl::expected<Vocabolario, json::Error> from_json_text(std::string_view text);
  // One Vocabolario at the reader's position: object form, or an array of
  // exactly two elements (schema version, entry list).
  [[nodiscard]] static tl::expected<Vocabolario, json::Error> read_json(json::TextReader& r);

  static constexpr FieldTable kFields{
      "struct Vocabolario",
      field("schema_version", &Vocabolario::schema_version),
      field("voci", &Vocabolario::voci)};
};

struct TermSuggestion {
  std::string termine;
  std::uint64_t occorrenze = 0;

  bool operator==(const TermSuggestion&) const = default;

  // {"termine":"...","occorrenze":N}
  void to_json(std::string& out) const;
  // "[" each suggestion "," ... "]", in list order.
  static void list_to_json(std::span<const TermSuggestion> list, std::string& out);

  static constexpr FieldTable kFields{
      "struct TermSuggestion",
      field("termine", &TermSuggestion::termine),
      field("occorrenze", &TermSuggestion::occorrenze)};
};

}  // namespace zandrelo::records
