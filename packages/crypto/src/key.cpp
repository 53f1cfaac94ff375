// New symmetric keys.
#include "zandrelo/crypto/key.hpp"

#include "zandrelo/crypto/random.hpp"

namespace zandrelo::crypto {

tl::expected<Key, InternalError> generate_key() {
  Key key{};
  // random_bytes wipes the buffer on failure and the error is passed on, so no partial key is
  // returned.
  if (auto drawn = random_bytes(key); !drawn) return tl::unexpected(drawn.error());
  return key;
}

}  // namespace zandrelo::crypto
