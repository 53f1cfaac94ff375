// One sidecar call against the fake sidecar: every bad answer and bad
// behaviour gives its NerError, and no process or thread outlives the call.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cerrno>
#include <system_error>

#include "leftover_processes.hpp"
#include "zandrelo/test_support/fake_sidecar.hpp"
#include "zandrelo/test_support/temp_folder.hpp"
#include "zandrelo/ner/sidecar_call.hpp"

namespace {

using namespace zandrelo;
using namespace zandrelo::ner::testing;
using namespace zandrelo::test_support;
using ner::NerError;
using Kind = NerError::Kind;
using std::chrono::milliseconds;

constexpr const char* kFake = kFakeNerSidecar;
// Passed as the last command-line argument, as CommandLineIsProgramScriptModel shows.
constexpr std::string_view kModel = "xx_ent_wiki_sm";
// For the fakes that hang or answer too late: they are stopped by it.
constexpr milliseconds kShortTimeout{3000};
// For every fake that answers: a loaded machine or a sanitizer build may need
// more than a second even for a short answer (8 MB takes longer still).
constexpr milliseconds kAnswerTimeout{15000};

// The variables the fake reads; clearing them around each test keeps one test's mode or answer
// from reaching the next.
const char* const kVariables[] = {"FAKE_NER_MODE", "FAKE_NER_ANSWER", "FAKE_NER_RECORD"};

class FakeSidecar : public ::testing::Test {
 protected:
  void SetUp() override {
    become_subreaper();
    for (const char* v : kVariables) ::unsetenv(v);
    ::setenv("FAKE_NER_RECORD", record_.path().c_str(), 1);
    // Counted before the call so TearDown can see whether a thread started by the call was still
    // alive after it returned.
    threads_before_ = thread_count();
    // The call itself must keep a write to a dead pipe from killing us.
    struct sigaction current {};
    ::sigaction(SIGPIPE, nullptr, &current);
    // If an earlier test had left SIGPIPE ignored, this would hide whether the call guards itself;
    // the assertion fails instead.
    ASSERT_EQ(current.sa_handler, SIG_DFL);
  }
  void TearDown() override {
    for (const char* v : kVariables) ::unsetenv(v);
    EXPECT_EQ(thread_count(), threads_before_) << "a thread outlived the call";
  }

  // The answer is always set, to empty when none is given, so a previous test's answer never
  // lingers.
  static void behave(const char* mode, std::string_view answer = {}) {
    ::setenv("FAKE_NER_MODE", mode, 1);
    ::setenv("FAKE_NER_ANSWER", std::string(answer).c_str(), 1);
  }
  void expect_nothing_left_of_call(int n = 0) const { expect_nothing_left(recorded_pids(record_.path(), n)); }
  // Reads the fake's record file named what_n, such as args_0 or input_0.
  std::string recorded(const char* what, int n = 0) const {
    return read_bytes(record_.path() / (std::string(what) + "_" + std::to_string(n)));
  }

