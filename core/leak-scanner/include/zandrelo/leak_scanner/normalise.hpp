// zandrelo/leak_scanner/normalise.hpp — the scanner's normalised text.
//
// `normalise_for_scan` undoes the cheap tricks that hide an identifier from
// the rules, one Unicode character at a time, and nothing else:
//   - dropped (nothing written): U+00AD soft hyphen, U+180E Mongolian vowel
//     separator, U+200B zero width space, U+200C ZWNJ, U+200D ZWJ, U+2060
//     word joiner, U+FEFF zero width no-break space, and every other
//     default-ignorable code point (the left-to-right and right-to-left
//     marks, bidirectional embeddings, overrides and isolates, the invisible
//     operators U+2061..2064, the combining grapheme joiner, variation
//     selectors, tags, Hangul fillers);
//   - written as one ASCII character:
//       Greek and Cyrillic capitals that look Latin (Α А→A, Β В→B, С→C,
//       Ε Е→E, Η Н→H, Ι→I, Κ К→K, Μ М→M, Ν→N, Ο О→O, Ρ Р→P, Τ Т→T,
//       Χ Х→X, Υ→Y, Ζ→Z), small ones (а→a, с→c, е→e, ο о→o, р→p, х→x),
//       U+00A0 U+2007 U+2009 U+202F U+3000 → space, and so the breaks
//       U+2028 U+2029 U+0085, the vertical tab and the form feed, which
//       extracted text carries between an identifier's groups,
//       U+2010..2015 U+2212 U+FE58 U+FF0D → hyphen-minus,
//       the fullwidth forms of ASCII U+FF01..FF5E → ASCII ("＠" → "@"),
//       every decimal digit of another script (general category Nd:
//       Arabic-Indic, Devanagari, mathematical and the rest) → its ASCII
//       digit;
//   - everything else copied as it is: no case change, no accent removal,
//     no NFKC ("²" and "①" stay). Ill-formed UTF-8 is copied byte for byte.
//
// `offsets` has one entry per byte of `text`, the input offset where the
// character that wrote it begins, then one more, the input's length: it
// never decreases. A span s..e of the normalised text covers the input
// span offsets[s]..offsets[e], so characters dropped right after a span
// fall inside the mapped span and those right before it do not.
//
//   auto n = normalise_for_scan("A\u200BB");   // text "AB", offsets {0, 4, 5}, changed
//
// `changes_under_normalisation` answers `changed` without building
// anything: the scanner asks it first, as most texts have nothing to fold.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zandrelo::leak_scanner {

struct NormalisedScanText {
  std::string text;
  std::vector<std::size_t> offsets;  // text.size() + 1 entries
  bool changed = false;              // a character was dropped or replaced

  bool operator==(const NormalisedScanText&) const = default;
};

[[nodiscard]] NormalisedScanText normalise_for_scan(std::string_view text);

[[nodiscard]] bool changes_under_normalisation(std::string_view text);

}  // namespace zandrelo::leak_scanner
