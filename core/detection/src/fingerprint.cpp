#include "zandrelo/detection/fingerprint.hpp"

#include "zandrelo/detection/siphash.hpp"

namespace zandrelo::detection {

std::uint64_t text_fingerprint(std::string_view text) {
  // Hashed in two pieces so a large text is never copied to add the final byte.
  SipHasher h(SipKey{}, kSipHash13);
  h.update(text);
  h.update("\xFF");
  return h.finish();
}

}  // namespace zandrelo::detection
