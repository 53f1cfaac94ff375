// The export gate: the final check over everything that will be written,
// then the format, then the writer.
#include "zandrelo/app/export_gate.hpp"

#include <filesystem>
#include <optional>

#include "zandrelo/app/final_check.hpp"
#include "zandrelo/export/export.hpp"

namespace zandrelo::app {
namespace {

std::optional<export_::ExportFormat> format_named(std::string_view format) {
  if (format == "pdf") return export_::ExportFormat::Pdf;
  if (format == "docx") return export_::ExportFormat::Docx;
  return std::nullopt;
}

}  // namespace

std::string export_blocked_text(std::uint64_t residual_count, std::string_view risk) {
  return "Esportazione impedita: il controllo finale ha trovato " + std::to_string(residual_count) +
         " dati sensibili ancora presenti nel testo protetto (rischio " + std::string(risk) +
         "). Risolverli prima di esportare.";
}

std::string unknown_format_text(std::string_view format) {
  return "Formato di esportazione non riconosciuto: " + std::string(format);
}

tl::expected<void, std::string> export_document(const AppHandle& app, std::string_view text, std::string_view title,
                                                std::string_view format, std::string_view path,
                                                const StorageState& storage) {
  return export_document(ner::build_ner_provider(app), text, title, format, path, storage);
}

tl::expected<void, std::string> export_document(const ner::NerProviderSetup& ner, std::string_view text,
                                                std::string_view title, std::string_view format,
                                                std::string_view path, const StorageState& storage) {
  // The title is written too, so it is checked with the text.
  std::string written;
  written.reserve(title.size() + 1 + text.size());
  written.append(title).append("\n").append(text);
  const records::ScanResult check = final_leak_check(ner, written, storage);
  if (check.blocked) return tl::unexpected(export_blocked_text(check.residual_count, check.risk));

  const auto chosen = format_named(format);
  if (!chosen) return tl::unexpected(unknown_format_text(format));

  const export_::ExportDocument document{std::string(title), export_::parse_export_text(text)};
  auto rendered = export_::render_document(document, *chosen, std::filesystem::path(std::string(path)));
  if (!rendered) return tl::unexpected(rendered.error().message());
  return {};
}

}  // namespace zandrelo::app
