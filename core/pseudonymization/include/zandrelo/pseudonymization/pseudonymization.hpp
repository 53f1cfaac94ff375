// zandrelo/pseudonymization/pseudonymization.hpp — reversible protection.
//
// A text goes out with numbered placeholders and comes back with its
// original values:
//
//   auto p = pseudonymise_text(text, entities);          // pseudonymise.hpp
//   send(p.protected_text);                              // "[PERSONA_1] scrive a [CITTA_1]"
//   keep(p.mapping);                                     // placeholder -> original value
//   ...
//   auto r = restore_placeholders(ai_answer, p.mapping); // restore.hpp
//   show(r.restored_text, r.altered, r.unknown);
//
// pseudonymise.hpp   pseudonymise_text, next_placeholder: the placeholder
//                    form "[" label "_" n "]", one per value, numbered per
//                    label in reading order
// restore.hpp        restore_placeholders: every placeholder of the answer,
//                    in any form an assistant writes it, in one pass; the
//                    lists of missing, altered, unknown and used ones
//
// Entities are cut from the end of the text by the rule pseudonymisation
// shares with anonymisation (zandrelo/replacement/entity_replacement.hpp).
// Nothing here fails, reads or writes state, or keeps anything between
// calls: every function may run on any thread at the same time.
#pragma once

#include "zandrelo/pseudonymization/pseudonymise.hpp"
#include "zandrelo/pseudonymization/restore.hpp"
