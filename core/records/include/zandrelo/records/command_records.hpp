// zandrelo/records/command_records.hpp — two answer records of the command
// layer whose writers the list writers here call. They live with the records
// so that this library never depends on the command layer.
//
//   DictionaryInfo: {"id","name","version","description","language","pattern_count","enabled"}
//   ScanFinding:    {"category","value","start","end","severity"}
#pragma once

#include <cstdint>
#include <span>
#include <string>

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
};

struct ScanFinding {
  std::string category;
  std::string value;
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  std::string severity;

  bool operator==(const ScanFinding&) const = default;
  void to_json(std::string& out) const;
};

}  // namespace zandrelo::records
