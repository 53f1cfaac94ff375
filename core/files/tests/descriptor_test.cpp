// A descriptor is closed when its holder goes, once, and not when given up.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include <gtest/gtest.h>

#include "zandrelo/files/descriptor.hpp"

namespace zandrelo::files {
namespace {

bool is_open(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

int open_null() { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); }

TEST(Descriptor, ClosesOnScopeExit) {
  int raw = -1;
  {
    const Descriptor fd(open_null());
    raw = fd.get();
    ASSERT_GE(raw, 0);
    EXPECT_TRUE(fd);
    EXPECT_TRUE(is_open(raw));
  }
  EXPECT_FALSE(is_open(raw));
}

TEST(Descriptor, AMoveHandsItOverAndClosesItOnce) {
  Descriptor first(open_null());
  const int raw = first.get();
  Descriptor second(std::move(first));
  EXPECT_FALSE(first);  // NOLINT(bugprone-use-after-move): a moved-from one holds nothing
  EXPECT_EQ(second.get(), raw);

  Descriptor third(open_null());
  const int replaced = third.get();
  third = std::move(second);
  EXPECT_FALSE(is_open(replaced)) << "the one it held is closed";
  EXPECT_EQ(third.get(), raw);
  EXPECT_TRUE(is_open(raw));
}

TEST(Descriptor, ReleaseGivesItUpWithoutClosing) {
  int raw = -1;
  {
    Descriptor fd(open_null());
    raw = fd.release();
    EXPECT_FALSE(fd);
  }
  EXPECT_TRUE(is_open(raw));
  ::close(raw);
}

TEST(Descriptor, CloseReportsAndHoldsNothing) {
  Descriptor fd(open_null());
  const int raw = fd.get();
  EXPECT_EQ(fd.close(), 0);
  EXPECT_FALSE(fd);
  EXPECT_FALSE(is_open(raw));
  EXPECT_EQ(fd.close(), 0) << "nothing left to close";
}

// The failure that made a function give up is still in errno after the
// descriptors on the way out are closed, even when that close fails.
TEST(Descriptor, ClosingOnTheWayOutKeepsErrno) {
  {
    const Descriptor fd(open_null());
    ::close(fd.get());  // behind its back: its own close then fails (EBADF)
    errno = ENOSPC;
  }
  EXPECT_EQ(errno, ENOSPC);
}

}  // namespace
}  // namespace zandrelo::files
