// Dictionary matching over Italian prose: 10 dictionaries of 50 patterns
// each (word lists, codes, case-insensitive phrases, like the sector
// dictionaries), over 1 MB and 10 MB made by our own generator with a fixed
// seed, about one dictionary hit per 400 bytes. Prints MB/s and the
// process's peak resident memory; growth from 1 to 10 MB should be linear.
//
// Also: copying the ten compiled dictionaries into a fresh registry, which
// the detection command does on every run and which must not compile again;
// and each dictionary Zandrelo ships (resources/dictionaries/sources) over
// 256 KiB of table-like text (rows of codes, amounts, dates, register
// numbers) and over 256 KiB of prose, printing the time per pass.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "zandrelo/dictionaries/dictionaries.hpp"

#include "fixed_random.hpp"
#include "italian_prose.hpp"
#include "peak_memory.hpp"

namespace {

using namespace zandrelo;

using bench::Random;

constexpr std::array<std::string_view, 48> kWords = {
    "il",        "la",         "della",     "contratto", "cliente",    "società",   "pagamento", "entro",
    "giorni",    "dalla",      "data",      "fattura",   "con",        "sede",      "legale",    "in",
    "via",       "presso",     "ufficio",   "amministrazione", "richiesta", "documento", "allegato",
    "città",     "perché",     "però",      "più",       "già",        "attività",  "qualità",   "è",
    "pratica",   "sanitaria",  "medico",    "dottoressa", "referto",   "visita",    "secondo",   "quanto",
    "previsto",  "dal",        "regolamento", "europeo", "protezione", "dati",      "personali", "del",
    "signor"};

// Terms the word-list patterns look for; each dictionary's lists are
// distinct, so the prose meets every dictionary now and then.
constexpr std::array<std::string_view, 20> kTerms = {
    "diabete",   "ipertensione", "asma",      "insulina",   "metformina", "oncologia", "cardiologia",
    "anamnesi",  "decreto",      "sentenza",  "ricorso",    "tribunale",  "busta",     "paga",
    "matricola", "mansione",     "fideiussione", "mutuo",  "ipoteca",    "bonifico"};

std::string code_of(std::size_t dictionary, std::size_t pattern) {
  return "D" + std::to_string(dictionary) + "P" + std::to_string(pattern);
}

// Fifty patterns of a dictionary: a third word lists, a third codes, a third
// case-insensitive phrases with a number.
std::string dictionary_source(std::size_t d) {
  std::string patterns;
  for (std::size_t p = 0; p < 50; ++p) {
    std::string regex;
    std::string category;
    switch (p % 3) {
      case 0:
        regex = "\\\\b(?:" + std::string(kTerms[(d + p) % kTerms.size()]) + "|" +
                std::string(kTerms[(d * 7 + p) % kTerms.size()]) + code_of(d, p) + ")\\\\b";
        category = "Diagnosi";
        break;
      case 1:
        regex = "\\\\b" + code_of(d, p) + "-\\\\d{4,6}\\\\b";
        category = "NumeroPratica";
        break;
      default:
        regex = "(?i)\\\\bpratica\\\\s+" + code_of(d, p) + "\\\\s*n\\\\.?\\\\s*\\\\d+";
        category = "NumeroProtocollo";
        break;
    }
    if (p) patterns += ",";
    patterns += R"({"id":"p)" + std::to_string(p) + R"(","label":"","category":")" + category +
                R"(","regex":")" + regex + R"(","confidence":")" + (p % 2 ? "High" : "Low") + "\"}";
  }
  return R"({"id":"d)" + std::to_string(d) + R"(","name":"D","version":"1","language":"it","description":"",)"
         R"("patterns":[)" + patterns + "]}";
}

const std::vector<dictionaries::CompiledDictionary>& loaded() {
  static const std::vector<dictionaries::CompiledDictionary> all = [] {
    std::vector<dictionaries::CompiledDictionary> out;
    for (std::size_t d = 0; d < 10; ++d) {
      auto compiled = dictionaries::parse_dictionary_source(dictionary_source(d));
      if (!compiled) {
        std::fprintf(stderr, "%s\n", compiled.error().message().c_str());
        std::abort();
      }
      out.push_back(std::move(*compiled));
    }
    return out;
  }();
  return all;
}

dictionaries::DictionaryRegistry registry() {
  dictionaries::DictionaryRegistry r;
  for (const auto& d : loaded()) (void)dictionaries::register_dictionary(r, d);
  return r;
}

std::string prose(std::size_t bytes) {
  Random r(42);
  std::string out;
  out.reserve(bytes + 64);
  std::size_t next_hit = 400;
  while (out.size() < bytes) {
    out += kWords[r.below(kWords.size())];
    out += r.below(12) == 0 ? ". " : " ";
    if (out.size() >= next_hit) {
      const std::size_t d = r.below(10);
      const std::size_t p = r.below(50);
      switch (p % 3) {
        case 0: out += std::string(kTerms[(d + p) % kTerms.size()]) + " "; break;
        case 1: out += code_of(d, p) + "-" + std::to_string(10000 + r.below(90000)) + " "; break;
        default: out += "Pratica " + code_of(d, p) + " n. " + std::to_string(r.below(1000)) + " "; break;
      }
      next_hit += 300 + r.below(200);
    }
  }
  return out;
}

