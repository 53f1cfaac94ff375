// zandrelo/assets/asset_table.hpp — the front end, compiled into the
// executable.
//
// Every file of the front end's build output is kept as one brotli stream
// (RFC 7932) under its asset key: "/" followed by the file's path relative
// to the build output, "/" between folders ("/index.html",
// "/assets/index-AbC123x_.js"). Keys compare byte for byte, so case matters.
// Beside the files: the content-security hashes of the pages (a shared list
// for every page, one script hash per script file, and a list per page).
// The host tool tools/asset-table writes the table as constant data; nothing
// of the front end is read from disk at run time.
//
//   const EmbeddedAssetTable& table = front_end_assets();
//   if (auto page = table.find("/index.html")) serve(*page);  // unpacked bytes
//   for (const PolicyHash& h : table.policy_hashes("/index.html")) add(h.text);
//
// The table is immutable; any thread may read it without a lock. Nothing is
// cached: every `find` unpacks the stream again into a new buffer.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "zandrelo/assets/perfect_hash.hpp"

namespace zandrelo::assets {

enum class PolicyHashKind : std::uint8_t { Script, Style };

// "'sha256-" + base64 (padded) of the SHA-256 of the file before
// compression + "'": 53 characters.
struct PolicyHash {
  PolicyHashKind kind = PolicyHashKind::Script;
  std::string_view text;

  friend bool operator==(const PolicyHash&, const PolicyHash&) = default;
};

using CompressedBytes = std::span<const std::uint8_t>;
using PolicyHashList = std::span<const PolicyHash>;

struct EmbeddedAssetTable {
  PerfectHashMap<CompressedBytes> file_map;
  PolicyHashList shared_hashes;
  PerfectHashMap<PolicyHashList> page_hashes;

  // The file's bytes, unpacked; nothing for an absent key or a stream that
  // does not decompress.
  [[nodiscard]] std::optional<std::vector<std::uint8_t>> find(std::string_view key) const;
  // The shared list followed by the page's own list (the shared list alone
  // for a key without a page entry).
  [[nodiscard]] std::vector<PolicyHash> policy_hashes(std::string_view page_key) const;
  // Every (key, compressed bytes) pair, in the order of the map's entries.
  [[nodiscard]] std::span<const PerfectHashEntry<CompressedBytes>> files() const { return file_map.entries; }
};

// One complete brotli stream unpacked, or nothing when it is not one.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> decompress_stream(CompressedBytes stream);

// The front end this build embeds (the UI build output, or the placeholder
// page when there is none); defined by the generated table.
[[nodiscard]] const EmbeddedAssetTable& front_end_assets();

}  // namespace zandrelo::assets
