// The start filter: the next byte a match can start with, eight or sixteen
// bytes at a time, never a continuation byte; and the sets it declines.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "start_filter.hpp"

namespace zandrelo::regex {
namespace {

struct Bitmap {
  std::uint8_t bits[32] = {};
};

Bitmap bitmap_of(const std::vector<unsigned>& bytes) {
  Bitmap m;
  for (unsigned b : bytes) m.bits[b / 8] = static_cast<std::uint8_t>(m.bits[b / 8] | (1u << (b % 8)));
  return m;
}

std::vector<unsigned> ascii_digits() { return {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}; }

// The bytes PCRE2 gives the dialect's \d: ASCII digits and the lead bytes
// of the other scripts' digits.
std::vector<unsigned> unicode_digits() {
  std::vector<unsigned> set = ascii_digits();
  for (unsigned lead : {0xD9u, 0xDBu, 0xDFu, 0xE0u, 0xE1u, 0xEAu, 0xEFu, 0xF0u}) set.push_back(lead);
  return set;
}

const std::string kPadding = "abcdefghijklmnopqrstuvwxyz è perché xy";  // 40 bytes, past the first 16

struct NextCase {
  std::string_view name;
  std::vector<unsigned> set;
  std::string text;
  std::size_t from;
  std::size_t want;
};

void PrintTo(const NextCase& c, std::ostream* os) { *os << c.name; }

class StartFilterNext : public testing::TestWithParam<NextCase> {};

TEST_P(StartFilterNext, FindsTheFirstPossibleStart) {
  const NextCase& c = GetParam();
  const Bitmap m = bitmap_of(c.set);
  const auto filter = StartFilter::from_bitmap(m.bits);
  ASSERT_TRUE(filter.has_value());
  const auto* bytes = reinterpret_cast<const unsigned char*>(c.text.data());
  EXPECT_EQ(filter->next(bytes, c.from, c.text.size()), c.want);
}

const NextCase kNext[] = {
    {"digit_in_the_tail", ascii_digits(), "ab7", 0, 2},
    {"digit_after_the_first_block", ascii_digits(), kPadding + "7", 0, 40},
    {"last_byte_of_a_block", ascii_digits(), "abcdefghijklmno7", 0, 15},
    {"first_byte_of_the_second_block", ascii_digits(), "abcdefghijklmnop7", 0, 16},
    {"none_gives_the_size", ascii_digits(), kPadding, 0, 40},
    {"empty_text", ascii_digits(), "", 0, 0},
    {"from_a_later_offset", ascii_digits(), "7" + kPadding + "8", 1, 41},
    {"from_a_start_itself", ascii_digits(), kPadding + "78", 40, 40},
    {"lead_byte_of_the_set", unicode_digits(), kPadding + "\u0663", 0, 40},
    {"lead_byte_in_the_tail", unicode_digits(), "ab\u0663", 0, 2},
    // U+06A0 begins with DA, between the set's D9 and DB: looked at, passed over.
    {"lead_byte_between_the_sets_leads", unicode_digits(), kPadding + "\u06A0\u06A0\u06A0 5", 0, 47},
    {"curly_quote_and_euro_passed_over", unicode_digits(), kPadding + "l\u2019\u20AC 9", 0, 48},
    {"two_ascii_ranges", {'+', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}, kPadding + "+39", 0, 40},
    {"continuation_bytes_left_out", {'5', 0xA3}, kPadding + "\u0663 5", 0, 43},
};

INSTANTIATE_TEST_SUITE_P(StartFilter, StartFilterNext, testing::ValuesIn(kNext),
                         [](const testing::TestParamInfo<NextCase>& info) { return std::string(info.param.name); });

struct DeclineCase {
  std::string_view name;
  std::vector<unsigned> set;
};

void PrintTo(const DeclineCase& c, std::ostream* os) { *os << c.name; }

class StartFilterDeclines : public testing::TestWithParam<DeclineCase> {};

// Prose meets these bytes every few characters; PCRE2's own scan serves.
TEST_P(StartFilterDeclines, SetsThatProseMeetsOften) {
  const Bitmap m = bitmap_of(GetParam().set);
  EXPECT_FALSE(StartFilter::from_bitmap(m.bits).has_value());
}

const DeclineCase kDeclines[] = {
    {"lower_case_letter", {'0', 'a'}},
    {"capital_letter", {'0', 'Z'}},
    {"blank", {'0', ' '}},
    {"new_line", {'0', '\n'}},
    {"latin_1_lead_byte", {'0', 0xC3}},
    {"five_ascii_ranges", {'!', '#', '%', '\'', ')'}},
    {"four_ascii_ranges_and_lead_bytes", {'!', '#', '%', '\'', 0xE0}},
    {"only_continuation_bytes", {0x80, 0xBF}},
    {"empty", {}},
};

INSTANTIATE_TEST_SUITE_P(StartFilter, StartFilterDeclines, testing::ValuesIn(kDeclines),
                         [](const testing::TestParamInfo<DeclineCase>& info) { return std::string(info.param.name); });

TEST(StartFilter, NoBitmapNoFilter) { EXPECT_FALSE(StartFilter::from_bitmap(nullptr).has_value()); }

// The marks of a whole text give, from every place, the answer of `next`:
// on random bytes (lead bytes inside the range but outside the set
// included), at every length around the 16-byte steps and the 64-bit words.
TEST(StartFilter, MarksAgreeWithNextFromEveryPlace) {
  const Bitmap m = bitmap_of(unicode_digits());
  const auto filter = StartFilter::from_bitmap(m.bits);
  ASSERT_TRUE(filter.has_value());
  std::uint64_t state = 7;
  const auto random_byte = [&] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const unsigned r = static_cast<unsigned>(state >> 56);
    // Mostly letters, now and then a digit or a byte beyond ASCII.
    return static_cast<unsigned char>(r < 200 ? 'a' + r % 26 : (r < 228 ? '0' + r % 10 : 0xC0 + r % 64));
  };
  for (std::size_t size : {0u, 1u, 15u, 16u, 17u, 63u, 64u, 65u, 200u, 1000u}) {
    std::vector<unsigned char> text(size);
    for (auto& b : text) b = random_byte();
    const StartFilter::Bits bits = filter->mark(text.data(), size);
    for (std::size_t pos = 0; pos <= size; ++pos) {
      ASSERT_EQ(StartFilter::next_in(bits, pos, size), filter->next(text.data(), pos, size))
          << "size " << size << " pos " << pos;
    }
  }
}

}  // namespace
}  // namespace zandrelo::regex
