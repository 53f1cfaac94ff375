/*
 * Checks the scanner that finds personal-data cue words, and the six personal rules built on those
 * cues. One text holding every cue kind is scanned at 70 shifts with each scan variant, and the
 * kinds must come out the same in text order. Ordinary text holding the same letters inside words
 * must give no cues, and cues must still be found at the very end of the text. A long text
 * assembled from cue pieces then checks that every rule's entities are ordered, non-overlapping
 * and inside the text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "personal_cues.hpp"
#include "zandrelo/detection/rules.hpp"

namespace {

using namespace zandrelo::detection;

// Reduces cues to their kinds, so the comparisons ignore offsets.
std::vector<CueKind> kinds(const std::vector<Cue>& cues) {
  std::vector<CueKind> out;
  for (const Cue& c : cues) out.push_back(c.kind);
  return out;
}

// Each kind once, in capitals too, then nothing that looks like one.
const std::string kEveryCue =
    "nato NATA nati/e n. il d.n. nascita classe anni aa et\xC3\xA0 ETA' eta 47enne 20ENNI sesso Genere cittadinanza "
    "cittadino CITTADINA nazionalit\xC3\xA0 nazionalita' provincia prov. (RM) ";
// One expected kind for each cue that kEveryCue holds, in the order they appear there: 24 in all.
const std::vector<CueKind> kEveryKind = {
    CueKind::Born,        CueKind::Born,     CueKind::Born,       CueKind::BornShort, CueKind::BirthDate,
    CueKind::Birth,    CueKind::Class,      CueKind::Years,     CueKind::YearsShort,
    CueKind::Age,         CueKind::Age,      CueKind::Age,        CueKind::AgedWord,  CueKind::AgedWord,
    CueKind::Sex,         CueKind::Gender,   CueKind::Citizenship, CueKind::Citizen,  CueKind::Citizen,
    CueKind::Nationality, CueKind::Nationality, CueKind::Province, CueKind::Province, CueKind::Bracket,
};

// Shifts 0 to 69 push the same cues across every alignment of the wide steps and into the leftover
// tail handled byte by byte.
TEST(PersonalCues, FindsEveryKindAtEveryAlignment) {
  // Shifting the text moves every cue across the sixteen- and
  // thirty-two-byte steps and into the tail.
  for (std::size_t shift = 0; shift < 70; ++shift) {
    // Only spaces are prepended, so the kinds and their order stay the same at every shift.
    const std::string text = std::string(shift, ' ') + kEveryCue;
    SCOPED_TRACE(shift);
    // The Widest, Sse2 and Portable scans must agree exactly, so a bug in one vector path shows as
    // a mismatch with the portable one.
    for (const CueScan scan : {CueScan::Widest, CueScan::Sse2, CueScan::Portable})
      EXPECT_EQ(kinds(find_personal_cues(text, scan)), kEveryKind) << static_cast<int>(scan);
    // The overload without a scan argument must also report offsets, checked here on the first and
    // last cue.
    const auto cues = find_personal_cues(text);
    ASSERT_FALSE(cues.empty());
    // The first cue's end must be exact, so it covers "nato" and nothing after it. The last cue is
    // only checked to start at "(RM)".
    EXPECT_EQ(text.substr(cues.front().start, cues.front().end - cues.front().start), "nato");
    EXPECT_EQ(text.substr(cues.back().start, 4), "(RM)");
  }
}

// Cue letters inside words (giornata, danni, anziana, generale) must not count. Neither may
// mixed-case or spaced brackets, "47enne" glued to a letter or longer digits, or "n." after
// "fattura".
TEST(PersonalCues, NoneInsideWordsOrInOrdinaryText) {
  const std::string text =
      "la giornata designata; i danni; la societ\xC3\xA0 anziana; un processo; l'agenzia generale; "
      "approvato e previsto; personalit\xC3\xA0 a pag. 3; (Rm) (R) ( RM) x47enne 1947enne; fattura n. 12";
  for (const CueScan scan : {CueScan::Widest, CueScan::Sse2, CueScan::Portable})
    EXPECT_TRUE(find_personal_cues(text, scan).empty()) << static_cast<int>(scan);
}

// A cue that ends the text must still be found. "(RM" without its closing bracket, and the empty
// text, give no cues.
TEST(PersonalCues, AtTheVeryEnd) {
  EXPECT_EQ(kinds(find_personal_cues("nato")), std::vector<CueKind>{CueKind::Born});
  EXPECT_EQ(kinds(find_personal_cues("aa")), std::vector<CueKind>{CueKind::YearsShort});
  EXPECT_EQ(kinds(find_personal_cues("(RM)")), std::vector<CueKind>{CueKind::Bracket});
  EXPECT_TRUE(find_personal_cues("(RM").empty());
  EXPECT_TRUE(find_personal_cues("").empty());
}

}  // namespace

namespace {

// Cue words, values and punctuation strung together by a fixed generator:
// whatever they form, every rule's entities lie inside the text, ascending
// and apart, and nothing is left incomplete.
TEST(PersonalRules, ASoupOfCuesAndValues) {
  // The pieces mix cue words, dates, ages, sexes, places, punctuation, tabs, a two-byte no-break
  // space and a typographic apostrophe, so the rules meet cues cut short and values in odd places.
  const char* const pieces[] = {"nato", "nata/o", " a ", " il ", "Roma", "(RM)", "(", ")", "3/5/78", "03.05.1978",
                                "3 maggio 1978", "1978-05-03", "data di nascita:", "luogo di nascita:", "d.n.", "n. ",
                                "classe 1978", "di", "47", "anni", "aa", "et\xC3\xA0:", "47enne", "sesso", "Sesso: F",
                                "genere:", "M", "/", "cittadinanza", "cittadino", "albanese", "nazionalit\xC3\xA0",
                                "Provincia di", "Monza e della Brianza", "L'Aquila", "Sant'", "\xE2\x80\x99", ",", ";",
                                "\n", "\t", "  ", "\xC2\xA0", "\xC3\xA8", "x", "IL", "NATO A", "fa", "negli"};
  // A fixed seed makes the text the same on every run, so any failure can be reproduced.
  std::uint64_t state = 0x9E3779B97F4A7C15ULL;
  std::string text;
  for (int i = 0; i < 20000; ++i) {
    // Three xorshift steps make the next 64-bit state.
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    // The state modulo the piece count picks the next piece.
    text += pieces[state % (sizeof pieces / sizeof pieces[0])];
    // Adds a space after about one piece in three, so pieces are sometimes glued together and
    // sometimes apart.
    if (state % 3 == 0) text += ' ';
  }
  using Rule = zandrelo::detection::RuleResult (*)(std::string_view);
  // Each rule takes a string_view and returns a RuleResult, so one loop can check them all the
  // same way.
  const Rule rules[] = {zandrelo::detection::detect_data_nascita, zandrelo::detection::detect_eta,
                        zandrelo::detection::detect_luogo_nascita, zandrelo::detection::detect_genere,
                        zandrelo::detection::detect_nazionalita, zandrelo::detection::detect_provincia};
  std::size_t found = 0;
  for (const Rule rule : rules) {
    const auto r = rule(text);
    EXPECT_FALSE(r.incomplete);
    // Each entity must start at or after the previous one's end. Touching spans pass, overlapping
    // ones fail.
    std::uint64_t previous_end = 0;
    for (const auto& e : r.entities) {
      ASSERT_LE(previous_end, e.start);
      ASSERT_LT(e.start, e.end);
      ASSERT_LE(e.end, text.size());
      previous_end = e.end;
    }
    found += r.entities.size();
  }
  // At least one entity over all six rules shows that the text does reach the rules' matching
  // paths, so the order checks are not passing on empty results.
  EXPECT_GT(found, 0u);
}

}  // namespace
