/*
 * Runs the sidecar once over a text: the command line is the program, then the script when there
 * is one, then the model. The text is written to the sidecar's stdin, and its stdout is parsed and
 * turned into entities checked against that same text. Failures of the child become NerError
 * values.
 */
#include "zandrelo/ner/sidecar_call.hpp"

#include "process.hpp"

namespace zandrelo::ner {
namespace {

// Spawn, pipe, write, wait and read failures all count as a failed process, output over the limit
// counts as invalid output, and a time-out carries no text.
NerError from_child_failure(ChildFailure failure) {
  switch (failure.kind) {
    case ChildFailure::Kind::Spawn:
    case ChildFailure::Kind::NoStdin:
    case ChildFailure::Kind::Write:
    case ChildFailure::Kind::Wait:
    case ChildFailure::Kind::Collect: return NerError{NerError::Kind::ProcessSpawnFailed, std::move(failure.text)};
    case ChildFailure::Kind::TooLarge: return NerError{NerError::Kind::InvalidOutput, std::move(failure.text)};
    case ChildFailure::Kind::Timeout: break;
  }
  return NerError{NerError::Kind::Timeout, {}};
}

}  // namespace

tl::expected<std::vector<records::DetectedEntity>, NerError> run_ner_sidecar(std::string_view text,
                                                                             std::string_view program,
                                                                             std::string_view script,
                                                                             std::string_view model,
                                                                             std::chrono::milliseconds timeout) {
  std::vector<std::string> argv{std::string(program)};
  if (!script.empty()) argv.emplace_back(script);
  argv.emplace_back(model);

  auto output = run_child(argv, text, timeout);
  if (!output) return tl::unexpected(from_child_failure(std::move(output.error())));
  return parse_sidecar_answer(*output).and_then(
      [&](const std::vector<GenericNerEntity>& elements) { return entities_from_answer(elements, text); });
}

}  // namespace zandrelo::ner
