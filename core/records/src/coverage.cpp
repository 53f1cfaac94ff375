/*
 * Connects CoperturaScansione to the generic record routines: it writes through write_record and
 * reads either an object, by key, or an array, by position.
 */
#include "zandrelo/records/coverage.hpp"

namespace zandrelo::records {

void CoperturaScansione::to_json(std::string& out) const { write_record(*this, out); }

tl::expected<CoperturaScansione, json::Error> CoperturaScansione::from_json_object(const json::Object& members) {
  return record_from_object<CoperturaScansione>(members);
}

tl::expected<CoperturaScansione, json::Error> CoperturaScansione::from_json_array(const json::Array& elements) {
  return record_from_array<CoperturaScansione>(elements);
}

}  // namespace zandrelo::records
