// The one pass over a text for all the dictionaries gives what a search of
// the whole text by every pattern gives: the same entities (ids, so match
// numbers, spans, values, order) and the same unapplied patterns. Checked on
// patterns chosen to find where a window could lose a match (boundaries
// before the window, anchors, folding beyond ASCII, unbounded repetitions,
// empty matches, cues), on random texts made of the characters they turn
// on, and on the sentences the shipped dictionaries give as their examples.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary_fixtures.hpp"
#include "prefilter.hpp"
#include "zandrelo/dictionaries/compiled.hpp"
#include "zandrelo/dictionaries/matching.hpp"
#include "zandrelo/dictionaries/registry.hpp"
#include "zandrelo/dictionaries/source.hpp"

namespace zandrelo::dictionaries {
namespace {

using testing::P;

// Everything an entity carries that matching sets.
std::string described(const DictionaryMatches& m) {
  std::ostringstream out;
  for (const auto& e : m.entities) {
    out << e.id << " " << static_cast<int>(e.category) << " " << static_cast<int>(e.confidence) << " [" << e.start
        << "," << e.end << ") '" << e.original_value << "'\n";
  }
  for (const auto& u : m.unapplied) {
    out << "unapplied " << u.dictionary_id << " " << u.pattern_id << " " << u.pattern_index << " "
        << static_cast<int>(u.reason) << "\n";
  }
  return out.str();
}

void expect_same(const DictionaryRegistry& registry, std::string_view text, const std::string& what) {
  const auto whole = match_dictionary_patterns(registry, text, DictionaryScan::WholeText);
  const auto prefiltered = match_dictionary_patterns(registry, text, DictionaryScan::Prefiltered);
  EXPECT_EQ(described(prefiltered), described(whole)) << what << "\ntext: " << text;
}

// A fixed generator, so a failure repeats.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }

