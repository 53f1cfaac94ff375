// The development server as a test starts it: its ready line, the files
// without a token, the calls with it, and its refusals. One server for the
// whole suite, in temporary folders, with no keyring and no session bus.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "http_client.hpp"
#include "zandrelo/test_support/temp_folder.hpp"

extern char** environ;

namespace {

using zandrelo::devserver::testing::http_exchange;
using zandrelo::devserver::testing::HttpResponse;

// port stays 0 and token empty when the ready line did not match; folder holds every folder the
// server was given and goes in stop_server.
struct RunningServer {
  pid_t pid = -1;
  std::uint16_t port = 0;
  std::string token;
  std::string ready_line;
  std::unique_ptr<zandrelo::test_support::TempFolder> folder;  // removed with the server's data
  std::filesystem::path root;                                  // folder's path
};

// Returns nullopt only when the pipe or the spawn fails. A server that prints no ready line still
// comes back, with port 0, so a test can check how it exited.
std::optional<RunningServer> start_server(const std::vector<std::string>& arguments) {
  RunningServer server;
  server.folder = std::make_unique<zandrelo::test_support::TempFolder>();
  server.root = server.folder->path();
  // This list replaces the parent's whole environment; data, XDG, home and dictionaries all point
  // into the temporary folder.
  std::vector<std::string> environment = {
      "ZANDRELO_DATA_DIR=" + (server.root / "dati").string(),
      "XDG_DATA_HOME=" + (server.root / "xdg").string(),
      "HOME=" + (server.root / "home").string(),
      "ZANDRELO_DICTIONARIES_DIR=" + (server.root / "dizionari").string(),
      "PATH=/usr/bin:/bin",
  };
  // Only the dictionaries folder is created here; the others are left for the server to make.
  std::filesystem::create_directories(server.root / "dizionari");
  std::vector<char*> envp;
  for (auto& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> argv_text = {ZANDRELO_DEVSERVER_PROGRAM};
  argv_text.insert(argv_text.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  // O_CLOEXEC keeps both ends out of the child; dup2 onto descriptor 1 gives the child a stdout
  // without that flag.
  if (pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  const int spawned = posix_spawn(&server.pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes its write end so that read sees end of file if the child exits without
  // printing a line.
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return std::nullopt;
  }
  std::string line;
  char c = 0;
  for (;;) {
    pollfd p{out[0], POLLIN, 0};
    // The line is read one byte at a time, up to the newline. Each byte may wait up to 60000 ms,
    // and a timeout, an error or end of file also ends the line.
    if (poll(&p, 1, 60000) <= 0 || read(out[0], &c, 1) != 1 || c == '\n') break;
    line.push_back(c);
  }
  close(out[0]);
  server.ready_line = line;
  std::smatch m;
  if (std::regex_match(line, m, std::regex(R"(http://127\.0\.0\.1:(\d+)/ ([0-9a-f]{64}))"))) {
    server.port = static_cast<std::uint16_t>(std::stoi(m[1]));
    server.token = m[2];
  }
  return server;
}

void stop_server(RunningServer& server) {
  if (server.pid > 0) {
    // SIGTERM quits the server's main loop, and waitpid reaps it before its folder is removed
    // below.
    kill(server.pid, SIGTERM);
    int status = 0;
    waitpid(server.pid, &status, 0);
    server.pid = -1;
  }
  server.folder.reset();
}

class DevServer : public ::testing::Test {
 protected:
  // A single server serves the whole suite; a failed start leaves server_ null, and SetUp then
  // fails every test.
  static void SetUpTestSuite() {
    auto started = start_server({});
    if (started) server_ = new RunningServer(std::move(*started));
  }
  static void TearDownTestSuite() {
    if (server_ != nullptr) stop_server(*server_);
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(server_, nullptr) << "the server did not start";
    // A port of 0 means the ready line did not match the expected form.
    ASSERT_NE(server_->port, 0) << "ready line: " << server_->ready_line;
  }

  static std::string host() { return "127.0.0.1:" + std::to_string(server_->port); }
  static std::string origin() { return "http://" + host(); }

  // A POST with the token, the right Host and the given extra headers.
  static HttpResponse post(const std::string& path, const std::string& body, const std::string& extra = "",
                           bool with_token = true, std::optional<std::string> host_value = std::nullopt) {
    // host_value replaces the Host header for the tests about foreign hosts.
    std::string request = "POST " + path + " HTTP/1.1\r\nHost: " + host_value.value_or(host()) + "\r\n";
    // With with_token false no token is sent, and a wrong one can still be passed through extra.
    if (with_token) request += "X-Zandrelo-Token: " + server_->token + "\r\n";
    request += extra;
    // Connection: close lets the exchange read the answer until the server closes.
    request += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    auto response = http_exchange(server_->port, request);
    EXPECT_TRUE(response) << path;
    return response.value_or(HttpResponse{});
  }
  static HttpResponse get(const std::string& path, const std::string& extra = "") {
    auto response =
        http_exchange(server_->port, "GET " + path + " HTTP/1.1\r\nHost: " + host() + "\r\n" + extra + "Connection: close\r\n\r\n");
    EXPECT_TRUE(response) << path;
    return response.value_or(HttpResponse{});
  }

  static void expect_no_cors(const HttpResponse& r, const std::string& what) {
    // This relies on HttpResponse keeping header names in lowercase, as the at("content-type")
    // lookups in these tests also do.
    for (const auto& [name, value] : r.headers) EXPECT_FALSE(name.starts_with("access-control-")) << what << ": " << name;
  }

  static RunningServer* server_;
};

RunningServer* DevServer::server_ = nullptr;

TEST_F(DevServer, PrintsItsReadyLineAndKeepsTheKeyInTheDataFolder) {
  // Both files must exist under ZANDRELO_DATA_DIR once start-up is done; the key lives in a file
  // there, not in a keyring.
  EXPECT_TRUE(std::filesystem::exists(server_->root / "dati" / "local.key"));
  EXPECT_TRUE(std::filesystem::exists(server_->root / "dati" / "documenti.db"));
}

TEST_F(DevServer, ServesThePageWithoutATokenUnderThePolicy) {
  // No token header is sent: files are served without one.
  const auto page = get("/");
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.headers.at("content-type"), "text/html; charset=utf-8");
  EXPECT_EQ(page.headers.at("x-content-type-options"), "nosniff");
  const std::string& policy = page.headers.at("content-security-policy");
  // Only the start and end of the policy are fixed; the script hashes between them depend on the
  // page.
  EXPECT_TRUE(policy.starts_with("default-src 'self'; script-src 'self' 'sha256-")) << policy;
  EXPECT_TRUE(policy.ends_with("; object-src 'none'; base-uri 'self'; form-action 'none'; frame-ancestors 'none'"))
      << policy;
  EXPECT_NE(page.body.find("<html"), std::string::npos);
  expect_no_cors(page, "page");
  // A route of the interface is the page too.
  EXPECT_EQ(get("/documenti").body, page.body);
}

TEST_F(DevServer, ServesScriptsWithTheirTypeAndNoPolicy) {
  const auto page = get("/index.html");
  std::smatch m;
  // The first script src in the page is fetched to check how a script is served.
  ASSERT_TRUE(std::regex_search(page.body, m, std::regex(R"re(<script[^>]*src="([^"]+)")re")));
  const auto script = get(m[1]);
  EXPECT_EQ(script.status, 200);
  EXPECT_EQ(script.headers.at("content-type"), "text/javascript; charset=utf-8");
  EXPECT_EQ(script.headers.count("content-security-policy"), 0u);
  EXPECT_EQ(script.headers.at("x-content-type-options"), "nosniff");
}

TEST_F(DevServer, AnswersACommandWithItsJsonAnswer) {
  // Even an unknown command gets status 200; the failure is carried in ok:false.
  const auto r = post("/ipc/comando_inesistente", "{}", "Origin: " + origin() + "\r\n");
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.headers.at("content-type"), "application/json");
  EXPECT_EQ(r.body, R"({"ok":false,"body":"Comando sconosciuto: comando_inesistente"})");
  expect_no_cors(r, "ipc");
  // An empty body counts as no arguments; unreadable arguments of a known
  // command get the dispatcher's own answer.
  EXPECT_EQ(post("/ipc/comando_inesistente", "").body, R"({"ok":false,"body":"Comando sconosciuto: comando_inesistente"})");
  // "{" does not parse and reaches the dispatcher's own message, while "" becomes "{}" and
  // succeeds.
  EXPECT_TRUE(post("/ipc/storage_status", "{").body.starts_with(
      R"({"ok":false,"body":"Argomenti non validi (JSON non leggibile): )"));
  EXPECT_TRUE(post("/ipc/storage_status", "").body.starts_with(R"({"ok":true,"body":{"available":)"));
}

TEST_F(DevServer, RefusesCallsWithoutTheTokenOrFromElsewhere) {
  struct Case {
    std::string name;
    bool token;
    std::string extra;
    std::optional<std::string> host;
    int status;
    std::string text;
  };
  // 64 zeros have the real token's length, so the comparison reaches the bytes. Its case sets
  // token to false so that only this wrong header is sent.
  const std::string wrong = "X-Zandrelo-Token: " + std::string(64, '0') + "\r\n";
  const std::vector<Case> cases = {
      {"no_token", false, "", std::nullopt, 403, "Token mancante o errato."},
      {"wrong_token", false, wrong, std::nullopt, 403, "Token mancante o errato."},
      {"foreign_host", true, "", "localhost:" + std::to_string(server_->port), 403, "Host non consentito."},
      {"rebinding_host", true, "", "evil.example", 403, "Host non consentito."},
      {"foreign_origin", true, "Origin: http://evil.example\r\n", std::nullopt, 403, "Origine non consentita."},
      {"null_origin", true, "Origin: null\r\n", std::nullopt, 403, "Origine non consentita."},
  };
  // Each refusal is tried on all three call paths, the two test endpoints included.
  for (const std::string path : {"/ipc/comando_inesistente", "/test/dialog", "/test/platform"}) {
    for (const auto& c : cases) {
      // The body is a valid dialog script, so if /test/dialog ever accepted it, the next open_file
      // would answer with its path.
      const auto r = post(path, R"({"answers":["/etc/passwd"]})", c.extra, c.token, c.host);
      EXPECT_EQ(r.status, c.status) << path << " " << c.name;
      EXPECT_EQ(r.body, c.text) << path << " " << c.name;
      expect_no_cors(r, c.name);
    }
  }
  // The refused script set nothing: the dialog still answers null.
  EXPECT_EQ(post("/ipc/platform.open_file", "{}").body, R"({"ok":true,"body":null})");
}

TEST_F(DevServer, RefusesOtherMethodsAndUnboundedBodies) {
  // The token and Host are right, so the GET method alone brings the 405.
  const auto g = http_exchange(server_->port, "GET /ipc/comando_inesistente HTTP/1.1\r\nHost: " + host() +
                                             "\r\nX-Zandrelo-Token: " + server_->token + "\r\nConnection: close\r\n\r\n");
  ASSERT_TRUE(g);
  EXPECT_EQ(g->status, 405);
  // A chunked body, however small, has no announced length and gets 411.
  const auto chunked = http_exchange(server_->port, "POST /ipc/comando_inesistente HTTP/1.1\r\nHost: " + host() +
                                                   "\r\nX-Zandrelo-Token: " + server_->token +
                                                   "\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n");
  ASSERT_TRUE(chunked);
  EXPECT_EQ(chunked->status, 411);
  // Refused from the headers alone: the 100 MB are never sent.
  const auto large = http_exchange(server_->port, "POST /ipc/comando_inesistente HTTP/1.1\r\nHost: " + host() +
                                                 "\r\nX-Zandrelo-Token: " + server_->token +
                                                 "\r\nContent-Length: 100000000\r\n\r\n{}");
  // The 413 means 100000000 is above kMaxBodyBytes; only "{}" follows the headers.
  ASSERT_TRUE(large);
  EXPECT_EQ(large->status, 413);
  EXPECT_EQ(large->body, "Corpo della richiesta troppo grande.");
  // Still serving.
  EXPECT_EQ(post("/ipc/comando_inesistente", "{}").status, 200);
}

// Former fault: the whole body (up to 64 MiB) was read, and its memory
// kept, before the token was looked at. Now the headers alone decide: the
// announced body is never sent, and the refusal comes all the same.
TEST_F(DevServer, RefusesAnUnauthenticatedCallFromItsHeadersBeforeAnyBody) {
  // Each case fails the token, Host or Origin check on a real command, while announcing a body far
  // larger than the one sent.
  const struct {
    std::string name, headers, text;
  } cases[] = {
      {"no_token", "Host: " + host() + "\r\n", "Token mancante o errato."},
      {"foreign_host", "Host: evil.example\r\nX-Zandrelo-Token: " + server_->token + "\r\n", "Host non consentito."},
      {"foreign_origin", "Host: " + host() + "\r\nOrigin: http://evil.example\r\nX-Zandrelo-Token: " + server_->token + "\r\n",
       "Origine non consentita."},
  };
  for (const auto& c : cases) {
    // Only "{" follows the 50000000 announced bytes, so the 403 can only come from the headers.
    const auto r = http_exchange(server_->port, "POST /ipc/list_documents HTTP/1.1\r\n" + c.headers +
                                                    "Content-Length: 50000000\r\n\r\n{");
    ASSERT_TRUE(r) << c.name;
    EXPECT_EQ(r->status, 403) << c.name;
    EXPECT_EQ(r->body, c.text) << c.name;
  }
  // The server still answers after closing the connections it took over.
  EXPECT_EQ(post("/ipc/comando_inesistente", "{}").status, 200);
}

TEST_F(DevServer, ScriptedDialogsAnswerInOrder) {
  // Queues three answers, to be taken in order by the dialog calls below.
  EXPECT_EQ(post("/test/dialog", R"({"answers":["/tmp/documento.txt",null,true]})").body, R"({"ok":true,"body":null})");
  EXPECT_EQ(post("/ipc/platform.open_file",
                 R"({"filters":[{"name":"Documenti","extensions":["txt","docx","pdf"]}]})")
                .body,
            R"({"ok":true,"body":"/tmp/documento.txt"})");
  // save_file takes the second answer, null.
  EXPECT_EQ(post("/ipc/platform.save_file", R"({"defaultName":"a-protetto.pdf"})").body, R"({"ok":true,"body":null})");
  // The test expects alert to leave the queue untouched, since confirm still gets true next.
  EXPECT_EQ(post("/ipc/platform.alert", R"({"message":"Fatto"})").body, R"({"ok":true,"body":null})");
  EXPECT_EQ(post("/ipc/platform.confirm", R"({"message":"Eliminare?"})").body, R"({"ok":true,"body":true})");
  // The queue is empty now.
  EXPECT_EQ(post("/ipc/platform.confirm", R"({"message":"Eliminare?"})").body, R"({"ok":true,"body":false})");
  EXPECT_EQ(post("/ipc/platform.open_file", "{}").body, R"({"ok":true,"body":null})");
  // An answers member that is not an array gets 400.
  EXPECT_EQ(post("/test/dialog", R"({"answers":"no"})").status, 400);
}

TEST_F(DevServer, RecordsThePlatformCallsAndKeepsThePermissions) {
  (void)post("/test/platform", "");
  // The read just before emptied the log of earlier tests' calls, since the suite shares one
  // server, so only the four calls below are listed.
  EXPECT_EQ(post("/ipc/platform.minimize", "{}").body, R"({"ok":true,"body":null})");
  EXPECT_EQ(post("/ipc/platform.open_url", R"({"url":"https://zandrelo.it/"})").body, R"({"ok":true,"body":null})");
  // Refused by the permissions, yet still logged, because logging comes before routing.
  EXPECT_EQ(post("/ipc/platform.open_url", R"({"url":"file:///etc/passwd"})").body,
            R"({"ok":false,"body":"Operazione non consentita: platform.open_url"})");
  EXPECT_EQ(post("/ipc/platform.set_size", R"({"width":1})").body,
            R"({"ok":false,"body":"Operazione non consentita: platform.set_size"})");
  EXPECT_EQ(post("/test/platform", "").body,
            R"({"ok":true,"body":[{"args":{},"cmd":"platform.minimize"},)"
            R"({"args":{"url":"https://zandrelo.it/"},"cmd":"platform.open_url"},)"
            R"({"args":{"url":"file:///etc/passwd"},"cmd":"platform.open_url"},)"
            R"({"args":{"width":1},"cmd":"platform.set_size"}]})");
  // Reading the log emptied it.
  EXPECT_EQ(post("/test/platform", "").body, R"({"ok":true,"body":[]})");
}

TEST(DevServerPort, UsesThePortItIsGiven) {
  // A port the system just handed out and that is free again.
  int probe = socket(AF_INET, SOCK_STREAM, 0);
  // Binding loopback without a port makes the system pick a free one. getsockname reads it back,
  // and the socket is closed before the server starts.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t size = sizeof address;
  ASSERT_EQ(getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size), 0);
  const int port = ntohs(address.sin_port);
  close(probe);
  auto server = start_server({"--port", std::to_string(port)});
  ASSERT_TRUE(server);
  EXPECT_EQ(server->port, port) << server->ready_line;
  stop_server(*server);
}

TEST(DevServerOptions, RefusesUnknownOnes) {
  // An unknown option fails parsing and the usage line goes to stderr, not the pipe, so no ready
  // line is read.
  auto server = start_server({"--porta", "80"});
  ASSERT_TRUE(server);
  EXPECT_TRUE(server->ready_line.empty());
  int status = 0;
  // The test waits for the exit itself and sets pid to -1, so stop_server sends no signal.
  waitpid(server->pid, &status, 0);
  server->pid = -1;
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  stop_server(*server);
}

}  // namespace
