// A test's output against a text fixture kept in the repository: equal, or
// a failure naming the first line that differs and the section it stands
// in. With ZANDRELO_WRITE_EXPECTED set the fixture is written anew instead
// (the test then skips), for a deliberate change whose diff is read before
// it is committed.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace zandrelo::test_support {

// `is_heading(line)`: the lines that open a section, named in a failure.
inline void expect_text_fixture(const std::string& found, const char* path,
                                const std::function<bool(std::string_view)>& is_heading) {
  if (std::getenv("ZANDRELO_WRITE_EXPECTED") != nullptr) {
    std::ofstream(path, std::ios::binary) << found;
    GTEST_SKIP() << "written " << path;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "missing fixture " << path;
  std::stringstream expected;
  expected << in.rdbuf();
  if (found == expected.str()) return;
  std::istringstream a(expected.str());
  std::istringstream b(found);
  std::string la;
  std::string lb;
  std::string section;
  for (std::size_t line = 1;; ++line) {
    const bool more_a = static_cast<bool>(std::getline(a, la));
    const bool more_b = static_cast<bool>(std::getline(b, lb));
    if (!more_a && !more_b) break;
    if (more_a && is_heading(la)) section = la;
    if (!more_a || !more_b || la != lb) {
      FAIL() << "line " << line << " (in " << section << "): expected \"" << (more_a ? la : "<end>")
             << "\", found \"" << (more_b ? lb : "<end>") << "\"";
    }
  }
}

}  // namespace zandrelo::test_support
