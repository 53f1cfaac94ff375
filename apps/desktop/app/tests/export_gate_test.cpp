// The export gate: the final check over the title and the text before
// anything is written, then the format, then the writer.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "protection_fixture.hpp"
#include "zandrelo/app/export_gate.hpp"

namespace zandrelo::app {
namespace {

using records::EntityCategory;
using testing::name_hit;

// kClean holds only bracketed placeholders, so with a recognizer given no names it passes the
// check; the cases that expect a block put the sensitive value in the text, the title or the
// recognizer's names instead.
const std::string kClean = "# Relazione\n\nScrivi a [PERSONA_1] presso [CITTA_1].\n";

// Each test gets its own data folder and the storage opened on it; gate() hands that storage to
// export_document, so a vocabulary saved through storage_ is seen by the check.
class ExportGateTest : public ::testing::Test {
 protected:
  tl::expected<void, ExportGateError> gate(const ner::NerProviderSetup& ner, std::string_view text,
                                       std::string_view title, std::string_view format, const std::filesystem::path& path) {
    return export_document(ner, text, title, format, path.native(), *storage_);
  }

  testing::DataFolder data_;
  // storage_ is built from data_, so data_ must stay declared above it: members are constructed in
  // declaration order.
  std::unique_ptr<StorageState> storage_ = data_.storage();
};

TEST_F(ExportGateTest, CleanTextIsWrittenInEitherFormat) {
  const auto pdf = data_ / "relazione.pdf";
  // The title holds an em dash, a non-ASCII character, and the PDF writer must still accept it.
  const auto written = gate(testing::fake_ner(), kClean, "Relazione — Documento protetto", "pdf", pdf);
  ASSERT_TRUE(written) << written.error().message();
  // Only the magic bytes are compared, "%PDF-" here and the ZIP signature "PK" for the DOCX
  // package below; the content is not inspected.
  EXPECT_EQ(test_support::read_bytes(pdf).substr(0, 5), "%PDF-");
  const auto docx = data_ / "relazione.docx";
  // An empty title is accepted.
  const auto docx_written = gate(testing::fake_ner(), kClean, "", "docx", docx);
  ASSERT_TRUE(docx_written) << docx_written.error().message();
  EXPECT_EQ(test_support::read_bytes(docx).substr(0, 2), "PK");
}

// One refused export: the text and title passed to the gate, the names the fake recognizer
// reports, the format, and the exact refusal message.
struct BlockCase {
  std::string_view name;
  std::string text;
  std::string title;
  std::vector<records::DetectedEntity> names;
  std::string format;
  std::string message;
};

// Lets gtest print a case by its name rather than dumping its fields when an assertion fails.
void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class Blocked : public ExportGateTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(Blocked, WritesNothingAndSaysWhy) {
  const auto& c = GetParam();
  // The destination already holds a file, so the test can prove the refusal comes before the
  // writer touches the path: its bytes must be unchanged afterwards.
  const auto path = data_ / "esistente.pdf";
  test_support::write_bytes(path, "già qui");
  ::testing::internal::CaptureStderr();
  const auto r = gate(testing::fake_ner(c.names), c.text, c.title, c.format, path);
  (void)::testing::internal::GetCapturedStderr();
  // refusal() reduces the result to its kind and message so both are compared in one assertion.
  EXPECT_EQ(testing::refusal(r), std::pair(ExportGateError::Kind::Blocked, c.message));
  EXPECT_EQ(test_support::read_bytes(path), "già qui");
}

// The count picks singular or plural: blocked(1) reads "1 dato sensibile ancora presente",
// blocked(2) "2 dati sensibili ancora presenti". A count of 0 is still a refusal.
std::string blocked(int count) {
  return "Esportazione impedita: il controllo finale ha trovato " + std::to_string(count) +
         (count == 1 ? " dato sensibile ancora presente" : " dati sensibili ancora presenti") +
         " nel testo protetto (rischio Alto). Risolverli prima di esportare.";
}

// The codice fiscale and the telephone number give a count of 2. The key alone is refused with
// count 0, so blocking does not depend on a positive count. "PDF" is not an accepted format, yet
// the address blocks first, so Blocked is reported, not UnknownFormat.
const BlockCase kBlocked[] = {
    {"codice_fiscale_and_telephone", "CF RSSMRA85M01H501Q tel. 0612345678", "Relazione", {}, "pdf", blocked(2)},
    {"key_alone_counts_zero", "API-Key: abcdefghijABCDEFGHIJabcdefghijABCDEFGHIJ", "", {}, "docx", blocked(0)},
    {"block_wins_over_a_bad_format", "mario@example.it", "", {}, "PDF", blocked(1)},
    // Former bug: only the text was checked, and the title went out as it was.
    {"address_in_the_title", kClean, "Per mario@example.it", {}, "pdf", blocked(1)},
    // The check reads the title first, then a line feed: a name there sits
    // at its offsets in the title.
    {"name_in_the_title", kClean, "Pratica Rossi", {name_hit(EntityCategory::Cognome, "Rossi", 8, 13)}, "pdf",
     blocked(1)},
};

// The generator names each instance after its case, e.g.
// All/Blocked.WritesNothingAndSaysWhy/address_in_the_title.
INSTANTIATE_TEST_SUITE_P(All, Blocked, ::testing::ValuesIn(kBlocked),
                         [](const auto& info) { return std::string(info.param.name); });

// Former fault: the check read the raw text, where these identifiers are
// cut by line breaks, and the writers joined the paragraph's lines into one
// readable number.
struct SplitCase {
  std::string_view name;
  std::string text;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitOverLines : public ExportGateTest, public ::testing::WithParamInterface<SplitCase> {};

// Each case runs through both writers, since each lays out line breaks its own way; the path is
// not created beforehand, so no file may appear at all.
TEST_P(SplitOverLines, IsReadAsTheFileHoldsItAndBlocks) {
  for (const std::string format : {"pdf", "docx"}) {
    const auto path = data_ / ("x." + format);
    ::testing::internal::CaptureStderr();
    const auto r = gate(testing::fake_ner(), GetParam().text, "Relazione", format, path);
    (void)::testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::refusal(r), std::pair(ExportGateError::Kind::Blocked, blocked(1))) << format;
    EXPECT_FALSE(std::filesystem::exists(path)) << format;
  }
}

// The values are split by one group per line, a break mid-number, zero-width spaces, and CRLF
// breaks inside grouped letters; every case expects blocked(1), so each split value counts once.
const SplitCase kSplit[] = {
    {"card_one_group_a_line", "Carta\n4111\n1111\n1111\n1111\n"},
    {"card_in_two_halves", "Pagamento con la carta 4111 1111\n1111 1111 come da contratto."},
    // The PDF prints each zero-width space as "?": the digits stay readable,
    // and the check must still see through the invisible characters.
    {"card_with_zero_width_spaces", "Carta\n4111\u200B1111\u200B1111\u200B1111"},
    {"codice_fiscale_in_groups_with_windows_breaks", "# Dati\r\n\r\nCodice fiscale RSS MRA\r\n85M01 H501Q\r\n"},
};

INSTANTIATE_TEST_SUITE_P(All, SplitOverLines, ::testing::ValuesIn(kSplit),
                         [](const auto& info) { return std::string(info.param.name); });

// The vocabulary reads the title as the file prints it, with the text.
TEST_F(ExportGateTest, ANameInTheTitleBlocksThroughTheVocabulary) {
  // The term is stored through the same storage the gate reads, so the fake recognizer needs no
  // names for this block.
  testing::save_vocabulary(*storage_, {testing::term("t1", "Edilnord", EntityCategory::Azienda)});
  const auto path = data_ / "x.docx";
  EXPECT_EQ(testing::refusal(gate(testing::fake_ner(), kClean, "Perizia per Edilnord", "docx", path)),
            std::pair(ExportGateError::Kind::Blocked, blocked(1)));
  EXPECT_FALSE(std::filesystem::exists(path));
  // With the placeholder in the title the same export succeeds at the same path, so the refusal
  // above came from the term alone.
  EXPECT_TRUE(gate(testing::fake_ner(), kClean, "Perizia per [AZIENDA_1]", "docx", path));
}

TEST_F(ExportGateTest, NoSidecarBlocksEveryExportWithCountZero) {
  const auto path = data_ / "x.pdf";
  ::testing::internal::CaptureStderr();
  // A provider for a sidecar location marked NotExpected cannot run the recognizer; the gate then
  // refuses with count 0 rather than writing unchecked text.
  const auto r = gate(ner::ner_provider_for(ner::NerSidecarLocation{ner::NerSidecarLocation::NotExpected{}},
                                            ner::choose_ner_model(std::nullopt)),
                      kClean, "Relazione", "pdf", path);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(testing::refusal(r), std::pair(ExportGateError::Kind::Blocked, blocked(0)));
  EXPECT_FALSE(std::filesystem::exists(path));
  // Exactly one line on stderr shows title and text went through a single check, not one each.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one check: " << err;
}

TEST_F(ExportGateTest, OneSidecarCallOverTitleAndText) {
  auto setup = testing::fake_ner();
  const auto path = data_ / "x.pdf";
  ASSERT_TRUE(gate(setup, kClean, "Relazione", "pdf", path));
  // The cast relies on fake_ner() putting a FakeNer behind setup.provider; calls counts how many
  // times the recognizer ran.
  EXPECT_EQ(static_cast<testing::FakeNer&>(*setup.provider).calls, 1);
}

struct FormatCase {
  std::string_view name;
  std::string format;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class UnknownFormat : public ExportGateTest, public ::testing::WithParamInterface<FormatCase> {};

// calls == 1 proves the recognizer ran even though the export is then refused for its format.
TEST_P(UnknownFormat, IsRefusedAfterTheCheckAndWritesNothing) {
  auto setup = testing::fake_ner();
  const auto path = data_ / "x.out";
  EXPECT_EQ(testing::refusal(gate(setup, kClean, "Relazione", GetParam().format, path)),
            std::pair(ExportGateError::Kind::UnknownFormat,
                      "Formato di esportazione non riconosciuto: " + GetParam().format));
  EXPECT_EQ(static_cast<testing::FakeNer&>(*setup.provider).calls, 1) << "the check ran first";
  EXPECT_FALSE(std::filesystem::exists(path));
}

// Format matching is exact: upper case, a leading dot, a trailing space, an empty string and
// another name are all refused; in this file only lowercase "pdf" and "docx" are accepted.
const FormatCase kFormats[] = {{"upper_case", "PDF"}, {"leading_dot", ".docx"}, {"trailing_space", "pdf "},
                               {"empty", ""},         {"other", "txt"}};

INSTANTIATE_TEST_SUITE_P(All, UnknownFormat, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportGateTest, DestinationInAMissingFolder) {
  // A missing parent folder is not created; the message gives just the file name and the system
  // error in Italian.
  EXPECT_EQ(testing::refusal(gate(testing::fake_ner(), kClean, "Relazione", "pdf", data_ / "manca/x.pdf")),
            std::pair(ExportGateError::Kind::Written,
                      std::string("Scrittura del file fallita: x.pdf: file o cartella inesistente")));
  EXPECT_FALSE(std::filesystem::exists(data_ / "manca"));
}

TEST_F(ExportGateTest, DestinationThatCannotBeCreated) {
  // Below a file: no folder there, for root as for anyone.
  test_support::write_bytes(data_ / "file", "x");
  // A path through a regular file fails as "not a folder"; the message again names only x.docx.
  EXPECT_EQ(testing::refusal(gate(testing::fake_ner(), kClean, "Relazione", "docx", data_ / "file/x.docx")),
            std::pair(ExportGateError::Kind::Written, std::string("Scrittura del file fallita: x.docx: un elemento del percorso non è una cartella")));
  // The file in the way keeps its content.
  EXPECT_EQ(test_support::read_bytes(data_ / "file"), "x");
}

TEST_F(ExportGateTest, DestinationInAReadOnlyFolder) {
  // Root writes into any folder whatever its mode; sysfs refuses new files
  // to everyone.
  std::filesystem::path folder = data_ / "sola-lettura";
  std::filesystem::create_directories(folder);
  ::chmod(folder.c_str(), 0555);
  // Permission bits do not stop root, so /sys is used instead; where it is not a directory the
  // test is skipped.
  if (::geteuid() == 0) folder = "/sys";
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no read-only folder here";
  const auto r = gate(testing::fake_ner(), kClean, "Relazione", "pdf", folder / "zandrelo-export.pdf");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, ExportGateError::Kind::Written);
  // Only the prefix is compared because the system error differs between the two folders.
  EXPECT_TRUE(r.error().message().starts_with("Scrittura del file fallita: ")) << r.error().message();
  EXPECT_FALSE(std::filesystem::exists(folder / "zandrelo-export.pdf"));
  ::chmod((data_ / "sola-lettura").c_str(), 0755);
}

// Whitespace and line feeds hold nothing sensitive, so the check passes; the writer then finds
// nothing to print and fails with kind Written, leaving no file.
TEST_F(ExportGateTest, BlankTextPassesTheCheckAndFailsInTheWriter) {
  const auto path = data_ / "vuoto.pdf";
  EXPECT_EQ(testing::refusal(gate(testing::fake_ner(), "\n  \n\n", "Titolo", "pdf", path)),
            std::pair(ExportGateError::Kind::Written, std::string("Il documento non contiene nulla da esportare")));
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace zandrelo::app
