// zandrelo/guarded/guarded.hpp — a value behind a lock that remembers a holder
// that left by an exception.
//
// C++ mutexes do not notice when a holder unwinds half-way through changing
// the value; the value may then be broken. Guarded records that, and every
// later use is refused (the commands answer with the lock's failure text),
// as a lock poisoned by a failed holder would be. The storage state and the
// dictionary state keep their values behind it.
//
//   Guarded<std::vector<int>> numbers;
//   auto size = numbers.with([](std::vector<int>& v) { v.push_back(1); return v.size(); });
//   if (!size) answer("Blocco mutex fallito");
//
// Invariants:
//   1. `with` runs the function while holding the lock, one caller at a time.
//   2. A function that leaves by an exception marks the lock failed before
//      the lock is released; the exception goes on to the caller unchanged.
//   3. Once failed, always failed: the value is never handed out again.
#pragma once

#include <exception>
#include <functional>
#include <mutex>
#include <type_traits>
#include <utility>

#include <tl/expected.hpp>

namespace zandrelo {

// An earlier holder left by an exception.
struct LockFailed {
  friend bool operator==(LockFailed, LockFailed) = default;
};

template <class T>
class Guarded {
 public:
  template <class... Args>
  explicit Guarded(Args&&... args) : value_(std::forward<Args>(args)...) {}
  Guarded(const Guarded&) = delete;
  Guarded& operator=(const Guarded&) = delete;

  // Runs `f(value)` under the lock and gives its result, or LockFailed.
  template <class F>
  [[nodiscard]] tl::expected<std::invoke_result_t<F&, T&>, LockFailed> with(F&& f) {
    using Result = std::invoke_result_t<F&, T&>;
    std::lock_guard lock(mutex_);
    if (failed_) return tl::unexpected(LockFailed{});
    // Destroyed before `lock`, so the mark is made while the lock is held.
    const MarkOnUnwind mark{failed_};
    if constexpr (std::is_void_v<Result>) {
      std::invoke(f, value_);
      return {};
    } else {
      return std::invoke(f, value_);
    }
  }

  // Whether an earlier holder left by an exception.
  [[nodiscard]] bool failed() const {
    std::lock_guard lock(mutex_);
    return failed_;
  }

 private:
  struct MarkOnUnwind {
    bool& failed;
    int exceptions = std::uncaught_exceptions();
    ~MarkOnUnwind() {
      if (std::uncaught_exceptions() > exceptions) failed = true;
    }
  };

  mutable std::mutex mutex_;
  bool failed_ = false;
  T value_;
};

}  // namespace zandrelo
