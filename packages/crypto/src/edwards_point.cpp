// Whether 32 bytes decode as a point of edwards25519, with the lenient rule
// the signature check applies: y is the low 255 bits reduced mod p, the sign
// bit is never a reason to refuse.
//
// On -x^2 + y^2 = 1 + d x^2 y^2 a point with this y exists exactly when
// x^2 = u / v has a root, u = y^2 - 1, v = d y^2 + 1. v is never zero: that
// would need y^2 = -1/d, and -1/d is not a square mod p (d is not, -1 is).
// u / v is a square exactly when u * v is (they differ by the square v^2),
// which saves an inversion; Euler's criterion then decides:
// w^((p-1)/2) = 1 for a non-zero square, w = 0 for y = +-1.
#include <array>

#include <openssl/bn.h>

#include "openssl_handles.hpp"
#include "zandrelo/crypto/ed25519.hpp"

namespace zandrelo::crypto {

bool edwards_point_decompresses(const Ed25519PublicKey& encoded) {
  const detail::BnCtx ctx(BN_CTX_new());
  if (!ctx) return false;  // fail closed: an undecided key is not trusted
  BN_CTX* c = ctx.get();
  BN_CTX_start(c);
  BIGNUM* p = BN_CTX_get(c);
  BIGNUM* d = BN_CTX_get(c);
  BIGNUM* t = BN_CTX_get(c);
  BIGNUM* y = BN_CTX_get(c);
  BIGNUM* y2 = BN_CTX_get(c);
  BIGNUM* u = BN_CTX_get(c);
  BIGNUM* v = BN_CTX_get(c);
  BIGNUM* w = BN_CTX_get(c);
  BIGNUM* e = BN_CTX_get(c);
  BIGNUM* r = BN_CTX_get(c);

  std::array<unsigned char, 32> le = encoded;
  le[31] &= 0x7f;  // the top bit is the sign of x

  // Every step is checked; BN_CTX_get's last result tells whether the frame
  // could be filled at all.
  bool ok = r != nullptr;
  // p = 2^255 - 19
  ok = ok && BN_set_bit(p, 255) == 1 && BN_sub_word(p, 19) == 1;
  // d = -121665 / 121666 mod p
  ok = ok && BN_set_word(t, 121666) == 1 && BN_mod_inverse(d, t, p, c) != nullptr &&
       BN_set_word(t, 121665) == 1 && BN_mod_mul(d, d, t, p, c) == 1 && BN_sub(d, p, d) == 1;
  // y, reduced: a non-canonical y (p <= y < 2^255) stands for y - p.
  ok = ok && BN_lebin2bn(le.data(), static_cast<int>(le.size()), y) != nullptr &&
       BN_nnmod(y, y, p, c) == 1;
  // u = y^2 - 1, v = d y^2 + 1
  ok = ok && BN_mod_sqr(y2, y, p, c) == 1 && BN_one(t) == 1 &&
       BN_mod_sub(u, y2, t, p, c) == 1 && BN_mod_mul(v, d, y2, p, c) == 1 &&
       BN_mod_add(v, v, t, p, c) == 1;
  ok = ok && !BN_is_zero(v);
  ok = ok && BN_mod_mul(w, u, v, p, c) == 1;

  bool square = false;
  if (ok) {
    if (BN_is_zero(w)) {
      square = true;
    } else {
      // e = (p - 1) / 2
      square = BN_copy(e, p) != nullptr && BN_sub_word(e, 1) == 1 && BN_rshift1(e, e) == 1 &&
               BN_mod_exp(r, w, e, p, c) == 1 && BN_is_one(r);
    }
  }
  BN_CTX_end(c);
  return square;
}

}  // namespace zandrelo::crypto
