// The tool's file access: whole files in, whole files out.
#pragma once

#include <string>
#include <string_view>

#include <tl/expected.hpp>

namespace zandrelo::sign {

// The failure is the system's reason (strerror), for the message.
[[nodiscard]] tl::expected<std::string, std::string> read_whole_file(const std::string& path);

// A new file with mode 0600; an existing file is never replaced.
[[nodiscard]] tl::expected<void, std::string> write_new_private_file(const std::string& path, std::string_view bytes);

// Written beside the target as "<path>.tmp", flushed, then renamed over it.
[[nodiscard]] tl::expected<void, std::string> replace_file(const std::string& path, std::string_view bytes);

}  // namespace zandrelo::sign
