#include <gtest/gtest.h>

#include "zandrelo/ner/error.hpp"

namespace {

using zandrelo::ner::NerError;
using Kind = NerError::Kind;

struct Case {
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
  std::string_view name;
  NerError error;
  std::string_view message;
  std::string_view debug_text;
};

const Case kCases[] = {
    {"spawn_failed", {Kind::ProcessSpawnFailed, "No such file or directory"},
     "Avvio del sidecar NER fallito: No such file or directory", R"(ProcessSpawnFailed("No such file or directory"))"},
    {"invalid_output", {Kind::InvalidOutput, "Output vuoto dal sidecar"},
     "Output del NER non valido: Output vuoto dal sidecar", R"(InvalidOutput("Output vuoto dal sidecar"))"},
    {"sidecar_error", {Kind::SidecarError, "modello mancante"}, "Errore nel sidecar NER: modello mancante",
     R"(SidecarError("modello mancante"))"},
    {"timeout", {Kind::Timeout, ""}, "Il NER non ha risposto entro il timeout.", "Timeout"},
    // The debug form escapes quotation marks, backslashes and controls; the
    // message shows the text as it is.
    {"escapes_in_debug_only", {Kind::InvalidOutput, "JSON non valido: {\"a\":\"\\\"}\n\x01"},
     "Output del NER non valido: JSON non valido: {\"a\":\"\\\"}\n\x01",
     R"(InvalidOutput("JSON non valido: {\"a\":\"\\\"}\n\u{1}"))"},
    {"non_ascii_kept", {Kind::SidecarError, "modello non è pronto"}, "Errore nel sidecar NER: modello non è pronto",
     R"(SidecarError("modello non è pronto"))"},
};

class NerErrorTexts : public ::testing::TestWithParam<Case> {};

TEST_P(NerErrorTexts, MessageAndDebugText) {
  const Case& c = GetParam();
  EXPECT_EQ(c.error.message(), c.message);
  EXPECT_EQ(c.error.debug_text(), c.debug_text);
}

INSTANTIATE_TEST_SUITE_P(All, NerErrorTexts, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
