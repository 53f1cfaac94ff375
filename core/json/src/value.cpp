/*
 * Turns text into a tree of Value nodes and back. parse_value runs the recursive parse_any over a
 * TextReader and then allows only whitespace after the value. parse_any maps each JSON kind to a
 * Value factory and the reader's number kinds to Number kinds. Object sorts its members by key
 * once, at construction, and keeps one member per key, which lets find use binary search and makes
 * write_value emit keys in sorted order. describe phrases a value for error messages with the same
 * words TextReader::invalid_type_here uses.
 */
#include "zandrelo/json/value.hpp"

#include <algorithm>
#include <cassert>
#include <charconv>

#include "zandrelo/json/reader.hpp"
#include "zandrelo/json/writer.hpp"

namespace zandrelo::json {
namespace {

// Recursion follows the nesting, but enter() fails before each deeper call once the depth limit is
// reached, so stack use is bounded by that limit.
tl::expected<Value, Error> parse_any(TextReader& r) {
  const auto p = r.parse_whitespace();
  if (!p) return tl::unexpected(r.peek_error(Syntax::EofWhileParsingValue));
  switch (*p) {
    case 'n':
      r.eat();
      if (auto e = r.parse_ident("ull"); !e) return tl::unexpected(e.error());
      return Value::null();
    case 't':
      r.eat();
      if (auto e = r.parse_ident("rue"); !e) return tl::unexpected(e.error());
      return Value::boolean(true);
    case 'f':
      r.eat();
      if (auto e = r.parse_ident("alse"); !e) return tl::unexpected(e.error());
      return Value::boolean(false);
    case '"': {
      r.eat();
      auto s = r.parse_string();
      if (!s) return tl::unexpected(s.error());
      return Value::string(std::move(*s));
    }
    case '[': {
      if (auto e = r.enter(); !e) return tl::unexpected(e.error());
      r.eat();
      Array items;
      bool first = true;
      for (;;) {
        auto more = r.seq_next(first);
        if (!more) return tl::unexpected(more.error());
        if (!*more) break;
        auto item = parse_any(r);
        if (!item) return item;
        items.push_back(std::move(*item));
      }
      r.leave();
      if (auto e = r.end_seq(); !e) return tl::unexpected(e.error());
      return Value::array(std::move(items));
    }
    case '{': {
      if (auto e = r.enter(); !e) return tl::unexpected(e.error());
      r.eat();
      std::vector<Member> members;
      members.reserve(8);
      bool first = true;
      for (;;) {
        auto key = r.map_next_key(first);
        if (!key) return tl::unexpected(key.error());
        if (!*key) break;
        // The key is copied now because the view may point into the reader's key buffer, which
        // keys inside the value would overwrite.
        std::string name(**key);
        if (auto e = r.parse_object_colon(); !e) return tl::unexpected(e.error());
        auto item = parse_any(r);
        if (!item) return item;
        members.push_back(Member{std::move(name), std::move(*item)});
      }
      r.leave();
      if (auto e = r.end_map(); !e) return tl::unexpected(e.error());
      return Value::object(Object(std::move(members)));
    }
    default: {
      const bool negative = *p == '-';
      // Only '-' or a digit can start a number, so "+1" and ".5" fail here.
      if (!negative && (*p < '0' || *p > '9')) return tl::unexpected(r.peek_error(Syntax::ExpectedSomeValue));
      if (negative) r.eat();
      auto n = r.parse_number(!negative);
      if (!n) return tl::unexpected(n.error());
      Number out;
      switch (n->kind) {
        case ParsedNumber::Kind::U64: out.kind = Number::Kind::PosInt; out.u = n->u; break;
        case ParsedNumber::Kind::I64: out.kind = Number::Kind::NegInt; out.i = n->i; break;
        case ParsedNumber::Kind::F64: out.kind = Number::Kind::Float; out.f = n->f; break;
      }
      return Value::number(out);
    }
  }
}

// Reverses the mapping in parse_any, so describe_number sees the same kinds it gets from the
// reader.
ParsedNumber as_parsed(const Number& n) {
  switch (n.kind) {
    case Number::Kind::PosInt: return {ParsedNumber::Kind::U64, n.u, 0, 0.0};
    case Number::Kind::NegInt: return {ParsedNumber::Kind::I64, 0, n.i, 0.0};
    case Number::Kind::Float: break;
  }
  return {ParsedNumber::Kind::F64, 0, 0, n.f};
}

}  // namespace

Object::Object() = default;
Object::Object(const Object&) = default;
Object::Object(Object&&) noexcept = default;
Object& Object::operator=(const Object&) = default;
Object& Object::operator=(Object&&) noexcept = default;
Object::~Object() = default;
std::size_t Object::size() const { return members_.size(); }
Object::iterator Object::begin() const { return members_.begin(); }
Object::iterator Object::end() const { return members_.end(); }

// Input order matters only among duplicate keys, where the last occurrence wins. Example: members
// b:1, a:2, b:3 become a:2, b:3.
Object::Object(std::vector<Member> members) : members_(std::move(members)) {
  auto less = [](const Member& a, const Member& b) { return a.first < b.first; };
  // adjacent_find with !(a < b) finds the first pair that is not strictly increasing; when there
  // is none, the members are sorted with no duplicates and are kept as given.
  if (std::adjacent_find(members_.begin(), members_.end(), [](const Member& a, const Member& b) {
        return !(a.first < b.first);
      }) == members_.end())
    return;  // already strictly ordered
  // A stable sort keeps members with equal keys in input order, so the last of each run is the
  // last one in the source.
  std::stable_sort(members_.begin(), members_.end(), less);
  // Of a run of equal keys keep the last, as a later member overrides.
  auto out = members_.begin();
  // out is the write position in the compacted vector; a member whose key equals the one just
  // written replaces that member's value instead of taking a new slot.
  for (auto it = members_.begin(); it != members_.end(); ++it) {
    if (out != members_.begin() && std::prev(out)->first == it->first) {
      std::prev(out)->second = std::move(it->second);
    } else {
      if (out != it) *out = std::move(*it);
      ++out;
    }
  }
  members_.erase(out, members_.end());
}

const Value* Object::find(std::string_view key) const {
  // Binary search over the keys the constructor sorted; an absent key gives nullptr.
  auto it = std::lower_bound(members_.begin(), members_.end(), key,
                             [](const Member& m, std::string_view k) { return std::string_view(m.first) < k; });
  if (it == members_.end() || it->first != key) return nullptr;
  return &it->second;
}

Value Value::boolean(bool b) { Value v; v.data_ = b; return v; }
Value Value::number(Number n) { Value v; v.data_ = n; return v; }
Value Value::string(std::string s) { Value v; v.data_ = std::move(s); return v; }
Value Value::array(Array a) { Value v; v.data_ = std::move(a); return v; }
Value Value::object(Object o) { Value v; v.data_ = std::move(o); return v; }

// The asserts run only in builds without NDEBUG; std::get still throws std::bad_variant_access on
// the wrong kind.
bool Value::as_bool() const { assert(is_bool()); return std::get<bool>(data_); }
const Number& Value::as_number() const { assert(is_number()); return std::get<Number>(data_); }
const std::string& Value::as_string() const { assert(is_string()); return std::get<std::string>(data_); }
const Array& Value::as_array() const { assert(is_array()); return std::get<Array>(data_); }
const Object& Value::as_object() const { assert(is_object()); return std::get<Object>(data_); }
Array& Value::as_array() { assert(is_array()); return std::get<Array>(data_); }
Object& Value::as_object() { assert(is_object()); return std::get<Object>(data_); }

const Value* Value::find(std::string_view key) const {
  // Lookups on a value that is not an object return nullptr instead of asserting.
  if (!is_object()) return nullptr;
  return as_object().find(key);
}

tl::expected<Value, Error> parse_value(std::string_view text) {
  TextReader r(text);
  auto v = parse_any(r);
  if (!v) return v;
  // A valid value followed by anything but whitespace is refused.
  if (auto e = r.end(); !e) return tl::unexpected(e.error());
  return v;
}

std::string describe(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::Null: return "null";
    case Value::Kind::Bool: return value.as_bool() ? "boolean `true`" : "boolean `false`";
    case Value::Kind::Number: return describe_number(as_parsed(value.as_number()));
    case Value::Kind::String: return describe_string(value.as_string());
    case Value::Kind::Array: return "sequence";
    case Value::Kind::Object: return "map";
  }
  // Reached only for a kind outside the enumeration.
  return "";
}

