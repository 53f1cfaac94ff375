/*
 * Tests that `with` hands back the function's result, whether it is a value or void, and that a
 * function leaving by an exception marks the lock failed for every later call. An exception caught
 * inside the function does not count as leaving by an exception, so the lock stays usable.
 */
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "zandrelo/guarded/guarded.hpp"

namespace zandrelo {
namespace {

TEST(Guarded, GivesTheFunctionsResult) {
  Guarded<std::vector<int>> numbers(std::vector<int>{1, 2});
  EXPECT_EQ(numbers.with([](std::vector<int>& v) { return v.size(); }), 2u);
  EXPECT_TRUE(numbers.with([](std::vector<int>& v) { v.push_back(3); }));
  EXPECT_EQ(numbers.with([](const std::vector<int>& v) { return v.back(); }), 3);
  EXPECT_FALSE(numbers.failed());
}

TEST(Guarded, AHolderThatLeavesByAnExceptionFailsTheLockForGood) {
  Guarded<int> value(1);
  EXPECT_THROW((void)value.with([](int& v) -> int {
                 v = 2;  // half-way through a change
                 throw std::runtime_error("interrotto");
               }),
               std::runtime_error);
  EXPECT_TRUE(value.failed());
  // Each later call gives LockFailed. The check is made twice to show that reporting the failure
  // does not clear it.
  EXPECT_EQ(value.with([](int& v) { return v; }), tl::unexpected(LockFailed{}));
  EXPECT_EQ(value.with([](int& v) { return v; }), tl::unexpected(LockFailed{}));
}

TEST(Guarded, AnExceptionCaughtInsideDoesNotFailTheLock) {
  Guarded<int> value(1);
  EXPECT_TRUE(value.with([](int& v) {
    try {
      throw std::runtime_error("gestito");
    } catch (const std::runtime_error&) {
      v = 5;
    }
  }));
  EXPECT_EQ(value.with([](int& v) { return v; }), 5);
}

}  // namespace
}  // namespace zandrelo
