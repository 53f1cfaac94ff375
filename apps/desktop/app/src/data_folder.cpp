/*
 * Picks the application's data folder from an environment lookup: ZANDRELO_DATA_DIR as given, else
 * a zandrelo folder under XDG_DATA_HOME, else one under HOME/.local/share. The lookup is a
 * callable, so process_environment wraps getenv while other callers can pass their own; an unset,
 * empty or non-UTF-8 value is skipped.
 */
#include "zandrelo/app/data_folder.hpp"

#include <cstdlib>

#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::app {

namespace {

// The value when it is set, non-empty and UTF-8.
std::optional<std::string> usable(const Environment& environment, std::string_view name) {
  auto value = environment(name);
  if (!value || value->empty() || !utf8::is_valid(*value)) return std::nullopt;
  return value;
}

std::optional<std::filesystem::path> absolute(const Environment& environment, std::string_view name) {
  auto value = usable(environment, name);
  if (!value) return std::nullopt;
  std::filesystem::path path(*value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

}  // namespace

Environment process_environment() {
  return [](std::string_view name) -> std::optional<std::string> {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
}

std::optional<std::filesystem::path> data_folder(const Environment& environment) {
  // Unlike the two fallbacks, this value does not have to be an absolute path.
  if (auto chosen = usable(environment, "ZANDRELO_DATA_DIR")) return std::filesystem::path(*chosen);
  if (auto xdg = absolute(environment, "XDG_DATA_HOME")) return *xdg / "zandrelo";
  if (auto home = absolute(environment, "HOME")) return *home / ".local" / "share" / "zandrelo";
  return std::nullopt;
}

}  // namespace zandrelo::app
