// zandrelo/detection/siphash.hpp — SipHash with a chosen number of rounds.
//
// SipHash-c-d (Aumasson and Bernstein) with c compression rounds per 8-byte
// message word and d finalisation rounds, 64-bit output. The text
// fingerprint uses SipHash-1-3 under the all-zero key (fingerprint.hpp); the
// round counts are parameters so that the same core can be checked against
// the published SipHash-2-4 vectors, there being no published 1-3 ones.
//
//   SipHasher h(SipKey{}, kSipHash13);
//   h.update("abc");
//   h.update("\xFF");
//   std::uint64_t v = h.finish();
//
// The state starts as the key XORed into the four standard constants;
// message words are read little-endian; the last word carries the message
// length modulo 256 in its top byte. `update` may be called any number of
// times with any split of the message: only the concatenation counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zandrelo::detection {

struct SipKey {
  std::uint64_t k0 = 0;  // first 8 key bytes, little-endian
  std::uint64_t k1 = 0;  // last 8 key bytes, little-endian
};

struct SipRounds {
  int compression = 2;
  int finalisation = 4;
};

inline constexpr SipRounds kSipHash13{1, 3};
inline constexpr SipRounds kSipHash24{2, 4};

class SipHasher {
 public:
  SipHasher(SipKey key, SipRounds rounds);

  void update(std::string_view bytes);
  // The hash of everything given so far; the hasher itself is left as it was.
  [[nodiscard]] std::uint64_t finish() const;

 private:
  void compress(std::uint64_t word);

  std::uint64_t v0_, v1_, v2_, v3_;
  SipRounds rounds_;
  std::uint64_t tail_ = 0;       // pending bytes, little-endian
  std::size_t tail_size_ = 0;    // 0..7
  std::uint64_t length_ = 0;     // bytes given so far (only the low 8 bits enter the hash)
};

[[nodiscard]] std::uint64_t siphash(std::string_view message, SipKey key, SipRounds rounds);

}  // namespace zandrelo::detection
