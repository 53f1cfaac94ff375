#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "zandrelo/export/export.hpp"

namespace zandrelo::export_ {
namespace {

constexpr PdfFont kRegular = PdfFont::Helvetica;
constexpr PdfFont kBold = PdfFont::HelveticaBold;

struct Placed {
  std::size_t page;
  std::string text;
  float size_pt;
  PdfFont font;
  float y_mm;
};

std::vector<Placed> flatten(const std::vector<PdfPage>& pages) {
  std::vector<Placed> placed;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    for (const PdfLine& line : pages[p].lines) placed.push_back({p, line.text, line.size_pt, line.font, line.y_mm});
  }
  return placed;
}

struct LayoutCase {
  std::string_view name;
  ExportDocument document;
  std::vector<Placed> lines;
};

class PdfLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PdfLayoutTest, Positions) {
  const std::vector<Placed> got = flatten(layout_pdf(GetParam().document));
  const std::vector<Placed>& want = GetParam().lines;
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i) + ": " + want[i].text);
    EXPECT_EQ(got[i].page, want[i].page);
    EXPECT_EQ(got[i].text, want[i].text);
    EXPECT_FLOAT_EQ(got[i].size_pt, want[i].size_pt);
    EXPECT_EQ(got[i].font, want[i].font);
    EXPECT_NEAR(got[i].y_mm, want[i].y_mm, 1e-4);
  }
}

const std::string k84(84, 'x');

