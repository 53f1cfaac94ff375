// zandrelo-trusted-packages <out folder> [<package.pkg.json>...]
//
// The build step that puts the dictionary packages among the resources:
// every given package that passes the application's own check under the
// publisher's key (verify_dictionary_package with TRUSTED_PACKAGE_KEYS and
// APP_VERSION, unsigned refused) is copied into the out folder; any other
// (a package signed with a test key, a damaged file) is left out with one
// line on stderr. The out folder holds exactly the packages that passed:
// *.pkg.json files already in it are removed first.
//
// Exit status: 0 done (whatever was left out), 1 the folder could not be
// written, 2 usage.
#include <cstdio>
#include <filesystem>
#include <string>

#include "zandrelo/dictionaries/package.hpp"
#include "zandrelo/files/regular_file.hpp"
#include "zandrelo/records/dictionary_package.hpp"

namespace {

using namespace zandrelo;

// Why the package stays out, or nothing when it is the publisher's.
std::optional<std::string> refusal(const std::filesystem::path& path) {
  const auto bytes = files::read_regular_file(path);
  if (!bytes) return "illeggibile";
  auto package = records::PacchettoDizionario::from_json_text(*bytes);
  if (!package) return "non è un pacchetto: " + package.error().text();
  auto verified = dictionaries::verify_dictionary_package(*package, dictionaries::TRUSTED_PACKAGE_KEYS,
                                                          dictionaries::APP_VERSION, false);
  if (!verified) return verified.error().message();
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "uso: zandrelo-trusted-packages <cartella di uscita> [pacchetto.pkg.json...]\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code error;
  std::filesystem::create_directories(out, error);
  if (error) {
    std::fprintf(stderr, "zandrelo-trusted-packages: %s: %s\n", out.c_str(), error.message().c_str());
    return 1;
  }
  for (const auto& entry : std::filesystem::directory_iterator(out, error)) {
    if (entry.path().string().ends_with(".pkg.json")) std::filesystem::remove(entry.path(), error);
  }
  for (int i = 2; i < argc; ++i) {
    const std::filesystem::path package = argv[i];
    if (auto why = refusal(package)) {
      std::fprintf(stderr, "zandrelo-trusted-packages: escluso %s: %s\n", package.c_str(), why->c_str());
      continue;
    }
    std::filesystem::copy_file(package, out / package.filename(), std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error) {
      std::fprintf(stderr, "zandrelo-trusted-packages: %s: %s\n", package.c_str(), error.message().c_str());
      return 1;
    }
  }
  return 0;
}
