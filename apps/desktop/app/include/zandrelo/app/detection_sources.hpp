// zandrelo/app/detection_sources.hpp — the detection sources of one command,
// from the managed states (zandrelo/pipeline/sources.hpp).
//
// Built once per command, in this order: the personal vocabulary read
// afresh from the storage state's file, copies of the active dictionaries
// (under both dictionary locks), then the name-recognition provider
// (build_ner_provider, which may unpack the sidecar).
//
//   auto sources = detection_sources(c.app, storage, dictionaries, UnreadableVocabulary::Logged);
//   if (!sources) return internal_error_answer(sources.error().message());   // "mutex dizionari"
//   return record_answer(pipeline::detect_entities(*sources, text));
#pragma once

#include <cstdint>

#include <tl/expected.hpp>

#include "zandrelo/app/dispatcher.hpp"
#include "zandrelo/app/storage_state.hpp"
#include "zandrelo/dictionaries/dictionary_state.hpp"
#include "zandrelo/pipeline/sources.hpp"

namespace zandrelo::app {

// What an unreadable vocabulary does besides counting as empty: detection
// writes "vocabolario personale non leggibile: <cause>" on stderr, the final
// check says nothing.
enum class UnreadableVocabulary : std::uint8_t { Logged, Silent };

// A failed dictionary lock stops the command: the error names the lock.
[[nodiscard]] tl::expected<pipeline::DetectionSources, dictionaries::DictionaryLockFailed> detection_sources(
    const AppHandle& app, const StorageState& storage, dictionaries::DictionaryState& dictionaries,
    UnreadableVocabulary vocabulary);

// The sources with a provider already built and no dictionary (tests give
// one with a short time-out, or a fake); the vocabulary as above, silently.
[[nodiscard]] pipeline::DetectionSources detection_sources(pipeline::NameRecognition names,
                                                           const StorageState& storage);

}  // namespace zandrelo::app
