// Routing of one call: commands to the dispatcher, platform operations
// through the authority to the host, every call answered exactly once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zandrelo/app/dispatcher.hpp"
#include "zandrelo/shell/bridge.hpp"

namespace zandrelo::app {
// Lets gtest print an Answer as "ok <body>" or "failed <body>" when a comparison of answers fails.
void PrintTo(const Answer& a, std::ostream* os) { *os << (a.ok ? "ok " : "failed ") << a.body; }
}  // namespace zandrelo::app

namespace {

using namespace zandrelo;
using app::Answer;

// Fake host that logs each operation's name in call order and keeps its last arguments. The
// dialogs and dropped_files answer at once and confirm keeps its responder. The void operations
// answer nothing themselves, so the null answer they get comes from the routing.
class RecordingHost final : public shell::PlatformHost {
 public:
  std::vector<std::string> calls;
  // Answer of both file dialogs. When it is empty, path_or_null turns the answer into the JSON
  // null, as the last check of the open-dialog test shows.
  std::optional<std::string> chosen_path;
  bool confirmed = false;
  shell::OpenFileRequest last_open;
  shell::SaveFileRequest last_save;
  shell::PromptRequest last_prompt;
  std::string last_url;
  app::Responder pending;  // a confirm answered later, as the window does

  void open_file(const shell::OpenFileRequest& r, app::Responder respond) override {
    calls.push_back("open_file");
    last_open = r;
    respond(shell::path_or_null(chosen_path));
  }
  void save_file(const shell::SaveFileRequest& r, app::Responder respond) override {
    calls.push_back("save_file");
    last_save = r;
    respond(shell::path_or_null(chosen_path));
  }
  void minimize() override { calls.push_back("minimize"); }
  void toggle_maximize() override { calls.push_back("toggle_maximize"); }
  void close() override { calls.push_back("close"); }
  void start_dragging() override { calls.push_back("start_dragging"); }
  void open_url(const std::string& url) override {
    calls.push_back("open_url");
    last_url = url;
  }
  void alert(const shell::PromptRequest& r) override {
    calls.push_back("alert");
    last_prompt = r;
  }
  void confirm(const shell::PromptRequest& r, app::Responder respond) override {
    calls.push_back("confirm");
    last_prompt = r;
    pending = std::move(respond);
  }
  void dropped_files(app::Responder respond) override {
    calls.push_back("dropped_files");
    respond(shell::path_list(dropped));
  }
  // Paths that dropped_files answers as a JSON array. Left empty, it answers "[]".
  std::vector<std::string> dropped;
};

class Route : public ::testing::Test {
 protected:
  // Routes one call and returns every answer given before route_call returns. The defaults, a
  // local page in window "main", are the place the authority grants.
  std::vector<Answer> call(std::string_view name, std::string_view args, bool local = true,
                           std::string_view window = "main") {
    std::vector<Answer> answers;
    shell::route_call(name, args, shell::Caller{window, local}, services_,
                      [&answers](Answer a) { answers.push_back(std::move(a)); });
    return answers;
  }
  // Expects exactly one answer and falls back to a default Answer when there is none. A missing
  // answer then fails the comparison instead of reading an empty vector.
  Answer one(std::string_view name, std::string_view args, bool local = true, std::string_view window = "main") {
    auto answers = call(name, args, local, window);
    EXPECT_EQ(answers.size(), 1u) << name;
    return answers.empty() ? Answer{} : answers.front();
  }

