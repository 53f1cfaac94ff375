#include "zandrelo/app/diagnostics.hpp"

#include <cstdio>

namespace zandrelo::app {

void diagnostic_line(std::string_view line) {
  std::string whole(line);
  whole.push_back('\n');
  std::fwrite(whole.data(), 1, whole.size(), stderr);
  std::fflush(stderr);
}

std::string without_quoted_strings(std::string_view text) {
  static constexpr std::string_view kOpening = "string \"";
  std::string out;
  std::size_t at = 0;
  for (;;) {
    const std::size_t found = text.find(kOpening, at);
    if (found == std::string_view::npos) break;
    out.append(text.substr(at, found - at)).append("string");
    // The reader escapes `"` and `\` inside, so the first bare `"` ends it;
    // a quote that never closes takes the rest of the text with it.
    std::size_t i = found + kOpening.size();
    while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
    at = i < text.size() ? i + 1 : text.size();
  }
  out.append(text.substr(at));
  return out;
}

}  // namespace zandrelo::app
