// Speed of zandrelo-ner: the application gives each sidecar call 20 s, and
// a 10 MB text must answer well within it (twice, with the second pass).
#include <benchmark/benchmark.h>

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
BENCHMARK(BM_FindNames)->Arg(100 << 10)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

// The whole request: UTF-8 check, recognition and the JSON answer.
void BM_AnswerRequest(benchmark::State& state) {
  const std::string text = corpus_text(static_cast<std::size_t>(state.range(0)));
  const std::string_view model = "xx_ent_wiki_sm";
  for (auto _ : state) benchmark::DoNotOptimize(ner::answer_request({&model, 1}, text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_AnswerRequest)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
