// zandrelo/storage/data_protection.hpp — binding bytes to this user on this
// machine, for the key file `local.key`.
//
// On Linux the protection is user_data_protection.hpp; tests use fakes.
#pragma once

#include <string>
#include <string_view>

#include <tl/expected.hpp>

namespace zandrelo::storage {

struct DataProtectionFailure {
  std::string cause;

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
