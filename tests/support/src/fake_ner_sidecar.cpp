// A stand-in for the name-recognition sidecar, for the tests of the call.
//
// FAKE_NER_MODE picks what it does (FAKE_NER_MODE_<n> for the n-th call,
// counted from 0, when FAKE_NER_RECORD is set):
//   answer        read all input, write FAKE_NER_ANSWER[_<n>], exit 0
//   answer_exit1  the same, exit 1
//   big           read all input, write a valid answer of about 8 MB
//   sleep         read all input, then sleep for ever
//   close_stdout  read all input, close stdout, then sleep for ever
//   exit_silent   exit at once: read nothing, write nothing
//   grandchild    read all input, leave a sleeping grandchild holding stdout, exit
//   exit_unread   write a valid answer without reading any input, exit
//   never_read    sleep for ever without reading any input
//   flood         read all input, then write without end
// With FAKE_NER_RECORD naming a folder, call n writes there: args_<n> (one
// argument per line), input_<n> (the input read) and pids_<n> ("pid pgid"
// and, in grandchild mode, the grandchild's pid), fds_<n> (the descriptors
// above 2 it was started with, one per line) and stderr_<n> (where its
// stderr leads).
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string record_folder() {
  const char* folder = std::getenv("FAKE_NER_RECORD");
  return folder != nullptr ? folder : "";
}

int call_index() {
  const std::string folder = record_folder();
  if (folder.empty()) return 0;
  for (int n = 0;; ++n) {
    const std::string marker = folder + "/call_" + std::to_string(n);
    const int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
      ::close(fd);
      return n;
    }
  }
}

std::string variable(const char* name, int n) {
  const std::string numbered = std::string(name) + "_" + std::to_string(n);
  if (const char* v = std::getenv(numbered.c_str())) return v;
  const char* v = std::getenv(name);
  return v != nullptr ? v : "";
}

void write_all(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t put = ::write(fd, data.data() + done, data.size() - done);
    if (put <= 0) return;
    done += static_cast<std::size_t>(put);
  }
}

void record(int n, const char* what, const std::string& content) {
  const std::string folder = record_folder();
  if (folder.empty()) return;
  const std::string path = folder + "/" + what + "_" + std::to_string(n);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return;
  write_all(fd, content);
  ::close(fd);
}

std::string read_all_input() {
  std::string input;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(0, buffer, sizeof buffer);
    if (got <= 0) break;
    input.append(buffer, static_cast<std::size_t>(got));
  }
  return input;
}

// Before anything else is opened: the descriptors above 2 it inherited.
std::string inherited_descriptors() {
  std::string out;
  DIR* d = ::opendir("/proc/self/fd");
  if (d == nullptr) return "?";
  while (const dirent* e = ::readdir(d)) {
    const int fd = std::atoi(e->d_name);
    if (e->d_name[0] != '.' && fd > 2 && fd != ::dirfd(d)) out += std::string(e->d_name) + "\n";
  }
  ::closedir(d);
  return out;
}

std::string stderr_target() {
  char target[4096];
  const ssize_t n = ::readlink("/proc/self/fd/2", target, sizeof target);
  return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : "?";
}

std::string pids() { return std::to_string(::getpid()) + " " + std::to_string(::getpgrp()); }

[[noreturn]] void sleep_for_ever() {
  for (;;) ::pause();
}

// About 8 MB of hits on the first eleven bytes of the input.
std::string big_answer() {
  const std::string element = R"({"text":"Mario Rossi","label":"PER","start":0,"end":11})";
  std::string out = "[";
  while (out.size() < 8 * 1024 * 1024) {
    if (out.size() > 1) out += ",";
    out += element;
  }
  return out + "]";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string fds = inherited_descriptors();
  const int n = call_index();
  record(n, "fds", fds);
  record(n, "stderr", stderr_target());
  std::string args;
  for (int i = 0; i < argc; ++i) args += std::string(argv[i]) + "\n";
  record(n, "args", args);
  const std::string mode = variable("FAKE_NER_MODE", n);

  if (mode == "never_read") {
    record(n, "pids", pids());
    sleep_for_ever();
  }
  if (mode == "exit_silent") {
    record(n, "pids", pids());
    return 0;
  }
  if (mode == "exit_unread") {
    record(n, "pids", pids());
    write_all(1, "[]");
    return 0;
  }

  const std::string input = read_all_input();
  record(n, "input", input);
  if (mode == "sleep") {
    record(n, "pids", pids());
    sleep_for_ever();
  }
  if (mode == "close_stdout") {
    record(n, "pids", pids());
    ::close(1);
    sleep_for_ever();
  }
  if (mode == "grandchild") {
    const pid_t grandchild = ::fork();
    if (grandchild == 0) sleep_for_ever();
    record(n, "pids", pids() + " " + std::to_string(grandchild));
    return 0;
  }
  record(n, "pids", pids());
  if (mode == "flood") {
    const std::string block(64 * 1024, '[');
    for (;;) write_all(1, block);
  }
  if (mode == "big") {
    write_all(1, big_answer());
    return 0;
  }
  write_all(1, variable("FAKE_NER_ANSWER", n));
  return mode == "answer_exit1" ? 1 : 0;
}
