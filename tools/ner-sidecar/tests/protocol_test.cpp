/*
 * These tests check the request protocol inside one process. answer_request turns the arguments,
 * whose last one is the model, and the input bytes into the JSON text and exit status that the
 * program writes. message and failure_json give the error forms, and model_argument picks the
 * model or reports it missing. write_answer yields the same answer through a writer callback,
 * piece by piece. The table-driven cases fix exact output bytes, and a JSON parser confirms the
 * shape that a strict client expects.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "zandrelo/json/value.hpp"
#include "zandrelo/ner_sidecar/ner_sidecar.hpp"

namespace ner = zandrelo::ner_sidecar;
namespace json = zandrelo::json;
using namespace std::string_view_literals;

namespace {

struct AnswerCase {
  std::string_view name;
  std::vector<std::string_view> arguments;
  std::string_view input;
  std::string_view output;
  int exit_status;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class AnswerRequest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(AnswerRequest, WritesThisAnswer) {
  const AnswerCase& c = GetParam();
  // Called directly, with no process and no streams: only the returned text and status are
  // compared.
  const auto answer = ner::answer_request(c.arguments, c.input);
  EXPECT_EQ(answer.output, c.output);
  EXPECT_EQ(answer.exit_status, c.exit_status);
}

// In "byte_offsets_past_accented_letters", "È" takes 2 bytes, so "È nata a " is 10 bytes and
// "Forlì" (6 bytes) spans 10 to 16: offsets count bytes, not characters. The literal "ab\xFF" "c"
// is split so the hex escape cannot take in the "c". A truncated sequence is reported at its first
// byte, 5, not at the end of the text. Only the UTF-8 error carries a "model" member; the model
// comes back escaped, with its invalid byte turned into the replacement character.
const AnswerCase kAnswerCases[] = {
    {.name = "names",
     .arguments = {"xx_ent_wiki_sm"},
     .input = "Il sig. Mario Rossi abita a Roma.",
     .output = "[{\"text\":\"Mario Rossi\",\"label\":\"PER\",\"start\":8,\"end\":19},"
               "{\"text\":\"Roma\",\"label\":\"LOC\",\"start\":28,\"end\":32}]\n",
     .exit_status = 0},
    {.name = "byte_offsets_past_accented_letters",
     .arguments = {"it_core_news_sm"},
     .input = "\u00C8 nata a Forl\u00EC.",
     .output = "[{\"text\":\"Forl\u00EC\",\"label\":\"LOC\",\"start\":10,\"end\":16}]\n",
     .exit_status = 0},
    {.name = "model_is_the_last_argument",
     .arguments = {"/opt/ner/script.py", "it_core_news_sm"},
     .input = "a Roma",
     .output = "[{\"text\":\"Roma\",\"label\":\"LOC\",\"start\":2,\"end\":6}]\n",
     .exit_status = 0},
    {.name = "empty_input", .arguments = {"xx_ent_wiki_sm"}, .input = "", .output = "[]\n", .exit_status = 0},
    {.name = "placeholders_only",
     .arguments = {"xx_ent_wiki_sm"},
     .input = "[PERSONA_1] scrive a [CITTA_1].",
     .output = "[]\n",
     .exit_status = 0},
    {.name = "missing_model",
     .arguments = {},
     .input = "Mario Rossi",
     .output = "{\"error\":\"modello mancante\"}\n",
     .exit_status = 1},
    {.name = "input_not_utf8",
     .arguments = {"xx_ent_wiki_sm"},
     .input = "ab\xFF" "c",
     .output = "{\"error\":\"testo in ingresso non UTF-8 valido (byte 2)\",\"model\":\"xx_ent_wiki_sm\"}\n",
     .exit_status = 1},
    {.name = "truncated_sequence_at_the_end",
     .arguments = {"m"},
     .input = "Roma \xE2\x82",
     .output = "{\"error\":\"testo in ingresso non UTF-8 valido (byte 5)\",\"model\":\"m\"}\n",
     .exit_status = 1},
    {.name = "model_reported_as_given_and_escaped",
     .arguments = {"mio \"modello\"\xFF"},
     .input = "\xC0",
     .output = "{\"error\":\"testo in ingresso non UTF-8 valido (byte 0)\",\"model\":\"mio \\\"modello\\\"\xEF\xBF\xBD\"}\n",
     .exit_status = 1},
};

INSTANTIATE_TEST_SUITE_P(Protocol, AnswerRequest, ::testing::ValuesIn(kAnswerCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct MessageCase {
  std::string_view name;
  ner::RequestFailure failure;
  std::string_view text;
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class Message : public ::testing::TestWithParam<MessageCase> {};

// The case table below fixes the Italian text for each failure kind, including the byte offset
// shown by InputNotUtf8.
TEST_P(Message, IsThisText) { EXPECT_EQ(ner::message(GetParam().failure), GetParam().text); }

const MessageCase kMessageCases[] = {
    {.name = "missing_model", .failure = {ner::RequestError::MissingModel, 0}, .text = "modello mancante"},
    {.name = "input_not_utf8",
     .failure = {ner::RequestError::InputNotUtf8, 1234},
     .text = "testo in ingresso non UTF-8 valido (byte 1234)"},
    {.name = "input_too_long", .failure = {ner::RequestError::InputTooLong, 0}, .text = "testo in ingresso troppo lungo"},
    {.name = "input_unreadable",
     .failure = {ner::RequestError::InputUnreadable, 0},
     .text = "lettura del testo in ingresso fallita"},
};

INSTANTIATE_TEST_SUITE_P(Protocol, Message, ::testing::ValuesIn(kMessageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ModelArgument, IsTheLastArgumentOrMissing) {
  const std::vector<std::string_view> none;
  const std::vector<std::string_view> two = {"script.py", ""};
  // With no arguments the result is false and carries MissingModel. A present but empty last
  // argument is still returned as the model.
  ASSERT_FALSE(ner::model_argument(none));
  EXPECT_EQ(ner::model_argument(none).error().error, ner::RequestError::MissingModel);
  ASSERT_TRUE(ner::model_argument(two));
  EXPECT_EQ(*ner::model_argument(two), "");  // an empty name is a name, accepted as given
}

// The answer is read by a strict client: an array of objects, each with
// text, label, start and end exactly once, start <= end, text equal to the
// input's bytes between them.
TEST(NamesJson, EachElementHasTheFourMembersOfTheProtocol) {
  const std::string input =
      "Egregio Avv. Paolo Ferretti, la Alfa S.r.l. di Sesto San Giovanni ha scritto al Tribunale di Milano "
      "per conto di \"Niccol\u00F2\" Rossi.\n";
  const auto answer = ner::answer_request(std::vector<std::string_view>{"xx_ent_wiki_sm"}, input);
  ASSERT_EQ(answer.exit_status, 0);
  const auto value = json::parse_value(answer.output);
  ASSERT_TRUE(value) << answer.output;
  ASSERT_TRUE(value->is_array());
  // The text holds at least four names of different kinds, so the loop below checks more than one
  // element.
  ASSERT_GE(value->as_array().size(), 4u) << answer.output;
  // The value tree keeps one of two equal keys; count them in the text.
  std::size_t starts = 0;
  for (std::size_t at = answer.output.find("\"start\":"); at != std::string::npos;
       at = answer.output.find("\"start\":", at + 1)) {
    ++starts;
  }
  // Equal counts mean that no element repeats "start", which the parsed tree would hide. The size
  // check on each object then rules out any other extra or repeated key.
  EXPECT_EQ(starts, value->as_array().size());
  for (const auto& element : value->as_array()) {
    ASSERT_TRUE(element.is_object());
    const auto& object = element.as_object();
    EXPECT_EQ(object.size(), 4u);
    const auto* text = object.find("text");
    const auto* label = object.find("label");
    const auto* start = object.find("start");
    const auto* end = object.find("end");
    ASSERT_TRUE(text && label && start && end);
    ASSERT_TRUE(text->is_string() && label->is_string());
    ASSERT_TRUE(start->is_number() && end->is_number());
    // Requiring PosInt rejects negative or fractional offsets before .u is read.
    ASSERT_EQ(start->as_number().kind, json::Number::Kind::PosInt);
    ASSERT_EQ(end->as_number().kind, json::Number::Kind::PosInt);
    const std::uint64_t from = start->as_number().u, to = end->as_number().u;
    EXPECT_LE(from, to);
    // The text must be exactly the input's bytes between the two offsets, so the offsets are byte
    // positions in the input as sent.
    EXPECT_EQ(text->as_string(), input.substr(from, to - from));
    EXPECT_TRUE(label->as_string() == "PER" || label->as_string() == "LOC" || label->as_string() == "ORG");
  }
}

TEST(FailureJson, IsAnObjectWithAStringErrorMember) {
  // With no model (nullopt) the object has no "model" member, and unlike a full answer the text
  // ends without a newline.
  const auto text = ner::failure_json({ner::RequestError::InputNotUtf8, 7}, std::nullopt);
  EXPECT_EQ(text, "{\"error\":\"testo in ingresso non UTF-8 valido (byte 7)\"}");
  const auto value = json::parse_value(text);
  ASSERT_TRUE(value && value->is_object());
  const auto* error = value->as_object().find("error");
  ASSERT_TRUE(error && error->is_string());
}

// The program hands its answer on as it is made: the pieces together are the
// whole answer, none much longer than a piece, and a writer that fails ends
// the answer with status 1.
TEST(WriteAnswer, GivesTheAnswerInPieces) {
  std::string input;
  while (input.size() < 400 * 1024) input += "Il sig. Mario Rossi abita a Roma presso la Alfa S.r.l.\n";
  const std::vector<std::string_view> arguments{"xx_ent_wiki_sm"};
  const auto whole = ner::answer_request(arguments, input);
  ASSERT_EQ(whole.exit_status, 0);

  std::vector<std::string> pieces;
  const int status = ner::write_answer(arguments, input, [&pieces](std::string_view piece) {
    pieces.emplace_back(piece);
    return true;
  });
  EXPECT_EQ(status, 0);
  ASSERT_GT(pieces.size(), 2u);
  std::string joined;
  for (const auto& piece : pieces) {
    // No piece may exceed 65 KiB.
    EXPECT_LE(piece.size(), 65 * 1024u);
    joined += piece;
  }
  EXPECT_EQ(joined, whole.output);

  struct Row {
    const char* name;
    std::vector<std::string_view> arguments;
    std::size_t pieces_taken;  // before the writer fails
  };
  // Each writer accepts pieces_taken pieces and then fails. With 0 it fails on the first piece;
  // the "error form" row fails on the single error answer written for the missing model.
  const Row rows[] = {
      {"the first piece", arguments, 0},
      {"a piece in the middle", arguments, 2},
      {"the error form", {}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::size_t asked = 0;
    // asked++ < pieces_taken is true for calls 0 to pieces_taken - 1 and false on the next call,
    // so asked ends at pieces_taken + 1 only if write_answer makes no further call after the
    // failure.
    const int failed = ner::write_answer(row.arguments, input, [&](std::string_view) { return asked++ < row.pieces_taken; });
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(asked, row.pieces_taken + 1);  // nothing more is written after a failure
  }
}

}  // namespace
