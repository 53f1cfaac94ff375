// How every rule searches: its pattern compiled once per process, the text
// checked once per engine call, and each match turned into an entity or
// passed over.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "birth_phrase.hpp"
#include "personal_cues.hpp"
#include "rule_entity.hpp"
#include "zandrelo/detection/rules.hpp"
#include "zandrelo/regex/regex.hpp"

namespace zandrelo::detection {

// A maximal run of ASCII digits: bytes start .. end - 1.
struct DigitRun {
  std::size_t start = 0;
  std::size_t end = 0;
};

// The text a rule searches. The regular-expression layer checks a text
// before searching it; the engine does that once for all the rules.
class RuleText {
 public:
  explicit RuleText(std::string_view text);

  std::string_view bytes() const { return bytes_; }
  // Absent when the text is not UTF-8: nothing can be searched.
  const regex::Haystack* haystack() const { return haystack_ ? &*haystack_ : nullptr; }
  // The runs of digits, found on first use and then shared by the rules
  // that start from a number. Not for use by two threads at once.
  const std::vector<DigitRun>& digit_runs() const;

 private:
  std::string_view bytes_;
  std::optional<regex::Haystack> haystack_;
  mutable std::optional<std::vector<DigitRun>> digit_runs_;
};

// Calls `visit(start, end)` for every run of digits of `text` that starts
// at or after the position the previous call answered (at least its end).
template <class Visit>
void for_each_digit_run(const RuleText& text, Visit visit) {
  std::size_t next = 0;
  for (const DigitRun& run : text.digit_runs()) {
    if (run.start < next) continue;
    next = visit(run.start, run.end);
    if (next < run.end) next = run.end;
  }
}

// Every match in `spans` (absent: the search could not be made), each given
// to `take(matched bytes)`, which answers the entity's validation flag or
// nothing to pass the match over. A search that could not be made (work
// limit, text not UTF-8) gives `incomplete` and no entity.
template <class Take>
RuleResult collect(const std::optional<std::vector<regex::Span>>& spans, const RuleText& text,
                   const RuleIdentity& rule, Take take) {
  RuleResult result;
  if (!spans) {
    result.incomplete = true;
    return result;
  }
  for (const regex::Span& s : *spans) {
    const std::string_view match = text.bytes().substr(s.start, s.end - s.start);
    const std::optional<bool> validated = take(match);
    if (!validated) continue;
    result.entities.push_back(rule_entity(rule, text.bytes(), s.start, s.end, result.entities.size(), *validated));
  }
  return result;
}

// A rule's fixed pattern. Construct it as a function-local static: the one
// compilation is then safe when several threads run the rule first at once.
class RulePattern {
 public:
  explicit RulePattern(std::string_view source);

  // The find-all matches, or nothing when the search cannot be made.
  std::optional<std::vector<regex::Span>> search(const RuleText& text) const;
  // The leftmost match at or after `start` (a character boundary): empty
  // when there is none, nothing when the search cannot be made.
  std::optional<std::optional<regex::Span>> find(const RuleText& text, std::size_t start) const;

  // The match that starts at `start` (a character boundary) and is at most
  // `max_length` bytes long: empty when the pattern does not match there,
  // nothing when the search cannot be made. Only a window of the text is
  // searched: those bytes and one character on each side, which is all
  // that such a match and its word boundaries look at; so the answer is the
  // one a search of the whole text would give at `start`, at the cost of a
  // few bytes.
  std::optional<std::optional<regex::Span>> match_at(std::string_view text, std::size_t start,
                                                     std::size_t max_length) const;

  template <class Take>
  RuleResult collect(const RuleText& text, const RuleIdentity& rule, Take take) const {
    return detection::collect(search(text), text, rule, take);
  }

