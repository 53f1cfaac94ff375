// The two finders behind the four secret rules (API keys, tokens, secrets,
// passwords): the forms a value has by itself, and the values a cue word or a
// key's name says are secret. The rules number what they find together.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "machine_text.hpp"
#include "rule_search.hpp"
#include "zandrelo/records/entity.hpp"

namespace zandrelo::detection {

struct SecretCandidate {
  std::size_t start = 0;
  std::size_t end = 0;
  records::EntityCategory category = records::EntityCategory::Secret;
  records::ConfidenceLevel confidence = records::ConfidenceLevel::High;
};

// Vendor keys, JSON web tokens, "Bearer" tokens and private-key blocks;
// nothing when a search could not be made.
std::optional<std::vector<SecretCandidate>> find_secret_forms(const RuleText& text, const MachineText& machine);

// Values after a cue word or assigned to a key ("password: ...",
// "DB_PASSWORD=...", "\"api_key\": \"...\""), and the password of a URL's
// user information.
std::vector<SecretCandidate> find_assigned_secrets(const MachineText& machine);

// Values written to stand for a secret, not to be one: "YOUR_API_KEY",
// "xxxx", "********", "changeme", "sk-...", "<token>", "${TOKEN}" and our own
// placeholders.
bool looks_like_placeholder(std::string_view value);

}  // namespace zandrelo::detection
