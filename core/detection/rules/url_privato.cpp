// Private links: URLs that carry a key, a token, a signature or a session in
// their query, a password in their user information, or a long random path
// segment (shared documents, file transfers). A plain public URL is not one.
// Read from every "://".
#include <string>

#include "found_spans.hpp"
#include "machine_text.hpp"
#include "rule_search.hpp"
#include "text_scan.hpp"
#include "zandrelo/detection/labels.hpp"

namespace zandrelo::detection {
namespace {

using namespace scan;
using records::ConfidenceLevel;

constexpr RuleIdentity kRule{"url", placeholder_label(records::EntityCategory::UrlPrivato),
                             records::EntityCategory::UrlPrivato};

constexpr std::size_t kLongestUrl = 4096;

// Where a URL stops: white space, quotes and angle brackets.
constexpr bool is_url_end(char c) {
  return is_space(c) || c == '"' || c == '\'' || c == '<' || c == '>' || c == '`';
}

// Query parameters that hold a credential or a signature.
bool is_secret_parameter(std::string_view name) {
  static constexpr std::string_view kExact[] = {
      "key",  "apikey", "api_key", "api-key", "sig",    "signature", "token",   "access_token", "id_token",
      "auth", "session", "sessionid", "session_id", "sid", "jsessionid", "phpsessid", "password", "pwd",
      "pass", "secret", "client_secret", "code", "otp", "ticket", "jwt"};
  for (const std::string_view e : kExact)
    if (iequals(name, e)) return true;
  // x-amz-signature, X-Goog-Signature, x-amz-security-token, refresh_token, ...
  const std::string lowered = [&] {
    std::string out(name);
    for (char& c : out) c = lower(c);
    return out;
  }();
  for (const std::string_view part : {"signature", "token", "secret", "session", "password", "credential",
                                      "apikey", "api_key", "access_key", "accesskey"})
    if (lowered.find(part) != std::string::npos) return true;
  return false;
}

// A path segment that reads as a random id: a run of 16 or more letters and
// digits with both in it, or 10 or more on a sharing service.
bool is_random_segment(std::string_view segment, std::size_t shortest) {
  std::size_t run = 0;
  int digits = 0;
  int letters = 0;
  int upper = 0;
  for (std::size_t i = 0; i <= segment.size(); ++i) {
    if (i < segment.size() && is_alnum(segment[i])) {
      ++run;
      digits += is_digit(segment[i]) ? 1 : 0;
      letters += is_alpha(segment[i]) ? 1 : 0;
      upper += is_upper(segment[i]) ? 1 : 0;
      continue;
    }
    if (run >= shortest && digits >= 2 && letters >= 2 && (digits >= 4 || upper >= 2)) return true;
    run = 0;
    digits = letters = upper = 0;
  }
  return false;
}

// Whether `host` is one of `hosts` or a name under one of them.
template <std::size_t N>
bool host_is_one_of(std::string_view host, const std::string_view (&hosts)[N]) {
  for (const std::string_view h : hosts) {
    if (iequals(host, h)) return true;
    if (host.size() > h.size() && host[host.size() - h.size() - 1] == '.' &&
        iequals(host.substr(host.size() - h.size()), h))
      return true;
  }
  return false;
}

// Services whose links are the document itself.
bool is_sharing_host(std::string_view host) {
  static constexpr std::string_view kHosts[] = {
      "docs.google.com", "drive.google.com", "dropbox.com",    "www.dropbox.com", "dl.dropboxusercontent.com",
      "we.tl",           "wetransfer.com",   "1drv.ms",        "onedrive.live.com", "sharepoint.com",
      "box.com",         "app.box.com",      "mega.nz",        "icloud.com",      "www.icloud.com",
      "transfernow.net", "www.transfernow.net", "smash.gg", "fromsmash.com", "filemail.com", "www.filemail.com"};
  return host_is_one_of(host, kHosts);
}

// Services whose link alone lets one in: a meeting, a form, a short link
// that opens a document. Any path there is the access.
bool is_access_host(std::string_view host) {
  static constexpr std::string_view kHosts[] = {
      "meet.google.com", "zoom.us",     "teams.microsoft.com", "teams.live.com", "forms.office.com",
      "forms.gle",       "bit.ly",      "tinyurl.com",         "meet.jit.si",    "whereby.com",
      "sharepoint.com",  "1drv.ms",     "we.tl",               "mega.nz"};
  return host_is_one_of(host, kHosts);
}

// A query value that reads as a key or a token whatever its name: 16
// letters, digits and the signs of base64 and JSON web tokens, mixed.
bool is_random_value(std::string_view value) {
  if (value.size() < 16) return false;
  int digits = 0;
  int letters = 0;
  for (const char c : value) {
    if (is_digit(c)) {
      ++digits;
    } else if (is_alpha(c)) {
      ++letters;
    } else if (c != '-' && c != '_' && c != '.' && c != '%') {
      return false;
    }
  }
  return digits >= 3 && letters >= 6;
}

// `scanned`: where the link ends, private or not; a "://" before it is
// part of it.
std::optional<FoundSpan> private_url_at(std::string_view text, std::size_t scheme_end, std::size_t* scanned) {
  std::size_t start = scheme_end;
  while (start > 0 && scheme_end - start < 16 && (is_alnum(text[start - 1]) || text[start - 1] == '+' ||
                                                   text[start - 1] == '-' || text[start - 1] == '.'))
    --start;
  if (start == scheme_end || !is_alpha(text[start])) return std::nullopt;
  if (start > 0 && word_before(text, start)) return std::nullopt;
  std::size_t end = scheme_end + 3;
  while (end < text.size() && end - start < kLongestUrl && !is_url_end(text[end])) ++end;
  *scanned = end;
  // Punctuation after a link closes the sentence.
  while (end > scheme_end + 3 && (text[end - 1] == '.' || text[end - 1] == ',' || text[end - 1] == ';' ||
                                  text[end - 1] == ':' || text[end - 1] == ')' || text[end - 1] == ']' ||
                                  text[end - 1] == '!' || text[end - 1] == '?'))
    --end;
  const std::string_view url = text.substr(start, end - start);
  const std::size_t authority_start = scheme_end + 3 - start;
  std::size_t authority_end = url.find_first_of("/?#", authority_start);
  if (authority_end == std::string_view::npos) authority_end = url.size();
  const std::string_view authority = url.substr(authority_start, authority_end - authority_start);
  const std::size_t at = authority.rfind('@');
  std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
  host = host.substr(0, host.find(':'));
  if (host.empty()) return std::nullopt;
  // user:password@host
  if (at != std::string_view::npos) {
    const std::size_t colon = authority.substr(0, at).find(':');
    if (colon != std::string_view::npos && colon + 1 < at) return FoundSpan{start, end, false, ConfidenceLevel::High};
  }
  const std::size_t query = url.find('?', authority_end);
  const std::size_t fragment = url.find('#', authority_end);
  const std::size_t path_end = std::min(query, fragment) == std::string_view::npos ? url.size() : std::min(query, fragment);
  if (query != std::string_view::npos) {
    std::string_view params = url.substr(query + 1, (fragment == std::string_view::npos || fragment < query)
                                                        ? std::string_view::npos
                                                        : fragment - query - 1);
    while (!params.empty()) {
      const std::size_t amp = params.find('&');
      const std::string_view param = params.substr(0, amp);
      const std::size_t eq = param.find('=');
      if (eq != std::string_view::npos && eq + 1 < param.size() && is_secret_parameter(param.substr(0, eq)))
        return FoundSpan{start, end, false, ConfidenceLevel::High};
      if (eq != std::string_view::npos && is_random_value(param.substr(eq + 1)))
        return FoundSpan{start, end, false, ConfidenceLevel::Medium};
      if (amp == std::string_view::npos) break;
      params.remove_prefix(amp + 1);
    }
  }
  // A meeting or a form: the path is the access.
  if (is_access_host(host) && path_end > authority_end + 1)
    return FoundSpan{start, end, false, ConfidenceLevel::High};
  // Path segments, and a key kept in the fragment.
  const bool sharing = is_sharing_host(host);
  if (fragment != std::string_view::npos && is_random_segment(url.substr(fragment + 1), sharing ? 10 : 16))
    return FoundSpan{start, end, false, ConfidenceLevel::Medium};
  std::string_view path = url.substr(authority_end, path_end > authority_end ? path_end - authority_end : 0);
  while (!path.empty()) {
    if (path.front() == '/') {
      path.remove_prefix(1);
      continue;
    }
    const std::size_t slash = path.find('/');
    if (is_random_segment(path.substr(0, slash), sharing ? 10 : 16))
      return FoundSpan{start, end, false, sharing ? ConfidenceLevel::High : ConfidenceLevel::Medium};
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash);
  }
  return std::nullopt;
}

}  // namespace

RuleResult detect_url_privato(const RuleText& text, const MachineText& machine) {
  const std::string_view bytes = text.bytes();
  std::vector<FoundSpan> spans;
  std::size_t pos = 0;
  std::size_t scheme_end;
  auto places = machine.words(MachineText::Word::Scheme);
  while ((scheme_end = places.next(pos)) != std::string_view::npos) {
    std::size_t scanned = scheme_end + 3;
    if (auto found = private_url_at(bytes, scheme_end, &scanned)) spans.push_back(*found);
    pos = std::max(scheme_end + 3, scanned);
  }
  return entities_of(kRule, bytes, std::move(spans));
}

RuleResult detect_url_privato(std::string_view text) { return detect_url_privato(RuleText(text), MachineText(text)); }

}  // namespace zandrelo::detection
