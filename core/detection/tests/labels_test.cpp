/*
 * Checks placeholder_label for every entity category against two rules. Categories in a shared
 * group take the group's word, such as PERSONA or EMAIL, and every other category takes its own
 * name in capitals with underscores. A fixed table pins some labels by value. A last test checks
 * that the JSON form of an entity writes the same category name that name_of gives.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "zandrelo/detection/labels.hpp"

namespace {

using namespace zandrelo;
using detection::placeholder_label;
using records::EntityCategory;

// "NumeroContratto" -> "NUMERO_CONTRATTO": what every label not shared is.
std::string capitals_with_underscores(std::string_view name) {
  // Works byte by byte on ASCII only. Bytes other than a to z are copied unchanged, so digits and
  // underscores pass through.
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    // An underscore goes before each capital except the first byte. So "ApiKey" becomes "API_KEY",
    // not "_API_KEY".
    if (i > 0 && c >= 'A' && c <= 'Z') out.push_back('_');
    out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  return out;
}

// The test's own copy of which categories share a label. An empty view means "no shared label" and
// sends the category to the capitals rule.
std::string_view shared_label(EntityCategory c) {
  switch (c) {
    case EntityCategory::Nome:
    case EntityCategory::Cognome:
    case EntityCategory::NomeCompleto:
    case EntityCategory::Eta:
    case EntityCategory::Genere:
    case EntityCategory::DataNascita:
    case EntityCategory::LuogoNascita:
    case EntityCategory::Nazionalita: return "PERSONA";
    case EntityCategory::Indirizzo:
    case EntityCategory::Via:
    case EntityCategory::NumeroCivico: return "INDIRIZZO";
    case EntityCategory::Telefono:
    case EntityCategory::Cellulare:
    case EntityCategory::Fax: return "TELEFONO";
    case EntityCategory::Email:
    case EntityCategory::Pec: return "EMAIL";
    default: return "";
  }
}

// Walks every index from 0 to kEntityCategoryCount - 1 and casts it to a category, which relies on
// the enum values being contiguous from zero. SCOPED_TRACE puts the category name on any failure.
TEST(PlaceholderLabel, SharedByGroupsOtherwiseTheNameInCapitals) {
  std::set<std::string_view> own_labels;
  for (std::size_t i = 0; i < records::kEntityCategoryCount; ++i) {
    const auto c = static_cast<EntityCategory>(i);
    SCOPED_TRACE(std::string(records::name_of(c)));
    const std::string_view shared = shared_label(c);
    if (!shared.empty()) {
      EXPECT_EQ(placeholder_label(c), shared);
    } else {
      EXPECT_EQ(placeholder_label(c), capitals_with_underscores(records::name_of(c)));
      // Labels that are not shared must also be distinct. A second category yielding the same text
      // would make insert return false.
      EXPECT_TRUE(own_labels.insert(placeholder_label(c)).second) << "label used twice";
    }
  }
}

// A fixed expectation used alongside the rule-based test above, so the labels that must not drift
// are also pinned as literal text.
struct Case {
  std::string_view name;
  EntityCategory category;
  std::string_view label;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Label : public ::testing::TestWithParam<Case> {};

TEST_P(Label, IsTheFixedText) { EXPECT_EQ(placeholder_label(GetParam().category), GetParam().label); }

// "indirizzo_ip_is_not_indirizzo" guards against IndirizzoIp being folded into the INDIRIZZO
// group, since its name starts with the same word.
const Case kLabels[] = {
    {"carta_credito_same_word_as_its_rule", EntityCategory::CartaCredito, "CARTA_CREDITO"},
    {"nome", EntityCategory::Nome, "PERSONA"},
    {"nome_completo", EntityCategory::NomeCompleto, "PERSONA"},
    {"nazionalita", EntityCategory::Nazionalita, "PERSONA"},
    {"pec_shares_email", EntityCategory::Pec, "EMAIL"},
    {"fax_shares_telefono", EntityCategory::Fax, "TELEFONO"},
    {"indirizzo_ip_is_not_indirizzo", EntityCategory::IndirizzoIp, "INDIRIZZO_IP"},
    {"api_key", EntityCategory::ApiKey, "API_KEY"},
    {"identificativo_dispositivo", EntityCategory::IdentificativoDispositivo, "IDENTIFICATIVO_DISPOSITIVO"},
    {"numero_contratto_last", EntityCategory::NumeroContratto, "NUMERO_CONTRATTO"},
};

INSTANTIATE_TEST_SUITE_P(PlaceholderLabel, Label, ::testing::ValuesIn(kLabels),
                         [](const auto& info) { return std::string(info.param.name); });

// Only checks that the "category":"<name>" pair appears somewhere in the JSON, not its position or
// the other fields. A default-constructed entity is enough for that.
TEST(CategoryName, IsWhatTheJsonFormWrites) {
  for (std::size_t i = 0; i < records::kEntityCategoryCount; ++i) {
    records::DetectedEntity e;
    e.category = static_cast<EntityCategory>(i);
    std::string out;
    e.to_json(out);
    EXPECT_NE(out.find("\"category\":\"" + std::string(records::name_of(e.category)) + "\""), std::string::npos)
        << out;
  }
}

}  // namespace
