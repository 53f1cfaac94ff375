// Start-up loading. Nothing is loaded yet: no dictionary, no active ids.
#include "zandrelo/app/setup.hpp"

namespace zandrelo::app {

void setup_app(const AppHandle& app, ManagedStates& states, std::span<const crypto::Ed25519PublicKey> trusted_keys) {
  (void)app;
  (void)states;
  (void)trusted_keys;
}

}  // namespace zandrelo::app
