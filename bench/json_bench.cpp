// Reading and writing a 10 MB JSON text of entities (the detection answer's
// shape). Prints bytes/s for each direction.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "zandrelo/json/value.hpp"
#include "zandrelo/json/writer.hpp"
#include "zandrelo/records/entity.hpp"

namespace {

using namespace zandrelo;

std::vector<records::DetectedEntity> make_entities(std::size_t target_bytes) {
  // The fixed seed gives the same entities on every run.
  std::mt19937_64 rng(42);
  const char* values[] = {"RSSMRA80A01H501U", "mario.rossi@example.it", "+39 333 1234567", "IT60X0542811101000000123456",
                          "Via Roma 12, 00100 Roma", "Caff\xC3\xA8 \"Bianchi\" S.r.l."};
  std::vector<records::DetectedEntity> out;
  std::size_t bytes = 0;
  std::uint64_t pos = 0;
  while (bytes < target_bytes) {
    records::DetectedEntity e;
    e.id = "rule_" + std::to_string(out.size());
    // A value in [0, kEntityCategoryCount) cast to the enum.
    e.category = static_cast<records::EntityCategory>(rng() % records::kEntityCategoryCount);
    e.original_value = values[rng() % std::size(values)];
    e.start = pos;
    e.end = pos + e.original_value.size();
    // The next entity starts 0 to 299 bytes after this one ends, so spans rise and never overlap.
    pos = e.end + rng() % 300;
    e.confidence = records::ConfidenceLevel::High;
    e.deterministically_validated = true;
    // About half the entities get a placeholder, numbered from 1 by position.
    if (rng() % 2) e.placeholder = "[CF_" + std::to_string(out.size() + 1) + "]";
    // Each entity adds a flat 230 to the estimate, not its real written size. For 10 << 20 =
    // 10485760 the loop stops at 45591 entities, since 45590 × 230 = 10485700 is still below the
    // target.
    bytes += 230;
    out.push_back(std::move(e));
  }
  return out;
}

std::string write_all(const std::vector<records::DetectedEntity>& entities) {
  std::string out;
  out.reserve(entities.size() * 256);
  json::ObjectWriter w(out);
  // The list is written as the value of the "entities" key; finish closes the enclosing object.
  records::write_record_list(std::span(entities), w.field("entities"));
  w.finish();
  return out;
}

const std::vector<records::DetectedEntity>& corpus() {
  // A function-local static, built on the first call and then shared by all three benchmarks.
  static const auto entities = make_entities(10 << 20);
  return entities;
}

void BM_WriteEntities(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto text = write_all(corpus());
    // Sums the real output size of every iteration, which SetBytesProcessed turns into bytes per
    // second.
    bytes += text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_WriteEntities)->Unit(benchmark::kMillisecond);

// Command arguments: the text becomes a value tree, then entity records.
void BM_ReadEntitiesFromValue(benchmark::State& state) {
  const std::string text = write_all(corpus());
  for (auto _ : state) {
    auto v = json::parse_value(text);
    // This path builds the full value tree first, then walks the "entities" array into records.
    auto list = records::DetectedEntity::list_from_json_value(v->find("entities")->as_array());
    benchmark::DoNotOptimize(list);
  }
  // The same text is parsed in each iteration, so bytes processed is the iteration count times its
  // size.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadEntitiesFromValue)->Unit(benchmark::kMillisecond);

// Files and mappings: records straight from the text, no value tree.
struct Answer {
  std::vector<records::DetectedEntity> entities;
  // The field table binds the JSON key "entities" to the member, so read_record_text can fill
  // Answer straight from the text.
  static constexpr records::FieldTable kFields{"struct Answer", records::field("entities", &Answer::entities)};
};

void BM_ReadEntitiesFromText(benchmark::State& state) {
  const std::string text = write_all(corpus());
  for (auto _ : state) {
    auto answer = records::read_record_text<Answer>(text);
    benchmark::DoNotOptimize(answer);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadEntitiesFromText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
