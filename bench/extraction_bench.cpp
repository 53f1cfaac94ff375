// OCR of scanned pages: one A4 page scanned at 200 dpi and read at 300 dpi,
// then a 20-page scan of such pages, each read whole. Prints seconds per
// page and the process's peak resident memory (one page at a time keeps it
// flat whatever the page count).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "fixtures.hpp"
#include "zandrelo/extraction/extraction.hpp"

#include "peak_memory.hpp"

namespace {

using namespace zandrelo;
namespace fx = extraction::testing;

// 48 lines of a letter in 11 pt fill an A4 page; a codice fiscale and an
// IBAN stand among them.
std::vector<std::string> letter_lines(int page) {
  std::vector<std::string> lines;
  for (int k = 0; k < 48; ++k) {
    if (k == 10) {
      lines.push_back("Il sottoscritto Mario Rossi, codice fiscale RSSMRA85T10A562S, pagina " + std::to_string(page));
    } else if (k == 20) {
      lines.push_back("chiede l'accredito sul conto IBAN IT60 X054 2811 1010 0000 0123 456 intestato a lui.");
    } else {
      lines.push_back("dichiara di aver ricevuto la documentazione richiesta e di accettarne il contenuto, riga " +
                      std::to_string(k + 1) + ".");
    }
  }
  return lines;
}

extraction::GreyImage scanned_a4(int page) {
  const std::string typed =
      fx::make_pdf_pages({{.content = fx::show_lines(letter_lines(page), 11, 842), .width_pt = 595, .height_pt = 842}});
  return fx::render_pdf_page(typed, 0, 200);
}

std::string scan_pdf(int pages) {
  std::vector<extraction::GreyImage> images;
  images.reserve(static_cast<std::size_t>(pages));
  for (int p = 0; p < pages; ++p) images.push_back(scanned_a4(p + 1));
  std::vector<fx::PdfPage> list;
  for (const auto& image : images) list.push_back({.scan = &image, .width_pt = 595, .height_pt = 842});
  return fx::make_pdf_pages(list);
}

void read_scan(benchmark::State& state, int pages) {
  const std::string pdf = scan_pdf(pages);
  zandrelo::bench::reset_peak();
  std::size_t text = 0;
  for (auto _ : state) {
    auto doc = extraction::extract_document_bytes(pdf, extraction::DocumentKind::Pdf);
    if (!doc) {
      state.SkipWithError(doc.error().message().c_str());
      return;
    }
    text = doc->text.size();
    benchmark::DoNotOptimize(doc);
  }
  state.counters["pages"] = pages;
  state.counters["text_bytes"] = static_cast<double>(text);
  state.counters["s_per_page"] = benchmark::Counter(static_cast<double>(pages) * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // The scan's own bytes are part of it: the PDF is held whole in memory.
  state.counters["peak_rss_mib"] = zandrelo::bench::status_mib("VmHWM");
  state.counters["pdf_mib"] = static_cast<double>(pdf.size()) / (1 << 20);
}

void BM_OcrOneA4Page(benchmark::State& state) { read_scan(state, 1); }
void BM_OcrTwentyPageScan(benchmark::State& state) { read_scan(state, 20); }

BENCHMARK(BM_OcrOneA4Page)->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(BM_OcrTwentyPageScan)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
