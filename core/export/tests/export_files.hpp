// What the export tests need around a written file: the external PDF
// tools and the entries of a zip.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zandrelo::export_::testing {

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

}  // namespace zandrelo::export_::testing
