// zandrelo/shell/states.hpp — the three managed states, owned for the whole
// run by whoever serves the commands (the window or the development server).
//
// Built in the start-up order: the sessions (empty), the dictionaries (two
// empty lists), then the storage state, which at once finds the data
// folder, obtains the local key and opens the database; it never fails
// (whatever goes wrong is kept in it and reported by storage_status).
//
//   ApplicationStates states;                    // the user's keyring, real folders
//   ApplicationStates states(storage_setup);     // the devserver: a file-only key store
//   setup_app(app, states.managed(), dictionaries::TRUSTED_PACKAGE_KEYS);
#pragma once

#include <memory>

#include "zandrelo/app/dispatcher.hpp"
#include "zandrelo/app/storage_state.hpp"
#include "zandrelo/dictionaries/dictionary_state.hpp"

namespace zandrelo::shell {

class ApplicationStates {
 public:
  ApplicationStates();
  explicit ApplicationStates(const app::StorageSetup& storage);
  ~ApplicationStates();
  ApplicationStates(const ApplicationStates&) = delete;
  ApplicationStates& operator=(const ApplicationStates&) = delete;

  // The handles the dispatcher takes; valid while this object lives.
  [[nodiscard]] app::ManagedStates& managed() { return managed_; }
  [[nodiscard]] app::StorageState& storage() { return *storage_; }

 private:
  void register_sessions();

  struct Sessions;  // the session state, where the build has one
  std::unique_ptr<Sessions> sessions_;
  std::unique_ptr<dictionaries::DictionaryState> dictionaries_;
  std::unique_ptr<app::StorageState> storage_;
  app::ManagedStates managed_;
};

}  // namespace zandrelo::shell