  RecordingHost host_;
  app::AppHandle app_;
  app::ManagedStates states_;
  shell::PermissionAuthority authority_;
  // Holds pointers to the four members above and owns none of them.
  shell::CallServices services_{&app_, &states_, &authority_, &host_};
};

Answer failure(std::string_view text) { return app::failure_answer(text); }
// A success whose body is the JSON null, the answer of operations that return nothing.
const Answer kNull{true, "null"};

// A name without the platform prefix goes to the dispatcher. Its failure for an unknown command is
// what gets answered, and the host is never called.
TEST_F(Route, CommandsGoToTheDispatcher) {
  EXPECT_EQ(one("comando_inesistente", "{}"), failure("Comando sconosciuto: comando_inesistente"));
  EXPECT_TRUE(host_.calls.empty());
}

// The origin check comes first: even an unknown command gets the origin text, not the
// dispatcher's, and no platform operation reaches the host.
TEST_F(Route, AForeignPageReachesNothing) {
  for (const char* name : {"storage_status", "comando_inesistente", "platform.minimize", "platform.open_file"}) {
    EXPECT_EQ(one(name, "{}", false), failure("Origine non autorizzata.")) << name;
  }
  EXPECT_TRUE(host_.calls.empty());
}

// Host calls are cleared for each case, so each operation must cause exactly its own one call.
TEST_F(Route, WindowOperationsAnswerNullAndRun) {
  const std::pair<const char*, const char*> cases[] = {{"platform.minimize", "minimize"},
                                                       {"platform.toggle_maximize", "toggle_maximize"},
                                                       {"platform.close", "close"},
                                                       {"platform.start_dragging", "start_dragging"}};
  for (const auto& [name, call_name] : cases) {
    host_.calls.clear();
    EXPECT_EQ(one(name, "{}"), kNull) << name;
    EXPECT_EQ(host_.calls, std::vector<std::string>{call_name}) << name;
  }
}

// Refusal comes before argument parsing, since "not json" still gets the not-allowed text.
// Unlisted names, the bare prefix, another window and file or javascript URLs are all refused
// without touching the host.
TEST_F(Route, RefusedOperationsRunNothing) {
  EXPECT_EQ(one("platform.set_size", R"({"width":10,"height":10})"),
            failure("Operazione non consentita: platform.set_size"));
  EXPECT_EQ(one("platform.set_size", "not json"), failure("Operazione non consentita: platform.set_size"));
  EXPECT_EQ(one("platform.", "{}"), failure("Operazione non consentita: platform."));
  EXPECT_EQ(one("platform.minimize", "{}", true, "altra"), failure("Operazione non consentita: platform.minimize"));
  EXPECT_EQ(one("platform.open_url", R"({"url":"file:///etc/passwd"})"),
            failure("Operazione non consentita: platform.open_url"));
  EXPECT_EQ(one("platform.open_url", R"j({"url":"javascript:alert(1)"})j"),
            failure("Operazione non consentita: platform.open_url"));
  EXPECT_TRUE(host_.calls.empty());
}

// Each malformed argument set gets the invalid-arguments text naming the operation. Arguments must
// be a JSON object; title and defaultName must be strings; filters must be an array of objects
// with a name and string extensions; alert, confirm and open_url need their string field.
TEST_F(Route, BadArgumentsRunNothing) {
  const std::pair<const char*, const char*> cases[] = {
      {"platform.open_file", "{"},
      {"platform.open_file", "[]"},
      {"platform.open_file", R"({"title":3})"},
      {"platform.open_file", R"({"filters":{}})"},
      {"platform.open_file", R"({"filters":[{"name":"Documenti"}]})"},
      {"platform.open_file", R"({"filters":[{"name":"Documenti","extensions":["txt",2]}]})"},
      {"platform.save_file", R"({"defaultName":false})"},
      {"platform.alert", "{}"},
      {"platform.confirm", R"({"message":null})"},
      {"platform.open_url", "{}"},
      {"platform.open_url", R"({"url":7})"},
      {"platform.minimize", "null"},
  };
  for (const auto& [name, args] : cases) {
    EXPECT_EQ(one(name, args), failure(std::string("Argomenti non validi per ") + name + ".")) << name << " " << args;
  }
  EXPECT_TRUE(host_.calls.empty());
}

TEST_F(Route, TheOpenDialogGetsItsFiltersAndAnswersThePath) {
  // The quotes in the path must come back JSON-escaped in the answer body.
  host_.chosen_path = "/tmp/una \"cartella\"/doc.pdf";
  EXPECT_EQ(one("platform.open_file",
                R"({"title":"Apri","filters":[{"name":"Documenti","extensions":["txt","docx","pdf"]}]})"),
            (Answer{true, R"("/tmp/una \"cartella\"/doc.pdf")"}));
  EXPECT_EQ(host_.last_open.title, "Apri");
  ASSERT_EQ(host_.last_open.filters.size(), 1u);
  EXPECT_EQ(host_.last_open.filters[0], (shell::FileFilter{"Documenti", {"txt", "docx", "pdf"}}));
  host_.chosen_path.reset();
  EXPECT_EQ(one("platform.open_file", "{}"), kNull);
}

TEST_F(Route, TheSaveDialogGetsItsDefaultName) {
  host_.chosen_path = "/home/u/doc-protetto.pdf";
  EXPECT_EQ(one("platform.save_file",
                R"({"defaultName":"doc-protetto.pdf","filters":[{"name":"PDF","extensions":["pdf"]}]})"),
            (Answer{true, R"("/home/u/doc-protetto.pdf")"}));
  EXPECT_EQ(host_.last_save.default_name, "doc-protetto.pdf");
  // A title absent from the arguments stays an empty optional in the request.
  EXPECT_FALSE(host_.last_save.title);
}

TEST_F(Route, TheConfirmationAnswersOnlyWhenItCloses) {
  // confirm answers nothing during routing. The answer comes only when the stored responder is
  // invoked, which the test does by hand, as the window does on closing.
  auto answers = call("platform.confirm", R"({"message":"Eliminare il documento?"})");
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(host_.last_prompt.message, "Eliminare il documento?");
  ASSERT_TRUE(host_.pending);
  host_.pending(Answer{true, "true"});
}

TEST_F(Route, TheAlertAnswersAtOnce) {
  // alert is answered null at once, and its title is carried to the host.
  EXPECT_EQ(one("platform.alert", R"({"message":"Fatto","title":"Zandrelo"})"), kNull);
  EXPECT_EQ(host_.last_prompt.title, "Zandrelo");
}

TEST_F(Route, TheDroppedFilesAnswerTheirPathsAsAList) {
  EXPECT_EQ(one("platform.dropped_files", "{}"), (Answer{true, "[]"}));
  // Quotes inside a dropped path are escaped in the array, and each call reaches the host again.
  host_.dropped = {"/home/u/Contratto \"Rossi\".pdf", "/tmp/b.txt"};
  EXPECT_EQ(one("platform.dropped_files", "{}"), (Answer{true, R"(["/home/u/Contratto \"Rossi\".pdf","/tmp/b.txt"])"}));
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"dropped_files", "dropped_files"}));
}

TEST_F(Route, AnAllowedUrlIsOpened) {
  // An https URL inside the authority's scope is passed to the host unchanged and answered null.
  EXPECT_EQ(one("platform.open_url", R"({"url":"https://zandrelo.it/privacy"})"), kNull);
  EXPECT_EQ(host_.last_url, "https://zandrelo.it/privacy");
}

// The transports' refusals, byte for byte; the window's smoke test, the one
// other that sees the invalid-message text, needs a display.
TEST(BridgeTexts, Refusals) {
  EXPECT_EQ(shell::kInvalidMessageText, "Messaggio non valido per il bridge.");
  EXPECT_EQ(shell::kForeignOriginText, "Origine non autorizzata.");
  EXPECT_EQ(shell::kOperationNotAllowedText, "Operazione non consentita: ");
  EXPECT_EQ(shell::invalid_platform_arguments_text("platform.alert"), "Argomenti non validi per platform.alert.");
}

}  // namespace