void write_value(const Value& value, std::string& out) {
  switch (value.kind()) {
    case Value::Kind::Null: out += "null"; return;
    case Value::Kind::Bool: out += value.as_bool() ? "true" : "false"; return;
    case Value::Kind::Number: {
      const Number& n = value.as_number();
      if (n.kind == Number::Kind::PosInt) {
        out += std::to_string(n.u);
      } else if (n.kind == Number::Kind::NegInt) {
        out += std::to_string(n.i);
      } else {
        // std::to_chars without a precision writes the shortest text that reads back as the same
        // double, so 0.1 becomes "0.1" and the -0.0 parsed from "-0" becomes "-0".
        char buf[64];
        auto res = std::to_chars(buf, buf + sizeof buf, n.f);
        out.append(buf, res.ptr);
      }
      return;
    }
    case Value::Kind::String: write_json_string(value.as_string(), out); return;
    case Value::Kind::Array: {
      out.push_back('[');
      bool first = true;
      for (const auto& item : value.as_array()) {
        if (!first) out.push_back(',');
        first = false;
        write_value(item, out);
      }
      out.push_back(']');
      return;
    }
    case Value::Kind::Object: {
      out.push_back('{');
      bool first = true;
      // Members come out in sorted key order with duplicates already removed, not in the order
      // they were parsed.
      for (const auto& [key, item] : value.as_object()) {
        if (!first) out.push_back(',');
        first = false;
        write_json_string(key, out);
        out.push_back(':');
        write_value(item, out);
      }
      out.push_back('}');
      return;
    }
  }
}

}  // namespace zandrelo::json
