/*
 * Checks that wipe zeroes exactly the bytes of the span it is given, including a generated key,
 * and accepts an empty span.
 */
#include <gtest/gtest.h>

#include <vector>

#include "zandrelo/crypto/wipe.hpp"

namespace zandrelo::crypto {
namespace {

TEST(Wipe, ZeroesAKey) {
  auto key = generate_key();
  ASSERT_TRUE(key.has_value());
  ASSERT_NE(*key, Key{});
  wipe(*key);
  EXPECT_EQ(*key, Key{});
}

TEST(Wipe, ZeroesOnlyTheGivenBytes) {
  std::vector<std::uint8_t> bytes{1, 2, 3, 4, 5};
  // subspan(1, 3) covers indices 1 to 3, so the first and last bytes must survive.
  wipe(std::span<std::uint8_t>(bytes).subspan(1, 3));
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 0, 0, 0, 5}));
}

TEST(Wipe, EmptySpanIsFine) { wipe(std::span<std::uint8_t>{}); }

}  // namespace
}  // namespace zandrelo::crypto
