// Failure texts of the record readers, text and value forms, with positions.
#include <gtest/gtest.h>

#include <string>

#include "zandrelo/json/value.hpp"
#include "zandrelo/records/entity.hpp"
#include "zandrelo/records/json_fields.hpp"

namespace {

using namespace zandrelo;
using records::Presence;

// A record with one field of each kind, read only by these tests.
struct Probe {
  std::string name;
  std::optional<std::string> note;
  // Unsigned 64-bit field used by the range and number-form rows.
  std::uint64_t big = 0;
  // Signed 32-bit field, checked at both of its limits.
  std::int32_t small = 0;
  // Its variants, as the error texts list them, are Low, Medium and High.
  records::ConfidenceLevel level = records::ConfidenceLevel::Low;
  bool on = false;
  std::vector<std::string> tags;  // defaults to empty

  // The first argument is the name echoed in errors as "expected struct Probe". Table order is the
  // array-form position order and the order in which missing fields are checked. note may be
  // absent or null. tags may be absent but not null, and in array form may be left off as the last
  // element. Every other field is required.
  static constexpr records::FieldTable kFields{
      "struct Probe",
      records::field("name", &Probe::name),
      records::field("note", &Probe::note, Presence::Optional),
      records::field("big", &Probe::big),
      records::field("small", &Probe::small),
      records::field("level", &Probe::level),
      records::field("on", &Probe::on),
      records::field("tags", &Probe::tags, Presence::Defaulted)};
};

// One table row. name becomes the test name, json is the input, and error is the whole expected
// message including any position.
struct Case {
  std::string_view name;
  std::string_view json;
  std::string_view error;  // empty: reads
};

// gtest finds this PrintTo by argument-dependent lookup and prints the case name in failure output
// instead of the struct's raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// gtest accepts only letters, digits and underscores in generated names, which each case name here
// keeps to.
std::string case_name(const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); }

class TextForm : public ::testing::TestWithParam<Case> {};

TEST_P(TextForm, ReadsOrFailsWithTheText) {
  const auto& c = GetParam();
  const auto r = records::read_record_text<Probe>(c.json);
  if (c.error.empty()) {
    // The streamed message is only built when the check fails, so error() is read only after a
    // failed read.
    EXPECT_TRUE(r) << r.error().text();
  } else {
    // ASSERT stops the test before error() is touched on a result that unexpectedly succeeded.
    ASSERT_FALSE(r) << c.json;
    EXPECT_EQ(r.error().text(), c.error);
  }
}