 private:
  // Absent only if the fixed pattern failed to compile, which the rules'
  // tests rule out; the rule then reports every search as incomplete.
  std::optional<regex::Pattern> pattern_;
};

// A match of a rule with two patterns: the compact form, found by a search
// of the whole text, or a printed form, found where a cheap look at the
// bytes says one may start.
struct FormMatch {
  regex::Span span;
  bool printed = false;
};

// The compact matches and the printed forms found at `starts` (ascending) by
// `printed_at(start)` (a match starting there, none, or nothing when the
// search cannot be made), in text order, as one find-all of the two
// patterns joined by "|" would give them: a compact match goes before a
// printed form at the same place, and nothing that overlaps an earlier
// match is taken.
template <class PrintedAt>
std::optional<std::vector<FormMatch>> merge_forms(const std::optional<std::vector<regex::Span>>& compact,
                                                  const std::vector<std::size_t>& starts, PrintedAt printed_at) {
  if (!compact) return std::nullopt;
  std::vector<FormMatch> merged;
  merged.reserve(compact->size());
  std::size_t next = 0;
  std::size_t consumed = 0;  // end of the last match taken
  const auto take_compact_up_to = [&](std::size_t limit) {
    for (; next < compact->size() && (*compact)[next].start <= limit; ++next) {
      const regex::Span s = (*compact)[next];
      if (s.start < consumed) continue;
      merged.push_back({s, false});
      consumed = s.end;
    }
  };
  for (const std::size_t start : starts) {
    take_compact_up_to(start);
    if (start < consumed) continue;
    const std::optional<std::optional<regex::Span>> found = printed_at(start);
    if (!found) return std::nullopt;
    if (!*found) continue;
    merged.push_back({**found, true});
    consumed = (*found)->end;
  }
  take_compact_up_to(std::numeric_limits<std::size_t>::max());
  return merged;
}

// The rules over a text already converted, for the engine.
RuleResult detect_codice_fiscale(const RuleText& text);
RuleResult detect_partita_iva(const RuleText& text);
RuleResult detect_iban(const RuleText& text);
RuleResult detect_email(const RuleText& text);
RuleResult detect_pec(const RuleText& text);
// Both address rules from one search of their shared pattern, as if each had
// searched on its own.
struct AddressResults {
  RuleResult email;
  RuleResult pec;
};
AddressResults detect_email_and_pec(const RuleText& text);
RuleResult detect_telefono(const RuleText& text);
RuleResult detect_cap(const RuleText& text);
RuleResult detect_carta_credito(const RuleText& text);
RuleResult detect_indirizzo(const RuleText& text);
RuleResult detect_numero_civico(const RuleText& text);
RuleResult detect_conto_corrente(const RuleText& text);
RuleResult detect_coordinate_bancarie(const RuleText& text);
RuleResult detect_importo(const RuleText& text);

// The telephone rule's printed forms, for the tests that hold its search to
// a plain one: the pattern, and whether a match of it at start..end is
// taken (the numbering plan and the bytes around it).
std::string_view telefono_printed_source();
bool telefono_printed_form_holds(std::string_view text, std::size_t start, std::size_t end);
// The personal-data rules read the cues that one pass found for them all
// (find_personal_cues over the same text); the date and place rules, the
// phrases read once after the birth cues among them (nothing: a search
// could not be made).
RuleResult detect_data_nascita(const RuleText& text, const std::optional<std::vector<BirthReading>>& readings);
RuleResult detect_eta(const RuleText& text, const std::vector<Cue>& cues);
RuleResult detect_luogo_nascita(const RuleText& text, const std::optional<std::vector<BirthReading>>& readings);
RuleResult detect_genere(const RuleText& text, const std::vector<Cue>& cues);
RuleResult detect_nazionalita(const RuleText& text, const std::vector<Cue>& cues);
RuleResult detect_provincia(const RuleText& text, const std::vector<Cue>& cues);

// The machine-data rules read where to look from one MachineText.
class MachineText;
RuleResult detect_indirizzo_ip(const RuleText& text, const MachineText& machine);
// The four secret rules from one search, as if each had searched on its own.
struct SecretResults {
  RuleResult api_key;
  RuleResult token;
  RuleResult secret;
  RuleResult password;
};
SecretResults detect_secrets(const RuleText& text, const MachineText& machine);
RuleResult detect_url_privato(const RuleText& text, const MachineText& machine);
RuleResult detect_hostname(const RuleText& text, const MachineText& machine);
RuleResult detect_identificativo_dispositivo(const RuleText& text, const MachineText& machine);
// The identifiers whose groups a printed separator or an invisible character
// parts, re-read by the identifier rules (only when `groups`: the final
// check reads them on its folded copy of the text), and partite IVA that
// such a separator breaks, which no folded copy shows as one number.
struct SeparatedResults {
  RuleResult groups;
  RuleResult partite_iva;
};
SeparatedResults detect_across_separators(const RuleText& text, bool groups);
RuleResult detect_password_in_prose(const RuleText& text);

}  // namespace zandrelo::detection
