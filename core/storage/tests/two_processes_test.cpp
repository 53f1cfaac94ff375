// Two processes on one data folder, as two instances of the application
// are: forked children started together, each reporting through its exit
// status (a child never returns into the test framework).
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "fakes.hpp"
#include "zandrelo/test_support/temp_folder.hpp"
#include "zandrelo/crypto/base64.hpp"
#include "zandrelo/storage/data_folder_lock.hpp"
#include "zandrelo/storage/encrypted_file.hpp"
#include "zandrelo/storage/local_key.hpp"

namespace zandrelo::storage {
namespace {

using test_support::TempFolder;

using testing::key_of;

// Starts one child per body, all released at the same moment; gives each
// child's exit status (0 when the body returned true).
std::vector<int> run_together(const std::vector<std::function<bool()>>& bodies) {
  int gate[2];
  if (::pipe(gate) != 0) return {};
  std::vector<pid_t> children;
  for (const auto& body : bodies) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(gate[1]);
      char go = 0;
      while (::read(gate[0], &go, 1) < 0) {
      }
      ::_exit(body() ? 0 : 1);
    }
    children.push_back(pid);
  }
  ::close(gate[0]);
  ::close(gate[1]);  // end of file: every child starts
  std::vector<int> statuses;
  for (const pid_t pid : children) {
    int status = -1;
    ::waitpid(pid, &status, 0);
    statuses.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status));
  }
  return statuses;
}

