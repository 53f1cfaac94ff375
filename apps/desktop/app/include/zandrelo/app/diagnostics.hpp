// zandrelo/app/diagnostics.hpp — the command layer's lines on stderr.
//
// Lines are plain Italian without levels, one per event, ending in a line
// feed. They name the kind of failure and the file or id, never a value of
// the user's text: a reader message that quotes a JSON string it found
// (`invalid type: string "Mario Rossi", expected u32`) is written with the
// string left out (`invalid type: string, expected u32`).
//
//   diagnostic_line("vocabolario personale non leggibile: " + without_quoted_strings(error));
#pragma once

#include <string>
#include <string_view>

namespace zandrelo::app {

// Writes `line` and a line feed to stderr at once.
void diagnostic_line(std::string_view line);

// `text` with every `string "…"` of the JSON reader's messages (escaped
// quotation marks and backslashes inside included) written as `string`.
[[nodiscard]] std::string without_quoted_strings(std::string_view text);

}  // namespace zandrelo::app
