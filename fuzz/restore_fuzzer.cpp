// Restore of an arbitrary answer against a small mapping: never a crash,
// the counts add up, and every place of a form lies inside the answer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "zandrelo/pseudonymization/restore.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const zandrelo::records::EntityMapping mapping{{{"[PERSONA_1]", "Mario Rossi"},
                                                         {"[PERSONA_10]", "Anna Bianchi"},
                                                         {"[CODICE_FISCALE_1]", "RSSMRA80A01H501U"},
                                                         {"[A.B]", "altro"},
                                                         {"[]", "vuoto"}}};
  const std::string_view answer(reinterpret_cast<const char*>(data), size);
  const auto r = zandrelo::pseudonymization::restore_placeholders(answer, mapping);
  if (r.restored + r.missing.size() != r.total || r.used.size() > r.restored) std::abort();
  for (const auto& p : r.placed) {
    if (p.start > p.end || p.end > answer.size() || p.entry >= mapping.mappings.size()) std::abort();
  }
  return 0;
}
