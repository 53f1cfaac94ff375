// A raw HTTP/1.1 client for the server tests: every header as given (a
// foreign Host included), one request per connection.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zandrelo::devserver::testing {

struct HttpResponse {
  int status = 0;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

// Sends `request` (the whole text) and reads the answer until the server
// closes; nothing when the connection fails.
std::optional<HttpResponse> http_exchange(std::uint16_t port, const std::string& request);

}  // namespace zandrelo::devserver::testing
