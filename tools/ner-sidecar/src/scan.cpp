#include "scan.hpp"

#include <algorithm>

namespace zandrelo::ner_sidecar {

Scan::Scan(std::string_view text)
    : tokens_(tokenise(text)),
      lexicon_(Lexicon::instance()),
      entries_(tokens_.list.size(), nullptr),
      prefix_(tokens_.list.size(), false),
      blocked_(tokens_.list.size(), false),
      taken_(tokens_.list.size(), false) {
  // One lookup per token up front: most tokens are in no list and start no
  // phrase, so the matches below rarely build a key at all.
  std::string key;
  for (std::size_t i = 0; i < size(); ++i) {
    key.assign(this->key(i));
    entries_[i] = lexicon_.find(key);
    prefix_[i] = lexicon_.is_prefix(key);
  }
}

bool Scan::is_single_capital(std::size_t i) const {
  if (!is_capitalised(i)) return false;
  const Token& t = token(i);
  // One character: its key holds one code point.
  const std::string_view k = key(i);
  const auto first = static_cast<unsigned char>(k.front());
  const std::size_t length = first < 0x80 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
  return k.size() == length && t.shape == Shape::Capitalised;
}

bool Scan::sentence_start(std::size_t i) const {
  std::size_t k = i;
  // Opening marks between the sentence's end and its first word.
  while (true) {
    if (k == 0 || token(k).gap_before == Gap::Break) return true;
    const std::string_view before = key(k - 1);
    const bool opening = token(k - 1).kind == TokenKind::Hyphen || before == "(" || before == "[" ||
                         before == "\"" || before == "\xC2\xAB" /* « */ ||
                         before == "\xE2\x80\x9C" /* “ */ || before == "\xE2\x80\x98" /* ‘ */ ||
                         before == "\xE2\x80\x93" /* – */ || before == "\xE2\x80\x94" /* — */ ||
                         before == "*" || before == "\xE2\x80\xA2" /* • */;
    if (!opening) break;
    --k;
  }
  const std::string_view before = key(k - 1);
  return token(k - 1).kind == TokenKind::Period || before == "!" || before == "?" || before == ":" ||
         before == ";" || before == "\xE2\x80\xA6" /* … */;
}

const Entry* Scan::phrase_entry(TokenSpan span) const {
  if (span.length() == 1) return entries_[span.first];
  return lexicon_.find(phrase_key(span));
}

std::string Scan::phrase_key(TokenSpan span) const {
  std::string key;
  for (std::size_t j = span.first; j < span.end; ++j) {
    if (j > span.first && token(j).gap_before != Gap::None) key.push_back(' ');
    key.append(this->key(j));
  }
  return key;
}

void Scan::take(TokenSpan span, NameLabel label) {
  for (std::size_t j = span.first; j < span.end; ++j) taken_[j] = true;
  found_.emplace_back(span, label);
}

std::vector<FoundName> Scan::names() const {
  std::vector<FoundName> out;
  out.reserve(found_.size());
  for (const auto& [span, label] : found_) {
    out.push_back(FoundName{token(span.first).start, token(span.end - 1).end, label});
  }
  std::sort(out.begin(), out.end(), [](const FoundName& a, const FoundName& b) { return a.start < b.start; });
  return out;
}

}  // namespace zandrelo::ner_sidecar
