#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "zandrelo/leak_scanner/leak_scanner.hpp"

namespace {

using namespace zandrelo;

// Each identifier with each separator that extracted text carries between
// its groups, and with invisible characters inside: the check blocks, and
// reports the identifier's category over the identifier's span.
struct Identifier {
  std::string_view name;
  std::vector<std::string_view> groups;
  std::string_view kind;
};

const Identifier kIdentifiers[] = {
    {"codice_fiscale", {"RSS", "MRA", "85M01", "H501Q"}, "CodiceFiscale"},
    {"iban", {"IT60", "X054", "2811", "1010", "0000", "0123", "456"}, "Iban"},
    {"card", {"4111", "1111", "1111", "1111"}, "CartaCredito"},
    {"partita_iva", {"12345", "678903"}, "PartitaIva"},
    {"mobile", {"333", "123", "4567"}, "Telefono"},
    {"landline", {"02", "1234", "5678"}, "Telefono"},
};

struct Separator {
  std::string_view name;
  std::string_view bytes;
};

const Separator kSeparators[] = {
    {"no_break_space", "\u00A0"},   {"figure_space", "\u2007"},        {"narrow_no_break_space", "\u202F"},
    {"line_separator", "\u2028"},   {"paragraph_separator", "\u2029"}, {"next_line", "\u0085"},
    {"vertical_tab", "\v"},         {"form_feed", "\f"},               {"zero_width_space", "\u200B"},
    {"soft_hyphen", "\u00AD"},      {"word_joiner", "\u2060"},
};

struct Case {
  std::string name;
  std::string text;
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  std::string_view kind;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::vector<Case> every_separator_in_every_identifier() {
  std::vector<Case> cases;
  const std::string before = "Risposta per [PERSONA_1]: ";
  for (const Identifier& id : kIdentifiers) {
    for (const Separator& s : kSeparators) {
      std::string value;
      for (std::size_t i = 0; i < id.groups.size(); ++i) value.append(i > 0 ? s.bytes : "").append(id.groups[i]);
      cases.push_back({std::string(id.name) + "_" + std::string(s.name), before + value + " fine.", before.size(),
                       before.size() + value.size(), id.kind});
    }
  }
  return cases;
}

class SeparatorInsideIdentifier : public ::testing::TestWithParam<Case> {};

TEST_P(SeparatorInsideIdentifier, Blocks) {
  const Case& c = GetParam();
  const auto report = leak_scanner::scan_text_for_leaks(c.text);
  EXPECT_TRUE(report.blocked);
  const auto whole = std::find_if(report.findings.begin(), report.findings.end(), [&](const auto& f) {
    return f.kind == c.kind && f.start == c.start && f.end == c.end && f.severity == 2;
  });
  EXPECT_NE(whole, report.findings.end());
}

INSTANTIATE_TEST_SUITE_P(Each, SeparatorInsideIdentifier,
                         ::testing::ValuesIn(every_separator_in_every_identifier()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
