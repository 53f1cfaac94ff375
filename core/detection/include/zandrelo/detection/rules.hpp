// zandrelo/detection/rules.hpp — the deterministic rules.
//
// Each of the eight identifier rules searches the whole text with its own fixed pattern (compiled once
// per process, on first use, safely from any thread) and returns one entity
// per match it takes, in text order, none overlapping:
//
//   rule                    pattern                                      id      placeholder
//   detect_codice_fiscale   [A-Z]{6}\d{2}[A-Z]\d{2}[A-Z]\d{3}[A-Z]       cf_n    [CODICE_FISCALE_n+1]
//                           and its printed forms (below)
//   detect_partita_iva      \d{11}                                       pi_n    [PARTITA_IVA_n+1]
//   detect_iban             IT\d{2}[A-Z]\d{10}[A-Z0-9]{12}               iban_n  [IBAN_n+1]
//                           and its printed forms (below)
//   detect_email            [a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\.[a-zA-Z]{2,}  email_n [EMAIL_n+1]
//   detect_pec              the same pattern, PEC domains only           pec_n   [PEC_n+1]
//   detect_telefono         \+?39[\s\-]?\d{2,4}[\s\-]?\d{6,8}|\d{2,5}[\s\-]?\d{6,8}
//                           |(?:\+39[\s\-]?)?\b(?:0\d{1,3}|3\d{2})(?:/\d{5,8}|[\s\-]\d{3,4}[\s\-]\d{3,4})\b
//                                                                        tel_n   [TELEFONO_n+1]
//   detect_cap              \b\d{5}\b                                    cap_n   [CAP_n+1]
//   detect_carta_credito    \b\d{13,19}\b and its printed forms (below)  cc_n    [CARTA_CREDITO_n+1]
//
// `\d` is every Unicode decimal digit and `\b` the Unicode word boundary
// (letters, marks, decimal digits, connector punctuation and the joiners are
// word characters), so a match can hold digits of another script; each
// rule's check or length filter then refuses it. n counts the entities this
// call has produced so far, from 0: matches a rule drops take no number.
//
// Printed forms. Identifiers as people print and type them are found too,
// between word boundaries and in ASCII letters and digits only, and kept
// only when their check passes on the compact form in capitals (a failing
// one is dropped, unlike the compact forms above). `original_value` and the
// span are the text as written, separators included.
//   - codice fiscale: any letter case; the omocodia letters L M N P Q R S T
//     U V in the seven digit places; or four groups 3-3-5-5 with one blank
//     between them ("RSS MRA 80A01 H501U");
//   - IBAN: any letter case, compact or in groups of four with one separator
//     between groups: a white-space character (line breaks and the no-break
//     and thin spaces among them), a CRLF line break or a hyphen;
//   - card: groups 4-4-4-4, 4-4-4-4-3, 4-6-5 or 4-6-4 with one blank,
//     no-break space, thin space or hyphen between groups; not kept when
//     every group is a year from 1900 to 2099 ("2023 2024 2025 2026");
//   - telephone: the third alternative above, tried only where the first
//     two do not match; every match it makes passes the prefix filter.
//
// Every entity: source `DeterministicRule`, confidence `High`, review status
// `Pending`, `original_value` the matched bytes, `start`/`end` their byte
// offsets. `deterministically_validated` is the rule's check for codice
// fiscale, partita IVA, IBAN and card (a failing candidate is still
// returned); always true for e-mail, PEC, telephone and postal code.
//
// Searches are bounded by the regular-expression layer's match limit. The
// rules' patterns have no nested repetition and never come near it; should a
// search ever hit it, its answer is unknown: the result has `incomplete` set
// and no entities, which is never the same as "no match". A text that is not
// UTF-8 cannot be searched and gives the same.
//
//   auto r = detect_codice_fiscale("CF: AAAAAA00A00A000I");
//   r.entities[0].id;                             // "cf_0"
//   r.entities[0].deterministically_validated;    // true
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "zandrelo/records/entity.hpp"

namespace zandrelo::detection {

struct RuleResult {
  std::vector<records::DetectedEntity> entities;
  // A search could not be completed (work limit, or a text that is not
  // UTF-8): entities may be missing.
  bool incomplete = false;

