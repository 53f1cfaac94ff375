// Device identifiers: IMEI numbers (15 digits passing Luhn, after "IMEI"),
// MAC addresses (six pairs of hex digits), and serial numbers after their
// cue ("S/N", "numero di serie", "matricola dispositivo", "serial").
#include "found_spans.hpp"
#include "machine_text.hpp"
#include "rule_search.hpp"
#include "text_scan.hpp"
#include "zandrelo/detection/labels.hpp"

namespace zandrelo::detection {
namespace {

using namespace scan;
using records::ConfidenceLevel;

constexpr RuleIdentity kRule{"dev", placeholder_label(records::EntityCategory::IdentificativoDispositivo),
                             records::EntityCategory::IdentificativoDispositivo};

// After a cue: blanks, and one ":", "=", "#", "n." or "nr." among them.
std::size_t after_cue(std::string_view text, std::size_t pos) {
  while (pos < text.size() && is_blank(text[pos])) ++pos;
  if (pos < text.size() && (text[pos] == ':' || text[pos] == '=' || text[pos] == '#')) ++pos;
  else if (istarts_with(text.substr(pos), "n.")) pos += 2;
  else if (istarts_with(text.substr(pos), "nr.")) pos += 3;
  while (pos < text.size() && is_blank(text[pos])) ++pos;
  return pos;
}

// "IMEI 35-209900-176148-1", "IMEI: 356938035643809": the cue is taken
// with the number. A bare run of 15 digits passing Luhn reads as a card
// number just as well and just as long; the cue makes the device reading
// the longer one, so it stands.
void find_imei(const MachineText& machine, std::vector<FoundSpan>& out) {
  const std::string_view text = machine.bytes();
  {
    std::size_t pos = 0;
    auto places = machine.words(MachineText::Word::Imei);
    while ((pos = places.next(pos)) != std::string_view::npos) {
      const std::size_t start = pos;
      pos += 4;
      if (word_before(text, start)) continue;
      std::size_t from = pos;
      if (istarts_with(text.substr(from), "/SV")) from += 3;
      from = after_cue(text, from);
      if (from == pos && from < text.size() && !is_blank(text[from])) continue;
      std::size_t end = from;
      int digits = 0;
      while (end < text.size() && digits < 17 &&
             (is_digit(text[end]) || ((text[end] == ' ' || text[end] == '-') && end + 1 < text.size() &&
                                      is_digit(text[end + 1]) && end > from))) {
        digits += is_digit(text[end]) ? 1 : 0;
        ++end;
      }
      if (word_at(text, end)) continue;
      const bool imei = digits == 15 && passes_luhn_check(text.substr(from, end - from));
      const bool imeisv = digits == 16;  // IMEISV: no check digit
      if (!imei && !imeisv) continue;
      out.push_back({start, end, imei, ConfidenceLevel::High});
      pos = end;
    }
  }
}

// Six pairs of hex digits between ":" (or "-"), as in 00:1A:2B:3C:4D:5E.
// With hyphens, a letter among the digits: six pairs of decimal digits in
// hyphens are a code of some other kind.
void find_mac(const MachineText& machine, std::vector<FoundSpan>& out) {
  const std::string_view text = machine.bytes();
  for (const char sep : {':', '-'}) {
    std::size_t pos = 0;
    auto places = machine.signs(sep);
    while ((pos = places.next(pos)) != std::string_view::npos) {
      const std::size_t at = pos++;
      if (at < 2 || !is_hex(text[at - 1]) || !is_hex(text[at - 2])) continue;
      const std::size_t start = at - 2;
      if (word_before(text, start) || (start > 0 && (text[start - 1] == ':' || text[start - 1] == '-'))) continue;
      if (start + 17 > text.size()) break;
      bool ok = true;
      bool letter = false;
      for (std::size_t k = 0; k < 17 && ok; ++k) {
        const char c = text[start + k];
        ok = k % 3 == 2 ? c == sep : is_hex(c);
        letter = letter || is_alpha(c);
      }
      const std::size_t end = start + 17;
      if (!ok || word_at(text, end) || (end < text.size() && (text[end] == sep || text[end] == ':'))) continue;
      if (sep == '-' && !letter) continue;
      out.push_back({start, end, false, ConfidenceLevel::High});
      pos = end;
    }
  }
}

constexpr bool is_serial_byte(char c) { return is_alnum(c) || c == '-' || c == '/' || c == '.' || c == '_'; }

// A cue's end at `end` of the text before a ":" or a value.
bool serial_cue_before(std::string_view text, std::size_t end) {
  static constexpr std::string_view kCues[] = {"numero di serie", "n. di serie", "n. serie", "nr. serie",
                                               "num. serie",      "serial number", "serial no", "serial no.",
                                               "serial",          "seriale",       "matricola dispositivo",
                                               "matricola apparecchio", "matricola strumento", "s/n", "sn",
                                               "id dispositivo", "id del dispositivo", "identificativo dispositivo",
                                               "identificativo del dispositivo", "codice dispositivo", "device id",
                                               "udid", "android id", "id hardware", "hardware id"};
  while (end > 0 && is_blank(text[end - 1])) --end;
  // Every cue ends in one of these: most colons are ruled out at once.
  if (end == 0 || std::string_view("erol.nd").find(lower(text[end - 1])) == std::string_view::npos) return false;
  for (const std::string_view cue : kCues) {
    if (end < cue.size() || !iequals(text.substr(end - cue.size(), cue.size()), cue)) continue;
    const std::size_t start = end - cue.size();
    if (word_before(text, start)) continue;
    // "SN" only in capitals: "sn" is no Italian word, but keep it strict.
    if (cue == "sn" && text.substr(start, 2) != "SN") continue;
    return true;
  }
  return false;
}

// "S/N: XK2-4471-B", "numero di serie 8CG1234XYZ", "Serial: C02XG0FDJGH5".
void find_serials(const MachineText& machine, std::vector<FoundSpan>& out) {
  const std::string_view text = machine.bytes();
  const auto try_value = [&](std::size_t from) -> std::size_t {
    while (from < text.size() && is_blank(text[from])) ++from;
    std::size_t to = from;
    int digits = 0;
    while (to < text.size() && to - from < 40 && is_serial_byte(text[to])) digits += is_digit(text[to++]) ? 1 : 0;
    while (to > from && (text[to - 1] == '.' || text[to - 1] == '-' || text[to - 1] == '/')) --to;
    if (to - from < 4 || to - from >= 40 || digits == 0 || word_at(text, to)) return 0;
    out.push_back({from, to, false, ConfidenceLevel::High});
    return to;
  };
  // With a sign after the cue.
  std::size_t pos = 0;
  auto places = machine.signs(':');
  while ((pos = places.next(pos)) != std::string_view::npos) {
    const std::size_t at = pos++;
    if (!serial_cue_before(text, at)) continue;
    if (const std::size_t end = try_value(at + 1)) pos = end;
  }
  // Without one: "S/N 12345", "numero di serie ABC123".
  for (const auto& [word, length] : {std::pair{MachineText::Word::SerialShort, std::size_t{4}},
                                     std::pair{MachineText::Word::SerialNumber, std::size_t{16}}}) {
    pos = 0;
    auto places = machine.words(word);
    while ((pos = places.next(pos)) != std::string_view::npos) {
      const std::size_t start = pos;
      pos += length;
      if (word_before(text, start)) continue;
      if (const std::size_t end = try_value(pos)) pos = end;
    }
  }
}

}  // namespace

RuleResult detect_identificativo_dispositivo(const RuleText& text, const MachineText& machine) {
  const std::string_view bytes = text.bytes();
  std::vector<FoundSpan> spans;
  find_imei(machine, spans);
  find_mac(machine, spans);
  find_serials(machine, spans);
  return entities_of(kRule, bytes, std::move(spans));
}

RuleResult detect_identificativo_dispositivo(std::string_view text) {
  return detect_identificativo_dispositivo(RuleText(text), MachineText(text));
}

}  // namespace zandrelo::detection
