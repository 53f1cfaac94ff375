/*
 * A suffix automaton over several texts that answers whether a byte string occurs inside any of
 * them. add restarts from the root, state 0, and feeds each byte to extend, which adds or splits
 * states. contains walks transitions from the root and fails at the first missing one. States are
 * only ever appended, and each state's transitions are a short list searched linearly.
 */
#include "substring_index.hpp"

namespace zandrelo::vocabulary {

// Creates the root, with length 0 and link -1; because of it, contains("") is true.
SubstringIndex::SubstringIndex() : states_(1) {}

std::int32_t SubstringIndex::step(std::int32_t state, unsigned char byte) const {
  for (const auto& [b, target] : states_[static_cast<std::size_t>(state)].next)
    if (b == byte) return target;
  return -1;
}

void SubstringIndex::set(std::int32_t state, unsigned char byte, std::int32_t target) {
  auto& next = states_[static_cast<std::size_t>(state)].next;
  for (auto& [b, t] : next) {
    if (b == byte) {
      t = target;
      return;
    }
  }
  next.emplace_back(byte, target);
}

// Copies the transitions and link of `of` under a new length. push_back may reallocate states_,
// which is why extend's helpers index afresh on every call instead of holding references.
std::int32_t SubstringIndex::clone(std::int32_t of, std::int32_t length) {
  State copy = states_[static_cast<std::size_t>(of)];
  copy.length = length;
  states_.push_back(std::move(copy));
  return static_cast<std::int32_t>(states_.size() - 1);
}

void SubstringIndex::add(std::string_view text) {
  last_ = 0;  // each text starts again from the root
  for (const char c : text) extend(static_cast<unsigned char>(c));
}

// The generalised construction: a transition that an earlier text already
// made is followed (and split when it skips lengths) instead of duplicated.
void SubstringIndex::extend(unsigned char byte) {
  const auto len = [&](std::int32_t s) { return states_[static_cast<std::size_t>(s)].length; };
  const auto link = [&](std::int32_t s) -> std::int32_t& { return states_[static_cast<std::size_t>(s)].link; };

  // An earlier text already left this state on `byte`: its state is reused, and it is split when
  // it stands for longer strings than last_ plus one byte.
  if (const std::int32_t q = step(last_, byte); q >= 0) {
    if (len(last_) + 1 == len(q)) {
      last_ = q;
      return;
    }
    const std::int32_t copy = clone(q, len(last_) + 1);
    for (std::int32_t p = last_; p >= 0 && step(p, byte) == q; p = link(p)) set(p, byte, copy);
    link(q) = copy;
    last_ = copy;
    return;
  }

  states_.push_back(State{len(last_) + 1, -1, {}});
  const auto current = static_cast<std::int32_t>(states_.size() - 1);
  std::int32_t p = last_;
  while (p >= 0 && step(p, byte) < 0) {
    set(p, byte, current);
    p = link(p);
  }
  // The walk went past the root, so the new state links to the root.
  if (p < 0) {
    link(current) = 0;
  } else {
    const std::int32_t q = step(p, byte);
    if (len(p) + 1 == len(q)) {
      link(current) = q;
    } else {
      const std::int32_t copy = clone(q, len(p) + 1);
      for (; p >= 0 && step(p, byte) == q; p = link(p)) set(p, byte, copy);
      link(q) = copy;
      link(current) = copy;
    }
  }
  last_ = current;
}

bool SubstringIndex::contains(std::string_view part) const {
  std::int32_t state = 0;
  for (const char c : part) {
    state = step(state, static_cast<unsigned char>(c));
    if (state < 0) return false;
  }
  return true;
}

}  // namespace zandrelo::vocabulary
