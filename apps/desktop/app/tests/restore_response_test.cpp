// Restore of an AI answer: the encrypted mapping first, the session second,
// the 24-hour expiry on the boot clock, and the one stderr line.
#include <gtest/gtest.h>

#include <stdexcept>

#include "protection_fixture.hpp"
#include "zandrelo/app/protect.hpp"
#include "zandrelo/app/restore_response.hpp"
#include "zandrelo/storage/encrypted_text.hpp"

namespace zandrelo::app {
namespace {

using records::RestoreResult;
using records::EntityCategory;
using testing::entity;
using testing::ManualClocks;
using namespace std::chrono_literals;

// "Mario Rossi" is bytes 0 to 11 and "Roma" 21 to 25.
const std::string kText = "Mario Rossi scrive a Roma.";
// <CITTA_1> is the city placeholder in another bracket form. The restore still matches it but
// lists it as altered.
const std::string kAnswer = "Gentile [PERSONA_1], a <CITTA_1> fa caldo.";
const std::string kRestored = "Gentile Mario Rossi, a Roma fa caldo.";

const std::string kDecryptionLine =
    "mapping persistente non utilizzabile (decryption_error): Il mapping è stato cifrato con una chiave diversa da "
    "quella di questo dispositivo. Il ripristino è possibile solo sul computer che ha protetto il documento.\n";
const std::string kNoKeyLine =
    "mapping persistente non utilizzabile (local_key_unavailable): La chiave di questo dispositivo non è "
    "disponibile: il portachiavi di sistema non è raggiungibile. I dati non sono persi — riprovare dopo aver "
    "sbloccato la sessione.\n";
const std::string kCorruptLine =
    "mapping persistente non utilizzabile (mapping_corrupt): Il mapping è stato decifrato ma il contenuto non è "
    "leggibile: il file è stato alterato o si è danneggiato.\n";

// Restoring kAnswer: 2 placeholders in the mapping, both restored, "<CITTA_1>" listed as altered,
// and both canonical forms listed as used.
RestoreResult ok_result() {
  return RestoreResult{"ok", kRestored, 2, 2, {}, {"<CITTA_1>"}, {}, {"[PERSONA_1]", "[CITTA_1]"}};
}
// The result of a restore that ends with a status and no text: everything is empty or zero.
RestoreResult code(std::string_view status) { return RestoreResult{std::string(status), {}, 0, 0, {}, {}, {}, {}}; }

class RestoreTest : public ::testing::Test {
 protected:
  // Every test starts with one live pseudonymized session, made at boot time 5h, along with its id
  // and encrypted mapping.
  void SetUp() override {
    const std::vector<records::DetectedEntity> entities{entity(EntityCategory::NomeCompleto, "Mario Rossi", 0, 11),
                                                        entity(EntityCategory::Citta, "Roma", 21, 25)};
    const auto p = protect_text(kText, entities, "pseudonymize", sessions_, *storage_);
    ASSERT_TRUE(p) << p.error().message();
    id_ = *p->session_id;
    mapping_cifrato_ = *p->mapping_cifrato;
  }

  // The answer and what went to stderr.
  std::pair<tl::expected<RestoreResult, LockFailed>, std::string> restore(
      const std::string& session_id, const std::optional<std::string>& mapping_cifrato,
      const StorageState* storage = nullptr) {
    ::testing::internal::CaptureStderr();
    // A null storage means the fixture's own storage; NoLocalKey passes a keyless one.
    auto r = restore_response(kAnswer, session_id, mapping_cifrato, sessions_, storage ? *storage : *storage_);
    return {std::move(r), ::testing::internal::GetCapturedStderr()};
  }
  // The session lookup returns a wrapped bool that is dereferenced here, so held() is only used
  // while the lock is sound.
  bool held() { return *sessions_.contains(id_); }

  // An encrypted mapping made under another computer's key.
  std::string foreign_mapping() {
    testing::DataFolder elsewhere;
    const auto other = elsewhere.storage();
    return *storage::encrypt_text(*other->key(), R"({"mappings":[]})");
  }

