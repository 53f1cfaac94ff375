// scan.hpp — the state of one recognition run, shared by its passes.
//
// Invariants:
//   1. A token is `blocked` (never part of a name: placeholder, code,
//      address) or `taken` (part of a name found) or free; blocked tokens are
//      set only by the exclusion pass, before any name is taken.
//   2. Names never overlap: `take` marks every token of the span, and every
//      match asks `is_free` of each token it covers.
//   3. A span runs over whole tokens, so its offsets are character
//      boundaries and its text is the bytes between them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "lexicon.hpp"
#include "tokens.hpp"
#include "zandrelo/ner_sidecar/ner_sidecar.hpp"

namespace zandrelo::ner_sidecar {

// Tokens [first, end) of the text.
struct TokenSpan {
  std::size_t first = 0;
  std::size_t end = 0;
  std::size_t length() const { return end - first; }
};

class Scan {
 public:
  explicit Scan(std::string_view text);

  std::size_t size() const { return tokens_.list.size(); }
  const Token& token(std::size_t i) const { return tokens_.list[i]; }
  std::string_view key(std::size_t i) const { return tokens_.key(i); }

  // The entry of the token's own key, or null.
  const Entry* entry(std::size_t i) const { return lexicon_.entry(words_[i]); }
  bool has(std::size_t i, Flags flags) const {
    if (i >= size()) return false;
    const Entry* e = entry(i);
    if (e != nullptr && (e->flags & flags) != 0) return true;
    return (flags & kBroadAsked) != 0 && broad_[i];
  }

  bool is_word(std::size_t i) const { return i < size() && token(i).kind == TokenKind::Word; }
  // A word that starts with a capital (Mario, MARIO, McKay, D).
  bool is_capitalised(std::size_t i) const {
    return is_word(i) && (token(i).shape == Shape::Capitalised || token(i).shape == Shape::Upper);
  }
  // A word of two or more letters, all capitals (MARIO, NATO).
  bool is_upper(std::size_t i) const { return is_word(i) && token(i).shape == Shape::Upper; }
  // A word of one capital letter: an initial when a period follows.
  bool is_single_capital(std::size_t i) const;
  bool is_kind(std::size_t i, TokenKind kind) const { return i < size() && token(i).kind == kind; }
  bool is_mark(std::size_t i, std::string_view mark) const {
    return i < size() && token(i).kind != TokenKind::Word && key(i) == mark;
  }
  // Whether token i touches, or is separated by blanks from, the one before it.
  bool joined(std::size_t i) const { return i < size() && i > 0 && token(i).gap_before == Gap::None; }
  bool spaced(std::size_t i) const { return i < size() && token(i).gap_before == Gap::Space; }
  // The token that goes on after token i: past a space, or past an apostrophe
  // joined on both sides ("dell'Ordine", "sant'ambrogio").
  std::optional<std::size_t> next_after(std::size_t i) const {
    const std::size_t k = i + 1;
    if (is_kind(k, TokenKind::Apostrophe) && joined(k)) {
      if (!joined(k + 1)) return std::nullopt;
      return k + 1;
    }
    if (!spaced(k)) return std::nullopt;
    return k;
  }

  bool is_free(std::size_t i) const { return i < size() && !blocked_[i] && !taken_[i]; }
  // The label of the name that took token i, if one did.
  std::optional<NameLabel> label_of(std::size_t i) const {
    if (i >= size() || labels_[i] == 0) return std::nullopt;
    return static_cast<NameLabel>(labels_[i] - 1);
  }
  bool is_blocked(std::size_t i) const { return blocked_[i]; }
  void block(std::size_t i) { blocked_[i] = true; }

  // True where a sentence or a line starts at token i (ignoring opening
  // quotes and brackets before it).
  bool sentence_start(std::size_t i) const;

  // The longest phrase of the lexicon starting at token i, over free tokens
  // on one line, whose entry passes `accept(entry, capitalised_mask)`; the
  // mask has bit k set when token i + k is capitalised.
  template <class Accept>
  std::optional<TokenSpan> longest(std::size_t i, Accept accept) const;
  std::optional<TokenSpan> longest_with(std::size_t i, Flags flags) const {
    return longest(i, [flags](const Entry& e, std::uint32_t) { return (e.flags & flags) != 0; });
  }
  // The entry of the phrase over tokens [first, end), or null.
  const Entry* phrase_entry(TokenSpan span) const;
  // The lookup key of tokens [first, end), blanks as single spaces.
  std::string phrase_key(TokenSpan span) const;

  void take(TokenSpan span, NameLabel label);
  // The label of a name ending at token end - 1 among the last few taken, or none: "Bari" after
  // "a Molfetta," asks whether a place stood there.
  std::optional<NameLabel> label_ending_at(std::size_t end) const;
  // The names taken by this scan, their offsets moved by `offset`, appended in the order taken.
  void append_names(std::vector<FoundName>& out, std::size_t offset) const;

  // Which tokens are blocked or taken, to carry to a later scan of the same text.
  struct Marks {
    std::vector<bool> blocked;
    std::vector<bool> taken;
  };
  Marks release_marks() { return Marks{std::move(blocked_), std::move(taken_)}; }
  // Sets the marks of an earlier scan of the same text; the names it took are not repeated.
  void restore_marks(Marks marks);

 private:
  Tokens tokens_;
  const Lexicon& lexicon_;
  std::vector<std::uint32_t> words_;  // the token's word id in the lexicon, or Lexicon::kNone
  std::vector<bool> broad_;           // the token's key is a word of the broad list alone
  static constexpr Flags kBroadAsked = kBroadWord;
  std::vector<bool> blocked_;
  std::vector<bool> taken_;
  std::vector<std::uint8_t> labels_;  // one more than the label of the name that took the token, or 0
  std::vector<std::pair<TokenSpan, NameLabel>> found_;
};

template <class Accept>
std::optional<TokenSpan> Scan::longest(std::size_t i, Accept accept) const {
  if (!is_free(i)) return std::nullopt;
  // `accept` may also take the mask of the tokens written in capitals.
  const auto accepts = [&accept](const Entry& e, std::uint32_t capitals, std::uint32_t uppers) {
    if constexpr (std::is_invocable_v<Accept&, const Entry&, std::uint32_t, std::uint32_t>) {
      return accept(e, capitals, uppers);
    } else {
      (void)uppers;
      return accept(e, capitals);
    }
  };
  std::optional<TokenSpan> best;
  std::uint32_t capitals = is_capitalised(i) ? 1u : 0u;
  std::uint32_t uppers = is_upper(i) ? 1u : 0u;
  if (const Entry* e = entry(i); e != nullptr && accepts(*e, capitals, uppers)) best = TokenSpan{i, i + 1};
  std::uint32_t node = words_[i];
  for (std::size_t j = i + 1; j < size() && j - i < Lexicon::kMaxPhraseTokens && lexicon_.continues(node); ++j) {
    const Gap gap = token(j).gap_before;
    if (gap == Gap::Break || !is_free(j)) break;
    node = lexicon_.next(node, words_[j], gap == Gap::Space);
    if (node == Lexicon::kNone) break;
    if (is_capitalised(j)) capitals |= 1u << (j - i);
    if (is_upper(j)) uppers |= 1u << (j - i);
    if (const Entry* e = lexicon_.entry(node); e != nullptr && accepts(*e, capitals, uppers)) best = TokenSpan{i, j + 1};
  }
  return best;
}

}  // namespace zandrelo::ner_sidecar
