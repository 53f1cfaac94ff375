// zandrelo/records/command_records.hpp — the records that exist only as
// command answers. They live with the records so that the command layer and
// the libraries below it (which fill some of them) share one writer each,
// and this library never depends on the command layer.
//
// Each writer appends one compact object, keys in declared order, nothing
// left out: an absent optional text is null, an empty list "[]".
//
//   DictionaryInfo:  {"id","name","version","description","language","pattern_count","enabled"}
//   ScanFinding:     {"category","value","start","end","severity"}
//   StorageStatus:   {"available","key_source","error"}
//   ScanResult:      {"blocked","risk","residual_count","findings_count","findings"}
//   ProtectResult:   {"protected_text","session_id","mapping_cifrato"}
//   RestoreResult:   {"status","restored_text","placeholders_in_mapping","placeholders_restored",
//                     "missing_placeholders","altered_placeholders","unknown","used"}
//   PageReading:     {"page","method","confidence","low_confidence"}
//   LoadedDocument:  {"text","file_name","format","pages","pages_estimated","encoding","pages_read"}
//   DetectionResult: {"entities","ner_ran","ner_error","ner_model","ner_license","dictionaries_used","coverage"}
//
//   records::StorageStatus status{true, "keychain", std::nullopt};
//   std::string out;
//   status.to_json(out);   // {"available":true,"key_source":"keychain","error":null}
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "zandrelo/records/coverage.hpp"
#include "zandrelo/records/entity.hpp"
#include "zandrelo/records/json_fields.hpp"

namespace zandrelo::records {

struct DictionaryInfo {
  std::string id;
  std::string name;
  std::string version;
  std::string description;
  std::string language;
  std::uint64_t pattern_count = 0;
  bool enabled = false;

  bool operator==(const DictionaryInfo&) const = default;
  void to_json(std::string& out) const;
  // "[" each summary "," ... "]" (the dictionary-list answer).
  static void list_to_json(std::span<const DictionaryInfo> list, std::string& out);

  static constexpr FieldTable kFields{
      "struct DictionaryInfo",
      field("id", &DictionaryInfo::id),
      field("name", &DictionaryInfo::name),
      field("version", &DictionaryInfo::version),
      field("description", &DictionaryInfo::description),
      field("language", &DictionaryInfo::language),
      field("pattern_count", &DictionaryInfo::pattern_count),
      field("enabled", &DictionaryInfo::enabled)};
};

struct ScanFinding {
  std::string category;
  std::string value;
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  std::string severity;

  bool operator==(const ScanFinding&) const = default;
  void to_json(std::string& out) const;

  static constexpr FieldTable kFields{
      "struct ScanFinding",
      field("category", &ScanFinding::category),
      field("value", &ScanFinding::value),
      field("start", &ScanFinding::start),
      field("end", &ScanFinding::end),
      field("severity", &ScanFinding::severity)};
};

// `storage_status`: whether the documents database is usable this run.
struct StorageStatus {
  bool available = false;            // opened at start-up and its lock usable
  std::string key_source;            // "keychain", "file-locale" or "nessuna"
  std::optional<std::string> error;  // the start-up error, if any

  bool operator==(const StorageStatus&) const = default;
  void to_json(std::string& out) const;

  static constexpr FieldTable kFields{
      "struct StorageStatus",
      field("available", &StorageStatus::available),
      field("key_source", &StorageStatus::key_source),
      field("error", &StorageStatus::error)};
};

// `scan_leak`: the final check of a protected text.
struct ScanResult {
  bool blocked = false;  // copying and export must be refused
  std::string risk;      // "Basso", "Medio" or "Alto"
  std::uint64_t residual_count = 0;
  std::uint64_t findings_count = 0;
  std::vector<ScanFinding> findings;

  bool operator==(const ScanResult&) const = default;
  void to_json(std::string& out) const;

  static constexpr FieldTable kFields{
      "struct ScanResult",
      field("blocked", &ScanResult::blocked),
      field("risk", &ScanResult::risk),
      field("residual_count", &ScanResult::residual_count),
      field("findings_count", &ScanResult::findings_count),
      field("findings", &ScanResult::findings)};
};

// `protect_text`: the session and mapping are present in pseudonymise mode.
struct ProtectResult {
  std::string protected_text;
  std::optional<std::string> session_id;
  std::optional<std::string> mapping_cifrato;

