// zandrelo/leak_scanner/leak_scanner.hpp — what is still readable in a
// protected text.
//
// `scan_text_for_leaks` looks through a text that should hold no personal
// data any more (placeholders in place of the entities, perhaps edited by
// the user since) and reports each thing still readable as a finding with a
// severity, 1 (medium) or 2 (high). A report blocks exactly when its highest
// severity is 2. The scan is the first stage of the final check, which adds
// name recognition and the personal vocabulary to the same report.
//
//   auto report = scan_text_for_leaks("Scrivi a [PERSONA_1], IP 10.0.0.1");
//   report.findings;       // {"IndirizzoIP", "10.0.0.1", 25, 33, 1}
//   report.max_severity;   // 1
//   report.blocked;        // false
//
// Stages, in this order, each adding to one list of findings:
//   1. the deterministic rules on the text;
//   2. the rules again on the text's normalised form (invisible characters
//      dropped, look-alike letters, digits of other scripts, fullwidth
//      forms, blanks and dashes folded: normalise.hpp), only when
//      normalising changed something; each hit is mapped back to a span of
//      the input, and kept unless it overlaps an entity already found
//      (spans that only touch do not overlap). One exception: a hit that
//      would be high (stage 3) replaces the entities it overlaps when none
//      of them is high. A card written in mathematical digits is read by the
//      first scan as an unvalidated partita IVA, and an IBAN split by a zero
//      width space leaves a digit run read as an unvalidated card; without
//      the exception the whole, validated identifier would be dropped for
//      them and the text would not block. The replacing hit joins the end of
//      the list, as every mapped hit does;
//   3. one finding per entity of stages 1 and 2, in list order: kind the
//      category's variant name, value its `original_value` (for stage 2 hits
//      the normalised text, in Latin letters), its span; severity 2 for a
//      validated Telefono, Email, CodiceFiscale, PartitaIva, Iban or
//      CartaCredito, else 1;
//   4. "IndirizzoIP", severity 1: \b\d{1,3}\.\d{1,3}\.\d{1,3}\.\d{1,3}\b
//      whose four numbers are each at most 255 (leading zeros allowed);
//   5. "ApiKeyOToken", severity 2: first every vendor key, then every
//      generic token (32 or more of A-Z a-z 0-9 _ -) that holds no vendor
//      key and has token, key, secret, password or api key (any letter case,
//      "api-key" and "api_key" too) as a whole word ending within the 40
//      bytes before it;
//   6. "SequenzaNumericaSospetta", severity 1: runs of 8 or more digits,
//      also where stage 3 already reported the same digits;
//   7. "PlaceholderAlterato", severity 1, span 0..0: bracket fragments that
//      do not have the placeholder form (altered_placeholders.hpp).
//
// Vendor keys (stage 5), one alternation between word boundaries:
//   sk-   followed by 20 or more ASCII letters or digits      (OpenAI)
//   AKIA  followed by exactly 16 ASCII capitals or digits      (AWS)
//   ghp_  followed by exactly 36 ASCII letters or digits       (GitHub)
//   xoxb- xoxa- xoxp- xoxr- xoxs- followed by 10 or more ASCII letters,
//         digits or hyphens                                    (Slack)
//
// The scanner's own patterns (stages 4 to 7) are ASCII by design: \d is
// 0-9, \b is between an ASCII word character (A-Z a-z 0-9 _) and anything
// else, an accented letter is not a word character, and case folding
// touches ASCII letters only ("k" never matches the Kelvin sign). The rules
// of stages 1 and 2 keep their Unicode classes.
//
// An unfinished scan never passes for a clean one. When a search cannot be
// completed (the regular-expression layer's work limit, or a text that the
// rules cannot search because it is not UTF-8), the report ends with a
// finding of kind "ControlloIncompleto", empty value, span 0..0, severity 2,
// so it blocks. Findings found before that point are still reported.
//
// Spans are byte offsets into the scanned text, end exclusive. The scan
// keeps no state, reads nothing and takes no setting; any thread may call
// it, and every text, the empty one included, gives a report.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "zandrelo/leak_scanner/altered_placeholders.hpp"
#include "zandrelo/leak_scanner/normalise.hpp"
#include "zandrelo/records/entity.hpp"

namespace zandrelo::leak_scanner {

inline constexpr std::uint8_t kMedium = 1;
inline constexpr std::uint8_t kHigh = 2;

// Finding kinds other than an entity category's variant name.
namespace kind {
inline constexpr std::string_view kIndirizzoIp = "IndirizzoIP";
inline constexpr std::string_view kApiKeyOToken = "ApiKeyOToken";
inline constexpr std::string_view kSequenzaNumericaSospetta = "SequenzaNumericaSospetta";
inline constexpr std::string_view kPlaceholderAlterato = "PlaceholderAlterato";
inline constexpr std::string_view kControlloIncompleto = "ControlloIncompleto";
}  // namespace kind

struct LeakFinding {
  std::string kind;        // a category's variant name, or one of `kind::`
  std::string value;       // the matched text (a residual entity: its original_value)
  std::uint64_t start = 0;  // both 0 for PlaceholderAlterato and ControlloIncompleto
  std::uint64_t end = 0;
  std::uint8_t severity = kMedium;

  bool operator==(const LeakFinding&) const = default;
};

struct LeakReport {
  std::vector<records::DetectedEntity> residual_entities;  // the hits of stages 1 and 2
  std::vector<LeakFinding> findings;                       // in stage order
  std::uint8_t max_severity = 0;                           // 0 when there are no findings
  bool blocked = false;                                    // max_severity == 2

  bool operator==(const LeakReport&) const = default;
};

[[nodiscard]] LeakReport scan_text_for_leaks(std::string_view text);

}  // namespace zandrelo::leak_scanner
