#include "zandrelo/ner/error.hpp"

#include <string_view>

#include "zandrelo/json/reader.hpp"

namespace zandrelo::ner {
namespace {

// The JSON reader already names a found text with exactly these escapes;
// only its "string " prefix differs from the debug form.
std::string quoted(std::string_view text) {
  constexpr std::string_view kPrefix = "string ";
  return json::describe_string(text).substr(kPrefix.size());
}

}  // namespace

std::string NerError::message() const {
  switch (kind) {
    case Kind::ProcessSpawnFailed: return "Avvio del sidecar NER fallito: " + text;
    case Kind::InvalidOutput: return "Output del NER non valido: " + text;
    case Kind::SidecarError: return "Errore nel sidecar NER: " + text;
    case Kind::Timeout: return "Il NER non ha risposto entro il timeout.";
  }
  return {};
}

std::string NerError::debug_text() const {
  switch (kind) {
    case Kind::ProcessSpawnFailed: return "ProcessSpawnFailed(" + quoted(text) + ")";
    case Kind::InvalidOutput: return "InvalidOutput(" + quoted(text) + ")";
    case Kind::SidecarError: return "SidecarError(" + quoted(text) + ")";
    case Kind::Timeout: return "Timeout";
  }
  return {};
}

}  // namespace zandrelo::ner
