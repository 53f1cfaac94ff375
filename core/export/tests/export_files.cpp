/*
 * Test helpers that run shell commands through popen and unpack an in-memory zip with libzip.
 * shell_quote lets run_command pass paths to external tools. have_tool uses the same pair to ask
 * the shell whether a tool exists. unzip reads every entry into a map from name to content, or
 * returns nothing on any failure.
 */
#include "export_files.hpp"

#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <cstdio>

namespace zandrelo::export_::testing {

std::string shell_quote(const std::string& text) {
  std::string out = "'";
  for (const char c : text) {
    // A quote cannot appear inside single quotes, so it closes the quote, adds an escaped quote
    // and reopens it: it's becomes 'it'\''s'.
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

bool have_tool(std::string_view tool) {
  return run_command("command -v " + shell_quote(std::string(tool))).exit_code == 0;
}

CommandResult run_command(const std::string& command_line) {
  CommandResult result;
  // stderr is merged into the output so tool diagnostics reach failure messages. A failed popen
  // returns exit code -1 with empty output.
  std::FILE* pipe = ::popen((command_line + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, got);
  const int status = ::pclose(pipe);
  // A command that ends by a signal reports -1 instead of a status.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::optional<std::map<std::string, std::string>> unzip(std::string_view bytes) {
  zip_error_t error;
  zip_error_init(&error);
  // The freep argument of 0 leaves the bytes owned by the caller; they are read only before
  // zip_discard runs, while the caller still holds them.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source == nullptr) return std::nullopt;
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  zip_error_fini(&error);
  if (archive == nullptr) {
    // When opening fails the source is still ours to free; once the archive is open, zip_discard
    // frees it.
    zip_source_free(source);
    return std::nullopt;
  }
  std::map<std::string, std::string> entries;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (file == nullptr) {
      zip_discard(archive);
      return std::nullopt;
    }
    std::string content;
    char buffer[4096];
    zip_int64_t got = 0;
    while ((got = zip_fread(file, buffer, sizeof buffer)) > 0) content.append(buffer, static_cast<std::size_t>(got));
    zip_fclose(file);
    // A negative read means an error mid-entry; the file is closed first, then the whole unzip
    // fails.
    if (got < 0) {
      zip_discard(archive);
      return std::nullopt;
    }
    entries.emplace(zip_get_name(archive, index, 0), std::move(content));
  }
  zip_discard(archive);
  return entries;
}

}  // namespace zandrelo::export_::testing
