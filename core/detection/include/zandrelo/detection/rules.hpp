// zandrelo/detection/rules.hpp — the eight deterministic rules.
//
// Each rule searches the whole text with its own fixed pattern (compiled once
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

// ---- machine data --------------------------------------------------------
//
// Found by hand from a rare byte (".", ":", "=", "://", a fixed prefix) and
// read a few bytes around it, not by a whole-text pattern. Each entity as
// above, but `confidence` is Medium where the form alone is not conclusive
// (a plain word after a password cue, a random-looking link path, a name
// after "host:") and `deterministically_validated` is true only for IP
// addresses (every number in range) and IMEI numbers (Luhn).
//
//   rule                                 id      placeholder
//   detect_indirizzo_ip                  ip_n    [INDIRIZZO_IP_n+1]
//   detect_api_key                       key_n   [API_KEY_n+1]
//   detect_token                         tok_n   [TOKEN_n+1]
//   detect_secret                        sec_n   [SECRET_n+1]
//   detect_password                      pwd_n   [PASSWORD_n+1]
//   detect_url_privato                   url_n   [URL_PRIVATO_n+1]
//   detect_hostname                      host_n  [HOSTNAME_n+1]
//   detect_identificativo_dispositivo    dev_n   [IDENTIFICATIVO_DISPOSITIVO_n+1]

// IPv4 with every number at most 255 (not after "versione", "v", "build"...,
// not one of five dotted numbers), IPv6 in full and compressed form (eight
// groups, or fewer with one "::"; a time or a MAC address is neither), with
// ":port" when one follows (IPv6 in brackets: "[2001:db8::1]:443").
[[nodiscard]] RuleResult detect_indirizzo_ip(std::string_view text);
// Dotted decimal numbers (ASCII digits and dots only) each at most 255.
[[nodiscard]] bool ipv4_numbers_in_range(std::string_view dotted);

// The vendor key forms that the final check blocks on, as pattern text with
// ASCII classes only (the same in the dictionary dialect and in byte mode):
// OpenAI secret keys, AWS access key ids, GitHub personal tokens, Slack tokens.
inline constexpr std::string_view kVendorKeyForms =
    R"(sk-[A-Za-z0-9]{20,}|AKIA[0-9A-Z]{16}|ghp_[A-Za-z0-9]{36}|xox[baprs]-[A-Za-z0-9\-]{10,})";

// Secrets, four rules over one search. By form: vendor keys (the forms
// above and sk-proj-, sk_live_/rk_live_, gh?_, github_pat_, glpat-, AIza:
// ApiKey or Token by vendor; whsec_: Secret), JSON web tokens and "Bearer"
// tokens after a colon ("Authorization: Bearer ...": Token), private-key
// blocks BEGIN to END (Secret). By cue: the
// value after "password", "pwd", "passwd", "PIN" (4 to 8 digits), "token",
// "secret", "api key", "chiave API" with ":" or "=" up to the next blank
// (or its closing quote), also in prose ("la password è: ...", "la password
// del wifi: ..." when the value is no plain word); the value
// of a key whose name holds such a word (DB_PASSWORD=, AWS_SECRET_ACCESS_KEY=,
// "clientSecret": "..."), a long hex or base64 value for a name that only
// says "key" or "chiave"; the password of a URL's user information. Values
// that stand for a secret ("YOUR_API_KEY", "xxxx", "********", "changeme",
// "sk-...", "<token>", "${TOKEN}", "[PASSWORD_1]") are not taken.
[[nodiscard]] RuleResult detect_api_key(std::string_view text);
[[nodiscard]] RuleResult detect_token(std::string_view text);
[[nodiscard]] RuleResult detect_secret(std::string_view text);
[[nodiscard]] RuleResult detect_password(std::string_view text);

// A URL with a key, token, signature, session or password in its query, a
// password in its user information, or a random path segment (16 letters
// and digits or more, mixed; 10 on sharing services). The whole URL.
[[nodiscard]] RuleResult detect_url_privato(std::string_view text);

// Names under .local, .internal, .intranet, .lan, .corp, .localdomain,
// .home.arpa, .priv; DESKTOP-, LAPTOP-, WIN- machine names; a bare machine
// name as a URL's host; the name after "host", "server", "DB_HOST", "*_host"
// with ":" or "=". Never an e-mail address's domain, localhost or example.*.
[[nodiscard]] RuleResult detect_hostname(std::string_view text);

// IMEI ("IMEI" and 15 digits passing Luhn, or 16 for IMEISV; the cue is
// part of the span), MAC addresses, serial numbers after "S/N", "numero di
// serie", "serial", "matricola dispositivo".
[[nodiscard]] RuleResult detect_identificativo_dispositivo(std::string_view text);

}  // namespace zandrelo::detection
