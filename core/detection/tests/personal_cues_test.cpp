#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "personal_cues.hpp"

namespace {

using namespace zandrelo::detection;

std::vector<CueKind> kinds(const std::vector<Cue>& cues) {
  std::vector<CueKind> out;
  for (const Cue& c : cues) out.push_back(c.kind);
  return out;
}

// Each kind once, in capitals too, then nothing that looks like one.
const std::string kEveryCue =
    "nato NATA nati/e n. il d.n. nascita classe anni aa et\xC3\xA0 ETA' eta 47enne 20ENNI sesso Genere cittadinanza "
    "cittadino CITTADINA nazionalit\xC3\xA0 nazionalita' provincia prov. (RM) ";
const std::vector<CueKind> kEveryKind = {
    CueKind::Born,        CueKind::Born,     CueKind::Born,       CueKind::BornShort, CueKind::BirthDate,
    CueKind::Birth,    CueKind::Class,      CueKind::Years,     CueKind::YearsShort,
    CueKind::Age,         CueKind::Age,      CueKind::Age,        CueKind::AgedWord,  CueKind::AgedWord,
    CueKind::Sex,         CueKind::Gender,   CueKind::Citizenship, CueKind::Citizen,  CueKind::Citizen,
    CueKind::Nationality, CueKind::Nationality, CueKind::Province, CueKind::Province, CueKind::Bracket,
};

TEST(PersonalCues, FindsEveryKindAtEveryAlignment) {
  // Shifting the text moves every cue across the sixteen- and
  // thirty-two-byte steps and into the tail.
  for (std::size_t shift = 0; shift < 70; ++shift) {
    const std::string text = std::string(shift, ' ') + kEveryCue;
    SCOPED_TRACE(shift);
    for (const CueScan scan : {CueScan::Widest, CueScan::Sse2, CueScan::Portable})
      EXPECT_EQ(kinds(find_personal_cues(text, scan)), kEveryKind) << static_cast<int>(scan);
    const auto cues = find_personal_cues(text);
    ASSERT_FALSE(cues.empty());
    EXPECT_EQ(text.substr(cues.front().start, cues.front().end - cues.front().start), "nato");
    EXPECT_EQ(text.substr(cues.back().start, 4), "(RM)");
  }
}

TEST(PersonalCues, NoneInsideWordsOrInOrdinaryText) {
  const std::string text =
      "la giornata designata; i danni; la societ\xC3\xA0 anziana; un processo; l'agenzia generale; "
      "approvato e previsto; personalit\xC3\xA0 a pag. 3; (Rm) (R) ( RM) x47enne 1947enne; fattura n. 12";
  for (const CueScan scan : {CueScan::Widest, CueScan::Sse2, CueScan::Portable})
    EXPECT_TRUE(find_personal_cues(text, scan).empty()) << static_cast<int>(scan);
}

TEST(PersonalCues, AtTheVeryEnd) {
  EXPECT_EQ(kinds(find_personal_cues("nato")), std::vector<CueKind>{CueKind::Born});
  EXPECT_EQ(kinds(find_personal_cues("aa")), std::vector<CueKind>{CueKind::YearsShort});
  EXPECT_EQ(kinds(find_personal_cues("(RM)")), std::vector<CueKind>{CueKind::Bracket});
  EXPECT_TRUE(find_personal_cues("(RM").empty());
  EXPECT_TRUE(find_personal_cues("").empty());
}

}  // namespace
