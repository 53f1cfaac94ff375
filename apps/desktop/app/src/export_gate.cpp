// The export gate: the final check over everything that will be written,
// then the format, then the writer.
#include "zandrelo/app/export_gate.hpp"

#include <filesystem>
#include <optional>

#include "zandrelo/app/detection_sources.hpp"
#include "zandrelo/export/docx_in_place.hpp"
#include "zandrelo/extraction/docx_source.hpp"
#include "zandrelo/extraction/extraction.hpp"
#include "zandrelo/files/regular_file.hpp"
#include "zandrelo/pipeline/final_check.hpp"

namespace zandrelo::app {
namespace {

std::optional<export_::ExportFormat> format_named(std::string_view format) {
  if (format == "pdf") return export_::ExportFormat::Pdf;
  if (format == "docx") return export_::ExportFormat::Docx;
  return std::nullopt;
}

constexpr std::string_view kMissingPlaceholderText = "Manca il segnaposto di un dato da proteggere";

tl::unexpected<ExportGateError> original_refused(std::string text) {
  return tl::unexpected(ExportGateError{ExportGateError::Kind::Original, 0, std::move(text), {}});
}

}  // namespace

tl::expected<void, ExportGateError> export_original_document(const pipeline::DetectionSources& sources,
                                                             std::string_view path,
                                                             std::span<const records::DetectedEntity> entities,
                                                             std::string_view destination) {
  // Read as load_document read it, so the entities' offsets are those of
  // the same text.
  const extraction::ExtractionOptions options;
  auto bytes = files::read_regular_file(std::filesystem::path(std::string(path)), options.max_file_size);
  if (!bytes) {
    auto again = extraction::extract_document_text(std::filesystem::path(std::string(path)), options);
    return original_refused(again ? std::string("Impossibile leggere il file: ") + bytes.error().text()
                                  : again.error().message());
  }
  auto source = extraction::read_docx_source(*bytes, options);
  if (!source) return original_refused(source.error().message());

  std::vector<export_::InPlaceReplacement> replacements;
  replacements.reserve(entities.size());
  for (const records::DetectedEntity& e : entities) {
    if (!e.placeholder) return original_refused(std::string(kMissingPlaceholderText));
    replacements.push_back({static_cast<std::size_t>(e.start), static_cast<std::size_t>(e.end), e.original_value,
                            *e.placeholder});
  }
  auto written = export_::protect_docx_in_place(*source, replacements);
  if (!written) return original_refused(written.error().message());

  // The check reads the file as a later load will: every part, as written.
  auto reread = extraction::extract_document_bytes(*written, extraction::DocumentKind::Docx, options);
  const std::string text = reread ? std::move(reread->text) : std::string();
  const records::ScanResult check = pipeline::final_check(sources, text);
  using Kind = ExportGateError::Kind;
  if (check.blocked) return tl::unexpected(ExportGateError{Kind::Blocked, check.residual_count, check.risk, {}});

  auto saved = export_::write_export_file(std::filesystem::path(std::string(destination)), *written);
  if (!saved) return tl::unexpected(ExportGateError{Kind::Written, 0, {}, std::move(saved.error())});
  return {};
}

tl::expected<void, ExportGateError> export_document(const ner::NerProviderSetup& ner, std::string_view text,
                                                std::string_view title, std::string_view format,
                                                std::string_view path, const StorageState& storage) {
  return export_document(detection_sources(pipeline::NameRecognition::borrowed(ner), storage), text, title, format,
                         path);
}

tl::expected<void, ExportGateError> export_document(const pipeline::DetectionSources& sources, std::string_view text,
                                                std::string_view title, std::string_view format,
                                                std::string_view path) {
  // The check reads what the writer will write: the title, and the text as
  // the blocks put it (a paragraph's lines joined, so a number split over
  // lines is whole again). An unknown format writes nothing; its check
  // reads every character.
  const auto chosen = format_named(format);
  const export_::ExportDocument document{std::string(title), export_::parse_export_text(text)};
  const std::string written = export_::written_text(document, chosen.value_or(export_::ExportFormat::Docx));
  const records::ScanResult check = pipeline::final_check(sources, written);
  using Kind = ExportGateError::Kind;
  if (check.blocked) return tl::unexpected(ExportGateError{Kind::Blocked, check.residual_count, check.risk, {}});
  if (!chosen) return tl::unexpected(ExportGateError{Kind::UnknownFormat, 0, std::string(format), {}});

  auto rendered = export_::render_document(document, *chosen, std::filesystem::path(std::string(path)));
  if (!rendered) return tl::unexpected(ExportGateError{Kind::Written, 0, {}, std::move(rendered.error())});
  return {};
}

}  // namespace zandrelo::app
