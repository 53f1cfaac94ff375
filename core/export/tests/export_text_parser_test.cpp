/*
 * Pins parse_export_text, which turns plain text with light markup into export blocks, and
 * trimmed_lines, which splits text into trimmed lines, each through a table of cases. The PrintTo
 * overloads give gtest readable output for each block type when a comparison fails.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string_view>
#include <vector>

#include "zandrelo/export/export.hpp"

namespace zandrelo::export_ {

// Readable failures: the blocks as the parser's own markup.
void PrintTo(const Heading& h, std::ostream* os) { *os << "Heading(" << int{h.level} << ", \"" << h.text << "\")"; }
void PrintTo(const Paragraph& p, std::ostream* os) { *os << "Paragraph(\"" << p.text << "\")"; }
void PrintTo(const List& l, std::ostream* os) {
  *os << "List(";
  for (const auto& item : l.items) *os << "\"" << item << "\" ";
  *os << ")";
}
// Only the type name is printed, so a failing table case shows no cells.
void PrintTo(const Table&, std::ostream* os) { *os << "Table"; }

namespace {

struct ParseCase {
  std::string_view name;
  std::string_view text;
  std::vector<ExportBlock> blocks;
};

class ParseExportTextTest : public ::testing::TestWithParam<ParseCase> {};

// Compares whole block vectors, so both the order and the kind of every block must match.
TEST_P(ParseExportTextTest, Blocks) { EXPECT_EQ(parse_export_text(GetParam().text), GetParam().blocks); }

// A heading needs one to three "#" followed by whitespace. "-", "*" and "•" start list items and
// can mix within one list. A blank line, a heading or a list ends a paragraph, and consecutive
// text lines join with one space. "1." and inline markup stay as text. A row must start and end
// with a bar; cells split only at bars with spaces around them, and parsed tables have no header.
// Unicode spaces are trimmed like ASCII ones.
const ParseCase kParseCases[] = {
    {.name = "empty_text", .text = "", .blocks = {}},
    {.name = "blank_lines_only", .text = "\n  \n\t\r\n", .blocks = {}},
    {.name = "heading_and_paragraph",
     .text = "# Titolo\nriga uno\nriga due",
     .blocks = {Heading{"Titolo", 1}, Paragraph{"riga uno riga due"}}},
    {.name = "heading_levels",
     .text = "# uno\n## due\n### tre",
     .blocks = {Heading{"uno", 1}, Heading{"due", 2}, Heading{"tre", 3}}},
    {.name = "four_hashes_are_text", .text = "#### quattro", .blocks = {Paragraph{"#### quattro"}}},
    {.name = "hash_without_space", .text = "#Titolo", .blocks = {Paragraph{"#Titolo"}}},
    {.name = "hash_alone", .text = "#", .blocks = {Paragraph{"#"}}},
    {.name = "dash_alone", .text = "-", .blocks = {Paragraph{"-"}}},
    {.name = "heading_text_trimmed", .text = "##   Sezione  \t", .blocks = {Heading{"Sezione", 2}}},
    {.name = "mixed_markers_one_list",
     .text = "- uno\n* due\n\u2022 tre",
     .blocks = {List{{"uno", "due", "tre"}}}},
    {.name = "blank_line_splits_list",
     .text = "- uno\n\n* due\n\u2022 tre",
     .blocks = {List{{"uno"}}, List{{"due", "tre"}}}},
    {.name = "indented_item", .text = "  \t- voce", .blocks = {List{{"voce"}}}},
    {.name = "paragraph_ends_at_list",
     .text = "testo\n- voce\naltro",
     .blocks = {Paragraph{"testo"}, List{{"voce"}}, Paragraph{"altro"}}},
    {.name = "paragraph_ends_at_heading",
     .text = "testo\n# Titolo\naltro",
     .blocks = {Paragraph{"testo"}, Heading{"Titolo", 1}, Paragraph{"altro"}}},
    {.name = "blank_line_splits_paragraphs",
     .text = "uno\n\ndue",
     .blocks = {Paragraph{"uno"}, Paragraph{"due"}}},
    {.name = "windows_line_breaks",
     .text = "# Titolo\r\nriga uno\r\nriga due\r\n\r\n- voce\r\n",
     .blocks = {Heading{"Titolo", 1}, Paragraph{"riga uno riga due"}, List{{"voce"}}}},
    {.name = "no_inline_markup",
     .text = "**grassetto** _corsivo_\n1. primo",
     .blocks = {Paragraph{"**grassetto** _corsivo_ 1. primo"}}},
    {.name = "placeholders_kept",
     .text = "Il sig. [PERSONA_1] abita a [LUOGO_1].",
     .blocks = {Paragraph{"Il sig. [PERSONA_1] abita a [LUOGO_1]."}}},
    {.name = "unicode_space_trimmed", .text = "\u00A0\u3000testo\u2003", .blocks = {Paragraph{"testo"}}},
    {.name = "table_rows",
     .text = "| Nome | Ruolo |\n| [NOME_1] | locatore |\n| Anna |  |",
     .blocks = {Table{{}, {{"Nome", "Ruolo"}, {"[NOME_1]", "locatore"}, {"Anna", ""}}}}},
    {.name = "table_between_paragraphs",
     .text = "prima\n| a |\ndopo",
     .blocks = {Paragraph{"prima"}, Table{{}, {{"a"}}}, Paragraph{"dopo"}}},
    {.name = "blank_line_splits_tables", .text = "| a |\n\n| b |", .blocks = {Table{{}, {{"a"}}}, Table{{}, {{"b"}}}}},
    {.name = "bar_without_spaces_stays_in_its_cell", .text = "| a|b | c |", .blocks = {Table{{}, {{"a|b", "c"}}}}},
    {.name = "bar_alone_is_text", .text = "|", .blocks = {Paragraph{"|"}}},
    {.name = "bar_at_one_end_only_is_text", .text = "| a b", .blocks = {Paragraph{"| a b"}}},
    {.name = "empty_row_is_one_empty_cell", .text = "||", .blocks = {Table{{}, {{""}}}}},
};

INSTANTIATE_TEST_SUITE_P(Texts, ParseExportTextTest, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct LinesCase {
  std::string_view name;
  std::string_view text;
  std::vector<std::string_view> lines;
};

class TrimmedLinesTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(TrimmedLinesTest, Lines) { EXPECT_EQ(trimmed_lines(GetParam().text), GetParam().lines); }

// Lines split at line feeds, and a final line feed starts no extra line, while a lone line feed
// gives one empty line. A "\r" before a line feed is trimmed away, but one inside a line stays.
// Blank lines are kept as empty strings, so "a\n\n\nb" gives four lines.
const LinesCase kLinesCases[] = {
    {.name = "empty", .text = "", .lines = {}},
    {.name = "one_line_feed", .text = "\n", .lines = {""}},
    {.name = "final_line_feed_starts_nothing", .text = "a\nb\n", .lines = {"a", "b"}},
    {.name = "crlf", .text = "a\r\nb", .lines = {"a", "b"}},
    {.name = "lone_carriage_return_inside", .text = "a\rb", .lines = {"a\rb"}},
    {.name = "each_line_trimmed", .text = "  a  \n\tb\t", .lines = {"a", "b"}},
    {.name = "blank_between", .text = "a\n\n\nb", .lines = {"a", "", "", "b"}},
};

INSTANTIATE_TEST_SUITE_P(Texts, TrimmedLinesTest, ::testing::ValuesIn(kLinesCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zandrelo::export_