  bool operator==(const ProtectResult&) const = default;
  void to_json(std::string& out) const;

  static constexpr FieldTable kFields{
      "struct ProtectResult",
      field("protected_text", &ProtectResult::protected_text),
      field("session_id", &ProtectResult::session_id),
      field("mapping_cifrato", &ProtectResult::mapping_cifrato)};
};

// `restore_response`: the outcome is in `status`; with an error code the
// text is absent, the counts 0 and the lists empty.
struct RestoreResult {
  std::string status;  // "ok" or a stable code such as "session_not_found"
  std::optional<std::string> restored_text;
  std::uint64_t placeholders_in_mapping = 0;
  std::uint64_t placeholders_restored = 0;
  std::vector<std::string> missing_placeholders;
  std::vector<std::string> altered_placeholders;
  std::vector<std::string> unknown;  // placeholders of the answer that the mapping does not hold
  std::vector<std::string> used;     // the mapping's placeholders the answer held

  bool operator==(const RestoreResult&) const = default;
  void to_json(std::string& out) const;

  static constexpr FieldTable kFields{
      "struct RestoreResult",
      field("status", &RestoreResult::status),
      field("restored_text", &RestoreResult::restored_text),
      field("placeholders_in_mapping", &RestoreResult::placeholders_in_mapping),
      field("placeholders_restored", &RestoreResult::placeholders_restored),
      field("missing_placeholders", &RestoreResult::missing_placeholders),
      field("altered_placeholders", &RestoreResult::altered_placeholders),
      field("unknown", &RestoreResult::unknown),
      field("used", &RestoreResult::used)};
};

// How one page of a loaded document was read.
struct PageReading {
  std::uint64_t page = 1;          // from 1
  std::string method;              // "testo" (its text layer) or "OCR"
  std::uint64_t confidence = 0;    // OCR's mean confidence, 0-100; 0 for "testo"
  bool low_confidence = false;     // an OCR page the user should check by eye

  bool operator==(const PageReading&) const = default;

  static constexpr FieldTable kFields{
      "struct PageReading",
      field("page", &PageReading::page),
      field("method", &PageReading::method),
      field("confidence", &PageReading::confidence),
      field("low_confidence", &PageReading::low_confidence)};
};

// `load_document`.
struct LoadedDocument {
  std::string text;
  std::string file_name;  // the path's last component, or "documento"
  std::string format;     // "txt", "docx", "pdf" or "image"
  std::uint64_t pages = 0;
  bool pages_estimated = false;
  // A text file's encoding ("UTF-8", "UTF-16LE", "UTF-16BE",
  // "Windows-1252"), shown beside the file; null for DOCX and PDF.
  std::optional<std::string> encoding;
  std::vector<PageReading> pages_read = {};  // PDF and images: every page; else empty

  bool operator==(const LoadedDocument&) const = default;
  void to_json(std::string& out) const;

  static constexpr FieldTable kFields{
      "struct LoadedDocument",
      field("text", &LoadedDocument::text),
      field("file_name", &LoadedDocument::file_name),
      field("format", &LoadedDocument::format),
      field("pages", &LoadedDocument::pages),
      field("pages_estimated", &LoadedDocument::pages_estimated),
      field("encoding", &LoadedDocument::encoding),
      field("pages_read", &LoadedDocument::pages_read)};
};

// `detect_entities`.
struct DetectionResult {
  std::vector<DetectedEntity> entities;
  bool ner_ran = false;                  // name recognition ran and answered
  std::optional<std::string> ner_error;  // why names were not searched, or how the search failed
  std::string ner_model;
  std::string ner_license;
  std::vector<std::string> dictionaries_used;
  CoperturaScansione coverage;

  bool operator==(const DetectionResult&) const = default;
  void to_json(std::string& out) const;

  static constexpr FieldTable kFields{
      "struct DetectionResult",
      field("entities", &DetectionResult::entities),
      field("ner_ran", &DetectionResult::ner_ran),
      field("ner_error", &DetectionResult::ner_error),
      field("ner_model", &DetectionResult::ner_model),
      field("ner_license", &DetectionResult::ner_license),
      field("dictionaries_used", &DetectionResult::dictionaries_used),
      field("coverage", &DetectionResult::coverage)};
};

}  // namespace zandrelo::records
