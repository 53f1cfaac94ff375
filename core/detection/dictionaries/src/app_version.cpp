#include <array>
#include <cstdint>
#include <limits>

#include "zandrelo/dictionaries/package.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::dictionaries {
namespace {

// A decimal u32 with one optional "+"; anything else counts as 0, so a
// malformed `app_minima` never refuses a package by itself.
std::uint32_t piece_value(std::string_view piece) {
  piece = utf8::trim(piece);
  if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
  if (piece.empty()) return 0;
  std::uint64_t value = 0;
  for (const char c : piece) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > std::numeric_limits<std::uint32_t>::max()) return 0;
  }
  return static_cast<std::uint32_t>(value);
}

}  // namespace

VersionTriple parse_app_version(std::string_view text) {
  std::array<std::uint32_t, 3> parts{};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::size_t dot = text.find('.');
    parts[i] = piece_value(text.substr(0, dot));
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  return VersionTriple{parts[0], parts[1], parts[2]};
}

}  // namespace zandrelo::dictionaries
