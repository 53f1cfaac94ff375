// Values that a cue says are secret: after a cue word and ":" or "=" (in
// prose, "la password è: Gatto2024!", in configuration files, "DB_PASSWORD=",
// "AWS_SECRET_ACCESS_KEY=", in JSON, "\"api_key\": \"...\""), and the
// password of a URL's user information. Read from every ":" and "=" (found
// for all the machine-data rules at once): a look at the word before each.
#include <array>
#include <string>

#include "secret_candidates.hpp"
#include "text_scan.hpp"

namespace zandrelo::detection {
namespace {

using namespace scan;
using records::ConfidenceLevel;
using records::EntityCategory;

constexpr std::size_t kLongestValue = 256;
constexpr std::size_t kLongestName = 64;

// What a name says of its value.
enum class Cue : std::uint8_t {
  None,
  Password,
  Pin,
  Secret,
  Token,
  ApiKey,
  Key,  // only "key" or "chiave": a long random value is a key, a word is not
};

constexpr int rank(Cue c) {
  switch (c) {
    case Cue::Password: return 6;
    case Cue::Pin: return 5;
    case Cue::Secret: return 4;
    case Cue::Token: return 3;
    case Cue::ApiKey: return 2;
    case Cue::Key: return 1;
    case Cue::None: return 0;
  }
  return 0;
}

Cue cue_of_part(std::string_view part) {
  static constexpr std::pair<std::string_view, Cue> kParts[] = {
      {"password", Cue::Password}, {"passwd", Cue::Password},  {"pwd", Cue::Password},   {"psw", Cue::Password},
      {"pass", Cue::Password},     {"passphrase", Cue::Password}, {"passcode", Cue::Password},
      {"pin", Cue::Pin},           {"secret", Cue::Secret},    {"segreto", Cue::Secret}, {"segreta", Cue::Secret},
      {"token", Cue::Token},       {"apikey", Cue::ApiKey},    {"key", Cue::Key},        {"chiave", Cue::Key},
  };
  for (const auto& [text, cue] : kParts)
    if (iequals(part, text)) return cue;
  return Cue::None;
}

// A name's last part that says the value is about the secret, not the
// secret: "password_hint", "token_type", "TOKEN_URL", "key_id".
bool is_about_part(std::string_view part) {
  static constexpr std::string_view kParts[] = {
      "type",  "url",    "uri",     "endpoint", "name",   "id",      "file",    "path",     "expires", "expiry",
      "hint",  "policy", "min",     "max",      "length", "len",     "count",   "reset",    "change",  "scope",
      "format", "ttl",   "timeout", "lifetime", "enabled", "required", "algorithm", "alg",   "size",    "prefix",
      "header", "field", "label",  "manager",  "store",  "vault",   "rotation", "version", "dir",     "location"};
  for (const std::string_view p : kParts)
    if (iequals(part, p)) return true;
  return false;
}

// The parts of an identifier: split at "_", "-", "." and where a small
// letter meets a capital ("dbPassword", "clientSecret").
template <class Each>
void each_part(std::string_view name, Each each) {
  std::size_t start = 0;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    const bool end = i == name.size() || name[i] == '_' || name[i] == '-' || name[i] == '.';
    const bool camel = !end && i > start && is_upper(name[i]) && is_lower(name[i - 1]);
    if (end || camel) {
      if (i > start) each(name.substr(start, i - start));
      start = end ? i + 1 : i;
    }
  }
}

struct Named {
  Cue cue = Cue::None;
  bool identifier = false;  // a key's name (DB_PASSWORD), not a word of prose
  bool query = false;       // a URL's query parameter: the value ends at "&"
  bool distant = false;     // words stand between the cue and the sign
};

constexpr bool is_name_byte(char c) { return is_alnum(c) || c == '_' || c == '-' || c == '.'; }

// What the name that ends at `end` (before ":" or "=") says.
Named name_before(std::string_view text, std::size_t end) {
  Named named;
  while (end > 0 && is_blank(text[end - 1])) --end;
  if (end > 0 && (text[end - 1] == '"' || text[end - 1] == '\'')) --end;  // "password": ...
  // Italian prose: "la password è:", "il PIN e':".
  if (end >= 2 && text.substr(end - 2, 2) == "\xC3\xA8") {
    end -= 2;
    while (end > 0 && is_blank(text[end - 1])) --end;
  }
  std::size_t start = end;
  while (start > 0 && end - start < kLongestName && is_name_byte(text[start - 1])) --start;
  while (start < end && !is_alnum(text[start])) ++start;
  if (start == end || (start > 0 && is_name_byte(text[start - 1]))) return named;
  const std::string_view name = text.substr(start, end - start);
  named.query = start > 0 && (text[start - 1] == '?' || text[start - 1] == '&');
  bool split = false;
  for (const char c : name) split = split || c == '_' || c == '-' || c == '.' || is_digit(c);
  for (std::size_t i = 1; i < name.size(); ++i) split = split || (is_lower(name[i - 1]) && is_upper(name[i]));
  if (split) {
    // An identifier: its strongest part names the value, unless its last
    // part says the value is only about the secret.
    named.identifier = true;
    std::string_view last;
    std::string_view before_last;
    each_part(name, [&](std::string_view part) {
      const Cue c = cue_of_part(part);
      if (rank(c) > rank(named.cue)) named.cue = c;
      before_last = last;
      last = part;
    });
    if (is_about_part(last)) named.cue = Cue::None;
    // "api_key", "access_key", "private_key": a key by name.
    if (named.cue == Cue::Key && iequals(last, "key") &&
        (iequals(before_last, "api") || iequals(before_last, "access") || iequals(before_last, "private") ||
         iequals(before_last, "secret") || iequals(before_last, "master") || iequals(before_last, "license")))
      named.cue = Cue::ApiKey;
    return named;
  }
  // A word of prose, and perhaps the word before it ("api key", "chiave API",
  // "chiave segreta", "access token").
  named.cue = cue_of_part(name);
  std::size_t previous_start = 0;
  const std::string_view previous = word_ending_at(text, start, &previous_start);
  const auto is = [](std::string_view w, std::string_view x) { return iequals(w, x); };
  if (named.cue == Cue::Key) {
    if (is(previous, "parola") || is(previous, "parole") || is(previous, "frase")) return {};  // "parola chiave"
    if (is(previous, "api") || is(previous, "access") || is(previous, "license")) named.cue = Cue::ApiKey;
    if (is(previous, "secret") || is(previous, "private")) named.cue = Cue::Secret;
  } else if (is(name, "api") && is(previous, "chiave")) {
    named.cue = Cue::ApiKey;
  } else if ((is(name, "segreta") || is(name, "privata")) && is(previous, "chiave")) {
    named.cue = Cue::Secret;
  }
  if (named.cue != Cue::None) return named;
  // "la password del wifi:", "PIN del bancomat:", "pass wifi:": a password
  // cue two or three words before the sign.
  std::size_t from = start;
  for (int words = 0; words < 3; ++words) {
    std::size_t word_start = 0;
    const std::string_view word = word_ending_at(text, from, &word_start);
    if (word.empty()) break;
    const Cue c = cue_of_part(word);
    if (c == Cue::Password || c == Cue::Pin) {
      named.cue = c;
      named.distant = true;
      break;
    }
    from = word_start;
    if (from > 0 && text[from - 1] == '\'') --from;  // "dell'email"
  }
  return named;
}

bool all_same(std::string_view v) {
  for (const char c : v)
    if (c != v.front()) return false;
  return true;
}

std::string lowered(std::string_view v) {
  std::string out(v);
  for (char& c : out) c = lower(c);
  return out;
}

}  // namespace