const LayoutCase kLayoutCases[] = {
    // 277 for the title, 277 - 8 - 4 for the paragraph, then 5.5 apart.
    {.name = "title_and_paragraph",
     .document = {.title = "Relazione", .blocks = {Paragraph{k84 + " seconda"}}},
     .lines = {{0, "Relazione", 16, kBold, 277}, {0, k84, 11, kRegular, 265}, {0, "seconda", 11, kRegular, 259.5}}},
    {.name = "empty_title_still_one_line",
     .document = {.title = "", .blocks = {Paragraph{"testo"}}},
     .lines = {{0, "", 16, kBold, 277}, {0, "testo", 11, kRegular, 265}}},
    // Narrow letters: the character count decides (57 at 16 pt).
    {.name = "title_of_58_narrow_letters",
     .document = {.title = std::string(58, 'i'), .blocks = {Paragraph{"p"}}},
     .lines = {{0, std::string(57, 'i'), 16, kBold, 277}, {0, "i", 16, kBold, 269}, {0, "p", 11, kRegular, 257}}},
    // Capitals: the measured width decides. 49 "T" of Helvetica-Bold at
    // 16 pt are 169.0 mm; a 50th would pass the 170 mm between the margins.
    {.name = "title_of_58_capitals",
     .document = {.title = std::string(58, 'T'), .blocks = {Paragraph{"p"}}},
     .lines = {{0, std::string(49, 'T'), 16, kBold, 277},
               {0, std::string(9, 'T'), 16, kBold, 269},
               {0, "p", 11, kRegular, 257}}},
    // 3 mm before a heading, its own step, 1.5 mm after.
    {.name = "heading_levels",
     .document = {.title = "T",
                  .blocks = {Heading{"uno", 1}, Heading{"due", 2}, Heading{"tre", 3}, Paragraph{"fine"}}},
     .lines = {{0, "T", 16, kBold, 277},
               {0, "uno", 14, kBold, 262},
               {0, "due", 12.5, kBold, 250.5},
               {0, "tre", 11.5, kBold, 239.75},
               {0, "fine", 11, kRegular, 232.5}}},
    {.name = "level_5_like_3_level_0_like_1",
     .document = {.title = "T", .blocks = {Heading{"cinque", 5}, Heading{"zero", 0}}},
     .lines = {{0, "T", 16, kBold, 277}, {0, "cinque", 11.5, kBold, 262}, {0, "zero", 14, kBold, 251.75}}},
    {.name = "heading_wraps_at_its_width",
     .document = {.title = "T", .blocks = {Heading{std::string(67, 'l'), 1}}},
     .lines = {{0, "T", 16, kBold, 277}, {0, std::string(66, 'l'), 14, kBold, 262}, {0, "l", 14, kBold, 255}}},
    // 36 "W" of Helvetica-Bold at 14 pt are 167.8 mm.
    {.name = "heading_in_capitals",
     .document = {.title = "T", .blocks = {Heading{std::string(40, 'W'), 1}}},
     .lines = {{0, "T", 16, kBold, 277}, {0, std::string(36, 'W'), 14, kBold, 262}, {0, "WWWW", 14, kBold, 255}}},
    // 46 "W" of Helvetica at 11 pt are 168.5 mm.
    {.name = "paragraph_of_wide_letters",
     .document = {.title = "T", .blocks = {Paragraph{std::string(100, 'W')}}},
     .lines = {{0, "T", 16, kBold, 277},
               {0, std::string(46, 'W'), 11, kRegular, 265},
               {0, std::string(46, 'W'), 11, kRegular, 259.5},
               {0, std::string(8, 'W'), 11, kRegular, 254}}},
    // No space between items, 2 mm after the list.
    {.name = "list_of_two_items",
     .document = {.title = "T", .blocks = {List{{"uno", "due"}}, Paragraph{"dopo"}}},
     .lines = {{0, "T", 16, kBold, 277},
               {0, "\u2022 uno", 11, kRegular, 265},
               {0, "\u2022 due", 11, kRegular, 259.5},
               {0, "dopo", 11, kRegular, 252}}},
    {.name = "list_item_continuation_not_indented",
     .document = {.title = "T", .blocks = {List{{std::string(82, 'v') + " coda"}}}},
     .lines = {{0, "T", 16, kBold, 277},
               {0, "\u2022 " + std::string(82, 'v'), 11, kRegular, 265},
               {0, "coda", 11, kRegular, 259.5}}},
    {.name = "table_header_bold_rows_regular",
     .document = {.title = "T", .blocks = {Table{{"Nome", "Ruolo"}, {{"[PERSONA_1]", "medico"}, {}}}, Paragraph{"dopo"}}},
     .lines = {{0, "T", 16, kBold, 277},
               {0, "Nome | Ruolo", 11, kBold, 265},
               {0, "[PERSONA_1] | medico", 11, kRegular, 259.5},
               {0, "", 11, kRegular, 254},
               {0, "dopo", 11, kRegular, 246.5}}},
    {.name = "table_without_header",
     .document = {.title = "T", .blocks = {Table{{}, {{"a", "b"}}}}},
     .lines = {{0, "T", 16, kBold, 277}, {0, "a | b", 11, kRegular, 265}}},
    {.name = "filtered_after_wrapping",
     .document = {.title = "Citt\u00E0 \u0416", .blocks = {Paragraph{"\u20AC \U0001F600"}}},
     .lines = {{0, "Citt\u00E0 ?", 16, kBold, 277}, {0, "\u20AC ?", 11, kRegular, 265}}},
};

INSTANTIATE_TEST_SUITE_P(Documents, PdfLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Former fault: lines wrapped by character count only, so a line of wide
// letters ran past the right edge and part of it was not on the page. Every
// line of every block now fits the 170 mm between the margins, in its own
// font and size, and keeps within its character count.
TEST(PdfLayoutWidth, NoLinePassesTheMargin) {
  const std::string_view pieces[] = {"W", "M", "MARIO ROSSI", "Æ", "@", "—", "‰", "i", "l ",
                                     " ", "Ж", "RELAZIONE TECNICA", "mm", "É"};
  std::uint64_t state = 12345;
  auto next = [&](std::uint64_t below) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return (state >> 33) % below;
  };
  for (int round = 0; round < 200; ++round) {
    auto text = [&] {
      std::string t;
      const std::size_t n = next(300);
      for (std::size_t i = 0; i < n; ++i) t += pieces[next(std::size(pieces))];
      return t;
    };
    ExportDocument document{.title = text()};
    document.blocks = {Heading{text(), 1}, Heading{text(), 2}, Heading{text(), 3}, Paragraph{text()},
                       List{{text(), text()}}, Table{{text(), text()}, {{text(), text(), text()}}}};
    for (const PdfPage& page : layout_pdf(document)) {
      for (const PdfLine& line : page.lines) {
        EXPECT_LE(text_width_mm(line.text, line.font, line.size_pt), 170.0F) << line.text;
      }
    }
  }
}

