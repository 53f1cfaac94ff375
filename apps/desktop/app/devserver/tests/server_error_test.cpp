// The texts the development server stops with, after "server di sviluppo: ".
#include <gtest/gtest.h>

#include <string>

#include "zandrelo/devserver/server.hpp"

namespace {

using zandrelo::devserver::DevServerError;
using Kind = DevServerError::Kind;

struct TextCase {
  std::string_view name;
  DevServerError error;
  std::string_view message;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class DevServerErrorTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(DevServerErrorTexts, Message) { EXPECT_EQ(GetParam().error.message(), GetParam().message); }

const TextCase kTexts[] = {
    {"no_random_source", {Kind::NoRandomSource, 0, {}}, "sorgente casuale non disponibile"},
    {"listen_failed", {Kind::ListenFailed, 4173, "Address already in use"},
     "impossibile ascoltare su 127.0.0.1:4173: Address already in use"},
    {"listen_failed_without_message", {Kind::ListenFailed, 0, "errore sconosciuto"},
     "impossibile ascoltare su 127.0.0.1:0: errore sconosciuto"},
    {"unknown_port", {Kind::UnknownPort, 0, {}}, "porta di ascolto sconosciuta"},
};

INSTANTIATE_TEST_SUITE_P(All, DevServerErrorTexts, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
