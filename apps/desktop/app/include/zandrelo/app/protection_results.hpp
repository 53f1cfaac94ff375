// zandrelo/app/protection_results.hpp — the answers of the protection
// commands, written as compact JSON with their keys in this order.
//
//   ProtectResult  {"protected_text","session_id","mapping_cifrato"}
//   RestoreResult  {"status","restored_text","placeholders_in_mapping","placeholders_restored",
//                   "missing_placeholders","altered_placeholders"}
//   ScanResult     {"blocked","risk","residual_count","findings_count","findings"}
// An absent optional text is written as null; the key is always there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "zandrelo/records/command_records.hpp"

namespace zandrelo::app {

struct ProtectResult {
  std::string protected_text;
  std::optional<std::string> session_id;       // pseudonymize only
  std::optional<std::string> mapping_cifrato;  // pseudonymize only

  bool operator==(const ProtectResult&) const = default;
  void to_json(std::string& out) const;
};

struct RestoreResult {
  std::string status;
  std::optional<std::string> restored_text;  // exactly when status is "ok"
  std::uint64_t placeholders_in_mapping = 0;
  std::uint64_t placeholders_restored = 0;
  std::vector<std::string> missing_placeholders;
  std::vector<std::string> altered_placeholders;

  bool operator==(const RestoreResult&) const = default;
  void to_json(std::string& out) const;
};

struct ScanResult {
  bool blocked = false;
  std::string risk;
  std::uint64_t residual_count = 0;
  std::uint64_t findings_count = 0;
  std::vector<records::ScanFinding> findings;

  bool operator==(const ScanResult&) const = default;
  void to_json(std::string& out) const;
};

}  // namespace zandrelo::app
