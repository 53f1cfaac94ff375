// zandrelo/test_support/stderr_capture.hpp — what is written to file
// descriptor 2 while the capture lives, by this process or by a library's
// own writes (which GoogleTest's stream capture would miss).
//
//   StderrCapture capture;
//   run_something();
//   EXPECT_EQ(capture.finish(), "");
#pragma once

#include <cstdio>
#include <string>

namespace zandrelo::test_support {

class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Restores stderr and returns what was written.
  std::string finish();

 private:
  int saved_ = -1;
  std::FILE* sink_ = nullptr;
};

}  // namespace zandrelo::test_support
