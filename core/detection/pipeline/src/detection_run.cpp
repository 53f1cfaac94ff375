// The detection run: the sources in priority order, one merge.
#include "zandrelo/pipeline/detection_run.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "zandrelo/detection/engine.hpp"
#include "zandrelo/detection/fingerprint.hpp"
#include "zandrelo/dictionaries/loaded.hpp"
#include "zandrelo/dictionaries/matching.hpp"
#include "zandrelo/pipeline/merge.hpp"
#include "zandrelo/vocabulary/entries.hpp"
#include "zandrelo/vocabulary/matching.hpp"

namespace zandrelo::pipeline {

records::DetectionResult detect_entities(const DetectionSources& sources, std::string_view text) {
  std::vector<std::vector<records::DetectedEntity>> found;
  // The groups are pushed in priority order: rules, vocabulary, dictionaries, and names only when
  // the provider answered, so the merge may see three or four groups.
  found.push_back(detection::detect_with_rules(text).entities);

  const auto& voci = sources.vocabulary.vocabolario.voci;
  found.push_back(vocabulary::find_vocabulary_matches(voci, text));

  const auto& registry = sources.dictionaries.registry;
  std::vector<std::string> used;
  // used starts as every registered id, in the registry's ascending order.
  for (std::string_view id : registry.ids()) used.emplace_back(id);
  std::vector<std::string> missing;
  {
    // The views point into used and are scoped so none outlives the erasures below.
    std::vector<std::string_view> used_views(used.begin(), used.end());
    // missing is computed against the full registry, before any id leaves used, so the
    // unregistered active ids come first.
    missing = dictionaries::missing_dictionary_ids(sources.dictionaries.active_ids, used_views);
  }
  auto matches = dictionaries::match_dictionary_patterns(registry, text);
  // Each dictionary that was not fully applied moves from used to the end of missing.
  for (std::string& id : matches.unapplied_dictionaries()) {
    used.erase(std::remove(used.begin(), used.end(), id), used.end());
    missing.push_back(std::move(id));
  }
  found.push_back(std::move(matches.entities));

  records::DetectionResult result;
  const ner::NerProviderSetup& names = sources.names.setup();
  // Without a reason, an unavailable provider gets kNerNotActiveText; a failed call gets the
  // error's message, and the other groups are still merged.
  if (names.unavailable_reason) {
    result.ner_error = *names.unavailable_reason;
  } else if (!names.provider->is_available()) {
    result.ner_error = std::string(kNerNotActiveText);
  } else if (auto named = names.provider->detect(text); named) {
    found.push_back(std::move(*named));
    result.ner_ran = true;
  } else {
    result.ner_error = named.error().message();
  }
  result.ner_model = names.provider->model_name();
  result.ner_license = names.provider->model_license();

  result.entities = merge_in_priority_order(std::move(found));
  // dictionaries_used must be copied before used is moved into the coverage.
  result.dictionaries_used = used;
  result.coverage.dizionari_usati = std::move(used);
  result.coverage.dizionari_mancanti = std::move(missing);
  result.coverage.ner_attivo = result.ner_ran;
  result.coverage.ner_modello = result.ner_model;
  // Only enabled terms are counted, not every term in the vocabulary.
  result.coverage.voci_vocabolario = vocabulary::enabled_vocabulary_entries(voci).size();
  result.coverage.impronta_testo = detection::text_fingerprint(text);
  return result;
}

}  // namespace zandrelo::pipeline
