/*
 * Tests the reading of text files. A table of contents written to "nota.txt" checks the decoded
 * text, the estimated page count, the encoding found, or the error code. The estimate takes the
 * byte length before trimming at 3000 bytes a page, rounded up: 3000 gives 1 page, 3001 gives 2. A
 * byte-order mark picks UTF-8 or UTF-16. Without one, valid UTF-8 stays UTF-8 and anything else is
 * read as Windows-1252. NUL bytes, UTF-16 without a mark, or mostly control characters are refused
 * as NotText. The FileRead tests cover folders, missing files, pipes and devices, and the size
 * limits.
 */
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
  // Only compared when `error` is empty; `pages` and `encoding` default to one page and "UTF-8".
  std::string text = {};  // expected text, when it succeeds
  std::uint64_t pages = 1;
  std::optional<Code> error = std::nullopt;
  std::string_view encoding = "UTF-8";
};

class TxtTest : public ::testing::TestWithParam<TxtCase> {};

TEST_P(TxtTest, TextAndEstimate) {
  const TxtCase& c = GetParam();
  const TempFolder dir;
  const auto result = extract_document_text(dir.write("nota.txt", c.content));
  // Error cases check only the code; the empty-file message is checked separately in FileRead.
  if (c.error) {
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().code, *c.error);
    return;
  }
  ASSERT_TRUE(result.has_value()) << result.error().message();
  EXPECT_EQ(result->text, c.text);
  EXPECT_EQ(result->num_pages, c.pages);
  // A text file's page count is always an estimate.
  EXPECT_TRUE(result->pages_estimated);
  EXPECT_EQ(result->kind, DocumentKind::Txt);
  EXPECT_EQ(result->encoding, c.encoding);
}

// With "\xE2\x82\x41", 0x41 is no continuation byte, so the whole file becomes Windows-1252: â, ‚,
// A. "\xED\xA0\x80" encodes a surrogate, which UTF-8 forbids, and becomes í, no-break space, €. In
// UTF-16LE, D83D followed by "b" is unpaired, and the odd last byte "c" is incomplete; each
// becomes U+FFFD. One ESC in four bytes is kept, while four controls in six bytes are refused.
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
    // The byte-order mark is dropped: it is no character of the text.
    {.name = "utf8_bom_dropped", .content = "\xEF\xBB\xBF" "citt\xC3\xA0", .text = "citt\u00E0"},
    // After a UTF-8 mark the file says its encoding: a bad byte is U+FFFD.
    {.name = "utf8_bom_then_bad_byte", .content = "\xEF\xBB\xBFx\xFFy", .text = "x\uFFFDy"},
    // Bytes that are not UTF-8 are Windows-1252, every byte a character.
    {.name = "windows1252_letters", .content = "Niccol\xF2 Forl\xEC" ", citt\xE0", .text = "Niccol\u00F2 Forl\u00EC, citt\u00E0",
     .encoding = "Windows-1252"},
    {.name = "windows1252_euro_and_quotes", .content = "\x80 10, \x93s\xEC\x94 \x96 ok", .text = "\u20AC 10, \u201Cs\u00EC\u201D \u2013 ok",
     .encoding = "Windows-1252"},
    {.name = "windows1252_undefined_byte_is_c1", .content = "prezzo \x81" "b", .text = "prezzo \u0081b", .encoding = "Windows-1252"},
    {.name = "truncated_sequence_is_windows1252", .content = "\xE2\x82\x41", .text = "\u00E2\u201A" "A",
     .encoding = "Windows-1252"},
    {.name = "two_bad_bytes_are_windows1252", .content = "x\xFF\xFEy", .text = "x\u00FF\u00FEy", .encoding = "Windows-1252"},
    {.name = "surrogate_encoded_is_windows1252", .content = "\xED\xA0\x80", .text = "\u00ED\u00A0\u20AC",
     .encoding = "Windows-1252"},
    {.name = "utf16le_with_bom", .content = std::string("\xFF\xFE" "N\0i\0\xF2\0 \0\xAC\x20", 12), .text = "Ni\u00F2 \u20AC",
     .encoding = "UTF-16LE"},
    {.name = "utf16be_with_bom", .content = std::string("\xFE\xFF\0F\0o\0r\0l\0\xEC", 12), .text = "Forl\u00EC",
     .encoding = "UTF-16BE"},
    {.name = "utf16_surrogate_pair", .content = std::string("\xFF\xFE" "a\0\x3D\xD8\x00\xDE", 8), .text = "a\U0001F600",
     .encoding = "UTF-16LE"},
    {.name = "utf16_unpaired_surrogate_and_odd_byte", .content = std::string("\xFF\xFE" "a\0\x3D\xD8" "b\0c", 9),
     .text = "a\uFFFDb\uFFFD", .encoding = "UTF-16LE"},
    // Binary files and UTF-16 without its mark are refused, not decoded.
    {.name = "nul_byte_refused", .content = std::string("testo\0altro", 11), .error = Code::NotText},
    {.name = "utf16_without_bom_refused", .content = std::string("c\0i\0a\0o\0", 8), .error = Code::NotText},
    {.name = "mostly_controls_refused", .content = "\x01\x02\x03\x04" "ab", .error = Code::NotText},
    {.name = "a_few_controls_kept", .content = "abc\x1B", .text = "abc\x1B"},
    {.name = "form_feeds_are_no_controls", .content = "a\f\f\fb", .text = "a\f\f\fb"},
};

// The case's `name` becomes the test name's suffix.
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
  // Creates a zero-byte file; this path gives a specific message, where the table only checks the
  // NoText code.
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
  // The ".txt" extension does not take a folder to the text reader; the folder check gives the
  // same message as without an extension.
  std::filesystem::create_directory(dir.path() / "cartella.txt");
  const auto result = extract_document_text(dir.path() / "cartella.txt");
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().message(), "Impossibile leggere il file: è una cartella, non un file");
}

// A pipe with no writer would hold the caller for ever; a device may never
// end. Neither is read.
TEST(FileRead, SpecialFilesAreRefusedWithoutWaiting) {
  const TempFolder dir;
  // Opening a FIFO with no writer for reading would block, so it must be refused from its file
  // type.
  ASSERT_EQ(::mkfifo((dir.path() / "tubo.txt").c_str(), 0600), 0);
  // A symlink to a device: the link is followed and the device is refused as not a regular file.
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
  // The limit is inclusive: 11 bytes are refused at a limit of 10 and accepted at 11.
  const auto result = extract_document_text(path, ExtractionOptions{.max_file_size = 10});
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().message(), "Impossibile leggere il file: il file supera 10 byte");

  const auto at_limit = extract_document_text(path, ExtractionOptions{.max_file_size = 11});
  ASSERT_TRUE(at_limit.has_value());
}

TEST(FileRead, DefaultLimitIs256MiB) {
  // 256 MiB is 268435456 bytes, the default for both the file limit and the inflated-size limit.
  EXPECT_EQ(ExtractionOptions{}.max_file_size, std::uint64_t{256} * 1024 * 1024);
  EXPECT_EQ(ExtractionOptions{}.max_inflated_size, std::uint64_t{256} * 1024 * 1024);
  // The limit applies to bytes passed in memory too, and the message uses the singular "byte" for
  // 1.
  const auto result = extract_document_bytes("ab", DocumentKind::Txt, ExtractionOptions{.max_file_size = 1});
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().message(), "Impossibile leggere il file: il file supera 1 byte");
}

}  // namespace
}  // namespace zandrelo::extraction
