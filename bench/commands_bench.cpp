// detect_entities through the dispatcher, as the window calls it: a 300 KB
// text (about 100 pages) and 10 MB of Italian prose, with three signed
// dictionaries, a personal vocabulary of five terms and the real
// zandrelo-ner of this build tree (unpacked once into a temporary
// application-data folder). Prints milliseconds, MB/s and the process's
// peak resident memory; a 100-page document should be answered well under
// 200 ms.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANDRELO_BENCH=ON
//   cmake --build build-bench --target bench_commands zandrelo_ner_archive && build-bench/bench/bench_commands
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "bench_storage.hpp"
#include "zandrelo/test_support/temp_folder.hpp"
#include "zandrelo/app/dispatcher.hpp"
#include "zandrelo/app/setup.hpp"
#include "zandrelo/app/storage_state.hpp"
#include "zandrelo/crypto/crypto.hpp"
#include "zandrelo/dictionaries/dictionary_state.hpp"
#include "zandrelo/dictionaries/package.hpp"
#include "zandrelo/json/writer.hpp"

#include "italian_prose.hpp"
#include "peak_memory.hpp"

namespace {

using namespace zandrelo;
namespace fs = std::filesystem;

// One pattern of a test dictionary; source_of writes its id, category and regex into the
// dictionary's JSON source.
struct Pattern {
  std::string_view id, category, regex;
};

// Sector-dictionary-like patterns over words the prose holds.
const std::array<std::array<Pattern, 3>, 3> kDictionaries = {{
    {{{"referto", "Diagnosi", R"(\breferto\b)"},
      {"visita", "Trattamento", R"(\bvisita\s+(?:medica|del)\b)"},
      {"pratica", "NumeroPratica", R"((?i)\bpratica\s+sanitaria\b)"}}},
    {{{"regolamento", "NumeroProcedimento", R"(\bregolamento\s+europeo\b)"},
      {"protezione", "NumeroSentenza", R"(\bprotezione\s+dei\s+dati\b)"},
      {"allegato", "Repertorio", R"(\ballegato\s+\w+)"}}},
    {{{"ufficio", "Ruolo", R"(\bufficio\b)"},
      {"amministrazione", "DatoreLavoro", R"(\bamministrazione\b)"},
      {"cliente", "Cliente", R"(\bcliente\s+(?:Mario|Giulia|Luca))"}}},
}};

// Builds dictionary d's source from kDictionaries[d]: for d = 1 the id is "settore1" and the name
// "Settore 1". Each regex goes through write_json_string because the patterns hold backslashes and
// quotes that a plain concatenation would leave unescaped. Every pattern is given High confidence.
std::string source_of(std::size_t d) {
  const std::string id = "settore" + std::to_string(d);
  std::string out = R"({"id":")" + id + R"(","name":"Settore )" + std::to_string(d) +
                    R"(","version":"1.0.0","language":"it","description":"","patterns":[)";
  for (std::size_t p = 0; p < kDictionaries[d].size(); ++p) {
    // A comma goes before every pattern except the first, so the array stays valid JSON.
    if (p) out += ",";
    out += R"({"id":")" + std::string(kDictionaries[d][p].id) + R"(","label":"","category":")" +
           std::string(kDictionaries[d][p].category) + R"(","regex":)";
    json::write_json_string(kDictionaries[d][p].regex, out);
    out += R"(,"confidence":"High"})";
  }
  return out + "]}";
}

// Wraps source_of(d) in a signed package. contenuto must be filled before its fingerprint is
// taken. The signature is computed last, over the Dictionaries signing message built from the
// package's canonical manifest bytes as they stand at that point.
std::string package_text(std::size_t d, const crypto::Ed25519KeyPair& keys) {
  records::PacchettoDizionario p;
  auto& m = p.manifest;
  m.versione_formato = 1;
  m.id = "settore" + std::to_string(d);
  m.nome = "Settore " + std::to_string(d);
  m.versione = "1.0.0";
  m.lingua = "it";
  m.settore = "prova";
  m.pubblicato_il = "2026-01-15";
  m.app_minima = "0.1.0";
  m.licenza = "CC-BY-4.0";
  p.contenuto = source_of(d);
  m.impronta_contenuto = dictionaries::content_fingerprint(p.contenuto);
  const auto message =
      crypto::signing_message(crypto::SigningContext::Dictionaries, dictionaries::canonical_manifest_bytes(p));
  p.firma = crypto::hex_encode(*crypto::ed25519_sign(keys.seed, message));
  std::string out;
  p.to_json(out);
  return out;
}

