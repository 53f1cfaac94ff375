// The generated table of the fixture front end: every file is found under
// its key and unpacks to the bytes on disk; the policy hashes are those of
// the script files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "zandrelo/assets/asset_table.hpp"

#include "zandrelo/crypto/base64.hpp"
#include "zandrelo/crypto/digest.hpp"

namespace zandrelo::assets {
const EmbeddedAssetTable& fixture_assets();
}

namespace {

using namespace zandrelo;

// Reads every regular file under the folder and keys it the way the table does: "/" plus the
// relative path with generic "/" separators. That way the comparison holds where the native
// separator differs.
std::map<std::string, std::string> files_on_disk(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files["/" + std::filesystem::relative(entry.path(), folder).generic_string()] = bytes.str();
  }
  return files;
}

// Turns the bytes into a string so they compare with the disk contents and print readably on
// failure.
std::string text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Each embedded folder: the fixture, and the front end this build embeds
// (the UI's build output or the placeholder page).
struct EmbeddedFolder {
  std::string_view name;
  // The table's accessor, called within each test; folder is where the same files lie on disk.
  const assets::EmbeddedAssetTable& (*table)();
  const char* folder;
};

// Lets gtest print the parameter by its name rather than by its raw bytes.
void PrintTo(const EmbeddedFolder& f, std::ostream* os) { *os << f.name; }

class Embedded : public ::testing::TestWithParam<EmbeddedFolder> {};

// Checks both directions: each disk file is found with its exact bytes, and files() lists no key
// beyond them. "/index.html" must be present because it is the last fallback of resolve_request.
TEST_P(Embedded, EveryFileIsFoundAndUnpacksToItsBytes) {
  const auto& table = GetParam().table();
  const auto expected = files_on_disk(GetParam().folder);
  ASSERT_FALSE(expected.empty());
  for (const auto& [key, bytes] : expected) {
    const auto found = table.find(key);
    ASSERT_TRUE(found) << key;
    EXPECT_EQ(text(*found), bytes) << key;
  }
  std::set<std::string> listed;
  for (const auto& entry : table.files()) listed.insert(std::string(entry.key));
  std::set<std::string> keys;
  for (const auto& [key, bytes] : expected) keys.insert(key);
  EXPECT_EQ(listed, keys);
  EXPECT_TRUE(table.find("/index.html"));
}

// The expected hashes are recomputed from the .js and .mjs files on disk, so the test checks the
// generated text itself, not just its shape.
TEST_P(Embedded, EveryScriptHasItsHashOnEveryPage) {
  const auto& table = GetParam().table();
  std::set<std::string> expected;
  for (const auto& [key, bytes] : files_on_disk(GetParam().folder)) {
    if (!key.ends_with(".js") && !key.ends_with(".mjs")) continue;
    const auto digest = crypto::sha256(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    expected.insert("'sha256-" + crypto::base64_encode(std::span<const std::uint8_t>(digest)) + "'");
  }
  std::set<std::string> shared;
  for (const auto& hash : table.shared_hashes) {
    EXPECT_EQ(hash.kind, assets::PolicyHashKind::Script);
    EXPECT_EQ(hash.text.size(), 53u);
    shared.insert(std::string(hash.text));
  }
  EXPECT_EQ(shared, expected);
  std::set<std::string> on_page;
  for (const auto& hash : table.policy_hashes("/index.html")) on_page.insert(std::string(hash.text));
  // As a set, the page's full list equals the script hashes, so its own list brings in nothing
  // beyond them.
  EXPECT_EQ(on_page, expected);
}

// Runs both tests on the fixture and on the embedded front end. The two macros give the folders
// each table is compared with.
INSTANTIATE_TEST_SUITE_P(Folders, Embedded,
                         ::testing::Values(EmbeddedFolder{"fixture", assets::fixture_assets, ZANDRELO_FIXTURE_ASSETS},
                                           EmbeddedFolder{"front_end", assets::front_end_assets,
                                                          ZANDRELO_FRONT_END_ASSETS}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each absent key is a near miss of a stored one: no leading slash, a different case, a trailing
// space, a shorter ending, a bare folder, or a plain-letter spelling of a name stored with
// multibyte characters. find does no decoding or fallback.
TEST(FixtureTable, KeysCompareByteForByte) {
  const auto& table = assets::fixture_assets();
  for (const char* absent : {"", "index.html", "/INDEX.HTML", "/assets/App-X1.js", "/index.html ", "/index.htm",
                             "/assets", "/sub/", "/caffe e te.txt"}) {
    EXPECT_FALSE(table.find(absent)) << absent;
  }
}

TEST(FixtureTable, PagesGetTheSharedScriptHashes) {
  const auto& table = assets::fixture_assets();
  ASSERT_EQ(table.shared_hashes.size(), 2u);  // app-X1.js and extra.mjs
  for (const auto& hash : table.shared_hashes) {
    EXPECT_EQ(hash.kind, assets::PolicyHashKind::Script);
    EXPECT_EQ(hash.text.size(), 53u);
    EXPECT_TRUE(hash.text.starts_with("'sha256-")) << hash.text;
  }
  // The hash of "console.log(\"app\");\n", computed apart with sha256sum | xxd -r -p | base64.
  const std::string app_hash = "'sha256-b0wRP1l0lEIqepjFcKQDB8dAOfMM9dfLe8+hte1QwXg='";
  bool found = false;
  // The comparison is against a literal computed outside the program, so an error shared by the
  // generator and the test's own hashing would still show.
  for (const auto& hash : table.shared_hashes) found = found || hash.text == app_hash;
  EXPECT_TRUE(found);
  const auto page = table.policy_hashes("/index.html");
  // The lists are equal with order included, so the index page's own list adds nothing after the
  // shared one.
  EXPECT_EQ(page, std::vector<assets::PolicyHash>(table.shared_hashes.begin(), table.shared_hashes.end()));
  // A key with no page entry still gets the shared list. "/sub/index.html" has an entry, yet its
  // count shows that its own list is empty too.
  EXPECT_EQ(table.policy_hashes("/nessuna-pagina.html").size(), 2u);
  EXPECT_EQ(table.policy_hashes("/sub/index.html").size(), 2u);
}

TEST(FixtureTable, EveryPageHasAnEntryOfItsOwn) {
  const auto& table = assets::fixture_assets();
  for (const char* page : {"/index.html", "/guida.html", "/sub/index.html", "/sub/nested/page.html"}) {
    EXPECT_NE(table.page_hashes.find(page), nullptr) << page;
  }
  // There are exactly the four pages of the fixture, so no other file got a page entry.
  EXPECT_EQ(table.page_hashes.entries.size(), 4u);
}

TEST(EmptyTable, FindsNothing) {
  // Value-initialized, so all spans are empty. find returns nothing because entry_index refuses an
  // empty displacement list before computing any index.
  const assets::EmbeddedAssetTable table{};
  EXPECT_FALSE(table.find("/index.html"));
  EXPECT_TRUE(table.policy_hashes("/index.html").empty());
  EXPECT_TRUE(table.files().empty());
}

}  // namespace
