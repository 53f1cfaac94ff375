// zandrelo/app/command_table.hpp — the commands of this build, by group.
//
// Each group is one source file giving a span of {name, handler} entries
// (command_args.hpp says how to write one). The dispatcher walks the groups
// in this order and takes the first entry whose name equals the request's
// byte for byte; names are unique across groups (tested), so the order
// decides nothing.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "zandrelo/app/command_args.hpp"

namespace zandrelo::app {

using CommandHandler = Answer (*)(const CommandContext&);

struct CommandEntry {
  std::string_view name;
  CommandHandler handler = nullptr;
};

using CommandGroup = std::span<const CommandEntry> (*)();

// The groups, one line each (document_commands.cpp, ...).
std::span<const CommandEntry> document_commands();
std::span<const CommandEntry> detection_commands();
std::span<const CommandEntry> dictionary_commands();
std::span<const CommandEntry> vocabulary_commands();
std::span<const CommandEntry> protection_commands();

inline constexpr std::array kCommandGroups = {
    CommandGroup{&document_commands},
    CommandGroup{&detection_commands},
    CommandGroup{&dictionary_commands},
    CommandGroup{&vocabulary_commands},
    CommandGroup{&protection_commands},
};

// The entry named `name`, or nullptr. Allocates nothing.
[[nodiscard]] const CommandEntry* find_command(std::string_view name);

}  // namespace zandrelo::app
