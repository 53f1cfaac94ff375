// The built program and its archive, run as the application runs them.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "zandrelo/test_support/temp_folder.hpp"

// Declared here so that posix_spawn can hand the test's own environment to the child.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace zandrelo;

struct Finished {
  std::string output;
  // Stays -1 when the spawn fails or the child ends without a normal exit, for example by a
  // signal.
  int exit_status = -1;
};

// Runs the program with `arguments`, the input from a file and the output
// to one; standard error goes to the null device, as the application does.
Finished run(const std::string& program, const std::vector<std::string>& arguments, const std::string& input) {
  const test_support::TempFolder dir;
  // The input is written to a file before the child starts, so the child can read all of it
  // however large it is, and the parent never has to feed a pipe while waiting.
  const fs::path in = dir.write("in.txt", input), out = dir / "out.txt";

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // These opens happen in the child only, on descriptors 0, 1 and 2 before the program starts; the
  // parent's descriptors are left as they are.
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  // Created with mode 0600 and truncated, so output from an earlier run cannot be mistaken for
  // this run's output.
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  // The program path is also argv[0]. The const_casts only meet posix_spawn's signature: the
  // strings outlive the call and are not written.
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  // exec requires the argument list to end with a null pointer.
  argv.push_back(nullptr);
  pid_t pid = 0;
  Finished result;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    // The exit code is taken only when the child exited normally; otherwise it stays -1.
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
    // Read after the wait, so the file holds everything the child wrote.
    result.output = test_support::read_bytes(out);
  }
  // Runs whether or not the spawn succeeded.
  posix_spawn_file_actions_destroy(&actions);
  return result;
}

struct ProgramCase {
  std::string_view name;
  std::vector<std::string> arguments;
  std::string input;
  std::string output;
  int exit_status;
};

// Lets googletest print a failing case by its name instead of dumping its fields.
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.name; }

class Program : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(Program, AnswersOnStandardOutput) {
  const ProgramCase& c = GetParam();
  const Finished r = run(ZANDRELO_NER_PROGRAM, c.arguments, c.input);
  EXPECT_EQ(r.output, c.output);
  EXPECT_EQ(r.exit_status, c.exit_status);
}

// The same requests as the in-process protocol tests, sent through the built binary. The model is
// the last argument. In "input_not_utf8" the offending byte comes after the four bytes of "Roma",
// so it is reported at offset 4.
const ProgramCase kProgramCases[] = {
    {.name = "names",
     .arguments = {"xx_ent_wiki_sm"},
     .input = "Il sig. Mario Rossi abita a Roma.",
     .output = "[{\"text\":\"Mario Rossi\",\"label\":\"PER\",\"start\":8,\"end\":19},"
               "{\"text\":\"Roma\",\"label\":\"LOC\",\"start\":28,\"end\":32}]\n",
     .exit_status = 0},
    {.name = "script_before_model",
     .arguments = {"/opt/ner/script.py", "it_core_news_sm"},
     .input = "",
     .output = "[]\n",
     .exit_status = 0},
    {.name = "missing_model", .arguments = {}, .input = "Roma", .output = "{\"error\":\"modello mancante\"}\n", .exit_status = 1},
    {.name = "input_not_utf8",
     .arguments = {"m"},
     .input = std::string("Roma\xFF", 5),
     .output = "{\"error\":\"testo in ingresso non UTF-8 valido (byte 4)\",\"model\":\"m\"}\n",
     .exit_status = 1},
    // A NUL is a character like any other: the input is read as bytes.
    {.name = "nul_byte_in_input",
     .arguments = {"m"},
     .input = std::string("a\0 Roma", 7),
     .output = "[{\"text\":\"Roma\",\"label\":\"LOC\",\"start\":3,\"end\":7}]\n",
     .exit_status = 0},
};

// Each case's name becomes the test's suffix, so names must be unique and usable as identifiers.
INSTANTIATE_TEST_SUITE_P(Sidecar, Program, ::testing::ValuesIn(kProgramCases),
                         [](const auto& info) { return std::string(info.param.name); });

// More than a pipe's buffer: the whole input is read before answering.
TEST(Program, ReadsALargeInputWhole) {
  std::string input;
  while (input.size() < (1u << 20)) input += "Il sig. Mario Rossi abita a Roma. ";
  const Finished r = run(ZANDRELO_NER_PROGRAM, {"xx_ent_wiki_sm"}, input);
  EXPECT_EQ(r.exit_status, 0);
  std::size_t hits = 0;
  // Each sentence holds one person, so each sentence must give exactly one "PER".
  for (std::size_t at = r.output.find("\"PER\""); at != std::string::npos; at = r.output.find("\"PER\"", at + 1)) ++hits;
  EXPECT_EQ(hits, input.size() / std::string("Il sig. Mario Rossi abita a Roma. ").size());
}

// The archive as the application finds it: a folder zandrelo-ner holding
// the program, and beside the archive its digest, 64 lower-case hex digits.
TEST(Archive, HoldsTheProgramInItsFolderAndHasItsDigestBeside) {
  const fs::path archive = ZANDRELO_NER_ARCHIVE;
  ASSERT_TRUE(fs::exists(archive)) << archive;
  const std::string digest = test_support::read_bytes(archive.string() + ".sha256");
  // 64 hex digits followed by one newline.
  ASSERT_EQ(digest.size(), 65u);
  EXPECT_EQ(digest.back(), '\n');
  for (std::size_t i = 0; i < 64; ++i) {
    EXPECT_TRUE((digest[i] >= '0' && digest[i] <= '9') || (digest[i] >= 'a' && digest[i] <= 'f')) << i;
  }

  const test_support::TempFolder dir;
  // Unpacked with the system tar, using the same run helper and an empty input.
  const Finished unpack = run("/bin/tar", {"-xzf", archive.string(), "-C", dir.path().string()}, "");
  ASSERT_EQ(unpack.exit_status, 0);
  const fs::path program = dir / "zandrelo-ner" / "zandrelo-ner";
  ASSERT_TRUE(fs::is_regular_file(program));
  // The owner's execute bit must survive packing and unpacking, or the application could not start
  // the program.
  EXPECT_NE(fs::status(program).permissions() & fs::perms::owner_exec, fs::perms::none);
  const Finished r = run(program.string(), {"xx_ent_wiki_sm"}, "a Roma");
  EXPECT_EQ(r.output, "[{\"text\":\"Roma\",\"label\":\"LOC\",\"start\":2,\"end\":6}]\n");

  const Finished sum = run("/usr/bin/sha256sum", {archive.string()}, "");
  ASSERT_EQ(sum.exit_status, 0);
  // sha256sum prints the digest first, so only the first 64 characters are compared with the
  // file's digest.
  EXPECT_EQ(sum.output.substr(0, 64), digest.substr(0, 64));
}

}  // namespace
