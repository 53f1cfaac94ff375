// zandrelo-sign: makes signed dictionary packages and key pairs.
//
//   zandrelo-sign keygen <private key file>
//       a new Ed25519 key pair; the private key goes to a new file (mode
//       0600, never over an existing one) as PEM, the public key to stdout as
//       64 hex digits, ready for the trusted key list.
//   zandrelo-sign public-key <private key file>
//       the public key of a private key file, as 64 hex digits.
//   zandrelo-sign pack <manifest.json> <content.json> <private key file> <out.pkg.json>
//       the package: the content's fingerprint put into the manifest, the
//       signature over both, checked as the application checks it.
//
// Exit status: 0 done, 1 refused or failed (one line on stderr), 2 usage.
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "error_texts.hpp"
#include "zandrelo/crypto/crypto.hpp"
#include "zandrelo/files/regular_file.hpp"
#include "zandrelo/files/writing.hpp"
#include "zandrelo/sign/sign.hpp"

namespace {

using namespace zandrelo;

int fail(const std::string& line) {
  std::fprintf(stderr, "%.*s%s\n", static_cast<int>(sign::kLinePrefix.size()), sign::kLinePrefix.data(), line.c_str());
  return 1;
}

int usage() {
  std::fwrite(sign::kUsageText.data(), 1, sign::kUsageText.size(), stderr);
  return 2;
}

std::span<const std::uint8_t> bytes_of(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

tl::expected<crypto::Ed25519Seed, std::string> load_key(const std::string& path) {
  auto file = files::read_regular_file(path);
  if (!file) return tl::unexpected(sign::key_unreadable_text(path, file.error().text()));
  auto seed = sign::read_private_key(bytes_of(*file));
  if (!seed) return tl::unexpected(sign::with_path_text(seed.error().message(), path));
  return *seed;
}

int print_public_key(const crypto::Ed25519Seed& seed) {
  auto public_key = crypto::ed25519_public_key(seed);
  if (!public_key) return fail(public_key.error().message());
  std::printf("%s\n", crypto::hex_encode(*public_key).c_str());
  return 0;
}

int keygen(const std::string& key_path) {
  auto pair = crypto::ed25519_keypair();
  if (!pair) return fail(pair.error().message());
  // Mode 0600, never over an existing file; nothing half-written is left.
  if (auto written = files::write_new_file(key_path, sign::private_key_pem(pair->seed), 0600); !written)
    return fail(sign::key_not_created_text(key_path, written.error().text()));
  std::printf("%s\n", crypto::hex_encode(pair->public_key).c_str());
  return 0;
}

int public_key(const std::string& key_path) {
  auto seed = load_key(key_path);
  if (!seed) return fail(seed.error());
  return print_public_key(*seed);
}

int pack(const std::string& manifest_path, const std::string& content_path, const std::string& key_path,
         const std::string& out_path) {
  // Start-up only loads files with this ending.
  if (!std::string_view(out_path).ends_with(".pkg.json"))
    return fail(sign::wrong_package_name_text(out_path));
  auto manifest = files::read_regular_file(manifest_path);
  if (!manifest) return fail(sign::manifest_unreadable_text(manifest_path, manifest.error().text()));
  auto content = files::read_regular_file(content_path);
  if (!content) return fail(sign::content_unreadable_text(content_path, content.error().text()));
  auto seed = load_key(key_path);
  if (!seed) return fail(seed.error());
  auto package = sign::make_package(*manifest, std::move(*content), *seed);
  if (!package) return fail(package.error().message());
  // Replaced whole: a reader never sees half a package.
  if (auto written = files::replace_file(out_path, sign::package_file_text(*package), 0644); !written)
    return fail(sign::package_not_written_text(out_path, written.error().text()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "keygen") return keygen(args[1]);
  if (args.size() == 2 && args[0] == "public-key") return public_key(args[1]);
  if (args.size() == 5 && args[0] == "pack") return pack(args[1], args[2], args[3], args[4]);
  return usage();
}
