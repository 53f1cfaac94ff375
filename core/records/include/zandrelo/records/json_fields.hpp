// zandrelo/records/json_fields.hpp — one field table per record.
//
// Every record declares its fields once, in written order: the JSON key, the
// presence and the member. That one table drives reading by key and by
// position, from a JSON text (`TextIn`, over the streaming reader) or from a
// command argument's value tree (`ValueIn`), and writing, so a field added in
// the middle moves its position, its key and its place in the text together:
//
//   struct MappingEntry {
//     std::string placeholder, original_value;
//     static constexpr FieldTable kFields{"struct MappingEntry",
//                                         field("placeholder", &MappingEntry::placeholder),
//                                         field("original_value", &MappingEntry::original_value)};
//   };
//   auto m = read_record_text<MappingEntry>(R"({"placeholder":"[EMAIL_1]","original_value":"a@b.it"})");
//   std::string out;
//   write_record(*m, out);   // the same text back
//
// A field's kind follows its member's type: a text, an optional text (null
// when absent), a boolean, an integer (named "u64", "u32", "i32" in failures,
// or "usize" for a `count_field`), a list of texts, an enumeration with
// `EnumNames`, a record with its own table, or a list of such records.
//
// Object form: members in text order (value trees: key order); undeclared
// keys skipped with their value; a declared key twice is "duplicate field"
// (text only: a value tree has no duplicates); afterwards the first missing
// required field in declaration order is "missing field". Array form: the
// fields by position; short is "invalid length N, expected <struct text>
// with N elements", long is "trailing characters" (text) or "invalid length
// N, expected fewer elements in array" (value). Any other value: "invalid
// type: ..., expected <struct text>". Absent optional and defaulted fields
// keep the value of a value-initialised R.
//
// Writing: a compact object of every field in table order, an absent
// optional text as null, enumerations as their variant name.
//
// Failure texts and their order follow the rules of the reader: a field's
// own failure carries the position where it was found; a record-level
// failure (missing field, invalid length, duplicate field) the position after
// the record's closing bracket when that bracket follows.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <tl/expected.hpp>

#include "zandrelo/json/error.hpp"
#include "zandrelo/json/reader.hpp"
#include "zandrelo/json/value.hpp"
#include "zandrelo/json/writer.hpp"

namespace zandrelo::records {

using FieldResult = tl::expected<void, json::Error>;

enum class Presence : std::uint8_t {
  Required,
  Optional,   // an optional text: missing key or null gives no value
  Defaulted,  // may be left out (object) or off the end (array), never null
};

// Short names of the integer kinds, the expecting texts of their failures.
inline constexpr std::string_view kU64Name = "u64";
inline constexpr std::string_view kCountName = "usize";
inline constexpr std::string_view kU32Name = "u32";
inline constexpr std::string_view kI32Name = "i32";

// One field: its JSON key, its presence and its member. `integer_name` names
// an integer field's kind in failures (empty: by the member's type).
template <class R, class T>
struct Field {
  std::string_view name;
  T R::*member;
  Presence presence = Presence::Required;
  std::string_view integer_name = {};
};

template <class R, class T>
constexpr Field<R, T> field(std::string_view name, T R::*member, Presence presence = Presence::Required) {
  return {name, member, presence, {}};
}

// A non-negative count: the same 64 bits as a u64, named "usize" in failures.
template <class R>
constexpr Field<R, std::uint64_t> count_field(std::string_view name, std::uint64_t R::*member) {
  return {name, member, Presence::Required, kCountName};
}

struct FieldSpec {
  std::string_view name;
  Presence presence = Presence::Required;
};

// A record's fields in declared (and written) order, and the text that names
// the record in failures ("struct CoperturaScansione").
template <class R, class... T>
struct FieldTable {
  static constexpr std::size_t size = sizeof...(T);

