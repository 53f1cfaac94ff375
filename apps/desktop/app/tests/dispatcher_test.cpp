// The dispatcher proper: names, argument kinds, states, the one answer.
#include <gtest/gtest.h>

#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "app_fixture.hpp"
#include "zandrelo/app/command_args.hpp"
#include "zandrelo/app/command_table.hpp"
#include "zandrelo/json/value.hpp"

namespace zandrelo::app {
namespace {

using testing::AppTest;
using testing::fails;
using testing::ok;

// ---------------------------------------------------------------------------
// Names

TEST(CommandTable, NamesAreUniqueAcrossGroups) {
  // `insert(...).second` is false only for a name already seen in any group. Each entry must also
  // carry a handler.
  std::set<std::string_view> seen;
  for (const CommandGroup group : kCommandGroups) {
    for (const CommandEntry& entry : group()) {
      EXPECT_TRUE(seen.insert(entry.name).second) << entry.name;
      EXPECT_NE(entry.handler, nullptr) << entry.name;
    }
  }
}

// One unknown command name, labelled for the test output.
struct UnknownCase {
  friend void PrintTo(const UnknownCase& c, std::ostream* os) { *os << c.name; }
  std::string_view name;
  std::string_view command;
};

// Near misses of real names: letter case, a leading or trailing blank, empty, and a prefix.
// Matching is exact, with no trimming or case folding.
const UnknownCase kUnknown[] = {
    {"letter_case", "Storage_status"},
    {"trailing_blank", "storage_status "},
    {"leading_blank", " storage_status"},
    {"empty", ""},
    {"prefix", "storage_statu"},
    {"protection_command_letter_case", "Discard_session"},
};

class UnknownCommand : public AppTest, public ::testing::WithParamInterface<UnknownCase> {};

// `is_known_command` must agree with the dispatcher. Malformed JSON gives the same answer as `{}`,
// so the name is refused before any argument parsing.
TEST_P(UnknownCommand, IsAnsweredOnceByTheTransportText) {
  const std::string command(GetParam().command);
  EXPECT_FALSE(is_known_command(command));
  EXPECT_EQ(call(command, "{}"), fails("Comando sconosciuto: " + command));
  // Decided before the arguments are parsed.
  EXPECT_EQ(call(command, "{not json"), fails("Comando sconosciuto: " + command));
}

INSTANTIATE_TEST_SUITE_P(All, UnknownCommand, ::testing::ValuesIn(kUnknown),
                         [](const auto& info) { return std::string(info.param.name); });

// Through `dispatch_command` alone, an unknown name returns `false` and the reply callback is
// never invoked. The "Comando sconosciuto" text seen above is not produced at this level.
TEST_F(AppTest, UnknownNameIsReleasedUnanswered) {
  int answers = 0;
  // The request carries the name, the already parsed arguments, the app, and the callback that
  // receives the answer.
  CommandRequest request{"Storage_status", json::Value::object({}), &app_, [&](Answer) { ++answers; }};
  EXPECT_FALSE(dispatch_command(std::move(request), states()));
  EXPECT_EQ(answers, 0);
}

// A known name returns `true` and invokes the callback exactly once, with the command's answer
// moved into `got`.
TEST_F(AppTest, KnownNameIsAnsweredExactlyOnce) {
  int answers = 0;
  Answer got;
  CommandRequest request{"storage_status", json::Value::object({}), &app_, [&](Answer a) {
                           ++answers;
                           got = std::move(a);
                         }};
  EXPECT_TRUE(dispatch_command(std::move(request), states()));
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(got, ok(R"({"available":true,"key_source":"keychain","error":null})"));
}

TEST_F(AppTest, ANameThatIsNotUtf8StillGetsAJsonAnswer) {
  // A name holding a byte that cannot start a UTF-8 sequence. Echoing it into the failure text
  // must still give valid JSON.
  const Answer answer = call("storage\xFF", "{}");
  // The byte that is not UTF-8 shows as U+FFFD.
  EXPECT_EQ(answer, fails("Comando sconosciuto: storage\xEF\xBF\xBD"));
  // The body must parse, and as a JSON string, like every failure.
  const auto parsed = json::parse_value(answer.body);
  ASSERT_TRUE(parsed) << answer.body;
  EXPECT_TRUE(parsed->is_string());
}

TEST_F(AppTest, ArgumentsThatAreNotJsonAreRefusedBeforeTheCommandRuns) {
  // Truncated JSON is refused with the parser's message and position, prefixed by "Argomenti non
  // validi", before `rename_stored_document` itself runs.
  EXPECT_EQ(call("rename_stored_document", R"({"id":"d1",)"),
            fails("Argomenti non validi (JSON non leggibile): testo finito prima di un valore alla riga 1, colonna 11"));
}

// A command that reads no key runs with any argument value.
TEST_F(AppTest, CommandsWithoutKeysTakeAnyArgumentValue) {
  // `storage_status` reads no argument key, so null, a number, a string, an array and an object
  // with unknown keys all succeed alike.
  for (std::string_view args : {"{}", "[]", "null", "5", R"("x")", R"({"extra":[1,2]})"}) {
    EXPECT_EQ(call("storage_status", args), ok(R"({"available":true,"key_source":"keychain","error":null})"))
        << args;
  }
}

TEST_F(AppTest, AStateNotRegisteredNamesTheParameter) {
  // An empty `ManagedStates`: no state is registered, so any command needing one must name the
  // missing parameter.
  ManagedStates none;
  EXPECT_EQ(handle_command("storage_status", "{}", app_, none),
            fails("Comando storage_status: stato non registrato per il parametro state"));
  // JSON arguments come first in the table, the state after them.
  EXPECT_EQ(handle_command("open_stored_document", "{}", app_, none),
            fails("Comando open_stored_document: argomento id mancante"));
  // With `id` present, the JSON argument is satisfied and the unregistered state becomes the first
  // failure, which shows the table's order.
  EXPECT_EQ(handle_command("open_stored_document", R"({"id":"d1"})", app_, none),
            fails("Comando open_stored_document: stato non registrato per il parametro state"));
}

// Whatever arrives, every command answers once: a failure is a JSON string,
// a success valid compact JSON.
TEST_F(AppTest, EveryAnswerIsJsonAndEveryFailureAString) {
  // Every registered command runs with six argument sets, covering wrong kinds and plausible
  // values. The body must always parse, and a failure must be a JSON string.
  for (const CommandGroup group : kCommandGroups) {
    for (const CommandEntry& entry : group()) {
      // The last object supplies typical keys (`text`, `ids`, `id`, `name`, `enabled`, `path`), so
      // handlers get past argument reading. The path points at a file that is not created.
      for (std::string_view args : {"{}", "[]", "null", "-1", R"({"id":7,"text":null,"voce":[],"doc":{}})",
                                    R"({"text":"Mario Rossi","max":2,"ids":["x"],"id":"x","name":"y",)"
                                    R"("enabled":true,"path":"/nessun/file.txt"})"}) {
        const Answer answer = call(entry.name, args);
        const auto parsed = json::parse_value(answer.body);
        ASSERT_TRUE(parsed) << entry.name << " " << args << ": " << answer.body;
        // `ASSERT_TRUE` stops the test at the first unparsable body, since `parsed` is used right
        // after.
        EXPECT_TRUE(answer.ok || parsed->is_string()) << entry.name << " " << args << ": " << answer.body;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Argument kinds, read straight from a context

struct KindCase {
  // One argument-kind case: the JSON arguments, the expected text, and whether the read should
  // succeed.
  friend void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }
  std::string_view name;
  std::string_view arguments;  // JSON
  std::string_view expected;   // the value written back as JSON, or the failure text
  // Whether `Spec::read` is expected to succeed.
  bool ok;
};

// Reads key "k" of `arguments` with `Spec` and gives the outcome as text.
template <class Spec, class Write>
std::pair<bool, std::string> read_kind(std::string_view arguments, Write write) {
  // The spec reads key "k". Its failure text is returned unchanged, and a success is turned into
  // text by `write`.
  const auto value = json::parse_value(arguments);
  EXPECT_TRUE(value) << arguments;
  // An empty app and state set: these kinds read only from the JSON arguments.
  AppHandle app;
  ManagedStates states;
  // The context's command name "cmd" is why every expected failure starts "Comando cmd:".
  const CommandContext c{"cmd", *value, app, states};
  auto read = Spec{"k"}.read(c);
  if (!read) return {false, read.error()};
  return {true, write(*read)};
}

// Reuses the failure form, whose body is the message as a JSON string, to quote a string as JSON.
std::string as_json(const std::string& s) { return fails(s).body; }

// `Text` treats a non-object like a missing key. Null and numbers are type errors that name the
// value found.
const KindCase kTextCases[] = {
    {"string", R"({"k":"Mario"})", R"("Mario")", true},
    {"empty_string", R"({"k":""})", R"("")", true},
    {"extra_keys_ignored", R"({"k":"a","z":1,"a":null})", R"("a")", true},
    {"missing", R"({"x":"a"})", "Comando cmd: argomento k mancante", false},
    {"not_an_object", R"(["a"])", "Comando cmd: argomento k mancante", false},
    {"null", R"({"k":null})", "Comando cmd: argomento k non valido: tipo non valido: null, atteso una stringa", false},
    {"number", R"({"k":5})", "Comando cmd: argomento k non valido: tipo non valido: l'intero `5`, atteso una stringa",
     false},
};

class TextKind : public ::testing::TestWithParam<KindCase> {};
TEST_P(TextKind, Reads) {
  // A read string is written back quoted through `as_json`, so "Mario" compares as "\"Mario\"".
  const auto [read_ok, text] = read_kind<Text>(GetParam().arguments, as_json);
  EXPECT_EQ(read_ok, GetParam().ok);
  EXPECT_EQ(text, GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(All, TextKind, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// `OptionalText` reads null, an absent key and non-object arguments all as none. Only a present
// value of another kind fails.
const KindCase kOptionalTextCases[] = {
    {"string", R"({"k":"n.c"})", R"("n.c")", true},
    {"null", R"({"k":null})", "none", true},
    {"absent", R"({})", "none", true},
    {"not_an_object", "7", "none", true},
    {"boolean", R"({"k":true})",
     "Comando cmd: argomento k non valido: tipo non valido: il booleano `true`, atteso una stringa", false},
};

class OptionalTextKind : public ::testing::TestWithParam<KindCase> {};
TEST_P(OptionalTextKind, Reads) {
  const auto [read_ok, text] = read_kind<OptionalText>(
      GetParam().arguments, [](const std::optional<std::string>& v) { return v ? as_json(*v) : "none"; });
  EXPECT_EQ(read_ok, GetParam().ok);
  EXPECT_EQ(text, GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(All, OptionalTextKind, ::testing::ValuesIn(kOptionalTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// `Unsigned` accepts the whole u64 range. -1 fails as a value error, while 2.5 and 2^64 fail as
// type errors, the latter because it is read as the decimal shown.
const KindCase kUnsignedCases[] = {
    {"zero", R"({"k":0})", "0", true},
    {"largest", R"({"k":18446744073709551615})", "18446744073709551615", true},
    {"negative", R"({"k":-1})", "Comando cmd: argomento k non valido: valore non valido: l'intero `-1`, atteso un intero senza segno (u64)",
     false},
    {"fraction", R"({"k":2.5})",
     "Comando cmd: argomento k non valido: tipo non valido: il decimale `2.5`, atteso un intero senza segno (u64)", false},
    {"too_large", R"({"k":18446744073709551616})",
     "Comando cmd: argomento k non valido: tipo non valido: il decimale `1.8446744073709552e19`, atteso un intero senza segno (u64)",
     false},
    {"string", R"({"k":"3"})", "Comando cmd: argomento k non valido: tipo non valido: la stringa \"3\", atteso un intero senza segno (u64)",
     false},
    {"missing", R"({})", "Comando cmd: argomento k mancante", false},
};

class UnsignedKind : public ::testing::TestWithParam<KindCase> {};
TEST_P(UnsignedKind, Reads) {
  const auto [read_ok, text] =
      read_kind<Unsigned>(GetParam().arguments, [](std::uint64_t v) { return std::to_string(v); });
  EXPECT_EQ(read_ok, GetParam().ok);
  EXPECT_EQ(text, GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(All, UnsignedKind, ::testing::ValuesIn(kUnsignedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// `Boolean` converts nothing: 1 and "true" are both refused.
const KindCase kBooleanCases[] = {
    {"true", R"({"k":true})", "true", true},
    {"false", R"({"k":false})", "false", true},
    {"one", R"({"k":1})", "Comando cmd: argomento k non valido: tipo non valido: l'intero `1`, atteso un booleano",
     false},
    {"string", R"({"k":"true"})",
     "Comando cmd: argomento k non valido: tipo non valido: la stringa \"true\", atteso un booleano", false},
    {"missing", R"({})", "Comando cmd: argomento k mancante", false},
};

class BooleanKind : public ::testing::TestWithParam<KindCase> {};
TEST_P(BooleanKind, Reads) {
  const auto [read_ok, text] =
      read_kind<Boolean>(GetParam().arguments, [](bool v) { return std::string(v ? "true" : "false"); });
  EXPECT_EQ(read_ok, GetParam().ok);
  EXPECT_EQ(text, GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(All, BooleanKind, ::testing::ValuesIn(kBooleanCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Writes the list as a compact JSON array. For example, {"a","a"} becomes ["a","a"], and an empty
// list gives "[]".
std::string list_json(const std::vector<std::string>& list) {
  std::string out = "[";
  for (std::size_t i = 0; i < list.size(); ++i) out += (i ? "," : "") + as_json(list[i]);
  return out + "]";
}

// `TextList` keeps repeats in order, and a single non-string element fails the whole read. A
// string or null in place of the list is refused, naming "una lista".
const KindCase kTextListCases[] = {
    {"two_with_a_repeat", R"({"k":["a","a"]})", R"(["a","a"])", true},
    {"empty", R"({"k":[]})", "[]", true},
    {"element_not_a_string", R"({"k":["a",1]})",
     "Comando cmd: argomento k non valido: tipo non valido: l'intero `1`, atteso una stringa", false},
    {"not_an_array", R"({"k":"a"})",
     "Comando cmd: argomento k non valido: tipo non valido: la stringa \"a\", atteso una lista", false},
    {"null", R"({"k":null})", "Comando cmd: argomento k non valido: tipo non valido: null, atteso una lista",
     false},
    {"missing", R"({})", "Comando cmd: argomento k mancante", false},
};

class TextListKind : public ::testing::TestWithParam<KindCase> {};
TEST_P(TextListKind, Reads) {
  const auto [read_ok, text] = read_kind<TextList>(GetParam().arguments, list_json);
  EXPECT_EQ(read_ok, GetParam().ok);
  EXPECT_EQ(text, GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(All, TextListKind, ::testing::ValuesIn(kTextListCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An entity in object form, with every field named.
constexpr std::string_view kEntityObject =
    R"({"id":"cf_0","category":"CodiceFiscale","original_value":"X","start":0,"end":1,"source":"DeterministicRule",)"
    R"("confidence":"High","deterministically_validated":true,"review_status":"Confirmed","placeholder":null})";

// The second entity is in array form, its ten values in the same order as the object's keys: id,
// category, original_value, start, end, source, confidence, validated flag, review_status,
// placeholder.
const std::string kEntityArgs = std::string(R"({"k":[)") + std::string(kEntityObject) +
                                R"(,["n_1","NomeCompleto","Mario",2,7,"GenericNer","Medium",false,"Pending","[P]"]]})";

// Both forms read to the same structure. An object lacking fields is refused, naming `category`,
// the first field after `id`. An element of another kind names the expected struct.
const KindCase kEntityListCases[] = {
    {"object_and_array_forms", kEntityArgs,
     std::string_view(R"(cf_0 CodiceFiscale 0-1 Confirmed; n_1 NomeCompleto 2-7 Pending [P]; )"), true},
    {"empty", R"({"k":[]})", "", true},
    {"not_an_array", R"({"k":{}})",
     "Comando cmd: argomento k non valido: tipo non valido: un oggetto, atteso una lista", false},
    {"element_of_wrong_type", R"({"k":[3]})",
     "Comando cmd: argomento k non valido: tipo non valido: l'intero `3`, atteso struct DetectedEntity", false},
    {"element_missing_a_field", R"({"k":[{"id":"x"}]})",
     "Comando cmd: argomento k non valido: campo `category` mancante", false},
    {"missing", R"({})", "Comando cmd: argomento k mancante", false},
};

class EntityListKind : public ::testing::TestWithParam<KindCase> {};
TEST_P(EntityListKind, Reads) {
  const auto [read_ok, text] =
      read_kind<EntityList>(GetParam().arguments, [](const std::vector<records::DetectedEntity>& list) {
        std::string out;
        for (const auto& e : list) {
          out += e.id + " " + std::string(records::name_of(e.category)) + " " + std::to_string(e.start) + "-" +
                 std::to_string(e.end) + " " + std::string(records::name_of(e.review_status)) +
                 (e.placeholder ? " " + *e.placeholder : "") + "; ";
        }
        return out;
      });
  EXPECT_EQ(read_ok, GetParam().ok);
  EXPECT_EQ(text, GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(All, EntityListKind, ::testing::ValuesIn(kEntityListCases),
                         [](const auto& info) { return std::string(info.param.name); });

// `read_arguments` reads its specs left to right and returns the first failure. Later specs are
// neither read nor reported, even when they would also fail.
TEST(ReadArguments, TheFirstFailureInTableOrderIsTheAnswerAndNothingAfterItIsRead) {
  const auto value = json::parse_value(R"({"b":1})");
  ASSERT_TRUE(value);
  AppHandle app;
  ManagedStates states;  // no state registered
  const CommandContext c{"cmd", *value, app, states};
  // Both `a` (missing) and the unregistered state would fail, but only `a` is named.
  EXPECT_EQ(read_arguments(c, Text{"a"}, Text{"b"}, Storage{"state"}).error(), "Comando cmd: argomento a mancante");
  EXPECT_EQ(read_arguments(c, Text{"b"}, Text{"a"}).error(),
            "Comando cmd: argomento b non valido: tipo non valido: l'intero `1`, atteso una stringa");
  // `b` reads as 1, so the state is the first failure here.
  EXPECT_EQ(read_arguments(c, Unsigned{"b"}, Storage{"state"}).error(),
            "Comando cmd: stato non registrato per il parametro state");
  // On success, the tuple holds the values in spec order, with the absent optional as `nullopt`.
  const auto read = read_arguments(c, Unsigned{"b"}, OptionalText{"a"});
  ASSERT_TRUE(read);
  EXPECT_EQ(std::get<0>(*read), 1u);
  EXPECT_EQ(std::get<1>(*read), std::nullopt);
}

}  // namespace
}  // namespace zandrelo::app