// The first seven rows read. Every other row fails with a message and a line and column position.
// The column counts characters read on that line when the fault is found. For example,
// missing_field_first_declared {"on":true,"small":1} is 21 characters long, so its fault is
// reported at column 21, after the closing brace. name is reported because it is the first
// required field in table order that is absent. Numbers with a fraction, an exponent, a minus zero
// or a value beyond u64 read as floating point, as in 1e3 shown as 1000.0.
const Case kTextCases[] = {
    {"object", R"({"name":"a","note":null,"big":1,"small":-1,"level":"Low","on":true})", ""},
    {"object_with_white_space", " \r\n\t{ \"name\" : \"a\" , \"big\" : 1 , \"small\" : 0 , \"level\" : \"High\" , \"on\" : false } \n", ""},
    {"undeclared_keys_of_any_value", R"({"x":{"y":[1,{"z":null}]},"name":"a","big":1,"small":0,"level":"Low","on":true,"w":-2.5e3})", ""},
    {"escaped_key_matches", R"({"n\u0061me":"a","big":1,"small":0,"level":"Low","on":true})", ""},
    {"array_form_defaulted_tail_left_off", R"(["a",null,1,2,"Low",true])", ""},
    {"array_form_complete", R"(["a","n",1,2,{"Medium":null},true,["t"]])", ""},
    {"enum_object_form", R"({"name":"a","big":1,"small":0,"level":{ "Medium" : null },"on":true})", ""},

    {"empty_text", "", "EOF while parsing a value at line 1 column 0"},
    {"only_white_space", "  \n ", "EOF while parsing a value at line 2 column 1"},
    {"trailing_characters", R"(["a",null,1,2,"Low",true] x)", "trailing characters at line 1 column 27"},
    {"null_for_record", "null", "invalid type: null, expected struct Probe at line 1 column 4"},
    {"string_for_record", R"("Mario Rossi")", "invalid type: string \"Mario Rossi\", expected struct Probe at line 1 column 13"},
    {"missing_field_first_declared", R"({"on":true,"small":1})", "missing field `name` at line 1 column 21"},
    {"missing_field_after_present_ones", R"({"name":"a","on":true})", "missing field `big` at line 1 column 22"},
    {"duplicate_field", R"({"name":"a","name":"b"})", "duplicate field `name` at line 1 column 18"},
    {"duplicate_of_optional", R"({"note":null,"note":null})", "duplicate field `note` at line 1 column 19"},
    {"wrong_type_for_text", R"({"name":1})", "invalid type: integer `1`, expected a string at line 1 column 9"},
    {"null_for_required_text", R"({"name":null})", "invalid type: null, expected a string at line 1 column 12"},
    {"null_for_defaulted_list", R"({"tags":null})", "invalid type: null, expected a sequence at line 1 column 12"},
    {"negative_for_u64", R"({"big":-1})", "invalid value: integer `-1`, expected u64 at line 1 column 9"},
    {"float_for_u64", R"({"big":5.0})", "invalid type: floating point `5.0`, expected u64 at line 1 column 10"},
    {"exponent_for_u64", R"({"big":1e3})", "invalid type: floating point `1000.0`, expected u64 at line 1 column 10"},
    {"u64_plus_one", R"({"big":18446744073709551616})",
     "invalid type: floating point `1.8446744073709552e19`, expected u64 at line 1 column 27"},
    {"minus_zero_is_a_float", R"({"big":-0})", "invalid type: floating point `-0.0`, expected u64 at line 1 column 9"},
    {"string_for_u64", R"({"big":"5"})", "invalid type: string \"5\", expected u64 at line 1 column 10"},
    {"i32_too_large", R"({"small":2147483648})", "invalid value: integer `2147483648`, expected i32 at line 1 column 19"},
    {"i32_too_small", R"({"small":-2147483649})", "invalid value: integer `-2147483649`, expected i32 at line 1 column 20"},
    {"bool_as_string", R"({"on":"true"})", "invalid type: string \"true\", expected a boolean at line 1 column 12"},
    {"misspelt_literal", R"({"on":ture})", "expected ident at line 1 column 8"},
    {"unknown_variant", R"({"level":"low"})", "unknown variant `low`, expected one of `Low`, `Medium`, `High` at line 1 column 14"},
    {"enum_unit_not_null", R"({"level":{"Low":1}})", "invalid type: integer `1`, expected unit at line 1 column 17"},
    {"enum_number", R"({"level":3})", "expected value at line 1 column 10"},
    {"enum_object_two_members", R"({"level":{"Low":null,"High":null}})", "expected value at line 1 column 20"},
    {"list_not_array", R"({"tags":"x"})", "invalid type: string \"x\", expected a sequence at line 1 column 11"},
    {"list_element_not_string", R"({"tags":["a",2]})", "invalid type: integer `2`, expected a string at line 1 column 14"},
    {"array_form_short", R"(["a",null,1])", "invalid length 3, expected struct Probe with 7 elements at line 1 column 12"},
    {"array_form_empty", "[]", "invalid length 0, expected struct Probe with 7 elements at line 1 column 2"},
    {"array_form_long", R"(["a",null,1,2,"Low",true,[],5])", "trailing characters at line 1 column 29"},
    {"array_form_trailing_comma", R"(["a",null,1,2,"Low",true,[],])", "trailing comma at line 1 column 29"},
    {"array_form_optional_must_be_present", R"(["a"])", "invalid length 1, expected struct Probe with 7 elements at line 1 column 5"},
    {"object_trailing_comma", R"({"name":"a",})", "trailing comma at line 1 column 13"},
    {"missing_colon", R"({"name" "a"})", "expected `:` at line 1 column 9"},
    {"missing_comma", R"({"name":"a" "b"})", "expected `,` or `}` at line 1 column 13"},
    {"key_not_string", R"({1:2})", "key must be a string at line 1 column 2"},
    {"unclosed_object", R"({"name":"a")", "EOF while parsing an object at line 1 column 11"},
    {"unclosed_string", R"({"name":"a)", "EOF while parsing a string at line 1 column 10"},
    {"unclosed_list", R"({"tags":["a")", "EOF while parsing a list at line 1 column 12"},
    {"raw_control_character", "{\"name\":\"a\x01\"}", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 11"},
    {"invalid_escape", R"({"name":"\q"})", "invalid escape at line 1 column 11"},
    {"hex_escape_cut_by_quote", R"({"name":"\u12"})", "invalid escape at line 1 column 15"},
    {"hex_escape_at_end", R"({"name":"\u12)", "EOF while parsing a string at line 1 column 13"},
    {"bad_hex_digit", R"({"name":"\u12G4"})", "invalid escape at line 1 column 15"},
    {"lone_trailing_surrogate", R"({"name":"\uDC00"})", "lone leading surrogate in hex escape at line 1 column 15"},
    {"leading_surrogate_then_quote", R"({"name":"\uD800"})", "unexpected end of hex escape at line 1 column 16"},
    {"leading_surrogate_then_letter", R"({"name":"\uD800\n"})", "unexpected end of hex escape at line 1 column 17"},
    {"two_leading_surrogates", R"({"name":"\uD800\uD800"})", "lone leading surrogate in hex escape at line 1 column 21"},
    {"invalid_utf8_in_string", "{\"name\":\"\xC3\x28\"}", "invalid unicode code point at line 1 column 12"},
    {"leading_zero", R"({"big":01})", "invalid number at line 1 column 9"},
    {"bare_minus", R"({"big":-})", "invalid number at line 1 column 9"},
    {"point_without_digits", R"({"big":1.})", "invalid number at line 1 column 10"},
    {"exponent_without_digits", R"({"big":1e})", "invalid number at line 1 column 10"},
    {"number_out_of_range", R"({"big":1e400})", "number out of range at line 1 column 12"},
    {"position_counts_lines", "{\n  \"name\":\n  1\n}", "invalid type: integer `1`, expected a string at line 3 column 3"},
    {"value_expected", R"({"name":})", "expected value at line 1 column 9"},
    {"form_feed_is_not_white_space", "\f{}", "expected value at line 1 column 1"},
    {"byte_order_mark", "\xEF\xBB\xBF{}", "expected value at line 1 column 1"},
};

// Creates one test per row of kTextCases, each named by case_name under the Records prefix.
INSTANTIATE_TEST_SUITE_P(Records, TextForm, ::testing::ValuesIn(kTextCases), case_name);

TEST(TextForm, ValuesAreDecoded) {
  const auto r = records::read_record_text<Probe>(
      R"({"name":"a\"b\\\/\u00e8\ud83d\ude00","note":"n","big":18446744073709551615,"small":-2147483648,"level":"High","on":true,"tags":["x",""]})");
  ASSERT_TRUE(r) << r.error().text();
  // The expected bytes are the UTF-8 encoding of the decoded escapes, written out as hex so the
  // comparison is byte-exact.
  EXPECT_EQ(r->name, "a\"b\\/\xC3\xA8\xF0\x9F\x98\x80");
  EXPECT_EQ(r->note, "n");
  EXPECT_EQ(r->big, UINT64_MAX);
  EXPECT_EQ(r->small, INT32_MIN);
  EXPECT_EQ(r->level, records::ConfidenceLevel::High);
  EXPECT_TRUE(r->on);
  // An empty string inside a list is kept as an element, not dropped.
  EXPECT_EQ(r->tags, (std::vector<std::string>{"x", ""}));
}