  constexpr FieldTable(std::string_view struct_text_, Field<R, T>... fields_)
      : struct_text(struct_text_), fields(fields_...), specs{FieldSpec{fields_.name, fields_.presence}...} {}

  std::string_view struct_text;
  std::tuple<Field<R, T>...> fields;
  std::array<FieldSpec, sizeof...(T)> specs;
};

template <class R, class... T>
FieldTable(std::string_view, Field<R, T>...) -> FieldTable<R, T...>;

// Variant names of an enumeration, in declared order; specialised beside each
// enumeration.
template <class E>
struct EnumNames;

// "one of `A`, `B`, `C`" (two names: "`A` or `B`").
std::string expected_variants(std::span<const std::string_view> names);

template <class E>
[[nodiscard]] tl::expected<E, json::Error> enum_from_name(std::string_view name) {
  const auto& names = EnumNames<E>::names;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<E>(i);
  return tl::unexpected(json::custom("unknown variant `" + std::string(name) + "`, expected " +
                                     expected_variants(names)));
}

template <class E>
std::string_view enum_name(E value) {
  return EnumNames<E>::names[static_cast<std::size_t>(value)];
}

namespace detail {

// Integer range check shared by both sources.
template <class T>
[[nodiscard]] tl::expected<T, json::Error> integer_from(const json::ParsedNumber& n, std::string_view kind_name) {
  using json::ParsedNumber;
  switch (n.kind) {
    case ParsedNumber::Kind::U64:
      if (n.u <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return static_cast<T>(n.u);
      return tl::unexpected(json::invalid_value(json::describe_number(n), kind_name));
    case ParsedNumber::Kind::I64:
      if constexpr (std::is_signed_v<T>) {
        if (n.i >= static_cast<std::int64_t>(std::numeric_limits<T>::min())) return static_cast<T>(n.i);
      }
      return tl::unexpected(json::invalid_value(json::describe_number(n), kind_name));
    case ParsedNumber::Kind::F64:
      break;
  }
  return tl::unexpected(json::invalid_type(json::describe_number(n), kind_name));
}

json::ParsedNumber parsed_of(const json::Number& n);

}  // namespace detail

template <class R>
[[nodiscard]] tl::expected<R, json::Error> read_record(json::TextReader& r);
template <class R>
[[nodiscard]] tl::expected<R, json::Error> record_from_value(const json::Value& v);

// A field's value at a text reader's position.
class TextIn {
 public:
  explicit TextIn(json::TextReader& r) : r_(r) {}

  [[nodiscard]] FieldResult string(std::string& out);
  [[nodiscard]] FieldResult optional_string(std::optional<std::string>& out);
  [[nodiscard]] FieldResult boolean(bool& out);
  [[nodiscard]] FieldResult u64(std::uint64_t& out) { return integer(out, kU64Name); }
  [[nodiscard]] FieldResult count(std::uint64_t& out) { return integer(out, kCountName); }
  [[nodiscard]] FieldResult u32(std::uint32_t& out) { return integer(out, kU32Name); }
  [[nodiscard]] FieldResult i32(std::int32_t& out) { return integer(out, kI32Name); }
  template <class T>
  [[nodiscard]] FieldResult integer(T& out, std::string_view kind_name);
  [[nodiscard]] FieldResult string_list(std::vector<std::string>& out);

  template <class E>
  [[nodiscard]] FieldResult enumeration(E& out);
  template <class R>
  [[nodiscard]] FieldResult record(R& out) {
    auto v = read_record<R>(r_);
    if (!v) return tl::unexpected(v.error());
    out = std::move(*v);
    return {};
  }
  template <class R>
  [[nodiscard]] FieldResult record_list(std::vector<R>& out) {
    return list([&] { return record(out.emplace_back()); });
  }

 private:
  template <class F>
  [[nodiscard]] FieldResult list(F&& element);

