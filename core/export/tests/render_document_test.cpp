/*
 * Runs render_document once per export format and checks what it writes or refuses to write. An
 * empty document gives Code::Empty and creates no file. A missing parent folder, or a destination
 * that is a folder, gives a write failure with an Italian message. A successful call replaces an
 * older file with exactly the bytes that render_pdf or render_docx return for the same document.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "export_files.hpp"
#include "zandrelo/test_support/temp_folder.hpp"
#include "zandrelo/export/export.hpp"

namespace zandrelo::export_ {
namespace {

using Code = ExportError::Code;
using test_support::TempFolder;

// Reads the whole file in binary mode, so the comparison with the rendered bytes sees every byte
// unchanged; a file that cannot be opened reads as an empty string.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct FormatCase {
  std::string_view name;
  ExportFormat format;
};

class RenderDocumentTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(RenderDocumentTest, NoBlocksWritesNothing) {
  const TempFolder dir;
  const auto path = dir.path() / "vuoto";
  // Two forms of empty: a title with no blocks, and a text of only line feeds and a space, which
  // parse_export_text is expected to turn into no blocks; neither may leave a file at the path.
  for (const ExportDocument& document : {ExportDocument{.title = "Solo titolo"},
                                         ExportDocument{.title = "", .blocks = parse_export_text("\n \n")}}) {
    const auto result = render_document(document, GetParam().format, path);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().code, Code::Empty);
    EXPECT_EQ(result.error().message(), "Il documento non contiene nulla da esportare");
    EXPECT_FALSE(std::filesystem::exists(path));
  }
}

TEST_P(RenderDocumentTest, MissingFolderIsWriteFailed) {
  const TempFolder dir;
  const auto result = render_document({.title = "T", .blocks = {Paragraph{"p"}}}, GetParam().format,
                                      dir.path() / "assente" / "file");
  ASSERT_FALSE(result.has_value());
  // The message names only the last component of the destination, "file", not the folder that is
  // missing.
  EXPECT_EQ(result.error().message(), "Scrittura del file fallita: file: file o cartella inesistente");
}

TEST_P(RenderDocumentTest, DestinationIsAFolder) {
  const TempFolder dir;
  const auto result = render_document({.title = "T", .blocks = {Paragraph{"p"}}}, GetParam().format, dir.path());
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().message(),
            "Scrittura del file fallita: " + dir.path().filename().string() + ": è una cartella");
  EXPECT_TRUE(std::filesystem::is_directory(dir.path()));
  // The folder must still exist and still be empty, so a refused write leaves nothing behind
  // inside it.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path().parent_path() / dir.path().filename()));
}

TEST_P(RenderDocumentTest, WritesTheRenderedBytesOverAnOlderFile) {
  const TempFolder dir;
  const auto path = dir.path() / "esportato";
  // The older file holds 100000 bytes, more than the rendered document, so a write that did not
  // truncate would leave its tail behind and fail the comparison below.
  test_support::write_bytes(path, std::string(100000, 'x'));
  const ExportDocument document{.title = "T", .blocks = {Paragraph{"p"}}};
  ASSERT_TRUE(render_document(document, GetParam().format, path).has_value());
  // The expected bytes are rendered again from the same document, so the check relies on each
  // renderer giving identical bytes on every call.
  const auto expected = GetParam().format == ExportFormat::Pdf ? render_pdf(document) : render_docx(document);
  ASSERT_TRUE(expected.has_value());
  EXPECT_EQ(read_file(path), *expected);
}

const FormatCase kFormats[] = {{.name = "pdf", .format = ExportFormat::Pdf}, {.name = "docx", .format = ExportFormat::Docx}};

INSTANTIATE_TEST_SUITE_P(Formats, RenderDocumentTest, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zandrelo::export_
