/*
 * Checks the IP address rule on a table of texts, each with the byte spans the rule must report,
 * and then checks the range test for the four IPv4 numbers on its own. Every table case also
 * passes through expect_rule_fields, which checks the fields every entity of this rule holds
 * against the "ip" prefix, the "INDIRIZZO_IP" label and the IndirizzoIp category. Hits and near
 * misses share the table, so a change that widens or narrows the rule shows up as a span that
 * appears, disappears or moves.
 */
#include <gtest/gtest.h>

#include <string>

#include "rule_expectations.hpp"
#include "zandrelo/detection/rules.hpp"

namespace {

using namespace zandrelo;
using detection::testing::DetectCase;

// Parameterised fixture. Each instance gets one DetectCase with a name, a text and the spans
// expected in text order.
class IndirizzoIpDetect : public ::testing::TestWithParam<DetectCase> {};

// The spans found are compared first. The field checks then run on whatever was found, so a wrong
// span is reported without hiding other field mismatches.
TEST_P(IndirizzoIpDetect, FindsTheAddresses) {
  const auto r = detection::detect_indirizzo_ip(GetParam().text);
  EXPECT_EQ(detection::testing::found_in(r), GetParam().found);
  detection::testing::expect_rule_fields(r, GetParam().text, "ip", "INDIRIZZO_IP",
                                         records::EntityCategory::IndirizzoIp);
}

const DetectCase kDetects[] = {
    {"empty", "", {}},
    {"ipv4", "IP 10.0.0.1 ok", {{3, 11}}},
    {"ipv4_at_sentence_end", "su 192.168.1.10.", {{3, 15}}},
    {"ipv4_leading_zeros", "010.001.000.255", {{0, 15}}},
    {"ipv4_with_port", "192.168.1.10:8080/x", {{0, 17}}},
    {"port_out_of_range_left_out", "10.0.0.1:99999", {{0, 8}}},
    {"number_above_255", "192.168.1.256", {}},
    {"five_numbers", "1.2.3.4.5", {}},
    {"three_numbers_a_date", "12.03.2020", {}},
    {"after_versione", "versione 1.2.3.4", {}},
    {"after_v", "v1.2.3.4 e V 1.2.3.4", {}},
    {"after_build", "build 10.0.19041.1", {}},
    {"version_words_before", "Versione del software: 2.4.1.3", {}},
    {"section_number", "comma 4.5.6.7 del regolamento", {}},
    {"address_after_server_words", "Il server di posta risponde su 10.0.0.5", {{31, 39}}},
    {"firmware_word_further_back", "il firmware \xC3\xA8 stato installato su 172.16.0.1", {{35, 45}}},
    {"glued_to_a_word", "abc1.2.3.4", {}},
    {"ipv6_full", "2001:0db8:85a3:0000:0000:8a2e:0370:7334", {{0, 39}}},
    {"ipv6_compressed", "da fe80::1ff:fe23:4567:890a.", {{3, 27}}},
    {"ipv6_in_brackets_with_port", "[2001:db8::1]:443", {{0, 17}}},
    {"ipv6_with_ipv4_tail", "::ffff:192.168.1.1", {{0, 18}}},
    {"loopback_alone", "::1", {}},
    {"time", "alle 10:30:15", {}},
    {"mac_address", "00:1A:2B:3C:4D:5E", {}},
    {"seven_groups_without_compression", "1:2:3:4:5:6:7", {}},
    {"hex_words_without_a_digit", "dead::beef", {}},
    {"colon_pairs_over_and_over", "ab:cd:ef:01:23:45::ab:cd:ef:01:23:45::ab:cd", {}},
};

// case_name turns each case's name into the test name, so a failure names the row that broke.
INSTANTIATE_TEST_SUITE_P(DetectIndirizzoIp, IndirizzoIpDetect, ::testing::ValuesIn(kDetects),
                         detection::testing::case_name);

// Leading zeros such as "010" are accepted. Any one of the four numbers above 255 makes the whole
// string fail.
TEST(Ipv4NumbersInRange, ChecksEveryNumber) {
  EXPECT_TRUE(detection::ipv4_numbers_in_range("255.255.255.255"));
  EXPECT_TRUE(detection::ipv4_numbers_in_range("010.0.0.1"));
  EXPECT_FALSE(detection::ipv4_numbers_in_range("1.2.3.256"));
  EXPECT_FALSE(detection::ipv4_numbers_in_range("999.1.1.1"));
}

}  // namespace
