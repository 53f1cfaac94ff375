/*
 * Tests reading and writing PacchettoDizionario, which is a manifest plus content and signature
 * strings, from whole JSON text. Helpers build a valid manifest text with one member replaced or
 * dropped and wrap it in a package, so each case changes one thing. Tests cover the object and
 * positional array forms, the optional note, and the channel given as a name or as a single-key
 * object. They also cover skipped unknown keys, a write-then-read round trip, and failures whose
 * messages carry a line and column.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "zandrelo/records/dictionary_package.hpp"

namespace {

using namespace zandrelo;
using records::DictionaryChannel;
using records::ManifestPacchetto;
using records::PacchettoDizionario;

// A manifest as object text with one member replaced (value "" drops it).
std::string manifest(std::string_view replaced_key = "", std::string_view value = "") {
  // Kept in the manifest's declared field order, so the default text reads into sample_manifest
  // field by field. note is null here to match the unset optional.
  const std::pair<std::string_view, std::string_view> members[] = {
      {"versione_formato", "1"},        {"id", R"("sanita")"},          {"nome", R"("Sanità")"},
      {"versione", R"("1.0.0")"},       {"lingua", R"("it")"},          {"settore", R"("sanitario")"},
      {"pubblicato_il", R"("2026-01-15")"}, {"app_minima", R"("0.1.0")"}, {"canale", R"("Stable")"},
      {"impronta_contenuto", R"("cbf29ce484222325")"}, {"licenza", R"("CC-BY-4.0")"}, {"note", "null"}};
  std::string out = "{";
  for (const auto& [key, v] : members) {
    // An empty replacement drops the member. Any other replacement is inserted raw, so it can
    // carry extra members after the value, as the duplicate and extra-key cases do.
    const std::string_view written = key == replaced_key ? value : v;
    if (key == replaced_key && value.empty()) continue;
    // Adds a comma once anything follows the opening brace. Testing the size rather than the
    // member's position keeps this right when the first member is dropped.
    if (out.size() > 1) out += ",";
    out += "\"" + std::string(key) + "\":" + std::string(written);
  }
  return out + "}";
}

// By default the content is the text {} and the signature is empty. Cases pass their own rest to
// change or remove these members.
std::string package(std::string_view manifest_text, std::string_view rest = R"("contenuto":"{}","firma":"")") {
  return R"({"manifest":)" + std::string(manifest_text) + "," + std::string(rest) + "}";
}

// The record that the unmodified manifest() text must read into. note stays unset.
ManifestPacchetto sample_manifest() {
  ManifestPacchetto m;
  m.versione_formato = 1;
  m.id = "sanita";
  m.nome = "Sanità";
  m.versione = "1.0.0";
  m.lingua = "it";
  m.settore = "sanitario";
  m.pubblicato_il = "2026-01-15";
  m.app_minima = "0.1.0";
  m.canale = DictionaryChannel::Stable;
  m.impronta_contenuto = "cbf29ce484222325";
  m.licenza = "CC-BY-4.0";
  return m;
}

TEST(PacchettoDizionario, ReadsObjectFormWithUnescapedContent) {
  // The content {"id":"sè"} and a line feed, carried as one escaped JSON string.
  const auto q = PacchettoDizionario::from_json_text(
      package(manifest(), R"("contenuto":"{\"id\":\"s\u00e8\"}\n","firma":"ab")") + " \r\n\t");
  ASSERT_TRUE(q) << q.error().text();
  EXPECT_EQ(q->manifest, sample_manifest());
  EXPECT_EQ(q->contenuto, "{\"id\":\"s\xC3\xA8\"}\n");
  EXPECT_EQ(q->firma, "ab");
}

TEST(PacchettoDizionario, ArrayFormsReadLikeObjectForms) {
  // The package array holds manifest, content and signature by position. The manifest array holds
  // its twelve fields in the same order as the object text.
  const auto p = PacchettoDizionario::from_json_text(
      R"([[1,"sanita","Sanità","1.0.0","it","sanitario","2026-01-15","0.1.0","Stable","cbf29ce484222325",)"
      R"("CC-BY-4.0",null],"{}",""])");
  ASSERT_TRUE(p) << p.error().text();
  EXPECT_EQ(p->manifest, sample_manifest());
  EXPECT_EQ(p->contenuto, "{}");
}

TEST(PacchettoDizionario, NoteAbsentOrNullIsAbsentAndTextIsKept) {
  // A dropped note and an explicit null both read as an empty optional. An empty string is kept as
  // a present empty value, so emptiness is not treated as absence.
  for (const std::string& text : {package(manifest("note", "")), package(manifest("note", "null"))}) {
    const auto p = PacchettoDizionario::from_json_text(text);
    ASSERT_TRUE(p) << p.error().text();
    EXPECT_FALSE(p->manifest.note.has_value());
  }
  const auto empty = PacchettoDizionario::from_json_text(package(manifest("note", R"("")")));
  ASSERT_TRUE(empty) << empty.error().text();
  EXPECT_EQ(empty->manifest.note, std::optional<std::string>(""));
}

TEST(PacchettoDizionario, ChannelByNameOrUnitObject) {
  // The channel is either a name string or an object whose one key is the variant and whose value
  // is null.
  const auto beta = PacchettoDizionario::from_json_text(package(manifest("canale", R"({"Beta":null})")));
  ASSERT_TRUE(beta) << beta.error().text();
  EXPECT_EQ(beta->manifest.canale, DictionaryChannel::Beta);
  const auto partner = PacchettoDizionario::from_json_text(package(manifest("canale", R"("Partner")")));
  ASSERT_TRUE(partner) << partner.error().text();
  EXPECT_EQ(partner->manifest.canale, DictionaryChannel::Partner);
  EXPECT_EQ(records::dictionary_channel_from_name("Beta"), DictionaryChannel::Beta);
  // Names are case-sensitive. The error lists every variant in declared order, and message carries
  // no position.
  EXPECT_EQ(records::dictionary_channel_from_name("beta").error().message,
            "unknown variant `beta`, expected one of `Stable`, `Beta`, `Partner`");
}

TEST(PacchettoDizionario, UndeclaredKeysSkippedAtBothLevels) {
  // The licenza replacement adds an unknown member holding nested arrays and objects. Together
  // with x at package level, this shows unknown keys are skipped at both levels.
  const auto p = PacchettoDizionario::from_json_text(
      package(manifest("licenza", R"("MIT","extra":{"a":[1,{"b":null}]})"),
              R"("x":[[]],"contenuto":"{}","firma":"")"));
  ASSERT_TRUE(p) << p.error().text();
  EXPECT_EQ(p->manifest.licenza, "MIT");
}

TEST(PacchettoDizionario, WritesWhatItReads) {
  // The note holds quotes and the content holds a line feed, so the round trip checks escaping in
  // both directions. Equality of the whole record then confirms nothing was lost.
  PacchettoDizionario p{sample_manifest(), "{\"id\":\"a\"}\n", "00ff"};
  p.manifest.note = "nota \"prima\"";
  std::string out;
  p.to_json(out);
  EXPECT_EQ(out,
            R"({"manifest":{"versione_formato":1,"id":"sanita","nome":"Sanità","versione":"1.0.0","lingua":"it",)"
            R"("settore":"sanitario","pubblicato_il":"2026-01-15","app_minima":"0.1.0","canale":"Stable",)"
            R"("impronta_contenuto":"cbf29ce484222325","licenza":"CC-BY-4.0","note":"nota \"prima\""},)"
            R"("contenuto":"{\"id\":\"a\"}\n","firma":"00ff"})");
  const auto back = PacchettoDizionario::from_json_text(out);
  ASSERT_TRUE(back) << back.error().text();
  EXPECT_EQ(*back, p);
}

// text is an owned string because most cases are built at startup by manifest() and package().
struct FailCase {
  std::string_view name;
  std::string text;
  std::string_view message;  // the failure text without its position
};

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class PackageFailure : public ::testing::TestWithParam<FailCase> {};

// Every case, even empty input, must carry a position, which is checked apart from the message.
TEST_P(PackageFailure, NamesTheFault) {
  const auto p = PacchettoDizionario::from_json_text(GetParam().text);
  ASSERT_FALSE(p);
  EXPECT_EQ(p.error().message, GetParam().message);
  EXPECT_TRUE(p.error().has_position());
}

// Notable contrasts: a channel given as a number or as a two-key object gives only expected value.
// 4294967296 (2^32) is an integer out of range for u32. A thirteenth manifest element reads as
// trailing characters, while eleven names the expected twelve. A byte order mark is not skipped,
// and with both id and licenza missing, id is reported first.
const FailCase kFailures[] = {
    {"licenza_missing", package(manifest("licenza", "")), "missing field `licenza`"},
    {"id_and_licenza_missing_names_id",
     package(R"({"versione_formato":1,"nome":"","versione":"","lingua":"","settore":"","pubblicato_il":"",)"
             R"("app_minima":"","canale":"Beta","impronta_contenuto":""})"),
     "missing field `id`"},
    {"versione_formato_fraction", package(manifest("versione_formato", "1.0")),
     "invalid type: floating point `1.0`, expected u32"},
    {"versione_formato_negative", package(manifest("versione_formato", "-1")),
     "invalid value: integer `-1`, expected u32"},
    {"versione_formato_above_u32", package(manifest("versione_formato", "4294967296")),
     "invalid value: integer `4294967296`, expected u32"},
    {"canale_lower_case", package(manifest("canale", R"("stable")")),
     "unknown variant `stable`, expected one of `Stable`, `Beta`, `Partner`"},
    {"canale_number", package(manifest("canale", "1")), "expected value"},
    {"canale_object_not_null", package(manifest("canale", R"({"Beta":1})")),
     "invalid type: integer `1`, expected unit"},
    {"canale_object_two_members", package(manifest("canale", R"({"Beta":null,"Stable":null})")), "expected value"},
    {"nome_null", package(manifest("nome", "null")), "invalid type: null, expected a string"},
    {"note_twice_after_null", package(manifest("note", R"(null,"note":"x")")), "duplicate field `note`"},
    {"id_twice", package(manifest("id", R"("a","id":"b")")), "duplicate field `id`"},
    {"firma_missing", package(manifest(), R"("contenuto":"{}")"), "missing field `firma`"},
    {"firma_null", package(manifest(), R"("contenuto":"{}","firma":null)"), "invalid type: null, expected a string"},
    {"contenuto_not_a_string", package(manifest(), R"("contenuto":{},"firma":"")"),
     "invalid type: map, expected a string"},
    {"manifest_array_of_eleven",
     R"([[1,"a","b","c","d","e","f","g","Stable","h","i"],"{}",""])",
     "invalid length 11, expected struct ManifestPacchetto with 12 elements"},
    {"manifest_array_of_thirteen",
     R"([[1,"a","b","c","d","e","f","g","Stable","h","i",null,0],"{}",""])", "trailing characters"},
    {"manifest_array_trailing_comma",
     R"([[1,"a","b","c","d","e","f","g","Stable","h","i",null,],"{}",""])", "trailing comma"},
    {"package_array_of_two", R"([[1,"a","b","c","d","e","f","g","Stable","h","i",null],"{}"])",
     "invalid length 2, expected struct PacchettoDizionario with 3 elements"},
    {"manifest_a_string", package(R"("m")"), "invalid type: string \"m\", expected struct ManifestPacchetto"},
    {"package_null", "null", "invalid type: null, expected struct PacchettoDizionario"},
    {"trailing_text", package(manifest()) + " x", "trailing characters"},
    {"second_value", package(manifest()) + package(manifest()), "trailing characters"},
    {"byte_order_mark", "\xEF\xBB\xBF" + package(manifest()), "expected value"},
    {"empty_file", "", "EOF while parsing a value"},
    {"truncated", package(manifest()).substr(0, 40), "EOF while parsing a string"},
};

// Uses each case's name as its test name.
INSTANTIATE_TEST_SUITE_P(PacchettoDizionario, PackageFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PacchettoDizionario, FailurePositionsPointAtTheFault) {
  EXPECT_EQ(PacchettoDizionario::from_json_text("\xEF\xBB\xBF{}").error().text(),
            "expected value at line 1 column 1");
  EXPECT_EQ(PacchettoDizionario::from_json_text(package(manifest()) + "\n x").error().text(),
            "trailing characters at line 2 column 2");
}

}  // namespace
