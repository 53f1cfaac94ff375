// Against a real Secret Service: gnome-keyring-daemon in a private D-Bus
// session with a throw-away HOME, started by with_keyring.sh. Run any other
// way, the tests skip: they must never touch a real user's keyring.
#include <cstdlib>

#include <libsecret/secret.h>

#include <gtest/gtest.h>

#include "fakes.hpp"
#include "zandrelo/test_support/temp_folder.hpp"
#include "zandrelo/storage/local_key.hpp"
#include "zandrelo/storage/secret_service_store.hpp"

namespace zandrelo::storage {
namespace {

// What a read gave, as one comparable text.
std::string outcome(const tl::expected<std::optional<std::string>, CredentialStoreFailure>& read) {
  // A missing entry shows as "(mancante)", so it can never compare equal to an error outcome.
  if (!read) return "errore: " + read.error().message();
  return *read ? **read : "(mancante)";
}

// Each test gets a fresh store with a 10-second timeout.
class RealSecretService : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store member is already built when SetUp runs, but after the skip the test body never
    // uses it.
    if (std::getenv("ZANDRELO_TEST_KEYRING") == nullptr)
      GTEST_SKIP() << "no private keyring session (dbus-run-session or gnome-keyring-daemon absent, "
                      "or not run through with_keyring.sh)";
  }
  SecretServiceStore store_{std::chrono::seconds(10)};
};

TEST_F(RealSecretService, AbsentEntryIsMissingAndAWrittenOneReadsBack) {
  EXPECT_EQ(outcome(store_.read("zandrelo-prova", "nessuno")), "(mancante)");
  ASSERT_TRUE(store_.write("zandrelo-prova", "utente", "segreto-1"));
  EXPECT_EQ(outcome(store_.read("zandrelo-prova", "utente")), "segreto-1");
  ASSERT_TRUE(store_.write("zandrelo-prova", "utente", "segreto-2")) << "replaces the secret";
  // A second, default-constructed store also reads the replaced secret, so the value comes from
  // the keyring itself.
  EXPECT_EQ(outcome(SecretServiceStore().read("zandrelo-prova", "utente")), "segreto-2");
  // Entries are told apart by both service and user, so another user under the same service stays
  // missing.
  EXPECT_EQ(outcome(store_.read("zandrelo-prova", "altro")), "(mancante)");
}

TEST_F(RealSecretService, LocalKeyIsCreatedInTheKeyringAndReadBack) {
  test_support::TempFolder dir;
  testing::FakeDataProtection protection;
  // With a reachable keyring the key is stored there and no local.key file is written. The second
  // call returns the same key from the keyring.
  const auto first = load_or_create_local_key(dir.path(), store_, protection);
  ASSERT_TRUE(first) << first.error().message();
  EXPECT_EQ(first->source, KeySource::Keychain);
  EXPECT_FALSE(std::filesystem::exists(dir / "local.key"));
  const auto second = load_or_create_local_key(dir.path(), store_, protection);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->key, first->key);
  EXPECT_EQ(second->source, KeySource::Keychain);
}

// Last: the keyring stays locked afterwards (unlocking would need a prompt).
TEST_F(RealSecretService, LockedKeyringIsAFailureNotAMissingEntry) {
  // Locks the default collection directly through libsecret. At least one object must be locked,
  // and the list and references are released afterwards.
  GError* error = nullptr;
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
  ASSERT_NE(service, nullptr);
  SecretCollection* collection =
      secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
  ASSERT_NE(collection, nullptr);
  GList* objects = g_list_append(nullptr, collection);
  ASSERT_GE(secret_service_lock_sync(service, objects, nullptr, nullptr, &error), 1);
  g_list_free(objects);
  g_object_unref(collection);
  g_object_unref(service);

  // A read of an absent entry now fails with CollectionLocked and no text, instead of reporting
  // the entry as missing.
  const auto read = store_.read("zandrelo-prova", "nessuno");
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error(), (CredentialStoreFailure{CredentialStoreFailure::Kind::CollectionLocked, {}}));
  EXPECT_EQ(read.error().message(), "raccolta predefinita bloccata");
}

}  // namespace
}  // namespace zandrelo::storage
