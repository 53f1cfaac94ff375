/*
 * Checks loading and saving of the encrypted personal vocabulary. A fixture gives each test a
 * temporary folder, a file path inside it and a new key. Tests save a sample, change or damage the
 * file, then load it and compare the result or the error message. A failure must leave the file's
 * bytes as they were, and a save through a FileSystem whose rename fails must keep the previous
 * vocabulary loadable. A missing key or path is rejected before the file is touched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "zandrelo/crypto/key.hpp"
#include "zandrelo/storage/encrypted_file.hpp"
#include "zandrelo/test_support/temp_folder.hpp"
#include "zandrelo/vocabulary/vocabulary_file.hpp"

namespace zandrelo::vocabulary {
namespace {

namespace fs = std::filesystem;
using records::Vocabolario;
using records::VoceVocabolario;
using test_support::read_bytes;
using test_support::write_bytes;

// generate_key can fail. EXPECT_TRUE records that as a test failure, while a default Key still
// lets the fixture finish constructing.
crypto::Key fresh_key() {
  auto k = crypto::generate_key();
  EXPECT_TRUE(k);
  return k ? *k : crypto::Key{};
}

// An entry with one alias, Italian, active and normalised; all other fields keep their defaults.
VoceVocabolario voce(std::string id, std::string termine) {
  return {.id = std::move(id),
          .termine = std::move(termine),
          .alias = {"alias"},
          .lingua = "it",
          .attivo = true,
          .modalita = records::ModalitaConfronto::Normalizzata};
}

class VocabularyFile : public ::testing::Test {
 protected:

  // Ids b, a, c are not in sorted order, one entry has a note and one is inactive, so a round trip
  // must keep the order and every compared field.
  Vocabolario sample() const {
    Vocabolario v;
    v.voci = {voce("b", "Rossi"), voce("a", "Società Alfa"), voce("c", "Bianchi")};
    v.voci[1].note = "nota";
    v.voci[2].attivo = false;
    return v;
  }

  // Declared before path_ so it is built first, since members initialise in declaration order and
  // path_ is made from it.
  test_support::TempFolder dir_;
  fs::path path_ = dir_ / "vocabolario.enc";
  // Each fixture instance gets a newly generated key.
  crypto::Key key_ = fresh_key();
};

// A missing file loads as an empty vocabulary at schema version 1, and loading does not create the
// file.
TEST_F(VocabularyFile, NoFileIsAnEmptyVocabularyAndStaysAbsent) {
  const auto v = load_personal_vocabulary(key_, path_);
  ASSERT_TRUE(v) << v.error().message();
  EXPECT_EQ(v->schema_version, 1u);
  EXPECT_TRUE(v->voci.empty());
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(VocabularyFile, SaveThenLoadGivesTheSameVocabularyInOrder) {
  ASSERT_TRUE(save_personal_vocabulary(key_, path_, sample()));
  const auto back = load_personal_vocabulary(key_, path_);
  ASSERT_TRUE(back) << back.error().message();
  EXPECT_EQ(*back, sample());
}

// The file is written directly with schema_version 3. Loading keeps that value, and saving writes
// it back instead of resetting it. The plaintext prefix also fixes the JSON layout: schema_version
// first, then voci, with each entry starting with id and termine.
TEST_F(VocabularyFile, SchemaVersionIsKeptAsFound) {
  ASSERT_TRUE(storage::write_encrypted_file(path_, key_, R"({"schema_version":3,"voci":[]})"));
  auto v = load_personal_vocabulary(key_, path_);
  ASSERT_TRUE(v) << v.error().message();
  EXPECT_EQ(v->schema_version, 3u);
  v->voci.push_back(voce("x", "Verdi"));
  ASSERT_TRUE(save_personal_vocabulary(key_, path_, *v));
  const auto plain = storage::read_encrypted_file(path_, key_);
  ASSERT_TRUE(plain && *plain);
  EXPECT_TRUE((*plain)->starts_with(R"({"schema_version":3,"voci":[{"id":"x","termine":"Verdi",)")) << **plain;
}

// A missing key is reported before a missing path, so with both absent the kind is NoLocalKey.
// Every load and save here fails, including the save of an empty vocabulary, and the file's bytes
// stay as they were.
TEST_F(VocabularyFile, MissingKeyOrPathIsRefusedBeforeAnyFileAccess) {
  ASSERT_TRUE(save_personal_vocabulary(key_, path_, sample()));
  const std::string before = read_bytes(path_);
  const std::optional<crypto::Key> no_key;
  const std::optional<fs::path> no_path;
  using Kind = VocabularyFileError::Kind;
  struct Case {
    std::optional<crypto::Key> key;
    std::optional<fs::path> path;
    Kind kind;
    std::string_view message;
  };
  const Case cases[] = {
      {no_key, path_, Kind::NoLocalKey, "Chiave locale non disponibile."},
      {no_key, no_path, Kind::NoLocalKey, "Chiave locale non disponibile."},
      {key_, no_path, Kind::NoVocabularyPath, "Percorso del vocabolario non disponibile."},
  };
  for (const auto& c : cases) {
    const auto loaded = load_personal_vocabulary(c.key, c.path);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().kind, c.kind);
    EXPECT_EQ(loaded.error().message(), c.message);
    const auto saved = save_personal_vocabulary(c.key, c.path, Vocabolario{});
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().kind, c.kind);
    EXPECT_EQ(saved.error().message(), c.message);
  }
  EXPECT_EQ(read_bytes(path_), before);
}

// Bad files, made from a good one. Each must give its text and stay as it is.
struct BadFileCase {
  std::string_view name;
  // Damages the saved file at path. key is the fixture's key, and some rows ignore it.
  std::function<void(const fs::path& path, const crypto::Key& key)> make;
  std::string_view message;  // exact, or a prefix when it ends in ": "
};

void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

// Combines the fixture's folder, path and key with a BadFileCase parameter.
class BadFile : public VocabularyFile, public ::testing::WithParamInterface<BadFileCase> {};

// The bytes are read after the damage, so the check proves that loading neither rewrites nor
// repairs the file. It also must not leave a .tmp sibling behind.
TEST_P(BadFile, IsReportedAndLeftAsItIs) {
  const auto& c = GetParam();
  ASSERT_TRUE(save_personal_vocabulary(key_, path_, sample()));
  c.make(path_, key_);
  const std::string before = read_bytes(path_);

  const auto v = load_personal_vocabulary(key_, path_);
  ASSERT_FALSE(v);
  if (c.message.ends_with(": ")) {
    EXPECT_TRUE(v.error().message().starts_with(c.message)) << v.error().message();
  } else {
    EXPECT_EQ(v.error().message(), c.message);
  }
  EXPECT_EQ(read_bytes(path_), before);
  EXPECT_FALSE(fs::exists(path_.string() + ".tmp"));
}

// JSON errors carry the parser's own text, with line and column, after the corrupted-content
// prefix. A different key and a changed byte give the same decryption message. Truncation, plain
// JSON, an empty file and a folder in the file's place each have their own fixed message or
// prefix.
const BadFileCase kBadFiles[] = {
    {.name = "json_without_voci",
     .make = [](const fs::path& p, const crypto::Key& k) {
       ASSERT_TRUE(storage::write_encrypted_file(p, k, R"({"schema_version":1})"));
     },
     .message = "Vocabolario corrotto o manomesso: Contenuto non interpretabile: missing field `voci` at line 1 column 20"},
    {.name = "json_of_another_record",
     .make = [](const fs::path& p, const crypto::Key& k) {
       ASSERT_TRUE(storage::write_encrypted_file(p, k, R"(["it"])"));
     },
     .message = "Vocabolario corrotto o manomesso: Contenuto non interpretabile: invalid type: string \"it\", expected u32 "
                "at line 1 column 5"},
    {.name = "json_with_trailing_text",
     .make = [](const fs::path& p, const crypto::Key& k) {
       ASSERT_TRUE(storage::write_encrypted_file(p, k, R"({"schema_version":1,"voci":[]},)"));
     },
     .message = "Vocabolario corrotto o manomesso: Contenuto non interpretabile: trailing characters at line 1 column 31"},
    {.name = "another_key",
     .make = [](const fs::path& p, const crypto::Key&) {
       ASSERT_TRUE(storage::write_encrypted_file(p, fresh_key(), R"({"schema_version":1,"voci":[]})"));
     },
     .message = "Errore di cifratura/de-cifratura del vocabolario: Decifratura fallita"},
    {.name = "tampered_ciphertext",
     .make = [](const fs::path& p, const crypto::Key&) {
       std::string bytes = read_bytes(p);
       // Picks the byte two after the first full stop. Writing B over A and A over anything else
       // means the byte always differs from what was there.
       const auto at = bytes.find('.') + 2;
       bytes[at] = bytes[at] == 'A' ? 'B' : 'A';
       write_bytes(p, bytes);
     },
     .message = "Errore di cifratura/de-cifratura del vocabolario: Decifratura fallita"},
    {.name = "truncated",
     .make = [](const fs::path& p, const crypto::Key&) {
       std::string bytes = read_bytes(p);
       // Dropping the last three bytes leaves content that cannot be decoded; only the message
       // prefix is fixed.
       write_bytes(p, bytes.substr(0, bytes.size() - 3));
     },
     .message = "Vocabolario corrotto o manomesso: Contenuto non decodificabile: "},
    {.name = "not_an_encrypted_text",
     .make = [](const fs::path& p, const crypto::Key&) { write_bytes(p, R"({"schema_version":1,"voci":[]})"); },
     .message = "Vocabolario corrotto o manomesso: Formato del file non riconosciuto"},
    {.name = "empty_file",
     .make = [](const fs::path& p, const crypto::Key&) { write_bytes(p, ""); },
     .message = "Vocabolario corrotto o manomesso: Formato del file non riconosciuto"},
    {.name = "a_folder_in_its_place",
     .make = [](const fs::path& p, const crypto::Key&) {
       // The path then exists but cannot be read as a file; only the read-error prefix is checked.
       fs::remove(p);
       fs::create_directory(p);
     },
     .message = "Errore nella lettura del vocabolario: "},
};

INSTANTIATE_TEST_SUITE_P(Vocabulary, BadFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The termine is not valid UTF-8, so serialisation fails with a File error. The old file's bytes
// and its loaded contents both survive.
TEST_F(VocabularyFile, TextThatIsNotUtf8IsNeverWritten) {
  ASSERT_TRUE(save_personal_vocabulary(key_, path_, sample()));
  const std::string before = read_bytes(path_);
  auto bad = sample();
  bad.voci[0].termine = "Ross\xC3";
  const auto saved = save_personal_vocabulary(key_, path_, bad);
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error().kind, VocabularyFileError::Kind::File);
  EXPECT_EQ(saved.error().message(), "Errore nella scrittura del vocabolario: Serializzazione fallita: testo non UTF-8");
  EXPECT_EQ(read_bytes(path_), before);
  const auto still = load_personal_vocabulary(key_, path_);
  ASSERT_TRUE(still) << still.error().message();
  EXPECT_EQ(*still, sample());
}

// A file system whose rename fails: the save must report it and keep the
// previous vocabulary whole.
class FailingRename : public storage::FileSystem {
 public:
  // Every operation but rename forwards to the real file system returned by real().
  tl::expected<bool, storage::FileFailure> exists(const fs::path& p) override { return real().exists(p); }
  tl::expected<std::string, storage::FileFailure> read_file(const fs::path& p) override { return real().read_file(p); }
  tl::expected<void, storage::FileFailure> create_directories(const fs::path& p) override {
    return real().create_directories(p);
  }
  tl::expected<void, storage::FileFailure> write_file(const fs::path& p, std::string_view b) override {
    return real().write_file(p, b);
  }
  tl::expected<void, storage::FileFailure> write_new_file(const fs::path& p, std::string_view b) override {
    return real().write_new_file(p, b);
  }
  // The only operation that fails; its message ends the save error checked in
  // FailedSaveKeepsThePreviousFile.
  tl::expected<void, storage::FileFailure> rename(const fs::path&, const fs::path&) override {
    return tl::unexpected(storage::FileFailure{"errore di ingresso/uscita"});
  }
  tl::expected<bool, storage::FileFailure> rename_new(const fs::path& from, const fs::path& to) override {
    return real().rename_new(from, to);
  }
  tl::expected<void, storage::FileFailure> remove(const fs::path& p) override { return real().remove(p); }
  tl::expected<void, storage::FileFailure> sync_directory(const fs::path& p) override {
    return real().sync_directory(p);
  }

 private:
  static storage::FileSystem& real() { return storage::system_file_system(); }
};

// The changed vocabulary drops its last entry. After the failed rename the file still loads as the
// full sample. The message names the file and ends with the failure text from rename.
TEST_F(VocabularyFile, FailedSaveKeepsThePreviousFile) {
  ASSERT_TRUE(save_personal_vocabulary(key_, path_, sample()));
  FailingRename failing;
  auto changed = sample();
  changed.voci.pop_back();
  const auto saved = save_personal_vocabulary(key_, path_, changed, failing);
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error().message(),
            "Errore nella scrittura del vocabolario: Impossibile completare la scrittura: vocabolario.enc: "
            "errore di ingresso/uscita");
  const auto back = load_personal_vocabulary(key_, path_);
  ASSERT_TRUE(back) << back.error().message();
  EXPECT_EQ(*back, sample());
}

}  // namespace
}  // namespace zandrelo::vocabulary
