// Export of a 500-page text to PDF and DOCX, and extraction of a 200-page
// PDF. Prints time per run and the process's peak resident memory.
#include <benchmark/benchmark.h>

#include <string>

#include "zandrelo/export/export.hpp"
#include "zandrelo/extraction/extraction.hpp"

#include "peak_memory.hpp"

namespace {

using namespace zandrelo;

// About 50 lines of 80 characters fill an A4 page at 11 pt.
std::string pages_of_text(int pages) {
  // Each page is a "## Sezione n" heading, then twelve paragraphs and a two-item list, each block
  // ended by a blank line.
  std::string text;
  for (int p = 0; p < pages; ++p) {
    text += "## Sezione " + std::to_string(p + 1) + "\n\n";
    for (int k = 0; k < 12; ++k) {
      text += "Il sottoscritto [PERSONA_" + std::to_string(k + 1) +
              "], residente in [INDIRIZZO_1], dichiara di aver ricevuto la documentazione richiesta "
              "e di accettarne integralmente il contenuto, comprese le clausole relative al trattamento.\n\n";
    }
    text += "- prima voce dell'elenco\n- seconda voce dell'elenco\n\n";
  }
  return text;
}

export_::ExportDocument document(int pages) {
  // Integer arithmetic asks for 4% more sections than pages: document(500) builds 520 and
  // document(200) builds 208. The title holds one three-byte UTF-8 character.
  return {.title = "Relazione \xE2\x80\x94 Documento protetto", .blocks = export_::parse_export_text(pages_of_text(pages * 104 / 100))};
}

void BM_ExportPdf500Pages(benchmark::State& state) {
  const auto doc = document(500);
  std::size_t pages = 0;
  for (auto _ : state) {
    auto pdf = export_::render_pdf(doc);
    // layout_pdf runs inside the timed loop after render_pdf, so each iteration times both calls;
    // only the size of its result is kept.
    pages = export_::layout_pdf(doc).size();
    benchmark::DoNotOptimize(pdf);
  }
  // Holds the count from the last iteration.
  state.counters["pages"] = static_cast<double>(pages);
  // A process-wide peak with no reset here, so it can reflect earlier benchmarks in the same run.
  state.counters["peak_rss_MiB"] = bench::peak_resident_mib();
}
BENCHMARK(BM_ExportPdf500Pages)->Unit(benchmark::kMillisecond);

void BM_ExportDocx500Pages(benchmark::State& state) {
  const auto doc = document(500);
  for (auto _ : state) {
    auto docx = export_::render_docx(doc);
    benchmark::DoNotOptimize(docx);
  }
  state.counters["peak_rss_MiB"] = bench::peak_resident_mib();
}
BENCHMARK(BM_ExportDocx500Pages)->Unit(benchmark::kMillisecond);

void BM_ExtractPdf200Pages(benchmark::State& state) {
  const auto doc = document(200);
  // Rendered once outside the loop, so only extraction is timed.
  const auto pdf = export_::render_pdf(doc);
  std::uint64_t pages = 0;
  for (auto _ : state) {
    auto text = extraction::extract_document_bytes(*pdf, extraction::DocumentKind::Pdf);
    // A failed extraction leaves the count from an earlier iteration, or 0, and is not reported as
    // an error.
    if (text) pages = text->num_pages;
    benchmark::DoNotOptimize(text);
  }
  state.counters["pages"] = static_cast<double>(pages);
  state.counters["peak_rss_MiB"] = bench::peak_resident_mib();
}
BENCHMARK(BM_ExtractPdf200Pages)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
