#include "process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>
#include <system_error>
#include <utility>

#include "error_texts.hpp"
#include "zandrelo/files/descriptor.hpp"

extern char** environ;

namespace zandrelo::ner {
namespace {

using Clock = std::chrono::steady_clock;

// Without a descriptor for the child (a kernel before pidfd_open), its end
// cannot wake a poll: it is tested again after at most this long.
constexpr std::chrono::milliseconds kFallbackInterval{20};
constexpr std::size_t kChunk = 64 * 1024;

std::string os_text(int error) { return std::system_category().message(error); }

ChildFailure failure(ChildFailure::Kind kind, std::string text) { return ChildFailure{kind, std::move(text)}; }

using Fd = files::Descriptor;

// A pipe whose ends are close-on-exec and above 2: with stdio closed in the
// application, pipe2 could hand out 0..2, and a dup2 onto itself in the
// child would then keep close-on-exec set.
bool make_pipe(Fd& read_end, Fd& write_end) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  Fd ends[2] = {Fd(fds[0]), Fd(fds[1])};
  for (Fd& end : ends) {
    if (end.get() > 2) continue;
    end.reset(::fcntl(end.get(), F_DUPFD_CLOEXEC, 3));  // the low one closed, errno kept
    if (!end) return false;
  }
  read_end = std::move(ends[0]);
  write_end = std::move(ends[1]);
  return true;
}

bool set_nonblocking(const Fd& fd) {
  const int flags = ::fcntl(fd.get(), F_GETFL);
  return flags >= 0 && ::fcntl(fd.get(), F_SETFL, flags | O_NONBLOCK) == 0;
}

// Invariant 4: writing to a pipe whose reader is gone raises SIGPIPE on the
// writing thread. Blocking it here keeps the application alive whatever its
// own disposition; a SIGPIPE that this call caused is taken off the thread
// before the old mask returns, so it is never delivered later.
class SigpipeBlock {
 public:
  SigpipeBlock() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigemptyset(&pending);
    was_pending_ = ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    ::pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
  }
  SigpipeBlock(const SigpipeBlock&) = delete;
  SigpipeBlock& operator=(const SigpipeBlock&) = delete;
  ~SigpipeBlock() {
    if (!was_pending_) {
      sigset_t pending;
      sigemptyset(&pending);
      if (::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
        const timespec now{0, 0};
        while (::sigtimedwait(&pipe_, nullptr, &now) < 0 && errno == EINTR) {
        }
      }
    }
    ::pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }

 private:
  sigset_t pipe_;
  sigset_t old_;
  bool was_pending_ = false;
};

// The running child and our ends of its pipes. The destructor carries out
// invariants 1 to 3, whatever path left the call.
struct Child {
  pid_t pid = -1;
  Fd in;   // its stdin, our write end
  Fd out;  // its stdout, our read end

  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    in.reset();
    out.reset();
    if (pid <= 0) return;
    ::kill(-pid, SIGKILL);
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
};

class SpawnSettings {
 public:
  SpawnSettings() = default;
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;
  ~SpawnSettings() {
    if (actions_ready_) posix_spawn_file_actions_destroy(&actions_);
    if (attr_ready_) posix_spawnattr_destroy(&attr_);
  }

  // 0 or the error number of the first call that failed.
  int prepare(int child_stdin, int child_stdout) {
    if (int rc = posix_spawn_file_actions_init(&actions_)) return rc;
    actions_ready_ = true;
    if (int rc = posix_spawnattr_init(&attr_)) return rc;
    attr_ready_ = true;
    if (int rc = posix_spawn_file_actions_adddup2(&actions_, child_stdin, STDIN_FILENO)) return rc;
    if (int rc = posix_spawn_file_actions_adddup2(&actions_, child_stdout, STDOUT_FILENO)) return rc;
    if (int rc = posix_spawn_file_actions_addopen(&actions_, STDERR_FILENO, "/dev/null", O_WRONLY, 0)) return rc;
    if (int rc = posix_spawn_file_actions_addclosefrom_np(&actions_, 3)) return rc;

    // Its own group, so a kill reaches what it starts; a clean signal state,
    // not the application's (nor our blocked SIGPIPE).
    const short flags = POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (int rc = posix_spawnattr_setflags(&attr_, flags)) return rc;
    if (int rc = posix_spawnattr_setpgroup(&attr_, 0)) return rc;
    sigset_t none;
    sigemptyset(&none);
    if (int rc = posix_spawnattr_setsigmask(&attr_, &none)) return rc;
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    if (int rc = posix_spawnattr_setsigdefault(&attr_, &defaults)) return rc;
    return 0;
  }

  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attr() const { return &attr_; }

 private:
  posix_spawn_file_actions_t actions_{};
  posix_spawnattr_t attr_{};
  bool actions_ready_ = false;
  bool attr_ready_ = false;
};

std::optional<ChildFailure> spawn(const std::vector<std::string>& argv, Child& child) {
  if (argv.empty()) return failure(ChildFailure::Kind::Spawn, os_text(EINVAL));
  Fd in_read, in_write, out_read, out_write;
  if (!make_pipe(in_read, in_write)) return failure(ChildFailure::Kind::NoStdin, std::string(kNoStdinText));
  if (!make_pipe(out_read, out_write)) return failure(ChildFailure::Kind::Spawn, os_text(errno));

  SpawnSettings settings;
  if (int rc = settings.prepare(in_read.get(), out_write.get())) return failure(ChildFailure::Kind::Spawn, os_text(rc));

  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  // glibc's posix_spawn reports a failed exec (missing file, no execute
  // permission, a directory) as its own result.
  pid_t pid = -1;
  if (int rc = ::posix_spawn(&pid, args[0], settings.actions(), settings.attr(), args.data(), environ))
    return failure(ChildFailure::Kind::Spawn, os_text(rc));
  child.pid = pid;
  child.in = std::move(in_write);
  child.out = std::move(out_read);
  if (!set_nonblocking(child.in) || !set_nonblocking(child.out))
    return failure(ChildFailure::Kind::Spawn, os_text(errno));
  return std::nullopt;
}

