// The dialect cases (tests/data/regex-dialect/cases.json): 500 patterns with the
// matches, or the compile error, that the reference engine (Rust regex
// 1.7.1) gave. Every case without a note binds. A "1.7.1 defect" note binds
// with its recorded (documented) value. A "later versions differ" note is
// settled by the table `kLaterVersionCases` below, which says for each such
// case what this layer does and why.
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pattern_access.hpp"
#include "zandrelo/json/value.hpp"
#include "zandrelo/regex/regex.hpp"

namespace zandrelo::regex {
namespace {

const std::string kCasesPath = std::string(ZANDRELO_TESTDATA_DIR) + "/regex-dialect/cases.json";

struct Expectation {
  bool error = false;
  std::vector<Span> matches;
};

enum class Follow { Recorded, Later };

struct LaterVersionCase {
  std::string_view pattern;
  std::string_view haystack;
  Follow follow;
  Expectation later;  // when following the later behaviour
  std::string_view reason;
};

Expectation none() { return {false, {}}; }
Expectation spans(std::vector<Span> s) { return {false, std::move(s)}; }

constexpr std::string_view kDialectAccepts = "the dialect accepts it (later behaviour binds)";
constexpr std::string_view kEmptyClass = "an empty class compiles and never matches (regex 1.8), the simpler rule";
constexpr std::string_view kEscape =
    "punctuation may be escaped (regex 1.8): authors escape '/' and '@' in e-mail patterns";
constexpr std::string_view kEmptyLoop = "PCRE2 gives x* the meaning of (x+)?, as regex 1.9 does";
constexpr std::string_view kSizeMeasure =
    "our size measure counts \\w as one property test, so this pattern is small here";

// Cases without a note where the reference engine contradicts the dialect's
// own description; the dialect's meaning is what this layer gives.
struct ReferenceDefect {
  std::string_view pattern;
  std::string_view haystack;
  Expectation dialect;
  std::string_view reason;
};

const std::vector<ReferenceDefect> kReferenceDefects = {
    {R"((a|ab)(c|bcd))", "abcd", spans({{0, 4}}),
     "a backtracking engine of the Perl family tries `a` first and then `bcd` (Perl, PCRE2 and "
     "Python all give [0,4]); regex 1.7.1 gives [0,3]"},
    {R"(\p{sc!=Greek})", "a\u03b1", spans({{0, 1}}),
     "`!=` negates, as `\\P` does; regex 1.7.1 ignores the `!` and matches the Greek letter"},
};

// Every case whose note says a later version differs.
const std::vector<LaterVersionCase> kLaterVersionCases = {
    {R"(\d)", "\U00011F50", Follow::Later, spans({{0, 4}}),
     "\\d is a short list of ranges, written out from ICU, whose tables are Unicode 15"},
    {R"((?-u:\B))", "ab", Follow::Later, spans({{1, 1}}),
     "regex 1.9 allows it; positions here are always character boundaries"},
    {R"(\b{start}\w+)", "ab cd", Follow::Later, spans({{0, 2}, {3, 5}}), kDialectAccepts},
    {R"(\w+\b{end})", "ab cd", Follow::Later, spans({{0, 2}, {3, 5}}), kDialectAccepts},
    {R"(\<\w+\>)", "caffè al bar", Follow::Later, spans({{0, 6}, {7, 9}, {10, 13}}), kDialectAccepts},
    {R"(\b{start-half}a)", "ba a", Follow::Later, spans({{3, 4}}), kDialectAccepts},
    {R"(a\b{end-half})", "ab a", Follow::Later, spans({{3, 4}}), kDialectAccepts},
    {R"((?R)a)", "a", Follow::Later, spans({{0, 1}}), kDialectAccepts},
    {R"((?mR)^b)", "a\r\nb", Follow::Later, spans({{3, 4}}), kDialectAccepts},
    {R"((?mR)a$)", "a\r\n", Follow::Later, spans({{0, 1}}), kDialectAccepts},
    {R"((?R).)", "\r", Follow::Later, none(), kDialectAccepts},
    {R"((?R:a))", "a", Follow::Later, spans({{0, 1}}), kDialectAccepts},
    {R"([a&&b])", "ab", Follow::Later, none(), kEmptyClass},
    {R"([^\s\S])", "a", Follow::Later, none(), kEmptyClass},
    {R"([&&a])", "a", Follow::Later, none(), kEmptyClass},
    {R"(\P{Any})", "a", Follow::Later, none(), kEmptyClass},
    {R"(\p{LC}+)", "aBǅ", Follow::Later, spans({{0, 4}}), "LC is the Cased_Letter category (regex 1.8)"},
    {R"(\p{Sc})", "€", Follow::Later, spans({{0, 3}}), "Sc is the Currency_Symbol category (regex 1.8)"},
    {R"(\p{Kawi})", "\U00011F00", Follow::Later, spans({{0, 4}}),
     "scripts PCRE2 lacks come from ICU, whose tables are Unicode 15"},
    {R"(\/)", "/", Follow::Later, spans({{0, 1}}), kEscape},
    {R"(\%)", "%", Follow::Later, spans({{0, 1}}), kEscape},
    {R"(\@)", "@", Follow::Later, spans({{0, 1}}), kEscape},
    {R"(\')", "'", Follow::Later, spans({{0, 1}}), kEscape},
    {R"(\")", "\"", Follow::Later, spans({{0, 1}}), kEscape},
    {R"(\_)", "_", Follow::Later, spans({{0, 1}}), kEscape},
    {R"(\<)", "<", Follow::Later, none(), "\\< is the word-start assertion of the dialect"},
    {R"([\/])", "/", Follow::Later, spans({{0, 1}}), kEscape},
    {R"((|a)*)", "aa", Follow::Later, spans({{0, 0}, {1, 1}, {2, 2}}), kEmptyLoop},
    {R"((?:a??)*)", "aa", Follow::Later, spans({{0, 0}, {1, 1}, {2, 2}}), kEmptyLoop},
    {R"(a*?*)", "aaa", Follow::Later, spans({{0, 0}, {1, 1}, {2, 2}, {3, 3}}), kEmptyLoop},
    {R"((?<n>a))", "a", Follow::Later, spans({{0, 1}}), kDialectAccepts},
    {R"((?P<é>a))", "a", Follow::Recorded, {}, "group names stay ASCII; nothing reads them"},
    {R"((?-u)\u00e8)", "è", Follow::Recorded, {}, "with u off only ASCII is accepted: one simple rule"},
    {R"((?-u)è)", "è", Follow::Recorded, {}, "with u off only ASCII is accepted: one simple rule"},
    {R"(\w{89})", std::string_view("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"),
     Follow::Recorded, {}, "small enough under both measures"},
    {R"(\w{90})", std::string_view("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"),
     Follow::Later, spans({{0, 90}}), kSizeMeasure},
    {R"(\w{1,90})", "ab", Follow::Later, spans({{0, 2}}), kSizeMeasure},
    {R"([\w.+-]{1,64}@[\w-]{1,63}\.\w{2,6})", "a@b.it", Follow::Later, spans({{0, 6}}), kSizeMeasure},
    {R"((?i)\pL{110})", "a", Follow::Later, none(), kSizeMeasure},
};

struct Case {
  std::size_t index = 0;
  std::string group;
  std::string pattern;
  std::string haystack;
  Expectation expected;
  std::string note;
  std::string follows;  // how a noted case is settled; empty without a note
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.group << " #" << c.index << " " << c.pattern; }

std::optional<std::string> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

const LaterVersionCase* later_version_case(const std::string& pattern, const std::string& haystack) {
  for (const auto& c : kLaterVersionCases) {
    if (c.pattern == pattern && c.haystack == haystack) return &c;
  }
  return nullptr;
}

std::vector<Case> load_cases() {
  std::vector<Case> cases;
  const auto text = read_file(kCasesPath);
  if (!text) return cases;
  auto root = json::parse_value(*text);
  if (!root || !root->is_array()) return cases;
  std::size_t index = 0;
  for (const json::Value& v : root->as_array()) {
    Case c;
    c.index = index++;
    c.group = v.find("group")->as_string();
    c.pattern = v.find("pattern")->as_string();
    c.haystack = v.find("haystack")->as_string();
    if (const json::Value* error = v.find("error"); error != nullptr && error->as_bool()) {
      c.expected.error = true;
    } else {
      for (const json::Value& m : v.find("matches")->as_array()) {
        c.expected.matches.push_back({m.as_array()[0].as_number().u, m.as_array()[1].as_number().u});
      }
    }
    if (const json::Value* note = v.find("note")) c.note = note->as_string();
    cases.push_back(std::move(c));
  }
  return cases;
}

std::vector<Case> cases_or_placeholder() {
  std::vector<Case> cases = load_cases();
  if (cases.empty()) cases.push_back(Case{});  // skipped: the data is absent
  return cases;
}

class DialectConformance : public testing::TestWithParam<Case> {};

TEST_P(DialectConformance, MatchesReference) {
  Case c = GetParam();
  ASSERT_FALSE(c.group.empty()) << "The conformance data is missing: " << kCasesPath;
  SCOPED_TRACE("case " + std::to_string(c.index) + " pattern " + c.pattern);

  Expectation expected = c.expected;
  for (const auto& defect : kReferenceDefects) {
    if (defect.pattern == c.pattern && defect.haystack == c.haystack) {
      ASSERT_TRUE(c.note.empty()) << "a reference defect is listed for a noted case";
      expected = defect.dialect;
    }
  }
  const bool later_version_note = !c.note.empty() && c.note.rfind("Debian regex 1.7.1", 0) != 0;
  if (later_version_note) {
    const LaterVersionCase* settled = later_version_case(c.pattern, c.haystack);
    ASSERT_NE(settled, nullptr) << "a case with a later-version note is not settled in kLaterVersionCases: "
                                << c.note;
    if (settled->follow == Follow::Later) expected = settled->later;
  }

  // The size-limit group is guidance: what the table leaves binding there is
  // that small patterns compile and the huge ones are refused.
  auto pattern = Pattern::compile(c.pattern);
  if (expected.error) {
    ASSERT_FALSE(pattern.has_value()) << "compiled, but the dialect refuses it";
    return;
  }
  ASSERT_TRUE(pattern.has_value()) << pattern.error().message() << " fragment: " << pattern.error().fragment;
  auto found = pattern->find_all(c.haystack);
  ASSERT_TRUE(found.has_value()) << message(found.error());
  std::vector<std::pair<std::size_t, std::size_t>> got;
  std::vector<std::pair<std::size_t, std::size_t>> want;
  for (Span s : *found) got.emplace_back(s.start, s.end);
  for (Span s : expected.matches) want.emplace_back(s.start, s.end);
  EXPECT_EQ(got, want);
}

// A dialect pattern runs on PCRE2's 8-bit library over the text's bytes when
// its program fits there, and on the 32-bit library over UTF-32 otherwise
// (large dictionaries). Both must give every case the same answer; this
// runs each case on the 32-bit library too, which small patterns never
// reach by themselves.
TEST_P(DialectConformance, SameOnBothLibraries) {
  const Case& c = GetParam();
  ASSERT_FALSE(c.group.empty()) << "The conformance data is missing: " << kCasesPath;
  SCOPED_TRACE("case " + std::to_string(c.index) + " pattern " + c.pattern);
  auto narrow = Pattern::compile(c.pattern);
  auto wide = PatternAccess::compile(c.pattern, {}, WidthChoice::Utf32);
  ASSERT_EQ(narrow.has_value(), wide.has_value());
  if (!wide) {
    EXPECT_EQ(narrow.error().code, wide.error().code);
    EXPECT_EQ(narrow.error().offset, wide.error().offset);
    return;
  }
  ASSERT_EQ(PatternAccess::width(*wide), engine::Width::Utf32);
  if (PatternAccess::width(*narrow) == engine::Width::Utf8) {
    // What lets the size limit be decided without the 32-bit twin.
    EXPECT_LE(PatternAccess::program_size(*wide), 4 * PatternAccess::program_size(*narrow));
  }
  EXPECT_EQ(narrow->find_all(c.haystack), wide->find_all(c.haystack));
  auto haystack = Haystack::from_utf8(c.haystack);
  ASSERT_TRUE(haystack.has_value());
  // Every start, so the mapping of character indices to bytes is covered.
  for (std::size_t start = 0; start <= c.haystack.size(); ++start) {
    EXPECT_EQ(narrow->find(*haystack, start), wide->find(*haystack, start)) << "from byte " << start;
  }
}

std::string case_name(const testing::TestParamInfo<Case>& info) {
  if (info.param.group.empty()) return "data_absent";
  std::string name;
  for (char ch : info.param.group) name.push_back(ch == '-' ? '_' : ch);
  return name + "_" + std::to_string(info.param.index);
}

INSTANTIATE_TEST_SUITE_P(Cases, DialectConformance, testing::ValuesIn(cases_or_placeholder()), case_name);

TEST(DialectConformanceTable, EveryLaterVersionEntryNamesACase) {
  const std::vector<Case> cases = load_cases();
  ASSERT_FALSE(cases.empty()) << "The conformance data is missing: " << kCasesPath;
  for (const auto& settled : kLaterVersionCases) {
    bool found = false;
    for (const Case& c : cases) found = found || (c.pattern == settled.pattern && c.haystack == settled.haystack);
    EXPECT_TRUE(found) << "no such case: " << settled.pattern;
  }
}

}  // namespace
}  // namespace zandrelo::regex
