// Add, update, delete and switch entries, with the duplicate-term check.
#include "zandrelo/vocabulary/entries.hpp"

#include <optional>

#include "zandrelo/utf8/utf8.hpp"
#include "zandrelo/vocabulary/normalization.hpp"

namespace zandrelo::vocabulary {
namespace {

using records::VoceVocabolario;

// The position of the first entry with `id`.
std::optional<std::size_t> find_entry(const Entries& list, std::string_view id) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].id == id) return i;
  return std::nullopt;
}

// The term check against every entry but the one at `skip`. The replaced
// entry is told by position, not by id, since ids may repeat: an entry that
// shares the edited one's id is still another entry.
tl::expected<void, VocabularyError> check_term(const Entries& list, std::string_view termine,
                                               std::optional<std::size_t> skip) {
  if (utf8::trim(termine).empty()) return tl::unexpected(VocabularyError{VocabularyError::Kind::EmptyTerm, {}});
  const std::string key = normalize_term(termine);
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (skip && *skip == i) continue;
    const auto& other = list[i];
    bool collides = normalize_term(other.termine) == key;
    for (std::size_t a = 0; !collides && a < other.alias.size(); ++a) collides = normalize_term(other.alias[a]) == key;
    if (collides) return tl::unexpected(VocabularyError{VocabularyError::Kind::DuplicateTerm, other.termine});
  }
  return {};
}

VocabularyError not_found(std::string_view id) { return {VocabularyError::Kind::EntryNotFound, std::string(id)}; }

}  // namespace

tl::expected<void, VocabularyError> add_vocabulary_entry(Entries& list, VoceVocabolario entry) {
  if (auto ok = check_term(list, entry.termine, std::nullopt); !ok) return ok;
  list.push_back(std::move(entry));
  return {};
}

tl::expected<void, VocabularyError> update_vocabulary_entry(Entries& list, std::string_view id,
                                                            VoceVocabolario entry) {
  const auto at = find_entry(list, id);
  if (!at) return tl::unexpected(not_found(id));
  if (auto ok = check_term(list, entry.termine, at); !ok) return ok;
  entry.id = std::string(id);
  list[*at] = std::move(entry);
  return {};
}

tl::expected<void, VocabularyError> delete_vocabulary_entry(Entries& list, std::string_view id) {
  const auto at = find_entry(list, id);
  if (!at) return tl::unexpected(not_found(id));
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(*at));
  return {};
}

tl::expected<void, VocabularyError> set_vocabulary_entry_enabled(Entries& list, std::string_view id, bool enabled) {
  const auto at = find_entry(list, id);
  if (!at) return tl::unexpected(not_found(id));
  list[*at].attivo = enabled;
  return {};
}

std::vector<const VoceVocabolario*> enabled_vocabulary_entries(std::span<const VoceVocabolario> list) {
  std::vector<const VoceVocabolario*> out;
  for (const auto& e : list)
    if (e.attivo) out.push_back(&e);
  return out;
}

}  // namespace zandrelo::vocabulary
