// The rule engine over realistic Italian prose: 1 MB and 10 MB with about one
// identifier per 300 bytes, made by our own generator with a fixed seed (so
// every run searches the same text). Prints MB/s and the process's peak
// resident memory; growth from 1 to 10 MB should be linear.
//
// Also: the e-mail rule over 80 KB (and 160 KB) of letters with no "@", which
// must stay linear, and the greedy selection over many overlapping
// candidates, which must stay O(n log n).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "zandrelo/detection/engine.hpp"
#include "zandrelo/detection/rules.hpp"
#include "zandrelo/detection/selection.hpp"

#include "fixed_random.hpp"
#include "italian_prose.hpp"
#include "peak_memory.hpp"

namespace {

using namespace zandrelo;

using bench::italian_prose;

void BM_DetectWithRules(benchmark::State& state) {
  const std::string text = italian_prose(static_cast<std::size_t>(state.range(0)) << 20);
  std::size_t entities = 0;
  for (auto _ : state) {
    auto r = detection::detect_with_rules(text);
    entities = r.entities.size();
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["entities"] = static_cast<double>(entities);
  state.counters["peak_rss_MiB"] = bench::peak_resident_mib();
}
BENCHMARK(BM_DetectWithRules)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

// The telephone rule alone over the same prose, and over a text dense in
// the digits, dots and groups it looks at (dates, amounts, times, versions,
// numbers): its share of the engine's time.
void BM_Telefono(benchmark::State& state) {
  const std::string text = italian_prose(std::size_t{10} << 20);
  for (auto _ : state) {
    auto r = detection::detect_telefono(text);
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Telefono)->Unit(benchmark::kMillisecond);

void BM_TelefonoDenseDigits(benchmark::State& state) {
  std::string text;
  const std::size_t bytes = std::size_t{10} << 20;
  text.reserve(bytes + 200);
  while (text.size() < bytes)
    text += "il 12.03.2024 alle 10.30 versati 1.250.000 euro (v3.4.5.6), prot. n. 0012345/2024, "
            "CAP 20121, tel. 340.112.23.34 o (011) 859.6874; ";
  text.resize(bytes);
  for (auto _ : state) {
    auto r = detection::detect_telefono(text);
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TelefonoDenseDigits)->Unit(benchmark::kMillisecond);

// The engine over 10 MB of registry lines, every one with the cues of the
// personal-data rules (birth date and place, province, age, sex,
// citizenship): the cost of reading after each cue, not of finding it.
void BM_DetectPersonalDataLines(benchmark::State& state) {
  const std::string line =
      "Rossi Mario, nato a Sant'Angelo dei Lombardi (AV) il 3 maggio 1978, di anni 47, sesso M, "
      "cittadinanza italiana, residente in Provincia di Monza e della Brianza.\n";
  std::string text;
  const auto bytes = static_cast<std::size_t>(state.range(0)) << 20;
  while (text.size() + line.size() <= bytes) text += line;
  std::size_t entities = 0;
  for (auto _ : state) {
    auto r = detection::detect_with_rules(text);
    entities = r.entities.size();
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["entities"] = static_cast<double>(entities);
}
BENCHMARK(BM_DetectPersonalDataLines)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

// 10 MB of what a hostile or machine-made file holds: the engine must stay
// linear on each (compare the MB/s with the prose above).
void BM_DetectWithRulesOnMachineData(benchmark::State& state) {
  static constexpr std::string_view kUnits[] = {"password:", "ab:cd:ef:01:23:45::", "9f86d081884c7d659a2feaa0c55ad015",
                                                "1.2.3.4.5.6.7.8.9.", "c2stYWJjZGVm+/=="};
  const std::string_view unit = kUnits[static_cast<std::size_t>(state.range(0))];
  std::string text;
  text.reserve(10u << 20);
  while (text.size() < (10u << 20)) text.append(unit);
  for (auto _ : state) {
    auto r = detection::detect_with_rules(text);
    benchmark::DoNotOptimize(r);
  }
  state.SetLabel(std::string(unit));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DetectWithRulesOnMachineData)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EmailLettersWithoutAt(benchmark::State& state) {
  const std::string text(static_cast<std::size_t>(state.range(0)) << 10, 'a');
  for (auto _ : state) {
    auto r = detection::detect_email(text);
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["peak_rss_MiB"] = bench::peak_resident_mib();
}
BENCHMARK(BM_EmailLettersWithoutAt)->Arg(80)->Arg(160)->Unit(benchmark::kMillisecond);

// n candidates of 11 bytes starting every 4 bytes: each overlaps its
// neighbours and a third of them are kept, so comparing with every kept
// entity would grow with n squared. (The copy of the list is timed too.)
void BM_SelectOverlapping(benchmark::State& state) {
  const auto n = static_cast<std::uint64_t>(state.range(0));
  std::vector<records::DetectedEntity> ordered(n);
  for (std::uint64_t i = 0; i < n; ++i) {
    ordered[i].start = 4 * i;
    ordered[i].end = 4 * i + 11;
  }
  for (auto _ : state) {
    auto kept = detection::keep_non_overlapping(ordered);
    benchmark::DoNotOptimize(kept);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
}
BENCHMARK(BM_SelectOverlapping)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The rules that start from a cue, each alone over 10 MB of the same prose:
// together they should cost the engine about 1 ms per MB at most. Each call
// here also checks the text's UTF-8 and finds its runs of digits, which the
// engine does once for all the rules: subtract the house-number rule's time
// (nearly nothing else) to see what a rule adds.
void BM_CueRule(benchmark::State& state) {
  const std::string text = italian_prose(std::size_t{10} << 20);
  using Rule = detection::RuleResult (*)(std::string_view);
  constexpr std::array<Rule, 5> kRules = {&detection::detect_indirizzo, &detection::detect_numero_civico,
                                          &detection::detect_conto_corrente, &detection::detect_coordinate_bancarie,
                                          &detection::detect_importo};
  const Rule rule = kRules[static_cast<std::size_t>(state.range(0))];
  std::size_t entities = 0;
  for (auto _ : state) {
    auto r = rule(text);
    entities = r.entities.size();
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["entities"] = static_cast<double>(entities);
}
// 0 address, 1 house number, 2 account, 3 BIC, 4 sums.
BENCHMARK(BM_CueRule)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
