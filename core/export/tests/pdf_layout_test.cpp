#include <gtest/gtest.h>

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
    {.name = "title_of_58_letters",
     .document = {.title = std::string(58, 'T'), .blocks = {Paragraph{"p"}}},
     .lines = {{0, std::string(57, 'T'), 16, kBold, 277}, {0, "T", 16, kBold, 269}, {0, "p", 11, kRegular, 257}}},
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
     .document = {.title = "T", .blocks = {Heading{std::string(67, 'h'), 1}}},
     .lines = {{0, "T", 16, kBold, 277}, {0, std::string(66, 'h'), 14, kBold, 262}, {0, "h", 14, kBold, 255}}},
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
