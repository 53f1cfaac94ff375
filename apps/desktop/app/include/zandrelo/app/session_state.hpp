// zandrelo/app/session_state.hpp — the protection sessions, kept in memory
// for the whole run and never written anywhere.
//
// A reversible protection leaves its mapping here, encrypted under a key
// made for that session alone, so that the AI's answer can be restored
// while the application runs (the encrypted mapping under the local key is
// the other way back, and outlives the process).
//
// Invariants:
//   1. One Guarded lock around the whole map; every operation below runs
//      under it, and nothing slow (encryption, key making) is done while
//      inserting: `insert` takes the lock for the insert alone.
//   2. A session id is the wall-clock instant of the protection, "<seconds>_
//      <nanoseconds>" in decimal without leading zeros. Under the lock, while
//      the id is already taken, the instant is moved on by 1 ns (carrying
//      into the seconds): two protections in one clock tick get two ids and
//      a session is never replaced.
//   3. `created` is read from the boot clock under the lock, at the insert.
//   4. A session's key is zeroed whenever a ProtectionSession dies: when it
//      is discarded, when a restore finds it expired and removes it, when the
//      state goes at the end of the run. A moved-from session is zeroed too,
//      so no copy of a key is left behind in memory the map let go.
//   5. Sessions leave the map by `remove`, by the restore's expiry
//      (restore_response.hpp), and at every insert: the expired ones all go,
//      and then the oldest while the map would hold more than
//      kMaxSessions. Nothing runs in the background; a long day of
//      protections keeps at most kMaxSessions mappings in memory (the
//      encrypted mapping under the local key still restores a dropped one).
//
//   SessionState sessions;                                     // system clocks
//   auto id = sessions.insert(system_clocks().wall_time(), std::move(session));
//   if (!id) answer("Blocco mutex fallito");                   // *id == "1718000000_123456789"
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <unordered_map>

#include <tl/expected.hpp>

#include "zandrelo/app/clocks.hpp"
#include "zandrelo/crypto/crypto.hpp"
#include "zandrelo/guarded/guarded.hpp"
#include "zandrelo/records/mapping.hpp"

namespace zandrelo::app {

// What the protection commands answer when the session lock has failed:
// "Blocco mutex fallito".
extern const std::string_view kLockFailedText;

// One reversible protection.
struct ProtectionSession {
  crypto::EncryptedPayload mapping;  // the mapping's compact JSON under `key`
  std::chrono::nanoseconds created{};  // boot clock, at the insert
  crypto::Key key{};                   // this session's own key, held only here

  ProtectionSession() = default;
  ProtectionSession(crypto::EncryptedPayload sealed, const crypto::Key& session_key)
      : mapping(std::move(sealed)), key(session_key) {}
  ProtectionSession(ProtectionSession&& other) noexcept;
  ProtectionSession& operator=(ProtectionSession&& other) noexcept;
  ProtectionSession(const ProtectionSession&) = delete;
  ProtectionSession& operator=(const ProtectionSession&) = delete;
  ~ProtectionSession();
};

using SessionMap = std::unordered_map<std::string, ProtectionSession>;

// How long a session serves a restore, counted on the boot clock.
inline constexpr std::chrono::seconds kSessionLifetime{86'400};
// The most sessions kept at once.
inline constexpr std::size_t kMaxSessions = 200;

// "<seconds>_<nanoseconds>".
[[nodiscard]] std::string session_id_text(WallInstant instant);
// The instant 1 ns later, carrying into the seconds.
[[nodiscard]] WallInstant one_nanosecond_later(WallInstant instant);

// The mapping's compact JSON encrypted under `key` with a fresh nonce. Fails
// only when the random source does.
[[nodiscard]] tl::expected<crypto::EncryptedPayload, crypto::InternalError> encrypt_entity_mapping(
    const records::EntityMapping& mapping, const crypto::Key& key);

// The session mapping could not be opened: wrong key, altered bytes, or not
// one EntityMapping JSON text (only JSON white space may follow it). One
// value for all, on purpose.
struct MappingUnreadable {
  friend bool operator==(MappingUnreadable, MappingUnreadable) = default;
};

[[nodiscard]] tl::expected<records::EntityMapping, MappingUnreadable> decrypt_entity_mapping(
    const crypto::EncryptedPayload& payload, const crypto::Key& key);

class SessionState {
 public:
  // The system's clocks.
  SessionState();
  // `clocks` must outlive the state.
  explicit SessionState(const Clocks& clocks);
  SessionState(const SessionState&) = delete;
  SessionState& operator=(const SessionState&) = delete;

  [[nodiscard]] const Clocks& clocks() const { return *clocks_; }

  // Stores `session` under the id of `made` (moved on while taken), with
  // `created` read now from the boot clock. Gives the id, or LockFailed
  // (nothing is stored then).
  [[nodiscard]] tl::expected<std::string, LockFailed> insert(WallInstant made, ProtectionSession session);
  // Whether a session has the id.
  [[nodiscard]] tl::expected<bool, LockFailed> contains(std::string_view id);
  // Removes the id's session; gives whether there was one.
  [[nodiscard]] tl::expected<bool, LockFailed> remove(std::string_view id);

  // Runs `f(map)` under the lock, for operations that must see a session
  // and act on it in one hold (the restore).
  template <class F>
  [[nodiscard]] auto with_sessions(F&& f) {
    return sessions_.with(std::forward<F>(f));
  }

 private:
  const Clocks* clocks_;
  Guarded<SessionMap> sessions_;
};

}  // namespace zandrelo::app
