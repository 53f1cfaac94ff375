// The protect operation in both modes, and each of its failures leaving no
// session behind.
#include <gtest/gtest.h>

#include <stdexcept>

#include "protection_fixture.hpp"
#include "zandrelo/app/protect.hpp"
#include "zandrelo/storage/encrypted_text.hpp"

namespace zandrelo::app {
namespace {

using records::ProtectResult;
using records::EntityCategory;
using testing::entity;
using testing::ManualClocks;

// Offsets: "Mario Rossi" 0..11, "Roma" 21..25.
const std::string kText = "Mario Rossi scrive a Roma.";

// A function, so each test gets its own copy to shift or edit.
std::vector<records::DetectedEntity> kEntities() {
  return {entity(EntityCategory::NomeCompleto, "Mario Rossi", 0, 11), entity(EntityCategory::Citta, "Roma", 21, 25)};
}

class ProtectTest : public ::testing::Test {
 protected:
  std::size_t session_count() {
    // with_sessions returns an optional-like result that is empty when the lock fails; it is
    // dereferenced here without a check.
    return *sessions_.with_sessions([](SessionMap& map) { return map.size(); });
  }
  records::EntityMapping session_mapping(const std::string& id) {
    // The outer result is the lock, the inner one the decryption with the session's own key; both
    // must succeed. map.at throws on an unknown id.
    auto opened = sessions_.with_sessions([&](SessionMap& map) {
      const auto& s = map.at(id);
      return decrypt_entity_mapping(s.mapping, s.key);
    });
    EXPECT_TRUE(opened && *opened);
    return **opened;
  }

