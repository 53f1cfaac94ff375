/*
 * Implements SipHash-c-d over a running state of four 64-bit words. The constructor XORs the key
 * into them, `update` packs input bytes into little-endian 8-byte words and compresses each full
 * one, and up to seven leftover bytes wait in `tail_`. `finish` and `finish128` work on a copy of
 * the state, fold in the tail plus a length byte, and run the finalisation rounds. Because the
 * copy is used, the hasher can keep taking input afterwards.
 */
#include "zandrelo/detection/siphash.hpp"

#include <cassert>

namespace zandrelo::detection {
namespace {

// Here b is only 13, 16, 17, 21 or 32, so the shift by 64 - b never reaches 64.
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

SipHasher::SipHasher(SipKey key, SipRounds rounds, SipOutput output)
    : v0_(key.k0 ^ 0x736f6d6570736575ULL),
      v1_(key.k1 ^ 0x646f72616e646f6dULL ^ (output == SipOutput::Bits128 ? 0xeeULL : 0)),
      v2_(key.k0 ^ 0x6c7967656e657261ULL),
      v3_(key.k1 ^ 0x7465646279746573ULL),
      rounds_(rounds),
      output_(output) {}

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
    // tail_size_ counts the bytes already pending, so with 3 pending this byte lands in bits
    // 24..31.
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
  // At most seven bytes remain here, and tail_size_ is 0 unless the first loop used up the input,
  // so tail_size_ stays within 0..7.
  for (; i < bytes.size(); ++i, ++tail_size_) tail_ |= byte(i) << (8 * tail_size_);
}

namespace {

// The state after the last word, before the finalisation rounds.
State last_word(const State& state, std::uint64_t tail, std::uint64_t length, SipRounds rounds) {
  // Only the low 8 bits of length survive the shift: 300 bytes puts 0x2C in the top byte. The tail
  // fills at most the low seven bytes, so the two never overlap.
  const std::uint64_t last = tail | (length << 56);
  State s = state;
  s.v3 ^= last;
  s.rounds(rounds.compression);
  s.v0 ^= last;
  return s;
}

}  // namespace

std::uint64_t SipHasher::finish() const {
  assert(output_ == SipOutput::Bits64);
  // The members stay untouched, so a later update continues from the same pending tail.
  State s = last_word(State{v0_, v1_, v2_, v3_}, tail_, length_, rounds_);
  s.v2 ^= 0xff;
  s.rounds(rounds_.finalisation);
  return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

SipHash128 SipHasher::finish128() const {
  assert(output_ == SipOutput::Bits128);
  State s = last_word(State{v0_, v1_, v2_, v3_}, tail_, length_, rounds_);
  s.v2 ^= 0xee;
  s.rounds(rounds_.finalisation);
  SipHash128 out;
  out.h1 = s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
  // h1 is read before this XOR; h2 comes from another d rounds on the same state.
  s.v1 ^= 0xdd;
  s.rounds(rounds_.finalisation);
  out.h2 = s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
  return out;
}

std::uint64_t siphash(std::string_view message, SipKey key, SipRounds rounds) {
  SipHasher h(key, rounds);
  h.update(message);
  return h.finish();
}

SipHash128 siphash128(std::string_view message, SipKey key, SipRounds rounds) {
  SipHasher h(key, rounds, SipOutput::Bits128);
  h.update(message);
  return h.finish128();
}

}  // namespace zandrelo::detection
