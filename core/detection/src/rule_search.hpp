// How every rule searches: its pattern compiled once per process, the text
// checked once per engine call, and each match turned into an entity or
// passed over.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "rule_entity.hpp"
#include "zandrelo/detection/rules.hpp"
#include "zandrelo/regex/regex.hpp"

namespace zandrelo::detection {

// The text a rule searches. The regular-expression layer checks a text
// before searching it; the engine does that once for all eight rules.
class RuleText {
 public:
  explicit RuleText(std::string_view text);

  std::string_view bytes() const { return bytes_; }
  // Absent when the text is not UTF-8: nothing can be searched.
  const regex::Haystack* haystack() const { return haystack_ ? &*haystack_ : nullptr; }

 private:
  std::string_view bytes_;
  std::optional<regex::Haystack> haystack_;
};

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

  template <class Take>
  RuleResult collect(const RuleText& text, const RuleIdentity& rule, Take take) const {
    return detection::collect(search(text), text, rule, take);
  }

 private:
  // Absent only if the fixed pattern failed to compile, which the rules'
  // tests rule out; the rule then reports every search as incomplete.
  std::optional<regex::Pattern> pattern_;
};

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

}  // namespace zandrelo::detection
