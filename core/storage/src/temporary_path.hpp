// Where the temporary of an atomically written file lies.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

namespace zandrelo::storage {

struct TemporaryPlace {
  std::filesystem::path folder;     // empty: the current folder
  std::filesystem::path temporary;  // in `folder`: "<name>.<unique>.tmp", or "dati.<unique>.tmp"
};

// The parent folder of `target` and a temporary beside it whose name holds
// `unique` (each writer draws its own, so two writers never share one);
// nothing when `target` has no parent (empty, or a bare root). Components
// are read lexically: trailing slashes and inner "." do not count, so "a/b/"
// has the folder "a" and the temporary "a/b.<unique>.tmp"; a target ending
// in ".." has no name of its own and gets "dati.<unique>.tmp".
std::optional<TemporaryPlace> temporary_place(const std::filesystem::path& target, std::string_view unique);

// A name part no other writer draws: 16 random hexadecimal digits, or the
// random source's failure text.
[[nodiscard]] tl::expected<std::string, std::string> unique_name_part();

}  // namespace zandrelo::storage
