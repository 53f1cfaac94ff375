// Where machine data may start in a text, found in one pass for all the
// machine-data rules: the places of the signs they start from (":", "=",
// ".", "-", "_", "/") and of the few fixed words they look for. Each rule
// then walks these lists instead of the text, so ten rules cost one pass.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zandrelo::detection {

class MachineText {
 public:
  enum class Word : std::uint8_t {
    Scheme,        // "://"
    AwsKey,        // "AKIA"
    GoogleKey,     // "AIza"
    JsonObject,    // "eyJ", base64 of "{\""
    Bearer,        // "bearer " in any letter case
    PemBegin,      // "-----BEGIN "
    Imei,          // "imei" in any letter case
    SerialNumber,  // "numero di serie " in any letter case
    SerialShort,   // "S/N "
    Desktop,       // "DESKTOP-"
    Laptop,        // "LAPTOP-"
    WindowsServer, // "WIN-"
  };
  static constexpr std::size_t kWordCount = 12;
  static constexpr std::string_view kSigns = ":=.-_/";

  explicit MachineText(std::string_view text);

  // Walks one list forwards: each `next(from)`, with `from` never smaller
  // than the time before, gives the first place at or after it, or npos.
  class Cursor {
   public:
    explicit Cursor(const std::vector<std::size_t>& places) : places_(&places) {}
    std::size_t next(std::size_t from) {
      while (i_ < places_->size() && (*places_)[i_] < from) ++i_;
      return i_ < places_->size() ? (*places_)[i_] : static_cast<std::size_t>(-1);
    }

   private:
    const std::vector<std::size_t>* places_;
    std::size_t i_ = 0;
  };

  std::string_view bytes() const { return text_; }
  // The places of `sign` (one of kSigns), or of `word`.
  Cursor signs(char sign) const { return Cursor(signs_[kSigns.find(sign)]); }
  Cursor words(Word word) const { return Cursor(words_[static_cast<std::size_t>(word)]); }

 private:
  std::string_view text_;
  std::array<std::vector<std::size_t>, 6> signs_;
  std::array<std::vector<std::size_t>, kWordCount> words_;
};

}  // namespace zandrelo::detection
