/*
 * Gives each dictionary lock the short name of its mutex, and empty text for an unlisted value.
 */
#include "zandrelo/dictionaries/dictionary_state.hpp"

namespace zandrelo::dictionaries {

std::string_view DictionaryLockFailed::message() const {
  switch (lock) {
    case DictionaryLock::Dictionaries: return "mutex dizionari";
    case DictionaryLock::ActiveIds: return "mutex attivi";
  }
  return {};
}

}  // namespace zandrelo::dictionaries
