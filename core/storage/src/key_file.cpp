#include "key_file.hpp"

#include <algorithm>

#include "error_texts.hpp"
#include "zandrelo/crypto/base64.hpp"
#include "zandrelo/files/writing.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::storage {

namespace {

using Kind = StorageError::Kind;

tl::unexpected<StorageError> fail(Kind kind, std::string text) {
  return tl::unexpected(StorageError{kind, std::move(text)});
}

crypto::Key key_of(const std::vector<std::uint8_t>& bytes) {
  crypto::Key key{};
  std::copy(bytes.begin(), bytes.end(), key.begin());
  return key;
}

}  // namespace

tl::expected<crypto::Key, StorageError> read_key_file(const std::filesystem::path& path, DataProtection& protection,
                                                      FileSystem& files) {
  const auto content = files.read_file(path);
  if (!content) return fail(Kind::ChiaveNonDisponibile, std::string(kKeyFileNotReadText) + content.error().cause);

  // A bare key. Base64 of another length is plainly not a key rather than
  // protected data, so it is named as such instead of failing to unprotect.
  if (utf8::is_valid(*content)) {
    if (const auto bare = crypto::base64_decode(utf8::trim(*content))) {
      if (bare->size() != crypto::Key{}.size()) return fail(Kind::Cifratura, std::string(kKeyWrongLengthText));
      return key_of(*bare);
    }
  }

  const auto plain = protection.unprotect(*content);
  if (!plain) return fail(Kind::ChiaveNonDisponibile, std::string(kKeyFileNotReadText) + plain.error().message());
  // trim leaves ill-formed bytes alone, and the decoder then names the first one.
  const auto decoded = crypto::base64_decode(utf8::trim(*plain));
  if (!decoded) return fail(Kind::Cifratura, std::string(kKeyBase64Text) + decoded.error().message());
  if (decoded->size() != crypto::Key{}.size()) return fail(Kind::Cifratura, std::string(kKeyWrongLengthText));
  return key_of(*decoded);
}

bool is_empty_or_wrong_length(const StorageError& error) {
  return error.kind == Kind::Cifratura && error.text == kKeyWrongLengthText;
}

tl::expected<crypto::Key, StorageError> create_key_file(const std::filesystem::path& folder,
                                                        const std::filesystem::path& path, DataProtection& protection,
                                                        FileSystem& files) {
  const auto key = crypto::generate_key();
  if (!key) return fail(Kind::ChiaveNonDisponibile, key.error().message());

  const auto sealed = protection.protect(crypto::base64_encode(*key));
  if (!sealed) return fail(Kind::ChiaveNonDisponibile, std::string(kKeyFileNotWrittenText) + sealed.error().message());
  // Written whole and flushed under a name of its own, then moved into place
  // without replacing anything: a process killed half-way leaves only a
  // temporary, never a cut key file, and of two processes the first wins.
  const auto unique = files::unique_name_part();
  if (!unique) return fail(Kind::ChiaveNonDisponibile, std::string(kKeyFileNotWrittenText) + unique.error().text());
  std::filesystem::path temporary = path;
  temporary += "." + *unique + ".tmp";
  if (auto written = files.write_new_file(temporary, *sealed); !written)
    return fail(Kind::ChiaveNonDisponibile, std::string(kKeyFileNotWrittenText) + written.error().cause);
  const auto placed = files.rename_new(temporary, path);
  if (!placed || !*placed) {
    (void)files.remove(temporary);
    if (!placed) return fail(Kind::ChiaveNonDisponibile, std::string(kKeyFileNotWrittenText) + placed.error().cause);
    // Another process made it first: its key is the key.
    return read_key_file(path, protection, files);
  }
  // A key file whose folder entry is lost in a crash would take every
  // document written under it along; so the entry is flushed or undone.
  if (auto synced = files.sync_directory(folder); !synced) {
    (void)files.remove(path);
    return fail(Kind::ChiaveNonDisponibile, std::string(kKeyFileNotWrittenText) + synced.error().cause);
  }
  return *key;
}

}  // namespace zandrelo::storage
