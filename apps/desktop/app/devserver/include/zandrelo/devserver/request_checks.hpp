// zandrelo/devserver/request_checks.hpp — which calls the development server
// refuses before anything runs.
//
// The server listens on 127.0.0.1 only, but any page in the user's browser
// can send requests there. So every call (POST /ipc/<command>, POST /test/...)
// must carry the per-run token and show that it comes from the server's own
// pages; the files of the front end are served to anyone (they hold nothing
// a foreign page could use, and such a page cannot read them anyway).
//
// A call is refused, in this order of checks:
//   403 "Token mancante o errato."            no X-Zandrelo-Token, or another value
//   403 "Host non consentito."                Host other than exactly 127.0.0.1:PORT
//   403 "Origine non consentita."             Origin present and not http://127.0.0.1:PORT
//   405 "Metodo non consentito."              a method other than POST
//   411 "Lunghezza del corpo richiesta."      a body without Content-Length (chunked)
//   413 "Corpo della richiesta troppo grande." Content-Length above kMaxBodyBytes
// No answer of the server carries a CORS header.
//
//   CallCheck check{.method = "POST", .host = "127.0.0.1:4173", .token = "..."};
//   if (auto refusal = refuse_call(check, identity)) respond(refusal->status, refusal->text);
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zandrelo::devserver {

inline constexpr std::string_view kTokenHeader = "X-Zandrelo-Token";
inline constexpr std::size_t kMaxBodyBytes = 64u * 1024u * 1024u;
// A connection that stays silent this long is closed.
inline constexpr std::chrono::seconds kIdleTimeout{30};

// What the server is for this run.
struct ServerIdentity {
  std::uint16_t port = 0;
  std::string token;
};

// The parts of a request the checks read; absent headers are nothing.
struct CallCheck {
  std::string_view method;
  std::optional<std::string_view> host;
  std::optional<std::string_view> origin;
  std::optional<std::string_view> token;
  bool has_content_length = true;  // false for a chunked body
  std::uint64_t content_length = 0;
};

struct Refusal {
  unsigned status = 403;
  std::string_view text;
  friend bool operator==(const Refusal&, const Refusal&) = default;
};

// "127.0.0.1:PORT" and "http://127.0.0.1:PORT".
[[nodiscard]] std::string own_host(const ServerIdentity& identity);
[[nodiscard]] std::string own_origin(const ServerIdentity& identity);

[[nodiscard]] std::optional<Refusal> refuse_call(const CallCheck& request, const ServerIdentity& identity);

// The body size check alone, for when the headers arrive (before the body
// is read).
[[nodiscard]] std::optional<Refusal> refuse_body(bool has_content_length, std::uint64_t content_length);

// Compares in time independent of where the texts differ.
[[nodiscard]] bool same_token(std::string_view given, std::string_view expected);

}  // namespace zandrelo::devserver
