/*
 * Tests detect_hostname against byte-offset spans and the shared entity fields, plus one
 * engine-level test that an e-mail domain is not also reported as a host. Hits come from internal
 * suffixes and zones, Windows default machine names, host, server and computer-name cues, and bare
 * names in URLs. Public or example domains, localhost, server software, IP addresses and the
 * suffix letters inside ordinary words yield nothing. Every expected hit has false in its third
 * field, unlike the checksum-validated IBAN cases.
 */
#include <gtest/gtest.h>

#include <string>

#include "secret_expectations.hpp"
#include "zandrelo/detection/engine.hpp"
#include "zandrelo/detection/rules.hpp"

namespace {

using namespace zandrelo;
using detection::testing::DetectCase;

class HostnameDetect : public ::testing::TestWithParam<DetectCase> {};

TEST_P(HostnameDetect, FindsTheNames) {
  const auto r = detection::detect_hostname(GetParam().text);
  EXPECT_EQ(detection::testing::found_in(r), GetParam().found);
  // Besides the spans, checks the fields every host entity shares: id prefix "host", label
  // "HOSTNAME" and the Hostname category.
  detection::testing::expect_high_or_medium_rule_fields(r, GetParam().text, "host", "HOSTNAME", records::EntityCategory::Hostname);
}

// Offsets are bytes. In "su srv-db01.azienda.local." the 22-byte name starts at 3 and ends at 25,
// leaving out the final full stop. In the URL with a port, the span 7..10 stops before ":5000".
const DetectCase kDetects[] = {
    {"empty", "", {}},
    {"local_suffix", "su srv-db01.azienda.local.", {{3, 25, false}}},
    {"internal_suffix", "nas.internal", {{0, 12, false}}},
    {"lan_and_corp", "pc1.lan e fs01.acme.corp", {{0, 7, false}, {10, 24, false}}},
    {"windows_desktop", "dal PC DESKTOP-7J3K2LQ", {{7, 22, false}}},
    {"windows_laptop", "LAPTOP-AB12CD3, ok", {{0, 14, false}}},
    {"db_host", "DB_HOST=db01.azienda.it", {{8, 23, false}}},
    {"host_cue", "host: srv-app02", {{6, 15, false}}},
    {"server_cue_quoted", "\"server\": \"mail01.studio.it\"", {{11, 27, false}}},
    {"bare_name_in_url", "http://intranet01/wiki", {{7, 17, false}}},
    {"bare_name_in_url_with_port", "http://nas:5000/", {{7, 10, false}}},
    {"internal_zone_inside_a_name", "server db01.intranet.azienda.it ok", {{7, 31, false}}},
    {"corp_zone_inside_a_name", "fs01.corp.acme.com", {{0, 18, false}}},
    {"computer_name_cue", "Nome computer: PC-AMMINISTRAZIONE", {{15, 33, false}}},
    {"pc_name_cue", "nome PC: uff-rossi-02", {{9, 21, false}}},
    {"computer_name_in_english", "Computer name: WS0231", {{15, 21, false}}},
    // Not host names of the user's.
    {"email_domain", "mario.rossi@pc.local", {}},
    {"localhost", "host: localhost e http://localhost:8080/", {}},
    {"example_domain", "server: www.example.com", {}},
    {"server_software", "Server: Apache/2.4.1", {}},
    {"server_word", "il server: nginx", {}},
    {"public_url", "https://www.comune.roma.it/", {}},
    {"ip_after_host", "host: 192.168.1.10", {}},
    {"suffix_inside_a_word", "file.localizzato", {}},
    {"local_zone_inside_a_name", "www.local.it e sito.lan.example.it", {}},
    {"pc_name_word", "il nome PC: vedi sotto", {}},
    {"desktop_word", "DESKTOP-APP", {}},
};

INSTANTIATE_TEST_SUITE_P(DetectHostname, HostnameDetect, ::testing::ValuesIn(kDetects),
                         detection::testing::case_name);

// An e-mail address stays an e-mail address, its domain no host name.
TEST(HostnameInTheEngine, AnAddressDomainIsNotAHost) {
  // The whole engine runs here, not detect_hostname alone. The address must come out once, as
  // Email, with no second entity for the .local domain inside it.
  const auto r = detection::detect_with_rules("scrivi a mario@nas01.azienda.local");
  ASSERT_EQ(r.entities.size(), 1u);
  EXPECT_EQ(r.entities[0].category, records::EntityCategory::Email);
}

}  // namespace
