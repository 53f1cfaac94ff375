// zandrelo/storage/data_protection.hpp — binding bytes to this user on this
// machine, for the key file `local.key`.
//
// On Linux the protection is user_data_protection.hpp; tests use fakes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "zandrelo/crypto/errors.hpp"
#include "zandrelo/storage/file_system.hpp"

namespace zandrelo::storage {

// Why bytes could not be protected or given back; message() is the cause
// the key file puts after its prefix.
struct DataProtectionFailure {
  enum class Kind : std::uint8_t {
    // No machine-id file could be read:
    // "identificativo della macchina non disponibile: " + the first file's cause.
    MachineIdUnreadable,
    // The machine-id files hold only white space: "identificativo della macchina vuoto".
    MachineIdEmpty,
    // Key derivation or encryption failed: the crypto library's text.
    Internal,
    // Bytes that were never protected: "il contenuto non è protetto per l'utente".
    NotProtected,
    // Protected by another user or on another machine, or altered:
    // "contenuto protetto da un altro utente o su un'altra macchina, o alterato".
    ForeignOrAltered,
  };

  Kind kind = Kind::ForeignOrAltered;
  FileFailure file;                // MachineIdUnreadable only
  crypto::InternalError internal;  // Internal only

  [[nodiscard]] std::string message() const;

  friend bool operator==(const DataProtectionFailure&, const DataProtectionFailure&) = default;
};

class DataProtection {
 public:
  virtual ~DataProtection() = default;

  // Protected bytes that only `unprotect` of the same user on the same
  // machine gives back.
  [[nodiscard]] virtual tl::expected<std::string, DataProtectionFailure> protect(std::string_view bytes) = 0;
  // The bytes that were protected; a failure for bytes protected by another
  // user or on another machine, altered, or never protected at all.
  [[nodiscard]] virtual tl::expected<std::string, DataProtectionFailure> unprotect(std::string_view bytes) = 0;
};

}  // namespace zandrelo::storage
