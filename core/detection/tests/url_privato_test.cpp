#include <gtest/gtest.h>

#include <string>

#include "secret_expectations.hpp"
#include "zandrelo/detection/engine.hpp"
#include "zandrelo/detection/rules.hpp"

namespace {

using namespace zandrelo;
using detection::testing::DetectCase;

class UrlPrivatoDetect : public ::testing::TestWithParam<DetectCase> {};

TEST_P(UrlPrivatoDetect, FindsThePrivateLinks) {
  const auto r = detection::detect_url_privato(GetParam().text);
  EXPECT_EQ(detection::testing::found_in(r), GetParam().found);
  detection::testing::expect_high_or_medium_rule_fields(r, GetParam().text, "url", "URL_PRIVATO",
                                         records::EntityCategory::UrlPrivato);
}

const DetectCase kDetects[] = {
    {"empty", "", {}},
    {"signed_link", "vedi https://b.s3.amazonaws.com/f.pdf?X-Amz-Signature=ab12&X-Amz-Expires=60.",
     {{5, 75, false}}},
    {"token_in_query", "https://app.it/reset?token=abc123", {{0, 33, false}}},
    {"session_in_query", "http://portale.it/a.php?PHPSESSID=k3j4h5", {{0, 40, false}}},
    {"password_in_user_information", "https://mario:Segreta99@db.interno.it/x", {{0, 39, false}}},
    {"shared_document", "https://docs.google.com/document/d/1aBcD3fGhIjKlMnOpQrStUvWxYz0123456789/edit",
     {{0, 77, false}}},
    {"file_transfer", "(https://we.tl/t-Ab3De5Gh7K)", {{1, 27, false}}},
    {"random_path_segment", "https://files.example.org/d/8f3K2pQ9xL7mN4vB1cZ6", {{0, 48, false}}},
    // Public links.
    {"token_under_another_name", "https://app.it/reset?t=eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0In0.dozjg",
     {{0, 69, false}}},
    {"meeting_link", "Riunione: https://meet.google.com/abc-defg-hij alle 10", {{10, 46, false}}},
    {"zoom_room", "https://us02web.zoom.us/j/81234567890", {{0, 37, false}}},
    {"form_link", "compila https://forms.office.com/r/AbCdEf1234", {{8, 45, false}}},
    {"short_link", "https://bit.ly/3xYzAbC", {{0, 22, false}}},
    {"key_in_fragment", "https://mega.nz/file/AbCdEfGh#IjKlMnOpQrStUvWxYz0123456789abcdef", {{0, 64, false}}},
    {"plain_public_url", "https://www.comune.roma.it/servizi/anagrafe.html", {}},
    {"search_query", "https://www.google.com/search?q=casa+vacanze", {}},
    {"article_with_digits", "https://www.ansa.it/notizie/2024/05/12/articolo-12345678.html", {}},
    {"slug_with_words", "https://blog.it/come-fare-la-dichiarazione-dei-redditi-2024", {}},
    {"empty_secret_parameter", "https://app.it/?token=", {}},
    {"meeting_service_home", "https://zoom.us/ e https://meet.google.com/", {}},
    {"words_in_the_query", "https://www.google.com/search?q=dichiarazione-dei-redditi-precompilata", {}},
    {"anchor_in_a_public_page", "https://it.wikipedia.org/wiki/Codice_fiscale#Storia", {}},
    {"user_without_password", "ftp://mario@ftp.azienda.it/", {}},
};

INSTANTIATE_TEST_SUITE_P(DetectUrlPrivato, UrlPrivatoDetect, ::testing::ValuesIn(kDetects),
                         detection::testing::case_name);

// The whole link stands over the address and the password inside it.
TEST(UrlPrivatoInTheEngine, TheLinkHoldsWhatIsInIt) {
  const auto r = detection::detect_with_rules("https://mario:Segreta99@db.interno.it/x?email=a@b.it");
  ASSERT_EQ(r.entities.size(), 1u);
  EXPECT_EQ(r.entities[0].category, records::EntityCategory::UrlPrivato);
}

}  // namespace
