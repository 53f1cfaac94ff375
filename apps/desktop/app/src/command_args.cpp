// Argument readers of the command kinds, the state lookup and the answers.
#include "zandrelo/app/command_args.hpp"

#include <utility>

#include "error_texts.hpp"
#include "zandrelo/app/text_limit.hpp"
#include "zandrelo/json/reader.hpp"

namespace zandrelo::app {

namespace detail {

// Only looks the key up: a missing key becomes the missing-argument text, and a present value of
// any JSON type is returned as a pointer into c.arguments.
ArgumentResult<const json::Value*> argument_value(const CommandContext& c, std::string_view key) {
  const json::Value* value = c.arguments.find(key);
  if (value == nullptr) return tl::unexpected(missing_argument_text(c.command, key));
  return value;
}

// The reader's error is rendered by italian_reader_text and framed with the command and the key.
std::string invalid(const CommandContext& c, std::string_view key, const json::Error& error) {
  return invalid_argument_text(c.command, key, italian_reader_text(error));
}

}  // namespace detail

namespace {

// A value read through the records' field readers, which hold the reader's
// exact messages.
template <class T, class Read>
ArgumentResult<T> read_with(const CommandContext& c, std::string_view key, Read read) {
  // Shared path of the scalar readers: the missing key is checked first, then the field reader
  // fills a value-initialized T, and a reader failure is reported against this key.
  auto value = detail::argument_value(c, key);
  if (!value) return tl::unexpected(std::move(value.error()));
  T out{};
  records::ValueIn in(**value);
  if (auto done = read(in, out); !done) return tl::unexpected(detail::invalid(c, key, done.error()));
  return out;
}

}  // namespace

ArgumentResult<std::string> Text::read(const CommandContext& c) const {
  return read_with<std::string>(c, key, [](records::ValueIn& in, std::string& out) { return in.string(out); });
}

ArgumentResult<std::string> LimitedText::read(const CommandContext& c) const {
  // Checked on the JSON value, before the text is copied out of it.
  if (const json::Value* value = c.arguments.find(key); value != nullptr && value->is_string() &&
                                                        value->as_string().size() > kMaxTextBytes) {
    return tl::unexpected(text_too_large_text(value->as_string().size()));
  }
  // Oversized strings are refused above; a missing key or a non-string value falls through to
  // Text, which reports it.
  return Text{key}.read(c);
}

ArgumentResult<std::optional<std::string>> OptionalText::read(const CommandContext& c) const {
  const json::Value* value = c.arguments.find(key);
  // An absent key is not an error here: it reads as an empty optional, unlike the required
  // readers.
  if (value == nullptr) return std::optional<std::string>{};
  std::optional<std::string> out;
  records::ValueIn in(*value);
  if (auto done = in.optional_string(out); !done) return tl::unexpected(detail::invalid(c, key, done.error()));
  return out;
}

ArgumentResult<std::uint64_t> Unsigned::read(const CommandContext& c) const {
  return read_with<std::uint64_t>(c, key, [](records::ValueIn& in, std::uint64_t& out) { return in.u64(out); });
}

ArgumentResult<bool> Boolean::read(const CommandContext& c) const {
  return read_with<bool>(c, key, [](records::ValueIn& in, bool& out) { return in.boolean(out); });
}

ArgumentResult<std::vector<std::string>> TextList::read(const CommandContext& c) const {
  return read_with<std::vector<std::string>>(
      c, key, [](records::ValueIn& in, std::vector<std::string>& out) { return in.string_list(out); });
}

ArgumentResult<std::vector<records::DetectedEntity>> EntityList::read(const CommandContext& c) const {
  auto value = detail::argument_value(c, key);
  if (!value) return tl::unexpected(std::move(value.error()));
  // The array check comes first, so a wrong type is reported as expecting a sequence before the
  // entity list reader runs.
  if (!(*value)->is_array()) {
    return tl::unexpected(detail::invalid(c, key, json::invalid_type(json::describe(**value), "a sequence")));
  }
  auto list = records::DetectedEntity::list_from_json_value((*value)->as_array());
  if (!list) return tl::unexpected(detail::invalid(c, key, list.error()));
  return std::move(*list);
}

ArgumentResult<std::reference_wrapper<StorageState>> Storage::read(const CommandContext& c) const {
  // States come from ManagedStates, not from the JSON arguments; an unregistered one is reported
  // with the handler's parameter name. The result refers to the registered state itself, not to a
  // copy.
  if (c.states.storage == nullptr) return tl::unexpected(state_not_registered_text(c.command, parameter));
  return std::ref(*c.states.storage);
}

ArgumentResult<std::reference_wrapper<dictionaries::DictionaryState>> Dictionaries::read(
    const CommandContext& c) const {
  if (c.states.dictionaries == nullptr) return tl::unexpected(state_not_registered_text(c.command, parameter));
  return std::ref(*c.states.dictionaries);
}

ArgumentResult<std::reference_wrapper<SessionState>> Sessions::read(const CommandContext& c) const {
  if (c.states.sessions == nullptr) return tl::unexpected(state_not_registered_text(c.command, parameter));
  return std::ref(*c.states.sessions);
}

// The body is inserted as raw JSON, so callers pass already serialized text, as null_answer and
// bool_answer do.
Answer success_answer(std::string body) { return Answer{true, std::move(body)}; }

Answer null_answer() { return success_answer("null"); }

Answer bool_answer(bool value) { return success_answer(value ? "true" : "false"); }

// Reaches the front end as a JSON string through failure_answer, with the internal-error prefix in
// front of it.
Answer internal_error_answer(std::string_view lock_name) { return failure_answer(internal_error_text(lock_name)); }

}  // namespace zandrelo::app