  testing::DataFolder data_;
  std::unique_ptr<StorageState> storage_ = data_.storage();
  ManualClocks clocks_;
  SessionState sessions_{clocks_};
  std::string id_;
  std::string mapping_cifrato_;
};

TEST_F(RestoreTest, FromTheSession) {
  const auto [r, err] = restore(id_, std::nullopt);
  EXPECT_EQ(r, ok_result());
  EXPECT_EQ(err, "");
  EXPECT_TRUE(held()) << "a successful restore leaves the session";
  EXPECT_EQ(restore(id_, std::nullopt).first, ok_result()) << "and gives the same result again";
}

// A new session store and a new storage state on the same folder stand for a restart; the shared
// key decrypts the mapping.
TEST_F(RestoreTest, FromTheEncryptedMappingWithoutAnySession) {
  SessionState after_restart(clocks_);
  const auto next_run = data_.storage();
  const auto r = restore_response(kAnswer, id_, mapping_cifrato_, after_restart, *next_run);
  EXPECT_EQ(r, ok_result());
}

// With 48h gone the session has expired, yet the mapping is tried first and succeeds, so expiry
// never runs and the session stays.
TEST_F(RestoreTest, EncryptedMappingFirstEvenWhenTheSessionHasExpired) {
  clocks_.boot += 48h;
  const auto [r, err] = restore(id_, mapping_cifrato_);
  EXPECT_EQ(r, ok_result());
  EXPECT_EQ(err, "");
  EXPECT_TRUE(held()) << "the session is not looked at";
}

TEST_F(RestoreTest, BlankEncryptedMappingIsAbsent) {
  // Empty, spaces and a mix of no-break space, tab and newline all count as no mapping, so restore
  // goes straight to the session.
  for (const std::string blank : {"", "  ", "\u00A0\t\n"}) {
    const auto [r, err] = restore(id_, blank);
    EXPECT_EQ(r, ok_result());
    EXPECT_EQ(err, "");
  }
  // After 25h, a blank mapping falls through to the session, which has now expired.
  clocks_.boot += 25h;
  EXPECT_EQ(restore(id_, " ").first, code("session_expired"));
}

TEST_F(RestoreTest, EncryptedMappingIsDecryptedUntrimmed) {
  // Only blank input counts as absent. A leading space is not trimmed, the mapping fails to
  // decrypt, and with no session "nessuna" that failure's code is returned.
  const auto [r, err] = restore("nessuna", " " + mapping_cifrato_);
  EXPECT_EQ(r, code("decryption_error"));
  EXPECT_EQ(err, kDecryptionLine);
}

TEST_F(RestoreTest, ForeignEncryptedMappingFallsBackToTheLiveSession) {
  const auto [r, err] = restore(id_, foreign_mapping());
  EXPECT_EQ(r, ok_result());
  EXPECT_EQ(err, kDecryptionLine);
}

TEST_F(RestoreTest, ForeignEncryptedMappingWithAnExpiredSession) {
  // One second past the 86400 limit, the fallback session expires and is removed. The mapping's
  // own error line is still written.
  clocks_.boot += 86'401s;
  const auto [r, err] = restore(id_, foreign_mapping());
  EXPECT_EQ(r, code("session_expired"));
  EXPECT_EQ(err, kDecryptionLine);
  EXPECT_FALSE(held());
  EXPECT_EQ(restore(id_, std::nullopt).first, code("session_not_found"));
}

struct BadMappingCase {
  std::string_view name;
  // The table holds the raw mapping text; the markers starting with "@" are turned into a real
  // mapping by given().
  std::string mapping_cifrato;  // "@" is replaced by the real mapping_cifrato
  std::string_view status;
  const std::string* line;
};

void PrintTo(const BadMappingCase& c, std::ostream* os) { *os << c.name; }

class BadEncryptedMapping : public RestoreTest, public ::testing::WithParamInterface<BadMappingCase> {
 protected:
  // Builds the mapping for a case. "@truncated" drops the last 8 characters. "@not_a_mapping"
  // encrypts, under the right key, JSON whose only key is "mapping" instead of "mappings".
  std::string given() {
    std::string text = GetParam().mapping_cifrato;
    if (text == "@") return mapping_cifrato_;
    if (text == "@truncated") return mapping_cifrato_.substr(0, mapping_cifrato_.size() - 8);
    if (text == "@not_a_mapping") return *storage::encrypt_text(*storage_->key(), R"({"mapping":[]})");
    if (text == "@foreign") return foreign_mapping();
    return text;
  }
};

// With the unknown session "1_1", each bad mapping returns its own code and writes its one line.
// The fixture's session is left in place.
TEST_P(BadEncryptedMapping, WithoutSessionGivesItsCodeAndLine) {
  const std::string text = given();
  const auto [r, err] = restore("1_1", text);
  EXPECT_EQ(r, code(GetParam().status));
  EXPECT_EQ(err, *GetParam().line);
  EXPECT_TRUE(held()) << "another session is not touched";
}

// With the live session, every bad mapping still falls back to it and succeeds, but the line for
// the bad mapping is still written.
TEST_P(BadEncryptedMapping, WithTheLiveSessionRestoresFromIt) {
  const std::string text = given();
  const auto [r, err] = restore(id_, text);
  EXPECT_EQ(r, ok_result());
  EXPECT_EQ(err, *GetParam().line);
}

// Every failure to decrypt, whether wrong key, cut text or text that cannot be decoded, shares
// decryption_error. Only readable JSON of the wrong shape gives mapping_corrupt.
const BadMappingCase kBadMappings[] = {
    {"other_key", "@foreign", "decryption_error", &kDecryptionLine},
    {"truncated", "@truncated", "decryption_error", &kDecryptionLine},
    {"not_base64", "%%%%.%%%%", "decryption_error", &kDecryptionLine},
    {"no_point", "abcd", "decryption_error", &kDecryptionLine},
    {"not_a_mapping", "@not_a_mapping", "mapping_corrupt", &kCorruptLine},
};

INSTANTIATE_TEST_SUITE_P(All, BadEncryptedMapping, ::testing::ValuesIn(kBadMappings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestoreTest, NoLocalKey) {
  // Storage with no data folder has no key, so any mapping is unusable for that reason. The live
  // session still restores.
  const auto no_key = data_.storage_without_key();
  auto [r, err] = restore("1_1", mapping_cifrato_, no_key.get());
  EXPECT_EQ(r, code("local_key_unavailable"));
  EXPECT_EQ(err, kNoKeyLine);
  std::tie(r, err) = restore(id_, mapping_cifrato_, no_key.get());
  EXPECT_EQ(r, ok_result());
  EXPECT_EQ(err, kNoKeyLine);
}

// No mapping and an unknown id give session_not_found and write nothing to stderr.
TEST_F(RestoreTest, UnknownSession) {
  const auto [r, err] = restore("1_1", std::nullopt);
  EXPECT_EQ(r, code("session_not_found"));
  EXPECT_EQ(err, "");
}

struct AgeCase {
  std::string_view name;
  std::chrono::nanoseconds age;
  bool restored;
};

void PrintTo(const AgeCase& c, std::ostream* os) { *os << c.name; }

class Expiry : public RestoreTest, public ::testing::WithParamInterface<AgeCase> {};

// Expiry of the session alone: up to 86400 seconds it restores and stays, past that it is removed.
// Neither case writes a line.
TEST_P(Expiry, AfterExactly86400SecondsAndNotOneNanosecondMore) {
  clocks_.boot += GetParam().age;
  const auto [r, err] = restore(id_, std::nullopt);
  EXPECT_EQ(r, GetParam().restored ? ok_result() : code("session_expired"));
  EXPECT_EQ(held(), GetParam().restored);
  EXPECT_EQ(err, "");
}

const AgeCase kAges[] = {
    {"s86399", 86'399s, true},
    {"s86400", 86'400s, true},
    {"s86400_and_1ns", 86'400s + 1ns, false},
    {"s86401", 86'401s, false},
};

INSTANTIATE_TEST_SUITE_P(All, Expiry, ::testing::ValuesIn(kAges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestoreTest, ExpiryRemovesOnlyTheSessionAskedFor) {
  // The first session was made at boot 5h and the second at 25h. After 5h more, the first is 25h
  // old and expires, while the second is 5h old and stays.
  clocks_.boot += 20h;
  const auto younger = protect_text(kText, {}, "pseudonymize", sessions_, *storage_);
  ASSERT_TRUE(younger);
  clocks_.boot += 5h;
  EXPECT_EQ(restore(id_, std::nullopt).first, code("session_expired"));
  EXPECT_EQ(*sessions_.contains(*younger->session_id), true);
  EXPECT_EQ(restore(id_, std::nullopt).first, code("session_not_found"));
}

TEST_F(RestoreTest, WallClockChangesDoNotAge) {
  // Moving the wall clock ten days ahead does not age the session, because the age is taken from
  // the boot clock.
  clocks_.wall.seconds += 10 * 86'400;
  EXPECT_EQ(restore(id_, std::nullopt).first, ok_result());
}

TEST_F(RestoreTest, SessionMappingThatDoesNotOpen) {
  (void)sessions_.with_sessions([&](SessionMap& map) { map.at(id_).key[0] ^= 1; });
  EXPECT_EQ(restore(id_, std::nullopt).first, code("decryption_error"));
  EXPECT_TRUE(held());
}

TEST_F(RestoreTest, FailedLock) {
  try {
    (void)sessions_.with_sessions([](SessionMap&) -> int { throw std::runtime_error("interrotto"); });
  } catch (const std::runtime_error&) {
  }
  // A failed lock with no mapping comes back as LockFailed instead of a status.
  EXPECT_EQ(restore(id_, std::nullopt).first, tl::unexpected(LockFailed{}));
  // The encrypted mapping needs no lock; a failed lock counts as no session.
  EXPECT_EQ(restore(id_, mapping_cifrato_).first, ok_result());
  // When the foreign mapping fails and the lock cannot be had, there is no session to fall back
  // to, so the mapping's own code wins.
  const auto [r, err] = restore(id_, foreign_mapping());
  EXPECT_EQ(r, code("decryption_error"));
  EXPECT_EQ(err, kDecryptionLine);
}

}  // namespace
}  // namespace zandrelo::app

namespace zandrelo::app {
namespace {

// Data the assistant wrote right after a placeholder is a guess at what the
// placeholder hides: shown with the altered forms, never restored away.
TEST(RestoreGuesses, AValueRightAfterAPlaceholderIsListed) {
  testing::DataFolder data;
  const auto storage = data.storage();
  ManualClocks clocks;
  SessionState sessions{clocks};
  // "Mario Rossi" is bytes 11 to 22 and the phone number 29 to 39, after "Scrivere a " and ", tel.
  // ".
  const std::string text = "Scrivere a Mario Rossi, tel. 3471234567.";
  const std::vector<records::DetectedEntity> entities{
      entity(records::EntityCategory::NomeCompleto, "Mario Rossi", 11, 22),
      entity(records::EntityCategory::Telefono, "3471234567", 29, 39)};
  const auto p = protect_text(text, entities, "pseudonymize", sessions, *storage);
  ASSERT_TRUE(p) << p.error().message();
  // [PERSONA_1] appears twice and both are restored. The number the assistant wrote after the
  // phone placeholder stays in the text.
  const auto r = restore_response("Chiama [PERSONA_1] al [TELEFONO_1]: 340 9876543, oppure [PERSONA_1] domani.",
                                  *p->session_id, std::nullopt, sessions, *storage);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->restored_text, "Chiama Mario Rossi al 3471234567: 340 9876543, oppure Mario Rossi domani.");
  // Only the phone placeholder, with the number written after it, is listed as altered.
  EXPECT_EQ(r->altered_placeholders, (std::vector<std::string>{"[TELEFONO_1]: 340 9876543"}));
}

}  // namespace
}  // namespace zandrelo::app
