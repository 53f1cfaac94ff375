// The built program, run as a publisher would run it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "zandrelo/crypto/crypto.hpp"
#include "zandrelo/dictionaries/package.hpp"
#include "zandrelo/test_support/temp_folder.hpp"

namespace {

using namespace zandrelo;
namespace fs = std::filesystem;
using test_support::read_bytes;
using test_support::write_bytes;

struct Outcome {
  int status;
  std::string out;
  std::string err;  // the one line of a refusal
};

Outcome run(const std::string& arguments) {
  const test_support::TempFolder stderr_folder;
  const std::string command =
      std::string(ZANDRELO_SIGN_PROGRAM) + " " + arguments + " 2>" + (stderr_folder / "stderr").string();
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return {-1, "", ""};
  std::string out;
  std::array<char, 256> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) out += buffer.data();
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, test_support::read_bytes(stderr_folder / "stderr")};
}

class SignProgram : public ::testing::Test {
 protected:
  std::string at(std::string_view name) const { return (dir / name).string(); }

  test_support::TempFolder dir;
};

TEST_F(SignProgram, KeygenThenPackMakesAPackageTheApplicationAccepts) {
  const Outcome made = run("keygen " + at("publisher.pem"));
  ASSERT_EQ(made.status, 0);
  ASSERT_EQ(made.out.size(), 65u);  // 64 hex digits and a line feed
  const std::string public_hex = made.out.substr(0, 64);
  struct stat st{};
  ASSERT_EQ(::stat(at("publisher.pem").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(run("public-key " + at("publisher.pem")).out, made.out);

  write_bytes(at("manifest.json"),
        R"({"versione_formato":1,"id":"hr","nome":"Risorse umane","versione":"1","lingua":"it","settore":"hr",)"
        R"("pubblicato_il":"2026-02-01","app_minima":"0.1.0","canale":"Beta","licenza":"proprietaria"})");
  write_bytes(at("hr.json"),
        R"({"id":"hr","name":"Risorse umane","version":"1","language":"it","description":"Matricole",)"
        R"("patterns":[{"id":"m","label":"Matricola","category":"Matricola","regex":"MAT-\\d{5}","confidence":"High"}]})");
  ASSERT_EQ(run("pack " + at("manifest.json") + " " + at("hr.json") + " " + at("publisher.pem") + " " +
                at("hr.pkg.json"))
                .status,
            0);

  const auto package = records::PacchettoDizionario::from_json_text(read_bytes(dir / "hr.pkg.json"));
  ASSERT_TRUE(package) << package.error().text();
  auto key_bytes = crypto::hex_decode(public_hex);
  ASSERT_TRUE(key_bytes);
  crypto::Ed25519PublicKey key{};
  std::copy(key_bytes->begin(), key_bytes->end(), key.begin());
  const crypto::Ed25519PublicKey keys[] = {key};
  const auto ok = dictionaries::verify_dictionary_package(*package, keys, dictionaries::APP_VERSION, false);
  EXPECT_TRUE(ok) << ok.error().message();
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_NE(entry.path().extension(), ".tmp") << "a temporary left: " << entry.path();
}

TEST_F(SignProgram, KeygenNeverReplacesAKeyFile) {
  write_bytes(at("existing.pem"), "keep me");
  const Outcome refused = run("keygen " + at("existing.pem"));
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "zandrelo-sign: impossibile creare il file della chiave privata (" + at("existing.pem") +
                             "): il file esiste già\n");
  EXPECT_EQ(read_bytes(dir / "existing.pem"), "keep me");
}

TEST_F(SignProgram, RefusesAnOutputNameStartUpWouldSkip) {
  ASSERT_EQ(run("keygen " + at("k.pem")).status, 0);
  write_bytes(at("m.json"), "{}");
  write_bytes(at("c.json"), "{}");
  const Outcome refused = run("pack " + at("m.json") + " " + at("c.json") + " " + at("k.pem") + " " + at("out.json"));
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "zandrelo-sign: il nome del pacchetto deve finire in .pkg.json (" + at("out.json") + ")\n");
  EXPECT_FALSE(fs::exists(dir / "out.json"));
}

TEST_F(SignProgram, RefusedContentWritesNothing) {
  ASSERT_EQ(run("keygen " + at("k.pem")).status, 0);
  write_bytes(at("m.json"), "{}");
  write_bytes(at("c.json"), "not json");
  const Outcome refused = run("pack " + at("m.json") + " " + at("c.json") + " " + at("k.pem") + " " + at("x.pkg.json"));
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(
      refused.err,
      "zandrelo-sign: contenuto rifiutato: dizionario '(sconosciuto)': JSON non valido \u2014 expected ident at line 1 "
      "column 2\n");
  EXPECT_FALSE(fs::exists(dir / "x.pkg.json"));
}

TEST_F(SignProgram, WrongUsageIsStatusTwo) {
  EXPECT_EQ(run("").status, 2);
  EXPECT_EQ(run("sign a b").status, 2);
  EXPECT_EQ(run("keygen").status, 2);
}

}  // namespace
