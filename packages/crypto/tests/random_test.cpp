/*
 * Tests generate_key, random_bytes and uuid_v4 with a working random source. The checks are
 * statistical: two draws must differ, and a long buffer must show many distinct values. UUID
 * layout, version and variant are checked over 64 draws.
 */
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "zandrelo/crypto/key.hpp"
#include "zandrelo/crypto/random.hpp"

namespace zandrelo::crypto {
namespace {

TEST(GenerateKey, KeysDiffer) {
  const auto a = generate_key();
  const auto b = generate_key();
  ASSERT_TRUE(a.has_value());
  ASSERT_TRUE(b.has_value());
  EXPECT_NE(*a, *b);
  EXPECT_NE(*a, Key{});
}

TEST(RandomBytes, FillsLongBuffers) {
  // The buffer starts as zeros, so an unwritten part would add no new distinct values.
  std::vector<std::uint8_t> buffer(4096, 0);
  ASSERT_TRUE(random_bytes(buffer).has_value());
  // 4096 random bytes with fewer than 16 distinct values would mean the
  // buffer was not (fully) written.
  const std::set<std::uint8_t> distinct(buffer.begin(), buffer.end());
  EXPECT_GT(distinct.size(), 16u);
}

// A zero-length request succeeds.
TEST(RandomBytes, EmptySpanIsFine) { EXPECT_TRUE(random_bytes({}).has_value()); }

TEST(UuidV4, HasVersionVariantAndLayout) {
  // Sixty-four draws make it likely that any unfixed version or variant digit would be caught.
  for (int round = 0; round < 64; ++round) {
    const auto uuid = uuid_v4();
    ASSERT_TRUE(uuid.has_value());
    ASSERT_EQ(uuid->size(), 36u) << *uuid;
    for (std::size_t i = 0; i < uuid->size(); ++i) {
      const char c = (*uuid)[i];
      // Hyphens at 8, 13, 18 and 23 give the 8-4-4-4-12 grouping, 36 characters in all.
      if (i == 8 || i == 13 || i == 18 || i == 23) {
        EXPECT_EQ(c, '-') << *uuid;
      } else {
        EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << *uuid;
      }
    }
    // Index 14 is the version digit, 4. Index 19 carries the variant bits 10, so it must be one of
    // 8, 9, a or b.
    EXPECT_EQ((*uuid)[14], '4') << *uuid;
    EXPECT_NE(std::string_view("89ab").find((*uuid)[19]), std::string_view::npos) << *uuid;
  }
}

TEST(UuidV4, ValuesDiffer) {
  const auto a = uuid_v4();
  const auto b = uuid_v4();
  ASSERT_TRUE(a.has_value());
  ASSERT_TRUE(b.has_value());
  EXPECT_NE(*a, *b);
}

}  // namespace
}  // namespace zandrelo::crypto
