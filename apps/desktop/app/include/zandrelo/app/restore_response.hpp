// zandrelo/app/restore_response.hpp — putting the original values back
// into an AI's answer, the body of the `restore_response` command.
//
// The mapping comes from one of two places, in this order:
//   1. `mappingCifrato` under the local key, when given and not blank
//      (Unicode White_Space): it has no expiry and outlives the process, so
//      a live session is not even looked at when it works. When it does not
//      (no key, does not decrypt, not a mapping), one stderr line names the
//      code and why,
//        "mapping persistente non utilizzabile (decryption_error): Il mapping è stato cifrato ..."
//      and the session is tried only if the map holds the id; otherwise
//      that code is the answer.
//   2. the session, under the session lock held to the end: absent gives
//      `session_not_found`; more than 86,400 s old on the boot clock gives
//      `session_expired` and removes it (86,400 s exactly still restores);
//      a mapping that does not open gives `decryption_error`.
// A successful restore leaves the session in place. The status is "ok" or
// one of the five codes below; a code answer has no text, both counts 0 and
// two empty lists. The front end gets the code, never the explanation.
//
//   auto r = restore_response(answer, "1718000000_123456789", mapping_cifrato, sessions, storage);
//   if (!r) answer_error(kLockFailedText);    // the session lock, on the session path only
//   // r->status == "ok", r->restored_text == "Caro Mario Rossi, ..."
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "zandrelo/ner/provider.hpp"
#include "zandrelo/records/command_records.hpp"
#include "zandrelo/app/session_state.hpp"
#include "zandrelo/app/storage_state.hpp"

namespace zandrelo::app {

namespace restore_status {
inline constexpr std::string_view kOk = "ok";
inline constexpr std::string_view kSessionNotFound = "session_not_found";
inline constexpr std::string_view kSessionExpired = "session_expired";
inline constexpr std::string_view kLocalKeyUnavailable = "local_key_unavailable";
inline constexpr std::string_view kDecryptionError = "decryption_error";
inline constexpr std::string_view kMappingCorrupt = "mapping_corrupt";
}  // namespace restore_status

// `names`, when given and available, is asked once for the names in the
// answer: one written right after a placeholder ("[PERSONA_1] Rossi") is
// listed with the altered forms, as a value the rules find there is.
[[nodiscard]] tl::expected<records::RestoreResult, LockFailed> restore_response(
    std::string_view response_text, std::string_view session_id, const std::optional<std::string>& mapping_cifrato,
    SessionState& sessions, const StorageState& storage, const ner::NerProvider* names = nullptr);

}  // namespace zandrelo::app
