#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "zandrelo/extraction/extraction.hpp"

namespace zandrelo::extraction {
namespace {

struct KindCase {
  std::string_view name;
  std::string_view path;
  std::optional<DocumentKind> kind;
};

class DocumentKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(DocumentKindTest, FromLastDot) {
  EXPECT_EQ(document_kind_from_extension(std::string(GetParam().path)), GetParam().kind);
}

const KindCase kKindCases[] = {
    {.name = "txt", .path = "nota.txt", .kind = DocumentKind::Txt},
    {.name = "upper_case_txt", .path = "Relazione.TXT", .kind = DocumentKind::Txt},
    {.name = "mixed_case_docx", .path = "contratto.DocX", .kind = DocumentKind::Docx},
    {.name = "pdf_in_folder", .path = "/home/a.b/fattura.pdf", .kind = DocumentKind::Pdf},
    {.name = "last_dot_counts", .path = "archivio.pdf.txt", .kind = DocumentKind::Txt},
    {.name = "png_scan", .path = "carta_identita.png", .kind = DocumentKind::Image},
    {.name = "upper_case_jpg", .path = "FOTO.JPG", .kind = DocumentKind::Image},
    {.name = "jpeg", .path = "ricevuta.jpeg", .kind = DocumentKind::Image},
    {.name = "tif", .path = "fax.tif", .kind = DocumentKind::Image},
    {.name = "mixed_case_tiff", .path = "scansione.TiFf", .kind = DocumentKind::Image},
    {.name = "gif_is_not_read", .path = "logo.gif", .kind = std::nullopt},
    {.name = "doc_is_not_docx", .path = "nota.doc", .kind = std::nullopt},
    {.name = "no_dot", .path = "LEGGIMI", .kind = std::nullopt},
    {.name = "only_leading_dot", .path = ".txt", .kind = std::nullopt},
    {.name = "trailing_dot", .path = "nota.", .kind = std::nullopt},
    {.name = "folder_dot_only", .path = "cartella.txt/nota", .kind = std::nullopt},
    {.name = "not_utf8", .path = "nota.t\xFFt", .kind = std::nullopt},
    {.name = "dot_dot", .path = "..", .kind = std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Paths, DocumentKindTest, ::testing::ValuesIn(kKindCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnsupportedCase {
  std::string_view name;
  std::string_view path;
  std::string_view message;
};

class UnsupportedExtensionTest : public ::testing::TestWithParam<UnsupportedCase> {};

// The paths name files that do not exist: a refusal by name must come
// before any attempt to open the file.
TEST_P(UnsupportedExtensionTest, NamesTheExtensionAsWritten) {
  const auto result = extract_document_text("/nonexistent-zandrelo/" + std::string(GetParam().path));
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().code, ExtractionError::Code::UnsupportedExtension);
  EXPECT_EQ(result.error().message(), GetParam().message);
}

const UnsupportedCase kUnsupportedCases[] = {
    {.name = "doc", .path = "nota.doc", .message = "Formato non supportato: .doc"},
    {.name = "capitals_kept", .path = "nota.DOC", .message = "Formato non supportato: .DOC"},
    {.name = "no_extension", .path = "LEGGIMI", .message = "Formato non supportato: .nessuna"},
    {.name = "leading_dot_only", .path = ".bashrc", .message = "Formato non supportato: .nessuna"},
    {.name = "empty_extension", .path = "nota.", .message = "Formato non supportato: ."},
    {.name = "not_utf8", .path = "nota.\xC3", .message = "Formato non supportato: .nessuna"},
};

INSTANTIATE_TEST_SUITE_P(Names, UnsupportedExtensionTest, ::testing::ValuesIn(kUnsupportedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentKindText, NamesAreVariantNames) {
  EXPECT_EQ(to_string(DocumentKind::Txt), "Txt");
  EXPECT_EQ(to_string(DocumentKind::Docx), "Docx");
  EXPECT_EQ(to_string(DocumentKind::Pdf), "Pdf");
  EXPECT_EQ(to_string(DocumentKind::Image), "Image");
}

}  // namespace
}  // namespace zandrelo::extraction
