#include "zandrelo/asset_generator/generator.hpp"

#include <algorithm>
#include <numeric>
#include <set>
#include <sstream>

#include <brotli/encode.h>

#include "error_texts.hpp"
#include "zandrelo/crypto/base64.hpp"
#include "zandrelo/crypto/digest.hpp"
#include "zandrelo/files/regular_file.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::asset_generator {
namespace {

// Hash keys are drawn from splitmix64 with a fixed seed: reproducible tables.
std::uint64_t splitmix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

constexpr std::uint64_t kSeed = 0x5a414e4452454c4fULL;  // "ZANDRELO"
constexpr int kHashKeyAttempts = 1000;
// d2 only turns a bucket's indices round; d1 is what separates its keys, so
// it gets a wider range than the entry count.
constexpr std::uint32_t kMinimumD1Range = 1024;

std::optional<Placement> place_with(const std::vector<std::string_view>& keys, std::uint64_t hash_key) {
  const std::size_t n = keys.size();
  Placement placement;
  placement.hash_key = hash_key;
  if (n == 0) return placement;
  const std::size_t pairs = (n + assets::kKeysPerDisplacement - 1) / assets::kKeysPerDisplacement;
  std::vector<assets::PlacementHash> hashes;
  hashes.reserve(n);
  for (std::string_view key : keys) hashes.push_back(assets::placement_hash(key, hash_key));

  std::vector<std::vector<std::size_t>> buckets(pairs);
  for (std::size_t k = 0; k < n; ++k) buckets[hashes[k].g % pairs].push_back(k);
  std::vector<std::size_t> order(pairs);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return buckets[a].size() > buckets[b].size(); });

  constexpr std::size_t kFree = static_cast<std::size_t>(-1);
  placement.slots.assign(n, kFree);
  placement.displacements.assign(pairs, {});
  std::vector<std::size_t> tried;
  for (std::size_t bucket : order) {
    const auto& members = buckets[bucket];
    if (members.empty()) continue;
    bool placed = false;
    const std::uint32_t d1_range = std::max<std::uint32_t>(static_cast<std::uint32_t>(n), kMinimumD1Range);
    for (std::uint32_t d1 = 0; d1 < d1_range && !placed; ++d1) {
      for (std::uint32_t d2 = 0; d2 < n && !placed; ++d2) {
        tried.clear();
        bool fits = true;
        for (std::size_t k : members) {
          const std::size_t index = assets::displaced_index(hashes[k], {d1, d2}, n);
          if (placement.slots[index] != kFree || std::find(tried.begin(), tried.end(), index) != tried.end()) {
            fits = false;
            break;
          }
          tried.push_back(index);
        }
        if (!fits) continue;
        for (std::size_t i = 0; i < members.size(); ++i) placement.slots[tried[i]] = members[i];
        placement.displacements[bucket] = {d1, d2};
        placed = true;
      }
    }
    if (!placed) return std::nullopt;
  }
  return placement;
}

// A C++ string literal; octal escapes (never more than three digits, so a
// following digit cannot join them).
std::string literal(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(static_cast<char>(c));
    } else if (c >= 0x20 && c < 0x7f && c != '?') {
      out.push_back(static_cast<char>(c));
    } else {
      const char digits[] = {'\\', static_cast<char>('0' + (c >> 6)), static_cast<char>('0' + ((c >> 3) & 7)),
                             static_cast<char>('0' + (c & 7))};
      out.append(digits, sizeof digits);
    }
  }
  out.push_back('"');
  return out;
}

bool is_script(std::string_view key) { return key.ends_with(".js") || key.ends_with(".mjs"); }
bool is_page(std::string_view key) { return key.ends_with(".html"); }

void emit_displacements(std::ostringstream& out, std::string_view name, const Placement& placement) {
  if (placement.displacements.empty()) return;
  out << "constexpr Displacement " << name << "[] = {";
  for (std::size_t i = 0; i < placement.displacements.size(); ++i) {
    if (i % 6 == 0) out << "\n   ";
    out << " {" << placement.displacements[i].d1 << "u, " << placement.displacements[i].d2 << "u},";
  }
  out << "\n};\n";
}

std::string span_of(std::string_view name, bool present) { return present ? std::string(name) : "{}"; }

}  // namespace

tl::expected<std::vector<SourceFile>, GeneratorError> collect_files(const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error))
    return tl::unexpected(GeneratorError{not_a_folder_text(folder.string())});
  std::vector<SourceFile> files;
  std::filesystem::recursive_directory_iterator it(
      folder, std::filesystem::directory_options::follow_directory_symlink, error);
  for (const std::filesystem::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    const std::string relative = std::filesystem::relative(it->path(), folder, error).generic_string();
    if (error) break;
    if (!utf8::is_valid(relative)) return tl::unexpected(GeneratorError{name_not_utf8_text(folder.string())});
    auto bytes = zandrelo::files::read_regular_file(it->path());
    if (!bytes) return tl::unexpected(GeneratorError{file_unreadable_text(it->path().string())});
    files.push_back(SourceFile{"/" + relative, std::move(*bytes)});
  }
  if (error) return tl::unexpected(GeneratorError{folder_unlisted_text(folder.string(), error.message())});
  std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.key < b.key; });
  return files;
}

