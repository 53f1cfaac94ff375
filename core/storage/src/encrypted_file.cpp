// Encrypted files: the atomic write and the reader with its own texts.
#include "zandrelo/storage/encrypted_file.hpp"

#include "encrypted_text_form.hpp"
#include "error_texts.hpp"
#include "utf8_fault.hpp"
#include "zandrelo/files/writing.hpp"

namespace zandrelo::storage {

namespace {

using Kind = PreferencesError::Kind;

tl::unexpected<PreferencesError> fail(Kind kind, std::string text) {
  return tl::unexpected(PreferencesError{kind, std::move(text)});
}

// A file system's cause with the file it concerns: "vocabolario.enc: spazio
// esaurito sul dispositivo". The name only: the folder holds the user's name.
std::string on(const std::filesystem::path& path, std::string_view cause) {
  return path.filename().string() + ": " + std::string(cause);
}

}  // namespace

tl::expected<void, PreferencesError> write_encrypted_file(const std::filesystem::path& path, const crypto::Key& key,
                                                          std::string_view content, FileSystem& files) {
  const auto sealed = seal_text(key, content);
  if (!sealed) return fail(Kind::WriteFailed, sealed.error().message());

  // A temporary of its own (unique name, O_EXCL), so two writers of one
  // path, in two processes, never write into each other's.
  const auto unique = files::unique_name_part();
  if (!unique) return fail(Kind::WriteFailed, std::string(kTemporaryNotWrittenText) + on(path, unique.error().text()));
  const auto place = files::temporary_place(path, *unique);
  if (!place) return fail(Kind::WriteFailed, std::string(kNoFolderText));
  if (auto made = files.create_directories(place->folder); !made)
    return fail(Kind::WriteFailed, std::string(kDirectoryNotMadeText) + on(path, made.error().cause));

  // write_new_file removes what it created when a later step fails.
  if (auto written = files.write_new_file(place->temporary, *sealed); !written) {
    return fail(Kind::WriteFailed, std::string(kTemporaryNotWrittenText) + on(path, written.error().cause));
  }
  if (auto renamed = files.rename(place->temporary, path); !renamed) {
    (void)files.remove(place->temporary);
    return fail(Kind::WriteFailed, std::string(kWriteNotCompletedText) + on(path, renamed.error().cause));
  }
  if (auto synced = files.sync_directory(place->folder); !synced)
    return fail(Kind::WriteFailed, std::string(kWriteNotCompletedText) + on(path, synced.error().cause));
  return {};
}

tl::expected<std::optional<std::string>, PreferencesError> read_encrypted_file(const std::filesystem::path& path,
                                                                               const crypto::Key& key,
                                                                               FileSystem& files) {
  const auto there = files.exists(path);
  if (!there) return fail(Kind::ReadFailed, std::string(kFileNotReadText) + on(path, there.error().cause));
  if (!*there) return std::optional<std::string>();

  const auto content = files.read_file(path);
  if (!content) return fail(Kind::ReadFailed, std::string(kFileNotReadText) + on(path, content.error().cause));
  if (auto where = utf8_fault(*content)) return fail(Kind::ReadFailed, std::string(kFileNotReadText) + on(path, *where));

  auto plain = open_encrypted_text(key, *content, Split::AtFirstPoint);
  if (!plain) return tl::unexpected(form_fault_error(plain.error(), kFileFormTexts));
  return std::optional<std::string>(std::move(*plain));
}

}  // namespace zandrelo::storage
