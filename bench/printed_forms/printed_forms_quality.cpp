// How the rules and the final check's scanner do on snippets.txt: Italian
// letters, contracts, chat messages and invoices holding identifiers in
// their printed and disguised forms, and near misses. Prints, for the rules
// on the text as written and for the scanner (which also sees through
// disguise), how many expected entities were found, which were missed, which
// hits were not expected, and how many snippets block. Not a test: the
// figures are for reading.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "zandrelo/detection/engine.hpp"
#include "zandrelo/leak_scanner/leak_scanner.hpp"
#include "zandrelo/records/entity.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace {

using namespace zandrelo;

struct Expected {
  std::string kind;
  std::string value;  // "*": any value
};

struct Snippet {
  std::string name;
  std::string text;
  std::vector<Expected> expected;
};

// \n, \t, \uXXXX and \UXXXXXXXX as the file writes them.
std::string unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out.push_back(s[i]);
      continue;
    }
    const char e = s[++i];
    if (e == 'n') {
      out.push_back('\n');
    } else if (e == 't') {
      out.push_back('\t');
    } else if (e == 'u' || e == 'U') {
      const std::size_t digits = e == 'u' ? 4 : 8;
      utf8::append(out, static_cast<char32_t>(std::stoul(s.substr(i + 1, digits), nullptr, 16)));
      i += digits;
    } else {
      out.push_back('\\');
      out.push_back(e);
    }
  }
  return out;
}

std::vector<Snippet> read_snippets(const std::string& path) {
  std::ifstream in(path);
  std::vector<Snippet> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("=== ", 0) == 0) {
      out.push_back({line.substr(4), "", {}});
    } else if (line.rfind("> ", 0) == 0 && !out.empty()) {
      const auto blank = line.find(' ', 2);
      out.back().expected.push_back({line.substr(2, blank - 2), unescape(line.substr(blank + 1))});
    } else if (!out.empty()) {
      if (!out.back().text.empty()) out.back().text.push_back('\n');
      out.back().text += unescape(line);
    }
  }
  return out;
}

struct Score {
  int expected = 0;
  int found = 0;
  int false_hits = 0;
  std::vector<std::string> notes;
};

void score(const Snippet& s, const std::vector<records::DetectedEntity>& hits, Score& sc) {
  std::vector<bool> used(hits.size(), false);
  for (const Expected& e : s.expected) {
    ++sc.expected;
    bool hit = false;
    for (std::size_t i = 0; i < hits.size() && !hit; ++i) {
      if (used[i] || records::name_of(hits[i].category) != e.kind) continue;
      if (e.value != "*" && hits[i].original_value != e.value) continue;
      used[i] = hit = true;
    }
    if (hit) {
      ++sc.found;
    } else {
      sc.notes.push_back("  missed     " + s.name + ": " + e.kind + " " + e.value);
    }
  }
  for (std::size_t i = 0; i < hits.size(); ++i) {
    if (used[i]) continue;
    ++sc.false_hits;
    sc.notes.push_back("  false hit  " + s.name + ": " + std::string(records::name_of(hits[i].category)) + " " +
                       hits[i].original_value);
  }
}

void print(const char* title, const Score& sc) {
  std::printf("%s: found %d of %d, missed %d, false hits %d\n", title, sc.found, sc.expected, sc.expected - sc.found,
              sc.false_hits);
  for (const auto& n : sc.notes) std::printf("%s\n", n.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : std::string(ZANDRELO_PRINTED_FORMS_DIR) + "/snippets.txt";
  const auto snippets = read_snippets(path);
  if (snippets.empty()) {
    std::fprintf(stderr, "no snippets in %s\n", path.c_str());
    return 1;
  }
  Score rules, scanner;
  int should_block = 0, blocked = 0, clean = 0, clean_blocked = 0;
  for (const Snippet& s : snippets) {
    score(s, detection::detect_with_rules(s.text).entities, rules);
    const auto report = leak_scanner::scan_text_for_leaks(s.text);
    score(s, report.residual_entities, scanner);
    bool high = false;
    for (const Expected& e : s.expected) high = high || e.kind != "Cap";
    if (high) {
      ++should_block;
      blocked += report.blocked ? 1 : 0;
      if (!report.blocked) scanner.notes.push_back("  not blocked " + s.name);
    } else {
      ++clean;
      clean_blocked += report.blocked ? 1 : 0;
      if (report.blocked) scanner.notes.push_back("  blocked without cause " + s.name);
    }
  }
  std::printf("%zu snippets\n", snippets.size());
  print("rules on the text as written", rules);
  print("final check scanner", scanner);
  std::printf("blocked: %d of %d snippets holding an identifier; %d of %d near-miss snippets\n", blocked, should_block,
              clean_blocked, clean);
  return 0;
}
