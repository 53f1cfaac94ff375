// Protection and restore over 10 MB of Italian prose with 30,000 entities
// (names, cities, e-mail addresses, codici fiscali, telephone numbers,
// IBANs), made by our own generator with a fixed seed:
//   - pseudonymise and anonymise the text;
//   - restore the protected text as a faithful answer (every placeholder
//     exact), and an answer in which 30 placeholders were rewritten as
//     "<LABEL_n>" and 30 dropped (each such entry needs a tolerant search of
//     the whole text);
//   - leak-scan the protected text, and the same text with a handful of
//     look-alike and invisible characters (normalisation and a second rule
//     scan, with its offset table).
// Prints MB/s of the input and, per benchmark, the resident memory before
// it ran (its inputs) and the peak while it ran. Run one benchmark per
// process (--benchmark_filter) for peaks that belong to it alone:
//   bench_protect --benchmark_filter=BM_RestoreFaithfulAnswer/
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "zandrelo/anonymization/anonymization.hpp"
#include "zandrelo/leak_scanner/leak_scanner.hpp"
#include "zandrelo/pseudonymization/pseudonymization.hpp"

#include "fixed_random.hpp"

namespace {

using namespace zandrelo;
using records::DetectedEntity;
using records::EntityCategory;

constexpr std::size_t kTextBytes = std::size_t{10} << 20;
constexpr std::size_t kEntities = 30'000;

using bench::Random;
using bench::capitals;
using bench::digits;

constexpr std::array<std::string_view, 40> kWords = {
    "il",       "la",        "della",     "contratto", "cliente",   "società",  "pagamento", "entro",
    "giorni",   "dalla",     "data",      "fattura",   "con",       "sede",     "legale",    "in",
    "via",      "presso",    "ufficio",   "richiesta", "documento", "allegato", "perché",    "però",
    "più",      "già",       "attività",  "qualità",   "è",         "pratica",  "sanitaria", "referto",
    "visita",   "secondo",   "quanto",    "previsto",  "dal",       "protezione", "dati",    "personali"};
constexpr std::array<std::string_view, 8> kFirst = {"Mario", "Giulia", "Luca",  "Francesca",
                                                    "Paolo", "Chiara", "Marco", "Elena"};
constexpr std::array<std::string_view, 8> kLast = {"Rossi", "Bianchi", "Esposito", "Ferrari",
                                                   "Romano", "Colombo", "Ricci", "Marino"};
constexpr std::array<std::string_view, 6> kCities = {"Roma", "Milano", "Napoli", "Torino", "Firenze", "Bologna"};


void entity_value(Random& r, std::string& out, EntityCategory& category) {
  switch (r.below(6)) {
    case 0:
      category = EntityCategory::NomeCompleto;
      out += r.pick(kFirst);
      out += ' ';
      out += r.pick(kLast);
      break;
    case 1:
      category = EntityCategory::Citta;
      out += r.pick(kCities);
      break;
    case 2:
      category = EntityCategory::Email;
      out += r.pick(kFirst);
      out += '.';
      out += r.pick(kLast);
      out += "@example.it";
      break;
    case 3:
      category = EntityCategory::CodiceFiscale;
      capitals(r, out, 6);
      digits(r, out, 2);
      capitals(r, out, 1);
      digits(r, out, 2);
      capitals(r, out, 1);
      digits(r, out, 3);
      capitals(r, out, 1);
      break;
    case 4:
      category = EntityCategory::Telefono;
      out += "06";
      digits(r, out, 8);
      break;
    default:
      category = EntityCategory::Iban;
      out += "IT";
      digits(r, out, 2);
      capitals(r, out, 1);
      digits(r, out, 22);
      break;
  }
}

struct Document {
  std::string text;
  std::vector<DetectedEntity> entities;
};

// 30,000 entities spread over 10 MB: one per 350 bytes on average.
const Document& document() {
  static const Document doc = [] {
    Random r(0x50524f54454354ULL);
    Document d;
    d.text.reserve(kTextBytes + 1024);
    d.entities.reserve(kEntities);
    const std::size_t spacing = kTextBytes / kEntities;
    std::size_t next_entity = spacing / 2;
    while (d.entities.size() < kEntities) {
      d.text += r.pick(kWords);
      d.text += r.below(12) == 0 ? ". " : " ";
      if (d.text.size() < next_entity) continue;
      DetectedEntity e;
      e.id = "e" + std::to_string(d.entities.size());
      e.start = d.text.size();
      entity_value(r, d.text, e.category);
      e.end = d.text.size();
      e.original_value = d.text.substr(e.start, e.end - e.start);
      d.entities.push_back(std::move(e));
      d.text += ' ';
      next_entity = d.text.size() + spacing / 2 + r.below(spacing);
    }
    while (d.text.size() < kTextBytes) {
      d.text += r.pick(kWords);
      d.text += ' ';
    }
    return d;
  }();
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

// The process peak resident memory, reset before each benchmark so that
// each reports its own (Linux: /proc/self/clear_refs "5" resets VmHWM).
// Freed heap pages go back first, or reusing them would hide the peak.
void reset_peak() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

double status_mib(std::string_view field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) != 0) continue;
    std::istringstream in(line.substr(field.size() + 1));
    double kib = 0;
    in >> kib;
    return kib / 1024.0;
  }
  return 0;
}

template <class Run>
void measure(benchmark::State& state, std::size_t input_bytes, Run run) {
  reset_peak();
  const double before = status_mib("VmRSS");
  for (auto _ : state) run();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input_bytes));
  state.counters["rss_before_MiB"] = before;
  state.counters["peak_MiB"] = status_mib("VmHWM");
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
