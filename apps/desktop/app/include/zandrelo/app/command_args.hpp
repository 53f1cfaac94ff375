// zandrelo/app/command_args.hpp — what a command body is given, how it reads
// its arguments and states, and how it answers.
//
// A command group is one source file (document_commands.cpp,
// detection_commands.cpp, ...) that defines its handlers and one function
// giving their table; command_table.hpp lists the groups. To add a group:
//   1. write `src/<group>_commands.cpp` with the handlers and
//        std::span<const CommandEntry> <group>_commands() {
//          static constexpr CommandEntry kEntries[] = {{"discard_session", &discard_session}, ...};
//          return kEntries;
//        }
//   2. add the source to CMakeLists.txt and one line to kCommandGroups in
//      command_table.hpp (its declaration sits beside the others there).
// A name listed twice, or missing from every group, is caught by the
// dispatcher tests.
//
// A handler reads every argument, in the order of its table, before it does
// anything else; the first that cannot be read is the answer:
//
//   Answer rename_stored_document(const CommandContext& c) {
//     auto args = read_arguments(c, Text{"id"}, Text{"name"}, Storage{"state"});
//     if (!args) return failure_answer(args.error());
//     auto& [id, name, storage] = *args;     // std::string, std::string, std::reference_wrapper<StorageState>
//     auto done = storage.get().use_store([&id = id, &name = name](storage::DocumentStore& s) { ... });
//     ...
//     return null_answer();
//   }
// (clang 14 cannot capture a structured binding in a lambda: name it in an
// init-capture, as above.)
//
// Argument kinds (the key is looked up in the top-level object; keys no
// argument names are ignored; when the arguments are not an object every
// key is absent):
//   Text           a string; absent: missing; anything else, null included: invalid type
//   OptionalText   a string or null; absent: nothing; anything else: invalid type
//   Unsigned       a non-negative integer of 64 bits; negative: invalid value;
//                  a fraction or a non-number: invalid type; absent: missing
//   Boolean        true or false; absent: missing; anything else: invalid type
//   TextList       an array of strings only; absent: missing
//   EntityList     an array of DetectedEntity (objects by key or arrays by position)
//   Record<R>      StoredDocument, NuovaVoce, VoceVocabolario, CoperturaScansione:
//                  an object by declared key or an array in declared order;
//                  any other value is "invalid type: ..., expected struct R"
// A failure answers the framework's text: the command, the key and the
// JSON reader's message ("invalid type: null, expected a string"), or the
// missing key (dispatcher.hpp has the wording).
//
// States are found by type, never by a JSON key: Storage, Dictionaries and
// Sessions give a reference to the managed state, or the framework's text
// naming the parameter when it is not registered.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <tl/expected.hpp>

#include "zandrelo/app/dispatcher.hpp"
#include "zandrelo/json/value.hpp"
#include "zandrelo/records/entity.hpp"
#include "zandrelo/records/json_fields.hpp"

namespace zandrelo::app {

// One request as the handler sees it; it lives while the handler runs.
struct CommandContext {
  std::string_view command;
  const json::Value& arguments;
  const AppHandle& app;
  ManagedStates& states;
};

// A read argument, or the failure text to answer.
template <class T>
using ArgumentResult = tl::expected<T, std::string>;

struct Text {
  using type = std::string;
  std::string_view key;
  [[nodiscard]] ArgumentResult<type> read(const CommandContext& c) const;
};

// A text the command works on: refused above kMaxTextBytes (text_limit.hpp)
// with the Italian message naming the limit.
struct LimitedText {
  using type = std::string;
  std::string_view key;
  [[nodiscard]] ArgumentResult<type> read(const CommandContext& c) const;
};

struct OptionalText {
  using type = std::optional<std::string>;
  std::string_view key;
  [[nodiscard]] ArgumentResult<type> read(const CommandContext& c) const;
};

struct Unsigned {
  using type = std::uint64_t;
  std::string_view key;
  [[nodiscard]] ArgumentResult<type> read(const CommandContext& c) const;
};

struct Boolean {
  using type = bool;
  std::string_view key;
  [[nodiscard]] ArgumentResult<type> read(const CommandContext& c) const;
};

struct TextList {
  using type = std::vector<std::string>;
  std::string_view key;
  [[nodiscard]] ArgumentResult<type> read(const CommandContext& c) const;
};

struct EntityList {
  using type = std::vector<records::DetectedEntity>;
  std::string_view key;
  [[nodiscard]] ArgumentResult<type> read(const CommandContext& c) const;
};

namespace detail {
// The value under `key`, or the missing-argument text.
[[nodiscard]] ArgumentResult<const json::Value*> argument_value(const CommandContext& c, std::string_view key);
[[nodiscard]] std::string invalid(const CommandContext& c, std::string_view key, const json::Error& error);
}  // namespace detail

template <class R>
struct Record {
  using type = R;
  std::string_view key;
  [[nodiscard]] ArgumentResult<type> read(const CommandContext& c) const {
    auto value = detail::argument_value(c, key);
    if (!value) return tl::unexpected(std::move(value.error()));
    auto record = records::record_from_value<R>(**value);
    if (!record) return tl::unexpected(detail::invalid(c, key, record.error()));
    return std::move(*record);
  }
};

struct Storage {
  using type = std::reference_wrapper<StorageState>;
  std::string_view parameter;
  [[nodiscard]] ArgumentResult<type> read(const CommandContext& c) const;
};

struct Dictionaries {
  using type = std::reference_wrapper<dictionaries::DictionaryState>;
  std::string_view parameter;
  [[nodiscard]] ArgumentResult<type> read(const CommandContext& c) const;
};

struct Sessions {
  using type = std::reference_wrapper<SessionState>;
  std::string_view parameter;
  [[nodiscard]] ArgumentResult<type> read(const CommandContext& c) const;
};

// Reads the arguments in the order given; the first failure is the result
// and nothing after it is read.
template <class... Specs>
[[nodiscard]] ArgumentResult<std::tuple<typename Specs::type...>> read_arguments(const CommandContext& c,
                                                                                 const Specs&... specs) {
  std::tuple<std::optional<typename Specs::type>...> slots;
  std::optional<std::string> failure;
  auto read_one = [&](const auto& spec, auto& slot) {
    if (failure) return;
    auto value = spec.read(c);
    if (value) {
      slot.emplace(std::move(*value));
    } else {
      failure = std::move(value.error());
    }
  };
  std::apply([&](auto&... slot) { (read_one(specs, slot), ...); }, slots);
  if (failure) return tl::unexpected(std::move(*failure));
  return std::apply([](auto&... slot) { return std::tuple<typename Specs::type...>(std::move(*slot)...); }, slots);
}

// ---- answers ---------------------------------------------------------------

// A success body already written.
[[nodiscard]] Answer success_answer(std::string body);
[[nodiscard]] Answer null_answer();
[[nodiscard]] Answer bool_answer(bool value);

// A record with `to_json(std::string&)`.
template <class R>
[[nodiscard]] Answer record_answer(const R& record) {
  std::string body;
  record.to_json(body);
  return success_answer(std::move(body));
}

// A failed dictionary lock: the command stops with nothing partial.
[[nodiscard]] Answer internal_error_answer(std::string_view lock_name);

}  // namespace zandrelo::app
