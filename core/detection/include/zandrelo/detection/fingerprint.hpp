// zandrelo/detection/fingerprint.hpp — the 64-bit fingerprint of a scanned text.
//
// `text_fingerprint` fills `impronta_testo` of a scan coverage and is taken
// again of the current text when the front end asks whether the scan is
// still fresh (freshness.hpp). It is SipHash-1-3 under the all-zero key of
// the text's UTF-8 bytes followed by one byte 0xFF: the same text gives the
// same value in every run and on every machine, and any byte changed, added
// or removed (a trailing space, a decomposed accent) gives another.
//
//   text_fingerprint("")      // 3476900567878811119
//   text_fingerprint("abc")   // 17224545590736200989
//
// All 64 bits are used: a value carried through a double no longer matches.
#pragma once

#include <cstdint>
#include <string_view>

namespace zandrelo::detection {

[[nodiscard]] std::uint64_t text_fingerprint(std::string_view text);

}  // namespace zandrelo::detection
