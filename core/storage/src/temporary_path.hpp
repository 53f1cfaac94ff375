// Where the temporary of an atomically written file lies.
#pragma once

#include <filesystem>
#include <optional>

namespace zandrelo::storage {

struct TemporaryPlace {
  std::filesystem::path folder;     // empty: the current folder
  std::filesystem::path temporary;  // in `folder`: "<name>.tmp", or "dati.tmp"
};

// The parent folder of `target` and the temporary beside it; nothing when
// `target` has no parent (empty, or a bare root). Components are read
// lexically: trailing slashes and inner "." do not count, so "a/b/" has the
// folder "a" and the temporary "a/b.tmp"; a target ending in ".." has no
// name of its own and gets "dati.tmp".
std::optional<TemporaryPlace> temporary_place(const std::filesystem::path& target);

}  // namespace zandrelo::storage
