// zandrelo/records/entity.hpp — the detected entity and its four enumerations.
//
// `DetectedEntity` is the one record every detection source produces and
// every protection step consumes. Offsets are bytes of the UTF-8 text,
// half-open; two entities overlap when each starts before the other ends.
// The readers check no offsets: whoever cuts a text at an entity's offsets
// skips an entity whose start is above its end, whose end lies beyond the
// text, or whose offsets fall inside a character.
//
// JSON: written as a compact object of the ten members in declared order
// (`placeholder` null when absent); read only from argument values, by key
// (`from_json_object`) or by position (`from_json_array`). Enumerations travel
// as their variant name; readers also take {"Name":null}.
//
//   auto e = DetectedEntity::from_json_object(value.as_object());
//   std::string out;
//   e->to_json(out);   // {"id":"cf_0","category":"CodiceFiscale",...,"placeholder":null}
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "zandrelo/records/json_fields.hpp"
#include "zandrelo/records/json_value.hpp"

namespace zandrelo::records {

// 68 categories; the index (declared position) is load-bearing: the
// placeholder label table and the leak check's category sets use it.
enum class EntityCategory : std::uint8_t {
  Nome,
  Cognome,
  NomeCompleto,
  Eta,
  Genere,
  DataNascita,
  LuogoNascita,
  Nazionalita,
  Indirizzo,
  Via,
  NumeroCivico,
  Cap,
  Citta,
  Provincia,
  Telefono,
  Cellulare,
  Fax,
  Email,
  Pec,
  CodiceFiscale,
  PartitaIva,
  CodiceSdi,
  Rea,
  Targa,
  Patente,
  CartaIdentita,
  Passaporto,
  TesseraSanitaria,
  NumeroProtocollo,
  NumeroPratica,
  Iban,
  ContoCorrente,
  CartaCredito,
  Importo,
  Stipendio,
  Reddito,
  CoordinateBancarie,
  Azienda,
  Ente,
  DatoreLavoro,
  Cliente,
  Fornitore,
  Ruolo,
  Matricola,
  SedeAziendale,
  Patologia,
  Diagnosi,
  Farmaco,
  Trattamento,
  StrutturaSanitaria,
  Medico,
  CartellaClinica,
  IndirizzoIp,
  Password,
  Token,
  ApiKey,
  Secret,
  UrlPrivato,
  Hostname,
  IdentificativoDispositivo,
  NumeroProcedimento,
  NumeroSentenza,
  Repertorio,
  RiferimentoCatastale,
  Foglio,
  Particella,
  Subalterno,
  NumeroContratto,
};
inline constexpr std::size_t kEntityCategoryCount = 68;

enum class DetectionSource : std::uint8_t {
  DeterministicRule,
  GenericNer,
  PersonalVocabulary,
  Dictionary,
  Contextual,
  ManualReview,
};

// Ascending: dictionary matching ranks a higher level first.
enum class ConfidenceLevel : std::uint8_t { Low, Medium, High };

enum class ReviewStatus : std::uint8_t { Pending, Confirmed, Rejected, Edited };

template <>
struct EnumNames<EntityCategory> {
  static constexpr std::array<std::string_view, kEntityCategoryCount> names = {
    "Nome",
    "Cognome",
    "NomeCompleto",
    "Eta",
    "Genere",
    "DataNascita",
    "LuogoNascita",
    "Nazionalita",
    "Indirizzo",
    "Via",
    "NumeroCivico",
    "Cap",
    "Citta",
    "Provincia",
    "Telefono",
    "Cellulare",
    "Fax",
    "Email",
    "Pec",
    "CodiceFiscale",
    "PartitaIva",
    "CodiceSdi",
    "Rea",
    "Targa",
    "Patente",
    "CartaIdentita",
    "Passaporto",
    "TesseraSanitaria",
    "NumeroProtocollo",
    "NumeroPratica",
    "Iban",
    "ContoCorrente",
    "CartaCredito",
    "Importo",
    "Stipendio",
    "Reddito",
    "CoordinateBancarie",
    "Azienda",
    "Ente",
    "DatoreLavoro",
    "Cliente",
    "Fornitore",
    "Ruolo",
    "Matricola",
    "SedeAziendale",
    "Patologia",
    "Diagnosi",
    "Farmaco",
    "Trattamento",
    "StrutturaSanitaria",
    "Medico",
    "CartellaClinica",
    "IndirizzoIp",
    "Password",
    "Token",
    "ApiKey",
    "Secret",
    "UrlPrivato",
    "Hostname",
    "IdentificativoDispositivo",
    "NumeroProcedimento",
    "NumeroSentenza",
    "Repertorio",
    "RiferimentoCatastale",
    "Foglio",
    "Particella",
    "Subalterno",
    "NumeroContratto",
  };
};
template <>
struct EnumNames<DetectionSource> {
  static constexpr std::array<std::string_view, 6> names = {
      "DeterministicRule", "GenericNer", "PersonalVocabulary", "Dictionary", "Contextual", "ManualReview"};
};
template <>
struct EnumNames<ConfidenceLevel> {
  static constexpr std::array<std::string_view, 3> names = {"Low", "Medium", "High"};
};
template <>
struct EnumNames<ReviewStatus> {
  static constexpr std::array<std::string_view, 4> names = {"Pending", "Confirmed", "Rejected", "Edited"};
};

// Variant names, and the byte-exact, case-sensitive reverse (no trimming).
inline std::string_view name_of(EntityCategory c) { return enum_name(c); }
inline std::string_view name_of(DetectionSource s) { return enum_name(s); }
inline std::string_view name_of(ConfidenceLevel c) { return enum_name(c); }
inline std::string_view name_of(ReviewStatus s) { return enum_name(s); }

// Every member has an initializer, so designated initializers may name only
// the members they set (g++ warns about a member left without one).
struct DetectedEntity {
  std::string id = {};
  EntityCategory category = EntityCategory::Nome;
  std::string original_value = {};
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  DetectionSource source = DetectionSource::DeterministicRule;
  ConfidenceLevel confidence = ConfidenceLevel::Low;
  bool deterministically_validated = false;
  ReviewStatus review_status = ReviewStatus::Pending;
  std::optional<std::string> placeholder = {};

