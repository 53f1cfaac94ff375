/*
 * Tests UserDataProtection, which seals text so that only the same user id on a machine with the
 * same machine id can unseal it. The fixture writes a machine-id file into a temporary folder, and
 * as(uid) builds a protection bound to that file and user. The tests cover the round trip and the
 * refusals. They also cover a missing or blank id, a list of candidate id files, and its use under
 * the local key.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include "fakes.hpp"
#include "zandrelo/test_support/temp_folder.hpp"
#include "zandrelo/storage/local_key.hpp"
#include "zandrelo/storage/user_data_protection.hpp"

namespace zandrelo::storage {
namespace {

// A missing machine-id file is reported as MachineIdUnreadable, with the file failure's text as
// detail.
const DataProtectionFailure kNoMachineIdFile{
    DataProtectionFailure::Kind::MachineIdUnreadable, FileFailure{"file o cartella inesistente"}, {}};

using test_support::TempFolder;

class UserDataProtectionTest : public ::testing::Test {
 protected:
  UserDataProtectionTest() { test_support::write_bytes(machine_id_, "3d1219c7c4c5404aaa1f6d2a48adfda4\n"); }
  UserDataProtection as(uid_t user) { return UserDataProtection(machine_id_, user); }

  TempFolder dir_;
  // machine_id_ is declared after dir_, so it is initialised once the folder exists; the order of
  // the two members must stay.
  std::filesystem::path machine_id_ = dir_ / "machine-id";
};

TEST_F(UserDataProtectionTest, RoundTripsForTheSameUserOnTheSameMachine) {
  auto mine = as(1000);
  const auto sealed = mine.protect("QUJDRA==");
  ASSERT_TRUE(sealed);
  // Sealed output begins with an 8-byte header, and the plain text does not appear in it.
  EXPECT_TRUE(sealed->starts_with(std::string_view("\x89ZDPU1\r\n", 8)));
  EXPECT_EQ(sealed->find("QUJDRA=="), std::string::npos);
  EXPECT_NE(*sealed, *mine.protect("QUJDRA==")) << "a fresh nonce each time";
  EXPECT_EQ(mine.unprotect(*sealed), "QUJDRA==");
  // The machine id is read without the white space around it.
  test_support::write_bytes(machine_id_, "  3d1219c7c4c5404aaa1f6d2a48adfda4");
  EXPECT_EQ(mine.unprotect(*sealed), "QUJDRA==");
}

TEST_F(UserDataProtectionTest, RefusesAnotherUserAnotherMachineAndAlteredBytes) {
  const auto sealed = *as(1000).protect("segreto");
  const DataProtectionFailure foreign{DataProtectionFailure::Kind::ForeignOrAltered, {}, {}};
  // One failure kind covers another user, changed bytes and a changed machine id, so the caller
  // cannot tell them apart.
  EXPECT_EQ(as(1001).unprotect(sealed), tl::unexpected(foreign));

  std::string altered = sealed;
  altered.back() ^= 1;
  EXPECT_EQ(as(1000).unprotect(altered), tl::unexpected(foreign));

  test_support::write_bytes(machine_id_, "ffffffffffffffffffffffffffffffff");
  EXPECT_EQ(as(1000).unprotect(sealed), tl::unexpected(foreign));

  const DataProtectionFailure plain{DataProtectionFailure::Kind::NotProtected, {}, {}};
  EXPECT_EQ(as(1000).unprotect("QUJDRA=="), tl::unexpected(plain));
  // Text without the header is NotProtected, and so is a sealed value cut to its first 30 bytes,
  // rather than ForeignOrAltered.
  EXPECT_EQ(as(1000).unprotect(sealed.substr(0, 30)), tl::unexpected(plain));
}

TEST_F(UserDataProtectionTest, NeedsAMachineId) {
  std::filesystem::remove(machine_id_);
  EXPECT_EQ(as(1000).protect("x"), tl::unexpected(kNoMachineIdFile));
  // An id of only blanks is MachineIdEmpty, unlike a missing file.
  test_support::write_bytes(machine_id_, " \n");
  EXPECT_EQ(as(1000).protect("x"),
            tl::unexpected(DataProtectionFailure{DataProtectionFailure::Kind::MachineIdEmpty, {}, {}}));
}

// The Linux protection under the local key: a key file copied to another
// user account cannot be read there.
TEST_F(UserDataProtectionTest, KeyFileCopiedToAnotherUser) {
  testing::FakeCredentialStore store;
  // With the credential store unreachable, load_or_create_local_key falls back to a key file
  // sealed by this protection. Reading it again as user 1001 fails with the foreign-or-altered
  // text.
  store.read_failure = CredentialStoreFailure{CredentialStoreFailure::Kind::Unreachable, "nessun bus"};
  auto mine = as(1000);
  const auto made = load_or_create_local_key(dir_ / "dati", store, mine);
  ASSERT_TRUE(made) << made.error().message();
  EXPECT_EQ(made->source, KeySource::KeyFile);
  const auto again = load_or_create_local_key(dir_ / "dati", store, mine);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->key, made->key);

  auto theirs = as(1001);
  const auto copied = load_or_create_local_key(dir_ / "dati", store, theirs);
  ASSERT_FALSE(copied);
  EXPECT_EQ(copied.error().message(),
            "Impossibile accedere alla chiave: Impossibile leggere il file della chiave: contenuto protetto da un "
            "altro utente o su un'altra macchina, o alterato");
}

// Candidate id files are tried in order. A missing or empty one is skipped, and the third decides.
// When none holds an id, the failure is the missing-file one, not MachineIdEmpty.
TEST_F(UserDataProtectionTest, TheFirstFileThatHoldsAnIdDecides) {
  const auto sealed = *as(1000).protect("segreto");
  test_support::write_bytes(dir_ / "empty-id", "\n");
  UserDataProtection fallback({dir_ / "missing-id", dir_ / "empty-id", machine_id_}, 1000);
  EXPECT_EQ(fallback.unprotect(sealed), "segreto");
  UserDataProtection none({dir_ / "missing-id", dir_ / "empty-id"}, 1000);
  EXPECT_EQ(none.protect("x"), tl::unexpected(kNoMachineIdFile));
}

TEST(UserDataProtection, ForTheCurrentUser) {
  // The test skips when neither of the two system machine-id paths exists, since for_current_user
  // has no id to read then.
  if (!std::filesystem::exists("/etc/machine-id") && !std::filesystem::exists("/var/lib/dbus/machine-id"))
    GTEST_SKIP() << "this machine has no machine id";
  auto mine = UserDataProtection::for_current_user();
  const auto sealed = mine.protect("chiave");
  ASSERT_TRUE(sealed) << sealed.error().message();
  EXPECT_EQ(mine.unprotect(*sealed), "chiave");
}

}  // namespace
}  // namespace zandrelo::storage
