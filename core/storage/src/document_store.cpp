// Opening the documents database.
#include "zandrelo/storage/document_store.hpp"

#include <fcntl.h>

#include "document_table.hpp"
#include "error_texts.hpp"
#include "sqlite.hpp"
#include "zandrelo/files/descriptor.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::storage {

namespace {

constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
static_assert(kOpenFlags == 32838);
constexpr int kBusyTimeoutMs = 5000;

tl::unexpected<StorageError> database(std::string text) {
  return tl::unexpected(StorageError{StorageError::Kind::Database, std::move(text)});
}

// SQLite would create a missing file with mode 0644; made here first, it
// gets 0600 and SQLite's journal copies that mode. A failure is left for
// SQLite's open to report in its own words.
void create_private_file(const std::string& path) {
  if (path.starts_with("file:") || path == ":memory:") return;  // SQLite's own names
  const files::Descriptor made(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
}

}  // namespace

DocumentStore::DocumentStore(crypto::Key key, std::unique_ptr<SqliteConnection> connection)
    : key_(key), connection_(std::move(connection)) {}
DocumentStore::DocumentStore(DocumentStore&&) noexcept = default;
DocumentStore& DocumentStore::operator=(DocumentStore&&) noexcept = default;
DocumentStore::~DocumentStore() = default;

tl::expected<DocumentStore, StorageError> open_document_store(const std::filesystem::path& path,
                                                              const crypto::Key& key) {
  const std::string& text = path.native();
  if (text.find('\0') != std::string::npos)
    return database(std::string(kDatabaseNotOpenedText) + std::string(kPathWithNulText));
  if (!utf8::is_valid(text)) return database(std::string(kDatabaseNotOpenedText) + std::string(kPathNotUtf8Text));

  create_private_file(text);
  auto connection = SqliteConnection::open(text, kOpenFlags);
  if (!connection) return database(std::string(kDatabaseNotOpenedText) + connection.error());
  sqlite3_busy_timeout((*connection)->get(), kBusyTimeoutMs);
  // A failure here drops (and so closes) the connection.
  if (auto made = (*connection)->execute(document_table::kCreate); !made)
    return database(std::string(kSchemaNotMadeText) + made.error());
  return DocumentStore(key, std::move(*connection));
}

}  // namespace zandrelo::storage
