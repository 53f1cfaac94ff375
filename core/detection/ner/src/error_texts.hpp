// The details the name-recognition client puts into its errors, its
// diagnostics and the reason recognition is off; they are written, with
// every other text of the library, in error.cpp.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zandrelo::ner {

// NerError::text of InvalidOutput; the prefixes come before a detail.
extern const std::string_view kEmptyOutputText;
extern const std::string_view kNotUtf8OutputText;  // prefix
extern const std::string_view kNotJsonOutputText;
extern const std::string_view kWrongJsonText;      // prefix of the whole answer
// The first ill-formed sequence of the answer, in the decoder's words.
[[nodiscard]] std::string incomplete_sequence_text(std::size_t index);
[[nodiscard]] std::string invalid_sequence_text(std::size_t length, std::size_t index);
// A hit whose offsets do not fit the text it was given.
[[nodiscard]] std::string bad_offsets_text(std::size_t start, std::size_t end, std::size_t text_size);

// ChildFailure::text where no system error says it.
extern const std::string_view kNoStdinText;
extern const std::string_view kNothingWrittenText;
[[nodiscard]] std::string output_too_large_text(std::size_t max_output);

// Unpacking and installing the sidecar's archive; the prefixes come before
// a cause.
extern const std::string_view kUnknownArchiveErrorText;
extern const std::string_view kEntryNameUnreadableText;
extern const std::string_view kNotGzipText;
extern const std::string_view kFolderNotMadeText;       // prefix
extern const std::string_view kExtractionFailedText;    // prefix
extern const std::string_view kRenameFailedText;        // prefix
extern const std::string_view kProgramMissingText;

// Finding the archive: a line on stderr, this and then the detail.
extern const std::string_view kNotExtractableText;
extern const std::string_view kNoApplicationDataText;
extern const std::string_view kArchiveUnreadableText;  // prefix
// The archive's digest is not the one distributed with it.
[[nodiscard]] std::string digest_mismatch_text(std::string_view expected, std::string_view found);

// NerProviderSetup::unavailable_reason.
[[nodiscard]] std::string installed_but_unusable_text(std::string_view reason);
extern const std::string_view kNotInstalledText;

}  // namespace zandrelo::ner
