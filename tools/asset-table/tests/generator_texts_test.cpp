// Every text of the build step's table, byte for byte: the details of its
// errors and the program's lines, most of which (an unreadable file, a
// failed compression, no placement, a table not written) no other test
// reaches.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "error_texts.hpp"

namespace {

using namespace zandrelo::asset_generator;

struct TextCase {
  std::string_view name;
  std::string text;
  std::string_view expected;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class GeneratorTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(GeneratorTexts, Text) { EXPECT_EQ(GetParam().text, GetParam().expected); }

const TextCase kTexts[] = {
    {"not_a_folder", not_a_folder_text("ui/dist"), "not a folder: ui/dist"},
    {"name_not_utf8", name_not_utf8_text("ui/dist"), "file name not UTF-8 under ui/dist"},
    {"file_unreadable", file_unreadable_text("ui/dist/index.html"), "cannot read ui/dist/index.html"},
    {"folder_unlisted", folder_unlisted_text("ui/dist", "Permission denied"),
     "cannot list ui/dist: Permission denied"},
    {"compression_failed", std::string(kCompressionFailedText), "brotli compression failed"},
    {"no_file_placement", std::string(kNoFilePlacementText), "no perfect-hash placement found for the files"},
    {"no_page_placement", std::string(kNoPagePlacementText), "no perfect-hash placement found for the pages"},
    {"usage", std::string(kUsageLine), "usage: zandrelo-asset-table <input folder> <output .cpp> <function name>\n"},
    {"line_prefix", std::string(kLinePrefix), "zandrelo-asset-table: "},
    {"not_written", not_written_text("assets.cpp", "No space left on device"),
     "cannot write assets.cpp: No space left on device"},
};

INSTANTIATE_TEST_SUITE_P(All, GeneratorTexts, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
