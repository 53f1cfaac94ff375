#include <gtest/gtest.h>

#include <string>

#include "secret_expectations.hpp"

namespace {

using namespace zandrelo;
using detection::testing::SecretCase;
using records::EntityCategory;
constexpr auto kApiKey = EntityCategory::ApiKey;
constexpr auto kToken = EntityCategory::Token;
constexpr auto kSecret = EntityCategory::Secret;

class SecretForms : public ::testing::TestWithParam<SecretCase> {};

TEST_P(SecretForms, AreFoundByTheirForm) {
  EXPECT_EQ(detection::testing::secrets_in(GetParam().text), GetParam().found);
}

const SecretCase kForms[] = {
    {"empty", "", {}},
    {"openai_key", "usa sk-abcdefghijABCDEFGHIJ0123 ora", {{kApiKey, 4, 31}}},
    {"openai_project_key", "sk-proj-abcdefghij_ABCDEFGHIJ-0123", {{kApiKey, 0, 34}}},
    {"aws_access_key_id", "AKIAIOSFODNN7EXAMPLE", {{kApiKey, 0, 20}}},
    {"aws_key_needs_capitals", "AKIAabcdefghijklmnop", {}},
    {"google_api_key", "AIzaSyD-9tSrke72PouQMnMX-a7eZSW0jkFMBWY", {{kApiKey, 0, 39}}},
    {"stripe_live_and_restricted", "sk_live_abcdefghij0123456789 rk_live_abcdefghij0123456789",
     {{kApiKey, 0, 28}, {kApiKey, 29, 57}}},
    {"github_token", "ghp_abcdefghijklmnopqrstuvwxyz0123456789", {{kToken, 0, 40}}},
    {"github_token_too_short", "ghp_abcdefghijklmnopqrstuvwxyz012345678", {}},
    {"gitlab_token", "glpat-abcdefghij0123456789", {{kToken, 0, 26}}},
    {"slack_token", "xoxb-1234567890-abcdefghij", {{kToken, 0, 26}}},
    {"webhook_secret", "whsec_abcdefghijklmnopqrstuvwx0123", {{kSecret, 0, 34}}},
    {"jwt", "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0NTY3ODkwIn0.dozjgNryP4J3jVmNHl0w5N_XgL0n3I9PlFUP0THsR8U",
     {{kToken, 0, 92}}},
    {"jwt_of_two_parts", "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0NTY3ODkwIn0", {}},
    {"bearer_token_without_the_word", "Authorization: Bearer abcdef0123456789abcdef0123456789",
     {{kToken, 22, 54}}},
    {"bearer_placeholder", "Authorization: Bearer <token>", {}},
    {"bearer_short_word", "il bearer token", {}},
    {"private_key_block_whole",
     "x\n-----BEGIN RSA PRIVATE KEY-----\nMIIEowIBAAKCAQEA\n-----END RSA PRIVATE KEY-----\ny",
     {{kSecret, 2, 80}}},
    {"public_key_block", "-----BEGIN PUBLIC KEY-----\nMIIBIjANBgkq\n-----END PUBLIC KEY-----", {}},
    {"private_key_block_without_end", "-----BEGIN PRIVATE KEY-----\nMIIEvQIBADAN\n\ndopo", {{kSecret, 0, 40}}},
    {"vendor_placeholder", "sk-... e sk-xxxxxxxxxxxxxxxxxxxxxxxx", {}},
    {"hyphenated_words", "e-mail, chi-quadro, auto_rimessa", {}},
};

INSTANTIATE_TEST_SUITE_P(Forms, SecretForms, ::testing::ValuesIn(kForms), detection::testing::secret_case_name);

// The leak scanner's vendor forms are the rules' own.
TEST(VendorKeyForms, AreThoseTheLeakScannerBlocksOn) {
  EXPECT_NE(detection::kVendorKeyForms.find("AKIA[0-9A-Z]{16}"), std::string_view::npos);
  EXPECT_NE(detection::kVendorKeyForms.find("ghp_[A-Za-z0-9]{36}"), std::string_view::npos);
}

}  // namespace
