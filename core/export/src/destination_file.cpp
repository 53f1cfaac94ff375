// The export file, written in place at the path the user chose. It is
// flushed before success is reported, so a "done" means on disk.
#include "writers.hpp"
#include "zandrelo/files/writing.hpp"

namespace zandrelo::export_ {

tl::expected<void, ExportError> write_destination(const std::filesystem::path& path, std::string_view bytes) {
  if (auto written = files::write_file(path, bytes, files::Destination::Chosen); !written)
    return fail(ExportError::Code::WriteFailed, written.error().text());
  return {};
}

tl::expected<void, ExportError> write_export_file(const std::filesystem::path& destination, std::string_view bytes) {
  return write_destination(destination, bytes);
}

}  // namespace zandrelo::export_