  bool operator==(const DetectedEntity&) const = default;

  void to_json(std::string& out) const;

  [[nodiscard]] static tl::expected<DetectedEntity, json::Error> from_json_object(const json::Object& members);
  [[nodiscard]] static tl::expected<DetectedEntity, json::Error> from_json_array(const json::Array& elements);
  // Each element: an object by key, an array by position, anything else
  // "invalid type: ..., expected struct DetectedEntity".
  [[nodiscard]] static tl::expected<std::vector<DetectedEntity>, json::Error> list_from_json_value(
      const json::Array& elements);
  // The position of a JSON key among the ten fields, or -1.
  static int identify_field(std::string_view key);

  static constexpr RecordSpec<10> kSpec{
      "struct DetectedEntity",
      "struct DetectedEntity with 10 elements",
      {{{"id"}, {"category"}, {"original_value"}, {"start"}, {"end"}, {"source"}, {"confidence"},
        {"deterministically_validated"}, {"review_status"}, {"placeholder", Presence::Optional}}}};

  template <class In>
  static FieldResult read_field(DetectedEntity& e, std::size_t index, In& in) {
    switch (index) {
      case 0: return in.string(e.id);
      case 1: return in.enumeration(e.category);
      case 2: return in.string(e.original_value);
      case 3: return in.u64(e.start);
      case 4: return in.u64(e.end);
      case 5: return in.enumeration(e.source);
      case 6: return in.enumeration(e.confidence);
      case 7: return in.boolean(e.deterministically_validated);
      case 8: return in.enumeration(e.review_status);
      default: return in.optional_string(e.placeholder);
    }
  }
};

// Enumeration readers from an argument value (name string or {"Name":null}).
[[nodiscard]] tl::expected<EntityCategory, json::Error> category_from_json_value(const json::Value& v);
// A category inside a JSON text (the vocabulary file), at the reader's position.
[[nodiscard]] tl::expected<EntityCategory, json::Error> category_read_json(json::TextReader& r);

}  // namespace zandrelo::records
