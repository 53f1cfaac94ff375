// The user's main road through the dispatcher, as the front end drives it:
// protect_text (pseudonymise, both encryptions, the session), scan_leak
// (the final check with the real zandrelo-ner, unpacked from this build's
// resources) and restore_response (from the encrypted mapping and from the
// session), on about 100 pages (300 KB) and on 10 MB of Italian prose with
// one entity per 300 bytes. JSON in and out is part of what is measured.
//
// Prints milliseconds, MB/s of the text and, per benchmark, the resident
// memory before it ran and the peak while it ran. Run one benchmark per
// process (--benchmark_filter) for peaks that belong to it alone:
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANDRELO_BENCH=ON
//   cmake --build build-bench --target bench_protection_flow
//   build-bench/bench/bench_protection_flow --benchmark_filter='BM_ScanLeak/307200'
// The final check of 100 pages should answer well under 200 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "entity_corpus.hpp"
#include "fakes.hpp"
#include "peak_memory.hpp"
#include "zandrelo/test_support/temp_folder.hpp"
#include "zandrelo/app/dispatcher.hpp"
#include "zandrelo/app/session_state.hpp"
#include "zandrelo/app/storage_state.hpp"
#include "zandrelo/dictionaries/dictionary_state.hpp"
#include "zandrelo/json/value.hpp"
#include "zandrelo/json/writer.hpp"

namespace {

using namespace zandrelo;

constexpr std::size_t kBytesPerEntity = 300;

std::string json_string(std::string_view text) {
  std::string out;
  json::write_json_string(text, out);
  return out;
}

// One application in a temporary folder: storage over the test fakes (no
// keyring is touched), the sessions on the system clocks, and the build's
// resources with the sidecar archive.
class Application {
 public:
  Application() {
    ::unsetenv("ZANDRELO_NER_PYTHON");
    ::unsetenv("ZANDRELO_NER_SCRIPT");
    storage_ = std::make_unique<app::StorageState>(app::StorageSetup{
        [this](std::string_view name) -> std::optional<std::string> {
          if (name == "ZANDRELO_DATA_DIR") return (dir_ / "dati").native();
          return std::nullopt;
        },
        credentials_, protection_, storage::system_file_system()});
    states_.storage = storage_.get();
    states_.sessions = &sessions_;
    // No dictionary loaded: the check asks the ones active, none here.
    states_.dictionaries = &dictionaries_;
    handle_.resources = ZANDRELO_BUILD_RESOURCES;
    handle_.application_data = dir_ / "applicazione";
  }

  app::Answer call(std::string_view command, const std::string& arguments) {
    return app::handle_command(command, arguments, handle_, states_);
  }

 private:
  test_support::TempFolder dir_;
  storage::testing::FakeCredentialStore credentials_;
  storage::testing::FakeDataProtection protection_;
  std::unique_ptr<app::StorageState> storage_;
  app::SessionState sessions_;
  dictionaries::DictionaryState dictionaries_;
  app::ManagedStates states_;
  app::AppHandle handle_;
};

Application& application() {
  static Application a;
  return a;
}

// A document of `bytes`, its protect_text arguments, and what protecting it
// gave once.
struct Case {
  std::size_t text_bytes = 0;
  std::size_t entities = 0;
  std::string protect_arguments;
  std::string protected_text;
  std::string scan_arguments;
  std::string restore_from_mapping;
  std::string restore_from_session;
  std::string error;
};

const json::Value* member(const json::Value& v, std::string_view key) { return v.is_object() ? v.find(key) : nullptr; }

Case make_case(std::size_t bytes) {
  Case c;
  const auto doc = bench::entity_document(0x464c4f57ULL + bytes, bytes, bytes / kBytesPerEntity);
  c.text_bytes = doc.text.size();
  c.entities = doc.entities.size();
  c.protect_arguments = R"({"text":)" + json_string(doc.text) + R"(,"entities":[)";
  for (std::size_t i = 0; i < doc.entities.size(); ++i) {
    if (i) c.protect_arguments += ',';
    doc.entities[i].to_json(c.protect_arguments);
  }
  c.protect_arguments += R"(],"mode":"pseudonymize"})";

  const app::Answer answer = application().call("protect_text", c.protect_arguments);
  const auto body = json::parse_value(answer.body);
  if (!answer.ok || !body) {
    c.error = "protect_text: " + answer.body;
    return c;
  }
  c.protected_text = member(*body, "protected_text")->as_string();
  const std::string& id = member(*body, "session_id")->as_string();
  const std::string& mapping = member(*body, "mapping_cifrato")->as_string();
  c.scan_arguments = R"({"protectedText":)" + json_string(c.protected_text) + "}";
  // The AI's answer: the protected text itself, every placeholder intact.
  const std::string common = R"({"responseText":)" + json_string(c.protected_text) + R"(,"sessionId":)" +
                             json_string(id) + R"(,"mappingCifrato":)";
  c.restore_from_mapping = common + json_string(mapping) + "}";
  c.restore_from_session = common + "null}";

  // The sidecar must have answered, or the check measured nothing of it.
  const app::Answer scan = application().call("scan_leak", c.scan_arguments);
  if (scan.body.find("ControlloIncompleto") != std::string::npos) c.error = "name recognition did not answer: " + scan.body;
  return c;
}

const Case& case_of(std::size_t bytes) {
  static std::map<std::size_t, Case> cases;
  auto found = cases.find(bytes);
  if (found == cases.end()) found = cases.emplace(bytes, make_case(bytes)).first;
  return found->second;
}

template <class Run>
void measure(benchmark::State& state, const Case& c, Run run) {
  if (!c.error.empty()) {
    state.SkipWithError(c.error.substr(0, 300).c_str());
    return;
  }
  bench::reset_peak();
  const double before = bench::status_mib("VmRSS");
  for (auto _ : state) run();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.text_bytes));
  state.counters["entities"] = static_cast<double>(c.entities);
  state.counters["rss_before_MiB"] = before;
  state.counters["peak_MiB"] = bench::status_mib("VmHWM");
  state.counters["process_peak_MiB"] = bench::peak_resident_mib();
}

