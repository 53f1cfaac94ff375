// zandrelo/pipeline/sources.hpp — what one command detects with.
//
// The sources are built once per command and shared by everything the
// command runs over its texts (the detection, the final check, every text
// the export gate checks):
//   rules         the rule engine, which keeps nothing of its own but its
//                 compiled patterns, so there is nothing to hold here;
//   vocabulary    the personal vocabulary as read for this command (an
//                 unreadable file counts as an empty one, with its error
//                 kept for the command that reports it);
//   dictionaries  a registry of copies of the active loaded dictionaries
//                 (copies share the compiled programs) and the active ids
//                 as the user selected them;
//   names         the name-recognition provider and, when there is none,
//                 why.
//
//   auto active = active_dictionaries(dictionary_state);   // under both locks
//   if (!active) fail_internal(active.error().message());  // "mutex dizionari"
//   DetectionSources sources{read_vocabulary(key, path), std::move(*active),
//                            NameRecognition(ner::build_ner_provider(folders))};
//   auto found = detect_entities(sources, text);
//   auto check = final_check(sources, protected_text);
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <tl/expected.hpp>

#include "zandrelo/crypto/key.hpp"
#include "zandrelo/dictionaries/dictionary_state.hpp"
#include "zandrelo/dictionaries/registry.hpp"
#include "zandrelo/ner/provider.hpp"
#include "zandrelo/records/vocabulary.hpp"
#include "zandrelo/vocabulary/vocabulary_file.hpp"

namespace zandrelo::pipeline {

// The personal vocabulary of one command.
struct LoadedVocabulary {
  records::Vocabolario vocabolario;                               // empty when it did not read
  std::optional<vocabulary::VocabularyFileError> unreadable;      // why it did not
};

// Reads the vocabulary file afresh; it is never cached between commands.
[[nodiscard]] LoadedVocabulary read_vocabulary(const std::optional<crypto::Key>& key,
                                               const std::optional<std::filesystem::path>& vocabulary_path);

// The dictionaries of one command.
struct ActiveDictionaries {
  dictionaries::DictionaryRegistry registry;  // the active loaded ones; an id loaded twice: the first
  std::vector<std::string> active_ids;        // the selection, in its order, repeats kept
};

// Takes the dictionary lock, then the active-id lock, and copies what is
// active; matching runs later, with no lock held.
[[nodiscard]] tl::expected<ActiveDictionaries, dictionaries::DictionaryLockFailed> active_dictionaries(
    dictionaries::DictionaryState& state);

// A name-recognition provider with its reason for being absent, owned, or
// borrowed from a caller that keeps it alive for as long as these sources.
class NameRecognition {
 public:
  explicit NameRecognition(ner::NerProviderSetup setup);
  [[nodiscard]] static NameRecognition borrowed(const ner::NerProviderSetup& setup);

  [[nodiscard]] const ner::NerProviderSetup& setup() const { return *setup_; }

 private:
  explicit NameRecognition(std::shared_ptr<const ner::NerProviderSetup> setup) : setup_(std::move(setup)) {}
  std::shared_ptr<const ner::NerProviderSetup> setup_;
};

struct DetectionSources {
  LoadedVocabulary vocabulary;
  ActiveDictionaries dictionaries;
  NameRecognition names;
};

}  // namespace zandrelo::pipeline
