// The export gate: the final check over everything that will be written,
// then the format, then the writer.
#include "zandrelo/app/export_gate.hpp"

#include <filesystem>
#include <optional>

#include "zandrelo/app/detection_sources.hpp"
#include "zandrelo/pipeline/final_check.hpp"

namespace zandrelo::app {
namespace {

std::optional<export_::ExportFormat> format_named(std::string_view format) {
  if (format == "pdf") return export_::ExportFormat::Pdf;
  if (format == "docx") return export_::ExportFormat::Docx;
  return std::nullopt;
}

}  // namespace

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