 private:
  std::uint64_t state_;
};

// Pieces the patterns below react to, with their near misses: ASCII and
// accented letters, the Kelvin sign and the long s (which fold with k and
// s), digits, blanks, line ends, punctuation.
constexpr std::string_view kPieces[] = {
    "a",  "b",   "k",     "K",  "\u212A", "s",    "S",  "\u017F", "x",  "è",  "È",  "é",  "ß",  "ẞ",   "é",
    "0",  "1",   "7",     "9",  " ",      "  ",   "\n", "\t",     ".",  ",",  ":",  "/",  "-",  "'",   "’",
    "ab", "abc", "dott.", "Dx", "s.r.l.", "foglio", "n.", "CA",  "AB", "123", "4567", "città", "ΣΑΣ", "\u00A0", "_"};

std::string random_text(Random& r, std::size_t pieces) {
  std::string out;
  for (std::size_t i = 0; i < pieces; ++i) out += kPieces[r.below(std::size(kPieces))];
  return out;
}

// Each pattern stands alone in its dictionary, then all together.
const std::vector<P> kPatterns = {
    {"parola", "Diagnosi", R"(\bab\b)", "High"},
    {"non_confine", "Diagnosi", R"(\Bb\B)", "Medium"},
    {"inizio_parola", "Diagnosi", R"(\<ab)", "Low"},
    {"fine_parola", "Diagnosi", R"(ab\>)", "Low"},
    {"inizio_testo", "Diagnosi", R"(^a.)", "High"},
    {"fine_testo", "Diagnosi", R"(.b$)", "High"},
    {"righe", "Diagnosi", R"((?m)^[ab]+$)", "Medium"},
    {"pieghe", "Diagnosi", R"((?i)k\w{0,2}s)", "Medium"},
    {"eszett", "Diagnosi", R"((?i)ß.)", "Low"},
    {"accenti", "Diagnosi", R"(citt[àa]|[èé]{1,3})", "High"},
    {"illimitato", "Diagnosi", R"(\b[\w\s]+ s\.r\.l\.)", "High"},
    {"piu", "Diagnosi", R"(a+b+)", "Medium"},
    {"pigro", "Diagnosi", R"(a.{0,6}?b)", "Medium"},
    {"pigro_illimitato", "Diagnosi", R"(k.*?s)", "Low"},
    {"vuoto", "Diagnosi", R"(a*)", "Medium"},
    {"cifre", "NumeroPratica", R"(\d{2,4})", "High"},
    {"cifre_unicode", "NumeroPratica", R"(\p{Nd}+)", "High"},
    {"grande", "NumeroPratica", R"([\p{L}\p{N}]{3,300})", "Low"},
    {"greco", "Diagnosi", R"(\p{Greek}{2,})", "Medium"},
    {"spazi", "Diagnosi", R"(\s{2,}\S)", "Low"},
    {"punto", "Diagnosi", R"((?s)x.b)", "Medium"},
    {"cue", "Medico", R"((?i:dott\.)\s{0,3}(?P<valore>[A-Z]\w{1,10}))", "High"},
    {"cue_libero", "Medico", R"((?i:foglio)\s*(?P<valore>\d+))", "High"},
    {"sigla", "CartaIdentita", R"(\bCA\d{3}[A-Z]{2}\b)", "Medium"},
    {"alternativa", "Diagnosi", R"(ab|abc|b)", "Medium"},
};

TEST(PrefilteredMatching, SameAsTheWholeTextOnRandomTexts) {
  std::vector<CompiledDictionary> alone;
  DictionaryRegistry together;
  for (std::size_t i = 0; i < kPatterns.size(); ++i) {
    alone.push_back(testing::compiled("d" + std::to_string(i), {kPatterns[i]}));
    (void)register_dictionary(together, alone.back());
  }
  Random r(20261217);
  for (int round = 0; round < 300; ++round) {
    const std::string text = random_text(r, 1 + r.below(round < 200 ? 40 : 400));
    expect_same(together, text, "all patterns");
    if (HasFailure()) return;
  }
  for (std::size_t i = 0; i < kPatterns.size(); ++i) {
    DictionaryRegistry one;
    (void)register_dictionary(one, alone[i]);
    for (int round = 0; round < 40; ++round) expect_same(one, random_text(r, 1 + r.below(80)), kPatterns[i].id);
  }
}

TEST(PrefilteredMatching, SameOnTextsThatAreEmptyOrNotUtf8) {
  DictionaryRegistry together;
  for (std::size_t i = 0; i < kPatterns.size(); ++i)
    (void)register_dictionary(together, testing::compiled("d" + std::to_string(i), {kPatterns[i]}));
  for (const std::string_view text : {std::string_view(""), std::string_view("ab\xC3"), std::string_view("\xFF ab")})
    expect_same(together, text, "edge text");
  expect_same(DictionaryRegistry{}, "ab abc", "empty registry");
}

// Which patterns the scanner takes: a pattern that can match the empty text
// never, since every empty match takes a match number.
TEST(PrefilteredMatching, ScannerTakesBoundedAndUnboundedPatternsButNotEmptyOnes) {
  DictionaryRegistry registry;
  (void)register_dictionary(registry, testing::compiled("a", {{"limitato", "Diagnosi", R"(\bab{1,3}\b)", "High"},
                                                             {"illimitato", "Diagnosi", R"(dott\.\s+\w+)", "High"},
                                                             {"vuoto", "Diagnosi", R"(a*)", "High"}}));
  auto prefilter = Prefilter::of(registry);
  ASSERT_TRUE(prefilter);
  auto scan = prefilter->scan("ab abbb dott.  Rossi aaa");
  ASSERT_TRUE(scan);
  ASSERT_NE(scan->starts(0), nullptr);
  EXPECT_FALSE(scan->starts(0)->empty());
  ASSERT_NE(scan->starts(1), nullptr);
  ASSERT_FALSE(scan->starts(1)->empty());
  EXPECT_LE(scan->starts(1)->front().first, 8u);  // where "dott." begins
  EXPECT_EQ(scan->starts(2), nullptr);
}

// A registry made of copies of the same dictionaries finds the prefilter
// already built; another set of patterns gets its own.
TEST(PrefilteredMatching, PrefilterIsBuiltOncePerSetOfPatterns) {
  const CompiledDictionary d = testing::compiled("a", {{"p", "Diagnosi", "abc", "High"}});
  DictionaryRegistry first;
  (void)register_dictionary(first, d);
  DictionaryRegistry second;
  (void)register_dictionary(second, d);
  EXPECT_EQ(Prefilter::of(first), Prefilter::of(second));
  DictionaryRegistry prepared;
  (void)register_dictionary(prepared, testing::compiled("b", {{"p", "Diagnosi", "abd", "High"}}));
  prepare_dictionary_matching(prepared);
  DictionaryRegistry copy_of_prepared;
  (void)register_dictionary(copy_of_prepared, prepared.dictionaries()[0]);
  EXPECT_EQ(Prefilter::of(copy_of_prepared), Prefilter::of(prepared));
  DictionaryRegistry other;
  (void)register_dictionary(other, testing::compiled("a", {{"p", "Diagnosi", "abc", "High"}}));
  EXPECT_NE(Prefilter::of(other), Prefilter::of(first));
}

// A search that spends its budget over the whole text spends it over its
// ranges too when they hold the same costly starts: the pattern is
// unapplied either way, with the same entry (the regex layer's own tests
// show the ranges' work counted against the whole text's budget).
TEST(PrefilteredMatching, APatternOutOfBudgetIsUnappliedAlike) {
  DictionaryRegistry registry;
  (void)register_dictionary(registry, testing::compiled("a", {{"quadratico", "Diagnosi", R"(\b[\w\s]+ s\.r\.l\.)", "High"},
                                                             {"parola", "Diagnosi", R"(\bbb\b)", "Low"}}));
  std::string text;
  while (text.size() < 300000) text += "aa bb cc ";
  text += "s.r.l";
  const auto whole = match_dictionary_patterns(registry, text, DictionaryScan::WholeText);
  ASSERT_FALSE(whole.complete());
  EXPECT_EQ(described(match_dictionary_patterns(registry, text)), described(whole));
}

// ---- the shipped dictionaries and their own examples --------------------

const std::filesystem::path kSources = ZANDRELO_DICTIONARY_SOURCES;

struct Shipped {
  CompiledDictionary compiled;
  std::vector<std::string> examples;
};

std::vector<Shipped> shipped() {
  std::vector<Shipped> out;
  for (const auto& entry : std::filesystem::directory_iterator(kSources)) {
    const auto path = entry.path() / "contenuto.json";
    if (!entry.is_directory() || !std::filesystem::exists(path)) continue;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    auto source = DictionarySource::from_json_text(content.str());
    EXPECT_TRUE(source) << path;
    if (!source) continue;
    std::vector<std::string> examples;
    for (const auto& p : source->patterns) examples.insert(examples.end(), p.examples.begin(), p.examples.end());
    auto compiled = compile_dictionary(std::move(*source));
    EXPECT_TRUE(compiled) << path;
    if (compiled) out.push_back({std::move(*compiled), std::move(examples)});
  }
  return out;
}

TEST(PrefilteredMatching, SameOnTheShippedDictionariesExamples) {
  const std::vector<Shipped> all = shipped();
  ASSERT_FALSE(all.empty());
  DictionaryRegistry together;
  std::string every_example;
  for (const Shipped& s : all) {
    (void)register_dictionary(together, s.compiled);
    DictionaryRegistry one;
    (void)register_dictionary(one, s.compiled);
    std::string joined;
    for (const std::string& example : s.examples) {
      expect_same(one, example, s.compiled.id);
      expect_same(together, example, "all, " + s.compiled.id);
      joined += example + " ";
      every_example += example + (every_example.size() % 3 == 0 ? "\n" : ", ");
    }
    expect_same(one, joined, s.compiled.id + ", joined");
  }
  expect_same(together, every_example, "all examples");
  // The examples cut at every few bytes and mixed with random pieces, so
  // windows fall at their edges.
  Random r(42);
  for (int round = 0; round < 200; ++round) {
    const std::size_t at = r.below(every_example.size());
    const std::size_t length = 1 + r.below(400);
    std::string text = random_text(r, r.below(5)) + every_example.substr(at, length) + random_text(r, r.below(5));
    // A cut inside a character leaves text that is not UTF-8: both paths
    // must still agree.
    expect_same(together, text, "cut examples");
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace zandrelo::dictionaries
