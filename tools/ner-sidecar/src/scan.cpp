/*
 * Holds the state that one recognition run shares between its passes. The constructor tokenises
 * the text once and stores each token's lexicon id, so phrase matches step through the lexicon
 * trie by id. take fills both the per-token labels and the ordered found list, and label_ending_at
 * and append_names read that list. release_marks and restore_marks carry the blocked and taken
 * flags to a later scan of the same text.
 */
#include "scan.hpp"

namespace zandrelo::ner_sidecar {

// The per-token arrays are sized from tokens_.list, which works only because tokens_ is declared
// first in the class.
Scan::Scan(std::string_view text)
    : tokens_(tokenise(text)),
      lexicon_(Lexicon::instance()),
      words_(tokens_.list.size(), Lexicon::kNone),
      broad_(tokens_.list.size(), false),
      blocked_(tokens_.list.size(), false),
      taken_(tokens_.list.size(), false),
      labels_(tokens_.list.size(), 0) {
  // One lookup per token up front; the matches below only step through
  // the lexicon's trie by these ids.
  for (std::size_t i = 0; i < size(); ++i) {
    const Lexicon::Lookup found = lexicon_.lookup(this->key(i));
    words_[i] = found.id;
    broad_[i] = found.broad;
  }
}

bool Scan::is_single_capital(std::size_t i) const {
  if (!is_capitalised(i)) return false;
  const Token& t = token(i);
  // One character: its key holds one code point.
  const std::string_view k = key(i);
  const auto first = static_cast<unsigned char>(k.front());
  // The key's first byte is a UTF-8 lead that gives the length of one code point: "d" is one byte
  // and "é" is two, so a longer key holds more than one character.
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
  // The loop returns when k reaches 0, so k - 1 exists here; for ". (Mario" the walk steps back
  // over the bracket and finds the period.
  const std::string_view before = key(k - 1);
  return token(k - 1).kind == TokenKind::Period || before == "!" || before == "?" || before == ":" ||
         before == ";" || before == "\xE2\x80\xA6" /* … */;
}

const Entry* Scan::phrase_entry(TokenSpan span) const {
  std::uint32_t node = words_[span.first];
  for (std::size_t j = span.first + 1; j < span.end && node != Lexicon::kNone; ++j) {
    node = lexicon_.next(node, words_[j], token(j).gap_before == Gap::Space);
  }
  return lexicon_.entry(node);
}

std::string Scan::phrase_key(TokenSpan span) const {
  std::string key;
  for (std::size_t j = span.first; j < span.end; ++j) {
    // Any gap, a line break included, becomes one space, and joined tokens stay together: "San
    // Marco" gives "san marco" and "L'Aquila" gives "l'aquila".
    if (j > span.first && token(j).gap_before != Gap::None) key.push_back(' ');
    key.append(this->key(j));
  }
  return key;
}

void Scan::take(TokenSpan span, NameLabel label) {
  for (std::size_t j = span.first; j < span.end; ++j) {
    taken_[j] = true;
    // The label is stored plus one so that 0 can mean untaken.
    labels_[j] = static_cast<std::uint8_t>(static_cast<std::uint8_t>(label) + 1);
  }
  found_.emplace_back(span, label);
}

std::optional<NameLabel> Scan::label_ending_at(std::size_t end) const {
  // Names are taken in the walk's order, so the one just before is among the last; bounded.
  constexpr std::size_t kLooks = 4;
  for (std::size_t n = 0; n < found_.size() && n < kLooks; ++n) {
    const auto& [span, label] = found_[found_.size() - 1 - n];
    if (span.end == end) return label;
  }
  return std::nullopt;
}

void Scan::append_names(std::vector<FoundName>& out, std::size_t offset) const {
  for (const auto& [span, label] : found_) {
    out.push_back(FoundName{offset + token(span.first).start, offset + token(span.end - 1).end, label});
  }
}

void Scan::restore_marks(Marks marks) {
  // Only the two flag arrays are replaced; labels_ and found_ stay this scan's own, so label_of
  // knows nothing of the names an earlier scan took.
  if (marks.blocked.size() != size() || marks.taken.size() != size()) return;  // not this text's
  blocked_ = std::move(marks.blocked);
  taken_ = std::move(marks.taken);
}

}  // namespace zandrelo::ner_sidecar
