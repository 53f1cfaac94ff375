// The work bound of one search: the heaviest dictionary pattern of the
// regex layer's test table on a table of rows without punctuation, at 16, 64
// and 256 KiB, and 10 MiB. Before the bound, the time grew with the square of the text
// (37 s at 256 KiB); now the search ends once it has counted its budget
// (100 steps a byte), so the time grows with the text. Prints the steps
// counted, the budget and whether the search ended at it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "zandrelo/regex/regex.hpp"

namespace {

using namespace zandrelo;

std::string unpunctuated_rows(std::size_t bytes) {
  std::string out;
  while (out.size() < bytes - 2) out += "Mario Rossi via Roma 12 Milano\n";
  out.resize(bytes - 2);
  return out + "x.";
}

void BM_SiglaAfterAnyWords(benchmark::State& state) {
  const std::string text = unpunctuated_rows(static_cast<std::size_t>(state.range(0)) << 10);
  auto pattern = regex::Pattern::compile(R"(\b[\w\s]+ s\.r\.l\.)");
  if (!pattern) std::abort();
  regex::Work work;
  bool limit = false;
  for (auto _ : state) {
    auto found = pattern->find_all(text, &work);
    limit = !found && found.error() == regex::SearchError::LimitReached;
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["steps"] = static_cast<double>(work.steps);
  state.counters["budget"] = static_cast<double>(work.budget);
  state.counters["limit_reached"] = limit ? 1 : 0;
}
BENCHMARK(BM_SiglaAfterAnyWords)->Arg(16)->Arg(64)->Arg(256)->Arg(10240)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
