// Which calls the development server refuses, before anything runs.
#include <gtest/gtest.h>

#include <string>

#include "zandrelo/devserver/request_checks.hpp"

namespace {

using namespace zandrelo::devserver;

// kToken is the same 64-byte text as the identity's second field, so calls built from good() pass
// the token check.
const ServerIdentity kServer{4173, std::string(64, 'a')};
const std::string kToken(64, 'a');

// One row of the table: the call's fields and the refusal expected, or nullopt when the call is
// accepted. The name labels a failing row.
struct CheckCase {
  std::string_view name;
  CallCheck request;
  std::optional<Refusal> refusal;
};

CallCheck good() { return CallCheck{"POST", "127.0.0.1:4173", std::nullopt, kToken, true, 2}; }

// Copies the accepted call and applies one change, so each row built with it differs from good()
// in exactly one field.
CallCheck with(CallCheck c, auto change) {
  change(c);
  return c;
}

TEST(RefuseCall, FollowsTheTable) {
  const Refusal token{403, "Token mancante o errato."};
  const Refusal host{403, "Host non consentito."};
  const Refusal origin{403, "Origine non consentita."};
  // other_token has the full 64 bytes but a different last byte, while short_token is a 10-byte
  // prefix of the real one. Both must get the token refusal.
  const std::string other_token = std::string(63, 'a') + "b";
  const std::string short_token(10, 'a');
  const CheckCase cases[] = {
      {"accepted", good(), std::nullopt},
      {"own_origin", with(good(), [](CallCheck& c) { c.origin = "http://127.0.0.1:4173"; }), std::nullopt},
      {"no_token", with(good(), [](CallCheck& c) { c.token.reset(); }), token},
      {"empty_token", with(good(), [](CallCheck& c) { c.token = ""; }), token},
      {"wrong_token", with(good(), [&](CallCheck& c) { c.token = other_token; }), token},
      {"short_token", with(good(), [&](CallCheck& c) { c.token = short_token; }), token},
      {"no_host", with(good(), [](CallCheck& c) { c.host.reset(); }), host},
      {"localhost", with(good(), [](CallCheck& c) { c.host = "localhost:4173"; }), host},
      {"other_port", with(good(), [](CallCheck& c) { c.host = "127.0.0.1:4174"; }), host},
      {"no_port", with(good(), [](CallCheck& c) { c.host = "127.0.0.1"; }), host},
      {"rebinding_name", with(good(), [](CallCheck& c) { c.host = "evil.example:4173"; }), host},
      {"foreign_origin", with(good(), [](CallCheck& c) { c.origin = "http://evil.example"; }), origin},
      {"null_origin", with(good(), [](CallCheck& c) { c.origin = "null"; }), origin},
      {"localhost_origin", with(good(), [](CallCheck& c) { c.origin = "http://localhost:4173"; }), origin},
      {"https_origin", with(good(), [](CallCheck& c) { c.origin = "https://127.0.0.1:4173"; }), origin},
      {"origin_with_slash", with(good(), [](CallCheck& c) { c.origin = "http://127.0.0.1:4173/"; }), origin},
      {"get", with(good(), [](CallCheck& c) { c.method = "GET"; }), Refusal{405, "Metodo non consentito."}},
      {"options", with(good(), [](CallCheck& c) { c.method = "OPTIONS"; }), Refusal{405, "Metodo non consentito."}},
      {"chunked", with(good(), [](CallCheck& c) { c.has_content_length = false; }),
       Refusal{411, "Lunghezza del corpo richiesta."}},
      {"largest_body", with(good(), [](CallCheck& c) { c.content_length = kMaxBodyBytes; }), std::nullopt},
      {"too_large", with(good(), [](CallCheck& c) { c.content_length = kMaxBodyBytes + 1; }),
       Refusal{413, "Corpo della richiesta troppo grande."}},
      // The token is checked first: a foreign page learns nothing else.
      {"no_token_foreign_everything", CallCheck{"GET", "evil.example", "http://evil.example", std::nullopt, false, 0},
       token},
  };
  // Every row goes through refuse_call with the same identity. The comparison covers the whole
  // refusal, status and Italian text, and the row name is printed when a row fails.
  for (const auto& c : cases) EXPECT_EQ(refuse_call(c.request, kServer), c.refusal) << c.name;
}

// Two empty tokens are refused even though they are equal. A token missing its first byte or
// carrying an extra byte is refused too, so only the full, equal token matches. The same test pins
// the host and origin texts built from the identity.
TEST(SameToken, ComparesWholeTokens) {
  EXPECT_TRUE(same_token(kToken, kToken));
  EXPECT_FALSE(same_token("", ""));
  EXPECT_FALSE(same_token(kToken.substr(1), kToken));
  EXPECT_FALSE(same_token(kToken + "a", kToken));
  EXPECT_EQ(own_host(kServer), "127.0.0.1:4173");
  EXPECT_EQ(own_origin(kServer), "http://127.0.0.1:4173");
}

}  // namespace