  TempFolder record_;
  std::size_t threads_before_ = 0;
};

// The same system-category text that a spawn or write failure carries in ProcessSpawnFailed.
std::string os_text(int error) { return std::system_category().message(error); }

// ---------------------------------------------------------------------------
// Answers and behaviours, each with its result

constexpr std::string_view kText = "Mario Rossi abita a Roma.";
// Far more than a pipe buffer normally holds, so writing it blocks until the sidecar reads.
const std::string kMegabyte = "Mario Rossi " + std::string(1024 * 1024, 'x');

struct Case {
  std::string_view name;
  const char* mode;
  std::string_view answer;
  std::optional<NerError> error;  // "JSON non valido: " + answer when the text is "*"
  // hits is a lower bound, not an exact count.
  std::size_t hits = 0;
  const std::string* text = nullptr;  // kText when null

  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

// Duplicate members, a float offset and a negative offset are all rejected during parsing with the
// raw answer echoed. misc_out_of_range shows that an out-of-range MISC hit is dropped silently
// while the PER hit is kept. offset_beyond_text shows that an out-of-range LOC hit is an error. A
// non-zero exit after a valid answer still succeeds.
const Case kCases[] = {
    {"error_object", "answer", R"({"error":"modello mancante"})", NerError{Kind::SidecarError, "modello mancante"}},
    {"empty_output", "answer", "", NerError{Kind::InvalidOutput, "Output vuoto dal sidecar"}},
    {"not_utf8", "answer", "[\xFF]",
     NerError{Kind::InvalidOutput, "UTF-8 decode fallito: invalid utf-8 sequence of 1 bytes from index 1"}},
    {"white_space_only", "answer", " \n ", NerError{Kind::InvalidOutput, "Output non JSON riconoscibile"}},
    {"trailing_text", "answer", R"([{"text":"Roma","label":"LOC","start":20,"end":24}] ok)",
     NerError{Kind::InvalidOutput, "Output non JSON riconoscibile"}},
    {"duplicate_members", "answer", R"([{"text":"Roma","label":"LOC","start":20,"end":24,"end":24}])",
     NerError{Kind::InvalidOutput, "*"}},
    {"float_offset", "answer", R"([{"text":"Roma","label":"LOC","start":20.0,"end":24}])",
     NerError{Kind::InvalidOutput, "*"}},
    {"negative_offset", "answer", R"([{"text":"Roma","label":"LOC","start":-20,"end":24}])",
     NerError{Kind::InvalidOutput, "*"}},
    {"offset_beyond_text", "answer", R"([{"text":"Roma","label":"LOC","start":20,"end":99}])",
     NerError{Kind::InvalidOutput, "posizioni non valide: start 20, end 99 su un testo di 25 byte"}},
    {"misc_out_of_range", "answer",
     R"([{"text":"x","label":"MISC","start":3,"end":99},{"text":"Mario Rossi","label":"PER","start":0,"end":11}])",
     std::nullopt, 1},
    {"valid_answer_then_exit_1", "answer_exit1",
     R"([{"text":"Mario Rossi","label":"PER","start":0,"end":11},{"text":"Roma","label":"LOC","start":20,"end":24}])",
     std::nullopt, 2},
    {"answer_of_8_mb", "big", "", std::nullopt, 100000},
    // It ends without taking its input: the write fails, the call does not wait.
    {"exit_without_reading_1_mb", "exit_unread", "", NerError{Kind::ProcessSpawnFailed, os_text(EPIPE)}, 0,
     &kMegabyte},
};

class FakeSidecarCase : public FakeSidecar, public ::testing::WithParamInterface<Case> {};

TEST_P(FakeSidecarCase, GivesItsResultAndLeavesNothing) {
  const Case& c = GetParam();
  behave(c.mode, c.answer);
  // A null text pointer means kText.
  const std::string_view text = c.text != nullptr ? std::string_view(*c.text) : kText;
  const auto got = ner::run_ner_sidecar(text, kFake, "", kModel, kAnswerTimeout);
  if (c.error) {
    // The streamed size is only evaluated when got holds hits, which is when this assertion fails.
    ASSERT_FALSE(got) << "gave " << got->size() << " hits";
    NerError expected = *c.error;
    // The "*" marker expands to the prefix plus this case's own answer.
    if (expected.text == "*") expected.text = "JSON non valido: " + std::string(c.answer);
    EXPECT_EQ(got.error(), expected);
  } else {
    ASSERT_TRUE(got) << got.error().debug_text();
    EXPECT_GE(got->size(), c.hits);
    if (!got->empty()) {
      // A PER label becomes a PERSONA id, numbered from 0.
      EXPECT_EQ(got->front().id, "ner_PERSONA_0");
    }
  }
  // Whatever the outcome, no process recorded for the call may outlive it.
  expect_nothing_left_of_call();
}

INSTANTIATE_TEST_SUITE_P(All, FakeSidecarCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Sidecars that never finish: stopped at the deadline, their group killed

TEST_F(FakeSidecar, SleepingForEverTimesOut) {
  behave("sleep");
  const auto got = ner::run_ner_sidecar(kText, kFake, "", kModel, kShortTimeout);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error(), (NerError{Kind::Timeout, ""}));
  expect_nothing_left_of_call();
}

TEST_F(FakeSidecar, GrandchildHoldingStdoutTimesOutAndDies) {
  behave("grandchild");
  const auto got = ner::run_ner_sidecar(kText, kFake, "", kModel, kShortTimeout);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error(), (NerError{Kind::Timeout, ""}));
  const auto pids = recorded_pids(record_.path(), 0);
  // Checking the count first keeps expect_nothing_left from passing on a shorter list than the
  // processes that held stdout.
  ASSERT_EQ(pids.size(), 3u);
  expect_nothing_left(pids);
}

TEST_F(FakeSidecar, NeverReadingStdinTimesOut) {
  behave("never_read");
  // A megabyte of input to a sidecar that never reads blocks the write, and the deadline must
  // still end the call.
  const auto got = ner::run_ner_sidecar(kMegabyte, kFake, "", kModel, kShortTimeout);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error(), (NerError{Kind::Timeout, ""}));
  expect_nothing_left_of_call();
}