// Former fault: both writers used "<name>.tmp"; one's shorter content landed
// over the other's tail and the file no longer decrypted.
TEST(TwoProcesses, WritingOneEncryptedFileNeverMixesTheirBytes) {
  TempFolder dir;
  const auto path = dir / "vocabolario.enc";
  const crypto::Key key = key_of(7);
  const std::string longer(3000, 'L');
  const std::string shorter(10, 's');
  ASSERT_TRUE(write_encrypted_file(path, key, shorter));
  auto writer = [&](const std::string& content) {
    return [&, content] {
      for (int i = 0; i < 150; ++i) {
        if (!write_encrypted_file(path, key, content)) return false;
      }
      return true;
    };
  };
  // A third process reads all along: every read gives one writer's whole text.
  auto reader = [&] {
    for (int i = 0; i < 300; ++i) {
      const auto read = read_encrypted_file(path, key);
      if (!read || !*read || (**read != longer && **read != shorter)) return false;
    }
    return true;
  };
  EXPECT_EQ(run_together({writer(longer), writer(shorter), reader}), (std::vector<int>{0, 0, 0}));
  const auto last = read_encrypted_file(path, key);
  ASSERT_TRUE(last && *last);
  EXPECT_TRUE(**last == longer || **last == shorter);
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

TEST(TwoProcesses, TheDataFolderLockIsHeldByOneAtATime) {
  TempFolder dir;
  const auto counter = dir / "conto";
  test_support::write_bytes(counter, "0");
  // Each child adds one, 100 times, under the lock: no increment is lost.
  auto adder = [&] {
    for (int i = 0; i < 100; ++i) {
      auto lock = DataFolderLock::acquire(dir.path());
      if (!lock) return false;
      const int value = std::stoi(test_support::read_bytes(counter));
      test_support::write_bytes(counter, std::to_string(value + 1));
    }
    return true;
  };
  EXPECT_EQ(run_together({adder, adder}), (std::vector<int>{0, 0}));
  EXPECT_EQ(test_support::read_bytes(counter), "200");
  EXPECT_EQ(test_support::mode_of(dir / "zandrelo.lock"), 0600u);
}

TEST(TwoProcesses, ALockHeldTooLongIsAFailureNotAWait) {
  TempFolder dir;
  int held[2];
  ASSERT_EQ(::pipe(held), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    auto lock = DataFolderLock::acquire(dir.path());
    const char done = lock ? 1 : 0;
    (void)::write(held[1], &done, 1);
    ::sleep(3);
    ::_exit(0);
  }
  char done = 0;
  ASSERT_EQ(::read(held[0], &done, 1), 1);
  ASSERT_EQ(done, 1);
  const auto lock = DataFolderLock::acquire(dir.path(), std::chrono::milliseconds(50));
  ASSERT_FALSE(lock);
  EXPECT_EQ(lock.error(), (DataFolderLockError{DataFolderLockError::Kind::InUse, {}}));
  EXPECT_EQ(lock.error().message(), "cartella dati in uso da un'altra istanza di Zandrelo");
  EXPECT_EQ(edit_lock_failure(lock.error()).message(),
            "Errore nella scrittura delle preferenze: Impossibile bloccare la cartella dati: cartella dati in uso da "
            "un'altra istanza di Zandrelo");
  ::kill(holder, SIGKILL);  // a killed holder releases the lock
  ::waitpid(holder, nullptr, 0);
  EXPECT_TRUE(DataFolderLock::acquire(dir.path(), std::chrono::milliseconds(1000)));
  ::close(held[0]);
  ::close(held[1]);
}

TEST(TwoProcesses, AMissingDataFolderIsMadeForTheLock) {
  TempFolder dir;
  EXPECT_TRUE(DataFolderLock::acquire(dir / "dati/sotto"));
  EXPECT_EQ(test_support::mode_of(dir / "dati/sotto"), 0700u);
  test_support::write_bytes(dir / "file", "x");
  const auto through_file = DataFolderLock::acquire(dir / "file/sotto");
  ASSERT_FALSE(through_file);
  EXPECT_EQ(through_file.error(), (DataFolderLockError{DataFolderLockError::Kind::File, {"un elemento del percorso non è una cartella"}}));
  EXPECT_EQ(through_file.error().message(), "un elemento del percorso non è una cartella");
}

TEST(TwoProcesses, ALockFileInTheWayIsNamed) {
  TempFolder dir;
  std::filesystem::create_directory(dir / "zandrelo.lock");
  const auto lock = DataFolderLock::acquire(dir.path());
  ASSERT_FALSE(lock);
  EXPECT_EQ(lock.error(), (DataFolderLockError{DataFolderLockError::Kind::File, {"è una cartella"}}));
  EXPECT_EQ(edit_lock_failure(lock.error()).message(),
            "Errore nella scrittura delle preferenze: Impossibile bloccare la cartella dati: è una cartella");
  std::filesystem::remove(dir / "zandrelo.lock");
  ASSERT_EQ(::symlink("altrove", (dir / "zandrelo.lock").c_str()), 0);
  EXPECT_EQ(DataFolderLock::acquire(dir.path()).error().message(), "troppi collegamenti simbolici nel percorso");
  EXPECT_FALSE(std::filesystem::exists(dir / "altrove"));
}

// Two first starts at once, without a keyring: both make a key file, the
// first one placed wins, and the other takes its key.
TEST(TwoProcesses, FirstStartsAtOnceAgreeOnOneKey) {
  for (int round = 0; round < 10; ++round) {
    TempFolder dir;
    auto starter = [&](const char* report) {
      return [&, report] {
        testing::FakeCredentialStore store;
        store.read_failure = CredentialStoreFailure{CredentialStoreFailure::Kind::Unreachable, "servizio assente"};
        testing::FakeDataProtection protection;
        const auto key = load_or_create_local_key(dir.path(), store, protection);
        if (!key || key->source != KeySource::KeyFile) return false;
        test_support::write_bytes(dir / report, crypto::base64_encode(key->key));
        return true;
      };
    };
    ASSERT_EQ(run_together({starter("a.txt"), starter("b.txt")}), (std::vector<int>{0, 0})) << "round " << round;
    EXPECT_EQ(test_support::read_bytes(dir / "a.txt"), test_support::read_bytes(dir / "b.txt")) << "round " << round;
  }
}

}  // namespace
}  // namespace zandrelo::storage
