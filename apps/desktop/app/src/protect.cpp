// The protect operation: replacement, the two encryptions of the mapping,
// then the one short hold of the session lock.
#include "zandrelo/app/protect.hpp"

#include <utility>

#include "zandrelo/anonymization/anonymization.hpp"
#include "zandrelo/pseudonymization/pseudonymise.hpp"
#include "zandrelo/replacement/entity_fit.hpp"
#include "zandrelo/storage/encrypted_text.hpp"

namespace zandrelo::app {
namespace {

using Kind = ProtectError::Kind;

tl::unexpected<ProtectError> fail(Kind kind) { return tl::unexpected(ProtectError{kind, {}, {}}); }

tl::unexpected<ProtectError> encryption_failed(storage::PreferencesError error) {
  return tl::unexpected(ProtectError{Kind::Encryption, {}, std::move(error)});
}

// The random source failing for the session key reads like the same
// failure under the local key.
tl::unexpected<ProtectError> encryption_failed(const crypto::InternalError& error) {
  return encryption_failed(storage::PreferencesError{storage::PreferencesError::Kind::CryptoFailed, error.message()});
}

}  // namespace

tl::expected<records::ProtectResult, ProtectError> protect_text(std::string_view text,
                                                      std::span<const records::DetectedEntity> entities,
                                                      std::string_view mode, SessionState& sessions,
                                                      const StorageState& storage) {
  if (mode != kAnonymizeMode && mode != kPseudonymizeMode) {
    return tl::unexpected(ProtectError{Kind::UnknownMode, std::string(mode), {}});
  }
  // Offsets of an older text would cut other words and leave these in clear.
  if (auto fit = replacement::check_entities_fit(text, entities); !fit) {
    return tl::unexpected(ProtectError{Kind::StaleEntities, {}, {}, fit.error().count});
  }
  if (mode == kAnonymizeMode) return records::ProtectResult{anonymization::anonymise_text(text, entities), {}, {}};
  // Without the local key the mapping would die with the process.
  if (!storage.key()) return fail(Kind::NoLocalKey);

  auto pseudonymised = pseudonymization::pseudonymise_text(text, entities);
  std::string mapping_json;
  pseudonymised.mapping.to_json(mapping_json);
  auto mapping_cifrato = storage::encrypt_text(*storage.key(), mapping_json);
  if (!mapping_cifrato) return encryption_failed(mapping_cifrato.error());

  auto session_key = crypto::generate_key();
  if (!session_key) return encryption_failed(session_key.error());
  ProtectionSession session({}, *session_key);
  crypto::wipe(*session_key);
  auto sealed = encrypt_entity_mapping(pseudonymised.mapping, session.key);
  if (!sealed) return encryption_failed(sealed.error());
  session.mapping = std::move(*sealed);

  const WallInstant made = sessions.clocks().wall_time();
  if (made.seconds < 0) return fail(Kind::SessionIdFailed);
  auto id = sessions.insert(made, std::move(session));
  if (!id) return fail(Kind::LockFailed);
  return records::ProtectResult{std::move(pseudonymised.protected_text), std::move(*id), std::move(*mapping_cifrato)};
}

}  // namespace zandrelo::app
