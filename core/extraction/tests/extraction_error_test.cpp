#include <gtest/gtest.h>

#include <string_view>

#include "zandrelo/extraction/extraction.hpp"

namespace zandrelo::extraction {
namespace {

using Code = ExtractionError::Code;

struct MessageCase {
  std::string_view name;
  ExtractionError error;
  std::string_view message;
};

class ExtractionMessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(ExtractionMessageTest, ExactText) { EXPECT_EQ(GetParam().error.message(), GetParam().message); }

const MessageCase kMessageCases[] = {
    {.name = "unsupported_extension",
     .error = {Code::UnsupportedExtension, "odt"},
     .message = "Formato non supportato: .odt"},
    {.name = "read_failed",
     .error = {Code::ReadFailed, "No such file or directory"},
     .message = "Impossibile leggere il file: No such file or directory"},
    {.name = "extraction_failed",
     .error = {Code::ExtractionFailed, "manca word/document.xml"},
     .message = "Impossibile estrarre il testo dal documento: manca word/document.xml"},
    {.name = "no_text",
     .error = {Code::NoText, ""},
     .message = "Il documento non contiene testo rilevabile (potrebbe essere un PDF scansionato senza testo)"},
};

INSTANTIATE_TEST_SUITE_P(Codes, ExtractionMessageTest, ::testing::ValuesIn(kMessageCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zandrelo::extraction
