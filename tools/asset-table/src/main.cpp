// zandrelo-asset-table <input folder> <output .cpp> <function name>
//
// Writes the embedded asset table of every file under the input folder. The
// output is replaced whole (files::replace_file), so a failed run never
// leaves half a table for the compiler.
#include <cstdio>
#include <filesystem>
#include <string>

#include "zandrelo/asset_generator/generator.hpp"
#include "zandrelo/files/writing.hpp"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: zandrelo-asset-table <input folder> <output .cpp> <function name>\n");
    return 2;
  }
  using namespace zandrelo::asset_generator;
  const std::filesystem::path output = argv[2];
  auto source = collect_files(argv[1]).and_then(
      [&](const std::vector<SourceFile>& files) { return generate_table_source(files, argv[3]); });
  if (!source) {
    std::fprintf(stderr, "zandrelo-asset-table: %s\n", source.error().text.c_str());
    return 1;
  }
  if (auto written = zandrelo::files::replace_file(output, *source, 0644); !written) {
    std::fprintf(stderr, "zandrelo-asset-table: cannot write %s: %s\n", output.c_str(), written.error().text().c_str());
    return 1;
  }
  return 0;
}
