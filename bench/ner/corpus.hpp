// corpus.hpp — reads bench/ner/corpus.txt: documents of plain text with the
// names marked inline as <PER>...</PER>, <LOC>...</LOC>, <ORG>...</ORG>.
#pragma once

#include <cstddef>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "zandrelo/ner_sidecar/ner_sidecar.hpp"

namespace zandrelo::bench {

struct CorpusDocument {
  std::string title;
  std::string text;                          // the markup removed, lines joined by "\n"
  std::vector<ner_sidecar::FoundName> gold;  // byte offsets into `text`
};

// Reads the corpus; a malformed tag gives nothing and a message in `error`.
inline std::optional<std::vector<CorpusDocument>> read_corpus(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return std::nullopt;
  }
  std::vector<CorpusDocument> docs;
  std::string line;
  std::size_t line_number = 0;
  while (std::getline(in, line)) {
    ++line_number;
    // A "### " prefix starts a new document titled by the rest of the line; rfind at position 0 is
    // a prefix test.
    if (line.rfind("### ", 0) == 0) {
      docs.push_back(CorpusDocument{line.substr(4), "", {}});
      continue;
    }
    // Empty lines and other "#" lines add nothing, not even a newline.
    if (line.empty() || line[0] == '#') continue;
    // Text before any title goes into an "(untitled)" document.
    if (docs.empty()) docs.push_back(CorpusDocument{"(untitled)", "", {}});
    CorpusDocument& doc = docs.back();
    // Lines are joined by "\n", with none after the last.
    if (!doc.text.empty()) doc.text.push_back('\n');
    std::size_t pos = 0;
    while (pos < line.size()) {
      const std::size_t open = line.find('<', pos);
      if (open == std::string::npos) {
        doc.text.append(line, pos);
        break;
      }
      doc.text.append(line, pos, open - pos);
      const std::string_view rest = std::string_view(line).substr(open);
      std::optional<ner_sidecar::NameLabel> label;
      for (const auto candidate : {ner_sidecar::NameLabel::PER, ner_sidecar::NameLabel::LOC, ner_sidecar::NameLabel::ORG}) {
        const std::string tag = "<" + std::string(ner_sidecar::label_text(candidate)) + ">";
        if (rest.rfind(tag, 0) == 0) label = candidate;
      }
      // A "<" that opens none of the three tags is copied as text.
      if (!label) {  // a "<" of the text itself
        doc.text.push_back('<');
        pos = open + 1;
        continue;
      }
      const std::string close = "</" + std::string(ner_sidecar::label_text(*label)) + ">";
      // Skips the five-byte opening tag, such as <PER>.
      const std::size_t body = open + 5;
      const std::size_t end = line.find(close, body);
      // Any "<" before the closing tag counts as nesting, so "<PER>a<b</PER>" is rejected.
      if (end == std::string::npos || line.find('<', body) < end) {
        std::ostringstream message;
        message << path << ":" << line_number << ": unclosed or nested <" << ner_sidecar::label_text(*label) << ">";
        error = message.str();
        return std::nullopt;
      }
      // Offsets are taken in the markup-free text: a first line "Il <PER>Mario</PER>" gives start
      // 3 and end 8.
      const std::size_t start = doc.text.size();
      doc.text.append(line, body, end - body);
      doc.gold.push_back(ner_sidecar::FoundName{start, doc.text.size(), *label});
      pos = end + close.size();
    }
  }
  return docs;
}

}  // namespace zandrelo::bench
