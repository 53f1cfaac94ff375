// The work bound of a whole search: patterns that would run for minutes end
// in LimitReached once they have counted their budget, and the patterns the
// system itself runs, with dictionary-like ones, stay far below it on 10 MB.
// Counts are asserted, never times.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "pattern_access.hpp"
#include "zandrelo/regex/regex.hpp"

namespace zandrelo::regex {
namespace {

std::string repeated(std::string_view unit, std::size_t bytes) {
  std::string out;
  out.reserve(bytes + unit.size());
  while (out.size() < bytes) out += unit;
  out.resize(bytes);
  return out;
}

// A table of rows without punctuation, and one full stop at the end: the
// stop keeps PCRE2 from ruling out a pattern that needs one before it starts.
std::string unpunctuated_rows(std::size_t bytes) {
  return repeated("Mario Rossi via Roma 12 Milano\n", bytes - 2) + "x.";
}

std::uint64_t budget_of(std::size_t bytes) { return kWorkFloor + kWorkPerByte * bytes; }

struct Heavy {
  const char* name;
  const char* pattern;
  Syntax syntax;
  WidthChoice width;
  std::string text;
};

std::vector<Heavy> heavy_cases() {
  const std::size_t k64 = 64 * 1024;
  return {
      // Each start position runs to the end of the table and back.
      {"sigla_after_any_words", R"(\b[\w\s]+ s\.r\.l\.)", Syntax::Dialect, WidthChoice::Narrowest,
       unpunctuated_rows(k64)},
      // The size at which it took 37 seconds before the bound.
      {"sigla_after_any_words_256k", R"(\b[\w\s]+ s\.r\.l\.)", Syntax::Dialect, WidthChoice::Narrowest,
       unpunctuated_rows(256 * 1024)},
      {"sigla_after_any_words_utf32", R"(\b[\w\s]+ s\.r\.l\.)", Syntax::Dialect, WidthChoice::Utf32,
       unpunctuated_rows(k64)},
      // A window of 200 characters, scanned and given back at every word.
      {"sigla_after_a_long_window", R"((?i)\b[\w\s]{1,200}\s+s\.p\.a\.)", Syntax::Dialect, WidthChoice::Narrowest,
       unpunctuated_rows(k64)},
      // A lazy span from every opening word to a closing word never written.
      {"lazy_span", R"((?s)\binizio\b.*?\bfine\b)", Syntax::Dialect, WidthChoice::Narrowest,
       repeated("inizio ", k64 - 5) + "fin e"},
      {"nested_repetition", R"((a*)*b)", Syntax::Dialect, WidthChoice::Narrowest,
       std::string(5000, 'a') + "c b"},
      {"alternation_in_repetition", R"((?:a|aa)+c)", Syntax::Dialect, WidthChoice::Narrowest,
       std::string(200, 'a') + "b c"},
      {"byte_mode_scan", R"([a-z ]+;)", Syntax::PcreBytes, WidthChoice::Narrowest,
       repeated("abc def ", k64 - 2) + ".;"},
  };
}

class HeavySearch : public testing::TestWithParam<Heavy> {};

TEST_P(HeavySearch, SpendsItsBudgetAndReportsTheLimit) {
  const Heavy& c = GetParam();
  CompileOptions options;
  options.syntax = c.syntax;
  auto p = PatternAccess::compile(c.pattern, options, c.width);
  ASSERT_TRUE(p.has_value()) << c.pattern;

  Work work;
  auto all = p->find_all(c.text, &work);
  ASSERT_FALSE(all.has_value());
  EXPECT_EQ(all.error(), SearchError::LimitReached);
  EXPECT_EQ(work.budget, budget_of(c.text.size()));
  EXPECT_GT(work.steps, work.budget);

  // One find, and is_match, are whole searches too.
  Work one;
  auto first = p->find(c.text, 0, &one);
  ASSERT_FALSE(first.has_value());
  EXPECT_EQ(first.error(), SearchError::LimitReached);
  EXPECT_GT(one.steps, one.budget);
  auto any = p->is_match(c.text);
  ASSERT_FALSE(any.has_value());
  EXPECT_EQ(any.error(), SearchError::LimitReached);
}

INSTANTIATE_TEST_SUITE_P(Table, HeavySearch, testing::ValuesIn(heavy_cases()),
                         [](const testing::TestParamInfo<Heavy>& i) { return std::string(i.param.name); });

TEST(WorkBound, FindFromAnOffsetHasTheBudgetOfWhatIsLeft) {
  const Pattern p = *Pattern::compile(R"(\d{5})");
  const std::string text = std::string(1000, 'a') + "00100";
  Work work;
  auto found = p.find(text, 400, &work);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, std::optional<Span>(Span{1000, 1005}));
  EXPECT_EQ(work.budget, budget_of(text.size() - 400));
}

TEST(WorkBound, TheBudgetIsAnOption) {
  const std::string text = unpunctuated_rows(4096);
  CompileOptions tight;
  tight.work_per_byte = 1;
  tight.work_floor = 0;
  Work work;
  auto found = Pattern::compile(R"(\b\w+\s+\w+ s\.r\.l\.)", tight)->find_all(text, &work);
  ASSERT_FALSE(found.has_value());
  EXPECT_EQ(found.error(), SearchError::LimitReached);
  EXPECT_EQ(work.budget, text.size());

  Work ample;
  EXPECT_EQ(Pattern::compile(R"(\b\w+\s+\w+ s\.r\.l\.)")->find_all(text, &ample), std::vector<Span>{});
  EXPECT_GT(ample.steps, text.size());
}

// The same text gives the same count on every run: nothing is timed.
TEST(WorkBound, TheCountDependsOnlyOnPatternAndText) {
  const Pattern p = *Pattern::compile(R"(\b[\w\s]+ s\.r\.l\.)");
  const std::string text = unpunctuated_rows(500);
  Work a;
  Work b;
  ASSERT_TRUE(p.find_all(text, &a).has_value());
  ASSERT_TRUE(p.find_all(text, &b).has_value());
  EXPECT_EQ(a.steps, b.steps);
  EXPECT_GT(a.steps, 0u);
}

// --- What must never reach the budget, on 10 MB -----------------------------

constexpr std::size_t kTenMegabytes = 10 * 1000 * 1000;

struct Corpus {
  const char* name;
  std::string text;
};

// Italian prose with the identifiers the rules look for, a table without
// punctuation, a CSV export, digit runs and a text in capitals.
const std::vector<Corpus>& corpora() {
  static const std::vector<Corpus> all = {
      {"prose",
       repeated("Il signor Mario Rossi, nato a Roma il 12/03/1980, codice fiscale RSSMRA80C12H501U, "
                "residente in via Garibaldi 12, 00100 Roma, tel. +39 333 1234567, e-mail "
                "mario.rossi@example.it, ha versato sull'IBAN IT60X0542811101000000123456 la somma "
                "dovuta alla ACME s.r.l. con carta 4111111111111111. La dottoressa Giulia Bianchi "
                "della Beta S.p.A. conferma la pratica n. 2023/45 del paziente. Diagnosi: diabete "
                "di tipo 2, terapia con metformina; protocollo 12345 del 01/02/2023.\n",
                kTenMegabytes)},
      {"rows", unpunctuated_rows(kTenMegabytes)},
      {"csv", repeated("Rossi;Mario;RSSMRA80A01H501U;00123456789;IT60X0542811101000000123456;"
                       "mario@example.it;0612345678;00100\n",
                       kTenMegabytes)},
      {"digits", repeated("12 34 56 78 90 1234567890 ", kTenMegabytes)},
      {"capitals", repeated("ROSSI MARIO VIA ROMA ", kTenMegabytes)},
      // Dates, amounts, versions, times, addresses and numbers with dots,
      // slashes and brackets: where the telephone's printed forms look.
      {"dots", repeated("il 12.03.2024 alle 10.30, 03.12.2024 e 2024-03-12: \xE2\x82\xAC 1.250.000,00 e "
                        "350.000.000; v3.4.5.6 10.2.3 192.168.1.10 10.0.0.1; prot. n. 0012345/2024; "
                        "tel. 340.112.23.34, (011) 859.6874, 055/794.7711, +39 (0)2 1234 5678, "
                        "0039 347 1234567; 1.2.3.4.5.6.7.8.9.0.1.2.3.4.5.6 (0(0(0(0 +39+39+39 ",
                        kTenMegabytes)},
      {"grouped_digits", repeated("0 12 345 678 901 0612 3456 7890 3 40 112 23 34 06-12-34-56-78 02/12/34 ",
                                  kTenMegabytes)},
      // Streets, sums and bank details, and what looks like them without being them.
      {"addresses", repeated("Via Roma 12, 20121 Milano (MI); via dei Mille 7 int. 5 scala B; Corso di Laurea in "
                             "Medicina Generale Interna e Chirurgia del Sistema 2023; Piazza San Giovanni in Laterano "
                             "Vecchio Nuovo Alto Basso Grande, Milano e ",
                             kTenMegabytes)},
      {"sums", repeated("stipendio netto \u20ac 1.850,00; c/c n. 000012345678; BIC: BPMOIT22XXX; "
                        "1.234.567.890.123,45 euro 12.30 01.02.2023 ",
                        kTenMegabytes)},
      {"only_dots", repeated(".", kTenMegabytes)},
      {"colons", repeated(":", kTenMegabytes)},
      {"hex", repeated("deadbeef0123456789abcdefABCDEF ", kTenMegabytes)},
      {"base64", repeated("QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVo0NTY3ODk+/=", kTenMegabytes)},
      {"password_cue", repeated("password:", kTenMegabytes)},
  };
  return all;
}

// What machine data looks like, and what a hostile file may be made of: no
// blank for 10 MB. (A window of words before a sigla spends its whole budget
// on the hex run, as designed; the rules' patterns must not.)
const std::vector<Corpus>& machine_corpora() {
  static const std::vector<Corpus> all = {
      {"dots", repeated("1.2.3.4.5.6.7.8.9.", kTenMegabytes)},
      {"hex", repeated("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08", kTenMegabytes)},
      {"base64", repeated("eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0In0.c2stYWJjZGVmZ2hpams_-+/=", kTenMegabytes)},
      {"colons", repeated("ab:cd:ef:01:23:45::", kTenMegabytes)},
      {"password_cues", repeated("password:", kTenMegabytes)},
      {"key_prefixes", repeated("sk-ghp_AKIAxoxb-glpat-AIza", kTenMegabytes)},
  };
  return all;
}

// Whether a pattern counts steps on these corpora: only a repetition that
// can end in more than one place counts, so a fixed-width pattern spends
// nothing, nor one whose fixed text is never written there.
enum class Counts : bool { No, Yes };

struct Light {
  const char* name;
  const char* pattern;
  Syntax syntax;
  Counts counts;
};

// The telephone rule's printed forms. The rule asks this pattern only at a
// few places, in a window; searched over the whole text it must still stay
// within 20 steps a byte.
constexpr const char* kTelephonePrinted =
    R"((?:(?:\+39|\(\+39\)|\(0039\)|\b0039)[ \x{A0}.\-]?|\b))"
    R"((?:(?:0[1-9][0-9]{0,2}|3[0-9]{2})(?:[ \x{A0}]?[/.\-][ \x{A0}]?|[ \x{A0}]))"
    R"([0-9]{2,8}(?:(?:\.[0-9]{2,4}){1,3}|(?:[ \x{A0}][0-9]{2,4}){1,3}|(?:-[0-9]{2,4}){1,3})?)"
    R"(|3[0-9]{8,9}|0[1-9][0-9]{4,9})\b)"
    R"(|(?:(?:\+39|\(\+39\)|\(0039\)|\b0039)[ \x{A0}.\-]?)?)"
    R"((?:\(0[1-9][0-9]{0,2}\)[ \x{A0}]?|\(0\)[ \x{A0}]?[1-9][0-9]{0,2}(?:[ \x{A0}]?[/.\-][ \x{A0}]?|[ \x{A0}])))"
    R"([0-9]{2,8}(?:(?:\.[0-9]{2,4}){1,3}|(?:[ \x{A0}][0-9]{2,4}){1,3}|(?:-[0-9]{2,4}){1,3})?\b)";

TEST(WorkBound, TelephonePatternsCountAtMostTwentyStepsAByte) {
  const char* const patterns[] = {R"(\+?39[\s\-]?\d{2,4}[\s\-]?\d{6,8}|\d{2,5}[\s\-]?\d{6,8})", kTelephonePrinted};
  for (const char* source : patterns) {
    const Pattern p = *Pattern::compile(source);
    for (const Corpus& corpus : corpora()) {
      Work work;
      ASSERT_TRUE(p.find_all(corpus.text, &work).has_value()) << corpus.name;
      EXPECT_LE(work.steps, 20 * corpus.text.size()) << source << " on " << corpus.name << ": " << work.steps;
    }
  }
}

class LightSearch : public testing::TestWithParam<Light> {};

// Each search is given its budget and stays below it; a pattern that counts
// steps counts some on the corpora, so a meter that never ran would fail
// here as surely as one that ran past the budget.
TEST_P(LightSearch, NeverReachesTheBudgetOnTenMegabytes) {
  const Light& c = GetParam();
  CompileOptions options;
  options.syntax = c.syntax;
  auto p = Pattern::compile(c.pattern, options);
  ASSERT_TRUE(p.has_value()) << c.pattern;
  std::uint64_t counted = 0;
  for (const Corpus& corpus : corpora()) {
    Work work;
    auto found = p->find_all(corpus.text, &work);
    ASSERT_TRUE(found.has_value()) << corpus.name;
    EXPECT_EQ(work.budget, budget_of(corpus.text.size())) << corpus.name;
    EXPECT_LT(work.steps, work.budget) << corpus.name << ": " << work.steps << " steps";
    counted += work.steps;
  }
  if (c.counts == Counts::Yes) {
    EXPECT_GT(counted, 0u) << "a pattern that counts steps counted none";
  }
}

// The rules' and the leak scanner's patterns on machine data and on the
// corpora above: at most 20 steps a byte.
TEST(WorkBound, RulePatternsStayUnderTwentyStepsAByteOnMachineData) {
  struct Rule {
    const char* pattern;
    Syntax syntax;
  };
  const Rule rules[] = {
      {R"(IT\d{2}[A-Z]\d{10}[A-Z0-9]{12})", Syntax::Dialect},
      {R"(\b\d{13,19}\b)", Syntax::Dialect},
      {R"(\b\d{5}\b)", Syntax::Dialect},
      {R"([a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\.[a-zA-Z]{2,})", Syntax::Dialect},
      {R"(\d{11})", Syntax::Dialect},
      {R"([A-Z]{6}\d{2}[A-Z]\d{2}[A-Z]\d{3}[A-Z])", Syntax::Dialect},
      {R"(\+?39[\s\-]?\d{2,4}[\s\-]?\d{6,8}|\d{2,5}[\s\-]?\d{6,8})", Syntax::Dialect},
      {R"(\b(?:sk-[A-Za-z0-9]{20,}|AKIA[0-9A-Z]{16}|ghp_[A-Za-z0-9]{36}|xox[baprs]-[A-Za-z0-9\-]{10,})"
       R"(|sk-(?:proj|svcacct|admin)-[A-Za-z0-9_\-]{20,}|[sr]k_(?:live|test)_[A-Za-z0-9]{20,})"
       R"(|gh[pousr]_[A-Za-z0-9]{36,}|github_pat_[A-Za-z0-9_]{40,}|glpat-[A-Za-z0-9_\-]{20,})"
       R"(|AIza[A-Za-z0-9_\-]{35}|whsec_[A-Za-z0-9]{24,})\b)",
       Syntax::Dialect},
      {R"(eyJ[A-Za-z0-9_\-]{8,}\.eyJ[A-Za-z0-9_\-]{8,}\.[A-Za-z0-9_\-]{16,})", Syntax::Dialect},
      {R"(\b\d{8,}\b)", Syntax::PcreBytes},
      {R"(\b(?:sk-[A-Za-z0-9]{20,}|AKIA[0-9A-Z]{16}|ghp_[A-Za-z0-9]{36}|xox[baprs]-[A-Za-z0-9\-]{10,})\b)",
       Syntax::PcreBytes},
      {R"(\b[A-Za-z0-9_\-]{32,}\b)", Syntax::PcreBytes},
      {R"((?i)\b(?:token|key|secret|password|api[_\-]?key)\b)", Syntax::PcreBytes},
      {R"(\b\d{1,3}\.\d{1,3}\.\d{1,3}\.\d{1,3}\b)", Syntax::PcreBytes},
  };
  for (const Rule& rule : rules) {
    CompileOptions options;
    options.syntax = rule.syntax;
    const Pattern p = *Pattern::compile(rule.pattern, options);
    for (const auto* list : {&corpora(), &machine_corpora()}) {
      for (const Corpus& corpus : *list) {
        Work work;
        ASSERT_TRUE(p.find_all(corpus.text, &work).has_value()) << rule.pattern << " on " << corpus.name;
        EXPECT_LE(work.steps, 20 * corpus.text.size()) << rule.pattern << " on " << corpus.name << ": " << work.steps;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LightSearch,
    testing::Values(
        // The rules.
        Light{"iban", R"(IT\d{2}[A-Z]\d{10}[A-Z0-9]{12})", Syntax::Dialect, Counts::No},
        Light{"card", R"(\b\d{13,19}\b)", Syntax::Dialect, Counts::Yes},
        Light{"postal_code", R"(\b\d{5}\b)", Syntax::Dialect, Counts::No},
        Light{"email", R"([a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\.[a-zA-Z]{2,})", Syntax::Dialect, Counts::Yes},
        Light{"vat_number", R"(\d{11})", Syntax::Dialect, Counts::No},
        Light{"tax_code", R"([A-Z]{6}\d{2}[A-Z]\d{2}[A-Z]\d{3}[A-Z])", Syntax::Dialect, Counts::No},
        Light{"telephone", R"(\+?39[\s\-]?\d{2,4}[\s\-]?\d{6,8}|\d{2,5}[\s\-]?\d{6,8})", Syntax::Dialect,
              Counts::Yes},
        Light{"telephone_printed", kTelephonePrinted, Syntax::Dialect, Counts::Yes},
        Light{"vendor_keys",
              R"(\b(?:sk-[A-Za-z0-9]{20,}|AKIA[0-9A-Z]{16}|ghp_[A-Za-z0-9]{36}|xox[baprs]-[A-Za-z0-9\-]{10,})"
              R"(|sk-(?:proj|svcacct|admin)-[A-Za-z0-9_\-]{20,}|[sr]k_(?:live|test)_[A-Za-z0-9]{20,})"
              R"(|gh[pousr]_[A-Za-z0-9]{36,}|github_pat_[A-Za-z0-9_]{40,}|glpat-[A-Za-z0-9_\-]{20,})"
              R"(|AIza[A-Za-z0-9_\-]{35}|whsec_[A-Za-z0-9]{24,})\b)",
              Syntax::Dialect, Counts::No},
        // Prose holds none of their prefixes; the machine data below does.
        Light{"json_web_token", R"(eyJ[A-Za-z0-9_\-]{8,}\.eyJ[A-Za-z0-9_\-]{8,}\.[A-Za-z0-9_\-]{16,})",
              Syntax::Dialect, Counts::No},
        // Restore's tolerant form of a placeholder.
        Light{"placeholder", R"(\*{0,2}[\[<]\s*NOME_1\s*[\]>]\*{0,2}|\bNOME_1\b)", Syntax::Dialect, Counts::Yes},
        // The leak scanner's, in byte mode, where every item counts.
        Light{"digit_run", R"(\b\d{8,}\b)", Syntax::PcreBytes, Counts::Yes},
        Light{"known_keys",
              R"(\b(?:sk-[A-Za-z0-9]{20,}|AKIA[0-9A-Z]{16}|ghp_[A-Za-z0-9]{36}|xox[baprs]-[A-Za-z0-9\-]{10,})\b)",
              Syntax::PcreBytes, Counts::Yes},
        Light{"generic_key", R"(\b[A-Za-z0-9_\-]{32,}\b)", Syntax::PcreBytes, Counts::Yes},
        Light{"key_words", R"((?i)\b(?:token|key|secret|password|api[_\-]?key)\b)", Syntax::PcreBytes, Counts::Yes},
        Light{"ip_address", R"(\b\d{1,3}\.\d{1,3}\.\d{1,3}\.\d{1,3}\b)", Syntax::PcreBytes, Counts::Yes},
        // Dictionary-like patterns.
        Light{"word_list", R"(\b(?:diabete|ipertensione|asma|insulina|metformina)\b)", Syntax::Dialect, Counts::No},
        Light{"file_number", R"(\bD1P1-\d{4,6}\b)", Syntax::Dialect, Counts::No},
        Light{"protocol", R"((?i)\bpratica\s+D1P2\s*n\.?\s*\d+)", Syntax::Dialect, Counts::Yes},
        Light{"two_names", R"(\b[A-Z][a-z]+\s+[A-Z][a-z]+\b)", Syntax::Dialect, Counts::Yes},
        Light{"street", R"((?i)\b(?:via|viale|piazza|corso)\s+[\w\s]{1,40}?\s+\d{1,4}\b)", Syntax::Dialect,
              Counts::Yes},
        Light{"date", R"(\b\d{2}/\d{2}/\d{4}\b)", Syntax::Dialect, Counts::No},
        Light{"title_and_name", R"((?i)\b(?:dott|dr|prof|avv|ing)\.?\s+\p{Lu}\p{Ll}+(?:\s+\p{Lu}\p{Ll}+)*)",
              Syntax::Dialect, Counts::Yes},
        Light{"company", R"(\b\p{Lu}[\p{L}']+(?:\s+\p{Lu}[\p{L}']+){0,3}\s+S\.p\.A\.)", Syntax::Dialect,
              Counts::Yes},
        Light{"customer_code", R"((?i)codice\s+cliente\s*[:#]?\s*[A-Z0-9-]{4,20})", Syntax::Dialect, Counts::Yes},
        Light{"diagnosis_line", R"(Diagnosi:[^\n]+)", Syntax::Dialect, Counts::Yes},
        Light{"card_with_blanks", R"(\b(?:\d[ -]?){13,19}\b)", Syntax::Dialect, Counts::Yes},
        Light{"two_words_and_sigla", R"(\b\w+\s+\w+\s+s\.r\.l\.)", Syntax::Dialect, Counts::Yes},
        Light{"few_words_and_sigla", R"((?i)\b(?:[\w']+\s+){0,5}s\.r\.l\.)", Syntax::Dialect, Counts::Yes},
        Light{"window_and_sigla", R"((?i)\b[\w ]{1,60}\bs\.?r\.?l\.?)", Syntax::Dialect, Counts::Yes},
        Light{"words_before_term", R"((?i)\b(?:\w+\W+){1,10}?diabete\b)", Syntax::Dialect, Counts::Yes},
        Light{"capitals", R"(\b\p{Lu}+\b)", Syntax::Dialect, Counts::Yes}),
    [](const testing::TestParamInfo<Light>& i) { return std::string(i.param.name); });

// The patterns of the rules that start from a cue (address, house number,
// account, BIC, sum): asked only at a cue, they stay bounded over a whole
// text too, at most 20 steps a byte on every corpus.
class CueRuleSearch : public testing::TestWithParam<Light> {};

TEST_P(CueRuleSearch, CountsAtMostTwentyStepsAByte) {
  const Light& c = GetParam();
  auto p = Pattern::compile(c.pattern);
  ASSERT_TRUE(p.has_value()) << c.pattern;
  std::uint64_t counted = 0;
  for (const Corpus& corpus : corpora()) {
    Work work;
    auto found = p->find_all(corpus.text, &work);
    ASSERT_TRUE(found.has_value()) << corpus.name;
    EXPECT_LE(work.steps, 20 * corpus.text.size()) << corpus.name << ": " << work.steps << " steps";
    counted += work.steps;
  }
  EXPECT_GT(counted, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CueRuleSearch,
    testing::Values(
        Light{"street_name_and_tail",
              R"(\b(?i:via|viale|vicolo|vico|vicoletto|piazza|piazzale|piazzetta|corso|largo|contrada|strada|stra)"
              R"(della|lungomare|lungotevere|lungarno|borgo|salita|calle|traversa|circonvallazione|frazione|rione)"
              R"(|localit(?:à|a')|v\.le|v\.lo|p\.zza|p\.za|p\.le|p\.tta|c\.so|c\.da|l\.go|loc\.|str\.|fraz\.|vic\)"
              R"(.)[ \x{A0}]?(?:(?:d[aeio]|de[il]|degli|dell[aeo]|delle|dai|dal|dall[ae]|dagli|dalle|al|all[ae]|a)"
              R"(gli|alle|ai|sul|sull[ae]|sui|sugli|sulle|in|nel|nell[ae]|e|a|per|tra|fra)[ \x{A0}]|(?:dell|d|all)"
              R"(|sull|nell|dall)['’])?(?:\p{Lu}[\p{L}\p{M}'’]*|\p{Lu}\.|(?:[1-9]|[12]\d|3[01])°?[ \x{A0}](?i:gen)"
              R"(naio|febbraio|marzo|aprile|maggio|giugno|luglio|agosto|settembre|ottobre|novembre|dicembre)\b)(?)"
              R"(:[ \x{A0}](?:(?:d[aeio]|de[il]|degli|dell[aeo]|delle|dai|dal|dall[ae]|dagli|dalle|al|all[ae]|agl)"
              R"(i|alle|ai|sul|sull[ae]|sui|sugli|sulle|in|nel|nell[ae]|e|a|per|tra|fra)[ \x{A0}]|(?:dell|d|all|s)"
              R"(ull|nell|dall)['’])?(?:\p{Lu}[\p{L}\p{M}'’]*|\p{Lu}\.|(?:[1-9]|[12]\d|3[01])°?[ \x{A0}](?i:genna)"
              R"(io|febbraio|marzo|aprile|maggio|giugno|luglio|agosto|settembre|ottobre|novembre|dicembre)\b)){0,)"
              R"(6}(?:(?:(?:[ \x{A0}]?,[ \x{A0}]?|[ \x{A0}])(?:(?i:n\.|nr\.|n°|num\.|civ\.|civico|n)[ \x{A0}]?)?()"
              R"(?:\d{1,4}(?:[a-zA-Z]\b|\b(?:[ \x{A0}]?[/\-][ \x{A0}]?(?:\d{1,4}|[A-Za-z])\b|[ \x{A0}](?:bis|ter))"
              R"(\b)?)|(?i:snc)\b|(?i:s\.n\.c?\.?)|(?i:km)\.?[ \x{A0}]?\d{1,3}(?:[,.+]\d{1,3})?\b)(?:(?:[ \x{A0}])"
              R"(?,[ \x{A0}]?|[ \x{A0}])(?:(?i:interno|int\.?|scala|sc\.|piano|p\.|palazzina|pal\.|edificio|ed\.|)"
              R"(lotto|torre|blocco)[ \x{A0}]?(?:\d{1,3}|[A-Za-z]|(?i:terra|rialzato))\b|(?i:km)\.?[ \x{A0}]?\d{1)"
              R"(,3}(?:[,.+]\d{1,3})?\b)){0,4}(?:(?:[ \x{A0}]?[,\-–][ \x{A0}]?|[ \x{A0}]|,?\r?\n)\d{5}\b(?:[ \x{A)"
              R"(0}]{1,2}\p{Lu}[\p{L}\p{M}'’]*(?:(?:[ \x{A0}](?:(?:d[aei]|de[il]|della|dello|delle|degli|in|sul|s)"
              R"(ulla|al|nel|nella|e)[ \x{A0}])?|-|[ \x{A0}](?:nell|dell|sull|all)['’])\p{Lu}[\p{L}\p{M}'’]*){0,3)"
              R"(}(?:[ \x{A0}]?\(\p{Lu}{2}\)|[ \x{A0}]\p{Lu}{2}\b)?)?|(?:[ \x{A0}]?[,\-–][ \x{A0}]?)\p{Lu}[\p{L}\)"
              R"(p{M}'’]*(?:(?:[ \x{A0}](?:(?:d[aei]|de[il]|della|dello|delle|degli|in|sul|sulla|al|nel|nella|e)[)"
              R"( \x{A0}])?|-|[ \x{A0}](?:nell|dell|sull|all)['’])\p{Lu}[\p{L}\p{M}'’]*){0,3}[ \x{A0}]?\(\p{Lu}{2)"
              R"(}\))?)|(?:(?:[ \x{A0}]?[,\-–][ \x{A0}]?|[ \x{A0}]|,?\r?\n)\d{5}\b(?:[ \x{A0}]{1,2}\p{Lu}[\p{L}\p)"
              R"({M}'’]*(?:(?:[ \x{A0}](?:(?:d[aei]|de[il]|della|dello|delle|degli|in|sul|sulla|al|nel|nella|e)[ )"
              R"(\x{A0}])?|-|[ \x{A0}](?:nell|dell|sull|all)['’])\p{Lu}[\p{L}\p{M}'’]*){0,3}(?:[ \x{A0}]?\(\p{Lu})"
              R"({2}\)|[ \x{A0}]\p{Lu}{2}\b)?)?|(?:[ \x{A0}]?[,\-–][ \x{A0}]?)\p{Lu}[\p{L}\p{M}'’]*(?:(?:[ \x{A0})"
              R"(](?:(?:d[aei]|de[il]|della|dello|delle|degli|in|sul|sulla|al|nel|nella|e)[ \x{A0}])?|-|[ \x{A0}])"
              R"((?:nell|dell|sull|all)['’])\p{Lu}[\p{L}\p{M}'’]*){0,3}[ \x{A0}]?\(\p{Lu}{2}\))))",
              Syntax::Dialect, Counts::Yes},
        Light{"street_in_lower_case",
              R"(\b(?i:via|viale|vicolo|piazza|piazzale)[ \x{A0}]\p{Ll}{3,}(?:[ \x{A0}]\p{Ll}{3,}){0,2}(?:(?:[ \x)"
              R"({A0}]?,[ \x{A0}]?|[ \x{A0}])(?:(?i:n\.|nr\.|n°|num\.|civ\.|civico|n)[ \x{A0}]?)?(?:\d{1,4}(?:[a-)"
              R"(zA-Z]\b|\b(?:[ \x{A0}]?[/\-][ \x{A0}]?(?:\d{1,4}|[A-Za-z])\b|[ \x{A0}](?:bis|ter)\b)?)|(?i:snc)\)"
              R"(b|(?i:s\.n\.c?\.?)|(?i:km)\.?[ \x{A0}]?\d{1,3}(?:[,.+]\d{1,3})?\b)(?:(?:[ \x{A0}]?,[ \x{A0}]?|[ )"
              R"(\x{A0}])(?:(?i:interno|int\.?|scala|sc\.|piano|p\.|palazzina|pal\.|edificio|ed\.|lotto|torre|blo)"
              R"(cco)[ \x{A0}]?(?:\d{1,3}|[A-Za-z]|(?i:terra|rialzato))\b|(?i:km)\.?[ \x{A0}]?\d{1,3}(?:[,.+]\d{1)"
              R"(,3})?\b)){0,4}(?:(?:[ \x{A0}]?[,\-–][ \x{A0}]?|[ \x{A0}]|,?\r?\n)\d{5}\b(?:[ \x{A0}]{1,2}\p{Lu}[)"
              R"(\p{L}\p{M}'’]*(?:(?:[ \x{A0}](?:(?:d[aei]|de[il]|della|dello|delle|degli|in|sul|sulla|al|nel|nel)"
              R"(la|e)[ \x{A0}])?|-|[ \x{A0}](?:nell|dell|sull|all)['’])\p{Lu}[\p{L}\p{M}'’]*){0,3}(?:[ \x{A0}]?\)"
              R"((\p{Lu}{2}\)|[ \x{A0}]\p{Lu}{2}\b)?)?|(?:[ \x{A0}]?[,\-–][ \x{A0}]?)\p{Lu}[\p{L}\p{M}'’]*(?:(?:[)"
              R"( \x{A0}](?:(?:d[aei]|de[il]|della|dello|delle|degli|in|sul|sulla|al|nel|nella|e)[ \x{A0}])?|-|[ )"
              R"(\x{A0}](?:nell|dell|sull|all)['’])\p{Lu}[\p{L}\p{M}'’]*){0,3}[ \x{A0}]?\(\p{Lu}{2}\))?))",
              Syntax::Dialect, Counts::Yes},
        Light{"house_number_after_civico", R"([ \x{A0}]?:?[ \x{A0}]?(?:(?i:n\.|nr\.|n°|n)[ \x{A0}]?)?[0-9]{1,4}(?:[a-zA-Z]\b|\b(?:[ \x{A0}]?[/)"
              R"(\-][ \x{A0}]?(?:[0-9]{1,4}|[A-Za-z])\b|[ \x{A0}](?:bis|ter)\b)?))", Syntax::Dialect, Counts::Yes},
        Light{"account_after_its_cue", R"((?i:c/c|c\.c\.|cc|conto(?:[ \x{A0}]+(?:corrente|bancario|postale|deposito|di[ \x{A0}]+pagamento))"
              R"(){0,2})(?:[ \x{A0}]{0,2}(?:(?i:n\.|nr\.|n°|num\.|numero|n)|:|#)){0,3}[ \x{A0}]{0,3}\b[A-Z]{0,3}[)"
              R"(0-9](?:[\-/.]?[0-9]){4,19}\b)", Syntax::Dialect, Counts::Yes},
        Light{"account_after_its_cue_grouped_or_with_check_letter",
              R"((?i:(?:c/c|c\.c\.|cc|conto|rapporto)(?:[ \x{A0}]+(?:corrente|bancario|postale|deposito|di[ \x{A0}]+pag)"
              R"(amento)){0,2})(?:[ \x{A0}]{0,2}(?:(?i:n\.|nr\.|n°|num\.|numero|n)|:|#)){0,3}[ \x{A0}]{0,3}\b(?:[0-9]{3)"
              R"(,6}(?: [0-9]{3,6}){1,4}|[A-Z]{0,3}[0-9](?:[\-/.]?[0-9]){4,19}[A-Z]?)\b)", Syntax::Dialect, Counts::Yes},
        Light{"bic_after_its_cue", R"((?:[ \x{A0}]?/[ \x{A0}]?(?i:swift|bic))?(?:[ \x{A0}]{0,2}(?:(?i:code|codice)|:|\.)){0,3}[ \x{A0})"
              R"(]{0,3}\b[A-Z]{6}[A-Z0-9]{2}(?:[A-Z0-9]{3})?\b)", Syntax::Dialect, Counts::Yes},
        Light{"sum_with_currency", R"((?:(?:€|(?i:eur|euro)\b)[ \x{A0}]?)?(?:[0-9]{1,3}(?:[.'\x{A0}][0-9]{3})+|[0-9]+)(?:,[0-9]{1,2}\b)"
              R"(|,-|\.[0-9]{2}\b|[kK]\b)?(?:[ \x{A0}]?(?:€|(?i:euro|eur)\b))?)", Syntax::Dialect, Counts::Yes}),
    [](const testing::TestParamInfo<Light>& i) { return std::string(i.param.name); });

// --- The patterns of the personal-data rules, on 10 MB ----------------------
//
// Dates in every form, birth lines, and dates and capitals run together,
// beside the corpora above: at most 20 steps a byte on each.

const std::vector<Corpus>& date_corpora() {
  static const std::vector<Corpus> all = {
      {"dates", repeated("03/05/1978 3.5.78 3-5-1978 1978-05-03 3 maggio 1978 03 Mag. 1978 1\xC2\xB0 giugno del 1980 ",
                         kTenMegabytes)},
      {"birth_lines", repeated("Mario Rossi, nato a Sant'Angelo dei Lombardi (AV) il 3 maggio 1978, nata a "
                               "Reggio nell'Emilia il 03.05.1978; NATO A SAN GIOVANNI IN FIORE IN DATA 03/05/1978\n",
                               kTenMegabytes)},
      {"dates_unseparated", repeated("3/3/3/3/3/3/3 1 1 1 1 maggio maggio 12.12.12.12 ", kTenMegabytes)},
      {"capitalised_words", repeated("Roma Di Milano D'Adda Dell'Aquila San Giovanni In ", kTenMegabytes)},
  };
  return all;
}

class PersonalPattern : public testing::TestWithParam<Light> {};

TEST_P(PersonalPattern, AtMostTwentyStepsAByte) {
  const Light& c = GetParam();
  auto p = Pattern::compile(c.pattern);
  ASSERT_TRUE(p.has_value()) << c.pattern;
  std::uint64_t counted = 0;
  for (const auto* corpora_list : {&corpora(), &date_corpora()}) {
    for (const Corpus& corpus : *corpora_list) {
      Work work;
      auto found = p->find_all(corpus.text, &work);
      ASSERT_TRUE(found.has_value()) << corpus.name;
      EXPECT_LE(work.steps, 20 * corpus.text.size()) << corpus.name << ": " << work.steps << " steps";
      counted += work.steps;
    }
  }
  EXPECT_GT(counted, 0u) << "a pattern that counts steps counted none";
}

INSTANTIATE_TEST_SUITE_P(
    Table, PersonalPattern,
    testing::Values(
        Light{"italian_date",
              R"([0-9]{1,2}/[0-9]{1,2}/(?:[0-9]{4}|[0-9]{2})\b)"
              R"(|[0-9]{1,2}\.[0-9]{1,2}\.(?:[0-9]{4}|[0-9]{2})\b)"
              R"(|[0-9]{1,2}-[0-9]{1,2}-(?:[0-9]{4}|[0-9]{2})\b)"
              R"(|(?:1[89]|20)[0-9]{2}-[0-9]{2}-[0-9]{2}\b)"
              R"(|[0-9]{1,2}(?:°|º)?\s{1,3}(?i:gennaio|febbraio|marzo|aprile|maggio|giugno|luglio|agosto|settembre)"
              R"(|ottobre|novembre|dicembre|gen|feb|mar|apr|mag|giu|lug|ago|sett|set|ott|nov|dic)\.?\s{1,3})"
              R"((?:del\s{1,3})?[0-9]{4}\b)",
              Syntax::Dialect, Counts::Yes},
        Light{"place_name",
              R"(\p{Lu}[\p{L}\p{M}]*(?:['’]\p{L}[\p{L}\p{M}]*)?)"
              R"((?:(?:[ \-]|[ ](?i:di|de|del|dei|della|delle|degli|dello|da|in|sul|sulla|al|alla|nel|nella|sopra)"
              R"(|sotto)[ ]|[ ](?i:d|dell|nell|sull|all)['’])\p{Lu}[\p{L}\p{M}]*(?:['’]\p{L}[\p{L}\p{M}]*)?){0,5})",
              Syntax::Dialect, Counts::Yes}),
    [](const testing::TestParamInfo<Light>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace zandrelo::regex
