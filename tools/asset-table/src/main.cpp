// zandrelo-asset-table <input folder> <output .cpp> <function name>
//
// Writes the embedded asset table of every file under the input folder. The
// output is replaced whole (files::replace_file), so a failed run never
// leaves half a table for the compiler.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "error_texts.hpp"
#include "zandrelo/asset_generator/generator.hpp"
#include "zandrelo/files/writing.hpp"

namespace {

void fail_line(std::string_view text) {
  using zandrelo::asset_generator::kLinePrefix;
  std::fprintf(stderr, "%.*s%.*s\n", static_cast<int>(kLinePrefix.size()), kLinePrefix.data(),
               static_cast<int>(text.size()), text.data());
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zandrelo::asset_generator;
  if (argc != 4) {
    std::fprintf(stderr, "%.*s", static_cast<int>(kUsageLine.size()), kUsageLine.data());
    return 2;
  }
  const std::filesystem::path output = argv[2];
  auto source = collect_files(argv[1]).and_then(
      [&](const std::vector<SourceFile>& files) { return generate_table_source(files, argv[3]); });
  if (!source) {
    fail_line(source.error().text);
    return 1;
  }
  if (auto written = zandrelo::files::replace_file(output, *source, 0644); !written) {
    fail_line(not_written_text(output.string(), written.error().text()));
    return 1;
  }
  return 0;
}
