// zandrelo/app/setup.hpp — start-up loading, run once before the first
// command is served.
//
// Loads and verifies the dictionary packages into the dictionary state,
// reports the name-recognition sidecar, restores the active dictionaries
// from the preferences. Never fails: every problem is one stderr line or
// nothing. Callable without a window (the shell and the tests call it).
//
//   setup_app(app, states, dictionaries::TRUSTED_PACKAGE_KEYS);
#pragma once

#include <span>

#include "zandrelo/app/dispatcher.hpp"
#include "zandrelo/crypto/ed25519.hpp"

namespace zandrelo::app {

void setup_app(const AppHandle& app, ManagedStates& states, std::span<const crypto::Ed25519PublicKey> trusted_keys);

}  // namespace zandrelo::app
