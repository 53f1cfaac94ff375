// Organisations named by a head word: "Tribunale di Milano", "Agenzia delle
// Entrate", "ASL Roma 1", "Studio Legale Rossi & Associati", "INPS".
//
// After the head come capitalised words, joined by connectors ("di",
// "della", "d'", "e", "&", "per i"); a head without them is an ordinary
// noun ("il Comune ha deciso") unless it is an organisation by itself.
#include "passes.hpp"

namespace zandrelo::ner_sidecar {
namespace {

constexpr std::size_t kMaxContinuation = 10;

bool is_name_word(const Scan& s, std::size_t i) {
  return s.is_capitalised(i) && s.is_free(i) && !s.has(i, kNever | kTitle | kCompanyForm) &&
         (!s.has(i, kStreet) || is_landmark(s.key(i))) &&
         !s.longest_with(i, kTitle);
}

// A capitalised word that may continue the name: articles and other small
// words count only before another name word ("Università La Sapienza").
bool continues_name(const Scan& s, std::size_t i) {
  if (!is_name_word(s, i)) return false;
  if (!s.has(i, kFunction)) return true;
  return s.spaced(i + 1) && is_name_word(s, i + 1) && !s.has(i + 1, kFunction);
}

// The token after a connector at i where the name goes on, or nothing.
std::optional<std::size_t> after_connector(const Scan& s, std::size_t i) {
  const bool coordinating = s.key(i) == "e" || s.key(i) == "ed" || s.key(i) == "&" || s.key(i) == "and";
  std::size_t p = i + 1;
  if (s.is_kind(p, TokenKind::Apostrophe) && s.joined(p)) {  // d'Italia, dell'Interno
    ++p;
    if (!s.joined(p)) return std::nullopt;
  } else if (!s.spaced(p)) {
    return std::nullopt;
  }
  if (s.key(i) == "per" && s.has(p, kArticle) && s.is_word(p)) {  // Tribunale per i Minorenni
    ++p;
    if (s.is_kind(p, TokenKind::Apostrophe) && s.joined(p)) ++p;
    else if (!s.spaced(p)) return std::nullopt;
  }
  if (!s.is_free(p) || !is_name_word(s, p)) return std::nullopt;
  // "Comune di Ora": a municipality may be a word as well.
  if (s.has(p, kFunction) && !s.has(p, kMunicipality)) return std::nullopt;
  // "Comune di Milano e Regione Lombardia" are two bodies; "Banca Alfa e
  // Mario Rossi" an organisation and a person.
  if (s.has(p, kOrgHead)) return std::nullopt;
  if (coordinating && s.has(p, kFirstName) && !s.has(p, kSurname)) return std::nullopt;
  return p;
}

// After a venue's own name, "di" and a place or a person say where it is or
// whose it is: "Hotel Excelsior di Venezia", "Bar Sport di Adriano Poli".
bool ends_venue_name(const Scan& s, std::size_t connector) {
  const std::string_view k = s.key(connector);
  if (k != "di" && k != "d") return false;
  std::size_t p = connector + 1;
  if (s.is_kind(p, TokenKind::Apostrophe) && s.joined(p)) ++p;
  if (!s.is_capitalised(p)) return false;
  return s.longest_with(p, kMunicipality).has_value() || (s.has(p, kFirstName) && !s.has(p, kCommon));
}

// One past the last token of the name that follows the head ending at `from`.
std::size_t continuation(const Scan& s, std::size_t from, bool numbered, bool venue) {
  std::size_t last = from;
  std::size_t k = from;
  for (std::size_t items = 0; k < s.size() && items < kMaxContinuation; ++items) {
    if (s.token(k).gap_before == Gap::Break || !s.is_free(k)) break;
    if (s.spaced(k) && continues_name(s, k)) {
      last = ++k;
    } else if (s.is_kind(k, TokenKind::Number) && numbered && s.spaced(k) && k == last) {
      last = ++k;
      numbered = false;  // one number: ASL Roma 1
    } else if (s.key(k) == "da" && s.token(k).shape == Shape::Lower && k == last && last > from && s.spaced(k) &&
               s.spaced(k + 1) && is_name_word(s, k + 1) && s.has(k + 1, kSurname | kMunicipality) &&
               s.has(k - 1, kFirstName)) {
      last = k = k + 2;  // a person's name in it: "Istituto Comprensivo Leonardo da Vinci"
    } else if ((s.is_word(k) && s.has(k, kConnector)) || s.is_mark(k, "&")) {
      if (!s.spaced(k)) break;
      if (venue && last > from && ends_venue_name(s, k)) break;
      const auto next = after_connector(s, k);
      if (!next) break;
      last = k = *next + 1;
    } else if ((s.is_kind(k, TokenKind::Apostrophe) || s.is_kind(k, TokenKind::Hyphen)) && s.joined(k) &&
               k == last && (s.joined(k + 1) || (s.is_kind(k, TokenKind::Apostrophe) && s.spaced(k + 1))) &&
               is_name_word(s, k + 1)) {
      last = k = k + 2;  // Sant'Anna, Emilia-Romagna, Ca' Foncello
    } else {
      break;
    }
  }
  return last;
}

}  // namespace

std::optional<TokenSpan> match_known_organisation(const Scan& s, std::size_t i) {
  // The list's own capitals must be there: "Eni", "ENI", not "eni"; a word
  // in lower case opens a name only when the list has it so ("eBay").
  if (!s.is_capitalised(i) && !s.has(i, kKnownOrg)) return std::nullopt;
  return s.longest(i, [](const Entry& e, std::uint32_t capitals, std::uint32_t uppers) {
    return (e.flags & kKnownOrg) != 0 && (e.place_case & ~capitals) == 0 && (e.upper_case & ~uppers) == 0;
  });
}

std::optional<TokenSpan> match_public_body(const Scan& s, std::size_t i) {
  if (!s.is_capitalised(i)) return std::nullopt;
  const auto head = s.longest_with(i, kOrgHead);
  if (!head) return std::nullopt;
  const Entry* entry = s.phrase_entry(*head);
  const Flags flags = entry != nullptr ? entry->flags : 0;
  const std::size_t end = continuation(s, head->end, (flags & kOrgNumbered) != 0, (flags & kNamedHead) != 0);
  if (end == head->end && (flags & kOrgComplete) == 0) return std::nullopt;
  return TokenSpan{i, end};
}

}  // namespace zandrelo::ner_sidecar
