// zandrelo/app/data_folder.hpp — where the user's data lives.
//
// The first rule that gives a folder decides:
//   1. ZANDRELO_DATA_DIR, used as it is (nothing appended), when set to a
//      non-empty UTF-8 text. An empty value counts as unset: used as it is,
//      it would mean the working folder.
//   2. $XDG_DATA_HOME/zandrelo, when XDG_DATA_HOME is an absolute UTF-8 path
//      (the XDG rule: a relative value is ignored).
//   3. $HOME/.local/share/zandrelo, when HOME is an absolute UTF-8 path.
// Otherwise there is no data folder ("Impossibile determinare la cartella
// dati dell'applicazione." in the storage state). A value that is not UTF-8
// is ignored like an unset one: no text of the storage layer could name it.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zandrelo::app {

// A variable's value, or nothing when it is unset.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;

// The process's own environment (getenv).
Environment process_environment();

[[nodiscard]] std::optional<std::filesystem::path> data_folder(const Environment& environment);

}  // namespace zandrelo::app
