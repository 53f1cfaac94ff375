// The rules that look for printed forms only where a cheap look at the bytes
// says one may start, and search a window there. Their answers must be those
// of a plain search of the whole text with the compact and printed patterns
// joined by "|"; these tests hold them to it on texts made to sit on every
// edge (block borders, runs of 3, 5 and 16, accents and marks beside codes).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "byte_classes.hpp"
#include "zandrelo/detection/rules.hpp"
#include "zandrelo/regex/regex.hpp"

namespace {

using namespace zandrelo;

detection::ByteClasses naive_classes(std::string_view text, std::size_t block) {
  detection::ByteClasses out;
  for (std::size_t i = 0; i < 64 && block * 64 + i < text.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(text[block * 64 + i]);
    const bool digit = b >= '0' && b <= '9';
    const bool letter = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
    out.code |= std::uint64_t{digit || letter} << i;
    out.digit |= std::uint64_t{digit} << i;
    out.blank |= std::uint64_t{b == ' '} << i;
    out.upper |= std::uint64_t{b >= 'A' && b <= 'Z'} << i;
    out.high |= std::uint64_t{b >= 0x80} << i;
  }
  return out;
}

TEST(ByteClasses, AgreeWithAByteWiseLookOnEveryByteValue) {
  std::mt19937 random(17);
  for (int round = 0; round < 400; ++round) {
    std::string text(random() % 300, '\0');
    for (char& c : text) c = static_cast<char>(random() % 256);
    if (round == 0) {  // every value once, at every lane
      text.clear();
      for (int b = 0; b < 256; ++b) text.push_back(static_cast<char>(b));
    }
    for (std::size_t block = 0; block <= text.size() / 64 + 1; ++block) {
      const auto expected = naive_classes(text, block);
      ASSERT_EQ(detection::classify_block(text, block), expected) << "round " << round << " block " << block;
      ASSERT_EQ(detection::classify_block(text, block, true), expected) << "round " << round << " block " << block;
    }
  }
}

TEST(ByteClasses, RunsAcrossTwoBlocks) {
  const detection::Mask128 m = detection::pair(~std::uint64_t{0} << 60, 0xFFF);  // bytes 60..75
  EXPECT_EQ(detection::at(detection::runs(m, 16), 0), std::uint64_t{1} << 60);
  EXPECT_EQ(detection::at(detection::runs(m, 5), 0), std::uint64_t{0xF} << 60);
  EXPECT_EQ(detection::at(m, 16) & 1, 0u);
}

// The plain search: one find-all of both patterns joined, each match judged
// as the rule judges it.
struct Oracle {
  regex::Pattern joined;
  regex::Pattern compact_whole;
};

std::vector<std::pair<regex::Span, bool>> plain_search(const Oracle& oracle, std::string_view text) {
  std::vector<std::pair<regex::Span, bool>> out;
  const auto spans = oracle.joined.find_all(text);
  EXPECT_TRUE(spans.has_value());
  if (!spans) return out;
  for (const regex::Span& s : *spans) {
    const auto compact = oracle.compact_whole.is_match(text.substr(s.start, s.end - s.start));
    out.push_back({s, compact && *compact});
  }
  return out;
}

Oracle oracle(std::string_view compact, std::string_view printed) {
  auto joined = regex::Pattern::compile(std::string(compact) + "|" + std::string(printed));
  auto whole = regex::Pattern::compile("^(?:" + std::string(compact) + ")$");
  EXPECT_TRUE(joined && whole);
  return Oracle{*joined, *whole};
}

std::string random_text(std::mt19937& random, const std::vector<std::string_view>& pieces) {
  std::string text;
  const std::size_t count = random() % 40;
  for (std::size_t i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
  return text;
}

// Pieces that make codes, near codes, and everything a boundary depends on.
const std::vector<std::string_view> kCodePieces = {
    "RSSMRA80A01H501U", "rssmra80a01h501u", "RSSMRA80A01H50MM", "RSS MRA 80A01 H501U", "rss mra 8la0m h5lma",
    "rssmra80a01h501v", "AAAAAA00A00A000J", "abc", "abcde", "abcdefghijklmnop", "ab", " ", " ", "  ", "x", "_",
    "\xC3\xA8", "\xCC\x81", "1", "12345", ".", ",", "\n", "\xC2\xA0", "RSS", "MRA", "80A01", "H501U", "e il contratto"};

const std::vector<std::string_view> kIbanPieces = {
    "IT60X0542811101000000123456", "it60x0542811101000000123456", "IT60 X054 2811 1010 0000 0123 456",
    "it60-x054-2811-1010-0000-0123-456", "IT61 X054 2811 1010 0000 0123 456", "IT60", " X054", " 2811", " 1010",
    " 0000", " 0123", " 456", "it", "IT", "12", "x", " ", "\r\n", "\xC2\xA0", "\xE2\x80\x89", "-", "_", "\xC3\xA8",
    "\xD9\xA0", "conto", "abcdefghij"};

template <class Detect>
void expect_like_plain_search(const Oracle& o, const std::vector<std::string_view>& pieces, Detect detect,
                              bool (*valid)(std::string_view printed)) {
  std::mt19937 random(1717);
  for (int round = 0; round < 3000; ++round) {
    const std::string text = random_text(random, pieces);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> expected;
    for (const auto& [span, compact] : plain_search(o, text)) {
      if (!compact && !valid(std::string_view(text).substr(span.start, span.end - span.start))) continue;
      expected.push_back({span.start, span.end});
    }
    std::vector<std::pair<std::uint64_t, std::uint64_t>> found;
    for (const auto& e : detect(text).entities) found.push_back({e.start, e.end});
    ASSERT_EQ(found, expected) << ::testing::PrintToString(text);
  }
}

std::string compact_capitals(std::string_view printed) {
  std::string out;
  for (char c : printed) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) out.push_back(c);
    if (c >= 'a' && c <= 'z') out.push_back(static_cast<char>(c - 'a' + 'A'));
  }
  return out;
}

