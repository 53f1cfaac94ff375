// The final check with the sources a command builds: the scanner's report,
// then names, then the personal vocabulary read from the storage state's
// file; the incomplete check in every form; the two overlap rules.
#include <gtest/gtest.h>

#include "protection_fixture.hpp"
#include "zandrelo/app/detection_sources.hpp"
#include "zandrelo/pipeline/final_check.hpp"

namespace zandrelo::app {
namespace {

using records::ScanResult;
using records::EntityCategory;
using records::ScanFinding;
using testing::name_hit;
using pipeline::severity_label;

// Builds the detection sources afresh on each call, from the recogniser setup and the storage
// state, then runs the final check on them. Each check therefore reads the vocabulary file again,
// which is what lets a test save a vocabulary between two checks and see it take effect.
ScanResult final_leak_check(const ner::NerProviderSetup& ner, std::string_view text, const StorageState& storage) {
  return pipeline::final_check(detection_sources(pipeline::NameRecognition::borrowed(ner), storage), text);
}

// Arguments follow the aggregate order of ScanFinding: category, value, byte span start..end, then
// the severity label.
ScanFinding finding(std::string_view kind, std::string value, std::uint64_t start, std::uint64_t end,
                    std::string_view severity) {
  return {std::string(kind), std::move(value), start, end, std::string(severity)};
}

// Each test gets its own data folder and a storage state opened from it, so vocabularies saved in
// one test never reach another.
class FinalCheckTest : public ::testing::Test {
 protected:
  // The result and what went to stderr.
  std::pair<ScanResult, std::string> check(const ner::NerProviderSetup& ner, std::string_view text) {
    ::testing::internal::CaptureStderr();
    // Stderr is captured before the check and read back after it, so the returned string holds
    // exactly the line the check logged. Tests compare it whole, and a clean check must leave it
    // empty.
    ScanResult r = final_leak_check(ner, text, *storage_);
    return {std::move(r), ::testing::internal::GetCapturedStderr()};
  }