TEST(TextForm, DepthLimitCountsTheRecordItself) {
  // nested(n) puts n-1 empty arrays inside one another under the undeclared key x. Together with
  // the record's own object that is n levels, so nested(127) reaches 127 levels.
  auto nested = [](int levels) {
    return std::string(R"({"name":"a","big":1,"small":0,"level":"Low","on":true,"x":)") +
           std::string(levels - 1, '[') + std::string(levels - 1, ']') + "}";
  };
  // 127 levels read, so the skipped value under x is walked within the limit.
  EXPECT_TRUE(records::read_record_text<Probe>(nested(127)));
  // One level more: the record object itself counts towards the limit, so 128 levels fail.
  const auto deep = records::read_record_text<Probe>(nested(128));
  ASSERT_FALSE(deep);
  // Only message is compared, not text(), so the position of the depth fault isn't pinned.
  EXPECT_EQ(deep.error().message, "recursion limit exceeded");
}

// Value readers: the same rules over the argument's value tree, no positions.
class ValueForm : public ::testing::TestWithParam<Case> {};

// Every row's json must parse as a tree first. Faults therefore come from record_from_value alone,
// and its messages carry no position.
TEST_P(ValueForm, ReadsOrFailsWithTheText) {
  const auto& c = GetParam();
  const auto v = json::parse_value(c.json);
  ASSERT_TRUE(v) << v.error().text();
  const auto r = records::record_from_value<Probe>(*v);
  if (c.error.empty()) {
    EXPECT_TRUE(r) << r.error().text();
  } else {
    ASSERT_FALSE(r) << c.json;
    EXPECT_EQ(r.error().text(), c.error);
  }
}

