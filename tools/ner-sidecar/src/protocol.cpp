// The sidecar protocol: arguments and input in, one JSON answer out.
#include <limits>

#include "zandrelo/ner_sidecar/ner_sidecar.hpp"
#include "zandrelo/records/json_writer.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::ner_sidecar {

std::string message(const RequestFailure& failure) {
  switch (failure.error) {
    case RequestError::MissingModel: return "modello mancante";
    case RequestError::InputNotUtf8:
      return "testo in ingresso non UTF-8 valido (byte " + std::to_string(failure.offset) + ")";
    case RequestError::InputTooLong: return "testo in ingresso troppo lungo";
    case RequestError::InputUnreadable: return "lettura del testo in ingresso fallita";
  }
  return "richiesta non valida";
}

tl::expected<std::string_view, RequestFailure> model_argument(std::span<const std::string_view> arguments) {
  if (arguments.empty()) return tl::unexpected(RequestFailure{RequestError::MissingModel});
  return arguments.back();
}

tl::expected<std::vector<FoundName>, RequestFailure> recognise_input(std::string_view input) {
  if (input.size() >= std::numeric_limits<std::uint32_t>::max()) {
    return tl::unexpected(RequestFailure{RequestError::InputTooLong});
  }
  if (const auto bad = utf8::first_invalid(input)) {
    return tl::unexpected(RequestFailure{RequestError::InputNotUtf8, *bad});
  }
  return find_names(input);
}

std::string names_json(std::string_view input, std::span<const FoundName> names) {
  // Room for the whole answer at once: a long text's answer runs to
  // megabytes, and growing it would copy it over and over.
  std::size_t size = 16;
  for (const FoundName& name : names) size += (name.end - name.start) + 64;
  std::string out;
  out.reserve(size);
  out.push_back('[');
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out.push_back(',');
    const FoundName& name = names[i];
    records::JsonObjectWriter w(out);
    w.write_string_field("text", input.substr(name.start, name.end - name.start));
    w.write_string_field("label", label_text(name.label));
    w.write_u64_field("start", name.start);
    w.write_u64_field("end", name.end);
    w.finish();
  }
  out.push_back(']');
  return out;
}

std::string failure_json(const RequestFailure& failure, std::optional<std::string_view> model) {
  std::string out;
  records::JsonObjectWriter w(out);
  w.write_string_field("error", message(failure));
  // The argument may hold any bytes; the answer must stay UTF-8.
  if (model) w.write_string_field("model", utf8::to_valid_lossy(*model));
  w.finish();
  return out;
}

Answer answer_request(std::span<const std::string_view> arguments, std::string_view input) {
  const auto model = model_argument(arguments);
  if (!model) return Answer{failure_json(model.error(), std::nullopt) + "\n", 1};
  const auto names = recognise_input(input);
  if (!names) return Answer{failure_json(names.error(), *model) + "\n", 1};
  return Answer{names_json(input, *names) + "\n", 0};
}

}  // namespace zandrelo::ner_sidecar
