// Detection commands: every source over one text, merged into the list the
// user reviews, with what the run covered; and whether such a run is still
// current.
//
// Merge order is priority: rules, then the personal vocabulary, then the
// active dictionaries, then name recognition. A hit that overlaps anything
// already in the list is dropped whole, whichever is longer; hits that only
// touch both stay. The list is not sorted again: each group keeps the
// order its source gave.
#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "zandrelo/app/command_table.hpp"
#include "zandrelo/app/diagnostics.hpp"
#include "zandrelo/app/storage_state.hpp"
#include "zandrelo/detection/engine.hpp"
#include "zandrelo/detection/fingerprint.hpp"
#include "zandrelo/detection/freshness.hpp"
#include "zandrelo/dictionaries/dictionary_state.hpp"
#include "zandrelo/dictionaries/loaded.hpp"
#include "zandrelo/dictionaries/matching.hpp"
#include "zandrelo/dictionaries/registry.hpp"
#include "zandrelo/ner/provider.hpp"
#include "zandrelo/records/command_records.hpp"
#include "zandrelo/vocabulary/entries.hpp"
#include "zandrelo/vocabulary/matching.hpp"
#include "zandrelo/vocabulary/vocabulary_file.hpp"

namespace zandrelo::app {

namespace {

inline constexpr std::string_view kNerInactive = "NER non attivo in questa build (solo regole deterministiche).";

// The entity list under construction, with its spans indexed so each new
// hit is judged in O(log n); the result is the one that comparing it with
// every kept entity gives (kept.start < hit.end && hit.start < kept.end).
// Kept non-empty spans never overlap, so ordered by start their ends ascend
// too: only the last one starting before the hit ends can reach into it. A
// kept empty span at p overlaps exactly the hits with start < p < end.
class MergedEntities {
 public:
  explicit MergedEntities(std::vector<records::DetectedEntity> first) : list_(std::move(first)) {
    for (const auto& e : list_) index(e);
  }

  void merge(std::vector<records::DetectedEntity> hits) {
    for (auto& hit : hits) {
      if (overlaps(hit)) continue;
      index(hit);
      list_.push_back(std::move(hit));
    }
  }

  std::vector<records::DetectedEntity> take() { return std::move(list_); }

 private:
  bool overlaps(const records::DetectedEntity& hit) const {
    auto after = spans_.lower_bound(hit.end);  // first kept span starting at or after the hit's end
    if (after != spans_.begin() && std::prev(after)->second > hit.start) return true;
    const auto point = points_.upper_bound(hit.start);
    return point != points_.end() && *point < hit.end;
  }

  void index(const records::DetectedEntity& e) {
    if (e.start < e.end) {
      spans_.emplace(e.start, e.end);
    } else {
      points_.insert(e.start);
    }
  }

  std::vector<records::DetectedEntity> list_;
  std::map<std::uint64_t, std::uint64_t> spans_;  // start -> end of kept non-empty spans
  std::set<std::uint64_t> points_;                // where kept empty spans stand
};

std::vector<std::string_view> views_of(const std::vector<std::string>& texts) {
  return {texts.begin(), texts.end()};
}

Answer detect_entities(const CommandContext& c) {
  auto args = read_arguments(c, Text{"text"}, Dictionaries{"dictState"}, Storage{"storage"});
  if (!args) return failure_answer(args.error());
  auto& [text, dictionaries_state, storage_ref] = *args;
  dictionaries::DictionaryState& dictionary_state = dictionaries_state;
  const StorageState& storage = storage_ref;

  // 1. Rules.
  MergedEntities merged(detection::detect_with_rules(text).entities);

  // 2. and 3. The personal vocabulary, read afresh.
  auto vocabulary = vocabulary::load_personal_vocabulary(storage.key(), storage.vocabulary_path());
  if (!vocabulary) {
    diagnostic_line("vocabolario personale non leggibile: " + without_quoted_strings(vocabulary.error()));
    vocabulary = records::Vocabolario{};
  }
  const std::uint64_t enabled_terms = vocabulary::enabled_vocabulary_entries(vocabulary->voci).size();
  merged.merge(vocabulary::find_vocabulary_matches(vocabulary->voci, text));

  // 4. The registry of the active dictionaries: copies share the compiled
  // programs, and matching runs after the locks are released.
  auto registry = dictionary_state.with_both([](const auto& loaded, const auto& active) {
    dictionaries::DictionaryRegistry r;
    for (const auto& d : loaded) {
      if (std::find(active.begin(), active.end(), d.info.id) != active.end()) {
        (void)dictionaries::register_dictionary(r, d.compiled);  // the same id twice: the first stays
      }
    }
    return r;
  });
  if (!registry) return internal_error_answer(registry.error().message());

  // 5. and 6.
  std::vector<std::string> used;
  for (std::string_view id : registry->ids()) used.emplace_back(id);
  auto active = dictionary_state.with_active_ids([](const auto& ids) { return ids; });
  const std::vector<std::string> active_ids = active ? std::move(*active) : std::vector<std::string>{};
  std::vector<std::string> missing = dictionaries::missing_dictionary_ids(active_ids, views_of(used));

  // 7. Dictionary hits. A dictionary with a pattern that hit the work bound
  // was not fully applied: it counts as missing, so the scan shows partial.
  auto matches = dictionaries::match_dictionary_patterns(*registry, text);
  for (std::string& id : matches.unapplied_dictionaries()) {
    used.erase(std::remove(used.begin(), used.end(), id), used.end());
    missing.push_back(std::move(id));
  }
  merged.merge(std::move(matches.entities));

  // 8. Name recognition, built afresh, with no lock held.
  records::DetectionResult result;
  {
    const ner::NerProviderSetup setup = ner::build_ner_provider(c.app);
    if (setup.unavailable_reason) {
      result.ner_error = *setup.unavailable_reason;
    } else if (!setup.provider->is_available()) {
      result.ner_error = std::string(kNerInactive);
    } else if (auto names = setup.provider->detect(text); names) {
      merged.merge(std::move(*names));
      result.ner_ran = true;
    } else {
      result.ner_error = names.error().message();
    }
    result.ner_model = setup.provider->model_name();
    result.ner_license = setup.provider->model_license();
  }

  // 9. and 10.
  result.entities = merged.take();
  result.dictionaries_used = used;
  result.coverage.dizionari_usati = std::move(used);
  result.coverage.dizionari_mancanti = std::move(missing);
  result.coverage.ner_attivo = result.ner_ran;
  result.coverage.ner_modello = result.ner_model;
  result.coverage.voci_vocabolario = enabled_terms;
  result.coverage.impronta_testo = detection::text_fingerprint(text);
  return record_answer(result);
}

Answer check_scan_freshness(const CommandContext& c) {
  auto args = read_arguments(c, Text{"text"}, Record<records::CoperturaScansione>{"coverage"},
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
