// The work bound against what Zandrelo itself runs: every pattern of the
// dictionaries it ships, and the rules, over 10 MB of ordinary Italian text
// (prose, the sentences the dictionaries are written for, rows of a table
// with and without punctuation) complete their search, well inside the
// budget. Counts are asserted, never times.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "zandrelo/detection/engine.hpp"
#include "zandrelo/dictionaries/compiled.hpp"
#include "zandrelo/dictionaries/matching.hpp"
#include "zandrelo/dictionaries/registry.hpp"
#include "zandrelo/files/regular_file.hpp"
#include "zandrelo/regex/regex.hpp"

namespace zandrelo::dictionaries {
namespace {

const std::filesystem::path kSources = ZANDRELO_DICTIONARY_SOURCES;
constexpr std::size_t kTenMegabytes = 10 * 1000 * 1000;

// Sentences of the kinds a user pastes in: plain prose, and the registers of
// each sector, cue words with their identifiers and without.
constexpr std::array<std::string_view, 32> kSentences = {
    "La riunione del consiglio si è tenuta lunedì mattina nella sala grande. ",
    "Il presidente ha aperto i lavori ricordando gli obiettivi dell'anno e ringraziando il personale. ",
    "Si è poi discusso del nuovo regolamento interno, che entrerà in vigore il primo gennaio. ",
    "Il sig. Bianchi ha esibito la carta d'identità n. AR1234567 rilasciata dal Comune. ",
    "Passaporto n. YA1234567 rilasciato dalla Questura di Roma, patente di guida n. U1A234567B. ",
    "Il veicolo targato AB123CD era in sosta; tessera sanitaria n. 80380000012345678901. ",
    "Il paziente è affetto da diabete mellito di tipo 2 e assume Tachipirina 1000 mg. ",
    "Ricoverato presso l'Ospedale San Raffaele di Milano, cartella clinica n. 2023/004512. ",
    "Storia di depressione maggiore; terapia con metformina ed eutirox, poi chemioterapia. ",
    "Nella causa R.G. n. 12345/2023 il giudice ha fissato l'udienza per il 3 marzo. ",
    "Sentenza n. 1234/2023 del Tribunale di Milano, Rep. n. 12345 Racc. n. 6789. ",
    "Ai sensi del decreto legislativo n. 196/2003 e della legge n. 241/1990 si comunica quanto segue. ",
    "Immobile censito al foglio 12 particella 345 sub 6, Catasto Fabbricati cat. A/2. ",
    "Dipendente matricola n. 004512, stipendio netto mensile di € 1.850,00, RAL di 35000 euro. ",
    "Rif. prot. n. 12345/2023 del 12 marzo; la pratica n. 2023/456 è in lavorazione. ",
    "Codice destinatario M5UXCR1, iscritta al REA di Milano al n. 1234567, ACME s.r.l. ",
    "Il signor Mario Rossi, codice fiscale RSSMRA80C12H501U, abita in via Garibaldi 12, 00100 Roma. ",
    "Scrivere a mario.rossi@example.it o chiamare il +39 333 1234567 entro venerdì. ",
    "Bonifico sull'IBAN IT60X0542811101000000123456 a favore della Beta S.p.A. ",
    "Il foglio di calcolo riassume i costi; vedi sub 1) e sub 2) del ricorso. ",
    "Il trattamento dei dati personali avviene secondo il regolamento europeo. ",
    "La prossima riunione si terrà dopo le festività, in una data da definire.\n",
    "Il medico lo ha portato in ospedale per accertamenti, e il referto è arrivato ieri.\n",
    "Nel 2023 la spesa per i farmaci è aumentata del 4 per cento.\n\n",
    "Medico curante: dott. Mario Rossi; referto firmato dalla dott.ssa Anna Bianchi, primario prof. Luigi De Santis. ",
    "Diagnosi di dimissione: frattura scomposta del polso destro. Anamnesi: pregresso infarto, dislipidemia.\n",
    "Nota per BPCO, in trattamento per fibrillazione atriale; Tachipirina 1000 mg 1 cp x 3/die al bisogno. ",
    "Sottoposto a colecistectomia laparoscopica, colonscopia e angioplastica coronarica con impianto di stent. ",
    "R.G.A.C. n° 4321/2019, RGE nr. 55/2020, Sent. n. 12/24, D.I. n. 567/2022 e decreto n. 45/2023. ",
    "Mansione: impiegato amministrativo; qualifica di operaio, inquadrato al livello 3° CCNL Commercio. ",
    "POD: IT001E12345678, PDR 12345678901234, codice cliente 1234567, fascicolo personale n. 2023/77. ",
    "Foglio | Particella | Sub | Categoria\n12 | 345 | 6 | A/2\nFoglio 12 - Particella 345 - Sub 6.\n",
};

// Cells of a table pasted from a spreadsheet, with and without punctuation.
constexpr std::array<std::string_view, 16> kCells = {
    "Mario Rossi",  "via Roma 12",  "Milano",        "targa AB123CD", "R.G. n. 12345/2023", "mapp. 120",
    "00100",        "12/03/2023",   "1.234,56",      "matricola 004512", "diabete mellito", "SDI M5UXCR1",
    "ACME s.r.l.",  "Beta S.p.A.",  "prot 2023 12", "foglio 12 particella 345"};

// A fixed generator: the same text on every run and every machine.
class Random {
 public:
  std::size_t below(std::size_t n) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::size_t>((state_ >> 33) % n);
  }

