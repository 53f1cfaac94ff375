// Italian prose for the benchmarks that run the rules: common words, now and
// then a first name or surname, and about one identifier of the rules' kinds
// (codice fiscale, partita IVA, IBAN, card, telephone, e-mail, PEC, CAP with
// a city) every 300 bytes. A fixed seed: the same text on every platform.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "fixed_random.hpp"

namespace zandrelo::bench {

inline constexpr std::array<std::string_view, 48> kWords = {
    "il",        "la",         "della",     "contratto", "cliente",    "società",   "pagamento", "entro",
    "giorni",    "dalla",      "data",      "fattura",   "con",        "sede",      "legale",    "in",
    "via",       "presso",     "ufficio",   "amministrazione", "richiesta", "documento", "allegato",
    "città",     "perché",     "però",      "più",       "già",        "attività",  "qualità",   "è",
    "pratica",   "sanitaria",  "medico",    "dottoressa", "referto",   "visita",    "secondo",   "quanto",
    "previsto",  "dal",        "regolamento", "europeo", "protezione", "dati",      "personali", "del",
    "signor"};
inline constexpr std::array<std::string_view, 8> kNames = {"Mario",  "Giulia", "Luca",    "Francesca",
                                                     "Rossi", "Bianchi", "Esposito", "Ferrari"};
inline constexpr std::array<std::string_view, 6> kCities = {"Roma", "Milano", "Napoli", "Torino", "Firenze", "Bologna"};


// One identifier of the kinds the rules look for, with some words around it.
inline void identifier(Random& r, std::string& out) {
  switch (r.below(9)) {
    case 0:
      out += "codice fiscale ";
      capitals(r, out, 6);
      digits(r, out, 2);
      capitals(r, out, 1);
      digits(r, out, 2);
      capitals(r, out, 1);
      digits(r, out, 3);
      capitals(r, out, 1);
      break;
    case 1:
      out += "P.IVA ";
      digits(r, out, 11);
      break;
    case 2:
      out += "IBAN IT";
      digits(r, out, 2);
      capitals(r, out, 1);
      digits(r, out, 22);
      break;
    case 3:
      out += "carta n. 4";
      digits(r, out, 15);
      break;
    case 4:
      out += "tel. +39 3";
      digits(r, out, 2);
      out += ' ';
      digits(r, out, 7);
      break;
    case 5:
      out += "tel. 06-";
      digits(r, out, 8);
      break;
    case 6:
      out += r.pick(kNames);
      out += '.';
      out += r.pick(kNames);
      out += "@example.it";
      break;
    case 7:
      out += "PEC studio";
      digits(r, out, 2);
      out += "@pec.avvocati.it";
      break;
    default:
      digits(r, out, 5);
      out += ' ';
      out += r.pick(kCities);
      break;
  }
}

inline std::string italian_prose(std::size_t bytes) {
  Random r(0x5a4e4452454c4fULL);
  std::string out;
  out.reserve(bytes + 400);
  std::size_t next_identifier = 150 + r.below(300);
  while (out.size() < bytes) {
    out += r.below(8) == 0 ? r.pick(kNames) : r.pick(kWords);
    if (out.size() >= next_identifier) {
      out += ' ';
      identifier(r, out);
      next_identifier = out.size() + 150 + r.below(300);  // about one per 300 bytes
    }
    out += r.below(12) == 0 ? ". " : (r.below(10) == 0 ? ", " : " ");
  }
  out.resize(bytes);
  // Never cut a character in two: drop a dangling lead or continuation byte.
  while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0x80) != 0) out.pop_back();
  return out;
}

}  // namespace zandrelo::bench
