#include "zandrelo/detection/engine.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <utility>

#include "machine_text.hpp"
#include "rule_search.hpp"
#include "zandrelo/detection/selection.hpp"

namespace zandrelo::detection {

bool rule_priority_less(const records::DetectedEntity& a, const records::DetectedEntity& b) {
  const auto length_a = a.end - a.start;
  const auto length_b = b.end - b.start;
  if (length_a != length_b) return length_a > length_b;
  if (a.deterministically_validated != b.deterministically_validated) return a.deterministically_validated;
  if (a.start != b.start) return a.start < b.start;
  return records::name_of(a.category) < records::name_of(b.category);
}

namespace {

// Each category's place among the categories ordered by name, bytewise: the
// fourth key of the priority as one small number.
std::array<std::uint8_t, records::kEntityCategoryCount> category_name_ranks() {
  std::array<std::uint8_t, records::kEntityCategoryCount> by_name{};
  std::iota(by_name.begin(), by_name.end(), std::uint8_t{0});
  std::sort(by_name.begin(), by_name.end(), [](std::uint8_t a, std::uint8_t b) {
    return records::name_of(static_cast<records::EntityCategory>(a)) <
           records::name_of(static_cast<records::EntityCategory>(b));
  });
  std::array<std::uint8_t, records::kEntityCategoryCount> rank{};
  for (std::size_t i = 0; i < by_name.size(); ++i) rank[by_name[i]] = static_cast<std::uint8_t>(i);
  return rank;
}

// The four priority keys of one candidate and its place in gathering order,
// packed so that the ordering reads no entity: sorting these by all five
// fields is the stable sort by priority.
struct PriorityKey {
  std::uint64_t length;
  std::uint64_t start;
  std::uint32_t index;
  std::uint8_t unvalidated;  // 0 goes first
  std::uint8_t name_rank;

  bool operator<(const PriorityKey& o) const {
    if (length != o.length) return length > o.length;
    if (unvalidated != o.unvalidated) return unvalidated < o.unvalidated;
    if (start != o.start) return start < o.start;
    if (name_rank != o.name_rank) return name_rank < o.name_rank;
    return index < o.index;
  }
};

}  // namespace

std::vector<records::DetectedEntity> select_rule_candidates(std::vector<records::DetectedEntity> candidates) {
  // A stable sort by start and then a stable sort by priority leave
  // candidates equal in all four priority keys in gathering order (equal
  // keys mean equal starts, which the first sort does not reorder). Sorting
  // the keys with the gathering index as a last key gives that order
  // without moving whole entities around.
  static const auto ranks = category_name_ranks();
  std::vector<PriorityKey> keys;
  keys.reserve(candidates.size());
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const auto& c = candidates[i];
    keys.push_back({c.end - c.start, c.start, static_cast<std::uint32_t>(i),
                    static_cast<std::uint8_t>(c.deterministically_validated ? 0 : 1),
                    ranks[static_cast<std::size_t>(c.category)]});
  }
  std::sort(keys.begin(), keys.end());
  std::vector<std::size_t> order;
  order.reserve(keys.size());
  for (const PriorityKey& k : keys) order.push_back(k.index);
  return keep_non_overlapping(std::move(candidates), order);
}

namespace {

enum class RuleSet : std::uint8_t { All, Identifiers, MachineData };

RuleResult run_rules(std::string_view text, RuleSet set) {
  // Checked once for all the searches.
  const RuleText searched(text);
  std::vector<records::DetectedEntity> candidates;
  bool incomplete = false;
  // Each rule's list is moved in and released at once, so at most one
  // rule's list stands beside the candidates.
  const auto gather = [&](RuleResult found) {
    incomplete = incomplete || found.incomplete;
    candidates.insert(candidates.end(), std::make_move_iterator(found.entities.begin()),
                      std::make_move_iterator(found.entities.end()));
  };
  const auto selected = [&] { return RuleResult{select_rule_candidates(std::move(candidates)), incomplete}; };

  if (set != RuleSet::MachineData) {
    gather(detect_codice_fiscale(searched));
    gather(detect_partita_iva(searched));
    gather(detect_iban(searched));
    // The e-mail and PEC rules share a pattern: one search serves both.
    auto addresses = detect_email_and_pec(searched);
    gather(std::move(addresses.email));
    gather(std::move(addresses.pec));
    gather(detect_telefono(searched));
    gather(detect_cap(searched));
    gather(detect_carta_credito(searched));
    gather(detect_indirizzo(searched));
    gather(detect_numero_civico(searched));
    gather(detect_conto_corrente(searched));
    gather(detect_coordinate_bancarie(searched));
    gather(detect_importo(searched));
    // One pass finds the cue words that the personal-data rules read.
    const std::vector<Cue> cues = find_personal_cues(text);
    const auto births = read_birth_phrases(text, cues);
    gather(detect_data_nascita(searched, births));
    gather(detect_eta(searched, cues));
    gather(detect_luogo_nascita(searched, births));
    gather(detect_genere(searched, cues));
    gather(detect_nazionalita(searched, cues));
    gather(detect_provincia(searched, cues));
  }
  if (set != RuleSet::MachineData) {
    auto separated = detect_across_separators(searched, set == RuleSet::All);
    gather(std::move(separated.groups));
    gather(std::move(separated.partite_iva));
  }
  if (set == RuleSet::Identifiers) return selected();
  const MachineText machine(text);
  gather(detect_indirizzo_ip(searched, machine));
  auto secrets = detect_secrets(searched, machine);
  gather(std::move(secrets.api_key));
  gather(std::move(secrets.token));
  gather(std::move(secrets.secret));
  gather(std::move(secrets.password));
  gather(detect_url_privato(searched, machine));
  gather(detect_hostname(searched, machine));
  gather(detect_identificativo_dispositivo(searched, machine));
  gather(detect_password_in_prose(searched));
  return selected();
}

}  // namespace

RuleResult detect_with_rules(std::string_view text) { return run_rules(text, RuleSet::All); }

RuleResult detect_with_identifier_rules(std::string_view text) { return run_rules(text, RuleSet::Identifiers); }

RuleResult detect_with_machine_data_rules(std::string_view text) { return run_rules(text, RuleSet::MachineData); }

}  // namespace zandrelo::detection
