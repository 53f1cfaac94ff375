// Identifiers printed in groups and the characters that extracted text
// carries between the groups: the one table that detection's tests and
// the final check's tests both read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "zandrelo/records/entity.hpp"

namespace zandrelo::detection::testing {

struct GroupedIdentifier {
  std::string_view name;
  std::vector<std::string_view> groups;  // as printed, one separator between two groups
  records::EntityCategory category;
};

inline const std::vector<GroupedIdentifier>& grouped_identifiers() {
  using records::EntityCategory;
  static const std::vector<GroupedIdentifier> all = {
      {"codice_fiscale", {"RSS", "MRA", "85M01", "H501Q"}, EntityCategory::CodiceFiscale},
      {"iban", {"IT60", "X054", "2811", "1010", "0000", "0123", "456"}, EntityCategory::Iban},
      {"card", {"4111", "1111", "1111", "1111"}, EntityCategory::CartaCredito},
      {"partita_iva", {"12345", "678903"}, EntityCategory::PartitaIva},
      {"mobile", {"333", "123", "4567"}, EntityCategory::Telefono},
      {"landline", {"02", "1234", "5678"}, EntityCategory::Telefono},
      {"mobile_with_prefix", {"+39", "333", "1234567"}, EntityCategory::Telefono},
  };
  return all;
}

struct Separator {
  std::string_view name;
  std::string_view bytes;
};

// The spaces and breaks read as blanks.
inline const std::vector<Separator>& printed_separators() {
  static const std::vector<Separator> all = {
      {"no_break_space", "\u00A0"}, {"figure_space", "\u2007"},        {"narrow_no_break_space", "\u202F"},
      {"line_separator", "\u2028"}, {"paragraph_separator", "\u2029"}, {"next_line", "\u0085"},
      {"vertical_tab", "\v"},       {"form_feed", "\f"},
  };
  return all;
}

// Characters read as absent.
inline const std::vector<Separator>& invisible_characters() {
  static const std::vector<Separator> all = {
      {"zero_width_space", "\u200B"}, {"soft_hyphen", "\u00AD"}, {"word_joiner", "\u2060"},
      {"byte_order_mark", "\uFEFF"},  {"left_to_right_mark", "\u200E"},
  };
  return all;
}

inline std::string joined(const GroupedIdentifier& id, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < id.groups.size(); ++i) {
    if (i > 0) out.append(separator);
    out.append(id.groups[i]);
  }
  return out;
}

}  // namespace zandrelo::detection::testing
