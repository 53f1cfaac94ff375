// The Secret Service store when there is no service to talk to: a session
// bus that does not exist, and one that never answers. Both must be
// failures (never "missing"), and neither may block the caller.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fakes.hpp"
#include "zandrelo/test_support/temp_folder.hpp"
#include "zandrelo/storage/local_key.hpp"
#include "zandrelo/storage/secret_service_store.hpp"

namespace zandrelo::storage {
namespace {

// Points the session bus somewhere else for one test, and back after it.
class SessionBus {
 public:
  explicit SessionBus(const std::string& address) {
    for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY"}) {
      const char* old = std::getenv(name);
      saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    }
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    ::unsetenv("DISPLAY");  // no X11 autolaunch of a bus
  }
  ~SessionBus() {
    for (const auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(SecretServiceUnavailable, NoSessionBusIsAFailureAndTheKeyFileIsUsed) {
  test_support::TempFolder dir;
  SessionBus bus("unix:path=" + (dir / "no-bus").native());
  SecretServiceStore store(std::chrono::seconds(5));
  const auto read = store.read(kCredentialService, kCredentialUser);
  ASSERT_FALSE(read) << "no bus must never read as a missing entry";
  EXPECT_EQ(read.error().kind, CredentialStoreFailure::Kind::Unreachable);
  EXPECT_EQ(read.error().message(), "Secret Service non raggiungibile: " + read.error().text);
  const auto written = store.write(kCredentialService, kCredentialUser, "x");
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().kind, CredentialStoreFailure::Kind::Unreachable);
  EXPECT_EQ(written.error().message(), "Secret Service non raggiungibile: " + written.error().text);

  testing::FakeDataProtection protection;
  const auto key = load_or_create_local_key(dir / "dati", store, protection);
  ASSERT_TRUE(key) << key.error().message();
  EXPECT_EQ(key->source, KeySource::KeyFile);
}

TEST(SecretServiceUnavailable, ABusThatNeverAnswersTimesOut) {
  test_support::TempFolder dir;
  const auto socket_path = dir / "silent-bus";
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(socket_path.native().size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socket_path.c_str());
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 4), 0);  // connections wait in the backlog, unanswered

  {
    SessionBus bus("unix:path=" + socket_path.native());
    SecretServiceStore store(std::chrono::milliseconds(300));
    const auto read = store.read(kCredentialService, kCredentialUser);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error(), (CredentialStoreFailure{CredentialStoreFailure::Kind::TimedOut, {}}));
    EXPECT_EQ(read.error().message(), "nessuna risposta dal Secret Service entro il tempo limite");
    // The second call may instead join the connection the first one gave up
    // on, and fail at once with its cancellation: a failure either way.
    const auto write = store.write(kCredentialService, kCredentialUser, "x");
    ASSERT_FALSE(write);
    EXPECT_THAT(write.error().message(),
                ::testing::AnyOf("nessuna risposta dal Secret Service entro il tempo limite",
                                 "Secret Service non raggiungibile: Operation was cancelled"));
  }
  ::close(listener);
}

}  // namespace
}  // namespace zandrelo::storage
