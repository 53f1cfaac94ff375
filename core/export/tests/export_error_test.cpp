/*
 * Pins the exact Italian text that users see for each ExportError code. A parameterised table
 * pairs a code and its detail with the full message. A separate test fixes the detail text used
 * when libzip gives an archive error no message of its own.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "error_texts.hpp"
#include "zandrelo/export/export.hpp"

namespace zandrelo::export_ {
namespace {

using Code = ExportError::Code;

struct MessageCase {
  std::string_view name;
  ExportError error;
  std::string_view message;
};

class ExportMessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(ExportMessageTest, ExactText) { EXPECT_EQ(GetParam().error.message(), GetParam().message); }

// WriteFailed and Internal put the detail after a colon. The Empty case gets an empty detail, and
// its message has no colon.
const MessageCase kMessageCases[] = {
    {.name = "write_failed",
     .error = {Code::WriteFailed, "permesso negato"},
     .message = "Scrittura del file fallita: permesso negato"},
    {.name = "empty", .error = {Code::Empty, ""}, .message = "Il documento non contiene nulla da esportare"},
    {.name = "internal",
     .error = {Code::Internal, "font non disponibile"},
     .message = "Errore interno di esportazione: font non disponibile"},
};

INSTANTIATE_TEST_SUITE_P(Codes, ExportMessageTest, ::testing::ValuesIn(kMessageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The detail of a libzip failure without a message of its own, which no
// archive the tests can make brings about.
TEST(ExportDetailTexts, UnknownArchiveError) { EXPECT_EQ(kUnknownArchiveErrorText, "errore sconosciuto dell'archivio"); }

}  // namespace
}  // namespace zandrelo::export_
