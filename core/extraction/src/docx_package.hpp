// A DOCX package opened from memory: its parts by name, inflated within
// one budget for the whole package.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "readers.hpp"

struct zip;

namespace zandrelo::extraction {

class DocxPackage {
 public:
  // ExtractionFailed when `bytes` are no zip archive. `bytes` must outlive
  // the package.
  [[nodiscard]] static tl::expected<DocxPackage, ExtractionError> open(std::string_view bytes,
                                                                     std::uint64_t max_inflated);

  // The part inflated, none when the package has no part of that name
  // (compared without regard to case); ExtractionFailed when it is damaged
  // or would take the package past its budget.
  [[nodiscard]] tl::expected<std::optional<std::string>, ExtractionError> read(std::string_view name);

  bool has(std::string_view name) const;
  // Every entry's name, in the archive's order.
  std::vector<std::string> names() const;

 private:
  struct ArchiveCloser {
    void operator()(zip* archive) const;
  };
  std::unique_ptr<zip, ArchiveCloser> archive_;
  std::uint64_t budget_ = 0;
  std::uint64_t limit_ = 0;
};

}  // namespace zandrelo::extraction
