// Speed of zandrelo-ner: the application gives each sidecar call 20 s, and
// a 10 MB text must answer well within it (twice, with the second pass).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "corpus.hpp"
#include "zandrelo/ner_sidecar/ner_sidecar.hpp"

namespace {

namespace ner = zandrelo::ner_sidecar;

// The corpus's documents, repeated up to `bytes`.
std::string corpus_text(std::size_t bytes) {
  std::string error;
  const auto docs = zandrelo::bench::read_corpus(std::string(ZANDRELO_NER_CORPUS_DIR) + "/corpus.txt", error);
  std::string one;
  if (docs) {
    for (const auto& doc : *docs) one += doc.text + "\n\n";
  }
  if (one.empty()) one = "Il sig. Mario Rossi abita a Roma presso la Alfa S.r.l.\n";
  std::string text;
  text.reserve(bytes + one.size());
  while (text.size() < bytes) text += one;
  return text;
}

void BM_FindNames(benchmark::State& state) {
  const std::string text = corpus_text(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ner::find_names(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_FindNames)->Arg(100 << 10)->Arg(10 << 20)->UseRealTime()->Unit(benchmark::kMillisecond);

// The whole request: UTF-8 check, recognition and the JSON answer.
void BM_AnswerRequest(benchmark::State& state) {
  const std::string text = corpus_text(static_cast<std::size_t>(state.range(0)));
  const std::string_view model = "xx_ent_wiki_sm";
  for (auto _ : state) benchmark::DoNotOptimize(ner::answer_request({&model, 1}, text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_AnswerRequest)->Arg(10 << 20)->UseRealTime()->Unit(benchmark::kMillisecond);

// One run of the real program on `input_path` (its standard input), the
// answer thrown away; false when it could not be run. (Its peak memory is
// not the child's ru_maxrss here: that also holds this process's own, which
// a spawned child inherits; `/usr/bin/time -f %M zandrelo-ner m < text`
// measures it.)
bool run_program(const char* input_path) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input_path, O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char program[] = ZANDRELO_NER_PROGRAM;
  char model[] = "xx_ent_wiki_sm";
  char* argv[] = {program, model, nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid;
}

// A temporary file holding `text`, removed when done.
struct InputFile {
  std::string path;
  explicit InputFile(const std::string& text) {
    char name[] = "/tmp/bench_ner_XXXXXX";
    const int fd = mkstemp(name);
    path = name;
    if (fd < 0) return;
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = write(fd, text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    close(fd);
  }
  ~InputFile() { std::remove(path.c_str()); }
};

// The program's start and end on an empty text: what every call pays.
void BM_ProgramStartUp(benchmark::State& state) {
  for (auto _ : state) {
    if (!run_program("/dev/null")) state.SkipWithError("zandrelo-ner did not run");
  }
}
BENCHMARK(BM_ProgramStartUp)->UseRealTime()->Unit(benchmark::kMillisecond);

// The program on a whole text, from its start to its answer's end.
void BM_ProgramRequest(benchmark::State& state) {
  const std::string text = corpus_text(static_cast<std::size_t>(state.range(0)));
  const InputFile input(text);
  for (auto _ : state) {
    if (!run_program(input.path.c_str())) state.SkipWithError("zandrelo-ner did not run");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ProgramRequest)->Arg(1 << 10)->Arg(10 << 20)->Arg(50 << 20)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