  testing::DataFolder data_;
  std::unique_ptr<StorageState> storage_ = data_.storage();
  // Manual clocks make the session id and the creation time fixed.
  ManualClocks clocks_;
  // Declared after clocks_, which it takes by reference at construction.
  SessionState sessions_{clocks_};
};

TEST_F(ProtectTest, AnonymizeGivesBareLabelsAndKeepsNothing) {
  const auto r = protect_text(kText, kEntities(), "anonymize", sessions_, *storage_);
  ASSERT_TRUE(r) << r.error().message();
  // Anonymisation gives unnumbered labels and returns no id and no mapping.
  EXPECT_EQ(*r, (ProtectResult{"[PERSONA] scrive a [CITTA].", std::nullopt, std::nullopt}));
  EXPECT_EQ(session_count(), 0u);
}

TEST_F(ProtectTest, AnonymizeWithoutEntitiesOrKeyGivesTheTextUnchanged) {
  const auto no_key = data_.storage_without_key();
  // Neither the key nor any entity is needed to anonymise: the text comes back as it was.
  const auto r = protect_text(kText, {}, "anonymize", sessions_, *no_key);
  ASSERT_TRUE(r) << r.error().message();
  EXPECT_EQ(r->protected_text, kText);
  EXPECT_FALSE(r->session_id);
  EXPECT_FALSE(r->mapping_cifrato);
}

TEST_F(ProtectTest, PseudonymizeKeepsTheMappingTwice) {
  const auto r = protect_text(kText, kEntities(), "pseudonymize", sessions_, *storage_);
  ASSERT_TRUE(r) << r.error().message();
  EXPECT_EQ(r->protected_text, "[PERSONA_1] scrive a [CITTA_1].");
  // Fixed because the clocks are manual.
  EXPECT_EQ(r->session_id, "1718000000_123456789");
  const records::EntityMapping expected{{{"[PERSONA_1]", "Mario Rossi"}, {"[CITTA_1]", "Roma"}}};

  ASSERT_TRUE(r->mapping_cifrato);
  // The mapping returned to the caller is encrypted with the storage key as JSON; the copy in the
  // session uses a separate key.
  const auto json = storage::decrypt_text(*storage_->key(), *r->mapping_cifrato);
  ASSERT_TRUE(json);
  EXPECT_EQ(*json, R"({"mappings":[{"placeholder":"[PERSONA_1]","original_value":"Mario Rossi"},)"
                   R"({"placeholder":"[CITTA_1]","original_value":"Roma"}]})");
  EXPECT_EQ(session_mapping(*r->session_id), expected);
  const auto session = sessions_.with_sessions([&](SessionMap& map) {
    const auto& s = map.at(*r->session_id);
    EXPECT_NE(s.key, *storage_->key()) << "a key of the session's own";
    return s.created;
  });
  // The creation time comes from the boot clock, not the wall clock.
  EXPECT_EQ(session, clocks_.boot);
}

TEST_F(ProtectTest, PseudonymizeWithoutEntitiesStillMakesASession) {
  const auto r = protect_text(kText, {}, "pseudonymize", sessions_, *storage_);
  ASSERT_TRUE(r) << r.error().message();
  EXPECT_EQ(r->protected_text, kText);
  // An empty mapping still serialises as {"mappings":[]} and still opens a session.
  EXPECT_EQ(storage::decrypt_text(*storage_->key(), *r->mapping_cifrato), R"({"mappings":[]})");
  EXPECT_EQ(session_mapping(*r->session_id), records::EntityMapping{});
}

TEST_F(ProtectTest, TwoProtectionsOfOneTextInOneTickGetTwoSessions) {
  const auto a = protect_text(kText, kEntities(), "pseudonymize", sessions_, *storage_);
  const auto b = protect_text(kText, kEntities(), "pseudonymize", sessions_, *storage_);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->protected_text, b->protected_text);
  EXPECT_EQ(a->session_id, "1718000000_123456789");
  // Same clock reading, yet the second id's suffix is one greater, so the two ids stay distinct.
  EXPECT_EQ(b->session_id, "1718000000_123456790");
  EXPECT_NE(a->mapping_cifrato, b->mapping_cifrato) << "fresh nonces";
  EXPECT_EQ(session_count(), 2u);
  const auto keys_differ = sessions_.with_sessions(
      [&](SessionMap& map) { return map.at(*a->session_id).key != map.at(*b->session_id).key; });
  EXPECT_EQ(keys_differ, true);
}

// The expected refusal for the given number of stale entities.
std::pair<ProtectError::Kind, std::string> stale(int count) {
  return {ProtectError::Kind::StaleEntities, "Protezione rifiutata: " + std::to_string(count) +
                                                 " elementi non corrispondono più al testo. Rileva di nuovo i "
                                                 "dati sensibili."};
}

// Former fault: these were skipped one by one, and the rest of the text
// protected as if nothing were missing.
TEST_F(ProtectTest, EntitiesPastTheTextOrInsideACharacterRefuseTheProtection) {
  const std::string text = "Città è Roma";  // "à" and "è" are two bytes each
  // "Città" takes bytes 0..6 and "è" 7..9, so "Roma" is at 10..14 and the text ends at 14. 5..7
  // starts in the middle of "à", and 20..30 lies past the end: two stale entities, one good.
  const std::vector<records::DetectedEntity> entities{entity(EntityCategory::Citta, "Roma", 10, 14),
                                                      entity(EntityCategory::Nome, "x", 5, 7),
                                                      entity(EntityCategory::Nome, "y", 20, 30)};
  // The same refusal in both modes, so no mode ever protects part of the text.
  for (const std::string_view mode : {kPseudonymizeMode, kAnonymizeMode}) {
    EXPECT_EQ(testing::refusal(protect_text(text, entities, mode, sessions_, *storage_)), stale(2)) << mode;
  }
  EXPECT_EQ(session_count(), 0u);
}

// The text gained a word before the entities after its scan: every offset
// moved, so each entity now covers other bytes.
TEST_F(ProtectTest, AShiftedEntityRefusesTheProtectionAndMakesNoSession) {
  // Adds 8 bytes, so both original spans now cover other bytes.
  const std::string edited = "Il sig. " + kText;
  for (const std::string_view mode : {kPseudonymizeMode, kAnonymizeMode}) {
    EXPECT_EQ(testing::refusal(protect_text(edited, kEntities(), mode, sessions_, *storage_)), stale(2)) << mode;
  }
  // One entity fitting by chance does not save the other.
  auto entities = kEntities();
  // Moved by 8, "Roma" fits again, but "Mario Rossi" still does not.
  entities[1].start += 8;
  entities[1].end += 8;
  EXPECT_EQ(testing::refusal(protect_text(edited, entities, "pseudonymize", sessions_, *storage_)), stale(1));
  EXPECT_EQ(session_count(), 0u);
  // Detected again on the edited text, the same values protect.
  entities[0].start += 8;
  entities[0].end += 8;
  const auto r = protect_text(edited, entities, "pseudonymize", sessions_, *storage_);
  ASSERT_TRUE(r) << r.error().message();
  EXPECT_EQ(r->protected_text, "Il sig. [PERSONA_1] scrive a [CITTA_1].");
}

TEST_F(ProtectTest, ModeIsCheckedBeforeTheEntitiesAndTheEntitiesBeforeTheKey) {
  const auto shifted = [] {
    auto e = kEntities();
    e[0].start += 1;
    return e;
  }();
  // The entities are stale as well, yet the mode error comes first.
  EXPECT_EQ(testing::refusal(protect_text(kText, shifted, "cifra", sessions_, *storage_))->first,
            ProtectError::Kind::UnknownMode);
  const auto no_key = data_.storage_without_key();
  // The key is missing as well, yet the stale entities are reported, not NoLocalKey.
  EXPECT_EQ(testing::refusal(protect_text(kText, shifted, "pseudonymize", sessions_, *no_key)), stale(1));
}

struct ModeCase {
  std::string_view name;
  std::string mode;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class UnknownMode : public ProtectTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(UnknownMode, IsRefusedQuotingTheModeAsReceived) {
  // Modes are matched exactly: case and surrounding spaces count.
  const auto r = protect_text(kText, kEntities(), GetParam().mode, sessions_, *storage_);
  EXPECT_EQ(testing::refusal(r), std::pair(ProtectError::Kind::UnknownMode,
                                           "Modalità '" + GetParam().mode +
                                               "' non riconosciuta. Usa 'pseudonymize' o 'anonymize'."));
  EXPECT_EQ(session_count(), 0u);
}

const ModeCase kModes[] = {
    {"capital_letter", "Pseudonymize"},
    {"leading_space", " anonymize"},
    {"trailing_space", "pseudonymize "},
    {"empty", ""},
    {"other_word", "cifra"},
};

INSTANTIATE_TEST_SUITE_P(All, UnknownMode, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProtectTest, PseudonymizeWithoutLocalKeyFailsEvenWithoutEntities) {
  const auto no_key = data_.storage_without_key();
  // Pseudonymisation needs the key even when there is nothing to map.
  for (const auto& entities : {kEntities(), std::vector<records::DetectedEntity>{}}) {
    EXPECT_EQ(testing::refusal(protect_text(kText, entities, "pseudonymize", sessions_, *no_key)),
              std::pair(ProtectError::Kind::NoLocalKey,
                        std::string("Chiave locale non disponibile: il mapping non potrebbe essere "
                                    "ripristinato dopo la chiusura.")));
  }
  EXPECT_EQ(session_count(), 0u);
}

TEST_F(ProtectTest, WallClockBeforeTheEpochMakesNoSession) {
  // One half second before the epoch; the session id cannot be built from it.
  clocks_.wall = WallInstant{-1, 500'000'000};
  EXPECT_EQ(testing::refusal(protect_text(kText, kEntities(), "pseudonymize", sessions_, *storage_)),
            std::pair(ProtectError::Kind::SessionIdFailed, std::string("Errore nel generare l'ID sessione")));
  EXPECT_EQ(session_count(), 0u);
  // Anonymisation needs no id.
  EXPECT_TRUE(protect_text(kText, kEntities(), "anonymize", sessions_, *storage_));
}

TEST_F(ProtectTest, FailedSessionLock) {
  // A callback that throws while holding the sessions; after this, pseudonymisation must refuse
  // with LockFailed, as expected below.
  try {
    (void)sessions_.with_sessions([](SessionMap&) -> int { throw std::runtime_error("interrotto"); });
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(testing::refusal(protect_text(kText, kEntities(), "pseudonymize", sessions_, *storage_)),
            std::pair(ProtectError::Kind::LockFailed, std::string("Blocco mutex fallito")));
  // Anonymisation never touches the sessions, so it still succeeds.
  EXPECT_TRUE(protect_text(kText, kEntities(), "anonymize", sessions_, *storage_));
}

}  // namespace
}  // namespace zandrelo::app
