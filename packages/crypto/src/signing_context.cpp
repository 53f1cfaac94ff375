// Context texts and the bytes a signature covers.
#include <cstdlib>

#include "zandrelo/crypto/crypto.hpp"

namespace zandrelo::crypto {
namespace {

// Product, domain, format version. The package-signing tool reaches the same
// text through signing_message, so the two cannot drift apart.
constexpr std::string_view kDictionariesContext = "zandrelo/dizionari/v1";
static_assert(kDictionariesContext.size() == 21);

}  // namespace

std::string_view context_text(SigningContext context) {
  switch (context) {
    case SigningContext::Dictionaries:
      return kDictionariesContext;
  }
  // Only a cast makes another value; signing under no context would let a
  // signature cross domains, so stop rather than return something.
  std::abort();
}

std::vector<std::uint8_t> signing_message(SigningContext context,
                                          std::span<const std::uint8_t> message) {
  const std::string_view text = context_text(context);
  std::vector<std::uint8_t> out;
  out.reserve(text.size() + 1 + message.size());
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0x00);
  out.insert(out.end(), message.begin(), message.end());
  return out;
}

}  // namespace zandrelo::crypto
