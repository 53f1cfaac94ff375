// API keys, tokens, secrets and passwords: four rules that share their
// finders. The forms a value has by itself (vendor keys, JSON web tokens,
// "Bearer" tokens, private-key blocks) are looked for where their fixed
// prefix stands; the values named secret by a cue are read in
// credenziali.cpp. One stretch of text gives one entity: where candidates
// overlap, the earlier (then the longer) stands.
#include <algorithm>
#include <string>

#include "found_spans.hpp"
#include "rule_search.hpp"
#include "secret_candidates.hpp"
#include "text_scan.hpp"
#include "zandrelo/detection/labels.hpp"

namespace zandrelo::detection {
namespace {

using namespace scan;
using records::ConfidenceLevel;
using records::EntityCategory;

// Each candidate is routed to one of these four rules by its category in detect_secrets; any
// category other than ApiKey, Token or Password lands under kSecret.
constexpr RuleIdentity kApiKey{"key", placeholder_label(EntityCategory::ApiKey), EntityCategory::ApiKey};
constexpr RuleIdentity kToken{"tok", placeholder_label(EntityCategory::Token), EntityCategory::Token};
constexpr RuleIdentity kSecret{"sec", placeholder_label(EntityCategory::Secret), EntityCategory::Secret};
constexpr RuleIdentity kPassword{"pwd", placeholder_label(EntityCategory::Password), EntityCategory::Password};

// The leak scanner's vendor forms first, then the other usual ones.
const RulePattern& vendor_pattern() {
  // Built once, on first call, as one alternation bounded by word boundaries on both sides, with
  // kVendorKeyForms spliced in ahead of the other forms.
  static const RulePattern compiled(std::string(R"(\b(?:)") + std::string(kVendorKeyForms) +
                                    R"(|sk-(?:proj|svcacct|admin)-[A-Za-z0-9_\-]{20,})"
                                    R"(|[sr]k_(?:live|test)_[A-Za-z0-9]{20,})"
                                    R"(|gh[pousr]_[A-Za-z0-9]{36,}|github_pat_[A-Za-z0-9_]{40,})"
                                    R"(|glpat-[A-Za-z0-9_\-]{20,})"
                                    R"(|AIza[A-Za-z0-9_\-]{35}|whsec_[A-Za-z0-9]{24,})\b)");
  return compiled;
}

// Three base64url parts, the first two JSON objects ("eyJ" is "{\"").
const RulePattern& jwt_pattern() {
  static const RulePattern compiled(R"(eyJ[A-Za-z0-9_\-]{8,}\.eyJ[A-Za-z0-9_\-]{8,}\.[A-Za-z0-9_\-]{16,})");
  return compiled;
}

// Upper bound on a vendor key's match length; bearer tokens are scanned up to sixteen times this,
// 8192 bytes.
constexpr std::size_t kLongestKey = 512;

// Ties a literal prefix to the category a key that starts with it is filed under; the category
// comes from the prefix, not from the alternative the pattern matched.
struct Prefix {
  std::string_view text;
  EntityCategory category;
};

// Where a vendor form may start: the prefix is tested before the pattern.
constexpr Prefix kVendorPrefixes[] = {
    {"sk-", EntityCategory::ApiKey},     {"sk_live_", EntityCategory::ApiKey}, {"sk_test_", EntityCategory::ApiKey},
    {"rk_live_", EntityCategory::ApiKey}, {"rk_test_", EntityCategory::ApiKey}, {"AKIA", EntityCategory::ApiKey},
    {"AIza", EntityCategory::ApiKey},    {"ghp_", EntityCategory::Token},      {"gho_", EntityCategory::Token},
    {"ghu_", EntityCategory::Token},     {"ghs_", EntityCategory::Token},      {"ghr_", EntityCategory::Token},
    {"github_pat_", EntityCategory::Token}, {"glpat-", EntityCategory::Token}, {"xoxb-", EntityCategory::Token},
    {"xoxa-", EntityCategory::Token},    {"xoxp-", EntityCategory::Token},     {"xoxr-", EntityCategory::Token},
    {"xoxs-", EntityCategory::Token},    {"whsec_", EntityCategory::Secret},
};

constexpr bool is_key_byte(char c) { return is_alnum(c) || c == '_' || c == '-'; }

// Returns the category of the first listed prefix found at `start`; a start with no listed prefix
// is never handed to the pattern.
std::optional<EntityCategory> vendor_prefix_at(std::string_view text, std::size_t start) {
  for (const Prefix& p : kVendorPrefixes)
    if (text.substr(start, p.text.size()) == p.text) return p.category;
  return std::nullopt;
}

// Token starts worth asking the vendor pattern about: the start of every
// word holding "-" or "_" within its first twelve bytes, and every "AKIA"
// and "AIza".
std::vector<std::size_t> vendor_starts(const MachineText& machine) {
  const std::string_view text = machine.bytes();
  std::vector<std::size_t> starts;
  const auto add_word_start = [&](std::size_t sep) {
    std::size_t start = sep;
    while (start > 0 && sep - start < 12 && is_key_byte(text[start - 1])) --start;
    starts.push_back(start);
  };
  for (const char sep : {'-', '_'}) {
    std::size_t pos = 0;
    auto places = machine.signs(sep);
    while ((pos = places.next(pos)) != std::string_view::npos) add_word_start(pos++);
  }
  for (const auto word : {MachineText::Word::AwsKey, MachineText::Word::GoogleKey}) {
    std::size_t pos = 0;
    auto places = machine.words(word);
    while ((pos = places.next(pos)) != std::string_view::npos) starts.push_back(pos++);
  }
  std::sort(starts.begin(), starts.end());
  starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
  return starts;
}

// False means the pattern engine failed at some start; the caller then marks every rule
// incomplete. An engine that ran but found nothing only skips that start, and `consumed` keeps
// starts inside a key already taken from being tried again.
bool find_vendor_keys(const MachineText& machine, std::vector<SecretCandidate>& out) {
  const std::string_view bytes = machine.bytes();
  std::size_t consumed = 0;
  for (const std::size_t start : vendor_starts(machine)) {
    if (start < consumed) continue;
    const auto category = vendor_prefix_at(bytes, start);
    if (!category) continue;
    const auto found = vendor_pattern().match_at(bytes, start, kLongestKey);
    if (!found) return false;
    if (!*found) continue;
    const std::string_view value = bytes.substr((*found)->start, (*found)->end - (*found)->start);
    if (looks_like_placeholder(value)) continue;
    out.push_back({(*found)->start, (*found)->end, *category, ConfidenceLevel::High});
    consumed = (*found)->end;
  }
  return true;
}

// A match advances `pos` to the token's end, so the second and third "eyJ" inside a JWT already
// taken are not tried as new starts; a start glued to a preceding word is skipped.
bool find_jwts(const MachineText& machine, std::vector<SecretCandidate>& out) {
  const std::string_view bytes = machine.bytes();
  std::size_t pos = 0;
  auto places = machine.words(MachineText::Word::JsonObject);
  while ((pos = places.next(pos)) != std::string_view::npos) {
    const std::size_t start = pos++;
    if (word_before(bytes, start)) continue;
    const auto found = jwt_pattern().match_at(bytes, start, 8 * 1024);
    if (!found) return false;
    if (!*found) continue;
    out.push_back({start, (*found)->end, EntityCategory::Token, ConfidenceLevel::High});
    pos = (*found)->end;
  }
  return true;
}

constexpr bool is_bearer_byte(char c) {
  return is_alnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '+' || c == '/' || c == '=';
}

// "Bearer " and at least 16 bytes of token (RFC 6750), the word kept readable.
void find_bearer_tokens(const MachineText& machine, std::vector<SecretCandidate>& out) {
  const std::string_view text = machine.bytes();
  constexpr std::size_t kWordLength = 7;  // "Bearer "
  std::size_t pos = 0;
  auto places = machine.words(MachineText::Word::Bearer);
  while ((pos = places.next(pos)) != std::string_view::npos) {
    const std::size_t at = pos;
    pos += kWordLength;
    if (word_before(text, at)) continue;
    std::size_t start = pos;
    while (start < text.size() && is_blank(text[start])) ++start;
    std::size_t end = start;
    while (end < text.size() && end - start < kLongestKey * 16 && is_bearer_byte(text[end])) ++end;
    while (end > start && text[end - 1] == '.') --end;  // a sentence's full stop
    if (end - start < 16 || looks_like_placeholder(text.substr(start, end - start))) continue;
    out.push_back({start, end, EntityCategory::Token, ConfidenceLevel::High});
    pos = end;
  }
}

// "-----BEGIN ... PRIVATE KEY-----" to its "-----END ...-----", whole. A
// block without its end runs to the first empty line.
void find_private_key_blocks(const MachineText& machine, std::vector<SecretCandidate>& out) {
  const std::string_view text = machine.bytes();
  constexpr std::string_view kBegin = "-----BEGIN ";
  constexpr std::string_view kEnd = "-----END ";
  std::size_t pos = 0;
  // Starting at 0 forces a search for the first block; once it is npos no later END can exist, so
  // searching stops, and an END still beyond the current label is reused without a new search.
  std::size_t next_end = 0;  // where the next "-----END " stands, searched once per block
  auto places = machine.words(MachineText::Word::PemBegin);
  while ((pos = places.next(pos)) != std::string_view::npos) {
    const std::size_t start = pos;
    // The label's closing dashes must fall within 80 bytes of the BEGIN marker; a BEGIN whose
    // label holds no "PRIVATE KEY" is skipped.
    const std::size_t label_end = text.substr(0, std::min(text.size(), start + 80)).find("-----", start + kBegin.size());
    pos = start + kBegin.size();
    if (label_end == std::string_view::npos) continue;
    const std::string_view label = text.substr(pos, label_end - pos);
    if (label.find("PRIVATE KEY") == std::string_view::npos) continue;
    if (next_end != std::string_view::npos && next_end < label_end) next_end = find_bytes(text, label_end, kEnd);
    std::size_t end = std::string_view::npos;
    if (next_end != std::string_view::npos) {
      // The END line's closing dashes are likewise looked for within 80 bytes, and the span
      // includes those five dashes.
      const std::size_t close = text.substr(0, std::min(text.size(), next_end + 80)).find("-----", next_end + kEnd.size());
      if (close != std::string_view::npos) end = close + 5;
    }
    if (end == std::string_view::npos) {
      // Without a usable END, the block runs to the first blank line after the label, or to the
      // text's end.
      end = text.find("\n\n", label_end);
      if (end == std::string_view::npos) end = text.size();
    }
    out.push_back({start, end, EntityCategory::Secret, ConfidenceLevel::High});
    // Moving past the block's end means a BEGIN inside an already covered block never starts a
    // second candidate.
    pos = end;
  }
}

}  // namespace

// A null haystack gives no forms at all. Only the vendor and JWT finders can fail; any failure
// discards the partial list and returns nullopt.
std::optional<std::vector<SecretCandidate>> find_secret_forms(const RuleText& text, const MachineText& machine) {
  std::vector<SecretCandidate> found;
  if (text.haystack() == nullptr) return std::nullopt;
  find_private_key_blocks(machine, found);
  if (!find_vendor_keys(machine, found) || !find_jwts(machine, found)) return std::nullopt;
  find_bearer_tokens(machine, found);
  return found;
}

// Forms and assigned secrets are merged into one list and resolved greedily, so each stretch of
// text yields at most one entity across all four rules.
SecretResults detect_secrets(const RuleText& text, const MachineText& machine) {
  SecretResults results;
  auto forms = find_secret_forms(text, machine);
  std::vector<SecretCandidate> all;
  if (forms) {
    all = std::move(*forms);
  } else {
    // The assigned secrets below are still gathered, so a failed form search leaves results that
    // are partial and flagged as such rather than empty.
    results.api_key.incomplete = results.token.incomplete = results.secret.incomplete = results.password.incomplete =
        true;
  }
  if (text.haystack() != nullptr) {
    auto assigned = find_assigned_secrets(machine);
    all.insert(all.end(), assigned.begin(), assigned.end());
  }
  // Sorted by start, and by the longer span first on equal starts; being stable, equal spans keep
  // their finder order, forms ahead of assigned secrets.
  std::stable_sort(all.begin(), all.end(), [](const SecretCandidate& a, const SecretCandidate& b) {
    return a.start != b.start ? a.start < b.start : a.end > b.end;
  });
  std::vector<FoundSpan> api_key, token, secret, password;
  std::size_t consumed = 0;
  bool any = false;
  for (const SecretCandidate& c : all) {
    // A candidate starting inside the last kept one is dropped: with [5,40) kept, [10,20) and
    // [39,60) are both skipped, and [40,50) is kept.
    if (any && c.start < consumed) continue;
    any = true;
    consumed = c.end;
    const FoundSpan span{c.start, c.end, false, c.confidence};
    switch (c.category) {
      case EntityCategory::ApiKey: api_key.push_back(span); break;
      case EntityCategory::Token: token.push_back(span); break;
      case EntityCategory::Password: password.push_back(span); break;
      default: secret.push_back(span); break;
    }
  }
  // entities_of builds a fresh result, so the incomplete flag set above is saved first and written
  // back after.
  const auto fill = [&](RuleResult& r, const RuleIdentity& rule, std::vector<FoundSpan> spans) {
    const bool incomplete = r.incomplete;
    r = entities_of(rule, text.bytes(), std::move(spans));
    r.incomplete = incomplete;
  };
  fill(results.api_key, kApiKey, std::move(api_key));
  fill(results.token, kToken, std::move(token));
  fill(results.secret, kSecret, std::move(secret));
  fill(results.password, kPassword, std::move(password));
  return results;
}

// Each of these runs the full four-rule detection on the text and keeps only one rule's result, so
// overlaps are settled across all categories before the result is returned.
RuleResult detect_api_key(std::string_view text) { return detect_secrets(RuleText(text), MachineText(text)).api_key; }
RuleResult detect_token(std::string_view text) { return detect_secrets(RuleText(text), MachineText(text)).token; }
RuleResult detect_secret(std::string_view text) { return detect_secrets(RuleText(text), MachineText(text)).secret; }
RuleResult detect_password(std::string_view text) { return detect_secrets(RuleText(text), MachineText(text)).password; }

}  // namespace zandrelo::detection