// Reads what is there, a bounded amount per call so that a child writing
// without pause still lets the loop see its deadline; closes `fd` at the end
// of the stream.
std::optional<ChildFailure> drain(Fd& fd, std::string& output, std::size_t max_output) {
  for (int chunks = 0; chunks < 16; ++chunks) {
    const std::size_t old_size = output.size();
    output.resize(old_size + kChunk);
    const ssize_t got = ::read(fd.get(), output.data() + old_size, kChunk);
    output.resize(old_size + (got > 0 ? static_cast<std::size_t>(got) : 0));
    if (output.size() > max_output)
      return failure(ChildFailure::Kind::TooLarge, output_too_large_text(max_output));
    if (got > 0) continue;
    if (got == 0) {
      fd.reset();
      return std::nullopt;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return std::nullopt;
    return failure(ChildFailure::Kind::Collect, os_text(errno));
  }
  return std::nullopt;
}

// Writes what the pipe takes; closes `fd` after the last byte.
std::optional<ChildFailure> feed(Fd& fd, std::string_view input, std::size_t& written) {
  while (written < input.size()) {
    const std::size_t len = std::min(input.size() - written, kChunk);
    const ssize_t put = ::write(fd.get(), input.data() + written, len);
    if (put > 0) {
      written += static_cast<std::size_t>(put);
      continue;
    }
    if (put == 0) return failure(ChildFailure::Kind::Write, std::string(kNothingWrittenText));
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return std::nullopt;
    return failure(ChildFailure::Kind::Write, os_text(errno));
  }
  fd.reset();
  return std::nullopt;
}

// A descriptor that becomes readable when the child ends, so one poll waits
// on its end and on its pipes together; an invalid one where the kernel has
// none to give.
Fd exit_descriptor(pid_t pid) {
#ifdef SYS_pidfd_open
  const long fd = ::syscall(SYS_pidfd_open, pid, 0);
  if (fd >= 0) return Fd(static_cast<int>(fd));
#else
  (void)pid;
#endif
  return Fd();
}

tl::expected<std::string, ChildFailure> exchange(Child& child, std::string_view input,
                                                 std::chrono::milliseconds timeout, std::size_t max_output) {
  const auto deadline = Clock::now() + timeout;
  std::size_t written = 0;
  if (input.empty()) child.in.reset();
  std::string output;
  bool ended = false;
  const Fd exit_fd = exit_descriptor(child.pid);
  for (;;) {
    if (!ended) {
      // WNOWAIT: the child stays a zombie until ~Child, so its pid, which is
      // also the group id, cannot be reused before the group is killed.
      siginfo_t info{};
      if (::waitid(P_PID, static_cast<id_t>(child.pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
        if (errno == EINTR) continue;
        return tl::unexpected(failure(ChildFailure::Kind::Wait, os_text(errno)));
      }
      ended = info.si_pid == child.pid;
    }
    // Done only when all three are over: a child that ends before taking its
    // whole input makes the next write fail, and a grandchild holding stdout
    // open keeps us collecting until the deadline.
    if (ended && !child.in && !child.out) return output;

    const auto now = Clock::now();
    if (now >= deadline) return tl::unexpected(failure(ChildFailure::Kind::Timeout, {}));
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
    if (!ended && !exit_fd) left = std::min(left, kFallbackInterval);
    const int wait_ms = static_cast<int>(std::min<std::chrono::milliseconds::rep>(left.count(), INT_MAX));

    pollfd fds[3];
    nfds_t count = 0;
    int in_slot = -1;
    int out_slot = -1;
    // Once the child has ended its descriptor stays readable: asked no more.
    if (!ended && exit_fd) fds[count++] = pollfd{exit_fd.get(), POLLIN, 0};
    if (child.out) {
      fds[count] = pollfd{child.out.get(), POLLIN, 0};
      out_slot = static_cast<int>(count++);
    }
    if (child.in) {
      fds[count] = pollfd{child.in.get(), POLLOUT, 0};
      in_slot = static_cast<int>(count++);
    }
    if (::poll(fds, count, wait_ms) < 0) {
      if (errno == EINTR) continue;
      return tl::unexpected(failure(ChildFailure::Kind::Wait, os_text(errno)));
    }
    if (out_slot >= 0 && fds[out_slot].revents != 0) {
      if (auto f = drain(child.out, output, max_output)) return tl::unexpected(std::move(*f));
    }
    if (in_slot >= 0 && fds[in_slot].revents != 0) {
      if (auto f = feed(child.in, input, written)) return tl::unexpected(std::move(*f));
    }
  }
}

}  // namespace

tl::expected<std::string, ChildFailure> run_child(const std::vector<std::string>& argv, std::string_view input,
                                                  std::chrono::milliseconds timeout, std::size_t max_output) {
  SigpipeBlock sigpipe;  // declared first: undone only after ~Child has run
  Child child;
  if (auto f = spawn(argv, child)) return tl::unexpected(std::move(*f));
  return exchange(child, input, timeout, max_output);
}

}  // namespace zandrelo::ner
