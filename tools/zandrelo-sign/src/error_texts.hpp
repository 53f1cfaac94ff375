// The details the signing tool puts into its errors and the lines it ends
// with; they are written, with SignError's texts, in sign_error.cpp.
#pragma once

#include <string>
#include <string_view>

namespace zandrelo::sign {

// KeyFormat: why a private-key file is not one; the prefixes come before
// the decoder's text.
extern const std::string_view kKeysDisagreeText;
extern const std::string_view kNotEd25519KeyText;
extern const std::string_view kPemNotClosedText;
extern const std::string_view kTextAfterPemText;
extern const std::string_view kPemBase64Text;  // prefix
extern const std::string_view kHexText;        // prefix
extern const std::string_view kKeyShapeText;

// ManifestInvalid: JSON that is not an object.
extern const std::string_view kManifestNotObjectText;

// The program: its usage, the prefix of every failure line, and the
// failures that name the file they concern.
extern const std::string_view kUsageText;
extern const std::string_view kLinePrefix;
[[nodiscard]] std::string key_unreadable_text(std::string_view path, std::string_view cause);
[[nodiscard]] std::string key_not_created_text(std::string_view path, std::string_view cause);
[[nodiscard]] std::string wrong_package_name_text(std::string_view path);
[[nodiscard]] std::string manifest_unreadable_text(std::string_view path, std::string_view cause);
[[nodiscard]] std::string content_unreadable_text(std::string_view path, std::string_view cause);
[[nodiscard]] std::string package_not_written_text(std::string_view path, std::string_view cause);
// A failure of the key file's content, then the file: "<message> (<path>)".
[[nodiscard]] std::string with_path_text(std::string_view message, std::string_view path);

}  // namespace zandrelo::sign
