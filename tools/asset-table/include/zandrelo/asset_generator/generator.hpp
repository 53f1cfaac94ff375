// zandrelo/asset_generator/generator.hpp — the build step that turns the
// front end's build output into the embedded asset table (C++ source of
// constant data, compiled into the application).
//
//   auto files = collect_files("apps/desktop/ui/dist");          // sorted by key
//   auto source = generate_table_source(*files, "front_end_assets");
//   // a .cpp defining zandrelo::assets::front_end_assets()
//
// Each file becomes one brotli stream (quality 11, 22-bit window); every
// script file (".js", ".mjs") adds a script hash of its bytes to the shared
// hash list; every page (".html") gets an entry, empty, in the page hash
// map. The keys are placed with the index function of
// zandrelo/assets/perfect_hash.hpp: the hash key is tried from a fixed
// sequence and the displacement pairs are searched bucket by bucket, largest
// first, so the same files always give the same table.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "zandrelo/assets/perfect_hash.hpp"

namespace zandrelo::asset_generator {

struct SourceFile {
  std::string key;  // "/" + relative path, "/" separators
  std::string bytes;
};

// Why the table could not be made (a build error; the text is for the
// build log).
struct GeneratorError {
  std::string text;
};

// Every regular file under `folder` (symbolic links followed), sorted by key.
// A name that is not UTF-8 is an error: no request could name it.
[[nodiscard]] tl::expected<std::vector<SourceFile>, GeneratorError> collect_files(const std::filesystem::path& folder);

// Where each key goes. `slots[i]` is the index into the given keys of the
// key stored at entry i.
struct Placement {
  std::uint64_t hash_key = 0;
  std::vector<assets::Displacement> displacements;
  std::vector<std::size_t> slots;
};

// Places distinct keys; with `hash_key` given, only that key is tried
// (nothing when no displacements fit under it). No keys: no pairs, no slots.
[[nodiscard]] std::optional<Placement> place_keys(const std::vector<std::string_view>& keys,
                                                  std::optional<std::uint64_t> hash_key = std::nullopt);

// One complete brotli stream of `bytes`.
[[nodiscard]] tl::expected<std::string, GeneratorError> compress(std::string_view bytes);

// "'sha256-" + base64 of the SHA-256 of `bytes` + "'".
[[nodiscard]] std::string policy_hash_text(std::string_view bytes);

// The C++ source of the table, defining
// `const zandrelo::assets::EmbeddedAssetTable& zandrelo::assets::<function>()`.
[[nodiscard]] tl::expected<std::string, GeneratorError> generate_table_source(const std::vector<SourceFile>& files,
                                                                              std::string_view function);

}  // namespace zandrelo::asset_generator
