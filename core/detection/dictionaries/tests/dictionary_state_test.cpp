/*
 * Tests DictionaryState, which keeps a dictionary list and a list of active ids behind two locks.
 * Both are reached only through with_dictionaries, with_active_ids and with_both. Each of these
 * runs a function and returns its result, or a DictionaryLockFailed naming the lock. The
 * parameterised cases throw from inside each accessor and check three things: exactly the locks
 * that accessor held become failed, they stay failed, and with_both reports the dictionaries lock
 * first.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "zandrelo/dictionaries/dictionary_state.hpp"

namespace {

using namespace zandrelo::dictionaries;

// These are the expected errors, compared by value against the unexpected side of the accessors'
// results.
const DictionaryLockFailed kDictionariesFailed{DictionaryLock::Dictionaries};
const DictionaryLockFailed kActiveFailed{DictionaryLock::ActiveIds};

TEST(DictionaryState, StartsEmptyAndKeepsWhatIsStored) {
  DictionaryState state;
  EXPECT_EQ(state.with_dictionaries([](auto& d) { return d.size(); }), 0u);
  // Active ids are stored as given, duplicates included: assigning {"a", "a"} reads back as two
  // entries.
  ASSERT_TRUE(state.with_active_ids([](auto& ids) { ids = {"a", "a"}; }));
  EXPECT_EQ(state.with_both([](auto&, auto& ids) { return ids; }), (std::vector<std::string>{"a", "a"}));
}

TEST(DictionaryLockFailed, NamesTheLock) {
  EXPECT_EQ(kDictionariesFailed.message(), "mutex dizionari");
  EXPECT_EQ(kActiveFailed.message(), "mutex attivi");
}

// fail must let a std::runtime_error escape from an accessor. The two flags say which locks that
// should leave failed.
struct Case {
  std::string_view name;
  void (*fail)(DictionaryState&);  // leaves a holder by an exception
  bool dictionaries_failed;
  bool active_failed;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class FailedHolder : public ::testing::TestWithParam<Case> {};

TEST_P(FailedHolder, MarksEveryLockItHeldAndNoOther) {
  DictionaryState state;
  EXPECT_THROW(GetParam().fail(state), std::runtime_error);

  // Each accessor is probed with a function returning 1, so a healthy lock yields 1 and a failed
  // one yields the matching unexpected error.
  const auto dictionaries = state.with_dictionaries([](auto&) { return 1; });
  const auto active = state.with_active_ids([](auto&) { return 1; });
  const auto both = state.with_both([](auto&, auto&) { return 1; });
  if (GetParam().dictionaries_failed) {
    EXPECT_EQ(dictionaries, tl::unexpected(kDictionariesFailed));
  } else {
    EXPECT_EQ(dictionaries, 1);
  }
  if (GetParam().active_failed) {
    EXPECT_EQ(active, tl::unexpected(kActiveFailed));
  } else {
    EXPECT_EQ(active, 1);
  }
  // Both: "mutex dizionari" is taken first, so its failure is the one named.
  if (GetParam().dictionaries_failed) {
    EXPECT_EQ(both, tl::unexpected(kDictionariesFailed));
  } else if (GetParam().active_failed) {
    EXPECT_EQ(both, tl::unexpected(kActiveFailed));
  } else {
    EXPECT_EQ(both, 1);
  }
  // Once failed, always failed.
  if (GetParam().dictionaries_failed) {
    EXPECT_EQ(state.with_dictionaries([](auto&) { return 2; }), tl::unexpected(kDictionariesFailed));
  }
}

const Case kCases[] = {
    {"dictionaries_holder",
     [](DictionaryState& s) { (void)s.with_dictionaries([](auto&) -> int { throw std::runtime_error("x"); }); },
     true, false},
    {"active_holder",
     [](DictionaryState& s) { (void)s.with_active_ids([](auto&) -> int { throw std::runtime_error("x"); }); },
     false, true},
    {"holder_of_both",
     [](DictionaryState& s) { (void)s.with_both([](auto&, auto&) -> int { throw std::runtime_error("x"); }); },
     true, true},
};

INSTANTIATE_TEST_SUITE_P(DictionaryState, FailedHolder, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The exception is caught inside the function and never leaves the accessor, so no lock is marked
// and the push_back is kept.
TEST(DictionaryState, FunctionThatCatchesItsOwnExceptionFailsNothing) {
  DictionaryState state;
  ASSERT_TRUE(state.with_active_ids([](auto& ids) {
    try {
      throw std::runtime_error("handled");
    } catch (const std::runtime_error&) {
      ids.push_back("a");
    }
  }));
  EXPECT_EQ(state.with_active_ids([](auto& ids) { return ids.size(); }), 1u);
}

}  // namespace
