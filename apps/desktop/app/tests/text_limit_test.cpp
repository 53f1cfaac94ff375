// The largest text: every command that takes one, and load_document for
// the text it extracts, answers at once above 64 MB with the message naming
// the limit, and runs nothing.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app_fixture.hpp"
#include "zandrelo/app/session_state.hpp"
#include "zandrelo/app/text_limit.hpp"

namespace zandrelo::app {
namespace {

using testing::fails;

// One command tried with a text above the limit: its arguments are built as "{" + before +
// "\"key\":\"<text>\"" + after + "}", so `after` begins with a comma and supplies the command's
// other arguments.
struct LimitCase {
  std::string_view command;
  std::string_view before;  // the arguments before the text's key
  std::string_view key;
  std::string_view after;
};

// Each command here must refuse. export_document names a path that the test then checks is absent,
// so any run past the size check would show up as a written file.
const LimitCase kCommands[] = {
    {"detect_entities", "", "text", ""},
    {"check_scan_freshness", "", "text",
     R"(,"coverage":{"dizionari_usati":[],"dizionari_mancanti":[],"ner_attivo":false,"ner_modello":"",)"
     R"("voci_vocabolario":0,"impronta_testo":0})"},
    {"protect_text", "", "text", R"(,"entities":[],"mode":"pseudonymize")"},
    {"restore_response", "", "responseText", R"(,"sessionId":"x")"},
    {"scan_leak", "", "protectedText", ""},
    {"export_document", "", "text", R"(,"title":"","format":"pdf","path":"/tmp/non-scritto.pdf")"},
    {"suggest_vocabulary_terms", "", "text", R"(,"max":5)"},
};

class TextLimit : public testing::AppTest {
 protected:
  // The fixture's states point at this fixture's own SessionState, so the test can count the
  // sessions after the calls.
  TextLimit() { states_.sessions = &sessions_; }
  SessionState sessions_;
};

TEST_F(TextLimit, EveryCommandTakingATextRefusesOneAboveTheLimitAtOnce) {
  // One byte past kMaxTextBytes. The refusal quotes 65 MB for this size and 64 MB as the limit.
  const std::string text(kMaxTextBytes + 1, 'a');
  const std::string refusal = "Il testo è troppo grande (65 MB): Zandrelo elabora testi fino a 64 MB.";
  for (const LimitCase& c : kCommands) {
    const std::string args = "{" + std::string(c.before) + "\"" + std::string(c.key) + "\":\"" + text + "\"" +
                             std::string(c.after) + "}";
    // Streaming the command's name tells which of the commands answered otherwise.
    EXPECT_EQ(call(c.command, args), fails(refusal)) << c.command;
  }
  // A refused protect_text creates no session, so the map stays empty.
  EXPECT_EQ(sessions_.with_sessions([](SessionMap& map) { return map.size(); }), 0u) << "nothing was protected";
  EXPECT_FALSE(std::filesystem::exists("/tmp/non-scritto.pdf"));
}

TEST_F(TextLimit, ATextAtTheLimitIsTaken) {
  // Exactly kMaxTextBytes is accepted: the limit includes its own value, and refusal starts one
  // byte above it.
  const std::string text(kMaxTextBytes, 'a');
  const Answer a = call("check_scan_freshness", R"({"text":")" + text + R"(","coverage":{"dizionari_usati":[],)"
                                                R"("dizionari_mancanti":[],"ner_attivo":false,"ner_modello":"",)"
                                                R"("voci_vocabolario":0,"impronta_testo":0}})");
  // Only the first 300 characters of the body are printed, since the answer may be very large.
  EXPECT_TRUE(a.ok) << a.body.substr(0, 300);
}

TEST_F(TextLimit, ALoadedDocumentAboveTheLimitIsRefused) {
  const auto path = dir_ / "grande.txt";
  // load_document gets a plain file of kMaxTextBytes + 1 bytes. The same refusal is expected for
  // the text it extracts.
  test_support::write_bytes(path, std::string(kMaxTextBytes + 1, 'a'));
  std::string args = R"({"path":")" + path.native() + "\"}";
  EXPECT_EQ(call("load_document", args),
            fails("Il testo è troppo grande (65 MB): Zandrelo elabora testi fino a 64 MB."));
}

}  // namespace
}  // namespace zandrelo::app