  testing::DataFolder data_;
  // Declared after data_, so it is initialised from an already built folder.
  std::unique_ptr<StorageState> storage_ = data_.storage();
};

// ---------------------------------------------------------------------------
// One residual of each kind, with name recognition working and finding
// nothing, and an empty vocabulary.

struct ResidualCase {
  std::string_view name;
  std::string text;
  // Severity label of the whole result, the highest among the findings: "Basso" when there are
  // none, else "Medio" or "Alto".
  std::string_view risk;
  bool blocked;
  // Not the number of findings: an IP address or an altered placeholder is a finding yet counts 0
  // here, while a CAP or a PEC counts 1.
  std::uint64_t residual_count;
  std::string_view first_kind;  // empty: no findings
};

// gtest prints a parameter through this overload, so a failing row is reported by its name only.
void PrintTo(const ResidualCase& c, std::ostream* os) { *os << c.name; }

class Residual : public FinalCheckTest, public ::testing::WithParamInterface<ResidualCase> {};

TEST_P(Residual, GivesItsRiskAndBlock) {
  const ResidualCase& c = GetParam();
  // The fake recogniser works and finds nothing, so every finding comes from the scanner and
  // nothing is logged.
  const auto [r, err] = check(testing::fake_ner(), c.text);
  EXPECT_EQ(r.risk, c.risk);
  EXPECT_EQ(r.blocked, c.blocked);
  EXPECT_EQ(r.residual_count, c.residual_count);
  // The count and the list must agree in every row, including the empty ones.
  EXPECT_EQ(r.findings_count, r.findings.size());
  if (c.first_kind.empty()) {
    EXPECT_TRUE(r.findings.empty());
  } else {
    ASSERT_FALSE(r.findings.empty());
    EXPECT_EQ(r.findings[0].category, c.first_kind);
  }
  EXPECT_EQ(err, "");
}

// 40 bytes; after "API-Key: " (9 bytes) it spans 9..49, a span the overlap tests below depend on.
const std::string kToken40 = "abcdefghijABCDEFGHIJabcdefghijABCDEFGHIJ";

// In this table only "Alto" blocks; "Medio" never does. The two Partita IVA rows differ only in
// their last digit, and that moves the result from Alto and blocked to Medio and not blocked, with
// one residual in both.
const ResidualCase kResiduals[] = {
    {"clean", "Scrivi a [PERSONA_1] presso [CITTA_1].", "Basso", false, 0, ""},
    {"empty", "", "Basso", false, 0, ""},
    {"ipv4", "server [PERSONA_1] 10.0.0.1", "Medio", false, 0, "IndirizzoIP"},
    {"cap", "abita a 00100 [CITTA_1]", "Medio", false, 1, "Cap"},
    {"pec", "scrivi a mario@pec.it", "Medio", false, 1, "Pec"},
    {"long_digit_run", "pratica n. 12345678", "Medio", false, 0, "SequenzaNumericaSospetta"},
    {"altered_placeholder", "Gentile [persona_1],", "Medio", false, 0, "PlaceholderAlterato"},
    {"codice_fiscale", "CF RSSMRA85M01H501Q", "Alto", true, 1, "CodiceFiscale"},
    {"partita_iva", "PI 12345678903", "Alto", true, 1, "PartitaIva"},
    {"iban", "IBAN IT60X0542811101000000123456", "Alto", true, 1, "Iban"},
    {"email", "mario@example.it", "Alto", true, 1, "Email"},
    {"telefono", "tel. +39 06 12345678", "Alto", true, 1, "Telefono"},
    {"carta", "carta 4111111111111111", "Alto", true, 1, "CartaCredito"},
    {"api_key", "API-Key: " + kToken40, "Alto", true, 0, "ApiKeyOToken"},
    {"unvalidated_partita_iva", "PI 12345678901", "Medio", false, 1, "PartitaIva"},
};

// The row name becomes the test's suffix, so each name must be unique and usable in a test name.
INSTANTIATE_TEST_SUITE_P(All, Residual, ::testing::ValuesIn(kResiduals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FinalCheckTest, FindingsCarrySeverityLabels) {
  const auto [r, err] = check(testing::fake_ner(), "IP 10.0.0.1 e mario@example.it");
  // The email (14..30) comes before the IP (3..11) although it is later in the text, so the
  // expected list follows the scanner's order, not the offsets. "IP " is 3 bytes, and " e " puts
  // the email at 14.
  EXPECT_EQ(r.findings, (std::vector<ScanFinding>{finding("Email", "mario@example.it", 14, 30, "Alto"),
                                                  finding("IndirizzoIP", "10.0.0.1", 3, 11, "Medio")}));
  EXPECT_EQ(r.risk, "Alto");
  EXPECT_EQ(severity_label(0), "Basso");
  EXPECT_EQ(severity_label(1), "Medio");
  EXPECT_EQ(severity_label(2), "Alto");
}

// ---------------------------------------------------------------------------
// Names

TEST_F(FinalCheckTest, NameElsewhereIsAddedAndBlocks) {
  const std::string text = "Gentile Mario Rossi, IP 10.0.0.1";
  // "Gentile " is 8 bytes, so the name sits at 8..19, clear of the IP at 24..32.
  const auto [r, err] = check(testing::fake_ner({name_hit(EntityCategory::NomeCompleto, "Mario Rossi", 8, 19)}), text);
  // Recognised names come after every scanner finding.
  EXPECT_EQ(r.findings, (std::vector<ScanFinding>{finding("IndirizzoIP", "10.0.0.1", 24, 32, "Medio"),
                                                  finding("NomeCompleto", "Mario Rossi", 8, 19, "Alto")}));
  EXPECT_TRUE(r.blocked);
  EXPECT_EQ(r.risk, "Alto");
  // The IP alone counts 0 residuals, so this 1 is the added name.
  EXPECT_EQ(r.residual_count, 1u);
}

struct OverlapCase {
  std::string_view name;
  // Half-open byte span of the reported name, cut from the text by the test.
  std::uint64_t start, end;
  // Whether the name survives: one more finding and one more residual, since the API-key finding
  // alone counts 0.
  bool added;
};

void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

// "API-Key: " then a 40-byte token at 9..49, then " Roma".
class NameOverlap : public FinalCheckTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(NameOverlap, AnyOverlapDropsTheName) {
  // Token at 9..49, a space at 49, then "Roma" at 50..54 and again at 55..59.
  const std::string text = "API-Key: " + kToken40 + " Roma Roma";
  const auto& c = GetParam();
  const auto [r, err] = check(
      testing::fake_ner({name_hit(EntityCategory::Citta, text.substr(c.start, c.end - c.start), c.start, c.end)}),
      text);
  // The API-key finding is always there, whatever happens to the name.
  ASSERT_GE(r.findings.size(), 1u);
  EXPECT_EQ(r.findings.size(), c.added ? 2u : 1u);
  EXPECT_EQ(r.residual_count, c.added ? 1u : 0u);
}

// Spans are half-open: sharing only a boundary (9 or 49) is no overlap, while a single shared byte
// is. So 45..54 and 5..12 drop the name, and 49..54 and 0..9 keep it.
const OverlapCase kOverlaps[] = {
    {"same_span", 9, 49, false},
    {"inside", 20, 30, false},
    {"across_the_end", 45, 54, false},
    {"across_the_start", 5, 12, false},
    {"touching_the_end", 49, 54, true},
    {"touching_the_start", 0, 9, true},
    {"elsewhere", 50, 54, true},
};

INSTANTIATE_TEST_SUITE_P(All, NameOverlap, ::testing::ValuesIn(kOverlaps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FinalCheckTest, NamesAddedEarlierCountForLaterOnesAndSpanlessFindingsForNone) {
  // The altered placeholder is a finding at 0..0: it overlaps nothing.
  const std::string text = "Mario Rossi [x] e Rossi";
  // Offsets: "Mario Rossi" 0..11, "[x]" 12..15, the second "Rossi" 18..23. The name at 6..11 lies
  // inside the one just added and is dropped; the one at 18..23 overlaps nothing and stays.
  const auto [r, err] = check(testing::fake_ner({name_hit(EntityCategory::NomeCompleto, "Mario Rossi", 0, 11),
                                                 name_hit(EntityCategory::Nome, "Rossi", 6, 11),
                                                 name_hit(EntityCategory::Nome, "Rossi", 18, 23)}),
                              text);
  EXPECT_EQ(r.findings, (std::vector<ScanFinding>{finding("PlaceholderAlterato", "[x]", 0, 0, "Medio"),
                                                  finding("NomeCompleto", "Mario Rossi", 0, 11, "Alto"),
                                                  finding("Nome", "Rossi", 18, 23, "Alto")}));
  // The two kept names; the altered placeholder counts 0, as in the table above.
  EXPECT_EQ(r.residual_count, 2u);
}

// Each round is 52 bytes ("token " 6, token 40, space 1, "Roma " 5), so in round i the token
// starts at 52i+6 and "Roma" at 52i+47. The first round gives Roma at 47..51.
TEST_F(FinalCheckTest, ManyNamesOverManyFindingsStayExact) {
  // Each round: a keyed token, a name inside it (dropped), a name after it
  // (added) and a name inside that one (dropped).
  std::string text;
  std::vector<records::DetectedEntity> names;
  for (int i = 0; i < 2000; ++i) {
    text += "token ";
    const auto token = text.size();
    text += kToken40 + " ";
    const auto start = text.size();
    text += "Roma ";
    // Bytes 3..7 of the token, always inside it, so this name is always dropped.
    names.push_back(name_hit(EntityCategory::Citta, kToken40.substr(3, 4), token + 3, token + 7));
    names.push_back(name_hit(EntityCategory::Citta, "Roma", start, start + 4));
    // Inside the "Roma" added just before, so it is dropped only if names already added are
    // counted.
    names.push_back(name_hit(EntityCategory::Citta, "oma", start + 1, start + 4));
  }
  const auto [r, err] = check(testing::fake_ner(std::move(names)), text);
  // 2000 API-key findings plus 2000 names; 2000 dropped.
  EXPECT_EQ(r.findings_count, 4000u);
  EXPECT_EQ(r.residual_count, 2000u);
  // Scanner findings fill 0..1999, so index 2000 is the first name, from round 0.
  EXPECT_EQ(r.findings[1999].category, "ApiKeyOToken");
  EXPECT_EQ(r.findings[2000], finding("Citta", "Roma", 47, 51, "Alto"));
}

TEST_F(FinalCheckTest, NoSidecarIsAnIncompleteCheckWithItsReason) {
  // A setup for a sidecar that is not expected; it carries no working provider and a reason.
  ner::NerProviderSetup absent = ner::ner_provider_for(ner::NerSidecarLocation{ner::NerSidecarLocation::NotExpected{}},
                                                       ner::choose_ner_model(std::nullopt));
  // Dereferenced without a check: this setup is expected to always give a reason.
  const std::string reason = *absent.unavailable_reason;
  const auto [r, err] = check(absent, "Scrivi a [PERSONA_1].");
  // The reason becomes the finding's value, with a 0..0 span and severity Alto.
  EXPECT_EQ(r.findings, (std::vector<ScanFinding>{finding("ControlloIncompleto", reason, 0, 0, "Alto")}));
  EXPECT_TRUE(r.blocked);
  EXPECT_EQ(r.risk, "Alto");
  EXPECT_EQ(r.residual_count, 0u);
  // Log line format: "controllo finale: ", the reason, then ", blocco".
  EXPECT_EQ(err, "controllo finale: " + reason + ", blocco\n");
}

// Former bug: a provider that was not available without saying why let the
// text pass unchecked for names.
TEST_F(FinalCheckTest, ProviderNotAvailableWithoutReasonBlocksToo) {
  auto setup = testing::fake_ner();
  // The cast holds only because fake_ner builds a FakeNer.
  static_cast<testing::FakeNer&>(*setup.provider).available = false;
  const auto [r, err] = check(setup, "Scrivi a [PERSONA_1].");
  // With no reason from the provider, a fixed message is used in both the finding and the line.
  EXPECT_EQ(r.findings, (std::vector<ScanFinding>{finding(
                            "ControlloIncompleto", "NER non attivo in questa build (solo regole deterministiche).", 0,
                            0, "Alto")}));
  EXPECT_TRUE(r.blocked);
  EXPECT_EQ(err, "controllo finale: NER non attivo in questa build (solo regole deterministiche)., blocco\n");
  // The text is never sent to a provider that says it is unavailable.
  EXPECT_EQ(static_cast<testing::FakeNer&>(*setup.provider).calls, 0);
}

struct NerFailureCase {
  std::string_view name;
  ner::NerError error;
  // The kind as it must appear, between parentheses, in the log line.
  std::string_view kind;
};

void PrintTo(const NerFailureCase& c, std::ostream* os) { *os << c.name; }

class FinalCheckNerFailure : public FinalCheckTest, public ::testing::WithParamInterface<NerFailureCase> {};

// Former bug: the line quoted the sidecar's answer, names and all.
TEST_P(FinalCheckNerFailure, IsAnEmptyIncompleteFindingAndALineNamingOnlyTheKind) {
  // failing_ner answers every request with the given error.
  const auto [r, err] = check(testing::failing_ner(GetParam().error), "Scrivi a [PERSONA_1].");
  // An empty value here, unlike the unavailable cases, so the error's message, which may quote the
  // text, is never stored.
  EXPECT_EQ(r.findings, (std::vector<ScanFinding>{finding("ControlloIncompleto", "", 0, 0, "Alto")}));
  EXPECT_TRUE(r.blocked);
  EXPECT_EQ(err, "controllo finale: il NER non ha risposto (" + std::string(GetParam().kind) + "), blocco\n");
  // Two rows carry "Mario" in their message; it must not reach stderr.
  EXPECT_EQ(err.find("Mario"), std::string::npos);
}

// Messages range from one quoting a name to an empty one; the line must depend on the kind alone.
const NerFailureCase kNerFailures[] = {
    {"invalid_output",
     {ner::NerError::Kind::InvalidOutput, R"(JSON non valido: {"text":"Mario Rossi"})"},
     "InvalidOutput"},
    {"sidecar_error", {ner::NerError::Kind::SidecarError, "Mario Rossi non gestito"}, "SidecarError"},
    {"spawn_failed", {ner::NerError::Kind::ProcessSpawnFailed, "file o cartella inesistente"}, "ProcessSpawnFailed"},
    {"timeout", {ner::NerError::Kind::Timeout, ""}, "Timeout"},
};

INSTANTIATE_TEST_SUITE_P(All, FinalCheckNerFailure, ::testing::ValuesIn(kNerFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The personal vocabulary

TEST_F(FinalCheckTest, VocabularyHitIsDroppedOnlyOnAnIdenticalSpan) {
  // "Pratica Alfa" (0..12); the name recogniser reports "Alfa" (8..12).
  testing::save_vocabulary(*storage_, {testing::term("v1", "Alfa", EntityCategory::NumeroPratica),
                                       testing::term("v2", "Pratica", EntityCategory::NumeroPratica)});
  // Offsets: "Pratica" 0..7, "Alfa" 8..12, " e " 12..15, "Pratica" 15..22.
  const std::string text = "Pratica Alfa e Pratica";
  // The name at 0..12 overlaps two vocabulary hits yet none matches its span exactly, so all three
  // hits stay, listed after the name.
  const auto [r, err] = check(testing::fake_ner({name_hit(EntityCategory::Azienda, "Pratica Alfa", 0, 12)}), text);
  EXPECT_EQ(r.findings,
            (std::vector<ScanFinding>{finding("Azienda", "Pratica Alfa", 0, 12, "Alto"),
                                      finding("NumeroPratica", "Pratica", 0, 7, "Alto"),
                                      finding("NumeroPratica", "Alfa", 8, 12, "Alto"),
                                      finding("NumeroPratica", "Pratica", 15, 22, "Alto")}));
  EXPECT_EQ(r.residual_count, 4u);

  // Now the name span equals the "Alfa" hit, and only that hit is dropped.
  const auto [same, err2] = check(testing::fake_ner({name_hit(EntityCategory::Azienda, "Alfa", 8, 12)}), text);
  EXPECT_EQ(same.findings,
            (std::vector<ScanFinding>{finding("Azienda", "Alfa", 8, 12, "Alto"),
                                      finding("NumeroPratica", "Pratica", 0, 7, "Alto"),
                                      finding("NumeroPratica", "Pratica", 15, 22, "Alto")}));
}

TEST_F(FinalCheckTest, VocabularyHitOverAScannerFinding) {
  // The term covers exactly the IP's span 3..11, so it is dropped and the result stays Medio, not
  // blocked.
  testing::save_vocabulary(*storage_, {testing::term("v1", "10.0.0.1", EntityCategory::NumeroPratica)});
  auto [r, err] = check(testing::fake_ner(), "IP 10.0.0.1");
  EXPECT_EQ(r.findings, (std::vector<ScanFinding>{finding("IndirizzoIP", "10.0.0.1", 3, 11, "Medio")}));
  EXPECT_FALSE(r.blocked);

  // Saving replaces the whole vocabulary.
  testing::save_vocabulary(*storage_, {testing::term("v1", "0.0.1", EntityCategory::NumeroPratica)});
  std::tie(r, err) = check(testing::fake_ner(), "IP 10.0.0.1");
  // "0.0.1" sits at 6..11: inside the IP, not on the same span, so it is kept and blocks.
  EXPECT_EQ(r.findings, (std::vector<ScanFinding>{finding("IndirizzoIP", "10.0.0.1", 3, 11, "Medio"),
                                                  finding("NumeroPratica", "0.0.1", 6, 11, "Alto")}));
  EXPECT_TRUE(r.blocked);
  EXPECT_EQ(r.residual_count, 1u);
}

TEST_F(FinalCheckTest, VocabularyIsReadAfreshOnEveryCheck) {
  const std::string text = "Progetto Orione";
  // The same storage state is used for both checks; only the file changes between them.
  EXPECT_FALSE(check(testing::fake_ner(), text).first.blocked);
  testing::save_vocabulary(*storage_, {testing::term("v1", "Orione", EntityCategory::NumeroPratica)});
  EXPECT_TRUE(check(testing::fake_ner(), text).first.blocked);
}

TEST_F(FinalCheckTest, UnreadableVocabularyIsLikeAnEmptyOne) {
  const std::string text = "Progetto Orione";
  testing::save_vocabulary(*storage_, {testing::term("v1", "Orione", EntityCategory::NumeroPratica)});
  // The vocabulary file is overwritten with bytes that cannot be read as a vocabulary.
  test_support::write_bytes(*storage_->vocabulary_path(), "non cifrato");
  const auto [r, err] = check(testing::fake_ner(), text);
  // Without the vocabulary "Orione" is not found, so the result is the clean default, and no line
  // is logged.
  EXPECT_EQ(r, (ScanResult{false, "Basso", 0, 0, {}}));
  EXPECT_EQ(err, "");
  EXPECT_EQ(test_support::read_bytes(*storage_->vocabulary_path()), "non cifrato") << "never rewritten";

  // A storage state with no key cannot read the vocabulary either, and gives the same clean
  // result.
  const auto no_key = data_.storage_without_key();
  EXPECT_EQ(final_leak_check(testing::fake_ner(), text, *no_key), (ScanResult{false, "Basso", 0, 0, {}}));
}

// ---------------------------------------------------------------------------
// The real provider over sidecar scripts

class SidecarCheck : public FinalCheckTest {
 protected:
  // A real sidecar provider started from the script path in the app folders, with the default
  // model; the setup has no unavailable reason. Twenty seconds by default.
  ner::NerProviderSetup provider(std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    return ner::NerProviderSetup{std::make_unique<ner::SidecarNerProvider>(
                                     app_.sidecar().native(), "", ner::choose_ner_model(std::nullopt), timeout),
                                 std::nullopt};
  }
  // Declared after data_, which it is built from.
  testing::AppFolders app_{data_};
};

TEST_F(SidecarCheck, AnsweringSidecar) {
  // The script prints one PER entity at 8..19, which must come out as NomeCompleto.
  test_support::write_sidecar_script(app_.sidecar(), R"(echo '[{"text":"Mario Rossi","label":"PER","start":8,"end":19}]')");
  const auto [r, err] = check(provider(), "Gentile Mario Rossi, a presto");
  EXPECT_EQ(r.findings, (std::vector<ScanFinding>{finding("NomeCompleto", "Mario Rossi", 8, 19, "Alto")}));
  dictionaries::DictionaryState none;
  // Builds the sources the way the application does, from its folders, with no dictionaries and a
  // silent policy for an unreadable vocabulary.
  const auto sources = detection_sources(app_.handle, *storage_, none, UnreadableVocabulary::Silent);
  ASSERT_TRUE(sources);
  EXPECT_EQ(pipeline::final_check(*sources, "Gentile Mario Rossi, a presto"), r)
      << "the same through the application's folders";
}

TEST_F(SidecarCheck, InvalidAnswerQuotingANameStaysOutOfTheLine) {
  // Valid JSON but not the expected list: reported as InvalidOutput, with the quoted name kept out
  // of the line.
  test_support::write_sidecar_script(app_.sidecar(), R"(echo '{"nomi":["Mario Rossi"]}')");
  const auto [r, err] = check(provider(), "Gentile Mario Rossi, a presto");
  EXPECT_EQ(r.findings, (std::vector<ScanFinding>{finding("ControlloIncompleto", "", 0, 0, "Alto")}));
  EXPECT_EQ(err, "controllo finale: il NER non ha risposto (InvalidOutput), blocco\n");
}

TEST_F(SidecarCheck, FailingSidecar) {
  // An error object from the sidecar is reported as SidecarError.
  test_support::write_sidecar_script(app_.sidecar(), R"(echo '{"error":"modello mancante"}')");
  const auto [r, err] = check(provider(), "Gentile Mario Rossi");
  EXPECT_EQ(r.findings, (std::vector<ScanFinding>{finding("ControlloIncompleto", "", 0, 0, "Alto")}));
  EXPECT_EQ(err, "controllo finale: il NER non ha risposto (SidecarError), blocco\n");
}

TEST_F(SidecarCheck, SidecarThatTimesOut) {
  // The script outlives the one-second timeout, so the check blocks with Timeout instead of
  // waiting.
  test_support::write_sidecar_script(app_.sidecar(), "sleep 30");
  const auto [r, err] = check(provider(std::chrono::seconds(1)), "Gentile Mario Rossi");
  EXPECT_EQ(r.findings, (std::vector<ScanFinding>{finding("ControlloIncompleto", "", 0, 0, "Alto")}));
  EXPECT_TRUE(r.blocked);
  EXPECT_EQ(err, "controllo finale: il NER non ha risposto (Timeout), blocco\n");
}

TEST_F(SidecarCheck, SidecarThatVanishedAfterItWasFound) {
  // No script is written in this test; the result is the same fixed message as a provider
  // unavailable without a reason.
  const auto [r, err] = check(provider(), "Gentile Mario Rossi");
  EXPECT_EQ(r.findings, (std::vector<ScanFinding>{finding(
                            "ControlloIncompleto", "NER non attivo in questa build (solo regole deterministiche).", 0,
                            0, "Alto")}));
}

TEST_F(SidecarCheck, NoSidecarAmongTheResources) {
  // The provider is built from the application folders, where no sidecar is present, and its
  // reason is logged verbatim.
  const auto [r, err] = check(ner::build_ner_provider(app_.handle), "Gentile");
  ASSERT_EQ(r.findings.size(), 1u);
  EXPECT_EQ(r.findings[0].category, "ControlloIncompleto");
  EXPECT_EQ(r.findings[0].value,
            "Il riconoscimento dei nomi non è presente in questa installazione. L'analisi è incompleta: i nomi di "
            "persona non sono stati cercati.");
  EXPECT_EQ(err, "controllo finale: " + r.findings[0].value + ", blocco\n");
}

}  // namespace
}  // namespace zandrelo::app
