// The key file's protection on Linux: AES-256-GCM under a key derived from
// the machine id and the user id. See the header for what it does not
// protect against.
#include "zandrelo/storage/user_data_protection.hpp"

#include <unistd.h>

#include <algorithm>
#include <optional>

#include "zandrelo/crypto/crypto.hpp"
#include "zandrelo/storage/file_system.hpp"

namespace zandrelo::storage {

namespace {

// Every protected file begins with these 8 bytes, followed by the nonce and then the ciphertext;
// unprotect rejects anything else.
constexpr std::string_view kMagic("\x89ZDPU1\r\n", 8);
// Fixed once for writing and reading; changing either makes every existing
// key file unreadable.
constexpr std::string_view kSalt = "zandrelo/local.key/protezione-utente/v1";

// A view of the same bytes, with no copy, for the crypto calls.
std::span<const std::uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

using Kind = DataProtectionFailure::Kind;

tl::unexpected<DataProtectionFailure> fail(Kind kind) { return tl::unexpected(DataProtectionFailure{kind, {}, {}}); }

tl::unexpected<DataProtectionFailure> internal(const crypto::InternalError& error) {
  return tl::unexpected(DataProtectionFailure{Kind::Internal, {}, error});
}

// For example, "  abc\n" gives "abc". A text made only of spaces gives an empty view, which
// machine_id treats as an empty id.
std::string_view trim_ascii(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// Tries the files in order, and the first non-empty trimmed content wins. Otherwise it reports the
// first failure met: if the first file is missing and the second is empty, the result is
// MachineIdUnreadable for the first. An empty list gives MachineIdEmpty.
tl::expected<std::string, DataProtectionFailure> machine_id(const std::vector<std::filesystem::path>& files) {
  std::optional<DataProtectionFailure> first_failure;
  for (const auto& file : files) {
    const auto content = system_file_system().read_file(file);
    if (!content) {
      if (!first_failure) first_failure = DataProtectionFailure{Kind::MachineIdUnreadable, content.error(), {}};
      continue;
    }
    const auto id = trim_ascii(*content);
    if (!id.empty()) return std::string(id);
    if (!first_failure) first_failure = DataProtectionFailure{Kind::MachineIdEmpty, {}, {}};
  }
  return tl::unexpected(first_failure.value_or(DataProtectionFailure{Kind::MachineIdEmpty, {}, {}}));
}

tl::expected<crypto::Key, DataProtectionFailure> derive_key(const std::vector<std::filesystem::path>& files,
                                                            uid_t user) {
  const auto id = machine_id(files);
  if (!id) return tl::unexpected(id.error());
  // Binds the key to the user as well, so "uid 1000" and "uid 1001" on the same machine derive
  // different keys.
  const std::string info = "uid " + std::to_string(user);
  // Asks for exactly as many bytes as a Key holds, so the copy below fills it completely.
  const auto derived = crypto::hkdf_sha256(bytes_of(*id), bytes_of(kSalt), bytes_of(info), crypto::Key{}.size());
  if (!derived) return internal(derived.error());
  crypto::Key key{};
  std::copy(derived->begin(), derived->end(), key.begin());
  return key;
}

}  // namespace

UserDataProtection::UserDataProtection(std::vector<std::filesystem::path> machine_id_files, uid_t user)
    : machine_id_files_(std::move(machine_id_files)), user_(user) {}

// The two machine-id files, in order of preference.
UserDataProtection UserDataProtection::for_current_user() {
  return UserDataProtection(std::vector<std::filesystem::path>{"/etc/machine-id", "/var/lib/dbus/machine-id"},
                            ::getuid());
}

tl::expected<std::string, DataProtectionFailure> UserDataProtection::protect(std::string_view bytes) {
  const auto key = derive_key(machine_id_files_, user_);
  if (!key) return tl::unexpected(key.error());
  const auto sealed = crypto::encrypt_aes256_gcm(*key, bytes_of(bytes));
  if (!sealed) return internal(sealed.error());
  // Layout: magic, then nonce, then ciphertext exactly as encrypt_aes256_gcm returns them.
  std::string out(kMagic);
  out.append(sealed->nonce.begin(), sealed->nonce.end());
  out.append(sealed->ciphertext.begin(), sealed->ciphertext.end());
  return out;
}

tl::expected<std::string, DataProtectionFailure> UserDataProtection::unprotect(std::string_view bytes) {
  // Input shorter than magic plus nonce plus tag, or with the wrong start, is NotProtected before
  // any key is derived. Such input therefore reads no machine-id file.
  if (bytes.size() < kMagic.size() + crypto::kGcmNonceSize + crypto::kGcmTagSize || !bytes.starts_with(kMagic))
    return fail(Kind::NotProtected);
  const auto key = derive_key(machine_id_files_, user_);
  if (!key) return tl::unexpected(key.error());
  crypto::EncryptedPayload payload;
  const auto nonce = bytes.substr(kMagic.size(), crypto::kGcmNonceSize);
  std::copy(nonce.begin(), nonce.end(), payload.nonce.begin());
  const auto rest = bytes.substr(kMagic.size() + crypto::kGcmNonceSize);
  payload.ciphertext.assign(rest.begin(), rest.end());
  const auto plain = crypto::decrypt_aes256_gcm(*key, payload);
  // Any decryption failure, whether from a key of another machine or user or from altered bytes,
  // becomes ForeignOrAltered. The crypto error itself is dropped.
  if (!plain) return fail(Kind::ForeignOrAltered);
  return std::string(plain->begin(), plain->end());
}

}  // namespace zandrelo::storage
