// zandrelo/storage/leftover_temporaries.hpp — what a killed write left.
//
// Every file of the data folder is replaced whole through a temporary beside
// it, "<name>.<16 hex digits>.tmp". A process killed between the write and
// the rename leaves that temporary: a whole encrypted copy of the file, which
// would keep on disk what the user has since deleted. At start the folder's
// temporaries of the named files are removed, under the data folder's lock,
// so a temporary another instance is writing right now is never taken.
//
//   remove_leftover_temporaries(folder, {"preferenze.enc", "vocabolario.enc", "local.key"});
#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "zandrelo/storage/file_system.hpp"

namespace zandrelo::storage {

// Whether `file_name` is a temporary of `target_name`: the target's name,
// ".", 16 lower-case hexadecimal digits and ".tmp", or the older fixed
// "<target>.tmp".
[[nodiscard]] bool is_temporary_of(std::string_view file_name, std::string_view target_name);

// Removes the temporaries of `target_names` in `folder` (not below it) and
// gives how many went; a folder that does not exist has none. Fails with the
// Italian cause when the lock cannot be taken, the folder cannot be listed
// or a temporary cannot be removed (the others are still tried).
[[nodiscard]] tl::expected<std::size_t, std::string> remove_leftover_temporaries(
    const std::filesystem::path& folder, std::initializer_list<std::string_view> target_names,
    FileSystem& files = system_file_system());

}  // namespace zandrelo::storage
