// What the export tests need around a written file: a scratch folder, the
// external PDF tools, and the entries of a zip.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zandrelo::export_::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// True when `tool` is on the PATH.
bool have_tool(std::string_view tool);

struct CommandResult {
  int exit_code = -1;
  std::string output;  // stdout and stderr together
};

// Runs a shell command line (arguments already quoted).
CommandResult run_command(const std::string& command_line);

// Single-quoted for the shell.
std::string shell_quote(const std::string& text);

// The entries of a zip archive held in memory, by name; none when the
// bytes are not a readable archive.
std::optional<std::map<std::string, std::string>> unzip(std::string_view bytes);

void write_file(const std::filesystem::path& path, std::string_view bytes);

}  // namespace zandrelo::export_::testing
