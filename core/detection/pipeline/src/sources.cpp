// Building the sources of one command.
#include "zandrelo/pipeline/sources.hpp"

#include <algorithm>
#include <utility>

namespace zandrelo::pipeline {

// A failed load does not end the command: the error travels beside an empty vocabulary in the
// LoadedVocabulary, and the caller decides what it means.
LoadedVocabulary read_vocabulary(const std::optional<crypto::Key>& key,
                                 const std::optional<std::filesystem::path>& vocabulary_path) {
  auto read = vocabulary::load_personal_vocabulary(key, vocabulary_path);
  if (!read) return LoadedVocabulary{{}, std::move(read.error())};
  return LoadedVocabulary{std::move(*read), std::nullopt};
}

// The loaded dictionaries and the active id list are read together inside state.with_both, and a
// lock failure comes back as DictionaryLockFailed. Only loaded dictionaries whose id is in the
// active list are registered, in loading order. active_ids is copied as given, even when an id
// names no loaded dictionary.
tl::expected<ActiveDictionaries, dictionaries::DictionaryLockFailed> active_dictionaries(
    dictionaries::DictionaryState& state) {
  return state.with_both([](const auto& loaded, const auto& active) {
    ActiveDictionaries out;
    for (const auto& d : loaded) {
      if (std::find(active.begin(), active.end(), d.info.id) != active.end()) {
        (void)dictionaries::register_dictionary(out.registry, d.compiled);  // the same id twice: the first stays
      }
    }
    out.active_ids = active;
    return out;
  });
}

// The owning form keeps the setup behind a shared pointer to const, so copies of a NameRecognition
// share one setup.
NameRecognition::NameRecognition(ner::NerProviderSetup setup)
    : setup_(std::make_shared<const ner::NerProviderSetup>(std::move(setup))) {}

NameRecognition NameRecognition::borrowed(const ner::NerProviderSetup& setup) {
  // The deleter does nothing, so the NameRecognition never frees the setup: the caller's setup
  // must outlive it and every copy of it.
  return NameRecognition(std::shared_ptr<const ner::NerProviderSetup>(&setup, [](const ner::NerProviderSetup*) {}));
}

}  // namespace zandrelo::pipeline
