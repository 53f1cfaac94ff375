// list_documents through the dispatcher over an archive of 5,000 stored
// documents of 64 KB each (about 320 MB of encrypted texts): the list
// answers the records without their texts, so it should take well under
// 200 ms whatever the documents hold. open_stored_document of one of them
// for comparison. Prints milliseconds, the answer's size and the peak
// resident memory.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANDRELO_BENCH=ON
//   cmake --build build-bench --target bench_archive && build-bench/bench/bench_archive
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench_storage.hpp"
#include "peak_memory.hpp"
#include "zandrelo/app/dispatcher.hpp"
#include "zandrelo/app/storage_state.hpp"
#include "zandrelo/json/writer.hpp"
#include "zandrelo/test_support/temp_folder.hpp"

namespace {

using namespace zandrelo;
namespace fs = std::filesystem;

constexpr int kDocuments = 5000;

struct Archive {
  BenchStorage store;
  app::ManagedStates states;
  app::AppHandle handle;

  Archive() {
    states = {store.storage.get(), nullptr, nullptr};
    std::string text(64 * 1024, 'x');
    for (int i = 0; i < kDocuments; ++i) {
      std::string id = "doc" + std::to_string(i);
      std::string args = R"({"doc":{"id":")" + id + R"(","nome":"Documento )" + std::to_string(i) +
                         R"(","stato":"Protetto","creato_il":"2026-03-01T10:00:00Z","modificato_il":"2026-03-01T10:)" +
                         std::to_string(10 + i % 50) + R"(:00Z","lingua_analisi":"it","dizionari":["sanita"],)"
                         R"("num_pagine":20,"pagine_stimate":false,"testo_originale":)";
      json::write_json_string(text, args);
      args += R"(,"testo_protetto":)";
      json::write_json_string(text, args);
      args += "}}";
      (void)app::handle_command("save_document", args, handle, states);
    }
  }
};

Archive& archive() {
  static Archive a;
  return a;
}

void BM_ListDocuments(benchmark::State& state) {
  auto& a = archive();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto answer = app::handle_command("list_documents", "{}", a.handle, a.states);
    bytes = answer.body.size();
    benchmark::DoNotOptimize(answer);
  }
  state.counters["answer_KB"] = static_cast<double>(bytes) / 1024.0;
  state.counters["peak_MiB"] = bench::peak_resident_mib();
}
BENCHMARK(BM_ListDocuments)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenOneDocument(benchmark::State& state) {
  auto& a = archive();
  for (auto _ : state) {
    const auto answer = app::handle_command("open_stored_document", R"({"id":"doc2500"})", a.handle, a.states);
    benchmark::DoNotOptimize(answer);
  }
}
BENCHMARK(BM_OpenOneDocument)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