bool looks_like_placeholder(std::string_view value) {
  if (value.empty() || all_same(value)) return true;  // "xxxx", "********", "...."
  const char first = value.front();
  const char last = value.back();
  if ((first == '[' && last == ']') || (first == '<' && last == '>') || (first == '{' && last == '}')) return true;
  if (first == '$' || (first == '%' && last == '%')) return true;  // ${TOKEN}, $TOKEN, %TOKEN%
  if (value.find("...") != std::string_view::npos || value.find("\xE2\x80\xA6") != std::string_view::npos) return true;
  const std::string v = lowered(value);
  static constexpr std::string_view kWords[] = {
      "changeme",  "change_me", "change-me", "password", "secret",  "token",     "apikey",   "api_key", "example",
      "esempio",   "placeholder", "redacted", "omissis", "omesso", "nascosto", "null",     "none",    "nil",
      "undefined", "true",      "false",     "n/a",      "todo",    "tbd",       "xxx",      "test",    "dummy",
      "sample",    "secret_key", "mysecret", "mypassword", "yourpassword", "tuapassword", "la_tua_password"};
  for (const std::string_view w : kWords)
    if (v == w) return true;
  static constexpr std::string_view kParts[] = {"your_", "your-", "yourapi", "your api", "<", ">", "{{", "xxxx",
                                                "****", "tua_password", "il_tuo"};
  for (const std::string_view p : kParts)
    if (v.find(p) != std::string::npos) return true;
  // "x" runs with a few separators: "xxxx-xxxx", "XXXX XXXX".
  bool only_x = true;
  for (const char c : v) only_x = only_x && (c == 'x' || c == '-' || c == '_' || c == ' ' || c == '*' || c == '.');
  return only_x;
}

