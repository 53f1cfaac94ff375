// The sources of one command, from the storage and dictionary states.
#include "zandrelo/app/detection_sources.hpp"

#include <utility>

#include "error_texts.hpp"
#include "zandrelo/app/diagnostics.hpp"
#include "zandrelo/ner/provider.hpp"

namespace zandrelo::app {

tl::expected<pipeline::DetectionSources, dictionaries::DictionaryLockFailed> detection_sources(
    const AppHandle& app, const StorageState& storage, dictionaries::DictionaryState& dictionaries,
    UnreadableVocabulary vocabulary) {
  pipeline::LoadedVocabulary voci = pipeline::read_vocabulary(storage.key(), storage.vocabulary_path());
  if (voci.unreadable && vocabulary == UnreadableVocabulary::Logged) {
    diagnostic_line(vocabulary_unreadable_line(voci.unreadable->message()));
  }
  auto active = pipeline::active_dictionaries(dictionaries);
  if (!active) return tl::unexpected(active.error());
  // Name recognition last: it may unpack the sidecar, and is not wanted
  // when a lock stops the command.
  return pipeline::DetectionSources{std::move(voci), std::move(*active),
                                    pipeline::NameRecognition(ner::build_ner_provider(app))};
}

pipeline::DetectionSources detection_sources(pipeline::NameRecognition names, const StorageState& storage) {
  return pipeline::DetectionSources{pipeline::read_vocabulary(storage.key(), storage.vocabulary_path()), {},
                                    std::move(names)};
}

}  // namespace zandrelo::app