  json::TextReader& r_;
};

// A field's value in a command argument's value tree.
class ValueIn {
 public:
  explicit ValueIn(const json::Value& v) : v_(v) {}

  [[nodiscard]] FieldResult string(std::string& out);
  [[nodiscard]] FieldResult optional_string(std::optional<std::string>& out);
  [[nodiscard]] FieldResult boolean(bool& out);
  [[nodiscard]] FieldResult u64(std::uint64_t& out) { return integer(out, kU64Name); }
  [[nodiscard]] FieldResult count(std::uint64_t& out) { return integer(out, kCountName); }
  [[nodiscard]] FieldResult u32(std::uint32_t& out) { return integer(out, kU32Name); }
  [[nodiscard]] FieldResult i32(std::int32_t& out) { return integer(out, kI32Name); }
  template <class T>
  [[nodiscard]] FieldResult integer(T& out, std::string_view kind_name) {
    if (!v_.is_number()) return tl::unexpected(json::invalid_type(json::describe(v_), kind_name));
    auto n = detail::integer_from<T>(detail::parsed_of(v_.as_number()), kind_name);
    if (!n) return tl::unexpected(n.error());
    out = *n;
    return {};
  }
  [[nodiscard]] FieldResult string_list(std::vector<std::string>& out);

  template <class E>
  [[nodiscard]] FieldResult enumeration(E& out);
  template <class R>
  [[nodiscard]] FieldResult record(R& out) {
    auto v = record_from_value<R>(v_);
    if (!v) return tl::unexpected(v.error());
    out = std::move(*v);
    return {};
  }
  template <class R>
  [[nodiscard]] FieldResult record_list(std::vector<R>& out) {
    if (!v_.is_array()) return tl::unexpected(json::invalid_type(json::describe(v_), "a sequence"));
    for (const auto& item : v_.as_array()) {
      ValueIn in(item);
      if (auto e = in.record(out.emplace_back()); !e) return e;
    }
    return {};
  }

