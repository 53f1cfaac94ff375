// Host names: names under an internal suffix (.local, .internal, .lan,
// .corp, ...), Windows machine names (DESKTOP-..., LAPTOP-...), the host of a
// URL when it is a bare machine name, and the name after a cue ("host:",
// "server:", "DB_HOST="). Public names are left alone: an e-mail address's
// domain, example.com and its kin, localhost.
#include "found_spans.hpp"
#include "machine_text.hpp"
#include "rule_search.hpp"
#include "text_scan.hpp"
#include "zandrelo/detection/labels.hpp"

namespace zandrelo::detection {
namespace {

using namespace scan;
using records::ConfidenceLevel;

constexpr RuleIdentity kRule{"host", placeholder_label(records::EntityCategory::Hostname),
                             records::EntityCategory::Hostname};

constexpr bool is_host_byte(char c) { return is_alnum(c) || c == '-' || c == '.'; }

constexpr std::size_t kLongestName = 253;

// Names that never stand for a machine of the user's.
bool is_public_placeholder(std::string_view name) {
  for (const std::string_view n : {"localhost", "localhost.localdomain", "example.com", "example.org", "example.net",
                                   "example.it", "esempio.it", "test.local"})
    if (iequals(name, n)) return true;
  for (const std::string_view suffix : {".example.com", ".example.org", ".example.net", ".example"})
    if (name.size() > suffix.size() && iequals(name.substr(name.size() - suffix.size()), suffix)) return true;
  return false;
}

// The name around [from, to): extended over host bytes on both sides, a
// final dot dropped; empty when it belongs to an e-mail address or a path.
std::optional<std::pair<std::size_t, std::size_t>> whole_name(std::string_view text, std::size_t from,
                                                              std::size_t to) {
  while (from > 0 && to - from < kLongestName && is_host_byte(text[from - 1])) --from;
  while (to < text.size() && to - from < kLongestName && is_host_byte(text[to])) ++to;
  while (to > from && (text[to - 1] == '.' || text[to - 1] == '-')) --to;
  while (from < to && (text[from] == '.' || text[from] == '-')) ++from;
  if (from == to || word_before(text, from) || word_at(text, to)) return std::nullopt;
  if (from > 0 && (text[from - 1] == '@' || text[from - 1] == '_')) return std::nullopt;  // mario@pc.local
  if (to < text.size() && text[to] == '@') return std::nullopt;
  return std::make_pair(from, to);
}

constexpr std::string_view kInternalSuffixes[] = {".local", ".internal", ".intranet", ".lan", ".corp",
                                                  ".localdomain", ".home.arpa", ".priv"};

void find_internal_names(const MachineText& machine, std::vector<FoundSpan>& out) {
  const std::string_view text = machine.bytes();
  std::size_t pos = 0;
  auto places = machine.signs('.');
  while ((pos = places.next(pos)) != std::string_view::npos) {
    const std::size_t dot = pos++;
    if (dot == 0 || !is_alnum(text[dot - 1]) || dot + 1 >= text.size()) continue;
    // Most dots end a sentence or stand in a number: the first letter of
    // every suffix rules them out at once.
    const char first = lower(text[dot + 1]);
    if (first != 'l' && first != 'i' && first != 'c' && first != 'h' && first != 'p') continue;
    for (const std::string_view suffix : kInternalSuffixes) {
      if (!istarts_with(text.substr(dot), suffix)) continue;
      const std::size_t after = dot + suffix.size();
      if (after < text.size() && (is_alnum(text[after]) || text[after] == '-' || text[after] == '_')) continue;
      // "srv01.intranet.azienda.it": an internal zone inside a longer name
      // keeps the whole name internal; ".local" and ".lan" only close one.
      const bool inner = after + 1 < text.size() && text[after] == '.' && is_alnum(text[after + 1]);
      const bool inner_zone = suffix == ".intranet" || suffix == ".internal" || suffix == ".corp";
      if (inner && !inner_zone) continue;
      const auto name = whole_name(text, dot, after);
      if (!name || (name->second != after && !inner)) break;
      if (is_public_placeholder(text.substr(name->first, name->second - name->first))) break;
      out.push_back({name->first, name->second, false, ConfidenceLevel::High});
      pos = after;
      break;
    }
  }
}

// DESKTOP-7J3K2LQ, LAPTOP-AB12CD3, WIN-4F0G1H2J3K5: the names Windows gives.
void find_windows_names(const MachineText& machine, std::vector<FoundSpan>& out) {
  const std::string_view text = machine.bytes();
  for (const auto& [word, length] : {std::pair{MachineText::Word::Desktop, std::size_t{8}},
                                     std::pair{MachineText::Word::Laptop, std::size_t{7}},
                                     std::pair{MachineText::Word::WindowsServer, std::size_t{4}}}) {
    std::size_t pos = 0;
    auto places = machine.words(word);
    while ((pos = places.next(pos)) != std::string_view::npos) {
      const std::size_t start = pos;
      pos += length;
      if (word_before(text, start)) continue;
      std::size_t end = pos;
      int digits = 0;
      while (end < text.size() && end - pos < 16 && (is_upper(text[end]) || is_digit(text[end])))
        digits += is_digit(text[end++]) ? 1 : 0;
      if (end - pos < 5 || end - pos > 15 || digits == 0 || word_at(text, end) || (end < text.size() && text[end] == '-'))
        continue;
      out.push_back({start, end, false, ConfidenceLevel::High});
      pos = end;
    }
  }
}

// A machine name by itself: letters, digits and hyphens with a digit or a
// hyphen ("srv01", "db-prod"), or a dotted name of two labels or more.
bool looks_like_host(std::string_view name) {
  if (name.size() < 3) return false;
  bool dot = false;
  bool digit_or_hyphen = false;
  bool letter = false;
  for (const char c : name) {
    dot = dot || c == '.';
    digit_or_hyphen = digit_or_hyphen || is_digit(c) || c == '-';
    letter = letter || is_alpha(c);
  }
  if (!letter) return false;  // an IPv4 address or a number
  if (dot) {
    const std::size_t last = name.rfind('.');
    for (std::size_t i = last + 1; i < name.size(); ++i)
      if (!is_alpha(name[i])) return false;
    return name.size() - last - 1 >= 2;
  }
  return digit_or_hyphen;
}

bool is_host_cue(std::string_view name) {
  for (const std::string_view cue : {"host", "hostname", "server", "servername", "db_host", "dbhost", "db_server",
                                     "host_name", "server_name", "nome host", "nome server", "smtp_host",
                                     "mail_host", "redis_host", "database_host", "pghost", "mysql_host",
                                     "nome computer", "nome pc", "nome macchina", "nome dispositivo",
                                     "computer name", "machine name", "device name"})
    if (iequals(name, cue)) return true;
  return iends_with(name, "_host") || iends_with(name, "_server");
}

// "host: srv-db01", "DB_HOST=db01.azienda.it", "server: mail01".
void find_cued_names(const MachineText& machine, std::vector<FoundSpan>& out) {
  const std::string_view text = machine.bytes();
  for (const char sign : {':', '='}) {
    std::size_t pos = 0;
    auto places = machine.signs(sign);
    while ((pos = places.next(pos)) != std::string_view::npos) {
      const std::size_t at = pos++;
      std::size_t end = at;
      while (end > 0 && is_blank(text[end - 1])) --end;
      if (end > 0 && (text[end - 1] == '"' || text[end - 1] == '\'')) --end;
      std::size_t start = end;
      while (start > 0 && end - start < 24 && (is_alnum(text[start - 1]) || text[start - 1] == '_')) --start;
      if (start == end || word_before(text, start)) continue;
      std::string_view name = text.substr(start, end - start);
      // Every cue ends in "host", "server" or "name": most signs are ruled
      // out at once.
      const char last = lower(name.back());
      if (last != 't' && last != 'r' && last != 'e' && last != 'c' && last != 'a' && last != 'o') continue;
      // "nome host:", "Nome server:", "Nome PC:", "Computer name:"
      std::size_t word_start = 0;
      const std::string_view before = word_ending_at(text, start, &word_start);
      std::string two;
      if (iequals(before, "nome") || (iequals(name, "name") && (iequals(before, "computer") ||
                                                                 iequals(before, "machine") || iequals(before, "device")))) {
        two.assign(before).append(" ").append(name);
        for (char& c : two) c = lower(c);
        name = two;
      }
      if (!is_host_cue(name) && !iequals(name, "host") && !iequals(name, "server")) continue;
      std::size_t from = at + 1;
      while (from < text.size() && is_blank(text[from])) ++from;
      if (from < text.size() && (text[from] == '"' || text[from] == '\'')) ++from;
      std::size_t to = from;
      while (to < text.size() && to - from < kLongestName && is_host_byte(text[to])) ++to;
      while (to > from && (text[to - 1] == '.' || text[to - 1] == '-')) --to;
      if (to == from || word_at(text, to) || (to < text.size() && (text[to] == '@' || text[to] == '/'))) continue;
      const std::string_view value = text.substr(from, to - from);
      if (!looks_like_host(value) || is_public_placeholder(value)) continue;
      out.push_back({from, to, false, ConfidenceLevel::Medium});
      pos = to;
    }
  }
}

// "http://intranet01/", "\\\\fileserver\\share": a bare machine name in a
// link (a dotted public name is the URL rule's business, and none of ours).
void find_url_hosts(const MachineText& machine, std::vector<FoundSpan>& out) {
  const std::string_view text = machine.bytes();
  std::size_t pos = 0;
  auto places = machine.words(MachineText::Word::Scheme);
  while ((pos = places.next(pos)) != std::string_view::npos) {
    std::size_t from = pos + 3;
    pos = from;
    std::size_t to = from;
    while (to < text.size() && to - from < kLongestName && !is_space(text[to]) && text[to] != '/' && text[to] != '?' &&
           text[to] != '#')
      ++to;
    const std::size_t at = text.substr(from, to - from).rfind('@');
    if (at != std::string_view::npos) from += at + 1;
    std::size_t end = from;
    while (end < to && (is_alnum(text[end]) || text[end] == '-')) ++end;
    if (end == from || (end < to && text[end] != ':')) continue;  // dotted, or something else
    const std::string_view name = text.substr(from, end - from);
    if (is_public_placeholder(name) || name.size() < 3) continue;
    bool letter = false;
    for (const char c : name) letter = letter || is_alpha(c);
    if (!letter) continue;
    out.push_back({from, end, false, ConfidenceLevel::High});
    pos = end;
  }
}

}  // namespace

RuleResult detect_hostname(const RuleText& text, const MachineText& machine) {
  const std::string_view bytes = text.bytes();
  std::vector<FoundSpan> spans;
  find_internal_names(machine, spans);
  find_windows_names(machine, spans);
  find_cued_names(machine, spans);
  find_url_hosts(machine, spans);
  return entities_of(kRule, bytes, std::move(spans));
}

RuleResult detect_hostname(std::string_view text) { return detect_hostname(RuleText(text), MachineText(text)); }

}  // namespace zandrelo::detection
