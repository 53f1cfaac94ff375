// IP addresses: IPv4 with every number at most 255, IPv6 in full and
// compressed form, each with the port that follows it. Read by hand from
// each "." and ":" with a digit beside it, so prose costs two memchr passes.
#include <optional>

#include "found_spans.hpp"
#include "machine_text.hpp"
#include "rule_search.hpp"
#include "text_scan.hpp"
#include "zandrelo/detection/labels.hpp"

namespace zandrelo::detection {
namespace {

using namespace scan;

constexpr RuleIdentity kRule{"ip", placeholder_label(records::EntityCategory::IndirizzoIp),
                             records::EntityCategory::IndirizzoIp};

// A version number is written like an address ("versione 1.2.3.4",
// "v1.2.0.7", "Versione del software: 2.4.1.3": a version word among the
// three before it, on its line), and so is a section of a text ("comma
// 4.5.6.7": the word right before it).
bool after_version_word(std::string_view text, std::size_t start) {
  static constexpr std::string_view kVersionWords[] = {"versione", "version", "vers", "ver", "release", "rel",
                                                       "build", "v"};
  static constexpr std::string_view kSectionWords[] = {"comma",   "art",     "articolo", "paragrafo", "par",
                                                       "punto",   "sezione", "capitolo", "allegato",  "tabella",
                                                       "figura",  "voce",    "firmware", "fw"};
  std::size_t end = start;
  for (int words = 0; words < 3; ++words) {
    while (end > 0 && start - end < 40 && !is_alpha(text[end - 1]) && text[end - 1] != '\n') --end;
    std::size_t from = end;
    while (from > 0 && end - from < 16 && is_alpha(text[from - 1])) --from;
    if (from == end) return false;
    const std::string_view word = text.substr(from, end - from);
    for (const std::string_view w : kVersionWords)
      if (iequals(word, w)) return true;
    // A section or a firmware number stands right after its word.
    if (words == 0)
      for (const std::string_view w : kSectionWords)
        if (iequals(word, w)) return true;
    end = from;
  }
  return false;
}

// ":" and one to five digits up to 65535, not followed by another digit.
std::size_t port_end(std::string_view text, std::size_t at) {
  if (at + 1 >= text.size() || text[at] != ':' || !is_digit(text[at + 1])) return at;
  std::size_t end = at + 1;
  unsigned value = 0;
  while (end < text.size() && is_digit(text[end]) && end - at <= 5) value = value * 10 + unsigned(text[end++] - '0');
  if (end - at > 6 || value > 65535 || (end < text.size() && is_alnum(text[end]))) return at;
  return end;
}

// Four numbers of one to three digits between dots, starting at `start`:
// where they end, or nothing.
std::optional<std::size_t> ipv4_at(std::string_view text, std::size_t start) {
  std::size_t pos = start;
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      if (pos >= text.size() || text[pos] != '.') return std::nullopt;
      ++pos;
    }
    const std::size_t first = pos;
    unsigned value = 0;
    while (pos < text.size() && is_digit(text[pos]) && pos - first < 4) value = value * 10 + unsigned(text[pos++] - '0');
    if (pos == first || pos - first > 3 || value > 255) return std::nullopt;
  }
  return pos;
}

void find_ipv4(const MachineText& machine, std::vector<FoundSpan>& out) {
  const std::string_view text = machine.bytes();
  std::size_t pos = 0;
  auto places = machine.signs('.');
  while ((pos = places.next(pos)) != std::string_view::npos) {
    const std::size_t dot = pos++;
    if (dot == 0 || !is_digit(text[dot - 1]) || dot + 1 >= text.size() || !is_digit(text[dot + 1])) continue;
    std::size_t start = dot - 1;
    while (start > 0 && is_digit(text[start - 1]) && dot - start < 4) --start;
    // Glued to a word, or one more number before: a version, a section
    // number, a longer dotted code.
    if (word_before(text, start) || (start >= 2 && text[start - 1] == '.' && is_digit(text[start - 2]))) {
      pos = dot + 1;
      continue;
    }
    const auto end = ipv4_at(text, start);
    if (!end) continue;
    pos = *end;
    if (word_at(text, *end) || (*end + 1 < text.size() && text[*end] == '.' && is_digit(text[*end + 1]))) {
      while (pos < text.size() && (is_digit(text[pos]) || text[pos] == '.')) ++pos;
      continue;
    }
    if (after_version_word(text, start)) continue;
    const std::size_t with_port = port_end(text, *end);
    out.push_back({start, with_port, true, records::ConfidenceLevel::High});
    pos = with_port;
  }
}

