#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zandrelo/detection/address_extension.hpp"

namespace {

using namespace zandrelo;
using records::DetectedEntity;
using records::EntityCategory;

DetectedEntity entity(std::string id, EntityCategory c, std::string_view text, std::string_view value,
                      records::DetectionSource source = records::DetectionSource::GenericNer) {
  DetectedEntity e;
  e.id = std::move(id);
  e.category = c;
  e.start = text.find(value);
  e.end = e.start + value.size();
  e.original_value = std::string(value);
  e.source = source;
  e.confidence = records::ConfidenceLevel::Medium;
  return e;
}

struct Kept {
  EntityCategory category;
  std::string value;
  bool operator==(const Kept&) const = default;
};
void PrintTo(const Kept& k, std::ostream* os) { *os << records::name_of(k.category) << " '" << k.value << "'"; }

std::vector<Kept> kept(const std::vector<DetectedEntity>& list, std::string_view text) {
  std::vector<Kept> out;
  for (const auto& e : list) {
    EXPECT_EQ(e.original_value, text.substr(e.start, e.end - e.start));
    out.push_back({e.category, e.original_value});
  }
  return out;
}

TEST(ExtendAddresses, AStreetGrowsOverItsNumberCapTownAndProvince) {
  const std::string text = "abita in Via Roma 12, 20121 Milano (MI) da anni";
  std::vector<DetectedEntity> in = {
      entity("cap_0", EntityCategory::Cap, text, "20121", records::DetectionSource::DeterministicRule),
      entity("ner_CITTA_0", EntityCategory::Citta, text, "Via Roma"),
      entity("ner_CITTA_1", EntityCategory::Citta, text, "Milano"),
  };
  const auto out = detection::extend_addresses(in, text);
  EXPECT_EQ(kept(out, text), (std::vector<Kept>{{EntityCategory::Via, "Via Roma 12, 20121 Milano (MI)"}}));
  EXPECT_EQ(out[0].id, "ner_INDIRIZZO_0");
  EXPECT_EQ(out[0].source, records::DetectionSource::GenericNer);
  EXPECT_EQ(out[0].confidence, records::ConfidenceLevel::Medium);
}

TEST(ExtendAddresses, AStreetWithNothingAfterItBecomesAStreet) {
  const std::string text = "in piazza San Marco c'era folla";
  const auto out = detection::extend_addresses({entity("ner_CITTA_0", EntityCategory::Citta, text, "piazza San Marco")}, text);
  EXPECT_EQ(kept(out, text), (std::vector<Kept>{{EntityCategory::Via, "piazza San Marco"}}));
}

TEST(ExtendAddresses, APlaceAfterAStreetWordTakesTheWordWithAHouseNumber) {
  const std::string text = "vive in via Mazzini 7, Torino (TO)";
  const auto out = detection::extend_addresses({entity("ner_CITTA_0", EntityCategory::Citta, text, "Mazzini")}, text);
  EXPECT_EQ(kept(out, text), (std::vector<Kept>{{EntityCategory::Via, "via Mazzini 7, Torino (TO)"}}));
}

TEST(ExtendAddresses, APlaceAfterAStreetWordWithoutNumberStaysAPlace) {
  const std::string text = "spedito via Roma al cliente";
  const auto out = detection::extend_addresses({entity("ner_CITTA_0", EntityCategory::Citta, text, "Roma")}, text);
  EXPECT_EQ(kept(out, text), (std::vector<Kept>{{EntityCategory::Citta, "Roma"}}));
}

TEST(ExtendAddresses, GrowthStopsBeforeAnotherEntity) {
  const std::string text = "Via Roma 12, 20121 Milano Mario Rossi";
  std::vector<DetectedEntity> in = {
      entity("ner_CITTA_0", EntityCategory::Citta, text, "Via Roma"),
      entity("ner_PERSONA_1", EntityCategory::NomeCompleto, text, "Milano Mario"),
  };
  const auto out = detection::extend_addresses(in, text);
  EXPECT_EQ(kept(out, text), (std::vector<Kept>{{EntityCategory::Via, "Via Roma 12, 20121"},
                                                 {EntityCategory::NomeCompleto, "Milano Mario"}}));
}

TEST(ExtendAddresses, APartThatReachesBeyondTheAddressStays) {
  const std::string text = "Via Roma 12, 20121 Milano, Italia";
  std::vector<DetectedEntity> in = {
      entity("ner_CITTA_0", EntityCategory::Citta, text, "Via Roma"),
      entity("ner_CITTA_1", EntityCategory::Citta, text, "Milano, Italia"),
  };
  const auto out = detection::extend_addresses(in, text);
  EXPECT_EQ(kept(out, text),
            (std::vector<Kept>{{EntityCategory::Via, "Via Roma 12, 20121"}, {EntityCategory::Citta, "Milano, Italia"}}));
}

TEST(ExtendAddresses, AStreetWordBeforeThatIsAnotherEntityLeavesThePlace) {
  const std::string text = "Corso Mazzini 5";
  std::vector<DetectedEntity> in = {
      entity("org", EntityCategory::Azienda, text, "Corso"),
      entity("ner_CITTA_0", EntityCategory::Citta, text, "Mazzini"),
  };
  const auto out = detection::extend_addresses(in, text);
  EXPECT_EQ(kept(out, text), (std::vector<Kept>{{EntityCategory::Azienda, "Corso"}, {EntityCategory::Citta, "Mazzini"}}));
}

TEST(ExtendAddresses, OtherEntitiesAndBadOffsetsAreLeftAlone) {
  const std::string text = "Via Roma 12";
  DetectedEntity outside = entity("ner_CITTA_0", EntityCategory::Citta, text, "Via Roma");
  outside.end = 400;
  DetectedEntity person = entity("ner_PERSONA_1", EntityCategory::NomeCompleto, text, "Roma");
  person.start = 4;
  std::vector<DetectedEntity> in = {outside, person};
  const auto out = detection::extend_addresses(in, text);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0], outside);
  EXPECT_EQ(out[1], person);
}

TEST(ExtendAddresses, TheOrderOfTheListIsKept) {
  const std::string text = "Mario Rossi, Viale Monza 3, 20127 Milano; tel. 0212345678";
  std::vector<DetectedEntity> in = {
      entity("tel_0", EntityCategory::Telefono, text, "0212345678", records::DetectionSource::DeterministicRule),
      entity("ner_PERSONA_0", EntityCategory::NomeCompleto, text, "Mario Rossi"),
      entity("ner_CITTA_1", EntityCategory::Citta, text, "Viale Monza"),
  };
  const auto out = detection::extend_addresses(in, text);
  EXPECT_EQ(kept(out, text), (std::vector<Kept>{{EntityCategory::Telefono, "0212345678"},
                                                 {EntityCategory::NomeCompleto, "Mario Rossi"},
                                                 {EntityCategory::Via, "Viale Monza 3, 20127 Milano"}}));
}

}  // namespace