 private:
  std::uint64_t state_ = 18;
};

// Paragraphs of prose, then now and then a table of twenty rows, cells
// separated by " | " or by blanks alone.
std::string ordinary_italian_text(std::size_t bytes) {
  Random r;
  std::string out;
  out.reserve(bytes + 1024);
  while (out.size() < bytes) {
    if (r.below(8) == 0) {
      const bool bars = r.below(2) == 0;
      for (int row = 0; row < 20; ++row) {
        for (int cell = 0; cell < 5; ++cell) {
          if (cell > 0) out += bars ? " | " : " ";
          out += kCells[r.below(kCells.size())];
        }
        out += '\n';
      }
    } else {
      for (int s = 0; s < 6; ++s) out += kSentences[r.below(kSentences.size())];
    }
  }
  // Back off to a line end: never inside a character.
  out.resize(out.rfind('\n', bytes) + 1);
  return out;
}

const std::string& text() {
  static const std::string t = ordinary_italian_text(kTenMegabytes);
  return t;
}

std::vector<CompiledDictionary> shipped() {
  std::vector<std::filesystem::path> folders;
  for (const auto& entry : std::filesystem::directory_iterator(kSources)) {
    if (entry.is_directory()) folders.push_back(entry.path());
  }
  std::sort(folders.begin(), folders.end());
  std::vector<CompiledDictionary> out;
  for (const auto& folder : folders) {
    auto content = files::read_regular_file(folder / "contenuto.json");
    EXPECT_TRUE(content.has_value()) << folder;
    if (!content) continue;
    auto compiled = parse_dictionary_source(*content);
    EXPECT_TRUE(compiled.has_value()) << folder << ": " << compiled.error().message();
    if (compiled) out.push_back(std::move(*compiled));
  }
  return out;
}

TEST(OrdinaryTextOfTenMegabytes, EveryShippedDictionaryPatternStaysWellInsideTheBudget) {
  const auto dictionaries = shipped();
  ASSERT_EQ(dictionaries.size(), 5u);
  const auto haystack = regex::Haystack::from_utf8(text());
  ASSERT_TRUE(haystack.has_value());
  std::size_t searched = 0;
  std::size_t with_hits = 0;
  for (const CompiledDictionary& d : dictionaries) {
    for (const CompiledPattern& p : d.patterns) {
      regex::Work work;
      const auto found = p.regex.find_all(*haystack, &work);
      ASSERT_TRUE(found.has_value()) << d.id << "/" << p.id;
      // Half the budget at the most: room for texts heavier than this one.
      EXPECT_LT(work.steps, work.budget / 2)
          << d.id << "/" << p.id << ": " << work.steps << " steps of " << work.budget;
      ++searched;
      if (!found->empty()) ++with_hits;
    }
  }
  EXPECT_GE(searched, 40u);
  // The text meets most patterns: their work was real, not a quick refusal.
  EXPECT_GE(with_hits, searched / 2);
}

// Texts made of one fragment repeated, each the cue of some pattern without
// its value or with a value that never ends: the patterns must still stay
// well inside the budget, and so must the cue searched inside each match.
TEST(RepeatedCues, EveryShippedDictionaryPatternStaysWellInsideTheBudget) {
  constexpr std::size_t kBytes = 1000 * 1000;
  constexpr std::array<std::string_view, 9> kFragments = {
      "Diagnosi: ", "dott. ", "affetto da ", "Foglio | Particella | Sub\n", "1234567890 ",
      "R.G. n. ", "mansione: impiegato ", "::::", "Tachipirina 1000 mg 1 cp x "};
  const auto dictionaries = shipped();
  DictionaryRegistry registry;
  for (const CompiledDictionary& d : dictionaries) ASSERT_TRUE(register_dictionary(registry, d));
  for (std::string_view fragment : kFragments) {
    std::string text;
    while (text.size() < kBytes) text += fragment;
    const auto haystack = regex::Haystack::from_utf8(text);
    ASSERT_TRUE(haystack.has_value());
    for (const CompiledDictionary& d : dictionaries) {
      for (const CompiledPattern& p : d.patterns) {
        regex::Work work;
        ASSERT_TRUE(p.regex.find_all(*haystack, &work).has_value()) << d.id << "/" << p.id << " on " << fragment;
        EXPECT_LT(work.steps, work.budget / 2) << d.id << "/" << p.id << " on " << fragment << ": " << work.steps;
      }
    }
    EXPECT_TRUE(match_dictionary_patterns(registry, text).complete()) << fragment;
  }
}

TEST(OrdinaryTextOfTenMegabytes, TheRulesCompleteTheirSearch) {
  const auto found = detection::detect_with_rules(text());
  EXPECT_FALSE(found.incomplete);
  EXPECT_FALSE(found.entities.empty());
}

}  // namespace
}  // namespace zandrelo::dictionaries
