// zandrelo/detection/siphash.hpp — SipHash with a chosen number of rounds.
//
// SipHash-c-d (Aumasson and Bernstein) with c compression rounds per 8-byte
// message word and d finalisation rounds, in its 64-bit and its 128-bit
// output form. The text fingerprint uses SipHash-1-3 under the all-zero key,
// 64-bit (fingerprint.hpp); the embedded asset table of the application
// places and finds its keys with SipHash-1-3, 128-bit, and so does the host
// tool that generates the table. The round counts are parameters so that the
// same core can be checked against the published SipHash-2-4 vectors, there
// being no published 1-3 ones.
//
// A library of its own, with no dependency, so that the host tool can link
// it without the detection engine.
//
//   SipHasher h(SipKey{}, kSipHash13);
//   h.update("abc");
//   h.update("\xFF");
//   std::uint64_t v = h.finish();
//
//   SipHash128 wide = siphash128("/index.html", SipKey{0, hash_key}, kSipHash13);
//   // wide.h1 is the first 64-bit half of the output, wide.h2 the second
//
// The state starts as the key XORed into the four standard constants (the
// 128-bit form also XORs 0xee into v1); message words are read
// little-endian; the last word carries the message length modulo 256 in its
// top byte. `update` may be called any number of times with any split of
// the message: only the concatenation counts.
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

// The output form, fixed when the hasher is made: the two forms differ from
// the first step, not only in the finalisation.
enum class SipOutput : std::uint8_t { Bits64, Bits128 };

// The 128-bit output: h1 the first half, h2 the second (the reference writes
// each as 8 little-endian bytes, h1 first).
struct SipHash128 {
  std::uint64_t h1 = 0;
  std::uint64_t h2 = 0;

  friend bool operator==(const SipHash128&, const SipHash128&) = default;
};

class SipHasher {
 public:
  SipHasher(SipKey key, SipRounds rounds, SipOutput output = SipOutput::Bits64);

  void update(std::string_view bytes);
  // The hash of everything given so far; the hasher itself is left as it
  // was. `finish` for a 64-bit hasher, `finish128` for a 128-bit one; the
  // other call is a programming error (asserted).
  [[nodiscard]] std::uint64_t finish() const;
  [[nodiscard]] SipHash128 finish128() const;

 private:
  void compress(std::uint64_t word);

  std::uint64_t v0_, v1_, v2_, v3_;
  SipRounds rounds_;
  [[maybe_unused]] SipOutput output_;  // read by the asserts only
  std::uint64_t tail_ = 0;       // pending bytes, little-endian
  std::size_t tail_size_ = 0;    // 0..7
  std::uint64_t length_ = 0;     // bytes given so far (only the low 8 bits enter the hash)
};

[[nodiscard]] std::uint64_t siphash(std::string_view message, SipKey key, SipRounds rounds);
[[nodiscard]] SipHash128 siphash128(std::string_view message, SipKey key, SipRounds rounds);

}  // namespace zandrelo::detection
