/*
 * Turns the compiled-in constants into the policy text and the start-up context. build_app_context
 * stores the base policy with no hashes, points at the asset table and the icon, and parses the
 * version constant into the product info.
 */
#include "zandrelo/shell/configuration.hpp"

#include <cassert>
#include <charconv>

namespace zandrelo::shell {

std::string security_policy() { return page_security_policy({}); }

std::string page_security_policy(std::span<const assets::PolicyHash> hashes) {
  std::string policy;
  // Directives keep the table's order, each written as name, a space, then its sources.
  for (const PolicyDirective& directive : kSecurityPolicy) {
    if (!policy.empty()) policy += "; ";
    policy += directive.name;
    policy += ' ';
    policy += directive.sources;
    const bool scripts = directive.name == "script-src";
    const bool styles = directive.name == "style-src";
    if (!scripts && !styles) continue;
    for (const assets::PolicyHash& hash : hashes) {
      // Script hashes go only to script-src, and hashes of any other kind only to style-src.
      if ((hash.kind == assets::PolicyHashKind::Script) == scripts) {
        policy += ' ';
        policy += hash.text;
      }
    }
  }
  return policy;
}

// Needs exactly three dotted decimal parts: "1.2" and "1.02.3" fail, as does a part too large for
// int, which from_chars reports. On failure out is left untouched.
bool parse_semantic_version(std::string_view text, SemanticVersion& out) {
  int parts[3] = {0, 0, 0};
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      if (at == end || *at != '.') return false;
      ++at;
    }
    // No sign, no leading zero but for 0 itself.
    if (at == end || *at < '0' || *at > '9' || (*at == '0' && at + 1 != end && at[1] >= '0' && at[1] <= '9'))
      return false;
    const auto [next, error] = std::from_chars(at, end, parts[i]);
    if (error != std::errc{}) return false;
    at = next;
  }
  if (at != end) return false;
  out = SemanticVersion{parts[0], parts[1], parts[2]};
  return true;
}

AppContext build_app_context(const assets::EmbeddedAssetTable& table) {
  AppContext context;
  context.policy = security_policy();
  context.assets = &table;
  const bool parsed = parse_semantic_version(kVersionText, context.product.version);
  // With NDEBUG the assert vanishes, and a failed parse would leave the version at {0, 0, 0}.
  assert(parsed);
  (void)parsed;
  context.icon = &window_icon_pixels();
  return context;
}

}  // namespace zandrelo::shell
