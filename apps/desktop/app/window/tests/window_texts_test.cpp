// Every text of the window's table, byte for byte: the smoke test under
// Xvfb reaches none of them (a missing asset, a link the system does not
// open, the labels of a native dialog).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "window_texts.hpp"

namespace {

namespace texts = zandrelo::window;

struct TextCase {
  std::string_view name;
  std::string_view text;
  std::string_view expected;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class WindowTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(WindowTexts, Text) { EXPECT_EQ(GetParam().text, GetParam().expected); }

const TextCase kTexts[] = {
    {"not_found", texts::kNotFoundText, "Non trovato."},
    {"link_not_opened", texts::kLinkNotOpenedLine, "apertura del collegamento nel programma di sistema fallita"},
    {"open_document_title", texts::kOpenDocumentTitle, "Apri documento"},
    {"save_document_title", texts::kSaveDocumentTitle, "Salva documento"},
    {"save_file_title", texts::kSaveFileTitle, "Salva file"},
    {"open_label", texts::kOpenLabel, "_Apri"},
    {"save_label", texts::kSaveLabel, "_Salva"},
    {"cancel_label", texts::kCancelLabel, "_Annulla"},
    {"message_dialog_title", texts::kMessageDialogTitle, "Zandrelo"},
    {"ok_label", texts::kOkLabel, "_OK"},
    {"no_label", texts::kNoLabel, "_No"},
    // "ì" as its two UTF-8 bytes, whatever the source's encoding.
    {"yes_label", texts::kYesLabel, "_S\xC3\xAC"},
};

INSTANTIATE_TEST_SUITE_P(All, WindowTexts, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
