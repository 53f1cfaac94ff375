// zandrelo/vocabulary/entries.hpp — edits of the personal vocabulary's list.
//
// Every operation works in place on the `voci` a caller has loaded and will
// save. A failed operation leaves the list exactly as it was.
//
// The one uniqueness rule is on `termine`, by its normalised form
// (normalize_term): a new or edited entry's termine may not equal the
// normalised termine or any normalised alias of another entry. The entry's
// own aliases are checked against nothing, so two entries may share an
// alias. The stored termine is kept exactly as given, blanks included.
//
// Lookups by id scan the list in order and use the first entry with that id:
// ids are not guaranteed unique (a hand-edited file may repeat one).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "zandrelo/records/vocabulary.hpp"

namespace zandrelo::vocabulary {

struct VocabularyError {
  enum class Kind : std::uint8_t {
    // The termine is empty or only White_Space. `text` is empty.
    EmptyTerm,
    // The termine's normalised form equals the normalised termine or an
    // alias of another entry. `text` is that entry's stored termine (never
    // its alias, never the normalised form).
    DuplicateTerm,
    // No entry has the id. `text` is the id that was looked up.
    EntryNotFound,
  };

  Kind kind = Kind::EmptyTerm;
  std::string text;

  // The display text (Italian), e.g. "il termine 'Rossi' è già presente nel vocabolario".
  [[nodiscard]] std::string message() const;

  friend bool operator==(const VocabularyError&, const VocabularyError&) = default;
};

using Entries = std::vector<records::VoceVocabolario>;

// Checks the entry's termine against every entry, then appends it.
[[nodiscard]] tl::expected<void, VocabularyError> add_vocabulary_entry(Entries& list, records::VoceVocabolario entry);

// Replaces the first entry with `id` by `entry` (its id set to `id`), at the
// same position. The unknown id is reported before the termine is checked;
// the termine is checked against every entry but the replaced one, so an
// entry may keep its term or change only its case or accents. Every other
// field comes from `entry` as given.
[[nodiscard]] tl::expected<void, VocabularyError> update_vocabulary_entry(Entries& list, std::string_view id,
                                                                          records::VoceVocabolario entry);

// Removes the first entry with `id`; the later ones move up, in order.
[[nodiscard]] tl::expected<void, VocabularyError> delete_vocabulary_entry(Entries& list, std::string_view id);

// Sets `attivo` of the first entry with `id`; nothing else changes
// (`modificato_il` neither). Setting the value it already has succeeds.
[[nodiscard]] tl::expected<void, VocabularyError> set_vocabulary_entry_enabled(Entries& list, std::string_view id,
                                                                               bool enabled);

// The entries whose `attivo` is set, in list order. The pointers stay valid
// while the list is not changed.
[[nodiscard]] std::vector<const records::VoceVocabolario*> enabled_vocabulary_entries(
    std::span<const records::VoceVocabolario> list);

}  // namespace zandrelo::vocabulary
