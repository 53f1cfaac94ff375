// zandrelo/app/clocks.hpp — the two clocks of the protection sessions.
//
// A session id says when the protection was made (the wall clock); a
// session's age is measured on a clock that the user cannot set and that
// keeps counting while the laptop sleeps (CLOCK_BOOTTIME), so a change of
// the wall clock neither revives nor kills a session, and a night in
// suspend still counts towards its 24 hours.
//
// The clocks are an interface so that tests age a session by setting a
// number instead of sleeping:
//
//   ManualClocks clocks;                    // a test's own Clocks
//   SessionState sessions(clocks);
//   clocks.boot += std::chrono::hours(24);
#pragma once

#include <chrono>
#include <cstdint>

namespace zandrelo::app {

// A wall-clock instant: whole seconds since the Unix epoch (negative before
// it) and the nanoseconds within that second (0 to 999,999,999), as the
// system gives them.
struct WallInstant {
  std::int64_t seconds = 0;
  std::uint32_t nanoseconds = 0;

  friend bool operator==(const WallInstant&, const WallInstant&) = default;
};

class Clocks {
 public:
  virtual ~Clocks() = default;
  // Time since boot, suspend included (CLOCK_BOOTTIME); never goes back.
  [[nodiscard]] virtual std::chrono::nanoseconds since_boot() const = 0;
  // The wall clock (CLOCK_REALTIME).
  [[nodiscard]] virtual WallInstant wall_time() const = 0;
};

// The system's clocks; lives for the whole process.
[[nodiscard]] const Clocks& system_clocks();

}  // namespace zandrelo::app
