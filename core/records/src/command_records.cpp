/*
 * Gives each command result record its JSON writer by handing the record to the shared
 * write_record routine, so every result's member order, escaping and number form follow one path.
 * DictionaryInfo also gets a list writer; the other records here are written singly.
 */
#include "zandrelo/records/command_records.hpp"

namespace zandrelo::records {

void DictionaryInfo::to_json(std::string& out) const { write_record(*this, out); }

// The list form is handed whole to write_record_list rather than looping over to_json here.
void DictionaryInfo::list_to_json(std::span<const DictionaryInfo> list, std::string& out) {
  write_record_list(list, out);
}

void ScanFinding::to_json(std::string& out) const { write_record(*this, out); }

void StorageStatus::to_json(std::string& out) const { write_record(*this, out); }

void ScanResult::to_json(std::string& out) const { write_record(*this, out); }

void ProtectResult::to_json(std::string& out) const { write_record(*this, out); }

void RestoreResult::to_json(std::string& out) const { write_record(*this, out); }

void LoadedDocument::to_json(std::string& out) const { write_record(*this, out); }

void DetectionResult::to_json(std::string& out) const { write_record(*this, out); }

}  // namespace zandrelo::records
