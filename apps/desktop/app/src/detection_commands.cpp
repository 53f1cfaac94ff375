// Detection commands: every source over one text, merged into the list the
// user reviews, with what the run covered; and whether such a run is still
// current.
//
// Merge order is priority: rules, then the personal vocabulary, then the
// active dictionaries, then name recognition. A hit that overlaps anything
// already in the list is dropped whole, whichever is longer; hits that only
// touch both stay. One exception: a vocabulary or dictionary hit that
// strictly contains every earlier entity it overlaps replaces them, unless
// one is a checked codice fiscale, partita IVA, IBAN or card. Otherwise a
// cued pattern ("R.G. n. 12345/2023", a 20-digit health-card number) would
// lose to the postal code or partita IVA candidate inside it and leave the
// rest of the number in clear. The list is not sorted again: each group
// keeps the order its source gave, a replacing hit taking its place in its
// own group.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "error_texts.hpp"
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

// A rule hit that a dictionary or vocabulary hit wholly contains may give
// way to it, except these: a checked identifier is never swallowed.
bool is_checked_identifier(const records::DetectedEntity& e) {
  using records::EntityCategory;
  if (!e.deterministically_validated) return false;
  switch (e.category) {
    case EntityCategory::CodiceFiscale:
    case EntityCategory::PartitaIva:
    case EntityCategory::Iban:
    case EntityCategory::CartaCredito:
      return true;
    default:
      return false;
  }
}

// The entity list under construction, with its spans indexed so each new
// hit is judged in O(log n) (plus the entities it replaces); the result is
// the one that comparing it with every kept entity gives (kept.start <
// hit.end && hit.start < kept.end). Kept non-empty spans never overlap, so
// ordered by start their ends ascend too: the ones overlapping a hit are one
// run of that order. A kept empty span at p overlaps exactly the hits with
// start < p < end.
class MergedEntities {
 public:
  // What a hit overlapping kept entities does.
  enum class Overlap : std::uint8_t {
    Drop,     // it is dropped, whichever is longer
    Replace,  // it replaces them when it strictly contains every one and none is a checked identifier
  };

  explicit MergedEntities(std::vector<records::DetectedEntity> first) : list_(std::move(first)) {
    for (std::size_t i = 0; i < list_.size(); ++i) index(i);
  }

  void merge(std::vector<records::DetectedEntity> hits, Overlap rule) {
    for (auto& hit : hits) {
      const std::vector<std::size_t> overlapped = overlapping(hit);
      if (!overlapped.empty()) {
        if (rule == Overlap::Drop || !replaces_all(hit, overlapped)) continue;
        for (std::size_t i : overlapped) unindex(i);
      }
      list_.push_back(std::move(hit));
      index(list_.size() - 1);
    }
  }

  std::vector<records::DetectedEntity> take() {
    std::vector<records::DetectedEntity> out;
    out.reserve(list_.size());
    for (std::size_t i = 0; i < list_.size(); ++i) {
      if (!removed_.contains(i)) out.push_back(std::move(list_[i]));
    }
    return out;
  }

 private:
  // The kept entities the hit overlaps (positions in list_).
  std::vector<std::size_t> overlapping(const records::DetectedEntity& hit) const {
    std::vector<std::size_t> out;
    auto it = spans_.lower_bound(hit.start);
    if (it != spans_.begin() && std::prev(it)->second.end > hit.start) --it;
    for (; it != spans_.end() && it->first < hit.end; ++it) {
      if (it->second.end > hit.start) out.push_back(it->second.at);
    }
    for (auto p = points_.upper_bound({hit.start, SIZE_MAX}); p != points_.end() && p->first < hit.end; ++p) {
      out.push_back(p->second);
    }
    return out;
  }

  bool replaces_all(const records::DetectedEntity& hit, const std::vector<std::size_t>& overlapped) const {
    return std::all_of(overlapped.begin(), overlapped.end(), [&](std::size_t i) {
      const auto& kept = list_[i];
      const bool strictly_inside =
          hit.start <= kept.start && kept.end <= hit.end && hit.end - hit.start > kept.end - kept.start;
      return strictly_inside && !is_checked_identifier(kept);
    });
  }

  void index(std::size_t i) {
    const auto& e = list_[i];
    if (e.start < e.end) {
      spans_.emplace(e.start, Kept{e.end, i});
    } else {
      points_.emplace(e.start, i);
    }
  }

  void unindex(std::size_t i) {
    const auto& e = list_[i];
    if (e.start < e.end) {
      spans_.erase(e.start);
    } else {
      points_.erase({e.start, i});
    }
    removed_.insert(i);
  }

  struct Kept {
    std::uint64_t end;
    std::size_t at;  // position in list_
  };

  std::vector<records::DetectedEntity> list_;
  std::map<std::uint64_t, Kept> spans_;                     // start -> kept non-empty span
  std::set<std::pair<std::uint64_t, std::size_t>> points_;  // kept empty spans: where, position
  std::set<std::size_t> removed_;                           // replaced, left out of the answer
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
    diagnostic_line(vocabulary_unreadable_line(vocabulary.error().message()));
    vocabulary = records::Vocabolario{};
  }
  const std::uint64_t enabled_terms = vocabulary::enabled_vocabulary_entries(vocabulary->voci).size();
  merged.merge(vocabulary::find_vocabulary_matches(vocabulary->voci, text), MergedEntities::Overlap::Replace);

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
  merged.merge(std::move(matches.entities), MergedEntities::Overlap::Replace);

  // 8. Name recognition, built afresh, with no lock held.
  records::DetectionResult result;
  {
    const ner::NerProviderSetup setup = ner::build_ner_provider(c.app);
    if (setup.unavailable_reason) {
      result.ner_error = *setup.unavailable_reason;
    } else if (!setup.provider->is_available()) {
      result.ner_error = std::string(kNerNotActiveText);
    } else if (auto names = setup.provider->detect(text); names) {
      merged.merge(std::move(*names), MergedEntities::Overlap::Drop);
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
