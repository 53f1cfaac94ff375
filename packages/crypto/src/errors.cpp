// Every text of the crypto library: the display texts of its errors and the
// details its checks report.
#include <array>
#include <charconv>

#include "error_texts.hpp"
#include "zandrelo/crypto/base64.hpp"
#include "zandrelo/crypto/errors.hpp"
#include "zandrelo/crypto/hex.hpp"

namespace zandrelo::crypto {

const std::string_view kKeyNotOnCurveText = "signature error: Cannot decompress Edwards point";
const std::string_view kSignatureLengthText = "lunghezza diversa da 64 byte";

namespace {

// The byte read as a Latin-1 code point, quoted as Rust's `char` Debug does
// (the format the texts were fixed in).
std::string quoted_character(unsigned char c) {
  std::string out = "'";
  if (c == '\0') {
    out += "\\0";
  } else if (c == '\t') {
    out += "\\t";
  } else if (c == '\r') {
    out += "\\r";
  } else if (c == '\n') {
    out += "\\n";
  } else if (c == '\'') {
    out += "\\'";
  } else if (c == '\\') {
    out += "\\\\";
  } else if (c < 0x20 || (c >= 0x7f && c <= 0xa0) || c == 0xad) {
    // Not printable: \u{..} in lower-case hex without leading zeros.
    std::array<char, 2> hex{};
    const auto end = std::to_chars(hex.data(), hex.data() + hex.size(), c, 16).ptr;
    out += "\\u{";
    out.append(hex.data(), end);
    out += "}";
  } else if (c < 0x80) {
    out += static_cast<char>(c);
  } else {
    // U+0080..U+00FF in UTF-8.
    out += static_cast<char>(0xc0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3f));
  }
  out += "'";
  return out;
}

}  // namespace

std::string InternalError::message() const {
  switch (kind) {
    case Kind::RandomSourceUnavailable:
      return "sorgente casuale non disponibile";
    case Kind::CipherFailed:
      return "cifratura fallita (non dovrebbe accadere)";
    case Kind::SigningFailed:
      return "firma fallita (non dovrebbe accadere)";
    case Kind::KeyDerivationFailed:
      return "derivazione della chiave fallita (non dovrebbe accadere)";
  }
  return {};  // only a cast can produce another kind
}

std::string SignatureError::message() const {
  switch (kind) {
    case Kind::InvalidKey:
      return "Chiave non valida: " + text;
    case Kind::MalformedSignature:
      return "Firma malformata: " + text;
    case Kind::InvalidSignature:
      return "La firma non è valida per questo contenuto: il file potrebbe essere stato "
             "alterato o firmato da una chiave non autorizzata";
  }
  return {};  // only a cast can produce another kind
}

std::string HexError::message() const {
  switch (kind) {
    case Kind::OddLength:
      return "Odd number of digits";
    case Kind::InvalidCharacter:
      return "Invalid character " + quoted_character(character) + " at position " +
             std::to_string(position);
  }
  return {};  // only a cast can produce another kind
}

std::string Base64Error::message() const {
  switch (kind) {
    case Kind::InvalidSymbol:
      return "Invalid symbol " + std::to_string(symbol) + ", offset " + std::to_string(offset) + ".";
    case Kind::InvalidLength:
      return "Invalid input length: " + std::to_string(length);
    case Kind::InvalidLastSymbol:
      return "Invalid last symbol " + std::to_string(symbol) + ", offset " + std::to_string(offset) + ".";
    case Kind::InvalidPadding:
      return "Invalid padding";
  }
  return {};  // only a cast can produce another kind
}

}  // namespace zandrelo::crypto
