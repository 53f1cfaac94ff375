// The original DOCX protected in place: only a file whose every part, read
// again as a load reads it, passes the final check is written.
#include <gtest/gtest.h>

#include "protection_fixture.hpp"
#include "fixtures.hpp"
#include "zandrelo/app/detection_sources.hpp"
#include "zandrelo/app/export_gate.hpp"
#include "zandrelo/extraction/extraction.hpp"

namespace zandrelo::app {
namespace {

using records::DetectedEntity;
using records::EntityCategory;

// A contract whose header holds the firm's telephone number.
std::string contract() {
  // The body splits "Mario Rossi" over three runs, with "Mario" in bold, so a replacement must
  // span run boundaries; the telephone number sits in a separate part, word/header1.xml.
  return extraction::testing::make_docx_package(
      "<w:p><w:r><w:t xml:space=\"preserve\">Il conduttore </w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>Mario</w:t></w:r>"
      "<w:r><w:t xml:space=\"preserve\"> Rossi versa il canone.</w:t></w:r></w:p>",
      {{"word/header1.xml", "header",
        extraction::testing::word_part("w:hdr", "<w:p><w:r><w:t>Studio, tel. 0612345678</w:t></w:r></w:p>")}});
}

// Offsets come from the first occurrence of value in the loaded text, so they index the same
// string the exporter reads back; placeholder may be empty to test the refusal for a missing one.
DetectedEntity entity(EntityCategory category, const std::string& text, std::string value, std::optional<std::string> placeholder) {
  const std::size_t at = text.find(value);
  DetectedEntity e = testing::name_hit(category, value, at, at + value.size());
  e.placeholder = std::move(placeholder);
  return e;
}

class ExportOriginal : public ::testing::Test {
 protected:
  // The contract is written and loaded once per test; text_ is the loaded text, body and header
  // together, against which every entity's offsets are computed.
  void SetUp() override {
    test_support::write_bytes(original_, contract());
    const auto loaded = extraction::extract_document_text(original_);
    ASSERT_TRUE(loaded.has_value());
    text_ = loaded->text;
  }

  tl::expected<void, ExportGateError> run(const std::vector<DetectedEntity>& entities) {
    const auto ner = testing::fake_ner();
    // The fake recognizer and the fixture storage become the detection sources the final check
    // uses on the rewritten file before destination_ is written.
    return export_original_document(detection_sources(pipeline::NameRecognition::borrowed(ner), *storage_),
                                    original_.native(), entities, destination_.native());
  }

  testing::DataFolder data_;
  std::unique_ptr<StorageState> storage_ = data_.storage();
  std::filesystem::path original_ = data_ / "contratto.docx";
  std::filesystem::path destination_ = data_ / "contratto-protetto.docx";
  std::string text_;
};

TEST_F(ExportOriginal, EveryValueReplacedInEveryPart) {
  const auto written = run({entity(EntityCategory::NomeCompleto, text_, "Mario Rossi", "[NOME_1]"),
                            entity(EntityCategory::Telefono, text_, "0612345678", "[TELEFONO_1]")});
  ASSERT_TRUE(written) << written.error().message();
  const auto back = extraction::extract_document_text(destination_);
  ASSERT_TRUE(back.has_value());
  // The re-read output shows body, an Intestazione separator, then header, each with its
  // placeholder, so both parts were rewritten.
  EXPECT_EQ(back->text, "Il conduttore [NOME_1] versa il canone.\n\n\u2014 Intestazione \u2014\n\nStudio, tel. [TELEFONO_1]");
}

TEST_F(ExportOriginal, AValueLeftInTheHeaderBlocksAndNothingIsWritten) {
  // Only the name is replaced; the telephone stays in the header, the final check on the re-read
  // file finds it, and destination_ is never created.
  const auto written = run({entity(EntityCategory::NomeCompleto, text_, "Mario Rossi", "[NOME_1]")});
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().kind, ExportGateError::Kind::Blocked);
  EXPECT_FALSE(std::filesystem::exists(destination_));
}

struct RefusalCase {
  std::string_view name;
  std::string value;
  std::optional<std::string> placeholder;
  // Added to both offsets; a shift of 2 makes them cover text other than the value, which the
  // exporter reports as the original having changed since it was loaded.
  std::int64_t shift;
  std::string message;
};

class ExportOriginalRefusal : public ExportOriginal, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ExportOriginalRefusal, NothingWritten) {
  DetectedEntity e = entity(EntityCategory::NomeCompleto, text_, GetParam().value, GetParam().placeholder);
  e.start += GetParam().shift;
  e.end += GetParam().shift;
  const auto written = run({e});
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().message(), GetParam().message);
  EXPECT_FALSE(std::filesystem::exists(destination_));
}

const RefusalCase kRefusals[] = {
    {"no_placeholder", "Mario Rossi", std::nullopt, 0, "Manca il segnaposto di un dato da proteggere"},
    {"offsets_of_another_text", "Mario Rossi", "[NOME_1]", 2,
     "Il documento originale è cambiato dopo il caricamento: caricalo di nuovo"},
};

INSTANTIATE_TEST_SUITE_P(Entities, ExportOriginalRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportOriginal, MissingOriginalSaysSo) {
  // With the file gone the load fails before any check, and the message says the file is no longer
  // there.
  std::filesystem::remove(original_);
  const auto written = run({});
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().message(),
            "Impossibile leggere il file: non esiste più in quella posizione (spostato, rinominato o eliminato)");
}

}  // namespace
}  // namespace zandrelo::app
