// The details the vocabulary file puts into its PreferencesError; they are
// written, with every other text of the library, in vocabulary_error.cpp.
#pragma once

#include <string_view>

namespace zandrelo::vocabulary {

extern const std::string_view kUnreadableContent;     // before the JSON reader's text
extern const std::string_view kNotUtf8Serialisation;  // a vocabulary whose JSON is not UTF-8

}  // namespace zandrelo::vocabulary
