// Detection commands: every source over one text, merged into the list the
// user reviews, with what the run covered (zandrelo/pipeline); and whether
// such a run is still current.
#include <cstdint>
#include <string>
#include <vector>

#include "zandrelo/app/command_table.hpp"
#include "zandrelo/app/detection_sources.hpp"
#include "zandrelo/app/storage_state.hpp"
#include "zandrelo/detection/fingerprint.hpp"
#include "zandrelo/detection/freshness.hpp"
#include "zandrelo/dictionaries/dictionary_state.hpp"
#include "zandrelo/pipeline/detection_run.hpp"
#include "zandrelo/records/command_records.hpp"
#include "zandrelo/vocabulary/entries.hpp"
#include "zandrelo/vocabulary/vocabulary_file.hpp"

namespace zandrelo::app {

namespace {

Answer detect_entities(const CommandContext& c) {
  auto args = read_arguments(c, LimitedText{"text"}, Dictionaries{"dictState"}, Storage{"storage"});
  if (!args) return failure_answer(args.error());
  auto& [text, dictionaries_state, storage] = *args;
  const auto sources =
      detection_sources(c.app, storage.get(), dictionaries_state.get(), UnreadableVocabulary::Logged);
  if (!sources) return internal_error_answer(sources.error().message());
  return record_answer(pipeline::detect_entities(*sources, text));
}

Answer check_scan_freshness(const CommandContext& c) {
  auto args = read_arguments(c, LimitedText{"text"}, Record<records::CoperturaScansione>{"coverage"},
                             Dictionaries{"dictState"}, Storage{"storage"});
  if (!args) return failure_answer(args.error());
  auto& [text, coverage, dictionaries_state, storage_ref] = *args;
  const StorageState& storage = storage_ref;

  // A failed lock reads as no active dictionary.
  auto active = dictionaries_state.get().with_active_ids([](const auto& ids) { return ids; });
  const std::vector<std::string> active_ids = active ? std::move(*active) : std::vector<std::string>{};
  // An unreadable vocabulary counts 0, silently (detection logged it).
  auto vocabulary = vocabulary::load_personal_vocabulary(storage.key(), storage.vocabulary_path());
  const std::uint64_t enabled_terms = vocabulary ? vocabulary::enabled_vocabulary_entries(vocabulary->voci).size() : 0;

  return bool_answer(
      detection::coverage_matches(coverage, detection::text_fingerprint(text), active_ids, enabled_terms));
}

}  // namespace

std::span<const CommandEntry> detection_commands() {
  static constexpr CommandEntry kEntries[] = {
      {"detect_entities", &detect_entities},
      {"check_scan_freshness", &check_scan_freshness},
  };
  return kEntries;
}

}  // namespace zandrelo::app