// Matches `text` once per iteration; the counters say what the last pass found
// and whether every pass completed.
void match_repeatedly(benchmark::State& state, const dictionaries::DictionaryRegistry& active,
                      const std::string& text) {
  std::size_t found = 0;
  bool complete = true;
  for (auto _ : state) {
    auto result = dictionaries::match_dictionary_patterns(active, text);
    found = result.entities.size();
    complete = complete && result.complete();
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["entities"] = static_cast<double>(found);
  state.counters["complete"] = complete ? 1 : 0;
}

void BM_MatchTenDictionaries(benchmark::State& state) {
  const std::string text = prose(static_cast<std::size_t>(state.range(0)) << 20);
  match_repeatedly(state, registry(), text);
  state.counters["peak_rss_MiB"] = bench::peak_resident_mib();
}
BENCHMARK(BM_MatchTenDictionaries)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_RegistryOfTenCopies(benchmark::State& state) {
  (void)loaded();
  for (auto _ : state) {
    auto r = registry();
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_RegistryOfTenCopies)->Unit(benchmark::kMicrosecond);

// ---- the shipped dictionaries -----------------------------------------

const std::filesystem::path kShipped = ZANDRELO_DICTIONARY_SOURCES;

dictionaries::CompiledDictionary shipped(const std::string& id) {
  std::ifstream in(kShipped / id / "contenuto.json", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  auto compiled = dictionaries::parse_dictionary_source(text.str());
  if (!compiled) {
    std::fprintf(stderr, "%s\n", compiled.error().message().c_str());
    std::abort();
  }
  return std::move(*compiled);
}

// Rows like those of a spreadsheet pasted into a document: the cue words and
// codes the dictionaries look for, near misses, numbers, dates and amounts.
std::string table_text(std::size_t bytes) {
  static constexpr std::array<std::string_view, 24> kCells = {
      "targa AB123CD", "AB 123 CD", "CA12345AB", "80380000012345678901", "R.G. n. 12345/2023",
      "n. 4567/22 R.G.N.R.", "Rep. n. 12345 Racc. n. 6789", "foglio 12 particella 345 sub 6", "mapp. 120",
      "prot. n. 2023/0012345", "pratica n. 456", "contratto n. 123/2021", "SDI M5UXCR1", "REA MI-1234567",
      "stipendio netto € 1.850,00", "ISEE 12.345,67 euro", "diabete mellito", "Tachipirina 1000 mg",
      "Ospedale San Raffaele di Milano", "12/03/2023", "1.234,56", "00100", "n. 12", "matricola 004512"};
  Random r(7);
  std::string out;
  out.reserve(bytes + 128);
  while (out.size() < bytes) {
    out += "| ";
    for (int c = 0; c < 6; ++c) {
      out += kCells[r.below(kCells.size())];
      out += " | ";
    }
    out += "\n";
  }
  out.resize(bytes);
  // Never cut inside a character: the cells and the prose are ASCII but for
  // the euro sign, so back off to the last line end.
  out.resize(out.rfind('\n') + 1);
  return out;
}

void BM_ShippedDictionary(benchmark::State& state, const std::string& id, bool table) {
  dictionaries::DictionaryRegistry r;
  (void)dictionaries::register_dictionary(r, shipped(id));
  match_repeatedly(state, r, table ? table_text(256 << 10) : bench::italian_prose(256 << 10));
}

std::vector<std::string> shipped_ids() {
  std::vector<std::string> ids;
  for (const auto& entry : std::filesystem::directory_iterator(kShipped)) {
    if (entry.is_directory()) ids.push_back(entry.path().filename().string());
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Every shipped dictionary active at once, as the application starts, over
// 10 MB of prose or of table rows: the figure a detection of a large
// document waits on.
void BM_ShippedTogether(benchmark::State& state, bool table) {
  dictionaries::DictionaryRegistry r;
  for (const std::string& id : shipped_ids()) (void)dictionaries::register_dictionary(r, shipped(id));
  // The scanner's database is built on the first search of a set of
  // patterns and kept: timed apart, once, as the first detection pays it.
  const auto built = std::chrono::steady_clock::now();
  dictionaries::prepare_dictionary_matching(r);
  state.counters["first_search_ms"] =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - built).count();
  match_repeatedly(state, r, table ? table_text(10 << 20) : bench::italian_prose(10 << 20));
}
BENCHMARK_CAPTURE(BM_ShippedTogether, tabella, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShippedTogether, prosa, false)->Unit(benchmark::kMillisecond);

const bool kShippedRegistered = [] {
  const std::vector<std::string> ids = shipped_ids();
  for (const std::string& id : ids) {
    for (const bool table : {true, false}) {
      benchmark::RegisterBenchmark(("BM_Shipped/" + id + (table ? "/tabella" : "/prosa")).c_str(),
                                   [id, table](benchmark::State& s) { BM_ShippedDictionary(s, id, table); })
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