std::optional<Placement> place_keys(const std::vector<std::string_view>& keys, std::optional<std::uint64_t> hash_key) {
  // Equal keys can never take two entries: no hash key would end the search.
  if (std::set<std::string_view>(keys.begin(), keys.end()).size() != keys.size()) return std::nullopt;
  if (hash_key) return place_with(keys, *hash_key);
  std::uint64_t state = kSeed;
  for (int attempt = 0; attempt < kHashKeyAttempts; ++attempt) {
    if (auto placement = place_with(keys, splitmix64(state))) return placement;
  }
  return std::nullopt;
}

tl::expected<std::string, GeneratorError> compress(std::string_view bytes) {
  std::string out(BrotliEncoderMaxCompressedSize(bytes.size()), '\0');
  if (out.empty()) out.resize(16);  // the bound is 0 only when it overflows; never for our sizes
  std::size_t size = out.size();
  if (BrotliEncoderCompress(BROTLI_MAX_QUALITY, 22, BROTLI_MODE_GENERIC, bytes.size(),
                            reinterpret_cast<const std::uint8_t*>(bytes.data()), &size,
                            reinterpret_cast<std::uint8_t*>(out.data())) == BROTLI_FALSE) {
    return tl::unexpected(GeneratorError{std::string(kCompressionFailedText)});
  }
  out.resize(size);
  return out;
}

std::string policy_hash_text(std::string_view bytes) {
  const auto digest = crypto::sha256(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  return "'sha256-" + crypto::base64_encode(std::span<const std::uint8_t>(digest)) + "'";
}

tl::expected<std::string, GeneratorError> generate_table_source(const std::vector<SourceFile>& files,
                                                                std::string_view function) {
  std::vector<std::string_view> keys;
  std::vector<std::string_view> pages;
  for (const SourceFile& file : files) {
    keys.push_back(file.key);
    if (is_page(file.key)) pages.push_back(file.key);
  }
  const auto file_placement = place_keys(keys);
  if (!file_placement) return tl::unexpected(GeneratorError{std::string(kNoFilePlacementText)});
  // The page map shares the file map's hash key when its keys fit under it.
  auto page_placement = place_keys(pages, file_placement->hash_key);
  if (!page_placement) page_placement = place_keys(pages);
  if (!page_placement) return tl::unexpected(GeneratorError{std::string(kNoPagePlacementText)});

  std::ostringstream out;
  out << "// Generated by zandrelo-asset-table: the embedded front end. Do not edit.\n"
         "#include <cstdint>\n\n"
         "#include \"zandrelo/assets/asset_table.hpp\"\n\n"
         "namespace {\n\n"
         "using namespace zandrelo::assets;\n\n";
  for (std::size_t i = 0; i < files.size(); ++i) {
    auto stream = compress(files[i].bytes);
    if (!stream) return tl::unexpected(stream.error());
    out << "// " << literal(files[i].key) << ": " << files[i].bytes.size() << " bytes, " << stream->size()
        << " compressed\n";
    out << "const std::uint8_t kFile" << i << "[] = {";
    for (std::size_t b = 0; b < stream->size(); ++b) {
      if (b % 24 == 0) out << "\n   ";
      out << ' ' << static_cast<unsigned>(static_cast<unsigned char>((*stream)[b])) << ',';
    }
    out << "\n};\n\n";
  }
  emit_displacements(out, "kFileDisplacements", *file_placement);
  if (!files.empty()) {
    out << "const PerfectHashEntry<CompressedBytes> kFileEntries[] = {\n";
    for (std::size_t slot : file_placement->slots) {
      out << "    {" << literal(files[slot].key) << ", kFile" << slot << "},\n";
    }
    out << "};\n";
  }
  std::vector<std::string> shared;
  for (const SourceFile& file : files) {
    if (is_script(file.key)) shared.push_back(policy_hash_text(file.bytes));
  }
  if (!shared.empty()) {
    out << "constexpr PolicyHash kSharedHashes[] = {\n";
    for (const std::string& hash : shared) out << "    {PolicyHashKind::Script, " << literal(hash) << "},\n";
    out << "};\n";
  }
  emit_displacements(out, "kPageDisplacements", *page_placement);
  if (!pages.empty()) {
    out << "const PerfectHashEntry<PolicyHashList> kPageEntries[] = {\n";
    for (std::size_t slot : page_placement->slots) out << "    {" << literal(pages[slot]) << ", {}},\n";
    out << "};\n";
  }
  out << "\nconst EmbeddedAssetTable kTable{\n"
      << "    {" << file_placement->hash_key << "ull, " << span_of("kFileDisplacements", !files.empty()) << ", "
      << span_of("kFileEntries", !files.empty()) << "},\n"
      << "    " << span_of("kSharedHashes", !shared.empty()) << ",\n"
      << "    {" << page_placement->hash_key << "ull, " << span_of("kPageDisplacements", !pages.empty()) << ", "
      << span_of("kPageEntries", !pages.empty()) << "},\n"
      << "};\n\n"
      << "}  // namespace\n\n"
      << "namespace zandrelo::assets {\n\n"
      << "const EmbeddedAssetTable& " << function << "() { return kTable; }\n\n"
      << "}  // namespace zandrelo::assets\n";
  return out.str();
}

}  // namespace zandrelo::asset_generator
