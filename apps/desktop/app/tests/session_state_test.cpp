// The session map: ids, the insert under one lock, keys wiped, and the
// session mapping sealed and opened.
#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "protection_fixture.hpp"
#include "zandrelo/app/session_state.hpp"

namespace zandrelo::app {
namespace {

using testing::ManualClocks;

// Two-entry mapping used as the known plaintext. Tests compare each decrypted result against a
// fresh call, so equality rests on EntityMapping's own comparison.
records::EntityMapping sample_mapping() {
  return records::EntityMapping{{{"[PERSONA_1]", "Mario Rossi"}, {"[EMAIL_1]", "mario@example.it"}}};
}

// Generates a fresh key, seals the mapping under it and hands both to a new session. Failures are
// recorded with EXPECT because gtest's ASSERT macros can only be used in functions that return
// void.
ProtectionSession sealed_session(const records::EntityMapping& mapping) {
  auto key = crypto::generate_key();
  EXPECT_TRUE(key);
  auto sealed = encrypt_entity_mapping(mapping, *key);
  EXPECT_TRUE(sealed);
  return ProtectionSession(std::move(*sealed), *key);
}

// Makes the lock unusable. A callback that throws inside with_sessions leaves SessionState
// refusing later calls, as the LockFailed test expects. The exception is swallowed so the calling
// test goes on.
void poison(SessionState& sessions) {
  try {
    (void)sessions.with_sessions([](SessionMap&) -> int { throw std::runtime_error("interrotto"); });
  } catch (const std::runtime_error&) {
  }
}

// One row of the id table: the wall instant, the id text expected for it and the instant one
// nanosecond later.
struct IdCase {
  std::string_view name;
  WallInstant instant;
  std::string id;
  WallInstant next;
};

// Gives gtest the case name to print, instead of the raw bytes of the struct, when a case fails.
void PrintTo(const IdCase& c, std::ostream* os) { *os << c.name; }

class SessionId : public ::testing::TestWithParam<IdCase> {};

TEST_P(SessionId, TextAndTheNextNanosecond) {
  EXPECT_EQ(session_id_text(GetParam().instant), GetParam().id);
  EXPECT_EQ(one_nanosecond_later(GetParam().instant), GetParam().next);
}

// The last row shows the carry: 999'999'999 + 1 does not fit in the nanosecond field, so seconds
// go to 1'718'000'001 and nanoseconds to 0. "1718000000_5" shows that neither part is zero-padded.
const IdCase kIds[] = {
    {"epoch", {0, 0}, "0_0", {0, 1}},
    {"no_leading_zeros", {1'718'000'000, 5}, "1718000000_5", {1'718'000'000, 6}},
    {"last_nanosecond_carries", {1'718'000'000, 999'999'999}, "1718000000_999999999", {1'718'000'001, 0}},
};

// The generator turns each row's name into the test suffix, so failures read as …/epoch and so on.
INSTANTIATE_TEST_SUITE_P(All, SessionId, ::testing::ValuesIn(kIds),
                         [](const auto& info) { return std::string(info.param.name); });

// ManualClocks fixes the boot time. Comparing created with clocks.boot shows that the insert
// stamps a session with the boot clock, not with the wall instant it was given.
TEST(SessionState, InsertTakesTheIdOfTheInstantAndTheBootTimeNow) {
  ManualClocks clocks;
  SessionState sessions(clocks);
  const auto id = sessions.insert({1'718'000'000, 42}, sealed_session(sample_mapping()));
  ASSERT_TRUE(id);
  EXPECT_EQ(*id, "1718000000_42");
  EXPECT_EQ(sessions.contains("1718000000_42"), true);
  const auto created = sessions.with_sessions([](SessionMap& map) { return map.at("1718000000_42").created; });
  EXPECT_EQ(created, clocks.boot);
}

// Former bug: a second protection in the same clock tick replaced the first.
TEST(SessionState, SameTickGetsTheNextNanosecondAndKeepsTheFirst) {
  ManualClocks clocks;
  SessionState sessions(clocks);
  // Starts two nanoseconds before the end of a second, so that three inserts in the same tick give
  // _998, then _999, then carry to 1718000001_0.
  const WallInstant tick{1'718'000'000, 999'999'998};
  const auto first = sessions.insert(tick, sealed_session(sample_mapping()));
  const auto second = sessions.insert(tick, sealed_session(records::EntityMapping{}));
  const auto third = sessions.insert(tick, sealed_session(records::EntityMapping{}));
  ASSERT_TRUE(first && second && third);
  EXPECT_EQ(*first, "1718000000_999999998");
  EXPECT_EQ(*second, "1718000000_999999999");
  EXPECT_EQ(*third, "1718000001_0");
  // Decrypting the first session's sealed mapping under its own key, inside the lock, shows that
  // the later inserts added entries rather than overwriting it.
  const auto first_mapping = sessions.with_sessions([&](SessionMap& map) {
    EXPECT_EQ(map.size(), 3u);
    const auto& s = map.at(*first);
    return decrypt_entity_mapping(s.mapping, s.key);
  });
  ASSERT_TRUE(first_mapping);
  EXPECT_EQ(*first_mapping, sample_mapping());
}

// Former fault: sessions were never freed, half a megabyte more per
// protection of a megabyte over a long day.
TEST(SessionState, EveryInsertDropsTheExpiredSessions) {
  ManualClocks clocks;
  SessionState sessions(clocks);
  // Expiry is measured on the boot clock; the wall instants only make the ids. `old` is made at
  // boot T and `recent` at T+1h.
  const auto old = sessions.insert({1, 0}, sealed_session(sample_mapping()));
  clocks.boot += std::chrono::hours(1);
  const auto recent = sessions.insert({2, 0}, sealed_session(sample_mapping()));
  ASSERT_TRUE(old && recent);
  clocks.boot += kSessionLifetime - std::chrono::hours(1);  // `old` is exactly 24 h old: still usable
  ASSERT_TRUE(sessions.insert({3, 0}, sealed_session(sample_mapping())));
  EXPECT_EQ(sessions.contains(*old), true);
  // One nanosecond past the lifetime is enough. Only sessions strictly older than kSessionLifetime
  // go, and only when an insert runs, not when the clock moves.
  clocks.boot += std::chrono::nanoseconds(1);
  ASSERT_TRUE(sessions.insert({4, 0}, sealed_session(sample_mapping())));
  EXPECT_EQ(sessions.contains(*old), false);
  EXPECT_EQ(sessions.contains(*recent), true);
}

TEST(SessionState, AtMostTheLimitIsKeptTheOldestDroppedFirst) {
  ManualClocks clocks;
  SessionState sessions(clocks);
  std::vector<std::string> ids;
  // Wall instants in reverse, so the boot clock, not the id, decides.
  for (std::size_t i = 0; i < kMaxSessions + 2; ++i) {
    // The boot clock rises one second per insert while the wall seconds count down from 1000.
    // ids[0] is therefore the oldest by boot time, although it has the latest wall instant.
    clocks.boot += std::chrono::seconds(1);
    const auto id = sessions.insert({static_cast<std::int64_t>(1'000 - i), 0}, sealed_session(sample_mapping()));
    ASSERT_TRUE(id);
    ids.push_back(*id);
  }
  // Inserting kMaxSessions + 2 sessions drops exactly two, the first two inserted. ids[2] is then
  // the oldest one left.
  EXPECT_EQ(sessions.with_sessions([](SessionMap& map) { return map.size(); }), kMaxSessions);
  EXPECT_EQ(sessions.contains(ids[0]), false);
  EXPECT_EQ(sessions.contains(ids[1]), false);
  EXPECT_EQ(sessions.contains(ids[2]), true);
  EXPECT_EQ(sessions.contains(ids.back()), true);
}

TEST(SessionState, RemoveSaysWhetherThereWasOne) {
  SessionState sessions;
  const auto id = sessions.insert({1, 2}, sealed_session(sample_mapping()));
  ASSERT_TRUE(id);
  // remove gives true only when an entry existed. A second remove of the same id gives false, not
  // an error.
  EXPECT_EQ(sessions.remove(*id), true);
  EXPECT_EQ(sessions.remove(*id), false);
  EXPECT_EQ(sessions.contains(*id), false);
}

TEST(SessionState, FailedLockRefusesEveryOperationAndStoresNothing) {
  SessionState sessions;
  poison(sessions);
  // After poison, every operation returns LockFailed instead of acting, even an insert that
  // carries a valid session.
  EXPECT_EQ(sessions.insert({1, 2}, sealed_session(sample_mapping())), tl::unexpected(LockFailed{}));
  EXPECT_EQ(sessions.contains("1_2"), tl::unexpected(LockFailed{}));
  EXPECT_EQ(sessions.remove("1_2"), tl::unexpected(LockFailed{}));
}

TEST(SystemClocks, BootClockDoesNotGoBackAndWallClockIsAfter2020) {
  // Uses the real clocks. Two boot-clock reads in order must not decrease, and wall nanoseconds
  // must stay below one second, the same range that session_id_text and one_nanosecond_later work
  // in.
  const auto a = system_clocks().since_boot();
  const auto b = system_clocks().since_boot();
  EXPECT_LE(a, b);
  EXPECT_GT(system_clocks().wall_time().seconds, 1'577'836'800);
  EXPECT_LT(system_clocks().wall_time().nanoseconds, 1'000'000'000u);
}

// ---------------------------------------------------------------------------
// Keys wiped

TEST(ProtectionSession, MovedFromSessionHoldsNoKey) {
  ProtectionSession a = sealed_session(sample_mapping());
  // The key is copied before the move so that it can be compared afterwards. Both the move
  // constructor and move assignment must leave the source with a default Key.
  const crypto::Key key = a.key;
  // The fresh key must differ from a default Key, or the checks against Key{} below would pass
  // trivially.
  ASSERT_NE(key, crypto::Key{});
  ProtectionSession b(std::move(a));
  EXPECT_EQ(b.key, key);
  EXPECT_EQ(a.key, crypto::Key{});  // NOLINT(bugprone-use-after-move): the point of the test
  ProtectionSession c;
  c = std::move(b);
  EXPECT_EQ(c.key, key);
  EXPECT_EQ(b.key, crypto::Key{});  // NOLINT(bugprone-use-after-move)
}

TEST(ProtectionSession, DestructionZeroesTheKeyBytes) {
  // Placement new into a local buffer lets the test read the key's former bytes after the
  // destructor has run. The storage stays alive because it is an automatic array, not freed
  // memory.
  alignas(ProtectionSession) std::byte storage[sizeof(ProtectionSession)];
  auto* session = new (storage) ProtectionSession(sealed_session(sample_mapping()));
  // The key's offset is taken from its address, so the check follows the key wherever the member
  // layout puts it.
  const std::size_t offset = static_cast<std::size_t>(reinterpret_cast<std::byte*>(session->key.data()) - storage);
  ASSERT_NE(session->key, crypto::Key{});
  session->~ProtectionSession();
  // Every byte the key occupied must be zero. Streaming i names the first byte that was left set.
  for (std::size_t i = 0; i < sizeof(crypto::Key); ++i) EXPECT_EQ(storage[offset + i], std::byte{0}) << i;
}

// ---------------------------------------------------------------------------
// The session mapping

TEST(SessionMapping, OpensUnderItsKeyToTheSameMapping) {
  const auto key = crypto::generate_key();
  ASSERT_TRUE(key);
  const auto sealed = encrypt_entity_mapping(sample_mapping(), *key);
  ASSERT_TRUE(sealed);
  EXPECT_EQ(decrypt_entity_mapping(*sealed, *key), sample_mapping());
  const auto again = encrypt_entity_mapping(sample_mapping(), *key);
  ASSERT_TRUE(again);
  // Sealing uses AES-256-GCM, as the last test shows. There, reusing a nonce under the same key
  // would break confidentiality, so two sealings of the same mapping must get different nonces.
  EXPECT_NE(again->nonce, sealed->nonce) << "a fresh nonce for every sealing";
}

TEST(SessionMapping, WrongKeyAlteredBytesAndNotAMappingAllGiveTheOneFailure) {
  const auto key = crypto::generate_key();
  const auto other = crypto::generate_key();
  ASSERT_TRUE(key && other);
  auto sealed = encrypt_entity_mapping(sample_mapping(), *key);
  ASSERT_TRUE(sealed);
  // A wrong key, a flipped ciphertext bit and a valid ciphertext of a bad plaintext all map to the
  // single MappingUnreadable error, so callers cannot tell them apart.
  EXPECT_EQ(decrypt_entity_mapping(*sealed, *other), tl::unexpected(MappingUnreadable{}));
  auto altered = *sealed;
  altered.ciphertext[0] ^= 1;
  EXPECT_EQ(decrypt_entity_mapping(altered, *key), tl::unexpected(MappingUnreadable{}));

  // Valid JSON followed by trailing text. It encrypts and authenticates correctly under the right
  // key, so the failure can only come from parsing the opened bytes.
  const std::string not_a_mapping = R"({"mappings":[]} x)";
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(not_a_mapping.data());
  // A raw encrypt_aes256_gcm payload is accepted by decrypt_entity_mapping as a sealed mapping, so
  // the two share one format.
  const auto payload = crypto::encrypt_aes256_gcm(*key, std::span<const std::uint8_t>(bytes, not_a_mapping.size()));
  ASSERT_TRUE(payload);
  EXPECT_EQ(decrypt_entity_mapping(*payload, *key), tl::unexpected(MappingUnreadable{}));
}

}  // namespace
}  // namespace zandrelo::app
