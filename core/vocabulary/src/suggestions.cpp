// Capitalised words and short phrases of a text, counted by normal form.
#include "zandrelo/vocabulary/suggestions.hpp"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "substring_index.hpp"
#include "zandrelo/unicode/unicode.hpp"
#include "zandrelo/utf8/utf8.hpp"
#include "zandrelo/vocabulary/normalization.hpp"

namespace zandrelo::vocabulary {
namespace {

// A phrase is at most this many words.
constexpr std::size_t kMaxPhraseWords = 4;

struct Word {
  std::size_t start;
  std::size_t end;
};

// Apostrophe and hyphen count as word characters, so "Dell'Acqua" and "Rossi-Bianchi" are single
// words; an invalid sequence ends a word.
bool is_word_character(const utf8::Decoded& d) {
  return d.valid && (d.code_point == U'\'' || d.code_point == U'-' || unicode::is_alphanumeric(d.code_point));
}

std::vector<Word> split_words(std::string_view text) {
  std::vector<Word> words;
  std::size_t start = 0;
  bool in_word = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const auto d = utf8::decode(text, pos);
    if (is_word_character(d)) {
      if (!in_word) start = pos;
      in_word = true;
    } else if (in_word) {
      words.push_back({start, pos});
      in_word = false;
    }
    pos += d.length;
  }
  if (in_word) words.push_back({start, text.size()});
  return words;
}

std::size_t count_characters(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < text.size(); ++n) pos += utf8::decode(text, pos).length;
  return n;
}

// Only ASCII spaces, however many, keep two words in one phrase; a comma, tab or line break
// between them ends the run.
bool only_blanks(std::string_view gap) {
  return std::all_of(gap.begin(), gap.end(), [](char c) { return c == ' '; });
}

bool is_stop_word(std::string_view normalised) {
  return std::find(SUGGESTION_STOP_WORDS.begin(), SUGGESTION_STOP_WORDS.end(), normalised) !=
         SUGGESTION_STOP_WORDS.end();
}

struct Tally {
  std::string display;  // the phrase where its normal form was first counted
  std::uint64_t count = 0;
};

}  // namespace

// Requires an upper-case first character, at least three characters, and a normal form that, with
// trailing dots dropped, is not a stop word. "Roma" passes; "Il" fails on length.
bool is_suggestion_candidate(std::string_view word) {
  if (word.empty()) return false;
  const auto first = utf8::decode(word, 0);
  if (!first.valid || !unicode::is_uppercase(first.code_point)) return false;
  if (count_characters(word) < 3) return false;
  std::string key = normalize_term(word);
  while (!key.empty() && key.back() == '.') key.pop_back();
  return !is_stop_word(key);
}

std::vector<records::TermSuggestion> collect_term_suggestions(std::span<const records::VoceVocabolario> entries,
                                                              std::string_view text, std::uint64_t max) {
  // "Contained in a known form" is asked of every phrase: one index over all
  // the forms answers in time of the phrase, whatever the vocabulary's size.
  SubstringIndex known;
  // The index holds normal forms, the same form as the phrase keys it is later asked about.
  for (const auto& e : entries) {
    known.add(normalize_term(e.termine));
    for (const auto& a : e.alias) known.add(normalize_term(a));
  }
  auto is_known = [&](const std::string& key) { return known.contains(key); };

  const auto words = split_words(text);
  std::vector<bool> candidate(words.size());
  for (std::size_t i = 0; i < words.size(); ++i)
    candidate[i] = is_suggestion_candidate(text.substr(words[i].start, words[i].end - words[i].start));

  std::unordered_map<std::string, Tally> table;
  for (std::size_t i = 0; i < words.size();) {
    if (!candidate[i]) {
      ++i;
      continue;
    }
    const std::size_t a = i;
    std::size_t b = i;
    while (b + 1 < words.size() && candidate[b + 1] &&
           only_blanks(text.substr(words[b].end, words[b + 1].start - words[b].end)))
      ++b;
    for (std::size_t u = a; u <= b; ++u) {
      // Takes every phrase of one to kMaxPhraseWords consecutive words inside the run: a run of
      // five words gives 4 + 4 + 3 + 2 + 1 = 14 phrases.
      for (std::size_t v = u; v <= std::min(u + kMaxPhraseWords - 1, b); ++v) {
        const auto phrase = text.substr(words[u].start, words[v].end - words[u].start);
        std::string key = normalize_term(phrase);
        // Skips keys of two characters or fewer, and any key found inside a known form: "Rossi" is
        // not suggested while "Mario Rossi" is in the vocabulary.
        if (count_characters(key) <= 2 || is_known(key)) continue;
        auto [it, fresh] = table.try_emplace(std::move(key));
        // The text shown is the phrase as written where its key was first met; later spellings
        // only add to the count.
        if (fresh) it->second.display = std::string(phrase);
        ++it->second.count;
      }
    }
    // Resumes after the run, so each word belongs to one run only.
    i = b + 1;
  }

  std::vector<records::TermSuggestion> out;
  out.reserve(table.size());
  for (auto& [key, tally] : table) out.push_back({std::move(tally.display), tally.count});
  // Most frequent first, ties broken by the shown text bytewise, so the order does not depend on
  // the hash table.
  std::sort(out.begin(), out.end(), [](const auto& x, const auto& y) {
    if (x.occorrenze != y.occorrenze) return x.occorrenze > y.occorrenze;
    return x.termine < y.termine;
  });
  // A max of 0 returns nothing.
  if (out.size() > max) out.resize(static_cast<std::size_t>(max));
  return out;
}

}  // namespace zandrelo::vocabulary
