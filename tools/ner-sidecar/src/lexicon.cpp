#include "lexicon.hpp"

namespace zandrelo::ner_sidecar {

const Lexicon& Lexicon::instance() {
  // No state of its own: the tables are constant data, read where they lie.
  static constexpr Lexicon lexicon;
  return lexicon;
}

}  // namespace zandrelo::ner_sidecar