// However the sidecar ends, or does not, the call waits for just that and
// gives the error and the user's text it always gave.
TEST_F(FakeSidecar, EveryWayOfEndingGivesItsExactText) {
  struct Row {
    const char* name;
    const char* mode;
    std::string_view text;
    milliseconds timeout;
    NerError error;
    std::string_view message;
  };
  const Row rows[] = {
      {"never ends", "sleep", kText, kShortTimeout, {Kind::Timeout, ""}, "Il NER non ha risposto entro il timeout."},
      {"closes its output and runs on", "close_stdout", kText, kShortTimeout, {Kind::Timeout, ""},
       "Il NER non ha risposto entro il timeout."},
      // Nothing to write: its end, not a failed write, is what the call meets.
      {"exits at once", "exit_silent", "", kAnswerTimeout, {Kind::InvalidOutput, "Output vuoto dal sidecar"},
       "Output del NER non valido: Output vuoto dal sidecar"},
  };
  int call = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    behave(row.mode);
    const auto got = ner::run_ner_sidecar(row.text, kFake, "", kModel, row.timeout);
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error(), row.error);
    EXPECT_EQ(got.error().message(), row.message);
    // The fake numbers its runs in the record folder, so the nth row's pids are under call n.
    expect_nothing_left_of_call(call++);
  }
}

// ---------------------------------------------------------------------------
// What the sidecar is given

TEST_F(FakeSidecar, CommandLineIsProgramScriptModel) {
  behave("answer", "[]");
  ASSERT_TRUE(ner::run_ner_sidecar(kText, kFake, "/opt/ner/script.py", kModel, kAnswerTimeout));
  // Each argument is on its own line: program, script, model.
  EXPECT_EQ(recorded("args"), std::string(kFake) + "\n/opt/ner/script.py\nxx_ent_wiki_sm\n");
  EXPECT_EQ(recorded("input"), kText);
  expect_nothing_left_of_call();
}

TEST_F(FakeSidecar, OnlyStdioReachesTheSidecar) {
  // A descriptor the application left inheritable must not leak into it.
  const int leaky = ::open("/dev/null", O_RDONLY);
  ASSERT_GT(leaky, 2);
  behave("answer", "[]");
  ASSERT_TRUE(ner::run_ner_sidecar(kText, kFake, "", kModel, kAnswerTimeout));
  ::close(leaky);
  // An empty fds record means the child held no descriptor beyond stdio.
  EXPECT_EQ(recorded("fds"), "");
  // The child's stderr is /dev/null.
  EXPECT_EQ(recorded("stderr"), "/dev/null");
}

TEST_F(FakeSidecar, EmptyScriptIsNoArgument) {
  behave("answer", "[]");
  ASSERT_TRUE(ner::run_ner_sidecar(kText, kFake, "", "it_core_news_sm", kAnswerTimeout));
  // An empty script is left out altogether, so the model directly follows the program.
  EXPECT_EQ(recorded("args"), std::string(kFake) + "\nit_core_news_sm\n");
}

TEST_F(FakeSidecar, EmptyTextClosesInputAtOnce) {
  behave("answer", R"({"error":"testo vuoto"})");
  const auto got = ner::run_ner_sidecar("", kFake, "", kModel, kAnswerTimeout);
  ASSERT_FALSE(got);
  // The sidecar's error object is passed through as SidecarError, and its input record shows it
  // received nothing.
  EXPECT_EQ(got.error(), (NerError{Kind::SidecarError, "testo vuoto"}));
  EXPECT_EQ(recorded("input"), "");
}

// ---------------------------------------------------------------------------
// Programs that cannot start

TEST_F(FakeSidecar, ProgramThatCannotStart) {
  const auto missing = record_.path() / "assente";
  const auto not_executable = record_.path() / "zandrelo-ner";
  write_file(not_executable, kNoNamesProgram, 0644);
  const auto folder = record_.path() / "cartella";
  std::filesystem::create_directory(folder);

  struct Row {
    std::filesystem::path program;
    int error;
  };
  // A missing file gives ENOENT; a file without execute permission and a folder both give EACCES.
  for (const Row& row : {Row{missing, ENOENT}, Row{not_executable, EACCES}, Row{folder, EACCES}}) {
    SCOPED_TRACE(row.program.string());
    const auto got = ner::run_ner_sidecar(kText, row.program.string(), "", kModel, kShortTimeout);
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error(), (NerError{Kind::ProcessSpawnFailed, os_text(row.error)}));
    // errno is cleared so the check sees waitpid's own errno. ECHILD confirms that no child, not
    // even an unreaped one, was left by the failed start.
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
  }
}

TEST_F(FakeSidecar, NoDescriptorForTheInputPipe) {
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit none = saved;
  // With a limit of 3, only descriptors 0–2 can exist, so creating the input pipe fails.
  none.rlim_cur = 3;  // stdio only: pipe2 has no descriptor to give
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
  const auto got = ner::run_ner_sidecar(kText, kFake, "", kModel, kShortTimeout);
  // The limit is restored before any failing ASSERT could return early and leave the test process
  // without descriptors.
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
  ASSERT_FALSE(got);
  // This failure carries a fixed text, not the OS message.
  EXPECT_EQ(got.error(), (NerError{Kind::ProcessSpawnFailed, "Impossibile aprire stdin"}));
}

}  // namespace
