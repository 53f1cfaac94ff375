// tokens.hpp — the text cut into words, numbers and single marks.
//
// Every later step works on these tokens, so a name always starts and ends
// on a character boundary: tokens are whole characters, white space lies
// between them, and an ill-formed byte is a mark of its own that joins
// nothing. Each token carries its lookup key (the word through the simple
// lower-case mapping, every apostrophe as "'"), and the kind of white space
// before it, since names never run across a line break.
//
// The gazetteer phrases are cut by the same function, so a phrase and the
// text agree on where words part ("L'Aquila" is l ' aquila in both).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zandrelo::ner_sidecar {

enum class TokenKind : std::uint8_t {
  Word,        // a run of letters and combining marks
  Number,      // a run of ASCII digits
  Apostrophe,  // ' or U+2019, U+02BC, U+00B4, U+0060
  Hyphen,      // - or U+2010, U+2011
  Period,      // .
  Other,       // any other single character, or one ill-formed byte
};

enum class Shape : std::uint8_t {
  Lower,        // starts with a lower-case letter
  Capitalised,  // starts upper-case, then some lower-case letter; or a lone capital
  Upper,        // two or more letters, all upper-case
  Caseless,     // no cased letter (digits, marks, other scripts)
};

enum class CaseMix : std::uint8_t { None, Humps, Mixed };

enum class Gap : std::uint8_t {
  None,   // touches the previous token
  Space,  // white space without a line break
  Break,  // a line break, or the start of the text
};

struct Token {
  std::uint32_t start;      // byte offset of the token in the text
  std::uint32_t end;        // one past its last byte
  std::uint32_t key_start;  // its lookup key in Tokens::keys
  std::uint32_t key_end;
  TokenKind kind;
  Shape shape;
  Gap gap_before;
  // Capitals inside the word: a trade name's humps ("InfoJobs", "BTicino"), seldom a
  // person's, or an abbreviation's mix ("RiBa", "SdI", "NASpI").
  CaseMix case_mix = CaseMix::None;
};

struct Tokens {
  std::vector<Token> list;
  std::string keys;  // all lookup keys, one after the other

  // Offsets are the tokeniser's own, always inside keys: no checked substr on this hot path.
  std::string_view key(std::size_t i) const {
    const Token& t = list[i];
    return std::string_view(keys.data() + t.key_start, t.key_end - t.key_start);
  }
};

// Cuts the text into tokens. Texts are at most 4 GiB - 1 bytes long (the
// protocol refuses longer ones before this is called).
Tokens tokenise(std::string_view text);

}  // namespace zandrelo::ner_sidecar
