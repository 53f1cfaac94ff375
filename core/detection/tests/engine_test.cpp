/*
 * Tests how the rule engine ranks and selects candidates, then the whole engine over texts.
 * rule_priority_less orders two candidates by length, then validation, then earlier start, then
 * category name compared bytewise. select_rule_candidates takes candidates in that order, drops
 * any that overlap one already kept, and returns the rest ascending by start without touching
 * their ids or placeholders. detect_with_rules gathers every rule's candidates and applies that
 * selection. Further tests check determinism, non-UTF-8 input and repeated hostile shapes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zandrelo/detection/engine.hpp"

namespace {

using namespace zandrelo;
using records::DetectedEntity;
using records::EntityCategory;

std::vector<std::string> ids(const std::vector<DetectedEntity>& list) {
  std::vector<std::string> out;
  for (const auto& e : list) out.push_back(e.id);
  return out;
}

// ---- priority order -----------------------------------------------------

struct PriorityCase {
  std::string_view name;
  DetectedEntity a;
  DetectedEntity b;
  bool a_first;  // rule_priority_less(a, b); the reverse is checked to be false
};

void PrintTo(const PriorityCase& c, std::ostream* os) { *os << c.name; }

class Priority : public ::testing::TestWithParam<PriorityCase> {};

TEST_P(Priority, OrdersTheTwo) {
  const auto& c = GetParam();
  // When a_first is false, only rule_priority_less(a, b) is checked; for "equal_in_all_four" that
  // means neither side precedes the other.
  EXPECT_EQ(detection::rule_priority_less(c.a, c.b), c.a_first);
  if (c.a_first) {
    EXPECT_FALSE(detection::rule_priority_less(c.b, c.a));
  }
}

using C = EntityCategory;
// Each case decides at one step. 16 bytes beats 11 even unvalidated; 13 beats 11 despite a later
// start; at equal length, validated beats not validated; at equal length and flag, start 2 beats
// start 3. Only then do names decide, where a name that is a prefix, like "Nome" before
// "NomeCompleto", comes first.
const PriorityCase kPriorities[] = {
    {"longer_before_validated",
     DetectedEntity{.category = C::CartaCredito, .start = 0, .end = 16, .deterministically_validated = false},
     DetectedEntity{.category = C::PartitaIva, .start = 0, .end = 11, .deterministically_validated = true}, true},
    {"longer_even_when_starting_later",
     DetectedEntity{.category = C::Telefono, .start = 5, .end = 18, .deterministically_validated = true},
     DetectedEntity{.category = C::PartitaIva, .start = 0, .end = 11, .deterministically_validated = true}, true},
    {"validated_when_equally_long",
     DetectedEntity{.category = C::Telefono, .start = 0, .end = 11, .deterministically_validated = true},
     DetectedEntity{.category = C::PartitaIva, .start = 0, .end = 11, .deterministically_validated = false}, true},
    {"earlier_start_when_equal_length_and_flag",
     DetectedEntity{.category = C::Telefono, .start = 2, .end = 13, .deterministically_validated = true},
     DetectedEntity{.category = C::PartitaIva, .start = 3, .end = 14, .deterministically_validated = true}, true},
    // Last tie-break: the name text, bytewise; by index Telefono (14) would
    // come before PartitaIva (20), and CodiceFiscale (19) before CartaCredito (32).
    {"name_partita_iva_before_telefono",
     DetectedEntity{.category = C::PartitaIva, .start = 0, .end = 11, .deterministically_validated = true},
     DetectedEntity{.category = C::Telefono, .start = 0, .end = 11, .deterministically_validated = true}, true},
    {"name_not_index_carta_before_codice",
     DetectedEntity{.category = C::CartaCredito, .start = 0, .end = 16, .deterministically_validated = true},
     DetectedEntity{.category = C::CodiceFiscale, .start = 0, .end = 16, .deterministically_validated = true}, true},
    {"name_cap_before_carta_credito",
     DetectedEntity{.category = C::Cap, .start = 0, .end = 5, .deterministically_validated = true},
     DetectedEntity{.category = C::CartaCredito, .start = 0, .end = 5, .deterministically_validated = true}, true},
    {"name_cap_before_cellulare",
     DetectedEntity{.category = C::Cap, .start = 0, .end = 5, .deterministically_validated = true},
     DetectedEntity{.category = C::Cellulare, .start = 0, .end = 5, .deterministically_validated = true}, true},
    {"name_cellulare_before_citta",
     DetectedEntity{.category = C::Cellulare, .start = 0, .end = 5, .deterministically_validated = true},
     DetectedEntity{.category = C::Citta, .start = 0, .end = 5, .deterministically_validated = true}, true},
    {"name_prefix_first",
     DetectedEntity{.category = C::Nome, .start = 0, .end = 5, .deterministically_validated = true},
     DetectedEntity{.category = C::NomeCompleto, .start = 0, .end = 5, .deterministically_validated = true}, true},
    {"equal_in_all_four", DetectedEntity{.category = C::Cap, .start = 0, .end = 5, .deterministically_validated = true},
     DetectedEntity{.category = C::Cap, .start = 0, .end = 5, .deterministically_validated = true}, false},
};

INSTANTIATE_TEST_SUITE_P(RulePriorityLess, Priority, ::testing::ValuesIn(kPriorities),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- ordering and selection over given candidates -----------------------

TEST(SelectRuleCandidates, EqualCandidatesKeepGatheringOrder) {
  // Same category, span and flag: the first gathered stands.
  auto kept = detection::select_rule_candidates(
      {DetectedEntity{.id = "first", .category = C::Cap, .start = 0, .end = 5, .deterministically_validated = true},
       DetectedEntity{.id = "second", .category = C::Cap, .start = 0, .end = 5, .deterministically_validated = true}});
  EXPECT_EQ(ids(kept), std::vector<std::string>{"first"});
}

TEST(SelectRuleCandidates, OverlappingEqualCandidatesTheEarlierStands) {
  // The two spans [3,14) and [2,13) overlap. Both are 11 bytes long and validated, so the earlier
  // start wins although it was gathered second.
  auto kept = detection::select_rule_candidates(
      {DetectedEntity{
           .id = "later", .category = C::Telefono, .start = 3, .end = 14, .deterministically_validated = true},
       DetectedEntity{
           .id = "earlier", .category = C::PartitaIva, .start = 2, .end = 13, .deterministically_validated = true}});
  EXPECT_EQ(ids(kept), std::vector<std::string>{"earlier"});
}

TEST(SelectRuleCandidates, ResultAscendingByStartWhateverThePriority) {
  // Trace: cf and card are both 16 bytes long, and cf wins by its flag; they do not overlap. card
  // [20,36) overlaps pi [20,31) and pi_touching_cf [16,27). pi_touching_cf only touches cf at 16,
  // since spans are half-open, so its loss comes from the card. cap [40,45) overlaps nothing.
  auto kept = detection::select_rule_candidates(
      {DetectedEntity{.id = "cap", .category = C::Cap, .start = 40, .end = 45, .deterministically_validated = true},
       DetectedEntity{
           .id = "card", .category = C::CartaCredito, .start = 20, .end = 36, .deterministically_validated = false},
       DetectedEntity{
           .id = "pi", .category = C::PartitaIva, .start = 20, .end = 31, .deterministically_validated = true},
       DetectedEntity{
           .id = "cf", .category = C::CodiceFiscale, .start = 0, .end = 16, .deterministically_validated = true},
       DetectedEntity{.id = "pi_touching_cf",
                      .category = C::PartitaIva,
                      .start = 16,
                      .end = 27,
                      .deterministically_validated = true}});
  // The card (16 bytes) outranks both partite IVA; the one touching the
  // codice fiscale overlaps the card and goes too.
  EXPECT_EQ(ids(kept), (std::vector<std::string>{"cf", "card", "cap"}));
}

TEST(SelectRuleCandidates, NothingIsRenumbered) {
  auto dropped = DetectedEntity{
      .id = "pi_0", .category = C::PartitaIva, .start = 0, .end = 11, .deterministically_validated = true};
  auto kept_one = DetectedEntity{
      .id = "pi_1", .category = C::PartitaIva, .start = 30, .end = 41, .deterministically_validated = true};
  // The placeholder is set by hand so the test can show it survives as given, although pi_1 ends
  // up the only partita IVA kept.
  kept_one.placeholder = "[PARTITA_IVA_2]";
  const auto kept = detection::select_rule_candidates(
      {dropped, kept_one,
       DetectedEntity{
           .id = "cc_0", .category = C::CartaCredito, .start = 0, .end = 16, .deterministically_validated = false}});
  ASSERT_EQ(kept.size(), 2u);
  // The card at 0 takes kept[0]; the kept partita IVA must equal its input in every field, id and
  // placeholder included.
  EXPECT_EQ(kept[1], kept_one);
}


// ---- the whole engine over texts ----------------------------------------

struct Kept {
  // Only id and span are compared; the other fields are checked in the single tests below.
  std::string id;
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  bool operator==(const Kept&) const = default;
};

void PrintTo(const Kept& k, std::ostream* os) { *os << k.id << "[" << k.start << "," << k.end << ")"; }

struct TextCase {
  std::string_view name;
  std::string_view text;
  std::vector<Kept> kept;  // ascending by start
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class DetectWithRules : public ::testing::TestWithParam<TextCase> {};

TEST_P(DetectWithRules, KeepsTheWinners) {
  // Every text here is valid UTF-8, so each result is also expected complete.
  const auto r = detection::detect_with_rules(GetParam().text);
  EXPECT_FALSE(r.incomplete);
  std::vector<Kept> kept;
  for (const auto& e : r.entities) kept.push_back(Kept{e.id, e.start, e.end});
  EXPECT_EQ(kept, GetParam().kept);
}

// Offsets are byte offsets into the text. cap_0 in "card_and_cap" is [28,33). In
// "touching_codice_fiscale_and_partita_iva" both stand because [0,16) and [16,27) share no byte.
// In the grouped cases the span includes the blanks between groups, as in [6,25) for the card.
const TextCase kTexts[] = {
    {"empty", "", {}},
    {"card_and_cap", "Carta 4111111111111111, CAP 00100", {{"cc_0", 6, 22}, {"cap_0", 28, 33}}},
    {"no_at_and_no_digit", "Nessun dato personale qui, solo parole.", {}},
    // Length before validation: the card stands over the partita IVA of its
    // first eleven digits, whether or not its own check passes.
    {"card_over_its_first_eleven_digits", "4111111111111111", {{"cc_0", 0, 16}}},
    {"failing_card_still_over_partita_iva", "4111111111111112", {{"cc_0", 0, 16}}},
    // Eleven digits beginning with 3: partita IVA and telephone over one
    // span. A passing check makes both validated, and the name decides;
    // a failing one leaves the telephone the only validated candidate.
    {"partita_iva_by_name_over_telefono", "31234567894", {{"pi_0", 0, 11}}},
    {"telefono_when_partita_iva_fails", "31234567890", {{"tel_0", 0, 11}}},
    {"iban_whole", "IBAN IT60X0542811101000000123456.", {{"iban_0", 5, 32}}},
    {"touching_codice_fiscale_and_partita_iva", "AAAAAA00A00A000I12345678903",
     {{"cf_0", 0, 16}, {"pi_0", 16, 27}}},
    // The first partita IVA candidate loses to the card; the second keeps
    // its own number.
    {"ids_not_renumbered", "4111111111111111 e 12345678903", {{"cc_0", 0, 16}, {"pi_1", 19, 30}}},
    {"email_pec_and_cap", "Scrivere a mario@example.it o studio@pec.example.it, 00100 Roma.",
     {{"email_0", 11, 27}, {"pec_0", 30, 51}, {"cap_0", 53, 58}}},
    // The telephone number outranks the CAP found inside its groups.
    {"telefono_over_cap_inside_it", "Tel. 06123 456789", {{"tel_0", 5, 17}}},
    // Printed forms are kept whole over the telephone numbers, postal codes
    // and partite IVA found among their groups.
    {"grouped_iban_over_the_telephone_in_its_tail", "IBAN IT60 X054 2811 1010 0000 0123 456.", {{"iban_0", 5, 38}}},
    {"grouped_card_whole", "carta 5520 0000 0000 0000 scad. 12/27", {{"cc_0", 6, 25}}},
    {"amex_over_its_groups", "Amex 3782 822463 10005", {{"cc_0", 5, 22}}},
    {"grouped_codice_fiscale_whole", "CF RSS MRA 80A01 H501U", {{"cf_0", 3, 22}}},
    {"grouped_telephone_whole", "tel. 040 614 5264 o +39 392 858 5649", {{"tel_0", 5, 17}, {"tel_1", 20, 36}}},
    {"mixed_prose",
     "Il sig. Mario Rossi (CF RSSMRA80A01H501U), tel. +39 347 1234567, IBAN IT60X0542811101000000123456, "
     "abita a Roma, CAP 00100.",
     {{"cf_0", 24, 40}, {"tel_0", 48, 63}, {"iban_0", 70, 97}, {"cap_0", 117, 122}}},
};

INSTANTIATE_TEST_SUITE_P(Texts, DetectWithRules, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DetectWithRulesOnce, KeptEntitiesAreAsTheirRuleMadeThem) {
  const std::string text = "4111111111111111 e 12345678903";
  const auto r = detection::detect_with_rules(text);
  ASSERT_EQ(r.entities.size(), 2u);
  // detect_partita_iva also makes a candidate inside the card's digits, so the kept one is its
  // entities[1]. Its id counts from 0 (pi_1), while its placeholder counts from 1, hence _2.
  const auto& pi = r.entities[1];
  EXPECT_EQ(pi.placeholder, "[PARTITA_IVA_2]");
  EXPECT_EQ(pi.original_value, "12345678903");
  EXPECT_TRUE(pi.deterministically_validated);
  // The engine keeps the rule's entity unchanged: compared whole against the rule's own output.
  EXPECT_EQ(pi, detection::detect_partita_iva(text).entities[1]);
}

TEST(DetectWithRulesOnce, SameTextSameList) {
  const std::string text = "AAAAAA00A00A000I 4111111111111111 mario@example.it 00100 +39 06 12345678";
  // Two runs over one text must give equal results, entity list and incomplete flag alike.
  EXPECT_EQ(detection::detect_with_rules(text), detection::detect_with_rules(text));
}

TEST(DetectWithRulesOnce, TextThatIsNotUtf8IsIncomplete) {
  // A lone lead byte after the postal code makes the whole result incomplete and empty.
  const auto r = detection::detect_with_rules("00100 \xC3");
  EXPECT_TRUE(r.incomplete);
  EXPECT_TRUE(r.entities.empty());
}

}  // namespace

// Every rule reads only a bounded reach around each place it starts from:
// 256 KiB of one shape repeated, the kind that makes a backward or forward
// walk without a bound quadratic, ends (a quadratic rule would hold the test
// far past CTest's time-out). Former fault: the address rule walked
// "1.2.3.4..." back to the text's start from every digit.
class HostileShape : public ::testing::TestWithParam<const char*> {};

TEST_P(HostileShape, TheEngineEnds) {
  std::string text;
  while (text.size() < (1u << 18)) text.append(GetParam());
  const auto r = detection::detect_with_rules(text);
  EXPECT_FALSE(r.incomplete);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, HostileShape,
    ::testing::Values("via ", "Via Roma ", "Via Roma 1 ", "n. ", "1 ", "1.", "1,", "1/", "1-", "12345 ", "\xE2\x82\xAC ",
                      "\xE2\x82\xAC 1.", "euro 1,", "stipendio ", "canone \xE2\x82\xAC ", "nato il ", "nato a ",
                      "nata a Roma ", "di anni ", "anni ", "47 ", "sesso: ", "(MI) ", "Provincia di ", "c/c n. ",
                      "BIC ", "IT60", "3 maggio ", "3/5/", "classe ", "'", "-", "AAAA ", "Aa ", "\n", ":", "=", "@",
                      "a@", ".it ", "@a.", "+39 ", "0039 ", "(0) ", "340.", "34 ", "a.b.", "a-", "DESKTOP-", "S/N ",
                      "host: ", "https://a.b/", "?token=", "IMEI ", "::", "a:b:", "key=", "Bearer ", "eyJ"),
    [](const auto& info) { return "shape_" + std::to_string(info.index); });
