// A PDF's printed lines joined back into paragraphs.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "fixtures.hpp"
#include "readers.hpp"
#include "zandrelo/extraction/extraction.hpp"

namespace zandrelo::extraction {
namespace {

struct JoinCase {
  std::string_view name;
  std::string_view page;
  std::string_view text;
};

class PdfLines : public ::testing::TestWithParam<JoinCase> {};

// join_pdf_lines is called directly on a page's raw line text; no PDF is built.
TEST_P(PdfLines, JoinedIntoParagraphs) { EXPECT_EQ(join_pdf_lines(GetParam().page), GetParam().text); }

// A single line break is joined by a space when the next line starts in lower case or with a
// digit, or follows an abbreviation or a title. It becomes a blank line after a sentence end (also
// after a closing quote), a colon, a capitals heading, or a parenthesised line. A hyphen before
// lower case is removed with no space; before a capital it is kept and followed by a space. Lines
// are trimmed and blank ones dropped at the ends.
const JoinCase kJoinCases[] = {
    {"name_wrapped_across_a_line", "assistito dall'avv. Sergio\nMarino, del foro di Roma.", "assistito dall'avv. Sergio Marino, del foro di Roma."},
    {"lower_case_continuation", "il canone mensile\ndi euro 800", "il canone mensile di euro 800"},
    {"number_after_an_abbreviation", "tel.\n02 1234567", "tel. 02 1234567"},
    {"name_after_a_title", "assistito dall'avv.\nSergio Marino", "assistito dall'avv. Sergio Marino"},
    {"capitalised_word_ends_a_sentence", "a Roma.\nIl locatore", "a Roma.\n\nIl locatore"},
    {"digits_continue_a_line", "IBAN IT60 X054\n2811 1010 0000 0123 456", "IBAN IT60 X054 2811 1010 0000 0123 456"},
    {"sentence_end_keeps_the_break", "Fine del primo.\nSecondo paragrafo", "Fine del primo.\n\nSecondo paragrafo"},
    {"closing_quote_after_the_stop", "disse \"basta.\"\nPoi", "disse \"basta.\"\n\nPoi"},
    {"colon_ends_a_line", "Le parti:\nil locatore", "Le parti:\n\nil locatore"},
    {"blank_line_kept_between_paragraphs", "uno\n\ndue", "uno\n\ndue"},
    {"heading_in_capitals_stands_alone", "ART. 2 - DURATA\nIl contratto dura", "ART. 2 - DURATA\n\nIl contratto dura"},
    {"hyphen_at_a_line_end_joined", "la prote-\nzione dei dati", "la protezione dei dati"},
    {"hyphen_before_a_capital_kept", "Emilia-\nRomagna", "Emilia- Romagna"},
    {"dash_alone_kept", "costo -\nnessuno", "costo - nessuno"},
    {"accented_capital_continues", "nato a\n\u00C9vian", "nato a \u00C9vian"},
    {"short_paragraphs_stay_apart", "Riga numero 0\nRiga numero 1", "Riga numero 0\n\nRiga numero 1"},
    {"long_word_before_a_capital_ends_the_line", "firmato il contratto\nSegue", "firmato il contratto\n\nSegue"},
    {"line_of_punctuation_not_joined", "firma\n(timbro)", "firma\n\n(timbro)"},
    {"blank_and_trimmed_lines", "  \n riga \n\n\n", "riga"},
    {"empty_page", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Pages, PdfLines, ::testing::ValuesIn(kJoinCases),
                         [](const auto& info) { return std::string(info.param.name); });

std::string lines_at(int x, std::initializer_list<std::string_view> lines) {
  // A content stream in /F1 at 10 pt, whose first line starts at (x, 720).
  std::string content = "BT /F1 10 Tf " + std::to_string(x) + " 720 Td";
  bool first = true;
  for (const std::string_view line : lines) {
    // Td moves relative to the previous line's start, so each line sits 12 pt lower. For three
    // lines, the baselines are 720, 708 and 696.
    if (!first) content += " 0 -12 Td";
    content += " (" + std::string(line) + ") Tj";
    first = false;
  }
  return content + " ET";
}

TEST(PdfParagraphs, WrappedNamesComeBackWhole) {
  const auto result = extract_document_bytes(
      testing::make_pdf({lines_at(72, {"Il contratto tra avv. Sergio", "Marino e la sig.ra Anna", "Bianchi, residenti a Roma."})}),
      DocumentKind::Pdf);
  ASSERT_TRUE(result.has_value()) << result.error().message();
  EXPECT_EQ(result->text, "Il contratto tra avv. Sergio Marino e la sig.ra Anna Bianchi, residenti a Roma.");
}

// Both columns start at y 720, at x 72 and x 320. Their lines share heights, yet the left column
// is expected whole before the right, with no line of one merged into the other.
TEST(PdfParagraphs, TwoColumnsOneAfterTheOther) {
  const auto result = extract_document_bytes(
      testing::make_pdf({lines_at(72, {"Colonna sinistra di", "Mario Rossi."}) + " " +
                         lines_at(320, {"Colonna destra di", "Anna Verdi."})}),
      DocumentKind::Pdf);
  ASSERT_TRUE(result.has_value()) << result.error().message();
  EXPECT_EQ(result->text, "Colonna sinistra di Mario Rossi.\n\nColonna destra di Anna Verdi.");
}

}  // namespace
}  // namespace zandrelo::extraction
