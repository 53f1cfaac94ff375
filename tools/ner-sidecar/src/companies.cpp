// Company names: capitalised words that end in a company form.
//
// The form comes last ("Alfa Costruzioni S.r.l."), so the name is found by
// walking back from it. This runs before the other passes: a company is
// often named after its owner ("Rossi Mario & C. S.n.c."), and the whole
// name is the organisation, not a person.
#include "passes.hpp"

namespace zandrelo::ner_sidecar {
namespace {

constexpr std::size_t kMaxNameTokens = 12;

bool is_company_word(const Scan& s, std::size_t i) {
  if (!s.is_capitalised(i) || s.has(i, kFunction | kNever | kTitle | kCue | kCompanyForm)) return false;
  // A landmark's word is a word of the name: "Salumificio Val Parma S.p.A.", "Caffè del Lago S.n.c.".
  return !s.has(i, kStreet) || is_landmark(s.key(i));
}

// A trade word ending a name needs a name word of its own before it: "la
// Rossi Arredamenti", but not "i Figli" or "Costruzioni" alone.
bool is_trade_name_word(const Scan& s, std::size_t i) {
  return is_company_word(s, i) && !s.has(i, kTradeWord | kRole);
}

// Marks and small words that may sit between the words of a company name.
bool is_inner_mark(const Scan& s, std::size_t i) {
  // Inside a word only ("Rossi-Bianchi", "L'Artigiana"); a spaced dash
  // parts two names ("Ufficio Acquisti - Alfa S.r.l.").
  if (s.is_kind(i, TokenKind::Hyphen) || s.is_kind(i, TokenKind::Apostrophe)) return s.joined(i) && s.joined(i + 1);
  // "& C. S.n.c.", "F.lli": a period after an initial or inside a word;
  // after any other word it ends a sentence.
  if (s.is_kind(i, TokenKind::Period)) {
    return s.joined(i) && (s.is_single_capital(i - 1) || s.joined(i + 1));
  }
  if (s.is_mark(i, "&") || s.is_mark(i, "+")) return true;
  // "VALLE D'AOSTA A.S.D.": an elided particle.
  if (s.is_word(i) && s.has(i, kParticle) && s.is_kind(i + 1, TokenKind::Apostrophe) && s.joined(i + 1)) return true;
  if (!s.is_word(i) || !s.has(i, kConnector)) return false;
  // In a name written in capitals its small words are too: "LATTERIA SOCIALE DI CLES SOC. COOP.".
  return s.token(i).shape == Shape::Lower || (s.is_upper(i) && s.is_upper(i - 1) && s.is_upper(i + 1));
}

// Whether the capitalised words just before token k start at an
// organisation's head, so a title or role word at k is part of its name.
bool headed_before(const Scan& s, std::size_t k) {
  for (std::size_t j = k, count = 0; j > 0 && count < 6 && s.spaced(j); --j, ++count) {
    if (!s.is_free(j - 1) || !is_company_word(s, j - 1)) return false;
    if (s.has(j - 1, kOrgHead)) return true;
  }
  return false;
}

// A word in lower case for any firm says its name starts right after: "la
// società Sanitaria Bresciana Servizi S.r.l.", "la ditta Nuova Edilizia S.n.c.".
bool after_firm_word(const Scan& s, std::size_t first) {
  if (first == 0 || !s.spaced(first) || !s.is_word(first - 1) || s.token(first - 1).shape != Shape::Lower) return false;
  const std::string_view k = s.key(first - 1);
  return k == "società" || k == "ditta" || k == "impresa" || k == "azienda" || k == "fornitore";
}

// Words that open a line about a firm without being its name: "Ufficio
// Acquisti Termoplast S.p.A.", "Addebito Iren Mercato S.p.A.".
// A firm's name is no bare place, so "Mutuo Facile Toscana S.r.l." keeps its words.
std::size_t without_leading_words(const Scan& s, std::size_t first, std::size_t form) {
  if (after_firm_word(s, first)) return first;
  // A temporary grouping of firms names its leader after it: "RTI Idrosarda S.p.A.", "ATI Rossi S.r.l.".
  if ((s.key(first) == "rti" || s.key(first) == "ati") && s.is_upper(first) && first + 1 < form &&
      s.spaced(first + 1) && s.is_capitalised(first + 1)) {
    return first + 1;
  }
  // "Società Hotel Villa Adriatica S.r.l.": the word for any firm before a venue's name.
  if (s.key(first) == "società" && first + 1 < form && s.spaced(first + 1) && s.is_capitalised(first + 1) &&
      s.has(first + 1, kNamedHead) && !s.has(first + 1, kKindHead)) {
    return first + 1;
  }
  // A board of the firm before its name: "Consiglio di Amministrazione di Dalla Valle Gioielli S.p.A.",
  // "Collegio Sindacale di Acque Veronesi S.c.".
  const std::string_view board = s.key(first);
  if (board == "consiglio" || board == "collegio" || board == "assemblea" || board == "comitato") {
    for (std::size_t k = first + 1; k + 1 < form && k < first + 6; ++k) {
      if (s.is_word(k) && s.token(k).shape == Shape::Lower && (s.key(k) == "di" || s.key(k) == "della") &&
          s.spaced(k + 1) && (is_company_word(s, k + 1) || (s.is_capitalised(k + 1) && s.has(k + 1, kParticle))) &&
          k > first + 1) {
        return k + 1;
      }
    }
  }
  std::size_t k = first;
  while (k + 1 < form && s.spaced(k + 1) && is_company_word(s, k + 1)) {
    // "Gruppo Logistico Tirreno S.p.A.": a group's word is part of its name.
    if (s.key(k) == "gruppo") break;
    const bool office = s.has(k, kOfficeHead | kBranchHead);
    const bool ordinary =
        s.has(k, kWord) && !s.has(k, kOrgHead | kMunicipality | kSurname | kFirstName | kKnownOrg | kTradeWord);
    if (!office && !ordinary) break;
    ++k;
  }
  // "Fattura di Idrotermica F.lli Sarti S.n.c.": an ordinary word and "di" before the name.
  if (k == first && k + 2 < form && s.has(k, kWord) && !s.has(k, kOrgHead | kMunicipality | kSurname | kFirstName |
                                                                     kKnownOrg | kTradeWord) &&
      s.key(k + 1) == "di" && s.token(k + 1).shape == Shape::Lower && s.spaced(k + 1) && s.spaced(k + 2) &&
      is_company_word(s, k + 2) && !s.has(k + 2, kMunicipality)) {
    return without_leading_words(s, k + 2, form);
  }
  return s.has(k, kMunicipality) ? first : k;
}

// Whether the "di" at k follows a person's name that opens the phrase:
// "il sig. Mario Rossi di Edilnord S.r.l.", "Jürgen Hofbauer di Kunststoff
// Werke GmbH". A firm's own words before the name keep it whole ("Officina
// Mario Rossi di Bianchi Luca S.n.c.").
bool is_person_of_firm(const Scan& s, std::size_t k) {
  if (k < 2 || !s.is_word(k) || s.token(k).shape != Shape::Lower || !s.spaced(k)) return false;
  const std::string_view of = s.key(k);
  if (of != "di" && of != "del" && of != "della" && of != "dello") return false;
  const std::size_t surname = k - 1;
  const std::size_t given = k - 2;
  constexpr Flags kNotPerson = kWord | kCommon | kOrgHead | kTradeWord | kKnownOrg | kMunicipality | kCompanyForm;
  if (!s.is_free(surname) || !s.is_free(given) || !s.spaced(surname) || s.token(surname).shape != Shape::Capitalised ||
      s.token(given).shape != Shape::Capitalised || !s.has(given, kFirstName) || s.has(given, kNotPerson) ||
      s.has(surname, kNotPerson | kFirstName)) {
    return false;
  }
  if (given == 0 || !s.spaced(given) || !s.is_capitalised(given - 1)) return true;
  // After a place, a title or an ordinary word, the name still opens the phrase:
  // "da Monaco di Baviera Jürgen Hofbauer di", "Presente Mario Rossi di".
  return s.has(given - 1, kMunicipality | kMajorPlace | kTitle | kCue | kRole | kWord) &&
         !s.has(given - 1, kOrgHead | kTradeWord | kKnownOrg);
}

// The first token of the name ending just before `form`, or `form` when
// there is no capitalised word before it.
std::size_t name_start(const Scan& s, std::size_t form, bool small_words = true) {
  std::size_t first = form;
  std::size_t before_capital_connector = form;  // where the name starts if no head opens it
  bool capital_connector = false;
  std::size_t j = form;
  for (std::size_t count = 0; j > 0 && count < kMaxNameTokens; ++count) {
    if (s.token(j).gap_before == Gap::Break) break;
    const std::size_t k = j - 1;
    if (!s.is_free(k)) break;
    if (is_company_word(s, k)) {
      first = k;
    } else if (s.is_capitalised(k) && s.has(k, kOrgHead) && first == k + 1 && s.spaced(k + 1) &&
               !s.has(k, kFunction | kTitle | kStreet | kCue | kCompanyForm)) {
      first = k;  // a head that is also a document word: "Società Impianti Skipass S.p.A."
    } else if (s.token(k).shape == Shape::Capitalised && s.has(k, kParticle) && first == k + 1 && s.spaced(k + 1) &&
               !s.has(k + 1, kOrgHead)) {
      first = k;  // a surname's particle: "Di Bonaventura Infissi", "De Luca Costruzioni"
    } else if (s.is_capitalised(k) && s.has(k, kArticle) && first == k + 1 && s.spaced(k + 1) && s.spaced(k) &&
               headed_before(s, k)) {
      // An article after the head and its words: "Autosalone Il Ponte S.r.l.",
      // "COOPERATIVA SOCIALE IL GIRASOLE ONLUS".
      first = k;
    } else if (s.is_word(k) && s.token(k).shape == Shape::Lower && s.joined(k) && k >= 2 &&
               s.is_kind(k - 1, TokenKind::Period) && s.joined(k - 1) && s.is_single_capital(k - 2)) {
      first = k;  // an abbreviation's tail: "F.lli", "F.llo"
    } else if (s.is_capitalised(k) && s.has(k, kTitle | kCue) && headed_before(s, k)) {
      first = k;  // "Centro Medico Leone S.r.l."
    } else if (s.is_kind(k, TokenKind::Period) && s.joined(k) && s.is_free(k - 1) && s.is_capitalised(k - 1) &&
               s.has(k - 1, kTitle) && headed_before(s, k - 1)) {
      first = j = k - 1;  // "Laboratorio Analisi Dr. Mazzarella S.r.l."
      continue;
    } else if (s.is_word(k) && s.token(k).shape == Shape::Lower && s.has(k, kConnector) && k > 0 &&
               s.is_word(k - 1) && s.token(k - 1).shape == Shape::Lower && (s.key(k - 1) == "e" || s.key(k - 1) == "ed")) {
      break;  // "e della": another body's name starts here ("Cooperativa Il Sole e della Cantina Sociale Soc. Coop.")
    } else if (is_person_of_firm(s, k)) {
      break;  // "Mario Rossi di Edilnord S.r.l.": a person and the firm he is from
    } else if ((!small_words && s.is_word(k)) || (!s.is_kind(k, TokenKind::Number) && !is_inner_mark(s, k))) {
      break;
    } else if (s.is_upper(k) && s.has(k, kConnector)) {
      if (s.has(first, kOrgHead)) break;  // "SOCI DI LATTERIA SOCIALE DI CLES SOC. COOP."
      if (!capital_connector) before_capital_connector = first;
      capital_connector = true;
    }
    j = k;
  }
  // "LATTERIA SOCIALE DI CLES SOC. COOP.", but not "QUALITÀ DI LEGALE
  // RAPPRESENTANTE DI VERDE SOC. COOP.": in capitals, a name reaches back
  // over "DI" to its head only.
  if (capital_connector && !s.has(first, kOrgHead)) return before_capital_connector;
  return first;
}

// A word of an owner's name: "Sabatini", "HOXHA", "Elisa".
bool is_owner_word(const Scan& s, std::size_t i, bool upper) {
  return s.spaced(i) && s.is_free(i) && s.is_capitalised(i) && !s.is_single_capital(i) && s.is_upper(i) == upper &&
         !s.has(i, kFunction | kNever | kTitle | kCue | kStreet | kOrgHead | kCompanyForm | kTradeWord | kRole | kSaint);
}

// A firm names its owner after "di", surname first as registers write it:
// "Green Garden di Sabatini Elisa", "RIVENDITA TABACCHI DI HOXHA ERION",
// "Giardini Pontini di Di Russo Enzo", "Bazar Oriente di Yan Hong". Given
// name first ("Bar Sport di Adriano Poli") it is a person of the firm.
// One past the owner, with "& C." after it, or `at`.
std::size_t owner_end(const Scan& s, std::size_t at) {
  if (!s.spaced(at) || !s.is_word(at) || !s.is_free(at) || s.key(at) != "di") return at;
  const bool upper = s.is_upper(at);
  // In capitals only inside a name in capitals: "PIXEL DI", "& CO. DI".
  const bool upper_before = s.is_upper(at - 1) || (at >= 2 && s.is_kind(at - 1, TokenKind::Period) && s.is_upper(at - 2));
  if (s.token(at).shape != Shape::Lower && !(upper && upper_before)) return at;
  std::size_t p = at + 1;
  if (s.is_capitalised(p) && s.has(p, kParticle) && s.is_upper(p) == upper && s.spaced(p) && is_owner_word(s, p + 1, upper)) {
    ++p;  // "Di Russo", "DAL BELLO"
  }
  if (!is_owner_word(s, p, upper) || (s.has(p, kFirstName) && !s.has(p, kSurname))) return at;
  // "Hotel Excelsior di Vasto Marina", "Questura di Reggio Emilia": a place.
  // A town's name that is a surname too is one before a given name that is
  // no word or place: "Giardini Verdi di Martello Paolo".
  const bool given_name_after = is_owner_word(s, p + 1, upper) && s.has(p + 1, kFirstName) &&
                                !s.has(p + 1, kWord | kCommon | kLowerWord | kMunicipality | kSurname);
  if (const auto place = s.longest_with(p, kMunicipality);
      place && (place->end > p + 1 || (!s.has(p, kSurname) && !given_name_after))) {
    return at;
  }
  const bool surname_first = s.has(p, kSurnameFirst);
  ++p;
  if (!is_owner_word(s, p, upper) || !(s.has(p, kFirstName) || surname_first)) return at;
  ++p;
  // Another capitalised word would make it a longer name of something else.
  if (s.spaced(p) && s.is_capitalised(p) && !s.has(p, kCompanyForm)) return at;
  if (s.is_mark(p, "&")) {
    // "& C."; another partner ("& Bianchi Luca") is a list this does not read.
    if (!s.spaced(p) || !s.spaced(p + 1) || !s.is_free(p + 1) || s.key(p + 1) != "c") return at;
    p = s.is_kind(p + 2, TokenKind::Period) && s.joined(p + 2) ? p + 3 : p + 2;
  }
  return p;
}

// A partnership's form names its partners after it: "Edilmarsica S.n.c. di
// Cerasani Marco & C.", "Edilizia Monti & Grande S.n.c. di Grande Pietro".
std::size_t with_partners(const Scan& s, std::size_t end) {
  if (const std::size_t owner = owner_end(s, end); owner > end) return owner;
  if (!s.spaced(end) || s.key(end) != "di" || s.token(end).shape != Shape::Lower) return end;
  std::size_t k = end + 1;
  for (std::size_t words = 0; words < 4 && s.spaced(k) && s.is_free(k) && is_company_word(s, k); ++words) ++k;
  if (k == end + 1 || !s.is_mark(k, "&") || !s.spaced(k + 1) || !s.is_free(k + 1) || s.key(k + 1) != "c") return end;
  return s.is_kind(k + 2, TokenKind::Period) && s.joined(k + 2) ? k + 3 : k + 2;
}

// A form of two letters ("AG", "SE", "FC") is one only in capitals, after a
// name that is no ordinary word, person or place: "Zalando SE", but not "PAGARE SE".
// A club's form follows its town: "Brindisi FC".
bool short_form_fits(const Scan& s, TokenSpan form) {
  if (form.length() != 1 || s.token(form.first).end - s.token(form.first).start != 2) return true;
  if (!s.is_upper(form.first)) return false;
  const std::size_t k = form.first - 1;
  if (!s.is_word(k) || !s.spaced(form.first)) return false;
  if (s.key(form.first) == "fc") return true;
  return !s.has(k, kWord | kFunction | kNever | kMunicipality | kFirstName | kSurname | kRole);
}

// A firm named with its owner, whatever its own name: "Autodemolizioni Sud di
// Iavarone Giuseppe", "Bistrot Arzilla di Giommi Luca & C. S.a.s.". The name
// needs a venue's or a trade's word, or a word that is no ordinary one
// ("Edilriviera"), so "Ricorso di Rossi Mario" and "Consiglio di Rossi
// Mario" stay a document's and a board's.
void take_owned_firms(Scan& s) {
  for (std::size_t at = 1; at < s.size(); ++at) {  // a one-word name may open the text
    if (!s.is_word(at) || s.key(at) != "di") continue;
    const std::size_t end = owner_end(s, at);
    if (end == at) continue;
    // "STUDIO GRAFICO PIXEL & CO. DI NARDELLI SIMONE": the firm's partners before its owner.
    std::size_t before = at;
    if (at >= 4 && s.is_kind(at - 1, TokenKind::Period) && s.joined(at - 1) &&
        (s.key(at - 2) == "co" || s.key(at - 2) == "c") && s.is_mark(at - 3, "&")) {
      before = at - 3;
    }
    std::size_t first = name_start(s, before);
    if (first == before) continue;
    first = without_leading_words(s, first, before);
    // Small words inside need a head to open the name: "Osteria del Borgo di Rossi
    // Giulia", not "Affidamento del Servizio di Refezione Scolastica".
    bool small_words = false;
    for (std::size_t k = first; k < before; ++k) small_words = small_words || (s.is_word(k) && !s.is_capitalised(k));
    if (small_words && !s.has(first, kOrgHead)) continue;
    std::size_t words = 0;
    bool named = false;
    bool person = true;  // all first names and surnames: "Mario Rossi di Bianchi Luca" is no firm
    for (std::size_t k = first; k < before; ++k) {
      if (!s.is_word(k) || !s.is_capitalised(k)) continue;
      ++words;
      named = named || s.has(k, kNamedHead | kTradeWord | kKnownOrg) ||
              !s.has(k, kWord | kRole | kOrgHead | kMunicipality | kCommon);
      person = person && s.has(k, kFirstName | kSurname);
    }
    if (words == 0 || !named || person) continue;
    std::size_t last = end;
    if (const auto form = s.longest_with(last, kCompanyForm); form && s.spaced(last)) last = form->end;
    s.take(TokenSpan{first, last}, NameLabel::ORG);
    at = last - 1;
  }
}

bool is_english_trade_word(std::string_view key) {
  return key == "shop" || key == "store" || key == "point" || key == "lab" || key == "house";
}

// "F.lli", "F.LLI", "f.lli" at i: the brothers' firm.
bool is_brothers_abbreviation(const Scan& s, std::size_t i) {
  return s.is_word(i) && s.key(i) == "f" && s.is_kind(i + 1, TokenKind::Period) && s.joined(i + 1) &&
         s.is_word(i + 2) && s.key(i + 2) == "lli" && s.joined(i + 2) && s.is_free(i) && s.is_free(i + 2);
}

// The brothers' abbreviation names a firm with the surname after it, and the
// trade words written with it: "F.LLI CARUSO IMPIANTI ELETTRICI", "la F.lli
// Caruso", "Idraulica F.lli Rossi", in chat "f.lli de luca". A legal form
// after it is the firm's, and names already found hold theirs.
void take_brothers_firms(Scan& s) {
  for (std::size_t i = 0; i + 3 < s.size(); ++i) {
    if (!is_brothers_abbreviation(s, i)) continue;
    const bool lower = s.token(i).shape == Shape::Lower;
    std::size_t p = i + 3;
    bool surname = false;
    for (std::size_t words = 0; words < 5 && s.spaced(p) && s.is_free(p) && s.is_word(p); ++words) {
      const bool particle = s.has(p, kParticle) && s.spaced(p + 1) && s.is_word(p + 1);
      if (lower) {
        // In chat only the surname: "f.lli de luca".
        if (s.token(p).shape != Shape::Lower || surname || !(particle || s.has(p, kSurname))) break;
        surname = surname || !particle;
      } else if (!s.is_capitalised(p) || s.has(p, kFunction | kNever | kTitle | kCue | kStreet) ||
                 (s.token(p).shape == Shape::Upper) != (s.token(i + 2).shape == Shape::Upper)) {
        if (!(particle && s.is_capitalised(p))) break;
      }
      ++p;
    }
    if (p == i + 3 || (lower && !surname)) continue;
    std::size_t end = p;
    if (const auto form = s.longest_with(end, kCompanyForm); form && s.spaced(end)) end = with_partners(s, form->end);
    // Before it, a firm's own words: a head, a trade or a word no list holds ("Idrotermica").
    std::size_t first = lower ? i : name_start(s, i);
    while (first < i && s.has(first, kWord | kCommon) && !s.has(first, kOrgHead | kTradeWord | kKnownOrg)) ++first;
    s.take(TokenSpan{first, end}, NameLabel::ORG);
    i = end - 1;
  }
}

bool is_club_form(std::string_view form) {
  for (const std::string_view club : {"f.c.", "fc", "a.c.", "ac", "s.s.c.", "ssc", "a.s.d.", "asd", "s.s.d.", "ssd",
                                      "u.s.", "us", "s.s.", "ss"}) {
    if (form == club) return true;
  }
  return false;
}

}  // namespace

std::size_t with_founding_year(const Scan& s, std::size_t end, bool recent) {
  if (!s.spaced(end) || !s.is_kind(end, TokenKind::Number) || !s.is_free(end)) return end;
  const std::string_view year = s.key(end);
  // A year of the two centuries before ours: a later one dates an edition or a report,
  // though a club's form may carry one ("A.S.D. 2005").
  if (year.size() != 4 || !(year.starts_with("18") || year.starts_with("19") || (recent && year.starts_with("20")))) {
    return end;
  }
  const std::size_t after = end + 1;
  // A longer number: "1884,50", "1921/22".
  if (s.joined(after) && !s.is_kind(after, TokenKind::Word) && s.is_kind(after + 1, TokenKind::Number) &&
      s.joined(after + 1)) {
    return end;
  }
  if (s.is_word(after) && s.joined(after)) return end;
  return after;
}

void take_company_names(Scan& s) {
  take_owned_firms(s);
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (!s.is_word(i) || !s.spaced(i)) continue;
    const auto form = s.longest_with(i, kCompanyForm);
    if (!form) continue;
    // The form must end at a word's end: "S.p.A." is one, "Spada" is not.
    if (s.is_word(form->end) && s.joined(form->end)) continue;
    if (!short_form_fits(s, *form)) continue;
    std::size_t first = name_start(s, i);
    if (first == i) continue;
    first = without_leading_words(s, first, i);
    // A form written out and its short form: "SOCIETÀ AGRICOLA S.S.".
    std::size_t form_end = form->end;
    if (const auto more = s.longest_with(form_end, kCompanyForm);
        more && s.spaced(form_end) && s.is_capitalised(form_end) && more->length() > 1) {
      form_end = more->end;
    }
    std::size_t end = with_partners(s, form_end);
    // A club's year after its form: "Rugby Parma F.C. 1931"; a firm's number after its form is an amount or a code.
    if (is_club_form(s.phrase_key(*form))) end = with_founding_year(s, end, true);
    s.take(TokenSpan{first, end}, NameLabel::ORG);
    i = end - 1;
  }
  // Then the names ended by a trade word, once the legal forms have theirs
  // ("Rossi Costruzioni S.r.l." is one name).
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (!s.is_capitalised(i) || !s.is_free(i) || !s.has(i, kTradeWord) || !s.spaced(i)) continue;
    if (s.is_word(i + 1) && s.joined(i + 1)) continue;
    // The name goes on after it: "Agenzia Immobiliare Rialto Case".
    if (s.spaced(i + 1) && s.is_capitalised(i + 1) && !s.has(i + 1, kFunction | kCompanyForm)) continue;
    // No small words: "Banca d'Italia e Studio Bianchi & Associati" are two.
    std::size_t first = name_start(s, i, false);
    if (first == i) continue;
    // "Preventivo F.lli Caruso Impianti": a document's word before the name;
    // "Fratelli Rossi Arredamenti", "Eredi Bianchi Costruzioni" open it.
    const std::string_view opening = s.key(first);
    if (s.has(first, kWord) && !s.has(first, kOrgHead | kTradeWord | kKnownOrg | kSurname | kMunicipality) &&
        opening != "fratelli" && opening != "eredi" && opening != "figli") {
      first = without_leading_words(s, first, i);
    }
    // A name of ordinary words only is a thing, not a firm: "Fattura Elettronica".
    bool named = false;
    for (std::size_t k = first; k < i; ++k) named = named || (is_trade_name_word(s, k) && !s.has(k, kWord));
    if (!named) continue;
    // The firm of a shop named by its trade: "Serramenti Brianzoli di Bonfanti & Figli".
    if (first >= 2 && s.spaced(first) && s.key(first - 1) == "di" && s.token(first - 1).shape == Shape::Lower &&
        s.spaced(first - 1) && headed_before(s, first - 1)) {
      std::size_t head = first - 1;
      while (head > 0 && !s.has(head, kOrgHead)) --head;
      if (head + 2 < first) first = head;  // the shop has a name of its own before "di"
    }
    // An English shop word takes the number of its name: "Barber Shop 27", "Pizza House 2".
    const std::size_t end = s.token(i).shape == Shape::Capitalised && is_english_trade_word(s.key(i))
                                ? with_venue_number(s, i + 1)
                                : i + 1;
    s.take(TokenSpan{first, end}, NameLabel::ORG);
  }
  take_brothers_firms(s);
}

}  // namespace zandrelo::ner_sidecar
