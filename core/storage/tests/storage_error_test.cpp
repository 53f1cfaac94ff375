#include <gtest/gtest.h>

#include "zandrelo/storage/local_key.hpp"
#include "zandrelo/storage/storage_error.hpp"

namespace zandrelo::storage {
namespace {

using Kind = StorageError::Kind;
using namespace std::string_view_literals;

struct Case {
  std::string_view name;
  StorageError error;
  std::string_view message;
  std::string_view debug;
};
void PrintTo(const Case& row, std::ostream* os) { *os << row.name; }

class StorageErrorTexts : public ::testing::TestWithParam<Case> {};

TEST_P(StorageErrorTexts, MessageAndDebugText) {
  EXPECT_EQ(GetParam().error.message(), GetParam().message);
  EXPECT_EQ(GetParam().error.debug_text(), GetParam().debug);
}

const Case kCases[] = {
    {"database", {Kind::Database, "database is locked"}, "Errore nel database: database is locked",
     R"(Database("database is locked"))"},
    {"cifratura", {Kind::Cifratura, "Decrittazione fallita"}, "Errore di cifratura: Decrittazione fallita",
     R"(Cifratura("Decrittazione fallita"))"},
    {"chiave", {Kind::ChiaveNonDisponibile, "x"}, "Impossibile accedere alla chiave: x",
     R"(ChiaveNonDisponibile("x"))"},
    {"non_trovato", {Kind::NonTrovato, "d1"}, "Documento non trovato: d1", R"(NonTrovato("d1"))"},
    {"escapes", {Kind::NonTrovato, std::string("a\"b\\c\n\t\r\0\x01\x7f" "è", 13)},
     "Documento non trovato: a\"b\\c\n\t\r\0\x01\x7f" "è"sv,
     R"(NonTrovato("a\"b\\c\n\t\r\0\u{1}\u{7f})" "è\")"},
};

INSTANTIATE_TEST_SUITE_P(StorageError, StorageErrorTexts, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeySource, Texts) {
  EXPECT_EQ(key_source_text(KeySource::Keychain), "keychain");
  EXPECT_EQ(key_source_text(KeySource::KeyFile), "file-locale");
}

}  // namespace
}  // namespace zandrelo::storage
