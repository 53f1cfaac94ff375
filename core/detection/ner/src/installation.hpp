// installation.hpp — putting an unpacked sidecar in its installed folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include <tl/expected.hpp>

namespace zandrelo::ner {

// The three places of one installation under the application-data folder.
struct InstallPaths {
  std::filesystem::path partial;    // X, A/ner-parziale-<pid>
  std::filesystem::path installed;  // T, A/ner-<16 digits>
  std::filesystem::path program;    // P, T/zandrelo-ner/zandrelo-ner
};

// Unpacks `archive` into a fresh X and renames it to T. Succeeds when P
// exists afterwards, also when another process installed the same T
// meanwhile. The failure is the message for the stderr line:
// "cartella di estrazione non creabile: ...", "estrazione del riconoscitore
// fallita: ...", rename_extracted_folder(...), or "l'archivio non conteneva
// il riconoscitore atteso". X is left in place after a failed unpacking or
// rename, for the next installation of this process id to remove.
[[nodiscard]] tl::expected<void, std::string> install_sidecar(std::span<const std::uint8_t> archive,
                                                            const InstallPaths& paths);

}  // namespace zandrelo::ner