// One application, set up once for every run.
struct Application {
  // store is declared first, so it is built before states takes its storage pointer in the
  // constructor.
  BenchStorage store;
  dictionaries::DictionaryState dictionaries;
  app::ManagedStates states;
  app::AppHandle handle;

  Application() {
    // Gives the storage and the dictionary state to the dispatcher; the third state is left null.
    states = {store.storage.get(), &dictionaries, nullptr};
    handle.resources = fs::path(ZANDRELO_BUILD_RESOURCES);
    handle.application_data = store.dir.path() / "applicazione";

    const auto keys = crypto::ed25519_keypair();
    // Writes the three signed packages as settore0.pkg.json to settore2.pkg.json in a folder of
    // the temporary tree.
    fs::create_directories(store.dir.path() / "dizionari");
    for (std::size_t d = 0; d < kDictionaries.size(); ++d) {
      test_support::write_bytes(store.dir.path() / "dizionari" / ("settore" + std::to_string(d) + ".pkg.json"),
                                    package_text(d, *keys));
    }
    ::setenv("ZANDRELO_DICTIONARIES_DIR", (store.dir.path() / "dizionari").c_str(), 1);
    ::unsetenv("ZANDRELO_NER_PYTHON");
    ::unsetenv("ZANDRELO_NER_SCRIPT");
    // Only the freshly generated public key is trusted, and it pairs with the seed that signed the
    // packages.
    const std::array<crypto::Ed25519PublicKey, 1> trusted{keys->public_key};
    app::setup_app(handle, states, trusted);  // its lines go to stderr, as at start-up

    // Each term is added through the dispatcher as a whole-word Cognome entry. A failure is
    // printed and setup goes on with the remaining terms.
    for (std::string_view term : {"Ferrari", "Esposito", "studio legale", "Milano", "dottoressa Bianchi"}) {
      std::string args = R"({"voce":{"termine":)";
      json::write_json_string(term, args);
      args += R"(,"alias":[],"categoria":"Cognome","lingua":"it","priorita":0,"parola_intera":true,)"
              R"("provenienza":"Manuale"}})";
      const auto added = app::handle_command("add_vocabulary_term", args, handle, states);
      if (!added.ok) std::fprintf(stderr, "add_vocabulary_term: %s\n", added.body.c_str());
    }
  }
};

// A function-local static, so the costly setup runs on the first call only and every benchmark
// after it shares the same application.
Application& application() {
  static Application a;
  return a;
}

void BM_DetectEntities(benchmark::State& state) {
  Application& a = application();
  // state.range(0) is in KiB: 300 << 10 gives 307,200 bytes, and 10 << 10 = 10,240 gives
  // 10,485,760 bytes.
  const std::string text = bench::italian_prose(static_cast<std::size_t>(state.range(0)) << 10);
  std::string args = R"({"text":)";
  json::write_json_string(text, args);
  args += "}";
  // Declared outside the loop so that the last answer can be checked after timing.
  app::Answer answer;
  for (auto _ : state) {
    answer = app::handle_command("detect_entities", args, a.handle, a.states);
    benchmark::DoNotOptimize(answer);
  }
  // Checked after the timed loop so the checks cost nothing per iteration. A failed answer, or an
  // answer without "ner_ran":true, marks the run as skipped rather than reporting a time.
  if (!answer.ok) state.SkipWithError(answer.body.c_str());
  if (answer.body.find(R"("ner_ran":true)") == std::string::npos) {
    state.SkipWithError("name recognition did not run (build the zandrelo_ner_archive target)");
  }
  // Total bytes over all iterations, from which the library reports MB/s.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["answer_MB"] = static_cast<double>(answer.body.size()) / 1e6;
  state.counters["peak_rss_MiB"] = bench::peak_resident_mib();
}
// 300 KB, about 100 pages; then 10 MB.
BENCHMARK(BM_DetectEntities)->Arg(300)->Arg(10 << 10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
