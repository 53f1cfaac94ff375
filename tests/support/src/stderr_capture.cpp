#include "zandrelo/test_support/stderr_capture.hpp"

#include <unistd.h>

namespace zandrelo::test_support {

StderrCapture::StderrCapture() {
  std::fflush(stderr);
  sink_ = std::tmpfile();
  saved_ = ::dup(2);
  ::dup2(::fileno(sink_), 2);
}

StderrCapture::~StderrCapture() { (void)finish(); }

std::string StderrCapture::finish() {
  if (saved_ < 0) return {};
  std::fflush(stderr);
  ::dup2(saved_, 2);
  ::close(saved_);
  saved_ = -1;
  std::string captured;
  std::rewind(sink_);
  char buffer[512];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, sink_)) > 0) captured.append(buffer, got);
  std::fclose(sink_);
  sink_ = nullptr;
  return captured;
}

}  // namespace zandrelo::test_support
