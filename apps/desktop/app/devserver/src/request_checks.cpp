/*
 * Decides from a call's headers alone whether the development server refuses it, and with which
 * status and text. refuse_call runs the checks in a fixed order and returns the first refusal:
 * token, Host, Origin only when one is sent, POST as the method, and last the body length. A
 * nullopt result lets the call go on, so a GET with a good token and Host gets 405 and never
 * reaches the length check.
 */
#include "zandrelo/devserver/request_checks.hpp"

#include "error_texts.hpp"

namespace zandrelo::devserver {

std::string own_host(const ServerIdentity& identity) { return "127.0.0.1:" + std::to_string(identity.port); }

std::string own_origin(const ServerIdentity& identity) { return "http://" + own_host(identity); }

bool same_token(std::string_view given, std::string_view expected) {
  // Every token has the same length, so only the bytes need hiding.
  if (expected.empty() || given.size() != expected.size()) return false;
  unsigned char difference = 0;
  // Each differing bit stays set in difference, and the loop always runs over the whole length, so
  // the time taken does not depend on where the first mismatch sits.
  for (std::size_t i = 0; i < given.size(); ++i) difference |= static_cast<unsigned char>(given[i] ^ expected[i]);
  return difference == 0;
}

std::optional<Refusal> refuse_body(bool has_content_length, std::uint64_t content_length) {
  if (!has_content_length) return Refusal{411, kNoBodyLengthText};
  if (content_length > kMaxBodyBytes) return Refusal{413, kBodyTooLargeText};
  return std::nullopt;
}

std::optional<Refusal> refuse_call(const CallCheck& request, const ServerIdentity& identity) {
  if (!request.token || !same_token(*request.token, identity.token)) return Refusal{403, kBadTokenText};
  if (!request.host || *request.host != own_host(identity)) return Refusal{403, kHostNotAllowedText};
  if (request.origin && *request.origin != own_origin(identity)) return Refusal{403, kOriginNotAllowedText};
  if (request.method != "POST") return Refusal{405, kMethodRefusedText};
  return refuse_body(request.has_content_length, request.content_length);
}

}  // namespace zandrelo::devserver
