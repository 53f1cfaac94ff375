// zandrelo/app/protect.hpp — the protect operation, the body of the
// `protect_text` command.
//
// Two modes, compared exactly:
//   "anonymize"     bare labels ([PERSONA]); no session, no key, nothing kept.
//   "pseudonymize"  numbered placeholders ([PERSONA_1]); the mapping goes back
//                   encrypted under the local key (`mapping_cifrato`, which
//                   the front end keeps with the document) and is kept in a
//                   new session under a key of its own (session_state.hpp).
// Every entity given takes part, whatever its review status. Each must still
// fit the text (zandrelo/replacement/entity_fit.hpp: its bytes start..end are
// its original_value, on character boundaries): entities of a text changed
// since its scan would hide other words and leave theirs in clear, so one
// that does not fit refuses the whole protection, in either mode.
//
//   auto r = protect_text(text, entities, "pseudonymize", sessions, storage);
//   if (!r) answer(r.error().message());   // an Italian text, below
//   // r->session_id == "1718000000_123456789", r->mapping_cifrato == "q1w2...==.Zx9..."
//
// Failures, each leaving no session behind, are ProtectError values; their
// texts (message()):
//   UnknownMode       "Modalità '<mode>' non riconosciuta. Usa 'pseudonymize' o 'anonymize'."
//   StaleEntities     "Protezione rifiutata: <misfits> elementi non corrispondono più al testo.
//                     Rileva di nuovo i dati sensibili." (after the mode, before the key)
//   NoLocalKey        "Chiave locale non disponibile: il mapping non potrebbe essere ripristinato
//                     dopo la chiusura." (pseudonymize only, even with no entities)
//   Encryption        the failure's display text ("Errore di cifratura/de-cifratura: sorgente
//                     casuale non disponibile"), for the local key and the session key alike
//   SessionIdFailed   "Errore nel generare l'ID sessione" (wall clock before 1970)
//   LockFailed        "Blocco mutex fallito" (the session lock)
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "zandrelo/records/command_records.hpp"
#include "zandrelo/app/session_state.hpp"
#include "zandrelo/app/storage_state.hpp"
#include "zandrelo/records/entity.hpp"
#include "zandrelo/storage/preferences_error.hpp"

namespace zandrelo::app {

inline constexpr std::string_view kPseudonymizeMode = "pseudonymize";
inline constexpr std::string_view kAnonymizeMode = "anonymize";

// Why protect_text gave no result.
struct ProtectError {
  enum class Kind : std::uint8_t {
    UnknownMode,      // `mode` is neither of the two
    NoLocalKey,       // pseudonymize without the local key
    Encryption,       // `encryption` says how
    SessionIdFailed,  // the wall clock is before 1970
    LockFailed,       // the session lock
    StaleEntities,    // `misfits` entities do not fit the text
  };

  Kind kind = Kind::LockFailed;
  std::string mode;                         // UnknownMode only
  storage::PreferencesError encryption;     // Encryption only
  std::size_t misfits = 0;                  // StaleEntities only

  // The display text (Italian), as listed above.
  [[nodiscard]] std::string message() const;

  friend bool operator==(const ProtectError&, const ProtectError&) = default;
};

[[nodiscard]] tl::expected<records::ProtectResult, ProtectError> protect_text(std::string_view text,
                                                                    std::span<const records::DetectedEntity> entities,
                                                                    std::string_view mode, SessionState& sessions,
                                                                    const StorageState& storage);

}  // namespace zandrelo::app
