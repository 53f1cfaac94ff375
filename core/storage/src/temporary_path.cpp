/*
 * Works out where the temporary for an atomic write goes and draws the unique part of its name.
 * The target path is split into components lexically, without touching the disk: the last
 * component names the temporary, and the others form its folder. The random part comes from the
 * crypto library's source.
 */
#include "temporary_path.hpp"

#include <array>
#include <cstdint>
#include <vector>

#include "zandrelo/crypto/hex.hpp"
#include "zandrelo/crypto/random.hpp"

namespace zandrelo::storage {

std::optional<TemporaryPlace> temporary_place(const std::filesystem::path& target, std::string_view unique) {
  // The components that name something: a root, a leading ".", "..", names.
  std::vector<std::filesystem::path> parts;
  bool rooted = false;
  for (const auto& part : target) {
    if (part.empty()) continue;  // a trailing slash
    if (part == target.root_name() || part == target.root_directory()) {
      rooted = true;
      parts.push_back(part);
      continue;
    }
    // Only a "." that leads a relative path is kept. This gives "." a last component, so it yields
    // "dati.<unique>.tmp" instead of nothing, while "a/./b" reduces to "a", "b".
    if (part == "." && !(parts.empty() && !rooted)) continue;
    parts.push_back(part);
  }
  if (parts.empty()) return std::nullopt;
  const auto& last = parts.back();
  // "/" leaves only the root in parts, and a bare root has nothing to name, so no place is
  // returned.
  const bool is_root = rooted && (last == target.root_name() || last == target.root_directory());
  if (is_root) return std::nullopt;

  std::filesystem::path folder;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) folder /= parts[i];
  const bool named = last != "." && last != "..";
  // A last component of "." or ".." has no name of its own, so "dati" is used instead.
  std::filesystem::path name = named ? last : std::filesystem::path("dati");
  name += ".";
  name += std::string(unique);
  name += ".tmp";
  return TemporaryPlace{folder, folder / name};
}

tl::expected<std::string, std::string> unique_name_part() {
  std::array<std::uint8_t, 8> bytes{};
  // 8 random bytes give 16 hexadecimal digits.
  if (auto drawn = crypto::random_bytes(bytes); !drawn) return tl::unexpected(drawn.error().message());
  return crypto::hex_encode(bytes);
}

}  // namespace zandrelo::storage
