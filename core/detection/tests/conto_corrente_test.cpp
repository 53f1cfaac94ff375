#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zandrelo/detection/engine.hpp"
#include "zandrelo/detection/rules.hpp"

namespace {

using namespace zandrelo;

struct AccountCase {
  const char* name;
  std::string text;
  std::vector<std::string> found;
};
void PrintTo(const AccountCase& c, std::ostream* os) { *os << c.name; }

class ContoCorrenteDetect : public ::testing::TestWithParam<AccountCase> {};

TEST_P(ContoCorrenteDetect, TakesTheNumberAfterItsCue) {
  const auto r = detection::detect_conto_corrente(GetParam().text);
  EXPECT_FALSE(r.incomplete);
  std::vector<std::string> got;
  for (const auto& e : r.entities) got.push_back(e.original_value);
  EXPECT_EQ(got, GetParam().found);
}

const AccountCase kCases[] = {
    {"c_c_n", "accredito sul c/c n. 000012345678 presso la banca", {"000012345678"}},
    {"c_c_glued", "C/C 1000/12345", {"1000/12345"}},
    {"conto_corrente_n", "conto corrente n. 12345678", {"12345678"}},
    {"conto_corrente_colon", "Conto corrente: 4567-89012", {"4567-89012"}},
    {"conto_n", "conto n.98765432", {"98765432"}},
    {"cc_n", "cc n. 123456", {"123456"}},
    {"c_c_dotted", "c.c. n\xC2\xB0 7654321", {"7654321"}},
    {"bank_prefix", "conto corrente CC0012345678", {"CC0012345678"}},
    {"postal_account", "conto corrente postale n. 12345678", {"12345678"}},
    {"postal_c_c", "c/c postale n. 12345678", {"12345678"}},
    {"relationship_number", "Numero rapporto 0000012345678 presso la filiale", {"0000012345678"}},
    {"relationship_n", "rapporto n. 12345678", {"12345678"}},
    {"printed_in_groups", "sul c/c 0000 1234 5678 aperto nel 2019", {"0000 1234 5678"}},
    {"two_groups", "conto n. 12345 678901", {"12345 678901"}},
    {"check_letter", "versato sul conto corrente 00000012345X ieri", {"00000012345X"}},
    {"deposit_account", "conto deposito n. 0012345678901", {"0012345678901"}},
    // Near misses.
    {"year_after_the_number", "c/c 12345678 2023", {"12345678"}},
    {"rapporto_in_prose", "il rapporto 2023 sulla 12345 clientela", {}},
    {"an_iban_after_the_cue", "conto corrente IT60X0542811101000000123456", {}},
    {"a_printed_iban", "c/c IT60 X054 2811 1010 0000 0123 456", {}},
    {"too_short", "conto n. 1234", {}},
    {"per_conto_di", "per conto di 12345 clienti", {}},
    {"tenere_conto", "tenuto conto dell'art. 12345", {}},
    {"carbon_copy", "cc: mario.rossi@example.it", {}},
    {"inside_a_word", "acconto 123456", {}},
};

INSTANTIATE_TEST_SUITE_P(Table, ContoCorrenteDetect, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<AccountCase>& i) { return std::string(i.param.name); });

TEST(ContoCorrenteDetect, Fields) {
  const auto r = detection::detect_conto_corrente("c/c 12345678");
  ASSERT_EQ(r.entities.size(), 1u);
  EXPECT_EQ(r.entities[0].id, "conto_0");
  EXPECT_EQ(r.entities[0].placeholder, "[CONTO_CORRENTE_1]");
  EXPECT_EQ(r.entities[0].category, records::EntityCategory::ContoCorrente);
  EXPECT_EQ(r.entities[0].start, 4u);
  EXPECT_EQ(r.entities[0].confidence, records::ConfidenceLevel::High);
  EXPECT_FALSE(r.entities[0].deterministically_validated);
}

// Through the engine an IBAN after the cue stays the IBAN.
TEST(ContoCorrenteDetect, AnIbanStaysAnIban) {
  const auto r = detection::detect_with_rules("c/c n. IT60X0542811101000000123456");
  ASSERT_EQ(r.entities.size(), 1u);
  EXPECT_EQ(r.entities[0].category, records::EntityCategory::Iban);
}

}  // namespace
