/*
 * Checks content_fingerprint against a table of inputs and expected digests, generating one test
 * per row named after the row's name. Inputs are hashed as raw bytes, including NUL and bytes
 * above 0x7F. Each expected value is sixteen lowercase hex digits, with any leading zeros kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "zandrelo/dictionaries/package.hpp"

namespace {

// content is a std::string rather than a view so that a row can hold an embedded NUL, built with
// an explicit length.
struct Case {
  std::string_view name;
  std::string content;
  std::string_view fingerprint;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ContentFingerprint : public ::testing::TestWithParam<Case> {};

TEST_P(ContentFingerprint, IsFnv1a64InSixteenLowerCaseDigits) {
  EXPECT_EQ(zandrelo::dictionaries::content_fingerprint(GetParam().content), GetParam().fingerprint);
}

// The first three are the published FNV-1a-64 test values (Fowler, Noll, Vo).
const Case kCases[] = {
    {"empty_is_the_offset_basis", "", "cbf29ce484222325"},
    {"a", "a", "af63dc4c8601ec8c"},
    {"foobar", "foobar", "85944171f73967e8"},
    {"leading_zeros_kept", "baa", "0039231913392937"},
    {"bytes_not_characters", "Sanit\xC3\xA0", "6b08904ccd68219b"},
    {"nul_and_high_bytes", std::string("\0\xFF", 2), "0831c907b4ea2b60"},
};

INSTANTIATE_TEST_SUITE_P(ContentFingerprint, ContentFingerprint, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