void expect_ok(benchmark::State& state, const app::Answer& answer) {
  if (!answer.ok) state.SkipWithError(answer.body.substr(0, 300).c_str());
}

void BM_ProtectText(benchmark::State& state) {
  const Case& c = case_of(static_cast<std::size_t>(state.range(0)));
  measure(state, c, [&] {
    const app::Answer a = application().call("protect_text", c.protect_arguments);
    expect_ok(state, a);
    benchmark::DoNotOptimize(a);
    // Each protection leaves a session; let it go outside the timing.
    state.PauseTiming();
    const auto body = json::parse_value(a.body);
    if (body && member(*body, "session_id")) {
      (void)application().call("discard_session",
                               R"({"sessionId":)" + json_string(member(*body, "session_id")->as_string()) + "}");
    }
    state.ResumeTiming();
  });
}

void BM_ScanLeak(benchmark::State& state) {
  const Case& c = case_of(static_cast<std::size_t>(state.range(0)));
  measure(state, c, [&] {
    const app::Answer a = application().call("scan_leak", c.scan_arguments);
    expect_ok(state, a);
    benchmark::DoNotOptimize(a);
  });
}

void BM_RestoreFromEncryptedMapping(benchmark::State& state) {
  const Case& c = case_of(static_cast<std::size_t>(state.range(0)));
  measure(state, c, [&] {
    const app::Answer a = application().call("restore_response", c.restore_from_mapping);
    expect_ok(state, a);
    benchmark::DoNotOptimize(a);
  });
}

void BM_RestoreFromSession(benchmark::State& state) {
  const Case& c = case_of(static_cast<std::size_t>(state.range(0)));
  measure(state, c, [&] {
    const app::Answer a = application().call("restore_response", c.restore_from_session);
    expect_ok(state, a);
    benchmark::DoNotOptimize(a);
  });
}

// Protect, check, restore: one piece of work from the user's side.
void BM_WholeRoad(benchmark::State& state) {
  const Case& c = case_of(static_cast<std::size_t>(state.range(0)));
  measure(state, c, [&] {
    const app::Answer p = application().call("protect_text", c.protect_arguments);
    const auto body = json::parse_value(p.body);
    if (!p.ok || !body) {
      state.SkipWithError("protect_text failed");
      return;
    }
    const std::string& text = member(*body, "protected_text")->as_string();
    const std::string& id = member(*body, "session_id")->as_string();
    const app::Answer s = application().call("scan_leak", R"({"protectedText":)" + json_string(text) + "}");
    const app::Answer r = application().call(
        "restore_response", R"({"responseText":)" + json_string(text) + R"(,"sessionId":)" + json_string(id) +
                                R"(,"mappingCifrato":)" + json_string(member(*body, "mapping_cifrato")->as_string()) +
                                "}");
    expect_ok(state, s);
    expect_ok(state, r);
    benchmark::DoNotOptimize(r);
    state.PauseTiming();
    (void)application().call("discard_session", R"({"sessionId":)" + json_string(id) + "}");
    state.ResumeTiming();
  });
}

constexpr std::int64_t kHundredPages = 300 << 10;
constexpr std::int64_t kTenMegabytes = 10 << 20;

BENCHMARK(BM_ProtectText)->Arg(kHundredPages)->Arg(kTenMegabytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScanLeak)->Arg(kHundredPages)->Arg(kTenMegabytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RestoreFromEncryptedMapping)
    ->Arg(kHundredPages)
    ->Arg(kTenMegabytes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RestoreFromSession)->Arg(kHundredPages)->Arg(kTenMegabytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WholeRoad)->Arg(kHundredPages)->Arg(kTenMegabytes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
