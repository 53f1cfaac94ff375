// The sidecar protocol: arguments and input in, one JSON answer out.
#include <limits>

#include "zandrelo/json/writer.hpp"
#include "zandrelo/ner_sidecar/ner_sidecar.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::ner_sidecar {

// Maps each RequestError to its Italian message; only InputNotUtf8 adds a detail, the byte offset
// where the UTF-8 check failed.
std::string message(const RequestFailure& failure) {
  switch (failure.error) {
    case RequestError::MissingModel: return "modello mancante";
    case RequestError::InputNotUtf8:
      return "testo in ingresso non UTF-8 valido (byte " + std::to_string(failure.offset) + ")";
    case RequestError::InputTooLong: return "testo in ingresso troppo lungo";
    case RequestError::InputUnreadable: return "lettura del testo in ingresso fallita";
  }
  // Reached only when the error holds a value that no case above names.
  return "richiesta non valida";
}

tl::expected<std::string_view, RequestFailure> model_argument(std::span<const std::string_view> arguments) {
  if (arguments.empty()) return tl::unexpected(RequestFailure{RequestError::MissingModel});
  // The model is the last argument, and any earlier ones are ignored; any non-empty list yields a
  // model, even an empty one.
  return arguments.back();
}

tl::expected<std::vector<FoundName>, RequestFailure> recognise_input(std::string_view input) {
  // The size limit is checked before UTF-8 validity, so an over-long input reports InputTooLong
  // even if it also holds bad bytes.
  if (input.size() >= std::numeric_limits<std::uint32_t>::max()) {
    return tl::unexpected(RequestFailure{RequestError::InputTooLong});
  }
  if (const auto bad = utf8::first_invalid(input)) {
    return tl::unexpected(RequestFailure{RequestError::InputNotUtf8, *bad});
  }
  return find_names(input);
}

namespace {

// An answer is handed on in pieces of about this size.
constexpr std::size_t kPieceBytes = 64 * 1024;

// The success form, piece by piece: a long text's answer runs to hundreds of
// megabytes, and is never held whole.
bool write_names(std::string_view input, std::span<const FoundName> names, const AnswerWriter& write) {
  std::string piece;
  piece.reserve(kPieceBytes + 256);
  piece.push_back('[');
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) piece.push_back(',');
    const FoundName& name = names[i];
    json::ObjectWriter w(piece);
    w.write_string_field("text", input.substr(name.start, name.end - name.start));
    w.write_string_field("label", label_text(name.label));
    w.write_u64_field("start", name.start);
    w.write_u64_field("end", name.end);
    w.finish();
    // A piece is flushed only after the object that crosses kPieceBytes, so a piece can run past
    // it; a false return from the writer stops the output at once.
    if (piece.size() >= kPieceBytes) {
      if (!write(piece)) return false;
      piece.clear();
    }
  }
  // With no names this writes "[]" in one call.
  piece.push_back(']');
  return write(piece);
}

}  // namespace

std::string names_json(std::string_view input, std::span<const FoundName> names) {
  std::string out;
  // This writer never refuses, so the result of write_names is ignored.
  write_names(input, names, [&out](std::string_view piece) {
    out.append(piece);
    return true;
  });
  return out;
}

std::string failure_json(const RequestFailure& failure, std::optional<std::string_view> model) {
  std::string out;
  json::ObjectWriter w(out);
  w.write_string_field("error", message(failure));
  // The argument may hold any bytes; the answer must stay UTF-8.
  if (model) w.write_string_field("model", utf8::to_valid_lossy(*model));
  w.finish();
  return out;
}

// Returns 0 on success and 1 on any failure. The model is checked first, so a missing model hides
// any problem with the input.
int write_answer(std::span<const std::string_view> arguments, std::string_view input, const AnswerWriter& write) {
  const auto model = model_argument(arguments);
  if (!model) {
    (void)write(failure_json(model.error(), std::nullopt) + "\n");
    return 1;
  }
  const auto names = recognise_input(input);
  if (!names) {
    (void)write(failure_json(names.error(), *model) + "\n");
    return 1;
  }
  // The trailing newline is written only if every piece was accepted, because && stops at the
  // first false.
  return write_names(input, *names, write) && write("\n") ? 0 : 1;
}

// Buffers the whole answer in one string, unlike write_answer, which hands it on piece by piece.
Answer answer_request(std::span<const std::string_view> arguments, std::string_view input) {
  Answer answer;
  answer.exit_status = write_answer(arguments, input, [&answer](std::string_view piece) {
    answer.output.append(piece);
    return true;
  });
  return answer;
}

}  // namespace zandrelo::ner_sidecar
