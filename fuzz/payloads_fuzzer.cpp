// The plaintexts beneath the encryption of vocabolario.enc and
// preferenze.enc, on arbitrary bytes: a text that reads must come back the
// same through its own writer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "zandrelo/records/vocabulary.hpp"
#include "zandrelo/storage/preferences.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zandrelo;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto vocabulary = records::Vocabolario::from_json_text(text)) {
    std::string once;
    vocabulary->to_json(once);
    auto again = records::Vocabolario::from_json_text(once);
    if (!again || !(*again == *vocabulary)) std::abort();
  } else {
    (void)vocabulary.error().text();
  }
  if (auto preferences = storage::Preferenze::from_json_text(text)) {
    std::string once;
    preferences->to_json(once);
    auto again = storage::Preferenze::from_json_text(once);
    if (!again || !(*again == *preferences)) std::abort();
  }
  return 0;
}
