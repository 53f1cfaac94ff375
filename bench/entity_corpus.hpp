// The benchmarks' Italian document with personal data in it: prose from a
// small word list, and every so often a name, a city, an e-mail address, a
// codice fiscale, a telephone number or an IBAN, with the entity that a
// detection would report for it. The generator is fixed_random.hpp's, so a
// seed always gives the same document.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fixed_random.hpp"
#include "zandrelo/records/entity.hpp"

namespace zandrelo::bench {

// Its own lists, apart from italian_prose.hpp's, which the rules' benchmarks
// have tuned to their needs.
namespace entity_corpus {

inline constexpr std::array<std::string_view, 40> kWords = {
    "il",       "la",        "della",     "contratto", "cliente",   "società",  "pagamento", "entro",
    "giorni",   "dalla",     "data",      "fattura",   "con",       "sede",     "legale",    "in",
    "via",      "presso",    "ufficio",   "richiesta", "documento", "allegato", "perché",    "però",
    "più",      "già",       "attività",  "qualità",   "è",         "pratica",  "sanitaria", "referto",
    "visita",   "secondo",   "quanto",    "previsto",  "dal",       "protezione", "dati",    "personali"};
inline constexpr std::array<std::string_view, 8> kFirst = {"Mario", "Giulia", "Luca",  "Francesca",
                                                           "Paolo", "Chiara", "Marco", "Elena"};
inline constexpr std::array<std::string_view, 8> kLast = {"Rossi", "Bianchi", "Esposito", "Ferrari",
                                                          "Romano", "Colombo", "Ricci", "Marino"};
inline constexpr std::array<std::string_view, 6> kCities = {"Roma", "Milano", "Napoli", "Torino", "Firenze",
                                                            "Bologna"};

inline void entity_value(Random& r, std::string& out, records::EntityCategory& category) {
  using records::EntityCategory;
  switch (r.below(6)) {
    case 0:
      category = EntityCategory::NomeCompleto;
      out += r.pick(kFirst);
      out += ' ';
      out += r.pick(kLast);
      break;
    case 1:
      category = EntityCategory::Citta;
      out += r.pick(kCities);
      break;
    case 2:
      category = EntityCategory::Email;
      out += r.pick(kFirst);
      out += '.';
      out += r.pick(kLast);
      out += "@example.it";
      break;
    case 3:
      category = EntityCategory::CodiceFiscale;
      capitals(r, out, 6);
      digits(r, out, 2);
      capitals(r, out, 1);
      digits(r, out, 2);
      capitals(r, out, 1);
      digits(r, out, 3);
      capitals(r, out, 1);
      break;
    case 4:
      category = EntityCategory::Telefono;
      out += "06";
      digits(r, out, 8);
      break;
    default:
      category = EntityCategory::Iban;
      out += "IT";
      digits(r, out, 2);
      capitals(r, out, 1);
      digits(r, out, 22);
      break;
  }
}

}  // namespace entity_corpus

struct EntityDocument {
  std::string text;
  std::vector<records::DetectedEntity> entities;
};

// `entity_count` entities spread over `text_bytes` bytes of prose; with
// `distinct` above 0 their values are drawn from that many, as a long
// document names the same people again and again.
inline EntityDocument entity_document(std::uint64_t seed, std::size_t text_bytes, std::size_t entity_count,
                                      std::size_t distinct = 0) {
  Random r(seed);
  std::vector<std::pair<std::string, records::EntityCategory>> pool(distinct);
  for (auto& [value, category] : pool) entity_corpus::entity_value(r, value, category);
  EntityDocument d;
  d.text.reserve(text_bytes + 1024);
  d.entities.reserve(entity_count);
  const std::size_t spacing = text_bytes / entity_count;
  std::size_t next_entity = spacing / 2;
  while (d.entities.size() < entity_count) {
    d.text += r.pick(entity_corpus::kWords);
    d.text += r.below(12) == 0 ? ". " : " ";
    if (d.text.size() < next_entity) continue;
    records::DetectedEntity e;
    e.id = "e" + std::to_string(d.entities.size());
    e.start = d.text.size();
    if (pool.empty()) {
      entity_corpus::entity_value(r, d.text, e.category);
    } else {
      const auto& [value, category] = pool[r.below(pool.size())];
      d.text += value;
      e.category = category;
    }
    e.end = d.text.size();
    e.original_value = d.text.substr(e.start, e.end - e.start);
    d.entities.push_back(std::move(e));
    d.text += ' ';
    next_entity = d.text.size() + spacing / 2 + r.below(spacing);
  }
  while (d.text.size() < text_bytes) {
    d.text += r.pick(entity_corpus::kWords);
    d.text += ' ';
  }
  return d;
}

}  // namespace zandrelo::bench
