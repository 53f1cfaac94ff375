#include <gtest/gtest.h>

#include "marked_text.hpp"
#include "zandrelo/detection/rules.hpp"

namespace {

using namespace zandrelo;
using detection::testing::MarkedCase;

class ProvinciaDetect : public ::testing::TestWithParam<MarkedCase> {};

TEST_P(ProvinciaDetect, FindsTheProvinces) {
  const auto c = detection::testing::unmark(GetParam().marked);
  const auto r = detection::detect_provincia(c.text);
  EXPECT_EQ(detection::testing::found_in(r), c.found);
  detection::testing::expect_cue_rule_fields(r, c.text, "prov", "PROVINCIA", records::EntityCategory::Provincia);
}

const MarkedCase kCases[] = {
    {"provincia_di", "Provincia di {Lecce}"},
    {"longest_name", "Provincia di {Monza e della Brianza}"},
    {"name_in_two_forms", "provincia di {Reggio Calabria}"},
    {"apostrophe", "Provincia di {L'Aquila}"},
    {"autonoma", "Provincia autonoma di {Trento}"},
    {"prov_abbreviation", "prov. di {Roma}"},
    {"code_after_town", "Lecce ({LE})"},
    {"roma", "Roma ({RM})"},
    {"sud_sardegna", "Carbonia ({SU})"},
    {"barletta", "Andria ({BT})"},
    {"abolished_code", "Iglesias ({CI})"},
    {"without_blank", "Milano({MI})"},
    {"in_an_address", "via Roma 12, 20121 Milano ({MI})"},
    {"initials_that_are_the_name", "Reggio Calabria ({RC})"},
    {"initials_that_are_the_name_hyphen", "Forlì-Cesena ({FC})"},
    {"two_towns", "Lecce ({LE}) e Bari ({BA})"},
    // Near misses.
    {"empty", ""},
    {"not_a_province", "Provincia di appartenenza"},
    {"unknown_code", "Tirana (EE)"},
    {"regulation", "Regolamento (CE) n. 1234/2007"},
    {"body_initials", "Pubblica Amministrazione (PA)"},
    {"ministry_initials", "Ministero della Salute (MS)"},
    {"after_lower_case", "vedi (MI)"},
    {"alone", "(RM)"},
    {"three_letters", "Roma (RMA)"},
    {"lower_case_code", "Roma (rm)"},
    {"glued_name", "Provincia di Romagna"},
    // The body, in public text: a capital and an article before it.
    {"the_body", "La delibera della Provincia di Lecce e la Provincia autonoma di Trento."},
    {"where_someone_lives_stays", "residente in provincia di {Trento}, nella Provincia di {Lecce}"},
};
INSTANTIATE_TEST_SUITE_P(Table, ProvinciaDetect, ::testing::ValuesIn(kCases), detection::testing::marked_case_name);

}  // namespace
