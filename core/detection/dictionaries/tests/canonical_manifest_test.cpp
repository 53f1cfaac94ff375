/*
 * Tests the bytes that dictionary package signatures cover: the manifest written as compact JSON
 * with its fields in a fixed order, one NUL byte, then the content unchanged. The signature field
 * is not among them.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "package_fixture.hpp"
#include "zandrelo/dictionaries/package.hpp"

namespace {

using namespace zandrelo;
using dictionaries::canonical_manifest_bytes;

// Copies the bytes into a string so failures print as text and substrings can be searched.
std::string as_text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Every byte of the signed message is pinned here: a change would make every
// published signature fail.
TEST(CanonicalManifestBytes, GoldenBytes) {
  records::PacchettoDizionario p;
  auto& m = p.manifest;
  m.versione_formato = 1;
  m.id = "sanita";
  m.nome = "Sanit\xC3\xA0 \"pubblica\"";  // raw UTF-8, quotation marks escaped
  m.versione = "1.0.0";
  m.lingua = "it";
  m.settore = "a\\b/c";
  m.pubblicato_il = std::string("\b\t\n\f\r\x01\x1f\x7f", 8);
  m.app_minima = "0.1.0";
  m.canale = records::DictionaryChannel::Partner;
  m.impronta_contenuto = "0039231913392937";
  m.licenza = "CC-BY-4.0";
  m.note = std::nullopt;
  p.contenuto = "baa";
  // Left out of the expected bytes below: the signature never signs itself.
  p.firma = "not part of the message";
  const std::string expected =
      std::string(R"({"versione_formato":1,"id":"sanita","nome":"Sanit)") + "\xC3\xA0" +
      R"( \"pubblica\"","versione":"1.0.0","lingua":"it","settore":"a\\b/c",)" +
      R"("pubblicato_il":"\b\t\n\f\r\u0001\u001f)" + "\x7f" +
      R"(","app_minima":"0.1.0","canale":"Partner","impronta_contenuto":"0039231913392937",)" +
      R"("licenza":"CC-BY-4.0","note":null})" + std::string(1, '\0') + "baa";
  EXPECT_EQ(as_text(canonical_manifest_bytes(p)), expected);
}

TEST(CanonicalManifestBytes, AbsentAndEmptyNoteDiffer) {
  auto p = dictionaries::testing::sample_package();
  p.manifest.note = std::nullopt;
  const std::string absent = as_text(canonical_manifest_bytes(p));
  p.manifest.note = "";
  const std::string empty = as_text(canonical_manifest_bytes(p));
  EXPECT_NE(absent.find(R"("note":null})"), std::string::npos);
  EXPECT_NE(empty.find(R"("note":""})"), std::string::npos);
}

TEST(CanonicalManifestBytes, ContentFollowsOneNulByteUnchanged) {
  auto p = dictionaries::testing::sample_package();
  // The content holds escapes and a NUL of its own; the first NUL found must be the separator
  // right after the manifest's closing brace, and everything after it must equal the content byte
  // for byte.
  p.contenuto = std::string("{\"a\":\"\\u00e8\"}\0\n", 16);
  const std::string message = as_text(canonical_manifest_bytes(p));
  const std::size_t nul = message.find('\0');
  ASSERT_NE(nul, std::string::npos);
  EXPECT_EQ(message[nul - 1], '}');
  EXPECT_EQ(message.substr(nul + 1), p.contenuto);
}

TEST(CanonicalManifestBytes, ChannelIsWrittenByName) {
  auto p = dictionaries::testing::sample_package();
  // The channel enum is written as its quoted name, not as a number.
  for (const auto& [channel, name] : {std::pair{records::DictionaryChannel::Stable, "\"Stable\""},
                                      std::pair{records::DictionaryChannel::Beta, "\"Beta\""}}) {
    p.manifest.canale = channel;
    EXPECT_NE(as_text(canonical_manifest_bytes(p)).find(std::string("\"canale\":") + name), std::string::npos);
  }
}

}  // namespace
