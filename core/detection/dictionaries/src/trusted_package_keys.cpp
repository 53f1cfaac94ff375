// The keys whose package signatures this build accepts. Only the public
// halves live here; the publisher's private key is kept outside the
// repository and never enters it.
#include "zandrelo/dictionaries/package.hpp"

namespace zandrelo::dictionaries {

// The project's publisher key,
// 639d5665ac6aa651685f84640cbbe517047cf974bc7ade901ce806c03d02d84b.
const std::array<crypto::Ed25519PublicKey, 1> TRUSTED_PACKAGE_KEYS = {{
    {0x63, 0x9d, 0x56, 0x65, 0xac, 0x6a, 0xa6, 0x51,
     0x68, 0x5f, 0x84, 0x64, 0x0c, 0xbb, 0xe5, 0x17,
     0x04, 0x7c, 0xf9, 0x74, 0xbc, 0x7a, 0xde, 0x90,
     0x1c, 0xe8, 0x06, 0xc0, 0x3d, 0x02, 0xd8, 0x4b},
}};

}  // namespace zandrelo::dictionaries
