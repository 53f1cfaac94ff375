// Checks that a sidecar call left nothing running: the fake sidecar records
// its pid and group (and a grandchild's pid) in a folder, and the test
// process is made a subreaper so orphaned grandchildren come back to it.
#pragma once

#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "zandrelo/test_support/temp_folder.hpp"

namespace zandrelo::ner::testing {

inline void become_subreaper() { ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0); }

inline std::size_t thread_count() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
  return n;
}

// The pids the fake recorded for call `n`: its own, its group, then any grandchild.
inline std::vector<pid_t> recorded_pids(const std::filesystem::path& record, int n) {
  std::istringstream in(test_support::read_bytes(record / ("pids_" + std::to_string(n))));
  std::vector<pid_t> pids;
  for (pid_t p; in >> p;) pids.push_back(p);
  return pids;
}

// The sidecar itself must already be reaped by the call; anything it left
// (reparented to us) must be dead, which SIGKILL makes true within moments.
inline void expect_nothing_left(const std::vector<pid_t>& pids) {
  ASSERT_GE(pids.size(), 2u) << "the fake sidecar recorded no pids";
  errno = 0;
  EXPECT_EQ(::waitpid(pids[0], nullptr, WNOHANG), -1) << "the sidecar was not reaped";
  EXPECT_EQ(errno, ECHILD);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    const pid_t r = ::waitpid(-1, nullptr, WNOHANG);
    if (r > 0) continue;  // a killed grandchild, reaped here
    if (r < 0 && errno == ECHILD) break;
    if (std::chrono::steady_clock::now() > give_up) {
      ADD_FAILURE() << "a process of the sidecar is still running";
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  errno = 0;
  EXPECT_EQ(::kill(-pids[1], 0), -1) << "the sidecar's process group still exists";
  EXPECT_EQ(errno, ESRCH);
}

}  // namespace zandrelo::ner::testing