namespace {

constexpr bool is_value_end(char c) { return is_space(c); }

constexpr bool is_random_byte(char c) {
  return is_alnum(c) || c == '+' || c == '/' || c == '=' || c == '_' || c == '-';
}

// Long hex or base64: what a key holds, and what a word never does.
bool looks_random(std::string_view v) {
  if (v.size() < 16) return false;
  bool hex = true;
  int digits = 0;
  int letters = 0;
  for (const char c : v) {
    if (!is_random_byte(c)) return false;
    hex = hex && is_hex(c);
    digits += is_digit(c) ? 1 : 0;
    letters += is_alpha(c) ? 1 : 0;
  }
  if (hex) return digits > 0 && letters > 0 ? v.size() >= 16 : v.size() >= 32;
  return v.size() >= 20 && digits >= 2 && letters >= 4;
}

struct Value {
  std::size_t start = 0;
  std::size_t end = 0;
  bool quoted = false;
};

// The value after the ":" or "=" at `at`: up to its closing quote, or up to
// the next blank (or "&" in a query).
Value value_after(std::string_view text, std::size_t at, bool query, std::size_t* scanned) {
  std::size_t start = at + 1;
  while (start < text.size() && is_blank(text[start])) ++start;
  Value v{start, start, false};
  if (start >= text.size()) return v;
  const char q = text[start];
  if (q == '"' || q == '\'' || q == '`') {
    const std::size_t limit = std::min(text.size(), start + 1 + kLongestValue);
    std::size_t end = start + 1;
    while (end < limit && text[end] != q && text[end] != '\n') ++end;
    if (end < limit && text[end] == q) return {start + 1, end, true};
    return v;
  }
  std::size_t end = start;
  const std::size_t limit = std::min(text.size(), start + kLongestValue);
  while (end < limit && !is_value_end(text[end]) && !(query && (text[end] == '&' || text[end] == '#'))) ++end;
  *scanned = end;
  if (end == limit && end < text.size() && !is_value_end(text[end])) return v;  // too long to be one value
  // Punctuation that closes the sentence or the list, not the value.
  while (end > start && (text[end - 1] == '.' || text[end - 1] == ',' || text[end - 1] == ';' ||
                         text[end - 1] == ':' || text[end - 1] == ')' || text[end - 1] == '"' || text[end - 1] == '\''))
    --end;
  return {start, end, false};
}

bool letters_only(std::string_view v) {
  for (std::size_t i = 0; i < v.size(); ++i) {
    const char c = v[i];
    if (is_alpha(c) || static_cast<unsigned char>(c) >= 0x80) continue;
    if (c == '\'' && i > 0) continue;
    return false;
  }
  return true;
}

bool any_upper(std::string_view v) {
  for (const char c : v)
    if (is_upper(c)) return true;
  return false;
}

// "password: la trovi nel file allegato": a small word followed by more
// prose is a sentence, not a password.
bool reads_as_prose(std::string_view text, const Value& v) {
  const std::string_view value = text.substr(v.start, v.end - v.start);
  if (!letters_only(value)) return false;
  if (value.size() <= 3) return true;
  if (v.quoted) return false;
  std::size_t next = v.end;
  while (next < text.size() && is_blank(text[next])) ++next;
  return !any_upper(value) && next > v.end && next < text.size() &&
         (is_lower(text[next]) || static_cast<unsigned char>(text[next]) >= 0x80);
}

bool all_digits(std::string_view v) {
  for (const char c : v)
    if (!is_digit(c)) return false;
  return !v.empty();
}

// `scanned`: how far the value was read; a sign before it belongs to the
// value, even when the value was refused, so no byte is read twice.
std::optional<SecretCandidate> assigned_value(std::string_view text, std::size_t at, std::size_t* scanned) {
  const char sign = text[at];
  // "://", ":=", "==", "=>" are no assignments of a value.
  if (at + 1 < text.size() && (text[at + 1] == '/' || text[at + 1] == '=' || text[at + 1] == '>')) return std::nullopt;
  if (sign == '=' && at > 0 && (text[at - 1] == '=' || text[at - 1] == '!' || text[at - 1] == '<' ||
                                text[at - 1] == '>' || text[at - 1] == ':'))
    return std::nullopt;
  const Named named = name_before(text, at);
  if (named.cue == Cue::None) return std::nullopt;
  const Value v = value_after(text, at, named.query, scanned);
  if (v.end <= v.start) return std::nullopt;
  const std::string_view value = text.substr(v.start, v.end - v.start);
  if (looks_like_placeholder(value) || value.find("://") != std::string_view::npos) return std::nullopt;
  if (named.cue == Cue::Pin) {
    if (!all_digits(value) || value.size() < 4 || value.size() > 8) return std::nullopt;
    return SecretCandidate{v.start, v.end, EntityCategory::Password, ConfidenceLevel::High};
  }
  if (named.cue == Cue::Key) {
    if (!looks_random(value)) return std::nullopt;
    return SecretCandidate{v.start, v.end, EntityCategory::ApiKey, ConfidenceLevel::High};
  }
  if (value.size() < 4 || reads_as_prose(text, v)) return std::nullopt;
  // A token, a secret or a key is random; a plain word after those cues in
  // prose is prose ("token: parola"). A password may be a word, but not
  // when other words stand between it and its cue ("la password del
  // computer: ieri").
  if (letters_only(value) && !named.identifier && (named.cue != Cue::Password || named.distant)) return std::nullopt;
  EntityCategory category = EntityCategory::Password;
  if (named.cue == Cue::Secret) category = EntityCategory::Secret;
  if (named.cue == Cue::Token) category = EntityCategory::Token;
  if (named.cue == Cue::ApiKey) category = EntityCategory::ApiKey;
  // A word after a cue in prose may be a password or the start of a
  // sentence: the reviewer decides.
  const bool plain_word = letters_only(value) && !named.identifier;
  return SecretCandidate{v.start, v.end, category, plain_word ? ConfidenceLevel::Medium : ConfidenceLevel::High};
}

constexpr bool is_authority_end(char c) {
  return is_space(c) || c == '/' || c == '?' || c == '#' || c == '"' || c == '\'' || c == '<' || c == '>';
}

// "scheme://user:password@host": the password.
void find_url_passwords(const MachineText& machine, std::vector<SecretCandidate>& out) {
  const std::string_view text = machine.bytes();
  std::size_t pos = 0;
  std::size_t scheme_end;
  auto places = machine.words(MachineText::Word::Scheme);
  while ((scheme_end = places.next(pos)) != std::string_view::npos) {
    const std::size_t start = scheme_end + 3;
    std::size_t end = start;
    while (end < text.size() && end - start < kLongestValue && !is_authority_end(text[end])) ++end;
    pos = end > start ? end : start;
    const std::size_t at = text.substr(start, end - start).rfind('@');
    if (at == std::string_view::npos) continue;
    const std::size_t colon = text.substr(start, at).find(':');
    if (colon == std::string_view::npos || colon + 1 >= at) continue;
    const std::size_t from = start + colon + 1;
    const std::size_t to = start + at;
    if (looks_like_placeholder(text.substr(from, to - from))) continue;
    out.push_back({from, to, EntityCategory::Password, ConfidenceLevel::High});
  }
}

}  // namespace

std::vector<SecretCandidate> find_assigned_secrets(const MachineText& machine) {
  const std::string_view text = machine.bytes();
  std::vector<SecretCandidate> out;
  // Both signs in text order.
  auto colons = machine.signs(':');
  auto equal_signs = machine.signs('=');
  std::size_t colon = colons.next(0);
  std::size_t equals = equal_signs.next(0);
  std::size_t consumed = 0;
  while (colon != std::string_view::npos || equals != std::string_view::npos) {
    std::size_t at;
    if (equals == std::string_view::npos || (colon != std::string_view::npos && colon < equals)) {
      at = colon;
      colon = colons.next(colon + 1);
    } else {
      at = equals;
      equals = equal_signs.next(equals + 1);
    }
    if (at < consumed) continue;
    std::size_t scanned = at;
    if (auto found = assigned_value(text, at, &scanned)) {
      consumed = found->end;
      out.push_back(*found);
    } else {
      consumed = scanned;
    }
  }
  find_url_passwords(machine, out);
  return out;
}

}  // namespace zandrelo::detection
