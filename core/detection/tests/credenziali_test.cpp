#include <gtest/gtest.h>

#include <string>

#include "secret_expectations.hpp"
#include "zandrelo/detection/engine.hpp"

namespace {

using namespace zandrelo;
using detection::testing::SecretCase;
using records::EntityCategory;
constexpr auto kApiKey = EntityCategory::ApiKey;
constexpr auto kToken = EntityCategory::Token;
constexpr auto kSecret = EntityCategory::Secret;
constexpr auto kPassword = EntityCategory::Password;

class AssignedSecrets : public ::testing::TestWithParam<SecretCase> {};

TEST_P(AssignedSecrets, AreFoundAfterTheirCue) {
  EXPECT_EQ(detection::testing::secrets_in(GetParam().text), GetParam().found);
}

const SecretCase kCases[] = {
    {"password_colon", "Password: Gatto2024!", {{kPassword, 10, 20}}},
    {"italian_prose", "la password \xC3\xA8: Gatto2024!", {{kPassword, 16, 26}}},
    {"pwd_equals", "pwd=abc123", {{kPassword, 4, 10}}},
    {"passwd_sentence_end", "passwd: S3greta.", {{kPassword, 8, 15}}},
    {"env_password", "DB_PASSWORD=Sup3rS3gr3t0", {{kPassword, 12, 24}}},
    {"env_aws_secret", "AWS_SECRET_ACCESS_KEY=wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY", {{kSecret, 22, 62}}},
    {"json_values", R"({"password": "hunter22", "client_secret": "abc123XYZ789"})",
     {{kPassword, 14, 22}, {kSecret, 43, 55}}},
    {"camel_case_name", "apiKey: 4f9a8b7c6d5e", {{kApiKey, 8, 20}}},
    {"api_key_in_words", "API key: 4f9a8b7c6d5e", {{kApiKey, 9, 21}}},
    {"chiave_api", "chiave API: 4f9a8b7c6d5e", {{kApiKey, 12, 24}}},
    {"token_cue", "token: abc123def456", {{kToken, 7, 19}}},
    {"secret_cue", "secret = q1w2e3r4", {{kSecret, 9, 17}}},
    {"pin_digits", "PIN: 1234", {{kPassword, 5, 9}}},
    {"pin_word", "PIN: richiesto", {}},
    {"bare_key_with_random_value", "chiave: 9f86d081884c7d659a2feaa0c55ad015", {{kApiKey, 8, 40}}},
    {"bare_key_with_a_word", "chiave: inglese", {}},
    {"parola_chiave", "parola chiave: 9f86d081884c7d659a2feaa0c55ad015", {}},
    {"url_user_information", "mysql://admin:Segreta99@db01/app", {{kPassword, 14, 23}}},
    {"url_without_password", "https://mario@host.it/x", {}},
    // Values that stand for a secret.
    {"own_placeholder", "Password: [PASSWORD_1]", {}},
    {"angle_placeholder", "token: <token>", {}},
    {"your_api_key", "api_key=YOUR_API_KEY", {}},
    {"changeme", "secret=changeme", {}},
    {"stars", "pwd=********", {}},
    {"xs", "password: xxxx", {}},
    {"environment_reference", "token=${API_TOKEN}", {}},
    {"ellipsis", "password: ...", {}},
    // Names about a secret, and prose.
    {"token_type", R"("token_type": "bearer")", {}},
    {"password_hint", "password_hint=nome del gatto", {}},
    {"sentence_after_cue", "password: la trovi nel file allegato", {}},
    {"cue_far_from_colon", "ho cambiato la password del computer: ieri", {}},
    {"too_short", "pwd: ab1", {}},
    {"word_after_token_cue", "token: parola.", {}},
    {"word_after_an_env_secret", "JWT_SECRET=supersegreto", {{kSecret, 11, 23}}},
    {"password_cue_words_before_the_colon", "la password del wifi: Casa_Rossi_2024", {{kPassword, 22, 37}}},
    {"pin_cue_words_before_the_colon", "PIN del bancomat: 4821", {{kPassword, 18, 22}}},
    {"distant_cue_and_a_plain_word", "la password del computer: ieri", {}},
    {"word_after_password_cue_may_be_one", "password: tramonto", {{kPassword, 10, 18}}},
    {"keyword_inside_a_longer_word", "passwordless: abilitato", {}},
};

INSTANTIATE_TEST_SUITE_P(Cues, AssignedSecrets, ::testing::ValuesIn(kCases), detection::testing::secret_case_name);

// "password:" over and over, with no blank: no value fits before the run
// ends but the last one, and each is read once.
TEST(AssignedSecretsBound, RepeatedCuesGiveAtMostTheLastValue) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "password:";
  EXPECT_LE(detection::testing::secrets_in(text).size(), 1u);
  std::string spaced;
  for (int i = 0; i < 20000; ++i) spaced += "password: ";
  EXPECT_TRUE(detection::testing::secrets_in(spaced).empty());
}

// A megabyte of what a hostile file may hold, through the whole engine: each
// shape ends (a rule that went back on its steps would never return) and
// gives at most a stray entity at its end.
TEST(MachineDataShapes, EndAndGiveAlmostNothing) {
  for (const std::string_view unit : {"password:", "ab:cd:ef:01:23:45::", "9f86d081884c7d659a2feaa0c55ad015",
                                      "1.2.3.4.5.6.7.8.9.", "c2stYWJjZGVm+/==", "token=", "://", "-----BEGIN "}) {
    std::string text;
    while (text.size() < (1u << 20)) text.append(unit);
    const auto r = detection::detect_with_rules(text);
    EXPECT_FALSE(r.incomplete) << unit;
    EXPECT_LE(r.entities.size(), 2u) << unit;
  }
}

// In the engine the cue word stays readable: only the value is an entity.
TEST(AssignedSecretsInTheEngine, TheCueStaysOutside) {
  const auto r = detection::detect_with_rules("password: Gatto2024!");
  ASSERT_EQ(r.entities.size(), 1u);
  EXPECT_EQ(r.entities[0].original_value, "Gatto2024!");
  EXPECT_EQ(r.entities[0].placeholder, "[PASSWORD_1]");
}

}  // namespace
