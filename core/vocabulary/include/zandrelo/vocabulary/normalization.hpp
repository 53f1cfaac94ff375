// zandrelo/vocabulary/normalization.hpp — the vocabulary's normal form.
//
// One normal form serves as the key for duplicate terms, for `Normalizzata`
// matching and for counting suggestions. (The leak check normalises in a
// different way of its own.) Each source character is handled by the first
// row that applies:
//
//   À Á Â Ä à á â ä -> a     Ç ç -> c     È É Ê Ë è é ê ë -> e
//   Ì Í Î Ï ì í î ï -> i     Ñ ñ -> n     Ò Ó Ô Ö ò ó ô ö -> o
//   Ù Ú Û Ü ù ú û ü -> u
//   U+2013 en dash, U+2014 em dash, U+2212 minus        -> "-"
//   U+2018, U+2019 quotation marks, U+02BC apostrophe   -> "'"
//   a run of White_Space characters                     -> one " "
//   anything else -> its full lower-case mapping, by itself, root locale
//
// Only the listed letters fold: Ã Å Õ Æ Ø Ý ÿ ß and every letter outside
// Latin-1 are only lower-cased (Õ -> õ). U+0130 gives "i" U+0307, a final
// capital sigma gives σ, and no locale changes anything.
//
//   auto n = normalize_with_offsets("Caffè  Ùno");
//   // n.text "caffe uno", n.offsets {0,1,2,3,4,6,8,10,11}
//   normalize_term("  Mario\tROSSI ")   // "mario rossi"
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zandrelo::vocabulary {

struct NormalisedText {
  // The normal form (UTF-8).
  std::string text;
  // One element per byte of `text`: the byte offset in the source of the
  // first byte of the source character that produced it. Never decreasing;
  // no extra element for the end.
  std::vector<std::uint64_t> offsets;

  friend bool operator==(const NormalisedText&, const NormalisedText&) = default;
};

// The normal form with its offsets. A leading or trailing run of White_Space
// leaves one blank each: nothing is trimmed. The text is expected to be
// UTF-8; each ill-formed part becomes one U+FFFD with the part's offset.
[[nodiscard]] NormalisedText normalize_with_offsets(std::string_view text);

// The normal form trimmed at both ends: the key of a term.
[[nodiscard]] std::string normalize_term(std::string_view text);

}  // namespace zandrelo::vocabulary
