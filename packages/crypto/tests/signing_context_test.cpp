/*
 * Pins the bytes that signatures cover: the context text, one 0x00 separator, then the message
 * copied unchanged. The Dictionaries context text is a fixed 21-byte string, which the size
 * arithmetic below depends on.
 */
#include <gtest/gtest.h>

#include "byte_literals.hpp"
#include "zandrelo/crypto/crypto.hpp"

namespace zandrelo::crypto {
namespace {

using testing::from_text;

TEST(SigningContext, DictionariesText) {
  EXPECT_EQ(context_text(SigningContext::Dictionaries), "zandrelo/dizionari/v1");
  EXPECT_EQ(context_text(SigningContext::Dictionaries).size(), 21u);
}

TEST(SigningMessage, ContextThenZeroThenMessage) {
  auto expected = from_text("zandrelo/dizionari/v1");
  expected.push_back(0x00);
  const auto message = from_text("{\"voci\":[]}");
  expected.insert(expected.end(), message.begin(), message.end());
  // The expected bytes are built by hand in the same order, context, 0x00, message, and compared
  // whole.
  const auto built = signing_message(SigningContext::Dictionaries, message);
  EXPECT_EQ(built, expected);
  // One allocation of exactly the final length.
  EXPECT_EQ(built.capacity(), built.size());
}

TEST(SigningMessage, EmptyMessageKeepsTheSeparator) {
  auto expected = from_text("zandrelo/dizionari/v1");
  expected.push_back(0x00);
  // An empty message still yields the context and its zero byte, 22 bytes in all.
  EXPECT_EQ(signing_message(SigningContext::Dictionaries, {}), expected);
}

TEST(SigningMessage, MessageWithZeroBytesIsCopiedWhole) {
  const std::vector<std::uint8_t> message = {0x00, 0x01, 0x00};
  const auto built = signing_message(SigningContext::Dictionaries, message);
  // 21 context bytes, 1 separator and 3 message bytes make 25.
  ASSERT_EQ(built.size(), 21u + 1 + 3);
  // Zero bytes inside the message do not end the copy: the last three bytes equal the message.
  EXPECT_TRUE(std::equal(message.begin(), message.end(), built.end() - 3));
}

}  // namespace
}  // namespace zandrelo::crypto
