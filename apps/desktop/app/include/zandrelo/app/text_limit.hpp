// zandrelo/app/text_limit.hpp — the largest text the application handles.
//
// Every command that takes a text, and load_document for the text it
// extracts, refuses one above this size at once, before any work, with
// text_too_large_text: the peak memory of each command stays a small
// multiple of the text, and no document can make the window wait for ever.
#pragma once

#include <cstddef>
#include <string>

namespace zandrelo::app {

inline constexpr std::size_t kMaxTextBytes = std::size_t{64} << 20;  // 64 MB

// "Il testo è troppo grande (70 MB): Zandrelo elabora testi fino a 64 MB."
[[nodiscard]] std::string text_too_large_text(std::size_t bytes);

}  // namespace zandrelo::app
