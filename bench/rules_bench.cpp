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
#include "peak_memory.hpp"

namespace {

using namespace zandrelo;

using bench::Random;
using bench::capitals;
using bench::digits;

constexpr std::array<std::string_view, 48> kWords = {
    "il",        "la",         "della",     "contratto", "cliente",    "società",   "pagamento", "entro",
    "giorni",    "dalla",      "data",      "fattura",   "con",        "sede",      "legale",    "in",
    "via",       "presso",     "ufficio",   "amministrazione", "richiesta", "documento", "allegato",
    "città",     "perché",     "però",      "più",       "già",        "attività",  "qualità",   "è",
    "pratica",   "sanitaria",  "medico",    "dottoressa", "referto",   "visita",    "secondo",   "quanto",
    "previsto",  "dal",        "regolamento", "europeo", "protezione", "dati",      "personali", "del",
    "signor"};
constexpr std::array<std::string_view, 8> kNames = {"Mario",  "Giulia", "Luca",    "Francesca",
                                                     "Rossi", "Bianchi", "Esposito", "Ferrari"};
constexpr std::array<std::string_view, 6> kCities = {"Roma", "Milano", "Napoli", "Torino", "Firenze", "Bologna"};


// One identifier of the kinds the rules look for, with some words around it.
void identifier(Random& r, std::string& out) {
  switch (r.below(9)) {
    case 0:
      out += "codice fiscale ";
      capitals(r, out, 6);
      digits(r, out, 2);
      capitals(r, out, 1);
      digits(r, out, 2);
      capitals(r, out, 1);
      digits(r, out, 3);
      capitals(r, out, 1);
      break;
    case 1:
      out += "P.IVA ";
      digits(r, out, 11);
      break;
    case 2:
      out += "IBAN IT";
      digits(r, out, 2);
      capitals(r, out, 1);
      digits(r, out, 22);
      break;
    case 3:
      out += "carta n. 4";
      digits(r, out, 15);
      break;
    case 4:
      out += "tel. +39 3";
      digits(r, out, 2);
      out += ' ';
      digits(r, out, 7);
      break;
    case 5:
      out += "tel. 06-";
      digits(r, out, 8);
      break;
    case 6:
      out += r.pick(kNames);
      out += '.';
      out += r.pick(kNames);
      out += "@example.it";
      break;
    case 7:
      out += "PEC studio";
      digits(r, out, 2);
      out += "@pec.avvocati.it";
      break;
    default:
      digits(r, out, 5);
      out += ' ';
      out += r.pick(kCities);
      break;
  }
}

std::string italian_prose(std::size_t bytes) {
  Random r(0x5a4e4452454c4fULL);
  std::string out;
  out.reserve(bytes + 400);
  std::size_t next_identifier = 150 + r.below(300);
  while (out.size() < bytes) {
    out += r.below(8) == 0 ? r.pick(kNames) : r.pick(kWords);
    if (out.size() >= next_identifier) {
      out += ' ';
      identifier(r, out);
      next_identifier = out.size() + 150 + r.below(300);  // about one per 300 bytes
    }
    out += r.below(12) == 0 ? ". " : (r.below(10) == 0 ? ", " : " ");
  }
  out.resize(bytes);
  // Never cut a character in two: drop a dangling lead or continuation byte.
  while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0x80) != 0) out.pop_back();
  return out;
}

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

}  // namespace

BENCHMARK_MAIN();