  bool operator==(const RuleResult&) const = default;
};

// ---- codice fiscale ------------------------------------------------------

[[nodiscard]] RuleResult detect_codice_fiscale(std::string_view text);
// 16 bytes, the first 15 ASCII digits or capitals, the 16th their check
// letter (odd positions by the published table, even positions by index, the
// sum modulo 26). Month, day and place code are not tested.
[[nodiscard]] bool is_valid_codice_fiscale(std::string_view candidate);

// ---- partita IVA ---------------------------------------------------------

[[nodiscard]] RuleResult detect_partita_iva(std::string_view text);
// 11 ASCII digits whose last is the check digit of the first ten (even
// positions doubled, minus 9 above 9; check (10 - sum mod 10) mod 10).
[[nodiscard]] bool is_valid_partita_iva(std::string_view candidate);

// ---- IBAN ----------------------------------------------------------------

[[nodiscard]] RuleResult detect_iban(std::string_view text);
// Without blanks and hyphens: 27 bytes, beginning with IT, remainder 1
// modulo 97 over the rearranged digit string (up to 42 digits; no overflow).
// A byte other than an ASCII digit or capital letter fails the check.
[[nodiscard]] bool is_valid_iban(std::string_view candidate);
// Digits copied, capitals as their two-digit value (A = 10 ... Z = 35); the
// check never passes other bytes, and they are left out.
[[nodiscard]] std::string iban_letters_to_digits(std::string_view text);

// ---- payment card --------------------------------------------------------

// Matches longer than 19 bytes (digits of another script) are skipped.
[[nodiscard]] RuleResult detect_carta_credito(std::string_view text);
// Luhn over the candidate's ASCII digits only (other bytes left out), the
// last digit counting as position 1 from the right; no digit gives false.
[[nodiscard]] bool passes_luhn_check(std::string_view candidate);

// ---- e-mail and PEC ------------------------------------------------------

// The two rules share one pattern; each address goes to exactly one of them.
[[nodiscard]] RuleResult detect_email(std::string_view text);
[[nodiscard]] RuleResult detect_pec(std::string_view text);
// The domain (after the first @, up to a second @) holds "pec" in any letter
// case, anywhere. No @ gives false.
[[nodiscard]] bool is_pec_address(std::string_view address);

// ---- telephone -----------------------------------------------------------

// A match is kept when, without its blanks and hyphens, it begins with +39,
// 0 or 3; a dropped match still consumes its span.
[[nodiscard]] RuleResult detect_telefono(std::string_view text);

// ---- postal code ---------------------------------------------------------

// Only five ASCII digits (a 5-byte match) are taken.
[[nodiscard]] RuleResult detect_cap(std::string_view text);

// ---- personal data after their cue words ---------------------------------
//
// Found where words announce them, never alone: one pass over the text finds
// the cue words ("nato", "nascita", "anni", "età", "sesso", "cittadinanza",
// "provincia", a bracket of two capitals...), and each rule reads the few
// words after (or before) its cues. The entity is the value, not the cue:
// "nato il [PERSONA_1]", "Sesso: [PERSONA_2]". Confidence `High` where the
// cue leaves no doubt, `Medium` where it may (named below).
//
//   rule                   id      takes                                        validated
//   detect_data_nascita    dn_n    a date after a birth cue: "nato il 3/5/78",   the day exists
//                                  "nata a Roma (RM) il 3 maggio 1978", "data di
//                                  nascita: 1978-05-03", "d.n.", "n. il";
//                                  "classe 1978" (Medium)
//   detect_eta             eta_n   1 to 120 years: "di 47 anni" (Medium), "anni  never
//                                  47", "età: 47", "47enne" (the whole word),
//                                  "47 aa"; not "da 47 anni", "47 anni fa",
//                                  "contratto di 5 anni", "negli anni 80"
//   detect_luogo_nascita   ln_n    the town after "nato/a a", "luogo di          never
//                                  nascita:", up to its bracket, comma or "il";
//                                  Medium without a birth date
//   detect_genere          gen_n   "Sesso: F", "sesso M", "genere: femminile"   never
//   detect_nazionalita     naz_n   "cittadinanza: albanese", "nazionalità        never
//                                  italiana", "cittadino marocchino" (Medium)
//   detect_provincia       prov_n  the name after "Provincia di", the code in    always (a listed
//                                  brackets after a town ("Lecce (LE)")          name or code)
//
// All six share the person label: placeholders [PERSONA_n+1], but
// [PROVINCIA_n+1] for the province.
[[nodiscard]] RuleResult detect_data_nascita(std::string_view text);
[[nodiscard]] RuleResult detect_eta(std::string_view text);
[[nodiscard]] RuleResult detect_luogo_nascita(std::string_view text);
[[nodiscard]] RuleResult detect_genere(std::string_view text);
[[nodiscard]] RuleResult detect_nazionalita(std::string_view text);
[[nodiscard]] RuleResult detect_provincia(std::string_view text);

}  // namespace zandrelo::detection
