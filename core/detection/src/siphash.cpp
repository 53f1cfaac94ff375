/*
 * Keyed 64-bit SipHash with round counts the caller chooses. SipHasher takes bytes over any number
 * of update calls, packs them into little-endian 64-bit words and compresses each whole word,
 * keeping up to seven leftover bytes for the next call. finish works on a copy of the state, so it
 * leaves the hasher unchanged; siphash is the one-call form.
 */
#include "zandrelo/detection/siphash.hpp"

namespace zandrelo::detection {
namespace {

// b must be 1 to 63, since a shift by 64 is undefined; the rounds use only 13, 16, 17, 21 and 32.
constexpr std::uint64_t rotl(std::uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

struct State {
  std::uint64_t v0, v1, v2, v3;

  void round() {
    v0 += v1;
    v1 = rotl(v1, 13);
    v1 ^= v0;
    v0 = rotl(v0, 32);
    v2 += v3;
    v3 = rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = rotl(v1, 17);
    v1 ^= v2;
    v2 = rotl(v2, 32);
  }
  void rounds(int n) {
    for (int i = 0; i < n; ++i) round();
  }
};

}  // namespace

SipHasher::SipHasher(SipKey key, SipRounds rounds)
    : v0_(key.k0 ^ 0x736f6d6570736575ULL),
      v1_(key.k1 ^ 0x646f72616e646f6dULL),
      v2_(key.k0 ^ 0x6c7967656e657261ULL),
      v3_(key.k1 ^ 0x7465646279746573ULL),
      rounds_(rounds) {}

void SipHasher::compress(std::uint64_t word) {
  State s{v0_, v1_, v2_, v3_};
  s.v3 ^= word;
  s.rounds(rounds_.compression);
  s.v0 ^= word;
  v0_ = s.v0;
  v1_ = s.v1;
  v2_ = s.v2;
  v3_ = s.v3;
}

void SipHasher::update(std::string_view bytes) {
  length_ += bytes.size();
  const auto byte = [&](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])); };
  std::size_t i = 0;
  // Complete a pending word, then take whole words straight from the input.
  for (; i < bytes.size() && tail_size_ != 0; ++i) {
    tail_ |= byte(i) << (8 * tail_size_);
    if (++tail_size_ == 8) {
      compress(tail_);
      tail_ = 0;
      tail_size_ = 0;
    }
  }
  for (; bytes.size() - i >= 8; i += 8) {
    std::uint64_t word = 0;
    for (std::size_t b = 0; b < 8; ++b) word |= byte(i + b) << (8 * b);
    compress(word);
  }
  for (; i < bytes.size(); ++i, ++tail_size_) tail_ |= byte(i) << (8 * tail_size_);
}

std::uint64_t SipHasher::finish() const {
  // Only the low byte of the length survives the shift, so 300 bytes put 44 in the top byte; tail_
  // holds at most seven bytes and never reaches that byte.
  const std::uint64_t last = tail_ | (length_ << 56);
  State s{v0_, v1_, v2_, v3_};
  s.v3 ^= last;
  s.rounds(rounds_.compression);
  s.v0 ^= last;
  s.v2 ^= 0xff;
  s.rounds(rounds_.finalisation);
  return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

std::uint64_t siphash(std::string_view message, SipKey key, SipRounds rounds) {
  SipHasher h(key, rounds);
  h.update(message);
  return h.finish();
}

}  // namespace zandrelo::detection
