// zandrelo/ner_sidecar/ner_sidecar.hpp — zandrelo-ner, the name-recognition sidecar.
//
// zandrelo-ner finds Italian person, place and organisation names in a
// text, without a statistical model: gazetteers of first names, surnames,
// municipalities, regions and provinces (data/README.md gives their sources
// and licences), and rules over capitalisation and the words around a name:
//
//   PER  a title or honorific before capitalised words ("Dott.ssa Anna
//        Neri" gives "Anna Neri"; the title stays out); a known first name
//        with a surname ("Mario Rossi", "Maria Grazia De Luca", "Luca
//        D'Amico"), or after it ("ROSSI Mario"); an initial before a known
//        surname ("M. Rossi"); a known first name alone, unless it is also
//        an ordinary word (Serena, Rosa, Domenica); a context word before
//        capitalised words ("il paziente Kevin Smith"); and later mentions
//        of the words of a person already found ("Rossi" after "Mario Rossi").
//   LOC  a municipality, region or province after "a", "ad", "di", "da",
//        "in", "presso", "per", "verso", "tra", "fra"; elsewhere one whose
//        name is no ordinary word, first name or surname, or a large one.
//   ORG  capitalised words ending in a company form ("Alfa Costruzioni
//        S.r.l.", "Rossi & C. S.n.c.", "Beta SpA"); public bodies and firms
//        named by their head word ("Tribunale di Milano", "Agenzia delle
//        Entrate", "ASL Roma 1", "Banca d'Italia", "Studio Legale Bianchi",
//        "Università degli Studi di Padova", "INPS").
//
// It never tags: a placeholder or a label word inside brackets ("[PERSONA_1]",
// "[ CITTA ]", "<AZIENDA_2>") or joined to digits or underscores
// ("PERSONA_1", "RSSMRA80A01H501U"); words in e-mail addresses and web
// addresses; the names of streets ("Via Giuseppe Verdi 3": the person is
// the street's name). Names never run across a line break.
//
//   auto names = find_names("Il sig. Mario Rossi abita a Roma.");
//   // {8, 19, PER} "Mario Rossi", {28, 32, LOC} "Roma"
//
// Offsets are UTF-8 byte offsets into the text, end exclusive, always on
// character boundaries. Work is linear in the length of the text.
//
// The program speaks the sidecar protocol: the model name is the last
// command-line argument (any text; one recogniser serves every model), the
// text comes on standard input, and the answer goes to standard output as
//   [{"text":"Mario Rossi","label":"PER","start":8,"end":19},...]
// or, when the request cannot be served, as
//   {"error":"modello mancante"}
//   {"error":"testo in ingresso non UTF-8 valido (byte 12)","model":"xx_ent_wiki_sm"}
// with exit status 1 ("model" is the argument as given, when there is one).
// Standard error stays silent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

namespace zandrelo::ner_sidecar {

enum class NameLabel : std::uint8_t {
  PER,  // a person
  LOC,  // a municipality, region or province
  ORG,  // a company, public body, bank, firm or school
};

// "PER", "LOC" or "ORG": the label strings of the protocol.
std::string_view label_text(NameLabel label);

struct FoundName {
  std::size_t start = 0;  // byte offset of the first byte
  std::size_t end = 0;    // one past the last byte
  NameLabel label = NameLabel::PER;

  bool operator==(const FoundName&) const = default;
};

// The names of the text, in text order, never overlapping. Never fails:
// an ill-formed byte is a separator that no name contains.
std::vector<FoundName> find_names(std::string_view text);

// Why a request gets the error form instead of a list.
enum class RequestError : std::uint8_t {
  MissingModel,     // no command-line argument at all
  InputNotUtf8,     // the input holds an ill-formed byte sequence
  InputTooLong,     // 4 GiB or more: offsets are kept in 32 bits
  InputUnreadable,  // reading standard input failed
};

struct RequestFailure {
  RequestError error = RequestError::MissingModel;
  std::size_t offset = 0;  // InputNotUtf8: where the first ill-formed byte is
};

// The text of the "error" member. It names the kind of failure, never any
// of the text's content.
std::string message(const RequestFailure& failure);

// The model name: the last argument (argv[1..]), as given.
[[nodiscard]] tl::expected<std::string_view, RequestFailure> model_argument(
    std::span<const std::string_view> arguments);

// The names of an input that is valid UTF-8 and shorter than 4 GiB.
[[nodiscard]] tl::expected<std::vector<FoundName>, RequestFailure> recognise_input(
    std::string_view input);

// The success form: the names as a JSON array, `text` holding the input's
// bytes from start to end.
std::string names_json(std::string_view input, std::span<const FoundName> names);

// The error form, with the model when one was given.
std::string failure_json(const RequestFailure& failure, std::optional<std::string_view> model);

// One request, from the program's arguments (argv[1..]) and its input to
// what it writes on standard output (ending in a line feed) and its status.
struct Answer {
  std::string output;
  int exit_status = 0;
};
Answer answer_request(std::span<const std::string_view> arguments, std::string_view input);

// The same answer handed to `write` piece by piece as it is made (pieces of
// about 64 KiB), so a long text's answer is never held whole. `write` gives
// false when it could not take a piece, which ends the answer. Returns the
// exit status: that of the answer, or 1 when a write failed.
using AnswerWriter = std::function<bool(std::string_view piece)>;
int write_answer(std::span<const std::string_view> arguments, std::string_view input, const AnswerWriter& write);

}  // namespace zandrelo::ner_sidecar
