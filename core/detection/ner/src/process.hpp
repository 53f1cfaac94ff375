// process.hpp — one short-lived child process fed on stdin, read on stdout.
//
// The only file of the library that creates processes. The child is started
// with posix_spawn (no shell, no PATH search), in a process group of its own,
// with stderr on /dev/null, every descriptor above 2 closed, SIGPIPE at its
// default and an empty signal mask. Writing its input, collecting its
// output and the child's end (a pidfd) are multiplexed with one poll() on
// the calling thread, under one deadline counted from the start, so the
// call answers as soon as the child is done, neither a child that never
// reads nor one that never closes its output can hold the caller longer
// than the time-out, and no helper thread exists to be left behind.
//
// Invariants, on every path out of `run_child`:
//   1. the child's whole process group has been sent SIGKILL before the
//      child is reaped (grandchildren die with it; the unreaped child keeps
//      the group id from being reused until then);
//   2. the child has been reaped: no zombie stays behind;
//   3. both pipe ends of ours are closed;
//   4. SIGPIPE from a write to a closed pipe never reaches the application:
//      it is blocked on this thread for the call and a pending one is
//      consumed before the mask is restored.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

namespace zandrelo::ner {

struct ChildFailure {
  enum class Kind : std::uint8_t {
    Spawn,    // posix_spawn or a pipe failed; `text` is the system's error
    NoStdin,  // the input pipe could not be made
    Write,    // writing the input failed (the child stopped reading)
    Wait,     // testing whether the child ended failed
    Collect,  // reading its output failed
    TooLarge,  // its output grew past the limit; the group was killed
    Timeout,  // the deadline passed; the group was killed
  };
  Kind kind;
  std::string text;
};

// A bound on what one child may make us hold: a sidecar gone wrong that
// writes without end would otherwise fill the memory before the deadline.
// Far above any answer a real text gives (8 MB answers are routine).
inline constexpr std::size_t kMaxChildOutput = 256 * 1024 * 1024;

// Runs `argv[0]` (a path) with `argv` and the application's environment,
// writes `input` to its stdin and closes it, and returns everything the
// child wrote to stdout once the child has ended and stdout reached its end.
// The exit status is not looked at.
[[nodiscard]] tl::expected<std::string, ChildFailure> run_child(const std::vector<std::string>& argv,
                                                              std::string_view input,
                                                              std::chrono::milliseconds timeout,
                                                              std::size_t max_output = kMaxChildOutput);

}  // namespace zandrelo::ner
