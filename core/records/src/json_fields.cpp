/*
 * Holds the non-template parts of the field-table machinery: the enumeration error text, a number
 * conversion and the primitive readers. TextIn readers consume tokens from a json::TextReader in
 * place; ValueIn readers check an already parsed json::Value. Both report through FieldResult, an
 * empty success or a json::Error, and both take null as absence only for optional strings.
 */
#include "zandrelo/records/json_fields.hpp"

namespace zandrelo::records {

// Builds the tail of an unknown-variant message. For Esatta and Normalizzata it gives "`Esatta` or
// `Normalizzata`"; with three or more names it gives "one of `A`, `B`, `C`", as in the
// DocumentStatus error; an empty list gives "there are no variants".
std::string expected_variants(std::span<const std::string_view> names) {
  auto quoted = [](std::string_view n) { return "`" + std::string(n) + "`"; };
  switch (names.size()) {
    case 0: return "there are no variants";
    case 1: return quoted(names[0]);
    case 2: return quoted(names[0]) + " or " + quoted(names[1]);
    default: break;
  }
  std::string out = "one of ";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i) out += ", ";
    out += quoted(names[i]);
  }
  return out;
}

namespace detail {

// Fills only the slot of ParsedNumber that the number's kind uses and zeroes the others. Float
// leaves the switch, and so does any kind not listed, so both reach the F64 return.
json::ParsedNumber parsed_of(const json::Number& n) {
  switch (n.kind) {
    case json::Number::Kind::PosInt: return {json::ParsedNumber::Kind::U64, n.u, 0, 0.0};
    case json::Number::Kind::NegInt: return {json::ParsedNumber::Kind::I64, 0, n.i, 0.0};
    case json::Number::Kind::Float: break;
  }
  return {json::ParsedNumber::Kind::F64, 0, 0, n.f};
}

// Skips white space and needs a quotation mark: end of input fails as EOF while parsing a value,
// any other character as an invalid type naming "variant identifier". The mark is eaten before
// parse_string, which reads up to the closing quote.
tl::expected<std::string, json::Error> read_variant_name(json::TextReader& r) {
  const auto p = r.parse_whitespace();
  if (!p) return tl::unexpected(r.peek_error(json::Syntax::EofWhileParsingValue));
  if (*p != '"') return tl::unexpected(r.invalid_type_here("variant identifier"));
  r.eat();
  return r.parse_string();
}

// Accepts only null: once the n is eaten, parse_ident must find the remaining "ull".
tl::expected<void, json::Error> read_unit(json::TextReader& r) {
  const auto p = r.parse_whitespace();
  if (!p) return tl::unexpected(r.peek_error(json::Syntax::EofWhileParsingValue));
  if (*p != 'n') return tl::unexpected(r.invalid_type_here("unit"));
  r.eat();
  return r.parse_ident("ull");
}

// Closes a one-member variant object: after its value only white space and } may follow; end of
// input fails as EOF while parsing an object.
tl::expected<void, json::Error> end_variant_object(json::TextReader& r) {
  const auto p = r.parse_whitespace();
  if (!p) return tl::unexpected(r.error(json::Syntax::EofWhileParsingObject));
  if (*p != '}') return tl::unexpected(r.error(json::Syntax::ExpectedSomeValue));
  r.eat();
  return {};
}

}  // namespace detail

// out is assigned only after the whole string has parsed, so a failing read leaves it as it was.
FieldResult TextIn::string(std::string& out) {
  const auto p = r_.parse_whitespace();
  if (!p) return tl::unexpected(r_.peek_error(json::Syntax::EofWhileParsingValue));
  if (*p != '"') return tl::unexpected(r_.invalid_type_here("a string"));
  r_.eat();
  auto s = r_.parse_string();
  if (!s) return tl::unexpected(s.error());
  out = std::move(*s);
  return {};
}

// A leading n is read as null. End of input or any other character goes on to string, which gives
// either the value or the error.
FieldResult TextIn::optional_string(std::optional<std::string>& out) {
  const auto p = r_.parse_whitespace();
  if (p && *p == 'n') {
    r_.eat();
    out.reset();
    return r_.parse_ident("ull");
  }
  std::string s;
  if (auto e = string(s); !e) return e;
  out = std::move(s);
  return {};
}

// The first letter sets the value and also picks the letters parse_ident must still find: t then
// "rue", f then "alse".
FieldResult TextIn::boolean(bool& out) {
  const auto p = r_.parse_whitespace();
  if (!p) return tl::unexpected(r_.peek_error(json::Syntax::EofWhileParsingValue));
  if (*p == 't' || *p == 'f') {
    r_.eat();
    out = *p == 't';
    return r_.parse_ident(out ? "rue" : "alse");
  }
  return tl::unexpected(r_.invalid_type_here("a boolean"));
}

// out is cleared first; list calls the lambda for each element, which appends an empty string and
// fills it in place.
FieldResult TextIn::string_list(std::vector<std::string>& out) {
  out.clear();
  return list([&] { return string(out.emplace_back()); });
}

FieldResult ValueIn::string(std::string& out) {
  if (!v_.is_string()) return tl::unexpected(json::invalid_type(json::describe(v_), "a string"));
  out = v_.as_string();
  return {};
}

// Only null means absent; an empty string is a present value.
FieldResult ValueIn::optional_string(std::optional<std::string>& out) {
  if (v_.is_null()) {
    out.reset();
    return {};
  }
  std::string s;
  if (auto e = string(s); !e) return e;
  out = std::move(s);
  return {};
}

FieldResult ValueIn::boolean(bool& out) {
  if (!v_.is_bool()) return tl::unexpected(json::invalid_type(json::describe(v_), "a boolean"));
  out = v_.as_bool();
  return {};
}

// out is replaced only when every element is a string, so a failing list leaves it unchanged,
// whereas the TextIn version clears it first.
FieldResult ValueIn::string_list(std::vector<std::string>& out) {
  if (!v_.is_array()) return tl::unexpected(json::invalid_type(json::describe(v_), "a sequence"));
  auto list = string_list_from_json_value(v_.as_array());
  if (!list) return tl::unexpected(list.error());
  out = std::move(*list);
  return {};
}

// The first element that is not a string stops the read: ["a",1] fails at the second element and
// gives back no partial list.
tl::expected<std::vector<std::string>, json::Error> string_list_from_json_value(const json::Array& elements) {
  std::vector<std::string> out;
  out.reserve(elements.size());
  for (const auto& item : elements) {
    if (!item.is_string()) return tl::unexpected(json::invalid_type(json::describe(item), "a string"));
    out.push_back(item.as_string());
  }
  return out;
}

}  // namespace zandrelo::records