// An IPv6 address starting at `start`: groups of one to four hex digits
// between colons, eight of them, or fewer with one "::"; the last two may be
// an IPv4 address. Where it ends, or nothing.
std::optional<std::size_t> ipv6_at(std::string_view text, std::size_t start) {
  std::size_t pos = start;
  int groups = 0;
  bool compressed = false;
  bool any_digit = false;
  std::size_t end = start;
  if (text.substr(pos, 2) == "::") {
    compressed = true;
    pos += 2;
    end = pos;
  }
  for (;;) {
    std::size_t run = pos;
    while (run < text.size() && is_hex(text[run]) && run - pos < 5) ++run;
    const std::size_t length = run - pos;
    if (length == 0) break;
    if (length > 4) return std::nullopt;
    bool decimal = true;
    for (std::size_t i = pos; i < run; ++i) decimal = decimal && is_digit(text[i]);
    if (decimal && run + 1 < text.size() && text[run] == '.' && is_digit(text[run + 1])) {  // an IPv4 tail
      const auto tail = ipv4_at(text, pos);
      if (!tail || groups > 6) return std::nullopt;
      groups += 2;
      any_digit = true;
      end = *tail;
      break;
    }
    for (std::size_t i = pos; i < run; ++i) any_digit = any_digit || is_digit(text[i]);
    ++groups;
    end = pos = run;
    if (pos + 1 < text.size() && text[pos] == ':' && text[pos + 1] == ':') {
      if (compressed) break;
      compressed = true;
      end = pos = pos + 2;
      continue;
    }
    if (pos + 1 < text.size() && text[pos] == ':' && is_hex(text[pos + 1])) {
      ++pos;
      continue;
    }
    break;
  }
  // "::1" and "fe80::" carry nothing personal; two groups at least, and a
  // decimal digit ("dead::beef" is a word game, not an address).
  const bool complete = compressed ? groups >= 2 && groups <= 7 : groups == 8;
  if (!complete || !any_digit) return std::nullopt;
  if (word_at(text, end) || (end < text.size() && text[end] == ':' && end + 1 < text.size() && is_hex(text[end + 1])))
    return std::nullopt;
  return end;
}

void find_ipv6(const MachineText& machine, std::vector<FoundSpan>& out) {
  const std::string_view text = machine.bytes();
  std::size_t pos = 0;
  auto places = machine.signs(':');
  while ((pos = places.next(pos)) != std::string_view::npos) {
    const std::size_t colon = pos++;
    const bool hex_before = colon > 0 && is_hex(text[colon - 1]);
    const bool hex_or_colon_after = colon + 1 < text.size() && (is_hex(text[colon + 1]) || text[colon + 1] == ':');
    if (!hex_or_colon_after || (!hex_before && !(colon + 1 < text.size() && text[colon + 1] == ':'))) continue;
    // Back to where the address may start: hex digits and colons. An
    // address starts where its run of hex digits, colons and dots does, so
    // the run is read once, from its first colon.
    std::size_t run_end = colon;
    while (run_end < text.size() && (is_hex(text[run_end]) || text[run_end] == ':' || text[run_end] == '.')) ++run_end;
    pos = run_end;
    std::size_t start = colon;
    while (start > 0 && colon - start < 40 && (is_hex(text[start - 1]) || text[start - 1] == ':')) --start;
    while (start < colon && text[start] == ':' && text.substr(start, 2) != "::") ++start;
    if (word_before(text, start)) continue;
    const auto end = ipv6_at(text, start);
    // The address must hold this colon: one that ends before it was
    // either found already or refused there.
    if (!end || *end <= colon) continue;
    std::size_t from = start;
    std::size_t to = *end;
    if (from > 0 && text[from - 1] == '[' && to < text.size() && text[to] == ']') {
      --from;
      to = port_end(text, to + 1);
    }
    out.push_back({from, to, true, records::ConfidenceLevel::High});
    pos = std::max(pos, to);
  }
}

}  // namespace

bool ipv4_numbers_in_range(std::string_view dotted) {
  unsigned value = 0;
  for (const char c : dotted) {
    if (c == '.') {
      value = 0;
      continue;
    }
    value = value * 10 + static_cast<unsigned>(c - '0');
    if (value > 255) return false;
  }
  return true;
}

RuleResult detect_indirizzo_ip(const RuleText& text, const MachineText& machine) {
  std::vector<FoundSpan> spans;
  find_ipv4(machine, spans);
  find_ipv6(machine, spans);
  // An IPv6 address ending in an IPv4 one holds it: the longer stands.
  std::stable_sort(spans.begin(), spans.end(),
                   [](const FoundSpan& a, const FoundSpan& b) { return a.start < b.start; });
  std::vector<FoundSpan> kept;
  for (const FoundSpan& s : spans) {
    if (!kept.empty() && s.start < kept.back().end) {
      if (s.end - s.start > kept.back().end - kept.back().start) kept.back() = s;
      continue;
    }
    kept.push_back(s);
  }
  return entities_of(kRule, text.bytes(), std::move(kept));
}

RuleResult detect_indirizzo_ip(std::string_view text) { return detect_indirizzo_ip(RuleText(text), MachineText(text)); }

}  // namespace zandrelo::detection