TEST(PdfLayoutWidth, MeasuresTheStandardFonts) {
  // 1000 units of the size: "W" is 944 in Helvetica, 944 in the bold; "i"
  // 222 and 278; a character the fonts cannot show prints as "?", 556 and 611.
  EXPECT_NEAR(text_width_mm("W", PdfFont::Helvetica, 10), 944 * 10 * 25.4 / 72 / 1000, 1e-4);
  EXPECT_NEAR(text_width_mm("ii", PdfFont::HelveticaBold, 10), 2 * 278 * 10 * 25.4 / 72 / 1000, 1e-4);
  EXPECT_NEAR(text_width_mm("i", PdfFont::Helvetica, 10), 222 * 10 * 25.4 / 72 / 1000, 1e-4);
  EXPECT_NEAR(text_width_mm("Ж", PdfFont::Helvetica, 10), text_width_mm("?", PdfFont::Helvetica, 10), 1e-6);
  EXPECT_NEAR(text_width_mm("€", PdfFont::HelveticaBold, 10), 556 * 10 * 25.4 / 72 / 1000, 1e-4);
  EXPECT_NEAR(text_width_mm("a b", PdfFont::Helvetica, 11), (556 + 278 + 556) * 11 * 25.4 / 72 / 1000, 1e-4);
}

TEST(PdfPageBreak, NewPageBelowTheBottomLimit) {
  // Lines at 265, 259.5, ... 28.5 (44 of them) fit page 0; 23 would leave
  // less than a step above 20 mm, so the 45th goes to the top of page 1.
  std::string text;
  for (int i = 0; i < 50; ++i) text += k84 + " ";
  const std::vector<PdfPage> pages = layout_pdf({.title = "T", .blocks = {Paragraph{text}}});
  ASSERT_EQ(pages.size(), 2U);
  ASSERT_EQ(pages[0].lines.size(), 45U);  // the title and 44 lines
  EXPECT_FLOAT_EQ(pages[0].lines.back().y_mm, 28.5F);
  ASSERT_EQ(pages[1].lines.size(), 6U);
  EXPECT_FLOAT_EQ(pages[1].lines.front().y_mm, 277.0F);
  EXPECT_FLOAT_EQ(pages[1].lines[1].y_mm, 271.5F);
}

TEST(PdfPageBreak, NoBaselineUnderTheLimitInALongDocument) {
  ExportDocument document{.title = "Titolo lungo"};
  for (int i = 0; i < 200; ++i) {
    document.blocks.push_back(Heading{"Sezione " + std::to_string(i), static_cast<std::uint8_t>(i % 4)});
    document.blocks.push_back(Paragraph{std::string(300, 'p')});
    document.blocks.push_back(List{{"a", "b", "c"}});
  }
  const std::vector<PdfPage> pages = layout_pdf(document);
  ASSERT_GT(pages.size(), 10U);
  for (const PdfPage& page : pages) {
    ASSERT_FALSE(page.lines.empty());
    for (const PdfLine& line : page.lines) {
      EXPECT_GE(line.y_mm, 25.5F);
      EXPECT_LE(line.y_mm, 277.0F);
    }
  }
}

}  // namespace
}  // namespace zandrelo::export_
