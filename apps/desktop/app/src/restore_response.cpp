// Restore of an AI answer: the encrypted mapping first, the session second.
#include "zandrelo/app/restore_response.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "error_texts.hpp"
#include "zandrelo/app/diagnostics.hpp"
#include "zandrelo/detection/engine.hpp"
#include "zandrelo/pseudonymization/restore.hpp"
#include "zandrelo/storage/encrypted_text.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::app {
namespace {

using namespace restore_status;

// Builds a result that carries only a status code, with every other field left as
// default-constructed; it is used for each outcome that has no restored text.
records::RestoreResult code_answer(std::string_view code) {
  records::RestoreResult result;
  result.status = code;
  return result;
}

// A value the assistant wrote right after a placeholder ("[INDIRIZZO_1], Via
// Roma 5", "[TELEFONO_2]: 347 1234567") is a guess at the data the
// placeholder hides: it is listed with the altered forms, placeholder and
// value together, so the user sees it.
void add_guesses(std::string_view answer, pseudonymization::RestoreOutcome& outcome) {
  // With no placeholder placed in the answer there is nothing for a guess to follow, so the rule
  // detector is not run at all.
  if (outcome.placed.empty()) return;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> found;  // rule hits, by start
  for (const auto& e : detection::detect_with_rules(answer).entities) found.emplace_back(e.start, e.end);
  // Hits are sorted by (start, end) so that lower_bound below can find one starting at an exact
  // position.
  std::sort(found.begin(), found.end());
  constexpr std::string_view kBetween = " ,:;-(\t";
  constexpr std::size_t kMaxBetween = 3;
  for (const auto& p : outcome.placed) {
    // Up to kMaxBetween separator characters are skipped after the placeholder. In "[TELEFONO_2]:
    // 347 1234567" the ':' and ' ' are skipped, and `at` lands on '3'.
    std::size_t at = p.end;
    while (at < answer.size() && at - p.end < kMaxBetween && kBetween.find(answer[at]) != std::string_view::npos) ++at;
    // Searching with {at, 0} finds the first hit whose start is at least `at`, because every end
    // is at least 0.
    const auto hit = std::lower_bound(found.begin(), found.end(), std::pair<std::uint64_t, std::uint64_t>{at, 0});
    // Only a value that begins exactly where the separators stop counts; a hit further on is not a
    // guess for this placeholder.
    if (hit == found.end() || hit->first != at) continue;
    // The guess runs from the placeholder's start to the value's end, so it holds placeholder,
    // separators and value as one string, e.g. "[TELEFONO_2]: 347 1234567".
    std::string guess(answer.substr(p.start, static_cast<std::size_t>(hit->second) - p.start));
    // The same guess is not added twice, even when several placeholders produce it.
    if (std::find(outcome.altered.begin(), outcome.altered.end(), guess) == outcome.altered.end())
      outcome.altered.push_back(std::move(guess));
  }
}

// Restores the placeholders first and then appends the guesses to the altered list before the
// outcome's fields are moved into the result in order.
records::RestoreResult ok_answer(std::string_view response_text, const records::EntityMapping& mapping) {
  auto outcome = pseudonymization::restore_placeholders(response_text, mapping);
  add_guesses(response_text, outcome);
  return records::RestoreResult{std::string(kOk),          std::move(outcome.restored_text), outcome.total,
                                outcome.restored,          std::move(outcome.missing),       std::move(outcome.altered),
                                std::move(outcome.unknown), std::move(outcome.used)};
}

// The mapping, or the code that says why `mapping_cifrato` gave none.
tl::expected<records::EntityMapping, std::string_view> open_mapping_cifrato(std::string_view mapping_cifrato,
                                                                            const StorageState& storage) {
  // The checks run in a fixed order (key, decryption, JSON), and the first failure decides which
  // code is returned.
  if (!storage.key()) return tl::unexpected(kLocalKeyUnavailable);
  const auto json = storage::decrypt_text(*storage.key(), mapping_cifrato);
  if (!json) return tl::unexpected(kDecryptionError);
  auto mapping = records::EntityMapping::from_json_text(*json);
  if (!mapping) return tl::unexpected(kMappingCorrupt);
  return std::move(*mapping);
}

// The comparison is strict, so a session whose age equals kSessionLifetime is still usable.
bool expired(std::chrono::nanoseconds age) { return age > std::chrono::nanoseconds(kSessionLifetime); }

}  // namespace

// A non-blank encrypted mapping is tried first; on success the session map is never locked. If it
// fails, the session is used only when the id is held, and otherwise the mapping's own error code
// is returned. A failure of the session lock itself comes back as LockFailed.
tl::expected<records::RestoreResult, LockFailed> restore_response(std::string_view response_text,
                                                          std::string_view session_id,
                                                          const std::optional<std::string>& mapping_cifrato,
                                                          SessionState& sessions, const StorageState& storage) {
  // A missing mapping and a whitespace-only mapping are treated alike and go straight to the
  // session path.
  if (mapping_cifrato && !utf8::trim(*mapping_cifrato).empty()) {
    // Decrypted as received, not trimmed.
    const auto mapping = open_mapping_cifrato(*mapping_cifrato, storage);
    if (mapping) return ok_answer(response_text, *mapping);
    diagnostic_line(unusable_mapping_line(mapping.error()));
    // A failed lock counts as the id not being held.
    const auto held = sessions.contains(session_id);
    // `held` is an expected<bool>, so both a failed lock and an absent id return the mapping's
    // error rather than kSessionNotFound.
    if (!held || !*held) return code_answer(mapping.error());
  }

  // The lookup, the expiry check, the erase and the decryption all run under one hold of the
  // session lock.
  auto answer = sessions.with_sessions([&](SessionMap& map) {
    // `now` is read from the same since_boot clock that insert stores in `created`, so the
    // subtraction compares like with like.
    const std::chrono::nanoseconds now = sessions.clocks().since_boot();
    const auto found = map.find(std::string(session_id));
    if (found == map.end()) return code_answer(kSessionNotFound);
    if (expired(now - found->second.created)) {
      // An expired session is removed when it is found, so a later call with the same id gets
      // kSessionNotFound.
      map.erase(found);
      return code_answer(kSessionExpired);
    }
    // The session's mapping is opened with that session's own key, not the storage key used on the
    // other path.
    const auto mapping = decrypt_entity_mapping(found->second.mapping, found->second.key);
    if (!mapping) return code_answer(kDecryptionError);
    return ok_answer(response_text, *mapping);
  });
  // Only a lock failure reaches this point as an error; every other outcome is already a
  // RestoreResult carrying a status.
  if (!answer) return tl::unexpected(answer.error());
  return std::move(*answer);
}

}  // namespace zandrelo::app
