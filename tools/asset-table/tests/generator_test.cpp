// The generator's placement against the lookup's index function, its
// streams against the decoder, and its hash texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zandrelo/asset_generator/generator.hpp"
#include "zandrelo/assets/asset_table.hpp"
#include "zandrelo/assets/perfect_hash.hpp"

namespace {

using namespace zandrelo;
using asset_generator::place_keys;

// The names are distinct for each i, because i * 7919 differs for each i, so every case places n
// different keys.
std::vector<std::string> key_names(std::size_t n) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < n; ++i) names.push_back("/assets/file-" + std::to_string(i * 7919) + ".woff2");
  return names;
}

// The views point into `names`, which must outlive the returned vector.
std::vector<std::string_view> views(const std::vector<std::string>& names) {
  return std::vector<std::string_view>(names.begin(), names.end());
}

// One placement case: its test name, how many keys it uses and how many displacement pairs the
// placement must give.
struct SizeCase {
  std::string_view name;
  std::size_t keys;
  std::size_t pairs;
};

class Placement : public ::testing::TestWithParam<SizeCase> {};

// `slots[entry]` holds the index of the key placed at that entry, so the loop checks that the
// slots form a permutation and that the lookup sends each key back to the entry it was placed at.
TEST_P(Placement, EveryKeyLandsOnItsOwnEntryUnderTheLookup) {
  const auto names = key_names(GetParam().keys);
  const auto placed = place_keys(views(names));
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->displacements.size(), GetParam().pairs);
  ASSERT_EQ(placed->slots.size(), names.size());
  std::vector<bool> seen(names.size(), false);
  for (std::size_t entry = 0; entry < placed->slots.size(); ++entry) {
    const std::size_t k = placed->slots[entry];
    ASSERT_LT(k, names.size());
    EXPECT_FALSE(seen[k]) << "key placed twice: " << names[k];
    seen[k] = true;
    EXPECT_EQ(assets::entry_index(names[k], placed->hash_key, placed->displacements, names.size()), entry)
        << names[k];
  }
}

// The expected pair counts match ceil(keys / 5): 5 keys give 1 pair, 6 give 2, 61 give 13 and 400
// give 80.
INSTANTIATE_TEST_SUITE_P(Sizes, Placement,
                         ::testing::Values(SizeCase{"one", 1, 1}, SizeCase{"two", 2, 1}, SizeCase{"five", 5, 1},
                                           SizeCase{"six", 6, 2}, SizeCase{"front_end", 61, 13},
                                           SizeCase{"many", 400, 80}),
                         [](const auto& info) { return std::string(info.param.name); });

// With a single key the given hash key is kept as it is, and the only pair is zero in both halves.
TEST(Placement, OneKeyTakesThePairZeroZero) {
  const auto placed = place_keys({"/index.html"}, 0x1234);
  ASSERT_TRUE(placed);
  ASSERT_EQ(placed->displacements.size(), 1u);
  EXPECT_EQ(placed->displacements[0].d1, 0u);
  EXPECT_EQ(placed->displacements[0].d2, 0u);
  EXPECT_EQ(placed->hash_key, 0x1234u);
}

TEST(Placement, NoKeysNoPairs) {
  const auto placed = place_keys({});
  ASSERT_TRUE(placed);
  EXPECT_TRUE(placed->displacements.empty());
  EXPECT_TRUE(placed->slots.empty());
  // With no entries the lookup finds no index, even for a key that would otherwise be plausible.
  EXPECT_FALSE(assets::entry_index("/index.html", placed->hash_key, placed->displacements, 0));
}

// A repeated key ("/a" twice) has no perfect-hash placement, so place_keys gives no result.
TEST(Placement, EqualKeysCannotBePlaced) { EXPECT_FALSE(place_keys({"/a", "/b", "/a"})); }

// Placing the same keys twice must give the same hash key and the same slots, so the generated
// table is reproducible.
TEST(Placement, TheSameKeysGiveTheSameTable) {
  const auto names = key_names(61);
  const auto first = place_keys(views(names));
  const auto second = place_keys(views(names));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->hash_key, second->hash_key);
  EXPECT_EQ(first->slots, second->slots);
}

TEST(Compress, StreamsUnpackToTheirBytes) {
  std::string binary;
  // The binary input is 70000 varied bytes, so it exercises more than a short text does.
  for (int i = 0; i < 70000; ++i) binary.push_back(static_cast<char>((i * 131) ^ (i >> 3)));
  for (const std::string& bytes : {std::string(), std::string("<!doctype html>"), binary}) {
    const auto stream = asset_generator::compress(bytes);
    ASSERT_TRUE(stream);
    const auto unpacked =
        assets::decompress_stream({reinterpret_cast<const std::uint8_t*>(stream->data()), stream->size()});
    ASSERT_TRUE(unpacked);
    EXPECT_EQ(std::string(unpacked->begin(), unpacked->end()), bytes);
  }
}

// Each stream must fail as a whole: one with its last byte cut off, one with an extra byte after
// its end, and four 0xff bytes that form no stream at all.
TEST(Compress, ABrokenOrTruncatedStreamGivesNothing) {
  const auto stream = asset_generator::compress(std::string(5000, 'z') + "fine");
  ASSERT_TRUE(stream);
  const auto* data = reinterpret_cast<const std::uint8_t*>(stream->data());
  EXPECT_FALSE(assets::decompress_stream({data, stream->size() - 1})) << "truncated";
  std::string trailing = *stream + "x";
  EXPECT_FALSE(assets::decompress_stream({reinterpret_cast<const std::uint8_t*>(trailing.data()), trailing.size()}))
      << "bytes after the stream";
  const std::uint8_t garbage[] = {0xff, 0xff, 0xff, 0xff};
  EXPECT_FALSE(assets::decompress_stream(garbage));
}

TEST(PolicyHashText, IsTheQuotedBase64OfTheSha256) {
  EXPECT_EQ(asset_generator::policy_hash_text(""), "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='");
  // The expected size is 53: two quotes, the seven characters of "sha256-" and the 44 base64
  // characters of a 32-byte digest.
  EXPECT_EQ(asset_generator::policy_hash_text("alert(1)").size(), 53u);
}

}  // namespace

namespace {

// The generated keys must be valid C++ string literals: a quote and a backslash get a backslash
// before them, and the generated function takes the given name.
TEST(TableSource, KeysBecomeSafeLiterals) {
  const std::vector<zandrelo::asset_generator::SourceFile> files = {
      {"/q\"uote\\.txt", "x"}, {"/caff\xC3\xA8?.txt", ""}, {"/index.html", "<html></html>"}};
  const auto source = zandrelo::asset_generator::generate_table_source(files, "some_assets");
  ASSERT_TRUE(source);
  EXPECT_NE(source->find(R"("/q\"uote\\.txt")"), std::string::npos);
  // The bytes C3 and A8 and the '?' character are written as the octal escapes \303, \250 and
  // \077.
  EXPECT_NE(source->find(R"("/caff\303\250\077.txt")"), std::string::npos);
  EXPECT_NE(source->find("const EmbeddedAssetTable& some_assets()"), std::string::npos);
}

// With no files, the output holds no kFile definitions at all.
TEST(TableSource, NoFilesGiveAnEmptyTable) {
  const auto source = zandrelo::asset_generator::generate_table_source({}, "no_assets");
  ASSERT_TRUE(source);
  EXPECT_EQ(source->find("kFile"), std::string::npos);
}

}  // namespace
