// Reading the sidecar's answer. The success form is read straight from the
// streaming lexer rather than from the value tree: the tree keeps the last of
// two equal keys, and an element that names `start` twice must fail.
#include <array>
#include <optional>

#include "error_texts.hpp"
#include "zandrelo/json/reader.hpp"
#include "zandrelo/json/value.hpp"
#include "zandrelo/ner/sidecar_call.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::ner {
namespace {

NerError invalid_output(std::string text) { return NerError{NerError::Kind::InvalidOutput, std::move(text)}; }

// The decoder's description of the first ill-formed sequence.
std::string describe_invalid_utf8(std::string_view output, std::size_t pos) {
  const std::size_t length = utf8::decode(output, pos).length;
  const auto lead = static_cast<unsigned char>(output[pos]);
  // A lead byte whose sequence is cut short by the end of the output.
  if (pos + length == output.size() && lead >= 0xC2 && lead <= 0xF4)
    return incomplete_sequence_text(pos);
  return invalid_sequence_text(length, pos);
}

// A failure of the success form; which one does not matter, the answer is
// then read as any JSON value.
struct NotSuccessForm {};
template <class T>
using Step = tl::expected<T, NotSuccessForm>;
template <class E>
tl::unexpected<NotSuccessForm> not_success(const E&) {
  return tl::unexpected(NotSuccessForm{});
}

Step<std::string> read_string(json::TextReader& r) {
  const auto p = r.parse_whitespace();
  if (!p || *p != '"') return tl::unexpected(NotSuccessForm{});
  r.eat();
  auto s = r.parse_string();
  if (!s) return not_success(s.error());
  return std::move(*s);
}

// A non-negative integer literal that fits 64 bits: no sign, fraction or
// exponent.
Step<std::uint64_t> read_offset(json::TextReader& r) {
  const auto p = r.parse_whitespace();
  if (!p || *p < '0' || *p > '9') return tl::unexpected(NotSuccessForm{});
  auto n = r.parse_number(true);
  if (!n) return not_success(n.error());
  if (n->kind != json::ParsedNumber::Kind::U64) return tl::unexpected(NotSuccessForm{});
  return n->u;
}

Step<GenericNerEntity> read_element(json::TextReader& r) {
  const auto p = r.parse_whitespace();
  if (!p || *p != '{') return tl::unexpected(NotSuccessForm{});
  if (auto e = r.enter(); !e) return not_success(e.error());
  r.eat();
  GenericNerEntity element;
  constexpr std::array<std::string_view, 4> kMembers = {"text", "label", "start", "end"};
  std::array<bool, 4> seen{};
  bool first = true;
  for (;;) {
    auto key = r.map_next_key(first);
    if (!key) return not_success(key.error());
    if (!*key) break;
    std::size_t index = kMembers.size();
    for (std::size_t i = 0; i < kMembers.size(); ++i)
      if (**key == kMembers[i]) index = i;
    if (auto e = r.parse_object_colon(); !e) return not_success(e.error());
    if (index == kMembers.size()) {
      if (auto e = r.skip_value(); !e) return not_success(e.error());
      continue;
    }
    if (seen[index]) return tl::unexpected(NotSuccessForm{});
    seen[index] = true;
    switch (index) {
      case 0:
      case 1: {
        auto s = read_string(r);
        if (!s) return tl::unexpected(s.error());
        (index == 0 ? element.text : element.label) = std::move(*s);
        break;
      }
      default: {
        auto n = read_offset(r);
        if (!n) return tl::unexpected(n.error());
        (index == 2 ? element.start : element.end) = *n;
      }
    }
  }
  if (auto e = r.end_map(); !e) return not_success(e.error());
  r.leave();
  for (bool s : seen)
    if (!s) return tl::unexpected(NotSuccessForm{});
  return element;
}

Step<std::vector<GenericNerEntity>> read_success_form(std::string_view output) {
  json::TextReader r(output);
  const auto p = r.parse_whitespace();
  if (!p || *p != '[') return tl::unexpected(NotSuccessForm{});
  if (auto e = r.enter(); !e) return not_success(e.error());
  r.eat();
  std::vector<GenericNerEntity> elements;
  bool first = true;
  for (;;) {
    auto more = r.seq_next(first);
    if (!more) return not_success(more.error());
    if (!*more) break;
    auto element = read_element(r);
    if (!element) return tl::unexpected(element.error());
    elements.push_back(std::move(*element));
  }
  if (auto e = r.end_seq(); !e) return not_success(e.error());
  r.leave();
  if (auto e = r.end(); !e) return not_success(e.error());
  return elements;
}

}  // namespace

tl::expected<std::vector<GenericNerEntity>, NerError> parse_sidecar_answer(std::string_view output) {
  if (output.empty()) return tl::unexpected(invalid_output(std::string(kEmptyOutputText)));
  if (const auto bad = utf8::first_invalid(output))
    return tl::unexpected(invalid_output(std::string(kNotUtf8OutputText) + describe_invalid_utf8(output, *bad)));
  if (auto elements = read_success_form(output)) return std::move(*elements);

  const auto value = json::parse_value(output);
  if (!value) return tl::unexpected(invalid_output(std::string(kNotJsonOutputText)));
  if (const json::Value* error = value->is_object() ? value->find("error") : nullptr; error && error->is_string())
    return tl::unexpected(NerError{NerError::Kind::SidecarError, error->as_string()});
  return tl::unexpected(invalid_output(std::string(kWrongJsonText) + std::string(output)));
}

}  // namespace zandrelo::ner
