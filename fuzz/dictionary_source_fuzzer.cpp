// The dictionary source reader and compiler on arbitrary bytes, and the
// matching of what compiles over the input itself and a sample text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "zandrelo/dictionaries/dictionaries.hpp"
#include "zandrelo/dictionaries/source.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zandrelo;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto compiled = dictionaries::parse_dictionary_source(text);
  if (!compiled) {
    (void)compiled.error().message();
    return 0;
  }
  dictionaries::DictionaryRegistry registry;
  if (!dictionaries::register_dictionary(registry, std::move(*compiled))) return 0;
  (void)dictionaries::match_dictionary_patterns(registry, text);
  (void)dictionaries::match_dictionary_patterns(
      registry, "Il paziente Mario Rossi, codice RSSMRA80A01H501U, ricoverato il 12/03/2024 presso ACME s.r.l.");
  return 0;
}