 private:
  const json::Value& v_;
};

// Elements of an array value that must all be strings ("a string").
[[nodiscard]] tl::expected<std::vector<std::string>, json::Error> string_list_from_json_value(
    const json::Array& elements);

// ---- enumerations -------------------------------------------------------

// A variant from a value: its name as a string, or an object of exactly one
// member whose key is the name and whose value is null.
template <class E>
[[nodiscard]] tl::expected<E, json::Error> enum_from_value(const json::Value& v) {
  if (v.is_string()) return enum_from_name<E>(v.as_string());
  if (!v.is_object()) return tl::unexpected(json::invalid_type(json::describe(v), "string or map"));
  const auto& o = v.as_object();
  if (o.size() != 1) return tl::unexpected(json::invalid_value("map", "map with a single key"));
  const auto& [name, unit] = *o.begin();
  auto e = enum_from_name<E>(name);
  if (!e) return e;
  if (!unit.is_null()) return tl::unexpected(json::invalid_type(json::describe(unit), "unit"));
  return e;
}

namespace detail {
// The variant's name at the reader (a string), fixed at the reader's position.
[[nodiscard]] tl::expected<std::string, json::Error> read_variant_name(json::TextReader& r);
[[nodiscard]] tl::expected<void, json::Error> read_unit(json::TextReader& r);
[[nodiscard]] tl::expected<void, json::Error> end_variant_object(json::TextReader& r);
}  // namespace detail

// A variant from a text: "Name" or {"Name":null}, white space between tokens.
template <class E>
[[nodiscard]] tl::expected<E, json::Error> enum_read_json(json::TextReader& r) {
  const auto p = r.parse_whitespace();
  if (!p) return tl::unexpected(r.peek_error(json::Syntax::EofWhileParsingValue));
  if (*p == '"') {
    r.eat();
    auto name = r.parse_string();
    if (!name) return tl::unexpected(name.error());
    auto e = enum_from_name<E>(*name);
    if (!e) return tl::unexpected(r.fix(e.error()));
    return e;
  }
  if (*p != '{') return tl::unexpected(r.peek_error(json::Syntax::ExpectedSomeValue));
  if (auto d = r.enter(); !d) return tl::unexpected(d.error());
  r.eat();
  auto name = detail::read_variant_name(r);
  if (!name) return tl::unexpected(name.error());
  auto e = enum_from_name<E>(*name);
  if (!e) return tl::unexpected(r.fix(e.error()));
  if (auto c = r.parse_object_colon(); !c) return tl::unexpected(c.error());
  if (auto u = detail::read_unit(r); !u) return tl::unexpected(u.error());
  r.leave();
  if (auto end = detail::end_variant_object(r); !end) return tl::unexpected(end.error());
  return e;
}

template <class E>
FieldResult TextIn::enumeration(E& out) {
  auto e = enum_read_json<E>(r_);
  if (!e) return tl::unexpected(e.error());
  out = *e;
  return {};
}

template <class E>
FieldResult ValueIn::enumeration(E& out) {
  auto e = enum_from_value<E>(v_);
  if (!e) return tl::unexpected(e.error());
  out = *e;
  return {};
}

template <class T>
FieldResult TextIn::integer(T& out, std::string_view kind_name) {
  const auto p = r_.parse_whitespace();
  if (!p) return tl::unexpected(r_.peek_error(json::Syntax::EofWhileParsingValue));
  const bool negative = *p == '-';
  if (!negative && (*p < '0' || *p > '9')) return tl::unexpected(r_.invalid_type_here(kind_name));
  if (negative) r_.eat();
  auto n = r_.parse_number(!negative);
  if (!n) return tl::unexpected(n.error());
  auto v = detail::integer_from<T>(*n, kind_name);
  if (!v) return tl::unexpected(r_.fix(v.error()));
  out = *v;
  return {};
}

template <class F>
FieldResult TextIn::list(F&& element) {
  const auto p = r_.parse_whitespace();
  if (!p) return tl::unexpected(r_.peek_error(json::Syntax::EofWhileParsingValue));
  if (*p != '[') return tl::unexpected(r_.invalid_type_here("a sequence"));
  if (auto d = r_.enter(); !d) return d;
  r_.eat();
  bool first = true;
  for (;;) {
    auto more = r_.seq_next(first);
    if (!more) return tl::unexpected(more.error());
    if (!*more) break;
    if (auto e = element(); !e) return e;
  }
  r_.leave();
  return r_.end_seq();
}

// ---- records ------------------------------------------------------------

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
constexpr std::string_view default_integer_name() {
  if constexpr (std::is_same_v<T, std::uint64_t>) return kU64Name;
  else if constexpr (std::is_same_v<T, std::uint32_t>) return kU32Name;
  else if constexpr (std::is_same_v<T, std::int32_t>) return kI32Name;
  else static_assert(sizeof(T) == 0, "an integer field of this type has no name for its failures");
}

// Reads one field's value into its member, by the member's type.
template <class R, class T, class In>
[[nodiscard]] FieldResult read_member(const Field<R, T>& f, R& record, In& in) {
  T& out = record.*(f.member);
  if constexpr (std::is_same_v<T, std::string>) {
    return in.string(out);
  } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
    return in.optional_string(out);
  } else if constexpr (std::is_same_v<T, bool>) {
    return in.boolean(out);
  } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
    return in.string_list(out);
  } else if constexpr (std::is_enum_v<T>) {
    return in.enumeration(out);
  } else if constexpr (std::is_integral_v<T>) {
    return in.integer(out, f.integer_name.empty() ? default_integer_name<T>() : f.integer_name);
  } else if constexpr (IsVector<T>::value) {
    return in.record_list(out);
  } else {
    return in.record(out);
  }
}

// Writes one field's value, by the member's type.
template <class T>
void write_member(const T& value, std::string& out);

}  // namespace detail

