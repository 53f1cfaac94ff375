/*
 * Checks, through two value-parameterized gtest suites, the exact user-facing texts of the
 * extraction library. The first suite compares ExtractionError::message() for each code and detail
 * with a full expected sentence. The second compares the detail-building helpers and constants
 * from error_texts.hpp with their literal output. Each table row carries a name that gtest appends
 * to the test name, so a failure points straight at its row.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "error_texts.hpp"
#include "zandrelo/extraction/extraction.hpp"

namespace zandrelo::extraction {
namespace {

using Code = ExtractionError::Code;

// One row of the message table: name must be unique within the table and use only letters, digits
// and underscores, as gtest requires of parameter names.
struct MessageCase {
  std::string_view name;
  // Built from a code and a detail string; the detail is either free text or one of the library's
  // own detail constants.
  ExtractionError error;
  std::string_view message;
};

class ExtractionMessageTest : public ::testing::TestWithParam<MessageCase> {};

// Compares the whole string, so any change to wording, punctuation or accents fails the row.
TEST_P(ExtractionMessageTest, ExactText) { EXPECT_EQ(GetParam().error.message(), GetParam().message); }

// The NoText rows show the detail choosing the wording: an empty detail and "pdf" expect the same
// sentence, while "txt" and "docx" each expect their own. The NotText rows pass the library's
// constants as details, so their expectations also depend on those constants' current text.
const MessageCase kMessageCases[] = {
    {.name = "unsupported_extension",
     .error = {Code::UnsupportedExtension, "odt"},
     .message = "Formato non supportato: .odt"},
    {.name = "read_failed",
     .error = {Code::ReadFailed, "file o cartella inesistente"},
     .message = "Impossibile leggere il file: file o cartella inesistente"},
    {.name = "extraction_failed",
     .error = {Code::ExtractionFailed, "manca word/document.xml"},
     .message = "Impossibile estrarre il testo dal documento: manca word/document.xml"},
    {.name = "no_text",
     .error = {Code::NoText, ""},
     .message = "Il documento non contiene testo rilevabile (potrebbe essere un PDF scansionato senza testo)"},
    {.name = "no_text_pdf",
     .error = {Code::NoText, "pdf"},
     .message = "Il documento non contiene testo rilevabile (potrebbe essere un PDF scansionato senza testo)"},
    {.name = "no_text_txt", .error = {Code::NoText, "txt"}, .message = "Il file di testo è vuoto: non c'è nulla da proteggere."},
    {.name = "no_text_docx", .error = {Code::NoText, "docx"}, .message = "Il documento Word non contiene testo."},
    {.name = "not_text_nul",
     .error = {Code::NotText, std::string(kNulCharactersText)},
     .message = "Il file non sembra un testo: contiene caratteri nulli (è un file binario o UTF-16 senza indicatore)"},
    {.name = "not_text_controls",
     .error = {Code::NotText, std::string(kMostlyControlsText)},
     .message = "Il file non sembra un testo: è fatto per lo più di caratteri di controllo"},
};

// The generator converts the row's string_view to std::string because gtest needs a std::string
// name.
INSTANTIATE_TEST_SUITE_P(Codes, ExtractionMessageTest, ::testing::ValuesIn(kMessageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every detail of the library's table, byte for byte: some (a zip entry
// that fails to open, poppler throwing, a kind from a cast) are out of the
// other tests' reach.
struct DetailCase {
  // Test name suffix; it follows the same naming rule as MessageCase::name.
  std::string_view name;
  // Computed when kDetailCases is built during static initialization, before any test runs.
  std::string text;
  std::string_view expected;
};

class ExtractionDetailTest : public ::testing::TestWithParam<DetailCase> {};

TEST_P(ExtractionDetailTest, ExactText) { EXPECT_EQ(GetParam().text, GetParam().expected); }

// Worked sizes: 256 << 20 is 268435456, an exact number of MiB, and shows as "256 MiB". (1 << 20)
// + 1 is 1048577, not a whole MiB, so it stays in bytes. Zero also prints in bytes. The header row
// shows 1 << 20 printed as "1 MiB". Each PDF kind gets the same scanned-PDF suffix from
// pdf_failure_text.
const DetailCase kDetailCases[] = {
    {"size_in_mib", describe_size(256 << 20), "256 MiB"},
    {"size_in_bytes", describe_size((1 << 20) + 1), "1048577 byte"},
    {"size_zero", describe_size(0), "0 byte"},
    {"file_too_large", file_too_large_text(50 << 20), "il file supera 50 MiB"},
    {"no_extension", std::string(kNoExtensionText), "nessuna"},
    {"unknown_kind", std::string(kUnknownKindText), "formato sconosciuto"},
    {"not_docx", std::string(kNotDocxText), "il file non è un archivio DOCX valido"},
    {"docx_unreadable", std::string(kDocxUnreadableText), "archivio DOCX non leggibile"},
    {"no_main_part", std::string(kNoMainPartText), "manca word/document.xml"},
    {"main_part_too_large", part_too_large_text("word/document.xml", 100), "word/document.xml supera 100 byte una volta decompresso"},
    {"header_too_large", part_too_large_text("word/header1.xml", 1 << 20), "word/header1.xml supera 1 MiB una volta decompresso"},
    {"main_part_unreadable", part_unreadable_text("word/document.xml"), "word/document.xml non leggibile"},
    {"main_part_damaged", part_damaged_text("word/document.xml"), "word/document.xml danneggiato"},
    {"invalid_xml", invalid_xml_text("word/document.xml", 17), "XML di word/document.xml non valido (byte 17)"},
    {"invalid_xml_of_a_footer", invalid_xml_text("word/footer2.xml", 3), "XML di word/footer2.xml non valido (byte 3)"},
    {"no_root_element", no_root_element_text("word/document.xml"), "word/document.xml senza elemento radice"},
    {"xml_out_of_memory", xml_out_of_memory_text("word/document.xml"), "memoria insufficiente per word/document.xml"},
    {"too_many_parts", too_many_parts_text(256), "il documento rimanda a più di 256 parti di testo"},
    {"pdf_too_large", pdf_failure_text(kPdfTooLargeText),
     "PDF troppo grande (potrebbe essere un PDF scansionato senza testo)"},
    {"pdf_unreadable", pdf_failure_text(kPdfUnreadableText),
     "PDF non leggibile o danneggiato (potrebbe essere un PDF scansionato senza testo)"},
    {"pdf_locked", pdf_failure_text(kPdfLockedText),
     "PDF protetto da password (potrebbe essere un PDF scansionato senza testo)"},
    {"pdf_read_error", pdf_failure_text(kPdfReadErrorText),
     "errore nella lettura del PDF (potrebbe essere un PDF scansionato senza testo)"},
};

// Names each detail test after its row, as for the message suite.
INSTANTIATE_TEST_SUITE_P(Details, ExtractionDetailTest, ::testing::ValuesIn(kDetailCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zandrelo::extraction
