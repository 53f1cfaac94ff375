// A generated corpus of Italian-looking documents dense in what the rules
// and the leak check read: identifiers compact and printed, the cue phrases
// of the personal-data rules, machine data, digits of other scripts,
// invisible and look-alike characters, placeholders whole and broken, and
// the dense repeats a hostile file holds. A fixed seed gives the same
// documents on every platform, so a list of what an engine finds in
// them can be kept as a fixture and compared byte for byte.
#pragma once

#include <iterator>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "zandrelo/test_support/fixed_random.hpp"

namespace zandrelo::test_support {


// A template's signs are filled at random: # a digit, ^ a capital, ~ a
// small letter, ? a letter or digit, % a hexadecimal digit; every other
// byte is copied.
inline void fill_template(FixedRandom& r, std::string_view pattern, std::string& out) {
  static constexpr std::string_view kAlnum = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static constexpr std::string_view kHex = "0123456789abcdef";
  for (const char c : pattern) {
    switch (c) {
      case '#': out.push_back(static_cast<char>('0' + r.below(10))); break;
      case '^': out.push_back(static_cast<char>('A' + r.below(26))); break;
      case '~': out.push_back(static_cast<char>('a' + r.below(26))); break;
      case '?': out.push_back(kAlnum[r.below(kAlnum.size())]); break;
      case '%': out.push_back(kHex[r.below(kHex.size())]); break;
      default: out.push_back(c);
    }
  }
}

inline constexpr std::string_view kCorpusWords[] = {
    "il",       "la",        "della",    "contratto", "cliente",   "società",  "pagamento", "entro",
    "giorni",   "fattura",   "sede",     "legale",    "presso",    "ufficio",  "richiesta", "documento",
    "allegato", "città",     "perché",   "più",       "già",       "attività", "è",         "pratica",
    "referto",  "visita",    "secondo",  "previsto",  "dal",       "europeo",  "dati",      "personali",
    "signor",   "dottoressa", "Mario",   "Giulia",    "ROSSI",     "Esposito", "MILANO",    "L'AQUILA"};

// Fragments with something for a rule or the leak check, or a near miss.
inline constexpr std::string_view kCorpusFragments[] = {
    // codice fiscale: compact, small letters, omocodia, grouped, glued, disguised
    "codice fiscale ^^^^^^##^##^###^", "cf: ~~~~~~##~##~###~", "^^^^^^##^##^###^", "RSSMRA85T10A562S",
    "RSSMRA85T1LA562S", "^^^ ^^^ ##^## ^###^", "XX^^^^^^##^##^###^###########", "^^^^^^\u200B##^##^###^",
    "\u0420SSMRA85T10A562S", "^^^^^^#\u0663^##^###^",
    // partita IVA
    "P.IVA ###########", "partita iva IT ###########", "IT###########", "P. IVA: 01234567897", "###########",
    // IBAN
    "IBAN IT##^######################", "IBAN IT ## ^ ##### ##### ############", "IT60 X054 2811 1010 0000 0123 456",
    "IT60X0542811101000000123456", "IT ##\u00A0^### #### #### #### #### ###", "DE## #### #### #### #### ##",
    // cards
    "carta 4111111111111111", "carta n. 4###############", "5### #### #### ####", "4###-####-####-####",
    "3### ###### #####", "1999 2000 2001 2002", "4111\u20091111\u20091111\u20091111", "#######################",
    // telephones
    "tel. +39 3## #######", "+39 0# ########", "(0##) ###.####", "3##.###.##.##", "tel. 0#-########",
    "cell. 3#########", "0039 3## ### ####", "fax 0##/#######", "+39 ", "+39 +39 +39 +39 ", "+ 39 3## ### ####",
    "numero verde 800 ### ###", "\uFF13\uFF14\uFF10 \uFF11\uFF12\uFF13\uFF14\uFF15\uFF16\uFF17",
    // e-mail and PEC
    "~~~~.~~~~@example.it", "scrivere a ~~~~##@~~~~.com", "PEC ~~~~##@pec.~~~~.it", "~~~~@legalmail.it",
    "@@@ a@b", "~~~~@~~~~",
    // postal codes and addresses
    "##### Roma", "CAP #####", "#####-####", "via Roma ##", "Via Giuseppe Garibaldi, ##/A",
    "piazza del Popolo #", "corso Vittorio Emanuele II ###", "viale dei Mille n. ##, ##### Milano (MI)",
    "località Case Sparse snc", "vicolo Stretto ##bis",
    // accounts, bank codes, sums
    "c/c n. ########", "conto corrente ############", "BIC ^^^^IT^^", "BIC: ^^^^IT^^XXX", "swift ^^^^ITMM",
    "BIC BIC BIC BIC ", "ABI ##### CAB #####", "€ #.###,##", "###,## euro", "EUR ##.###", "importo di € ##.###.###,##",
    // personal data after cues
    "nato a Roma il ##/##/19##", "nata a Sant'Angelo dei Lombardi (AV) il # maggio 19##", "nato il ##.##.19## a Bari",
    "di anni ##", "età: ##", "## anni", "sesso M", "sesso: femminile", "cittadinanza italiana",
    "nazionalità francese", "provincia di Milano", "residente in Provincia di Monza e della Brianza", "(MI)",
    // machine data
    "###.###.#.##", "10.0.0.1", "192.168.1.256", "fe80::1ff:fe23:4567:890a", "password: ?~~~~~~!##",
    "api_key=????????????????????????????????", "token: ????????????????????????????????????????",
    "AKIA^^^^^^^^^^^^^^^^", "Authorization: Bearer eyJ????????????.eyJ???????????.????????????",
    "https://intranet.~~~~.local/~~~~", "http://192.168.#.##/admin", "http://~~~~.it/?id=####&user=~~~~",
    "srv-~~~~##.corp.local", "DESKTOP-^^^^###", "LAPTOP-???????", "IMEI ###############",
    "numero di serie ????????", "S/N ????????", "%%:%%:%%:%%:%%:%%", "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%",
    "-----BEGIN PRIVATE KEY-----",
    // numbers that are none of the above
    "##.##.####", "ore ##.##", "v3.4.5.6", "prot. n. #######/####", "#########################", "##²",
    "\u0663\u0664\u0665\u0666\u0667", "1.250.000", "art. ##, comma #",
    // placeholders
    "[PERSONA_1]", "[persona_2]", "[EMAIL_3", "[CODICE FISCALE_4]", "[]", "[[IBAN_1]]"};

inline constexpr std::string_view kCorpusSeparators[] = {" ", " ", " ", ", ", ". ", "\n", ": "};

// `count` documents of about `bytes` bytes each.
inline std::vector<std::string> mixed_corpus(std::size_t count, std::size_t bytes, std::uint64_t seed = 0x5a414e44ULL) {
  FixedRandom r(seed);
  std::vector<std::string> documents;
  documents.reserve(count);
  for (std::size_t d = 0; d < count; ++d) {
    std::string doc;
    while (doc.size() < bytes) {
      if (r.below(3) == 0) {
        fill_template(r, kCorpusFragments[r.below(std::size(kCorpusFragments))], doc);
      } else {
        doc.append(kCorpusWords[r.below(std::size(kCorpusWords))]);
      }
      doc.append(kCorpusSeparators[r.below(std::size(kCorpusSeparators))]);
    }
    documents.push_back(std::move(doc));
  }
  return documents;
}

}  // namespace zandrelo::test_support
