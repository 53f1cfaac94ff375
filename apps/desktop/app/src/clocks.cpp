// The system's clocks through clock_gettime.
#include "zandrelo/app/clocks.hpp"

#include <time.h>

namespace zandrelo::app {
namespace {

// Answers Clocks from the kernel: since_boot uses CLOCK_BOOTTIME, which keeps counting through
// suspend, and wall_time uses CLOCK_REALTIME split into seconds and nanoseconds.
class SystemClocks final : public Clocks {
 public:
  std::chrono::nanoseconds since_boot() const override {
    timespec t{};
    ::clock_gettime(CLOCK_BOOTTIME, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
  }
  WallInstant wall_time() const override {
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return WallInstant{static_cast<std::int64_t>(t.tv_sec), static_cast<std::uint32_t>(t.tv_nsec)};
  }
};

}  // namespace

const Clocks& system_clocks() {
  // One shared instance, built on the first call; a function-local static is initialized only
  // once, even with concurrent callers.
  static const SystemClocks clocks;
  return clocks;
}

}  // namespace zandrelo::app
