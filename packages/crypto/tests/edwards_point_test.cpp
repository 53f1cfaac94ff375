// Which 32-byte keys decompress. Every verdict, and the order of each
// small-order point, was worked out separately in plain integer arithmetic
// for this table.
#include <string>

#include <gtest/gtest.h>

#include "byte_literals.hpp"
#include "zandrelo/crypto/ed25519.hpp"

namespace zandrelo::crypto {
namespace {

struct PointCase {
  std::string_view name;
  std::string_view encoding;
  bool decompresses;
};

class EdwardsPoint : public ::testing::TestWithParam<PointCase> {};

TEST_P(EdwardsPoint, Verdict) {
  const auto key = testing::array_from_hex<32>(GetParam().encoding);
  EXPECT_EQ(edwards_point_decompresses(key), GetParam().decompresses);
}

const PointCase kPointCases[] = {
    // An ordinary key (RFC 8032 TEST 1).
    {"rfc8032_test1_key", "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a", true},
    // Small order: accepted, the check is only "is it on the curve".
    {"identity_order_1", "0100000000000000000000000000000000000000000000000000000000000000", true},
    {"order_2", "ecffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f", true},
    {"order_4_y_zero", "0000000000000000000000000000000000000000000000000000000000000000", true},
    {"order_4_y_zero_sign_set", "0000000000000000000000000000000000000000000000000000000000000080", true},
    {"order_8_a", "c7176a703d4dd84fba3c0b760d10670f2a2053fa2c39ccc64ec7fd7792ac037a", true},
    {"order_8_a_negated", "c7176a703d4dd84fba3c0b760d10670f2a2053fa2c39ccc64ec7fd7792ac03fa", true},
    {"order_8_b", "26e8958fc2b227b045c3f489f2ef98f0d5dfac05d3c63339b13802886d53fc05", true},
    {"order_8_b_negated", "26e8958fc2b227b045c3f489f2ef98f0d5dfac05d3c63339b13802886d53fc85", true},
    // Sign bit set where x = 0: RFC 8032 decoding refuses, ours does not.
    {"identity_sign_set", "0100000000000000000000000000000000000000000000000000000000000080", true},
    {"order_2_sign_set", "ecffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff", true},
    // Non-canonical y (p <= y < 2^255) is reduced, not refused.
    {"y_equals_p_is_zero", "edffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f", true},
    {"y_equals_p_plus_1_is_identity", "eeffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f", true},
    {"y_equals_2_pow_255_minus_1", "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f", true},
    {"y_all_ones_sign_set", "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff", true},
    // No x for these y: the keys the check exists for.
    {"y_2_not_on_curve", "0200000000000000000000000000000000000000000000000000000000000000", false},
    {"y_2_sign_set_not_on_curve", "0200000000000000000000000000000000000000000000000000000000000080", false},
    {"y_7_not_on_curve", "0700000000000000000000000000000000000000000000000000000000000000", false},
    {"y_p_plus_2_reduces_to_2", "efffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f", false},
    {"y_p_plus_7_reduces_to_7", "f4ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f", false},
};

INSTANTIATE_TEST_SUITE_P(Ed25519, EdwardsPoint, ::testing::ValuesIn(kPointCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zandrelo::crypto
