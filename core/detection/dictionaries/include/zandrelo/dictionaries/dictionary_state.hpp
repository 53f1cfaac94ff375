// zandrelo/dictionaries/dictionary_state.hpp — the managed state holding the
// sector dictionaries for the whole run.
//
// Two fields, each behind its own lock:
//   dictionaries  the LoadedDictionary list, sorted by name; set once at
//                 start-up and never changed after     lock "mutex dizionari"
//   active_ids    the ids the user switched on, in the order given, repeats
//                 kept                                  lock "mutex attivi"
//
// Invariants:
//   1. Each `with_*` runs its function while holding the lock(s) it names,
//      one caller at a time.
//   2. `with_both` takes "mutex dizionari" first and "mutex attivi" second
//      and releases them in reverse; nothing takes them the other way round,
//      so they cannot deadlock.
//   3. A function that leaves by an exception marks every lock it held as
//      failed before releasing it; the exception goes on unchanged. A C++
//      mutex does not notice a holder that unwound half-way through a
//      change, so the value may be broken.
//   4. Once failed, always failed: the value is never handed out again and
//      every later `with_*` over that lock gives DictionaryLockFailed naming
//      it. There is no recovery.
//
//   DictionaryState state;
//   auto shown = state.with_both([](auto& dictionaries, auto& active) {
//     return dictionary_summaries(dictionaries, active);
//   });
//   if (!shown) fail_internal(shown.error().message());   // "mutex dizionari"
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <tl/expected.hpp>

#include "zandrelo/dictionaries/loaded.hpp"
#include "zandrelo/guarded/guarded.hpp"

namespace zandrelo::dictionaries {

enum class DictionaryLock : std::uint8_t {
  Dictionaries,  // "mutex dizionari"
  ActiveIds,     // "mutex attivi"
};

// A lock that an earlier holder left by an exception.
struct DictionaryLockFailed {
  DictionaryLock lock = DictionaryLock::Dictionaries;

  // The lock's name, which the internal error of the command names.
  [[nodiscard]] std::string_view message() const;

  bool operator==(const DictionaryLockFailed&) const = default;
};

namespace detail {
// Turns the lock's plain failure into the one naming it.
inline auto named(DictionaryLock lock) {
  return [lock](LockFailed) { return DictionaryLockFailed{lock}; };
}
}  // namespace detail

class DictionaryState {
 public:
  using Dictionaries = std::vector<LoadedDictionary>;
  using ActiveIds = std::vector<std::string>;

  DictionaryState() = default;
  DictionaryState(const DictionaryState&) = delete;
  DictionaryState& operator=(const DictionaryState&) = delete;

  // f(Dictionaries&) under "mutex dizionari".
  template <class F>
  [[nodiscard]] tl::expected<std::invoke_result_t<F&, Dictionaries&>, DictionaryLockFailed> with_dictionaries(F&& f) {
    return dictionaries_.with(f).map_error(detail::named(DictionaryLock::Dictionaries));
  }

  // f(ActiveIds&) under "mutex attivi".
  template <class F>
  [[nodiscard]] tl::expected<std::invoke_result_t<F&, ActiveIds&>, DictionaryLockFailed> with_active_ids(F&& f) {
    return active_ids_.with(f).map_error(detail::named(DictionaryLock::ActiveIds));
  }

  // f(Dictionaries&, ActiveIds&) under both, taken in the order above; a
  // function that throws fails both locks, the inner one first.
  template <class F>
  [[nodiscard]] tl::expected<std::invoke_result_t<F&, Dictionaries&, ActiveIds&>, DictionaryLockFailed> with_both(
      F&& f) {
    auto outcome = dictionaries_.with([&](Dictionaries& dictionaries) {
      return active_ids_.with([&](ActiveIds& active) { return std::invoke(f, dictionaries, active); })
          .map_error(detail::named(DictionaryLock::ActiveIds));
    });
    if (!outcome) return tl::unexpected(DictionaryLockFailed{DictionaryLock::Dictionaries});
    return std::move(*outcome);
  }

 private:
  Guarded<Dictionaries> dictionaries_;
  Guarded<ActiveIds> active_ids_;
};

}  // namespace zandrelo::dictionaries