const Case kValueCases[] = {
    {"object", R"({"on":true,"name":"a","big":1,"small":-1,"level":"Low"})", ""},
    {"repeated_key_keeps_the_last", R"({"name":1,"name":"a","big":1,"small":0,"level":"Low","on":true})", ""},
    {"array_defaulted_tail", R"(["a",null,1,2,"Low",true])", ""},
    {"null_for_record", "null", "invalid type: null, expected struct Probe"},
    {"number_for_record", "5", "invalid type: integer `5`, expected struct Probe"},
    // Members are visited in key order, so the failing member is the first by key.
    {"key_order_decides_the_failure", R"({"small":"x","big":"y"})", "invalid type: string \"y\", expected u64"},
    {"missing_field_in_declared_order", R"({"on":true,"small":1})", "missing field `name`"},
    {"array_short", R"(["a",null,1])", "invalid length 3, expected struct Probe with 7 elements"},
    {"array_long", R"(["a",null,1,2,"Low",true,[],5])", "invalid length 8, expected fewer elements in array"},
    {"negative_for_u64", R"({"big":-1})", "invalid value: integer `-1`, expected u64"},
    {"float_for_u64", R"({"big":1.5})", "invalid type: floating point `1.5`, expected u64"},
    {"unknown_variant", R"({"level":"low"})", "unknown variant `low`, expected one of `Low`, `Medium`, `High`"},
    {"enum_empty_object", R"({"level":{}})", "invalid value: map, expected map with a single key"},
    {"enum_two_members", R"({"level":{"Low":null,"High":null}})", "invalid value: map, expected map with a single key"},
    {"enum_unit_not_null", R"({"level":{"Low":1}})", "invalid type: integer `1`, expected unit"},
    {"enum_unknown_in_object", R"({"level":{"low":null}})", "unknown variant `low`, expected one of `Low`, `Medium`, `High`"},
    {"enum_number", R"({"level":2})", "invalid type: integer `2`, expected string or map"},
    {"enum_null", R"({"level":null})", "invalid type: null, expected string or map"},
    {"enum_array", R"({"level":["Low"]})", "invalid type: sequence, expected string or map"},
    {"list_element", R"({"tags":["a",true]})", "invalid type: boolean `true`, expected a string"},
    {"list_not_array", R"({"tags":{}})", "invalid type: map, expected a sequence"},
    {"string_named_with_escapes", R"({"big":"a\tb\u001b\"\\\n\u0000"})",
     "invalid type: string \"a\\tb\\u{1b}\\\"\\\\\\n\\0\", expected u64"},
};

// One test per row of kValueCases, named by the same case_name as the text form.
INSTANTIATE_TEST_SUITE_P(Records, ValueForm, ::testing::ValuesIn(kValueCases), case_name);

}  // namespace
