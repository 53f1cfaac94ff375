/*
 * Pins the exact user-visible text of each SignatureError kind and each InternalError kind. For
 * the SignatureError kinds with detail, the message is a fixed label, a colon and a space, then
 * the stored text verbatim. For InvalidSignature with empty text, the message is one fixed
 * sentence alone.
 */
#include <string>

#include <gtest/gtest.h>

#include "zandrelo/crypto/errors.hpp"

namespace zandrelo::crypto {
namespace {

// Each row holds an error value and the message it must produce. The name becomes the test suffix.
struct MessageCase {
  std::string_view name;
  SignatureError error;
  std::string_view message;
};

class SignatureMessage : public ::testing::TestWithParam<MessageCase> {};

TEST_P(SignatureMessage, ExactText) { EXPECT_EQ(GetParam().error.message(), GetParam().message); }

// The two malformed rows share a kind but differ in text, which shows the text is appended
// unchanged after the label.
const MessageCase kMessageCases[] = {
    {.name = "invalid_key",
     .error = {.kind = SignatureError::Kind::InvalidKey,
               .text = "signature error: Cannot decompress Edwards point"},
     .message = "Chiave non valida: signature error: Cannot decompress Edwards point"},
    {.name = "malformed_odd",
     .error = {.kind = SignatureError::Kind::MalformedSignature, .text = "Odd number of digits"},
     .message = "Firma malformata: Odd number of digits"},
    {.name = "malformed_length",
     .error = {.kind = SignatureError::Kind::MalformedSignature,
               .text = "lunghezza diversa da 64 byte"},
     .message = "Firma malformata: lunghezza diversa da 64 byte"},
    {.name = "invalid_signature",
     .error = {.kind = SignatureError::Kind::InvalidSignature, .text = ""},
     .message = "La firma non \xc3\xa8 valida per questo contenuto: il file potrebbe essere stato "
                "alterato o firmato da una chiave non autorizzata"},
};

// Instances are named after each row's name field.
INSTANTIATE_TEST_SUITE_P(Errors, SignatureMessage, ::testing::ValuesIn(kMessageCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct InternalCase {
  InternalError::Kind kind;
  std::string_view message;
};

// The table lists the four InternalError kinds, one expected message each.
TEST(InternalErrorMessage, ExactTextOfEachKind) {
  const InternalCase cases[] = {
      {InternalError::Kind::RandomSourceUnavailable, "sorgente casuale non disponibile"},
      {InternalError::Kind::CipherFailed, "cifratura fallita (non dovrebbe accadere)"},
      {InternalError::Kind::SigningFailed, "firma fallita (non dovrebbe accadere)"},
      {InternalError::Kind::KeyDerivationFailed, "derivazione della chiave fallita (non dovrebbe accadere)"},
  };
  // An InternalError built from its kind alone carries no detail, so its message depends only on
  // the kind.
  for (const auto& c : cases) EXPECT_EQ(InternalError{c.kind}.message(), c.message);
}

}  // namespace
}  // namespace zandrelo::crypto
