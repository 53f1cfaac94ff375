/*
 * Returns the last component of a path, with '/' and '\\' both as separators and trailing ones
 * dropped; an empty result, ".." or a bare drive at the very start gives kDefaultDocumentName
 * instead.
 */
#include "zandrelo/app/document_file_name.hpp"

namespace zandrelo::app {

namespace {

bool is_separator(char ch) { return ch == '/' || ch == '\\'; }

// "C:" alone: a drive with no component after it.
bool is_bare_drive(std::string_view component, bool at_start) {
  if (!at_start || component.size() != 2 || component[1] != ':') return false;
  const char letter = component[0];
  return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
}

}  // namespace

std::string document_file_name(std::string_view path) {
  std::size_t end = path.size();
  while (end > 0 && is_separator(path[end - 1])) --end;
  std::size_t start = end;
  while (start > 0 && !is_separator(path[start - 1])) --start;
  const std::string_view last = path.substr(start, end - start);
  // For "C:\\" the trailing separator is skipped, start reaches 0 and "C:" is a bare drive, so the
  // default name; "a/C:" and "D:x" keep their text.
  if (last.empty() || last == ".." || is_bare_drive(last, start == 0)) return std::string(kDefaultDocumentName);
  return std::string(last);
}

}  // namespace zandrelo::app
