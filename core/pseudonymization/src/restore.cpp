#include "zandrelo/pseudonymization/restore.hpp"

#include "restore_steps.hpp"

namespace zandrelo::pseudonymization {

RestoreOutcome restore_placeholders(std::string_view answer, const records::EntityMapping& mapping) {
  RestoreOutcome outcome;
  outcome.total = mapping.mappings.size();
  // Both walks give the same outcome; the one pass applies when it can
  // show so, and is linear in the answer and the mapping.
  if (!restore_in_one_pass(answer, mapping.mappings, outcome))
    restore_in_turn(std::string(answer), mapping.mappings, outcome);
  return outcome;
}

}  // namespace zandrelo::pseudonymization
