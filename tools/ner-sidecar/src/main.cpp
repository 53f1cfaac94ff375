// zandrelo-ner: reads the text on standard input, writes the names found
// (or an error object) on standard output. See ner_sidecar.hpp.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zandrelo/files/writing.hpp"
#include "zandrelo/ner_sidecar/ner_sidecar.hpp"

namespace {

// The whole input, grown with realloc: a large block grows in place (the
// kernel moves its pages), so a long text is held once, not copied into a
// buffer twice its size. Never freed: the program ends with it.
struct Input {
  char* data = nullptr;
  std::size_t size = 0;
  std::size_t capacity = 0;

  std::string_view text() const { return {data, size}; }
};

// Always read to its end before answering: a caller that is still writing
// must never meet a closed pipe, even when the answer is an error.
bool read_all(int fd, Input& in) {
  constexpr std::size_t kRead = 1 << 16;
  while (true) {
    if (in.capacity - in.size < kRead) {
      const std::size_t capacity = in.capacity == 0 ? 4 * kRead : in.capacity * 2;
      char* grown = static_cast<char*>(std::realloc(in.data, capacity));
      if (grown == nullptr) return false;
      in.data = grown;
      in.capacity = capacity;
    }
    const ssize_t n = ::read(fd, in.data + in.size, kRead);
    if (n > 0) {
      in.size += static_cast<std::size_t>(n);
    } else if (n == 0) {
      return true;
    } else if (errno != EINTR) {
      return false;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  namespace ner = zandrelo::ner_sidecar;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  // The answer goes out as it is made.
  const auto write = [](std::string_view piece) { return zandrelo::files::write_all(STDOUT_FILENO, piece).has_value(); };
  static Input input;  // static, so what it holds is still reachable at exit
  if (!read_all(STDIN_FILENO, input)) {
    std::optional<std::string_view> model;
    if (!arguments.empty()) model = arguments.back();
    (void)write(ner::failure_json(ner::RequestFailure{ner::RequestError::InputUnreadable}, model) + "\n");
    return 1;
  }
  return ner::write_answer(arguments, input.text(), write);
}
