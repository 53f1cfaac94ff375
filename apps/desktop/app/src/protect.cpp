// The protect operation: replacement, the two encryptions of the mapping,
// then the one short hold of the session lock.
#include "zandrelo/app/protect.hpp"

#include <utility>

#include "zandrelo/anonymization/anonymization.hpp"
#include "zandrelo/pseudonymization/pseudonymise.hpp"
#include "zandrelo/storage/encrypted_text.hpp"

namespace zandrelo::app {
namespace {

// The random source failing for the session key reads like the same
// failure under the local key.
std::string encryption_failed_text(const crypto::InternalError& error) {
  return storage::PreferencesError{storage::PreferencesError::Kind::CryptoFailed, error.message()}.message();
}

}  // namespace

std::string unknown_mode_text(std::string_view mode) {
  return "Modalità '" + std::string(mode) + "' non riconosciuta. Usa 'pseudonymize' o 'anonymize'.";
}

tl::expected<records::ProtectResult, std::string> protect_text(std::string_view text,
                                                      std::span<const records::DetectedEntity> entities,
                                                      std::string_view mode, SessionState& sessions,
                                                      const StorageState& storage) {
  if (mode == kAnonymizeMode) return records::ProtectResult{anonymization::anonymise_text(text, entities), {}, {}};
  if (mode != kPseudonymizeMode) return tl::unexpected(unknown_mode_text(mode));
  // Without the local key the mapping would die with the process.
  if (!storage.key()) return tl::unexpected(std::string(kNoLocalKeyForMappingText));

  auto pseudonymised = pseudonymization::pseudonymise_text(text, entities);
  std::string mapping_json;
  pseudonymised.mapping.to_json(mapping_json);
  auto mapping_cifrato = storage::encrypt_text(*storage.key(), mapping_json);
  if (!mapping_cifrato) return tl::unexpected(mapping_cifrato.error().message());

  auto session_key = crypto::generate_key();
  if (!session_key) return tl::unexpected(encryption_failed_text(session_key.error()));
  ProtectionSession session({}, *session_key);
  crypto::wipe(*session_key);
  auto sealed = encrypt_entity_mapping(pseudonymised.mapping, session.key);
  if (!sealed) return tl::unexpected(encryption_failed_text(sealed.error()));
  session.mapping = std::move(*sealed);

  const WallInstant made = sessions.clocks().wall_time();
  if (made.seconds < 0) return tl::unexpected(std::string(kSessionIdFailedText));
  auto id = sessions.insert(made, std::move(session));
  if (!id) return tl::unexpected(std::string(kLockFailedText));
  return records::ProtectResult{std::move(pseudonymised.protected_text), std::move(*id), std::move(*mapping_cifrato)};
}

}  // namespace zandrelo::app
