// The JSON text reader on arbitrary bytes: it must never crash, and a text it
// accepts must come back from its own compact form as the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "zandrelo/json/value.hpp"
#include "zandrelo/records/entity.hpp"
#include "zandrelo/records/json_fields.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  using namespace zandrelo;

  if (auto v = json::parse_value(text)) {
    std::string once;
    json::write_value(*v, once);
    auto again = json::parse_value(once);
    if (!again) std::abort();
    std::string twice;
    json::write_value(*again, twice);
    if (once != twice) std::abort();
    if (v->is_array()) (void)records::DetectedEntity::list_from_json_value(v->as_array());
  }
  // The record text reader walks the same bytes with its own rules.
  (void)records::read_record_text<records::DetectedEntity>(text);
  return 0;
}
