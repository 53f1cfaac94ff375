// Restore of an AI answer: the encrypted mapping first, the session second.
#include "zandrelo/app/restore_response.hpp"

#include <utility>

#include "error_texts.hpp"
#include "zandrelo/app/diagnostics.hpp"
#include "zandrelo/pseudonymization/restore.hpp"
#include "zandrelo/storage/encrypted_text.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::app {
namespace {

using namespace restore_status;

records::RestoreResult code_answer(std::string_view code) {
  records::RestoreResult result;
  result.status = code;
  return result;
}

records::RestoreResult ok_answer(std::string_view response_text, const records::EntityMapping& mapping) {
  auto outcome = pseudonymization::restore_placeholders(response_text, mapping);
  return records::RestoreResult{std::string(kOk),          std::move(outcome.restored_text), outcome.total,
                                outcome.restored,          std::move(outcome.missing),       std::move(outcome.altered),
                                std::move(outcome.unknown), std::move(outcome.used)};
}

// The mapping, or the code that says why `mapping_cifrato` gave none.
tl::expected<records::EntityMapping, std::string_view> open_mapping_cifrato(std::string_view mapping_cifrato,
                                                                            const StorageState& storage) {
  if (!storage.key()) return tl::unexpected(kLocalKeyUnavailable);
  const auto json = storage::decrypt_text(*storage.key(), mapping_cifrato);
  if (!json) return tl::unexpected(kDecryptionError);
  auto mapping = records::EntityMapping::from_json_text(*json);
  if (!mapping) return tl::unexpected(kMappingCorrupt);
  return std::move(*mapping);
}

bool expired(std::chrono::nanoseconds age) { return age > std::chrono::nanoseconds(kSessionLifetime); }

}  // namespace

tl::expected<records::RestoreResult, LockFailed> restore_response(std::string_view response_text,
                                                          std::string_view session_id,
                                                          const std::optional<std::string>& mapping_cifrato,
                                                          SessionState& sessions, const StorageState& storage) {
  if (mapping_cifrato && !utf8::trim(*mapping_cifrato).empty()) {
    // Decrypted as received, not trimmed.
    const auto mapping = open_mapping_cifrato(*mapping_cifrato, storage);
    if (mapping) return ok_answer(response_text, *mapping);
    diagnostic_line(unusable_mapping_line(mapping.error()));
    // A failed lock counts as the id not being held.
    const auto held = sessions.contains(session_id);
    if (!held || !*held) return code_answer(mapping.error());
  }

  auto answer = sessions.with_sessions([&](SessionMap& map) {
    const std::chrono::nanoseconds now = sessions.clocks().since_boot();
    const auto found = map.find(std::string(session_id));
    if (found == map.end()) return code_answer(kSessionNotFound);
    if (expired(now - found->second.created)) {
      map.erase(found);
      return code_answer(kSessionExpired);
    }
    const auto mapping = decrypt_entity_mapping(found->second.mapping, found->second.key);
    if (!mapping) return code_answer(kDecryptionError);
    return ok_answer(response_text, *mapping);
  });
  if (!answer) return tl::unexpected(answer.error());
  return std::move(*answer);
}

}  // namespace zandrelo::app