// Writes the record as a compact object of its fields in table order.
template <class R>
void write_record(const R& record, std::string& out) {
  json::ObjectWriter w(out);
  std::apply([&](const auto&... f) { (detail::write_member(record.*(f.member), w.field(f.name)), ...); },
             R::kFields.fields);
  w.finish();
}

// "[" each record "," ... "]"; an empty list gives "[]".
template <class R>
void write_record_list(std::span<const R> list, std::string& out) {
  out.push_back('[');
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) out.push_back(',');
    write_record(list[i], out);
  }
  out.push_back(']');
}

namespace detail {

template <class T>
void write_member(const T& value, std::string& out) {
  if constexpr (std::is_same_v<T, std::string>) {
    json::write_json_string(value, out);
  } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
    json::write_optional_string(value, out);
  } else if constexpr (std::is_same_v<T, bool>) {
    json::write_bool(value, out);
  } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
    json::write_string_list(value, out);
  } else if constexpr (std::is_enum_v<T>) {
    json::write_json_string(enum_name(value), out);
  } else if constexpr (std::is_integral_v<T>) {
    json::write_integer(value, out);
  } else if constexpr (IsVector<T>::value) {
    write_record_list(std::span<const typename T::value_type>(value), out);
  } else {
    write_record(value, out);
  }
}

// The field at a position of the table, read into its member.
template <class R, class In>
[[nodiscard]] FieldResult read_field(R& record, std::size_t index, In& in) {
  FieldResult result;
  std::size_t i = 0;
  std::apply([&](const auto&... f) { ((i++ == index ? (void)(result = read_member(f, record, in)) : (void)0), ...); },
             R::kFields.fields);
  return result;
}

template <class R>
constexpr int field_index(std::string_view key) {
  const auto& specs = R::kFields.specs;
  for (std::size_t i = 0; i < specs.size(); ++i)
    if (specs[i].name == key) return static_cast<int>(i);
  return -1;
}

// "struct DetectedEntity with 10 elements": what a short array form lacks.
template <class R>
std::string length_text() {
  constexpr std::size_t n = R::kFields.size;
  return std::string(R::kFields.struct_text) + " with " + std::to_string(n) + (n == 1 ? " element" : " elements");
}

// The first required field not met, in declaration order.
template <class R, class Seen>
[[nodiscard]] FieldResult check_missing(const Seen& seen) {
  const auto& specs = R::kFields.specs;
  for (std::size_t i = 0; i < specs.size(); ++i)
    if (!seen[i] && specs[i].presence == Presence::Required) return tl::unexpected(json::missing_field(specs[i].name));
  return {};
}

}  // namespace detail

// The keys of a record in table order, which is the written order.
template <class R>
constexpr std::array<std::string_view, R::kFields.size> field_names() {
  std::array<std::string_view, R::kFields.size> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = R::kFields.specs[i].name;
  return names;
}

