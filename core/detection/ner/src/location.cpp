/*
 * Finds the name-recognition sidecar and reports whether it was found, expected but absent, or not
 * expected at all. The pair of environment variables ZANDRELO_NER_PYTHON and ZANDRELO_NER_SCRIPT
 * is tried first. Otherwise the resources folder's "ner" subfolder is searched, where a packed
 * archive is preferred over a plain program. The archive is identified by its SHA-256, compared
 * against an optional digest file, and unpacked once under the application-data folder into a
 * folder named after that digest. Each failure on the archive path writes one stderr line and
 * yields ExpectedButAbsent naming the archive.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <span>

#include "error_texts.hpp"
#include "installation.hpp"
#include "zandrelo/crypto/digest.hpp"
#include "zandrelo/crypto/hex.hpp"
#include "zandrelo/files/regular_file.hpp"
#include "zandrelo/ner/location.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::ner {
namespace {

namespace fs = std::filesystem;
using Location = NerSidecarLocation;

// stat follows links, so a dangling link counts as nothing, while a folder or any other existing
// entry counts.
bool something_at(const fs::path& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// A value that is not UTF-8 is treated like an unset variable.
std::optional<std::string> utf8_variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || !utf8::is_valid(value)) return std::nullopt;
  return std::string(value);
}

// The whole file, read without waiting on anything but a regular file.
tl::expected<std::string, std::string> read_bytes(const fs::path& path) {
  // read_regular_file's error is turned into its text so it can be appended to a stderr message.
  auto bytes = files::read_regular_file(path);
  if (!bytes) return tl::unexpected(bytes.error().text());
  return std::move(*bytes);
}

// Only a view: it is valid while `s` lives and is unchanged, which holds for the archive bytes
// throughout from_archive.
std::span<const std::uint8_t> bytes_of(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The digest file's text, or nothing when it is missing, unreadable or
// not UTF-8: then there is nothing to compare.
std::optional<std::string> read_digest_text(const fs::path& path) {
  auto text = read_bytes(path);
  // A missing, unreadable or non-UTF-8 digest file means no comparison is made, and installation
  // proceeds.
  if (!text || !utf8::is_valid(*text)) return std::nullopt;
  return std::move(*text);
}

// Folds only ASCII letters, so a digest file written in upper-case hex still matches: "AB12"
// equals "ab12".
bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Every failure of the archive form: the detail goes to stderr only.
Location unusable(const fs::path& archive, const std::string& message) {
  const std::string line = std::string(kNotExtractableText) + message + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  // Naming the archive lets the caller report recognition as installed but unusable.
  return Location{Location::ExpectedButAbsent{archive.string()}};
}

Location located(const fs::path& program) {
  return Location{Location::Located{program.string(), {}, NerSourceKind::RisorseApplicazione}};
}

Location from_archive(const fs::path& folder, const fs::path& archive,
                      const std::optional<fs::path>& application_data) {
  // Without an application-data folder there is nowhere to unpack, so the archive is unusable.
  if (!application_data) return unusable(archive, std::string(kNoApplicationDataText));
  const auto bytes = read_bytes(archive);
  if (!bytes) return unusable(archive, std::string(kArchiveUnreadableText) + bytes.error());

  // A lowercase hex digest of the whole archive; its first 16 characters name the installed
  // folder, so each distinct archive gets its own folder and the same archive reuses it.
  const std::string digest = crypto::hex_encode(crypto::sha256(bytes_of(*bytes)));
  const std::string program_name(kSidecarProgramName);
  InstallPaths paths;
  // The process id keeps concurrent processes from unpacking into the same partial folder.
  paths.partial = *application_data / ("ner-parziale-" + std::to_string(::getpid()));
  paths.installed = *application_data / ("ner-" + digest.substr(0, 16));
  paths.program = paths.installed / program_name / program_name;
  // A program already installed under this digest's folder is used without reading the digest file
  // or unpacking again.
  if (something_at(paths.program)) return located(paths.program);

  if (const auto text = read_digest_text(folder / (program_name + ".tar.gz.sha256"))) {
    // Surrounding white space, such as a trailing newline, is ignored; a file holding only white
    // space disables the check.
    const std::string_view expected = utf8::trim(*text);
    if (!expected.empty() && !equal_ignoring_ascii_case(expected, digest))
      return unusable(archive, digest_mismatch_text(expected, digest));
  }
  // install_sidecar's failure text becomes the stderr detail, with nothing added after
  // kNotExtractableText.
  if (auto installed = install_sidecar(bytes_of(*bytes), paths); !installed) return unusable(archive, installed.error());
  return located(paths.program);
}

}  // namespace

std::string_view name_of(NerSourceKind kind) {
  switch (kind) {
    case NerSourceKind::RisorseApplicazione: return "RisorseApplicazione";
    case NerSourceKind::Ambiente: return "Ambiente";
  }
  // Reached only for a value outside the two enumerators.
  return {};
}

// The environment pair is used only when both variables are set and UTF-8; with just one of them,
// the resources search runs as if neither were set.
NerSidecarLocation locate_ner_sidecar(const ApplicationFolders& folders) {
  const auto python = utf8_variable("ZANDRELO_NER_PYTHON");
  const auto script = utf8_variable("ZANDRELO_NER_SCRIPT");
  if (python && script) {
    // Only the interpreter's existence is checked; the script path is passed on as given.
    if (something_at(*python)) return Location{Location::Located{*python, *script, NerSourceKind::Ambiente}};
    return Location{Location::ExpectedButAbsent{*python}};
  }

  // Without a resources folder, recognition is not expected, so its absence is not reported as a
  // fault.
  if (!folders.resources) return Location{Location::NotExpected{}};
  const std::string program_name(kSidecarProgramName);
  const fs::path folder = *folders.resources / "ner";
  const fs::path archive = folder / (program_name + ".tar.gz");
  // When both an archive and a plain program exist, the archive wins.
  if (something_at(archive)) return from_archive(folder, archive, folders.application_data);

  const fs::path plain = folder / program_name;
  if (something_at(plain)) return located(plain);
  // A "ner" folder holding neither form means recognition was expected here but is missing.
  if (something_at(folder)) return Location{Location::ExpectedButAbsent{plain.string()}};
  return Location{Location::NotExpected{}};
}

}  // namespace zandrelo::ner
