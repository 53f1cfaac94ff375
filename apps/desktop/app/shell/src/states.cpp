#include "zandrelo/shell/states.hpp"

// The session state comes with the protection commands; until it is there
// the commands that need it answer their state error. This is the one place
// to change when it arrives.
#if __has_include("zandrelo/app/session_state.hpp")
#include "zandrelo/app/session_state.hpp"
#define ZANDRELO_HAS_SESSION_STATE 1
#else
#define ZANDRELO_HAS_SESSION_STATE 0
#endif

namespace zandrelo::shell {

struct ApplicationStates::Sessions {
#if ZANDRELO_HAS_SESSION_STATE
  app::SessionState state;
#endif
};

void ApplicationStates::register_sessions() {
  sessions_ = std::make_unique<Sessions>();
#if ZANDRELO_HAS_SESSION_STATE
  managed_.sessions = &sessions_->state;
#endif
}

ApplicationStates::ApplicationStates() {
  register_sessions();
  dictionaries_ = std::make_unique<dictionaries::DictionaryState>();
  managed_.dictionaries = dictionaries_.get();
  storage_ = std::make_unique<app::StorageState>();
  managed_.storage = storage_.get();
}

ApplicationStates::ApplicationStates(const app::StorageSetup& storage) {
  register_sessions();
  dictionaries_ = std::make_unique<dictionaries::DictionaryState>();
  managed_.dictionaries = dictionaries_.get();
  storage_ = std::make_unique<app::StorageState>(storage);
  managed_.storage = storage_.get();
}

ApplicationStates::~ApplicationStates() = default;

}  // namespace zandrelo::shell
