/*
 * Connects DocumentStatus, StoredDocument and ListedDocument to the shared JSON record templates.
 * The status is written as a JSON string holding its name. It is read back either from a bare name
 * or from an already parsed value. Documents are written one at a time or as a list, and
 * StoredDocument is read from a parsed object or from a positional array.
 */
#include "zandrelo/records/stored_document.hpp"

namespace zandrelo::records {

// name_of gives the variant name, and write_json_string escapes and quotes it, so status_from_name
// reads back exactly what is written here.
void status_to_json(DocumentStatus status, std::string& out) { json::write_json_string(name_of(status), out); }

tl::expected<DocumentStatus, json::Error> status_from_name(std::string_view name) {
  return enum_from_name<DocumentStatus>(name);
}

tl::expected<DocumentStatus, json::Error> status_from_json_value(const json::Value& value) {
  return enum_from_value<DocumentStatus>(value);
}

void StoredDocument::to_json(std::string& out) const { write_record(*this, out); }

void StoredDocument::list_to_json(std::span<const StoredDocument> list, std::string& out) {
  write_record_list(list, out);
}

tl::expected<StoredDocument, json::Error> StoredDocument::from_json_object(const json::Object& members) {
  return record_from_object<StoredDocument>(members);
}

tl::expected<StoredDocument, json::Error> StoredDocument::from_json_array(const json::Array& elements) {
  return record_from_array<StoredDocument>(elements);
}

void ListedDocument::list_to_json(std::span<const ListedDocument> list, std::string& out) {
  write_record_list(list, out);
}

}  // namespace zandrelo::records