// Reads one record at the reader's position (`read_json`).
template <class R>
[[nodiscard]] tl::expected<R, json::Error> read_record(json::TextReader& r) {
  constexpr auto& table = R::kFields;
  constexpr std::size_t n = table.size;
  const auto p = r.parse_whitespace();
  if (!p) return tl::unexpected(r.peek_error(json::Syntax::EofWhileParsingValue));
  if (*p != '[' && *p != '{') return tl::unexpected(r.invalid_type_here(table.struct_text));
  const bool array_form = *p == '[';
  if (auto d = r.enter(); !d) return tl::unexpected(d.error());
  r.eat();
  R record{};
  TextIn in(r);
  auto body = [&]() -> FieldResult {
    if (array_form) {
      bool first = true;
      for (std::size_t i = 0; i < n; ++i) {
        auto more = r.seq_next(first);
        if (!more) return tl::unexpected(more.error());
        if (!*more) {
          if (table.specs[i].presence == Presence::Defaulted) continue;
          return tl::unexpected(json::invalid_length(i, detail::length_text<R>()));
        }
        if (auto e = detail::read_field(record, i, in); !e) return e;
      }
      return {};
    }
    std::array<bool, n> seen{};
    bool first = true;
    for (;;) {
      auto key = r.map_next_key(first);
      if (!key) return tl::unexpected(key.error());
      if (!*key) break;
      const int idx = detail::field_index<R>(**key);
      if (idx >= 0 && seen[idx]) return tl::unexpected(json::duplicate_field(table.specs[idx].name));
      if (auto c = r.parse_object_colon(); !c) return c;
      if (idx < 0) {
        if (auto s = r.skip_value(); !s) return s;
        continue;
      }
      seen[idx] = true;
      if (auto e = detail::read_field(record, static_cast<std::size_t>(idx), in); !e) return e;
    }
    return detail::check_missing<R>(seen);
  };
  auto result = body();
  r.leave();
  // The closing bracket is consumed even after a failure, so a record-level
  // failure points past it.
  auto end = array_form ? r.end_seq() : r.end_map();
  if (!result) return tl::unexpected(r.fix(result.error()));
  if (!end) return tl::unexpected(end.error());
  return record;
}

// Reads a whole text holding one record (`from_json_text`).
template <class R>
[[nodiscard]] tl::expected<R, json::Error> read_record_text(std::string_view text) {
  json::TextReader r(text);
  auto v = read_record<R>(r);
  if (!v) return v;
  if (auto e = r.end(); !e) return tl::unexpected(e.error());
  return v;
}

template <class R>
[[nodiscard]] tl::expected<R, json::Error> record_from_object(const json::Object& members) {
  constexpr std::size_t n = R::kFields.size;
  R record{};
  std::array<bool, n> seen{};
  for (const auto& [key, value] : members) {
    const int idx = detail::field_index<R>(key);
    if (idx < 0) continue;
    seen[idx] = true;
    ValueIn in(value);
    if (auto e = detail::read_field(record, static_cast<std::size_t>(idx), in); !e) return tl::unexpected(e.error());
  }
  if (auto e = detail::check_missing<R>(seen); !e) return tl::unexpected(e.error());
  return record;
}

template <class R>
[[nodiscard]] tl::expected<R, json::Error> record_from_array(const json::Array& elements) {
  constexpr auto& table = R::kFields;
  R record{};
  for (std::size_t i = 0; i < table.size; ++i) {
    if (i >= elements.size()) {
      if (table.specs[i].presence == Presence::Defaulted) continue;
      return tl::unexpected(json::invalid_length(i, detail::length_text<R>()));
    }
    ValueIn in(elements[i]);
    if (auto e = detail::read_field(record, i, in); !e) return tl::unexpected(e.error());
  }
  if (elements.size() > table.size)
    return tl::unexpected(json::invalid_length(elements.size(), "fewer elements in array"));
  return record;
}

template <class R>
[[nodiscard]] tl::expected<R, json::Error> record_from_value(const json::Value& v) {
  if (v.is_object()) return record_from_object<R>(v.as_object());
  if (v.is_array()) return record_from_array<R>(v.as_array());
  return tl::unexpected(json::invalid_type(json::describe(v), R::kFields.struct_text));
}

// The elements of an array value read as records of R, in order: objects by
// key, arrays by position, anything else "invalid type: ..., expected <struct
// text>"; the first failing element ends the reading.
template <class R>
[[nodiscard]] tl::expected<std::vector<R>, json::Error> record_list_from_value(const json::Array& elements) {
  std::vector<R> out;
  out.reserve(elements.size());
  for (const auto& item : elements) {
    auto r = record_from_value<R>(item);
    if (!r) return tl::unexpected(r.error());
    out.push_back(std::move(*r));
  }
  return out;
}

}  // namespace zandrelo::records
