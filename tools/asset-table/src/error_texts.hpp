// The texts of the build step: the details of its GeneratorError and the
// program's lines, for the build log. They are written in
// generator_error.cpp.
#pragma once

#include <string>
#include <string_view>

namespace zandrelo::asset_generator {

// collect_files: the folder, or a file under it, by its path.
[[nodiscard]] std::string not_a_folder_text(std::string_view folder);
[[nodiscard]] std::string name_not_utf8_text(std::string_view folder);
[[nodiscard]] std::string file_unreadable_text(std::string_view path);
[[nodiscard]] std::string folder_unlisted_text(std::string_view folder, std::string_view cause);

// compress and generate_table_source.
extern const std::string_view kCompressionFailedText;
extern const std::string_view kNoFilePlacementText;
extern const std::string_view kNoPagePlacementText;

// The program: its usage line (with its line feed), the prefix of every
// failure line, and the table that could not be written.
extern const std::string_view kUsageLine;
extern const std::string_view kLinePrefix;
[[nodiscard]] std::string not_written_text(std::string_view path, std::string_view cause);

}  // namespace zandrelo::asset_generator
