// Every text of the build step: its errors' details and the program's lines.
#include "error_texts.hpp"

namespace zandrelo::asset_generator {

// Builds the detail by plain concatenation, so the folder appears exactly as passed, with no
// quoting or escaping.
std::string not_a_folder_text(std::string_view folder) { return "not a folder: " + std::string(folder); }

std::string name_not_utf8_text(std::string_view folder) {
  return "file name not UTF-8 under " + std::string(folder);
}

std::string file_unreadable_text(std::string_view path) { return "cannot read " + std::string(path); }

// The cause follows a colon and a space, so a failure reads as "cannot list <folder>: <cause>".
std::string folder_unlisted_text(std::string_view folder, std::string_view cause) {
  return "cannot list " + std::string(folder) + ": " + std::string(cause);
}

// Fixed texts are views of string literals, so they stay valid for the whole run and need no
// building.
const std::string_view kCompressionFailedText = "brotli compression failed";
const std::string_view kNoFilePlacementText = "no perfect-hash placement found for the files";
const std::string_view kNoPagePlacementText = "no perfect-hash placement found for the pages";

// Unlike the other texts, this one ends in its own line feed, because main prints it as it stands
// while failure lines get theirs from fail_line.
const std::string_view kUsageLine = "usage: zandrelo-asset-table <input folder> <output .cpp> <function name>\n";
// Goes before every failure line that main prints.
const std::string_view kLinePrefix = "zandrelo-asset-table: ";

std::string not_written_text(std::string_view path, std::string_view cause) {
  return "cannot write " + std::string(path) + ": " + std::string(cause);
}

}  // namespace zandrelo::asset_generator
