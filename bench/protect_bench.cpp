// Protection and restore over 10 MB of Italian prose with 50,000 entities
// (names, cities, e-mail addresses, codici fiscali, telephone numbers,
// IBANs), made by our own generator with a fixed seed:
//   - pseudonymise and anonymise the text, and a text with 35,000 entities
//     of 5,000 distinct values (one placeholder per value);
//   - restore the protected text as a faithful answer (every placeholder
//     exact), and an answer in which 30 placeholders were rewritten as
//     "<LABEL_n>" and 30 dropped (found in the same one pass);
//   - leak-scan the protected text, and the same text with a handful of
//     look-alike and invisible characters (normalisation and a second rule
//     scan, with its offset table).
// Prints MB/s of the input and, per benchmark, the resident memory before
// it ran (its inputs) and the peak while it ran. Run one benchmark per
// process (--benchmark_filter) for peaks that belong to it alone:
//   bench_protect --benchmark_filter=BM_RestoreFaithfulAnswer/
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "zandrelo/anonymization/anonymization.hpp"
#include "zandrelo/leak_scanner/leak_scanner.hpp"
#include "zandrelo/pseudonymization/pseudonymization.hpp"

#include "entity_corpus.hpp"
#include "peak_memory.hpp"

namespace {

using namespace zandrelo;
using records::DetectedEntity;
using records::EntityCategory;

constexpr std::size_t kTextBytes = std::size_t{10} << 20;
constexpr std::size_t kEntities = 50'000;

using Document = bench::EntityDocument;

// 50,000 entities spread over 10 MB: one per 210 bytes on average.
const Document& document() {
  static const Document doc = bench::entity_document(0x50524f54454354ULL, kTextBytes, kEntities);
  return doc;
}

// 35,000 entities naming 5,000 values again and again.
const Document& repeating_document() {
  static const Document doc = bench::entity_document(0x5245504541544544ULL, kTextBytes, 35'000, 5'000);
  return doc;
}

const pseudonymization::PseudonymisedText& protection() {
  static const auto p = pseudonymization::pseudonymise_text(document().text, document().entities);
  return p;
}

// The protected text with 30 placeholders written "<LABEL_n>" and 30
// removed, spread over the mapping (and so over the text).
const std::string& altered_answer() {
  static const std::string answer = [] {
    std::string text = protection().protected_text;
    const auto& entries = protection().mapping.mappings;
    const std::size_t step = entries.size() / 60;
    for (std::size_t k = 0; k < 60; ++k) {
      const std::string& placeholder = entries[k * step + step / 2].placeholder;
      const std::size_t at = text.find(placeholder);
      if (at == std::string::npos) continue;
      const std::string inner = placeholder.substr(1, placeholder.size() - 2);
      text.replace(at, placeholder.size(), k % 2 == 0 ? "<" + inner + ">" : std::string("(omesso)"));
    }
    return text;
  }();
  return answer;
}

// The protected text with a Cyrillic capital, a zero width space and a
// no-break space every megabyte.
const std::string& look_alike_text() {
  static const std::string text = [] {
    std::string t = protection().protected_text;
    for (std::size_t at = std::size_t{1} << 20; at + 8 < t.size(); at += std::size_t{1} << 20) {
      while (at < t.size() && (static_cast<unsigned char>(t[at]) & 0xC0) == 0x80) ++at;
      t.insert(at, "\u0410\u200B\u00A0");
    }
    return t;
  }();
  return text;
}

template <class Run>
void measure(benchmark::State& state, std::size_t input_bytes, Run run) {
  bench::reset_peak();
  const double before = bench::status_mib("VmRSS");
  for (auto _ : state) run();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input_bytes));
  state.counters["rss_before_MiB"] = before;
  state.counters["peak_MiB"] = bench::status_mib("VmHWM");
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["process_peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
}

void BM_Pseudonymise(benchmark::State& state) {
  const Document& d = document();
  std::size_t entries = 0;
  measure(state, d.text.size(), [&] {
    auto p = pseudonymization::pseudonymise_text(d.text, d.entities);
    entries = p.mapping.mappings.size();
    benchmark::DoNotOptimize(p);
  });
  state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_Pseudonymise)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PseudonymiseRepeatedValues(benchmark::State& state) {
  const Document& d = repeating_document();
  std::size_t entries = 0;
  measure(state, d.text.size(), [&] {
    auto p = pseudonymization::pseudonymise_text(d.text, d.entities);
    entries = p.mapping.mappings.size();
    benchmark::DoNotOptimize(p);
  });
  state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_PseudonymiseRepeatedValues)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Anonymise(benchmark::State& state) {
  const Document& d = document();
  measure(state, d.text.size(), [&] {
    auto text = anonymization::anonymise_text(d.text, d.entities);
    benchmark::DoNotOptimize(text);
  });
}
BENCHMARK(BM_Anonymise)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RestoreFaithfulAnswer(benchmark::State& state) {
  const auto& p = protection();
  std::uint64_t restored = 0;
  measure(state, p.protected_text.size(), [&] {
    auto r = pseudonymization::restore_placeholders(p.protected_text, p.mapping);
    restored = r.restored;
    benchmark::DoNotOptimize(r);
  });
  state.counters["restored"] = static_cast<double>(restored);
}
BENCHMARK(BM_RestoreFaithfulAnswer)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RestoreAlteredAnswer(benchmark::State& state) {
  const auto& p = protection();
  const std::string& answer = altered_answer();
  pseudonymization::RestoreOutcome last;
  measure(state, answer.size(), [&] {
    last = pseudonymization::restore_placeholders(answer, p.mapping);
    benchmark::DoNotOptimize(last);
  });
  state.counters["restored"] = static_cast<double>(last.restored);
  state.counters["altered"] = static_cast<double>(last.altered.size());
  state.counters["missing"] = static_cast<double>(last.missing.size());
}
BENCHMARK(BM_RestoreAlteredAnswer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_LeakScanProtected(benchmark::State& state) {
  const std::string& text = protection().protected_text;
  std::size_t findings = 0;
  measure(state, text.size(), [&] {
    auto r = leak_scanner::scan_text_for_leaks(text);
    findings = r.findings.size();
    benchmark::DoNotOptimize(r);
  });
  state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_LeakScanProtected)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LeakScanLookAlikes(benchmark::State& state) {
  const std::string& text = look_alike_text();
  std::size_t findings = 0;
  measure(state, text.size(), [&] {
    auto r = leak_scanner::scan_text_for_leaks(text);
    findings = r.findings.size();
    benchmark::DoNotOptimize(r);
  });
  state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_LeakScanLookAlikes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
