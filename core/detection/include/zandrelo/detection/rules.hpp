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
//                           and its printed forms (below)                tel_n   [TELEFONO_n+1]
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
// only when their check passes on the compact form in capitals, or for the
// telephone when the numbering plan allows them (a failing one is dropped,
// unlike the compact forms above). `original_value` and the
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
//   - telephone: Italian numbers by the numbering plan, tried at each place
//     before the compact pattern (so a number is taken whole): a landline
//     is 0 and one to three more digits of area code, then 5 to 8 digits,
//     6 to 11 in all; a mobile number is 3 and two digits, then 6 or 7.
//     The area code or mobile prefix stands alone, perhaps in brackets
//     ("(011)"), followed by a blank, no-break space, hyphen, slash or dot
//     ("055/794.7711"), and the rest in up to four groups of one kind of
//     separator ("340.112.23.34", "347 12 34 567"); or the number is
//     unbroken (a landline of at least 8 digits then). A +39 or 0039,
//     bare or in brackets, and "(0)" after it ("+39 (0)2 1234 5678") are
//     inside the span. Not kept: a two-digit area code followed by a group
//     of two ("03.12.2024"), a mobile in dotted groups of three
//     ("350.000.000"), a subscriber of zeros, and a form glued by
//     punctuation to digits before or after it ("12.03.2024",
//     "040 614 52641"). Toll-free and other non-geographic numbers (800,
//     803, 899) are not telephone numbers of a person and are left out.
//     Where no printed form holds, a compact match beginning at the 39 of
//     a 0039 takes the zeros too.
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

// A compact match is kept when, without its blanks and hyphens, it begins
// with +39, 0 or 3; a dropped one still consumes its span. A printed form
// that the numbering plan refuses consumes nothing.
[[nodiscard]] RuleResult detect_telefono(std::string_view text);

// ---- postal code ---------------------------------------------------------

// Only five ASCII digits (a 5-byte match) are taken.
[[nodiscard]] RuleResult detect_cap(std::string_view text);

// ---- address, account, bank code, sums -------------------------------------
//
// These start from a cue found by a cheap look at the bytes (a street-type
// word, "c/c", "BIC", a run of digits) and ask their patterns only there.
// None has a check: `deterministically_validated` is false.

// "Via Roma 12, 20121 Milano (MI)" whole, as `Indirizzo` (ind_n,
// [INDIRIZZO_n+1]): a street-type word ("via", "viale", "piazza", "corso",
// "largo", "vicolo", "località", "strada", "borgo", "calle"... and "V.le",
// "P.zza", "C.so"), a name in capitals with its articled prepositions ("dei
// Mille", "G. Garibaldi", "XX Settembre"), then a house number ("n. 12",
// "45/B", "snc", "km 3,5") with its interno, scala and piano, and the CAP,
// town and province; or the CAP and town alone. A name in lower case only
// after via, viale, vicolo, piazza and piazzale, with a house number that
// ends the phrase (confidence Medium). A street with nothing after it, "via
// e-mail", "via PEC", "corso di formazione", "largo consumo" are not taken.
[[nodiscard]] RuleResult detect_indirizzo(std::string_view text);
// The house number after "civico" ("numero civico 12", "civico n. 45/B"),
// as `NumeroCivico` (civ_n, [INDIRIZZO_n+1]); the cue stays outside.
[[nodiscard]] RuleResult detect_numero_civico(std::string_view text);
// The account number after "c/c", "c.c.", "cc", "conto", "conto corrente"
// (with "n.", "numero", ":" between): 5 to 20 digits, single "-", "/" or "."
// between them, after up to three capitals. `ContoCorrente` (conto_n,
// [CONTO_CORRENTE_n+1]). An IBAN is never taken.
[[nodiscard]] RuleResult detect_conto_corrente(std::string_view text);
// BIC codes (4 letters, a real ISO country code, 2 letters or digits, and
// an optional branch of 3) after "BIC", "SWIFT", "BIC/SWIFT", and those with
// the country IT on the line of an Italian IBAN or the next one.
// `CoordinateBancarie` (bic_n, [COORDINATE_BANCARIE_n+1]).
[[nodiscard]] RuleResult detect_coordinate_bancarie(std::string_view text);
// A sum ("€ 1.850,00", "1.850,00 €", "EUR 1850", "euro 32.000", "1.850
// euro", "€ 32k", or without currency with cents or thousands: "1.850,00")
// after a cue in the same clause: `Stipendio` (stip_n) after stipendio,
// retribuzione, RAL, paga, netto, competenze...; `Reddito` (redd_n) after
// reddito, imponibile, ISEE; `Importo` (imp_n, confidence Medium) after
// canone, dovuto, rata, importo, saldo, debito, risarcimento... Not taken:
// a nearer price word (prezzo, listino, sconto, sanzione...), a bound right
// before the sum (superiore a, fino a, da), or a range ("da 500 a 3.000").
// Each category is numbered on its own.
[[nodiscard]] RuleResult detect_importo(std::string_view text);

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

// Codici fiscali, partite IVA, IBANs, telephone numbers and card numbers
// whose groups are parted by a no-break or wide space or another break
// (is_printed_separator, separators.hpp), or that hold invisible characters:
// found as if those were blanks and absent. Ids end in "_sep_" and n.
[[nodiscard]] RuleResult detect_identifiers_across_separators(std::string_view text);

// A password, PIN or PUK that a sentence gives without ":" or "=" ("la
// password è Estate2023", "pwd Estate2023", "il PIN è 48213"): the word after
// the cue (and after "è", "era", "nuova" and the like) when it reads as a
// code. Medium confidence: the reviewer decides.
[[nodiscard]] RuleResult detect_password_in_prose(std::string_view text);

}  // namespace zandrelo::detection
