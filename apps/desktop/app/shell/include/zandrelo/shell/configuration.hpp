// zandrelo/shell/configuration.hpp — the application's compiled-in
// configuration and the context built from it at start-up.
//
// Nothing here is read at run time: the same values on every run and every
// machine. `build_app_context` runs once, on the context-creation thread
// (startup.hpp), and the context is only read afterwards.
//
//   AppContext context = build_app_context(assets::front_end_assets());
//   context.window.min_width;                        // 1280
//   page_security_policy(context.assets->policy_hashes("/index.html"));
//   // "default-src 'self'; script-src 'self' 'sha256-...'; style-src ..."
//
// The security policy goes out as the Content-Security-Policy header of
// every page (".html"), with the table's script hashes added to script-src
// and its style hashes to style-src; other files are sent without it. The
// development server sends the same header.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "zandrelo/assets/asset_table.hpp"
#include "zandrelo/shell/permissions.hpp"
#include "zandrelo/version.hpp"

namespace zandrelo::shell {

inline constexpr std::string_view kProductName = "Zandrelo";
inline constexpr std::string_view kVersionText = kAppVersion;
inline constexpr std::string_view kIdentifier = "it.zandrelo.desktop";
inline constexpr std::string_view kDescription =
    "Zandrelo \xE2\x80\x94 protegge i dati personali prima di inviarli a un sistema AI";
inline constexpr std::string_view kPackageName = "zandrelo-desktop";
inline constexpr std::string_view kAuthors = "Zandrelo <info@zandrelo.it>";

// The one window. Sizes are logical pixels.
struct WindowSettings {
  std::string_view label = "main";
  std::string_view title = "Zandrelo";
  std::string_view page = "index.html";
  int width = 1440;
  int height = 900;
  int min_width = 1280;
  int min_height = 720;
  bool resizable = true;
  bool decorated = false;        // the front end draws its own top bar
  bool private_profile = false;  // local storage survives a restart
  bool zoom_by_keys_and_wheel = false;
  bool scripts_enabled = true;
};

// One directive of the security policy.
struct PolicyDirective {
  std::string_view name;
  std::string_view sources;
};

// The policy, in this order. We serve no local-file or IPC protocol of a
// framework, so nothing beyond these sources is named.
inline constexpr std::array<PolicyDirective, 10> kSecurityPolicy = {{
    {"default-src", "'self'"},
    {"script-src", "'self'"},
    {"style-src", "'self' 'unsafe-inline'"},
    {"img-src", "'self' data:"},
    {"font-src", "'self' data:"},
    {"connect-src", "'self'"},
    {"object-src", "'none'"},
    {"base-uri", "'self'"},
    {"form-action", "'none'"},
    {"frame-ancestors", "'none'"},
}};

// The policy text: the directives joined by "; ".
[[nodiscard]] std::string security_policy();
// The policy of one page: script hashes added to script-src, style hashes
// to style-src, each after a space, in the order given.
[[nodiscard]] std::string page_security_policy(std::span<const assets::PolicyHash> hashes);

struct SemanticVersion {
  int major = 0;
  int minor = 0;
  int patch = 0;
  friend bool operator==(const SemanticVersion&, const SemanticVersion&) = default;
};
// "0.1.0" -> {0, 1, 0}; anything else gives false.
[[nodiscard]] bool parse_semantic_version(std::string_view text, SemanticVersion& out);

struct ProductInfo {
  std::string_view name = kProductName;
  SemanticVersion version;
  std::string_view authors = kAuthors;
  std::string_view description = kDescription;
  std::string_view package_name = kPackageName;
};

// The 16 x 16 window icon: RGBA, 8 bits per channel, rows from the top.
inline constexpr int kWindowIconSize = 16;
using WindowIconPixels = std::array<std::uint8_t, kWindowIconSize * kWindowIconSize * 4>;
[[nodiscard]] const WindowIconPixels& window_icon_pixels();

struct AppContext {
  std::string_view identifier = kIdentifier;
  WindowSettings window;
  std::string policy;
  const assets::EmbeddedAssetTable* assets = nullptr;
  const WindowIconPixels* icon = nullptr;
  ProductInfo product;
  PermissionAuthority permissions;
};

// Never fails: the one parse works on a constant (asserted when built).
[[nodiscard]] AppContext build_app_context(const assets::EmbeddedAssetTable& table);

}  // namespace zandrelo::shell
