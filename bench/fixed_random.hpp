// The benchmarks' generator: splitmix64, whose output is fixed on every
// platform, unlike the standard distributions, so a seed always gives the
// same corpus.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zandrelo::bench {

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
  template <std::size_t N>
  std::string_view pick(const std::array<std::string_view, N>& words) {
    return words[below(N)];
  }

 private:
  std::uint64_t state_;
};

// n random ASCII digits / capital letters appended to `out`.
inline void digits(Random& r, std::string& out, int n) {
  for (int i = 0; i < n; ++i) out.push_back(static_cast<char>('0' + r.below(10)));
}
inline void capitals(Random& r, std::string& out, int n) {
  for (int i = 0; i < n; ++i) out.push_back(static_cast<char>('A' + r.below(26)));
}

}  // namespace zandrelo::bench
