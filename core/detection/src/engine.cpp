#include "zandrelo/detection/engine.hpp"

#include <algorithm>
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

std::vector<records::DetectedEntity> select_rule_candidates(std::vector<records::DetectedEntity> candidates) {
  // A stable sort by start and then a stable sort by priority leave
  // candidates equal in all four priority keys in gathering order (equal
  // keys mean equal starts, which the first sort does not reorder). One
  // stable sort of indices, in gathering order, by priority gives that
  // order without moving whole entities around.
  std::vector<std::size_t> order(candidates.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return rule_priority_less(candidates[a], candidates[b]); });
  return keep_non_overlapping(std::move(candidates), order);
}

namespace {

enum class RuleSet : std::uint8_t { All, Identifiers, MachineData };

RuleResult run_rules(std::string_view text, RuleSet set) {
  // Checked once for all the searches.
  const RuleText searched(text);
  std::vector<records::DetectedEntity> candidates;
  bool incomplete = false;
  const auto gather = [&](RuleResult found) {
    incomplete = incomplete || found.incomplete;
    candidates.insert(candidates.end(), std::make_move_iterator(found.entities.begin()),
                      std::make_move_iterator(found.entities.end()));
  };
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
  if (set == RuleSet::Identifiers) return RuleResult{select_rule_candidates(std::move(candidates)), incomplete};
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
  return RuleResult{select_rule_candidates(std::move(candidates)), incomplete};
}

}  // namespace

RuleResult detect_with_rules(std::string_view text) { return run_rules(text, RuleSet::All); }

RuleResult detect_with_identifier_rules(std::string_view text) { return run_rules(text, RuleSet::Identifiers); }

RuleResult detect_with_machine_data_rules(std::string_view text) { return run_rules(text, RuleSet::MachineData); }

}  // namespace zandrelo::detection
