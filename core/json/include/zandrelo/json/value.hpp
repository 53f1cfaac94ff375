// zandrelo/json/value.hpp — the generic JSON value tree.
//
// Command arguments arrive as one JSON text that is parsed into a `Value`
// before any record reader sees it. Objects keep their members sorted by the
// bytes of their keys and a key given twice keeps its last value, so value
// readers never meet a duplicate. The tree is built with the same lexer as
// the record text readers (reader.hpp): the same syntax, limits and
// failure texts (with " at line L column C" appended).
//
//   auto v = zandrelo::json::parse_value(R"({"b":1,"a":[true,null]})");
//   if (!v) std::cerr << v.error().text();       // e.g. "trailing comma at line 1 column 9"
//   const Value* a = v->find("a");               // members are sorted: "a" then "b"
//   a->as_array()[0].as_bool();                  // true
//
// Numbers keep the three classes of the reader: non-negative integers that
// fit 64 bits (`u64`), negative integers that fit 64 bits (`i64`), and every
// other literal as a finite double (a fraction, an exponent, or too many
// digits). A literal that overflows to infinity is refused.
#pragma once

#include <cstdint>
#include <utility>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <tl/expected.hpp>

#include "zandrelo/json/error.hpp"

namespace zandrelo::json {

class Value;
using Array = std::vector<Value>;

struct Member;  // one object member: `first` the key, `second` the value

// Members sorted by the bytes of their keys (compared as unsigned char), one
// member per key: the order the value readers visit members in.
class Object {
 public:
  using iterator = std::vector<Member>::const_iterator;
  Object();
  // Sorts the members; of equal keys the last one given stays.
  explicit Object(std::vector<Member> members);
  Object(const Object&);
  Object(Object&&) noexcept;
  Object& operator=(const Object&);
  Object& operator=(Object&&) noexcept;
  ~Object();

  const Value* find(std::string_view key) const;
  std::size_t size() const;
  bool empty() const { return size() == 0; }
  iterator begin() const;
  iterator end() const;

 private:
  std::vector<Member> members_;
};

struct Number {
  enum class Kind : std::uint8_t { PosInt, NegInt, Float };
  Kind kind = Kind::PosInt;
  std::uint64_t u = 0;  // PosInt
  std::int64_t i = 0;   // NegInt (always < 0)
  double f = 0.0;       // Float (always finite)
};

class Value {
 public:
  enum class Kind : std::uint8_t { Null, Bool, Number, String, Array, Object };

  Value() = default;  // null
  static Value null() { return Value(); }
  static Value boolean(bool b);
  static Value number(Number n);
  static Value string(std::string s);
  static Value array(Array a);
  static Value object(Object o);

  Kind kind() const { return static_cast<Kind>(data_.index()); }
  bool is_null() const { return kind() == Kind::Null; }
  bool is_bool() const { return kind() == Kind::Bool; }
  bool is_number() const { return kind() == Kind::Number; }
  bool is_string() const { return kind() == Kind::String; }
  bool is_array() const { return kind() == Kind::Array; }
  bool is_object() const { return kind() == Kind::Object; }

  // Accessors: calling one for another kind is a programming error (asserted).
  bool as_bool() const;
  const Number& as_number() const;
  const std::string& as_string() const;
  const Array& as_array() const;
  const Object& as_object() const;
  Array& as_array();
  Object& as_object();

  // Object member by key, or nullptr (also for a value that is not an object).
  const Value* find(std::string_view key) const;

 private:
  std::variant<std::monostate, bool, Number, std::string, Array, Object> data_;
};

struct Member {
  std::string first;
  Value second;
};

// Parses a whole text (white space around the value allowed) into a value.
[[nodiscard]] tl::expected<Value, Error> parse_value(std::string_view text);

// Writes a value back as compact JSON (object members in key order).
void write_value(const Value& value, std::string& out);

// How a reader failure names a found value: "null", "boolean `true`",
// "integer `-1`", "floating point `1.5`", "string \"x\"", "sequence", "map".
std::string describe(const Value& value);

}  // namespace zandrelo::json