TEST(PrintedSearch, CodiceFiscaleAsAPlainSearch) {
  const Oracle o = oracle(
      R"([A-Z]{6}\d{2}[A-Z]\d{2}[A-Z]\d{3}[A-Z])",
      R"(\b(?:[A-Za-z]{6}[0-9LMNP-Vlmnp-v]{2}[A-Za-z][0-9LMNP-Vlmnp-v]{2}[A-Za-z][0-9LMNP-Vlmnp-v]{3}[A-Za-z])"
      R"(|[A-Za-z]{3} [A-Za-z]{3} [0-9LMNP-Vlmnp-v]{2}[A-Za-z][0-9LMNP-Vlmnp-v]{2} [A-Za-z][0-9LMNP-Vlmnp-v]{3}[A-Za-z])\b)");
  expect_like_plain_search(
      o, kCodePieces, [](std::string_view t) { return detection::detect_codice_fiscale(t); },
      [](std::string_view printed) { return detection::is_valid_codice_fiscale(compact_capitals(printed)); });
}

TEST(PrintedSearch, IbanAsAPlainSearch) {
  const Oracle o = oracle(R"(IT\d{2}[A-Z]\d{10}[A-Z0-9]{12})",
                          R"(\b[Ii][Tt][0-9]{2}(?:[A-Za-z][0-9]{10}[A-Za-z0-9]{12})"
                          R"(|(?:\r\n|[\s\-])[A-Za-z][0-9]{3}(?:\r\n|[\s\-])[0-9]{4}(?:\r\n|[\s\-])[0-9]{3}[A-Za-z0-9])"
                          R"((?:(?:\r\n|[\s\-])[A-Za-z0-9]{4}){2}(?:\r\n|[\s\-])[A-Za-z0-9]{3})\b)");
  expect_like_plain_search(
      o, kIbanPieces, [](std::string_view t) { return detection::detect_iban(t); },
      [](std::string_view printed) { return detection::is_valid_iban(compact_capitals(printed)); });
}

}  // namespace
