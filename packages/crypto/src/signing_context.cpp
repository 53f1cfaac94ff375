// Context texts and the bytes a signature covers.
#include <cstring>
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
  // Sized once and filled in place: one allocation of the final length.
  std::vector<std::uint8_t> out(text.size() + 1 + message.size());
  std::memcpy(out.data(), text.data(), text.size());
  out[text.size()] = 0x00;
  if (!message.empty()) std::memcpy(out.data() + text.size() + 1, message.data(), message.size());
  return out;
}

}  // namespace zandrelo::crypto
