// The second pass of name recognition over a name-dense text in which every
// other sentence is written in capitals, at 1, 3 and 10 MB: the title-cased
// copy and the merge of the second call's hits into the first list (the
// sidecar's own time is bench_ner's). The hits come from our zandrelo-ner's
// recogniser, run in-process on the text and on the copy, as the two calls
// would give them. The time should grow with the text.
//
// BM_MergeBesideALongHit adds one first-pass hit that holds the second half
// of the text: an index that only knew the longest length then had to look
// at every entry before each hit of the first half.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fixed_random.hpp"
#include "zandrelo/ner/second_pass.hpp"
#include "zandrelo/ner/sidecar_call.hpp"
#include "zandrelo/ner_sidecar/ner_sidecar.hpp"

namespace {

using namespace zandrelo;
using bench::Random;

constexpr std::array<std::string_view, 8> kFirst = {"Mario", "Giulia", "Luca", "Francesca",
                                                   "Paolo", "Chiara", "Marco", "Elena"};
constexpr std::array<std::string_view, 8> kLast = {"Rossi", "Bianchi", "Esposito", "Ferrari",
                                                  "Romano", "Colombo", "Ricci", "Marino"};
constexpr std::array<std::string_view, 6> kCities = {"Roma", "Milano", "Napoli", "Torino", "Firenze", "Bologna"};

std::string upper_ascii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string name_dense_text(std::size_t bytes) {
  Random r(0x5345434f4e44ULL);
  std::string out;
  out.reserve(bytes + 200);
  bool capitals = false;
  while (out.size() < bytes) {
    std::string sentence = "Il sig. " + std::string(r.pick(kFirst)) + " " + std::string(r.pick(kLast)) +
                           " di " + std::string(r.pick(kCities)) + " incontra la dott.ssa " +
                           std::string(r.pick(kFirst)) + " " + std::string(r.pick(kLast)) + " a " +
                           std::string(r.pick(kCities)) + ". ";
    out += capitals ? upper_ascii(sentence) : sentence;
    capitals = !capitals;
  }
  return out;
}

std::vector<records::DetectedEntity> hits_of(std::string_view text) {
  const std::string_view model = "xx_ent_wiki_sm";
  const auto answer = ner_sidecar::answer_request(std::span(&model, 1), text);
  auto elements = ner::parse_sidecar_answer(answer.output);
  if (!elements) std::abort();
  auto hits = ner::entities_from_answer(*elements, text);
  if (!hits) std::abort();
  return std::move(*hits);
}

struct Inputs {
  std::string text;
  std::vector<records::DetectedEntity> first;
  std::vector<records::DetectedEntity> second;
};

Inputs inputs(std::size_t megabytes) {
  Inputs in;
  in.text = name_dense_text(megabytes * 1000 * 1000);
  in.first = hits_of(in.text);
  const auto copy = ner::title_case_upper_words(in.text);
  if (!copy) std::abort();
  in.second = hits_of(*copy);
  return in;
}

void BM_SecondPass(benchmark::State& state) {
  const Inputs in = inputs(static_cast<std::size_t>(state.range(0)));
  std::size_t kept = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto first = in.first;  // ner_detect moves the first call's list in
    state.ResumeTiming();
    const auto copy = ner::title_case_upper_words(in.text);
    benchmark::DoNotOptimize(copy);
    kept = ner::merge_second_pass(std::move(first), in.second, in.text).size();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.text.size()));
  state.counters["first_hits"] = static_cast<double>(in.first.size());
  state.counters["second_hits"] = static_cast<double>(in.second.size());
  state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_SecondPass)->Arg(1)->Arg(3)->Arg(10)->MinTime(2)->Unit(benchmark::kMillisecond);

void BM_TitleCaseOnly(benchmark::State& state) {
  const std::string text = name_dense_text(static_cast<std::size_t>(state.range(0)) * 1000 * 1000);
  for (auto _ : state) benchmark::DoNotOptimize(ner::title_case_upper_words(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TitleCaseOnly)->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_MergeBesideALongHit(benchmark::State& state) {
  Inputs in = inputs(static_cast<std::size_t>(state.range(0)));
  records::DetectedEntity half = in.first.front();
  half.start = in.text.size() / 2;
  half.end = in.text.size();
  in.first.push_back(half);
  std::size_t kept = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto first = in.first;
    state.ResumeTiming();
    kept = ner::merge_second_pass(std::move(first), in.second, in.text).size();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.text.size()));
  state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_MergeBesideALongHit)->Arg(1)->Arg(3)->Arg(10)->MinTime(2)->Unit(benchmark::kMillisecond);

}  // namespace

// Large blocks stay in the heap between iterations: on a virtual machine a
// fresh page costs microseconds, which would measure the machine and not
// the merge.
int main(int argc, char** argv) {
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
