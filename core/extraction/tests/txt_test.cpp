#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "fixtures.hpp"
#include "zandrelo/test_support/temp_folder.hpp"
#include "zandrelo/extraction/extraction.hpp"

namespace zandrelo::extraction {
namespace {

using Code = ExtractionError::Code;
using test_support::TempFolder;

struct TxtCase {
  std::string_view name;
  std::string content;
  std::string text = {};  // expected text, when it succeeds
  std::uint64_t pages = 1;
  std::optional<Code> error = std::nullopt;
};

class TxtTest : public ::testing::TestWithParam<TxtCase> {};

TEST_P(TxtTest, TextAndEstimate) {
  const TxtCase& c = GetParam();
  const TempFolder dir;
  const auto result = extract_document_text(dir.write("nota.txt", c.content));
  if (c.error) {
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().code, *c.error);
    return;
  }
  ASSERT_TRUE(result.has_value()) << result.error().message();
  EXPECT_EQ(result->text, c.text);
  EXPECT_EQ(result->num_pages, c.pages);
  EXPECT_TRUE(result->pages_estimated);
  EXPECT_EQ(result->kind, DocumentKind::Txt);
}

const TxtCase kTxtCases[] = {
    {.name = "one_byte", .content = "a", .text = "a", .pages = 1},
    {.name = "exactly_one_page", .content = std::string(3000, 'a'), .text = std::string(3000, 'a'), .pages = 1},
    {.name = "one_byte_over_a_page", .content = std::string(3001, 'a'), .text = std::string(3001, 'a'), .pages = 2},
    {.name = "6001_bytes", .content = std::string(6001, 'a'), .text = std::string(6001, 'a'), .pages = 3},
    // The estimate counts the blanks that the trim removes.
    {.name = "length_before_trim",
     .content = std::string(2999, 'a') + "\n\n",
     .text = std::string(2999, 'a'),
     .pages = 2},
    {.name = "trimmed_unicode_space", .content = "\u00A0 testo\t\u3000\n", .text = "testo"},
    {.name = "inner_lines_kept", .content = "riga uno\r\nriga due\n", .text = "riga uno\r\nriga due"},
    {.name = "blanks_only", .content = " \n\t\r\n \u2003", .error = Code::NoText},
    {.name = "empty_file", .content = "", .error = Code::NoText},
    // A byte-order mark is not white space: it stays.
    {.name = "bom_kept", .content = "\xEF\xBB\xBFtesto", .text = "\xEF\xBB\xBFtesto"},
    // One U+FFFD per maximal ill-formed subpart.
    {.name = "truncated_sequence", .content = "\xE2\x82\x41", .text = "\uFFFD" "A"},
    {.name = "two_bad_bytes", .content = "x\xFF\xFEy", .text = "x\uFFFD\uFFFDy"},
    {.name = "latin1_not_guessed", .content = "citt\xE0", .text = "citt\uFFFD"},
    {.name = "surrogate_encoded", .content = "\xED\xA0\x80", .text = "\uFFFD\uFFFD\uFFFD"},
};

INSTANTIATE_TEST_SUITE_P(Contents, TxtTest, ::testing::ValuesIn(kTxtCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileRead, FolderWithoutExtension) {
  const TempFolder dir;
  std::filesystem::create_directory(dir.path() / "cartella");
  const auto result = extract_document_text(dir.path() / "cartella");
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().message(), "Impossibile leggere il file: è una cartella, non un file");
}

TEST(FileRead, EmptyTextFileIsNoScan) {
  const TempFolder dir;
  std::ofstream(dir.path() / "vuoto.txt").close();
  const auto result = extract_document_text(dir.path() / "vuoto.txt");
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().message(), "Il file di testo è vuoto: non c'è nulla da proteggere.");
}

TEST(FileRead, MissingFileSaysSo) {
  const TempFolder dir;
  const auto result = extract_document_text(dir.path() / "assente.txt");
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().message(),
            "Impossibile leggere il file: non esiste più in quella posizione (spostato, rinominato o eliminato)");
}

TEST(FileRead, FolderNamedLikeTextFile) {
  const TempFolder dir;
  std::filesystem::create_directory(dir.path() / "cartella.txt");
  const auto result = extract_document_text(dir.path() / "cartella.txt");
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().message(), "Impossibile leggere il file: è una cartella, non un file");
}

// A pipe with no writer would hold the caller for ever; a device may never
// end. Neither is read.
TEST(FileRead, SpecialFilesAreRefusedWithoutWaiting) {
  const TempFolder dir;
  ASSERT_EQ(::mkfifo((dir.path() / "tubo.txt").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir.path() / "zeri.txt");
  for (const char* name : {"tubo.txt", "zeri.txt"}) {
    const auto result = extract_document_text(dir.path() / name);
    ASSERT_FALSE(result.has_value()) << name;
    EXPECT_EQ(result.error().message(), "Impossibile leggere il file: non \u00e8 un file regolare") << name;
  }
}

TEST(FileRead, OversizedFileRefusedBeforeReading) {
  const TempFolder dir;
  const auto path = dir.write("grande.txt", std::string(11, 'a'));
  const auto result = extract_document_text(path, ExtractionOptions{.max_file_size = 10});
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().message(), "Impossibile leggere il file: il file supera 10 byte");

  const auto at_limit = extract_document_text(path, ExtractionOptions{.max_file_size = 11});
  ASSERT_TRUE(at_limit.has_value());
}

TEST(FileRead, DefaultLimitIs256MiB) {
  EXPECT_EQ(ExtractionOptions{}.max_file_size, std::uint64_t{256} * 1024 * 1024);
  EXPECT_EQ(ExtractionOptions{}.max_inflated_size, std::uint64_t{256} * 1024 * 1024);
  const auto result = extract_document_bytes("ab", DocumentKind::Txt, ExtractionOptions{.max_file_size = 1});
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().message(), "Impossibile leggere il file: il file supera 1 byte");
}

}  // namespace
}  // namespace zandrelo::extraction
