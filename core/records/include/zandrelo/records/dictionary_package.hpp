// zandrelo/records/dictionary_package.hpp — the records of a dictionary
// package file (`*.pkg.json`).
//
//   PacchettoDizionario  the whole file: manifest, content text, signature
//   ManifestPacchetto    what the package says about itself (12 fields)
//   DictionaryChannel    the distribution channel: Stable, Beta, Partner
//
// The package check (format version, minimum application version, content
// fingerprint, signature) belongs to the dictionaries library; these are only
// the records and their JSON forms. `contenuto` holds the dictionary source
// as one JSON string; after unescaping, its UTF-8 bytes are what the
// fingerprint and the signature cover, so nothing here normalises it.
//
// Reading: object form (any key order, undeclared keys skipped with their
// value, a key given twice is "duplicate field", the first missing key in
// declared order is named) or array form (exactly 12 manifest elements, 3
// package elements; a short array is "invalid length", a longer one
// "trailing characters"). Every key is required except the manifest's
// `note`, which may be missing or null. `versione_formato` is a u32;
// `canale` is "Stable", "Beta" or "Partner" (or {"Beta":null}), compared
// byte for byte. `firma` may be empty: the package check then treats the
// package as unsigned.
//
//   auto p = PacchettoDizionario::from_json_text(file_bytes);
//   if (!p) report(p.error().text());  // "missing field `firma` at line 1 column 812"
//   p->manifest.app_minima;             // "0.1.0"
//
// Writing (for the signing tool): compact objects, members in declared
// order, `note` null when absent. The signed form of the manifest is not
// this writer's: the package check builds it field by field.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "zandrelo/json/error.hpp"
#include "zandrelo/json/reader.hpp"
#include "zandrelo/records/json_fields.hpp"

namespace zandrelo::records {

enum class DictionaryChannel : std::uint8_t { Stable, Beta, Partner };

template <>
struct EnumNames<DictionaryChannel> {
  static constexpr std::array<std::string_view, 3> names = {"Stable", "Beta", "Partner"};
};

inline std::string_view name_of(DictionaryChannel c) { return enum_name(c); }

// "Stable", "Beta", "Partner", exactly; any other text is "unknown variant
// `x`, expected one of `Stable`, `Beta`, `Partner`".
[[nodiscard]] tl::expected<DictionaryChannel, json::Error> dictionary_channel_from_name(std::string_view name);
// A channel at the reader's position: "Name" or {"Name":null}.
[[nodiscard]] tl::expected<DictionaryChannel, json::Error> dictionary_channel_read_json(json::TextReader& r);

struct ManifestPacchetto {
  std::uint32_t versione_formato = 0;  // the package check accepts only 1
  std::string id;
  std::string nome;
  std::string versione;
  std::string lingua;
  std::string settore;
  std::string pubblicato_il;
  std::string app_minima;  // oldest application version that may load it, "0.1.0"
  DictionaryChannel canale = DictionaryChannel::Stable;
  std::string impronta_contenuto;  // the content's fingerprint, 16 lower-case hex digits
  std::string licenza;
  std::optional<std::string> note;

  bool operator==(const ManifestPacchetto&) const = default;

  void to_json(std::string& out) const;
  [[nodiscard]] static tl::expected<ManifestPacchetto, json::Error> read_json(json::TextReader& r);

  static constexpr FieldTable kFields{
      "struct ManifestPacchetto",
      field("versione_formato", &ManifestPacchetto::versione_formato),
      field("id", &ManifestPacchetto::id),
      field("nome", &ManifestPacchetto::nome),
      field("versione", &ManifestPacchetto::versione),
      field("lingua", &ManifestPacchetto::lingua),
      field("settore", &ManifestPacchetto::settore),
      field("pubblicato_il", &ManifestPacchetto::pubblicato_il),
      field("app_minima", &ManifestPacchetto::app_minima),
      field("canale", &ManifestPacchetto::canale),
      field("impronta_contenuto", &ManifestPacchetto::impronta_contenuto),
      field("licenza", &ManifestPacchetto::licenza),
      field("note", &ManifestPacchetto::note, Presence::Optional)};
};

struct PacchettoDizionario {
  ManifestPacchetto manifest;
  std::string contenuto;  // the dictionary source's JSON text, unescaped
  std::string firma;      // 128 hex digits; empty or blank: unsigned

  bool operator==(const PacchettoDizionario&) const = default;

  void to_json(std::string& out) const;
  // A whole package file: one package, then only space, tab, line feed or
  // carriage return ("trailing characters" otherwise). A byte-order mark is
  // not white space: it fails as "expected value at line 1 column 1".
  [[nodiscard]] static tl::expected<PacchettoDizionario, json::Error> from_json_text(std::string_view text);
  [[nodiscard]] static tl::expected<PacchettoDizionario, json::Error> read_json(json::TextReader& r);

  static constexpr FieldTable kFields{
      "struct PacchettoDizionario",
      field("manifest", &PacchettoDizionario::manifest),
      field("contenuto", &PacchettoDizionario::contenuto),
      field("firma", &PacchettoDizionario::firma)};
};

}  // namespace zandrelo::records
