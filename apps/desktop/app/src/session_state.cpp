// The session map and its id rule.
#include "zandrelo/app/session_state.hpp"

#include <utility>

namespace zandrelo::app {

// The key is copied and then wiped in the source, so only the new object keeps the key bytes.
ProtectionSession::ProtectionSession(ProtectionSession&& other) noexcept
    : mapping(std::move(other.mapping)), created(other.created), key(other.key) {
  crypto::wipe(other.key);
}

ProtectionSession& ProtectionSession::operator=(ProtectionSession&& other) noexcept {
  // Without this guard, a self-move would wipe the object's own key right after copying it.
  if (this != &other) {
    mapping = std::move(other.mapping);
    created = other.created;
    key = other.key;
    crypto::wipe(other.key);
  }
  return *this;
}

// The key bytes are wiped when a session is destroyed, including a session erased from the map.
ProtectionSession::~ProtectionSession() { crypto::wipe(key); }

std::string session_id_text(WallInstant instant) {
  // For example, {12, 5} gives "12_5".
  return std::to_string(instant.seconds) + "_" + std::to_string(instant.nanoseconds);
}

WallInstant one_nanosecond_later(WallInstant instant) {
  // The nanoseconds roll over into the seconds: {12, 999'999'999} becomes {13, 0}.
  if (instant.nanoseconds >= 999'999'999) return WallInstant{instant.seconds + 1, 0};
  return WallInstant{instant.seconds, instant.nanoseconds + 1};
}

SessionState::SessionState() : SessionState(system_clocks()) {}

SessionState::SessionState(const Clocks& clocks) : clocks_(&clocks) {}

namespace {

// Expired sessions go, then the oldest until one more fits.
void make_room(SessionMap& map, std::chrono::nanoseconds now) {
  std::erase_if(map, [&](const auto& entry) { return now - entry.second.created > kSessionLifetime; });
  // The oldest entry is found by a linear scan of `created`, and erasing repeats until the size is
  // below kMaxSessions, leaving room for exactly one insert.
  while (map.size() >= kMaxSessions) {
    auto oldest = map.begin();
    for (auto it = map.begin(); it != map.end(); ++it)
      if (it->second.created < oldest->second.created) oldest = it;
    map.erase(oldest);
  }
}

}  // namespace

// The id comes from the wall instant `made`; on a clash it is moved on one nanosecond at a time
// until it is free. `created` is overwritten with the boot clock, so expiry never depends on the
// wall clock.
tl::expected<std::string, LockFailed> SessionState::insert(WallInstant made, ProtectionSession session) {
  return sessions_.with([&](SessionMap& map) {
    const auto now = clocks_->since_boot();
    make_room(map, now);
    std::string id = session_id_text(made);
    while (map.contains(id)) {
      made = one_nanosecond_later(made);
      id = session_id_text(made);
    }
    session.created = now;
    map.emplace(id, std::move(session));
    return id;
  });
}

// Returns LockFailed when the lock cannot be taken, which callers must keep apart from false.
tl::expected<bool, LockFailed> SessionState::contains(std::string_view id) {
  return sessions_.with([&](SessionMap& map) { return map.contains(std::string(id)); });
}

tl::expected<bool, LockFailed> SessionState::remove(std::string_view id) {
  return sessions_.with([&](SessionMap& map) { return map.erase(std::string(id)) > 0; });
}

}  // namespace zandrelo::app
