// zandrelo-ner: reads the text on standard input, writes the names found
// (or an error object) on standard output. See ner_sidecar.hpp.
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zandrelo/files/writing.hpp"
#include "zandrelo/ner_sidecar/ner_sidecar.hpp"

namespace {

// The whole input, always read to its end before answering: a caller that
// is still writing must never meet a closed pipe, even when the answer is
// an error.
bool read_all(int fd, std::string& out) {
  char buffer[1 << 16];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      out.append(buffer, static_cast<std::size_t>(n));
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
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  std::string input;
  ner::Answer answer;
  if (read_all(STDIN_FILENO, input)) {
    answer = ner::answer_request(arguments, input);
  } else {
    std::optional<std::string_view> model;
    if (!arguments.empty()) model = arguments.back();
    answer = {ner::failure_json(ner::RequestFailure{ner::RequestError::InputUnreadable}, model) + "\n", 1};
  }
  if (!zandrelo::files::write_all(STDOUT_FILENO, answer.output)) return 1;
  return answer.exit_status;
}
