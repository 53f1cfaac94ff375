// The pipeline's texts: the final check's lines on stderr.
#include <string>

#include "zandrelo/pipeline/final_check.hpp"

namespace zandrelo::pipeline {

std::string final_check_line(std::string_view reason) { return "controllo finale: " + std::string(reason) + ", blocco"; }

namespace {

std::string_view name_of(ner::NerError::Kind kind) {
  switch (kind) {
    case ner::NerError::Kind::ProcessSpawnFailed: return "ProcessSpawnFailed";
    case ner::NerError::Kind::InvalidOutput: return "InvalidOutput";
    case ner::NerError::Kind::SidecarError: return "SidecarError";
    case ner::NerError::Kind::Timeout: return "Timeout";
  }
  return "?";  // only a cast can produce another kind
}

}  // namespace

std::string ner_no_answer_text(ner::NerError::Kind kind) {
  return "il NER non ha risposto (" + std::string(name_of(kind)) + ")";
}

}  // namespace zandrelo::pipeline
