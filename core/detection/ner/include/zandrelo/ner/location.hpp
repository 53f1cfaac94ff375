// zandrelo/ner/location.hpp — where the name-recognition sidecar is.
//
// Three forms, tried in this order on every call (nothing is cached):
//   1. development: ZANDRELO_NER_PYTHON and ZANDRELO_NER_SCRIPT both set
//      (UTF-8): the interpreter runs the script. Only this form is looked at
//      then; a missing interpreter is ExpectedButAbsent with its path.
//   2. the archive R/ner/zandrelo-ner.tar.gz among the resources, with its
//      SHA-256 in R/ner/zandrelo-ner.tar.gz.sha256 (64 hex digits in either
//      case, Unicode white space around them allowed). It is unpacked once
//      into A/ner-<first 16 digits of the digest>, and the program is
//      A/ner-<16>/zandrelo-ner/zandrelo-ner. Once installed, only the
//      archive's digest is computed: the digest file is not read again.
//   3. the plain program R/ner/zandrelo-ner.
// R is the resource folder, A the application-data folder of
// "it.zandrelo.desktop" ($XDG_DATA_HOME/it.zandrelo.desktop when that is an
// absolute path, else $HOME/.local/share/it.zandrelo.desktop). With no A
// the archive is not unpacked at all: a shared temporary folder would let
// another user plant the program we then run.
//
// Unpacking writes only below the partial folder A/ner-parziale-<pid>, never
// following a link: a leading "/" is dropped; an entry with a ".." step, a
// device, a FIFO or a socket is skipped, and so is a symbolic link that is
// absolute, climbs above the partial folder or climbs after descending
// ("a/..", where "a" may itself be a link), or a hard link to anything but
// a regular file unpacked before it; an entry below a link fails the
// unpacking. Setuid, setgid and sticky bits and write permission for group
// and others are cleared, the execute bits kept.
// The finished folder is renamed into place; when two processes install at
// once, whichever finds the program installed first uses it.
//
// Failures of the archive form write one line to stderr,
// "riconoscitore non estraibile: <why>", and give ExpectedButAbsent with the
// archive's path as the reason (the details never reach the user).
//
//   ApplicationFolders folders{resource_folder, application_data_folder()};
//   auto where = locate_ner_sidecar(folders);
//   if (auto* found = std::get_if<NerSidecarLocation::Located>(&where.value)) run(found->program);
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

namespace zandrelo::ner {

inline constexpr std::string_view kSidecarProgramName = "zandrelo-ner";
inline constexpr std::string_view kApplicationIdentifier = "it.zandrelo.desktop";

// What the application knows of its folders; either may be unknown.
struct ApplicationFolders {
  std::optional<std::filesystem::path> resources;         // R
  std::optional<std::filesystem::path> application_data;  // A
};

// A from the two variables' values (nothing when unset): XDG_DATA_HOME when
// it is an absolute path, else HOME when it is one, else nothing.
[[nodiscard]] std::optional<std::filesystem::path> application_data_folder(
    std::optional<std::string_view> xdg_data_home, std::optional<std::string_view> home);
// The same from the environment.
[[nodiscard]] std::optional<std::filesystem::path> application_data_folder();

enum class NerSourceKind : std::uint8_t {
  RisorseApplicazione,  // among the resources (archive or plain program)
  Ambiente,             // from the development variables
};
// "RisorseApplicazione" or "Ambiente", as the start-up report prints it.
[[nodiscard]] std::string_view name_of(NerSourceKind kind);

struct NerSidecarLocation {
  struct Located {
    std::string program;
    std::string script;  // empty except in the development form
    NerSourceKind kind = NerSourceKind::RisorseApplicazione;
    friend bool operator==(const Located&, const Located&) = default;
  };
  // A sidecar is foreseen but missing or unusable: `reason` is the path
  // that should have given it.
  struct ExpectedButAbsent {
    std::string reason;
    friend bool operator==(const ExpectedButAbsent&, const ExpectedButAbsent&) = default;
  };
  struct NotExpected {
    friend bool operator==(const NotExpected&, const NotExpected&) = default;
  };

  std::variant<Located, ExpectedButAbsent, NotExpected> value;
  friend bool operator==(const NerSidecarLocation&, const NerSidecarLocation&) = default;
};

// Never fails; may install the sidecar and write one line to stderr.
[[nodiscard]] NerSidecarLocation locate_ner_sidecar(const ApplicationFolders& folders);

// "rinomina della cartella estratta fallita: <error>": the message of a
// failed rename of the partial folder into place.
[[nodiscard]] std::string rename_extracted_folder(const std::error_code& error);

}  // namespace zandrelo::ner
