// The JSON reader's failures in the user's words. The reader keeps its own
// fixed English messages (the encrypted files' and packages' texts quote
// them); a command's argument error is shown to the user, so the command
// layer says the same thing in Italian.
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "error_texts.hpp"

namespace zandrelo::app {

namespace {

using Pair = std::pair<std::string_view, std::string_view>;

// Whole messages of the text reader.
constexpr std::array kSyntax = {
    Pair{"EOF while parsing a list", "testo finito dentro una lista"},
    Pair{"EOF while parsing an object", "testo finito dentro un oggetto"},
    Pair{"EOF while parsing a string", "testo finito dentro una stringa"},
    Pair{"EOF while parsing a value", "testo finito prima di un valore"},
    Pair{"expected `:`", "atteso `:`"},
    Pair{"expected `,` or `]`", "atteso `,` o `]`"},
    Pair{"expected `,` or `}`", "atteso `,` o `}`"},
    Pair{"expected ident", "atteso un identificatore"},
    Pair{"expected value", "atteso un valore"},
    Pair{"invalid escape", "sequenza di escape non valida"},
    Pair{"invalid number", "numero non valido"},
    Pair{"number out of range", "numero fuori intervallo"},
    Pair{"invalid unicode code point", "carattere Unicode non valido"},
    Pair{"control character (\\u0000-\\u001F) found while parsing a string",
         "carattere di controllo (\\u0000-\\u001F) dentro una stringa"},
    Pair{"key must be a string", "la chiave deve essere una stringa"},
    Pair{"lone leading surrogate in hex escape", "surrogato iniziale isolato in un escape esadecimale"},
    Pair{"trailing comma", "virgola di troppo"},
    Pair{"trailing characters", "caratteri dopo la fine del valore"},
    Pair{"unexpected end of hex escape", "escape esadecimale interrotto"},
    Pair{"recursion limit exceeded", "annidamento troppo profondo"},
    Pair{"there are no variants", "nessuna variante"},
};

// What was found or expected: the start of the description.
constexpr std::array kWords = {
    Pair{"a string", "una stringa"},
    Pair{"a boolean", "un booleano"},
    Pair{"a sequence", "una lista"},
    Pair{"variant identifier", "un nome di variante"},
    Pair{"unit", "null"},
    Pair{"u64", "un intero senza segno (u64)"},
    Pair{"u32", "un intero senza segno (u32)"},
    Pair{"u16", "un intero senza segno (u16)"},
    Pair{"u8", "un intero senza segno (u8)"},
    Pair{"boolean ", "il booleano "},
    Pair{"integer ", "l'intero "},
    Pair{"floating point ", "il decimale "},
    Pair{"string ", "la stringa "},
    Pair{"string", "una stringa"},
    Pair{"sequence", "una lista"},
    Pair{"map", "un oggetto"},
    Pair{"one of ", "uno tra "},
};

// Translates a found or expected description through kWords, first match wins. An entry ending in
// a space is a prefix whose tail is kept, so "integer `1`" gives "l'intero `1`"; the others must
// match whole. "string " must stay before "string" for that reason. A description matched by
// nothing is returned unchanged.
std::string words(std::string_view text) {
  for (const auto& [english, italian] : kWords) {
    if (text == english || (english.ends_with(' ') && text.starts_with(english)))
      return std::string(italian) + std::string(text.substr(english.size()));
  }
  // "struct NuovaVoce with 8 elements": the record keeps its name.
  if (const auto with = text.find(" with "); text.starts_with("struct ") && with != std::string_view::npos &&
                                              text.ends_with(" elements")) {
    // Six skips " with " and nine is the length of " elements". For "struct NuovaVoce with 8
    // elements", with = 16, so the count starts at 22 with length 32 - 16 - 6 - 9 = 1. That gives
    // "8" and the result "struct NuovaVoce con 8 elementi".
    const auto count = text.substr(with + 6, text.size() - with - 6 - 9);
    return std::string(text.substr(0, with)) + " con " + std::string(count) + " elementi";
  }
  return std::string(text);
}

// "<head>: <found>, expected <expected>" and its kin.
bool split_expected(std::string_view message, std::string_view head, std::string& found, std::string& expected) {
  // Returns false, leaving both outputs untouched, when the head or the ", expected " separator is
  // missing. The caller then tries the next head.
  if (!message.starts_with(head)) return false;
  const auto rest = message.substr(head.size());
  // The last separator is taken, so only the final ", expected " divides found from expected.
  const auto at = rest.rfind(", expected ");
  if (at == std::string_view::npos) return false;
  found = words(rest.substr(0, at));
  // Eleven is the length of ", expected ". "invalid type: integer `1`, expected a string" gives
  // found "l'intero `1`" and expected "una stringa".
  expected = words(rest.substr(at + 11));
  return true;
}

// Everything after the head, backticks included. "missing field `id`" gives "`id`", so the message
// becomes "campo `id` mancante".
std::string between_ticks(std::string_view message, std::string_view head) {
  return std::string(message.substr(head.size()));
}

}  // namespace

std::string italian_reader_message(std::string_view message) {
  // Whole messages are checked first. The structured forms below are tried only when no fixed text
  // matches exactly.
  for (const auto& [english, italian] : kSyntax)
    if (message == english) return std::string(italian);
  std::string found, expected;
  if (split_expected(message, "invalid type: ", found, expected)) return "tipo non valido: " + found + ", atteso " + expected;
  if (split_expected(message, "invalid value: ", found, expected))
    return "valore non valido: " + found + ", atteso " + expected;
  if (split_expected(message, "invalid length ", found, expected))
    return "lunghezza non valida: " + found + ", attesa " + expected;
  // "unknown variant `x`, expected one of `a`, `b`" becomes "variante sconosciuta: `x`, attesa uno
  // tra `a`, `b`". The variant name has no entry in kWords, so it passes through unchanged.
  if (split_expected(message, "unknown variant ", found, expected))
    return "variante sconosciuta: " + found + ", attesa " + expected;
  if (message.starts_with("missing field ")) return "campo " + between_ticks(message, "missing field ") + " mancante";
  if (message.starts_with("duplicate field ")) return "campo " + between_ticks(message, "duplicate field ") + " ripetuto";
  // A message matching no known form is returned in English as it came.
  return std::string(message);
}

std::string italian_reader_text(const json::Error& error) {
  std::string text = italian_reader_message(error.message);
  // The position is appended only when the error carries one, in the form " alla riga 1, colonna
  // 5".
  if (error.has_position())
    text += " alla riga " + std::to_string(error.line) + ", colonna " + std::to_string(error.column);
  return text;
}

}  // namespace zandrelo::app
