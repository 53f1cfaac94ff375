#include <cstdlib>

#include "zandrelo/ner/location.hpp"

namespace zandrelo::ner {
namespace {

std::optional<std::string_view> variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string_view(value);
}

bool absolute(std::optional<std::string_view> path) { return path && !path->empty() && path->front() == '/'; }

}  // namespace

std::optional<std::filesystem::path> application_data_folder(std::optional<std::string_view> xdg_data_home,
                                                             std::optional<std::string_view> home) {
  // A relative value would name a folder under whatever the working folder
  // happens to be: the XDG rule ignores it, and so do we for HOME.
  if (absolute(xdg_data_home)) return std::filesystem::path(*xdg_data_home) / kApplicationIdentifier;
  if (absolute(home)) return std::filesystem::path(*home) / ".local" / "share" / kApplicationIdentifier;
  return std::nullopt;
}

std::optional<std::filesystem::path> application_data_folder() {
  return application_data_folder(variable("XDG_DATA_HOME"), variable("HOME"));
}

}  // namespace zandrelo::ner
