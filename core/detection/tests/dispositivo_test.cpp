/*
 * Tests the device-identifier rule, detect_identificativo_dispositivo, over a table of texts. Each
 * case lists the spans expected, with their validation flags, and every entity is also checked
 * against the rule's "dev" and IDENTIFICATIVO_DISPOSITIVO strings and category. The cases cover
 * IMEIs after their cue, MAC addresses, and serial numbers and device ids after their labels, plus
 * look-alikes that must yield nothing. A last test runs the whole engine to show how an IMEI and a
 * bare card number of the same length are told apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "rule_expectations.hpp"
#include "zandrelo/detection/engine.hpp"
#include "zandrelo/detection/rules.hpp"

namespace {

using namespace zandrelo;
using detection::testing::DetectCase;

class DispositivoDetect : public ::testing::TestWithParam<DetectCase> {};

TEST_P(DispositivoDetect, FindsTheIdentifiers) {
  const auto r = detection::detect_identificativo_dispositivo(GetParam().text);
  EXPECT_EQ(detection::testing::found_in(r), GetParam().found);
  detection::testing::expect_rule_fields(r, GetParam().text, "dev", "IDENTIFICATIVO_DISPOSITIVO",
                                         records::EntityCategory::IdentificativoDispositivo);
}

// An IMEI span starts at the cue word: "IMEI: 356938035643809" is [0,21). Only a fifteen-digit
// IMEI that passes the Luhn check is found, and it is validated; the sixteen-digit IMEI/SV form is
// found but not validated. A MAC needs no cue and is never validated. Decimal-only pairs, seven
// pairs and a time are rejected. Serial and device-id spans start after the label, for example
// [5,13) in "S/N: XK24471B", and a plain word after the label yields nothing.
const DetectCase kDetects[] = {
    {"empty", "", {}},
    {"imei_with_its_cue", "IMEI: 356938035643809", {{0, 21, true}}},
    {"imei_printed_in_groups", "IMEI 35-209900-176148-1", {{0, 23, true}}},
    {"imei_failing_luhn", "IMEI: 356938035643808", {}},
    {"imeisv_sixteen_digits", "IMEI/SV 3569380356438091", {{0, 24, false}}},
    {"fifteen_digits_without_cue", "codice 356938035643809", {}},
    {"mac_with_colons", "MAC 00:1A:2B:3C:4D:5E.", {{4, 21, false}}},
    {"mac_with_hyphens", "00-1a-2b-3c-4d-5e", {{0, 17, false}}},
    {"six_decimal_pairs_in_hyphens", "12-34-56-78-90-12", {}},
    {"seven_pairs", "00:1A:2B:3C:4D:5E:6F", {}},
    {"time", "10:30:15", {}},
    {"serial_after_s_n", "S/N: XK24471B", {{5, 13, false}}},
    {"serial_without_colon", "numero di serie 8CG1234XYZ", {{16, 26, false}}},
    {"serial_after_matricola_dispositivo", "Matricola dispositivo: AB-1234-X", {{23, 32, false}}},
    {"serial_number_in_english", "Serial number: C02XG0FDJGH5", {{15, 27, false}}},
    {"device_id", "ID dispositivo: a1b2c3d4e5f60718", {{16, 32, false}}},
    {"udid", "UDID: 00008030-001A2B3C4D5E802E", {{6, 31, false}}},
    {"device_id_in_english", "Device ID: 7f3a9c21b4e8d605", {{11, 27, false}}},
    {"serial_cue_with_a_word", "numero di serie: sconosciuto", {}},
    {"id_alone", "ID: 12345 e id: ABC123", {}},
    {"device_id_with_a_word", "ID dispositivo: smartphone aziendale", {}},
    {"matricola_alone_is_an_employee_number", "matricola: 123456", {}},
};

INSTANTIATE_TEST_SUITE_P(DetectDispositivo, DispositivoDetect, ::testing::ValuesIn(kDetects),
                         detection::testing::case_name);

// A bare 15-digit Luhn run is as long a card as an IMEI; after "IMEI" the
// device reading, with its cue, is the longer and stands.
TEST(DispositivoInTheEngine, AnImeiIsNotACard) {
  // The device span [0,21) includes the cue, so it is longer than the 15-digit card reading of the
  // same digits and outranks it.
  const auto r = detection::detect_with_rules("IMEI: 356938035643809");
  ASSERT_EQ(r.entities.size(), 1u);
  EXPECT_EQ(r.entities[0].category, records::EntityCategory::IdentificativoDispositivo);
  // With no IMEI cue the same length of Luhn-valid digits is kept as a card.
  const auto card = detection::detect_with_rules("carta 378282246310005");
  ASSERT_EQ(card.entities.size(), 1u);
  EXPECT_EQ(card.entities[0].category, records::EntityCategory::CartaCredito);
}

}  // namespace
