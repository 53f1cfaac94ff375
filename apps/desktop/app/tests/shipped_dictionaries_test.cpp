// The dictionaries Zandrelo ships, through detect_entities: each compiles
// and loads, every repetition is bounded, a table of Italian sentences per
// dictionary gives exactly the expected entities (category and text, rule
// hits included, so the merge is tested too) and ordinary prose gives none.
// The packages are signed here with the test's key, as the publisher signs
// them with the real one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app_fixture.hpp"
#include "zandrelo/json/value.hpp"
#include "zandrelo/json/writer.hpp"

namespace zandrelo::app {
namespace {

using testing::AppTest;

const std::filesystem::path kSources = ZANDRELO_DICTIONARY_SOURCES;

// Reads the bytes unchanged; binary mode stops newline translation. A file that cannot be opened
// gives an empty string, which the later JSON parse rejects.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each subdirectory of the sources is one dictionary id, and plain files are skipped. The list is
// sorted because directory order is not fixed, so comparing it with a literal list stays stable.
std::vector<std::string> shipped_ids() {
  std::vector<std::string> ids;
  for (const auto& entry : std::filesystem::directory_iterator(kSources)) {
    if (entry.is_directory()) ids.push_back(entry.path().filename().string());
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Whether a regex repeats with `*` or `+` (outside a class, unescaped).
bool has_unbounded_repetition(std::string_view regex) {
  // Tracks whether the scan is inside a bracket class, where '*' and '+' are literal.
  int class_depth = 0;
  for (std::size_t i = 0; i < regex.size(); ++i) {
    const char c = regex[i];
    // A backslash skips itself and the next character, so \+ and \* are never taken as repetition.
    if (c == '\\') {
      ++i;
      continue;
    }
    if (c == '[') {
      ++class_depth;
      // A '^' or a ']' straight after the opening bracket belongs to the class. Skipping it means
      // "[]+]" is not closed at its first ']', and its '+' stays literal.
      if (i + 1 < regex.size() && regex[i + 1] == '^') ++i;
      if (i + 1 < regex.size() && regex[i + 1] == ']') ++i;
    } else if (c == ']' && class_depth > 0) {
      --class_depth;
    } else if (class_depth == 0 && (c == '*' || c == '+')) {
      return true;
    } else if (class_depth == 0 && c == '{') {
      // The slice runs from '{' up to '}' without the brace. For "{2,}" the slice is "{2," and
      // ends with a comma, so it is open-ended; for "{1,4}" it is "{1,4" and is bounded.
      const std::size_t close = regex.find('}', i);
      if (close != std::string_view::npos && regex.substr(i, close - i).ends_with(",")) return true;  // {n,}
    }
  }
  return false;
}

class ShippedDictionaries : public AppTest {
 protected:
  // Signs every shipped source with the fixture's key under "<id>.pkg.json", then runs setup once.
  // The log is kept so the load count can be checked.
  void SetUp() override {
    for (const std::string& id : shipped_ids()) {
      write_package(id + ".pkg.json", signed_package(id, read_file(kSources / id / "contenuto.json")));
    }
    setup_log_ = run_setup();
  }

  // "Category=value" per entity, ascending by start.
  std::vector<std::string> found(std::string_view text) {
    // write_json_string escapes the text into a JSON string. The land table relies on this to pass
    // tabs and newlines.
    std::string arguments = R"({"text":)";
    json::write_json_string(text, arguments);
    arguments += "}";
    const Answer a = call("detect_entities", arguments);
    EXPECT_TRUE(a.ok) << a.body;
    auto v = json::parse_value(a.body);
    // An unparseable answer becomes a single marker entry, so the comparison fails with something
    // readable.
    if (!v) return {"(risposta illeggibile)"};
    std::vector<std::pair<std::uint64_t, std::string>> spans;
    for (const auto& e : v->find("entities")->as_array()) {
      // start and end are byte offsets into the UTF-8 text. Slicing with them must give
      // original_value exactly, even after accented letters.
      const std::uint64_t start = e.find("start")->as_number().u;
      const std::uint64_t end = e.find("end")->as_number().u;
      const std::string& value = e.find("original_value")->as_string();
      EXPECT_EQ(text.substr(start, end - start), value);
      spans.emplace_back(start, e.find("category")->as_string() + "=" + value);
    }
    // Sorts by start only. The stable sort keeps the answer's order for entities that share a
    // start.
    std::stable_sort(spans.begin(), spans.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (auto& [start, shown] : spans) out.push_back(std::move(shown));
    return out;
  }

  std::string setup_log_;
};

TEST_F(ShippedDictionaries, EachLoadsWithBoundedRepetitionsOnly) {
  const auto ids = shipped_ids();
  // The id list is fixed to five names. A folder added or removed under the sources fails here
  // until the list is updated.
  EXPECT_EQ(ids, (std::vector<std::string>{"catasto", "documenti-veicoli", "giustizia", "lavoro-amministrazione",
                                           "sanita"}));
  // A substring search rather than equality, since the log also holds the name-recognition line.
  EXPECT_NE(setup_log_.find("dizionari caricati: " + std::to_string(ids.size()) + "\n"), std::string::npos)
      << setup_log_;
  for (const std::string& id : ids) {
    const auto source = json::parse_value(read_file(kSources / id / "contenuto.json"));
    ASSERT_TRUE(source) << id;
    // The id inside both the content and the manifest must equal the folder name that the package
    // is signed under.
    EXPECT_EQ(source->find("id")->as_string(), id);
    const auto manifest = json::parse_value(read_file(kSources / id / "manifesto.json"));
    ASSERT_TRUE(manifest) << id;
    EXPECT_EQ(manifest->find("id")->as_string(), id);
    for (const auto& p : source->find("patterns")->as_array()) {
      // Every pattern regex must pass the scan for '*', '+' and "{n,}". The message names the
      // dictionary and the pattern id.
      EXPECT_FALSE(has_unbounded_repetition(p.find("regex")->as_string()))
          << id << "/" << p.find("id")->as_string();
    }
  }
}

TEST(UnboundedRepetition, IsSeen) {
  // Three positive cases: a plain '+', a '*' after a group and an open {2,}. Two negatives:
  // escaped '+' with both signs inside a class, and a class opened by ']' that holds a '+'. Both
  // are bounded by {1,4} and {1,3}.
  EXPECT_TRUE(has_unbounded_repetition(R"(a+)"));
  EXPECT_TRUE(has_unbounded_repetition(R"((?:ab)*)"));
  EXPECT_TRUE(has_unbounded_repetition(R"(\d{2,})"));
  EXPECT_FALSE(has_unbounded_repetition(R"(\+39[+*]\d{1,4})"));
  EXPECT_FALSE(has_unbounded_repetition(R"([]+]{1,3})"));
}

struct Sentence {
  // Prints only the sentence when a case fails. With no name generator, the tests are numbered by
  // row within each table.
  friend void PrintTo(const Sentence& s, std::ostream* os) { *os << s.text; }
  std::string_view text;
  std::vector<std::string> expected;
};

class Sentences : public ShippedDictionaries, public ::testing::WithParamInterface<Sentence> {};

TEST_P(Sentences, GiveExactlyTheExpectedEntities) {
  // The expected lists are in start order and must match exactly, so a missing entity, an extra
  // one or a wrong category all fail.
  EXPECT_EQ(found(GetParam().text), GetParam().expected) << GetParam().text;
}

// Document cases. A cue such as "Passaporto n." or "targato" is part of the entity, while a bare
// code such as CA00000AA or FZ987KL is taken alone. The last two rows have digits and letters that
// no pattern may take.
const Sentence kDocuments[] = {
    {"Il sig. Bianchi ha esibito la carta d'identità n. AR1234567 rilasciata dal Comune.",
     {"CartaIdentita=carta d'identità n. AR1234567"}},
    {"Documento: carta di identità elettronica CA12345AB, valida fino al 2031.",
     {"CartaIdentita=carta di identità elettronica CA12345AB"}},
    {"Estremi del documento CA00000AA in corso di validità.", {"CartaIdentita=CA00000AA"}},
    {"Identificato a mezzo C.I. n. AT 7654321.", {"CartaIdentita=C.I. n. AT 7654321"}},
    {"Passaporto n. YA1234567 rilasciato dalla Questura di Roma.", {"Passaporto=Passaporto n. YA1234567"}},
    {"Numero di passaporto: YB7654321", {"Passaporto=Numero di passaporto: YB7654321"}},
    {"Patente di guida n. U1A234567B, categoria B.", {"Patente=Patente di guida n. U1A234567B"}},
    {"titolare di patente B n. TO1234567A", {"Patente=patente B n. TO1234567A"}},
    {"Tessera sanitaria n. 80380000012345678901", {"TesseraSanitaria=Tessera sanitaria n. 80380000012345678901"}},
    {"numero di identificazione della tessera 80380001200053456789.",
     {"TesseraSanitaria=80380001200053456789"}},
    {"Il veicolo targato AB123CD era in sosta.", {"Targa=targato AB123CD"}},
    {"Auto con targa EF 456 GH e moto targa AB 12345.", {"Targa=targa EF 456 GH", "Targa=targa AB 12345"}},
    {"Vecchia Fiat targata MI 123456 e Alfa targa ROMA A12345.",
     {"Targa=targata MI 123456", "Targa=targa ROMA A12345"}},
    {"Sinistro tra la vettura FZ987KL e un furgone.", {"Targa=FZ987KL"}},
    {"Il modulo A4 va consegnato in 3 copie entro il 15 marzo.", {}},
    {"La squadra e il team di progetto si riuniscono lunedì.", {}},
};
// The Documenti prefix groups these rows in the test names.
INSTANTIATE_TEST_SUITE_P(Documenti, Sentences, ::testing::ValuesIn(kDocuments));

// Health cases cover diagnoses, conditions, facilities, treatments, drugs, record numbers and
// doctors. Unlike the document cues, the cues here ("affetta da", "Diagnosi di", titles such as
// "dott.") stay outside the entity. The last rows use the same words outside a clinical sentence
// and expect nothing.
const Sentence kHealth[] = {
    {"Il paziente è affetto da diabete mellito di tipo 2.", {"Diagnosi=diabete mellito di tipo 2"}},
    {"Diagnosi di sclerosi multipla nel 2019.", {"Diagnosi=sclerosi multipla"}},
    {"La lavoratrice è in gravidanza e fruisce dei permessi della legge 104.",
     {"Patologia=gravidanza", "Patologia=permessi della legge 104"}},
    {"Riconosciuta invalidità civile al 75% con indennità di accompagnamento.",
     {"Patologia=invalidità civile al 75%", "Patologia=indennità di accompagnamento"}},
    {"Ricoverato presso l'Ospedale civile di Padova.", {"StrutturaSanitaria=Ospedale civile di Padova"}},
    {"Dimesso dalla Azienda Ospedaliera San Camillo-Forlanini.",
     {"StrutturaSanitaria=Azienda Ospedaliera San Camillo-Forlanini"}},
    {"Visita alla Fondazione IRCCS Policlinico San Matteo di Pavia.",
     {"StrutturaSanitaria=Fondazione IRCCS Policlinico San Matteo di Pavia"}},
    {"Seguito dall'Azienda Ospedaliero-Universitaria di Bologna.",
     {"StrutturaSanitaria=Azienda Ospedaliero-Universitaria di Bologna"}},
    {"Ha iniziato un ciclo di fisioterapia; segue psicoterapia cognitivo-comportamentale.",
     {"Trattamento=fisioterapia", "Trattamento=psicoterapia cognitivo-comportamentale"}},
    {"Prescritta terapia antibiotica e terapia anticoagulante orale.",
     {"Trattamento=terapia antibiotica", "Trattamento=terapia anticoagulante orale"}},
    // Near misses: words of the same forms outside medicine.
    {"Fotografia, geografia, anatomia e dicotomia; microscopia e telescopia.", {}},
    {"Il trattamento dei dati personali; la terapia di gruppo del team; l'ospedale da campo.", {}},
    {"Soggetto sieropositivo, in terapia antiretrovirale.",
     {"Patologia=sieropositivo", "Trattamento=terapia antiretrovirale"}},
    {"Storia di depressione maggiore e disturbo d'ansia generalizzato.",
     {"Diagnosi=depressione maggiore", "Patologia=disturbo d'ansia generalizzato"}},
    {"Assume Tachipirina 1000 mg e sertralina 50 mg ogni giorno.",
     {"Farmaco=Tachipirina 1000 mg", "Farmaco=sertralina 50 mg"}},
    {"Terapia con metformina ed eutirox.", {"Farmaco=metformina", "Farmaco=eutirox"}},
    {"Sottoposta a chemioterapia e radioterapia dopo mastectomia.",
     {"Trattamento=chemioterapia", "Trattamento=radioterapia", "Trattamento=mastectomia"}},
    {"Ricoverato presso l'Ospedale San Raffaele di Milano.", {"StrutturaSanitaria=Ospedale San Raffaele di Milano"}},
    {"Visita all'Azienda Ospedaliera Universitaria Careggi.",
     {"StrutturaSanitaria=Azienda Ospedaliera Universitaria Careggi"}},
    {"Certificato rilasciato dalla ASL Roma 1.", {"StrutturaSanitaria=ASL Roma 1"}},
    {"Cartella clinica n. 2023/004512 del reparto.", {"CartellaClinica=Cartella clinica n. 2023/004512"}},
    {"ICD-10: F32.1, episodio depressivo.", {"Diagnosi=ICD-10: F32.1"}},
    {"Positivo al COVID-19 il 3 marzo.", {"Diagnosi=COVID-19"}},
    // The cue stays outside the entity: "è affetta da [DIAGNOSI_1]".
    {"La paziente, affetta da fibrillazione atriale parossistica, soffre di emicrania con aura.",
     {"Diagnosi=fibrillazione atriale parossistica", "Diagnosi=emicrania con aura"}},
    {"In trattamento per ipotiroidismo; anamnesi positiva per tumore della mammella.",
     {"Diagnosi=ipotiroidismo", "Diagnosi=tumore della mammella"}},
    {"Nota per BPCO e scompenso cardiaco cronico.", {"Diagnosi=BPCO", "Patologia=scompenso cardiaco cronico"}},
    {"Diagnosi di dimissione: frattura scomposta del polso destro. Prognosi 30 giorni.",
     {"Diagnosi=frattura scomposta del polso destro"}},
    {"Dx: polmonite basale destra", {"Diagnosi=polmonite basale destra"}},
    {"Comorbidità: dislipidemia, osteoporosi, sindrome delle apnee notturne.",
     {"Patologia=dislipidemia", "Patologia=osteoporosi", "Patologia=sindrome delle apnee notturne"}},
    {"Terapia: Tachipirina 1000 mg 1 cp x 3/die, Metformina 500 mg 2 volte al giorno.",
     {"Farmaco=Tachipirina 1000 mg 1 cp x 3/die", "Farmaco=Metformina 500 mg 2 volte al giorno"}},
    {"Prosegue Eliquis 5 mg per 2 al giorno e Pantorc 40 mg al mattino.",
     {"Farmaco=Eliquis 5 mg per 2 al giorno", "Farmaco=Pantorc 40 mg al mattino"}},
    {"Sottoposto a colecistectomia laparoscopica e poi a colonscopia.",
     {"Trattamento=colecistectomia laparoscopica", "Trattamento=colonscopia"}},
    {"Eseguita angioplastica coronarica con impianto di stent.",
     {"Trattamento=angioplastica coronarica", "Trattamento=impianto di stent"}},
    {"Ricovero n. 2023/0045, SDO n. 778899, accettazione n. 5566778.",
     {"CartellaClinica=Ricovero n. 2023/0045", "CartellaClinica=SDO n. 778899",
      "CartellaClinica=accettazione n. 5566778"}},
    {"Nosologico 23012345 del reparto di Cardiologia.", {"CartellaClinica=Nosologico 23012345"}},
    // The doctor after the title in a clinical sentence; title and cue stay readable.
    {"Medico curante: dott. Mario Rossi.", {"Medico=Mario Rossi"}},
    {"Referto firmato dalla dott.ssa Anna Maria Bianchi, primario prof. Luigi De Santis.",
     {"Medico=Anna Maria Bianchi", "Medico=Luigi De Santis"}},
    {"Il fondatore, il radiologo Vincenzo Esposito, ha lavorato a Napoli.", {"Medico=Vincenzo Esposito"}},
    {"Primario\nProf. Alessandro Morandi", {"Medico=Alessandro Morandi"}},
    // A name ends at its line, a title is no name.
    {"Medico di Medicina Generale, ASL Roma 2", {"StrutturaSanitaria=ASL Roma 2"}},
    {"Ospedale Maggiore di Parma\nPronto Soccorso\nPaziente", {"StrutturaSanitaria=Ospedale Maggiore di Parma"}},
    {"Il primario Dott. Enrico Salvi", {"Medico=Enrico Salvi"}},
    // Near misses: a title outside a clinical sentence, words that only look like a condition or a procedure.
    {"La depressione atlantica porta pioggia e il motore è in depressione.", {}},
    {"La resina termoplastica e la microscopia elettronica sono tecniche di laboratorio.", {}},
    {"Il dott. commercialista ha firmato il bilancio.", {}},
    {"Anatomia e dicotomia sono parole comuni; la nota a margine è chiara.", {}},
    {"Il medico lo ha portato in ospedale per accertamenti.", {}},
    {"Il trattamento dei dati personali avviene secondo il regolamento.", {}},
    {"Dopo la pandemia di Covid il lavoro agile si è diffuso.", {}},
};
// The Sanita prefix groups these rows.
INSTANTIATE_TEST_SUITE_P(Sanita, Sentences, ::testing::ValuesIn(kHealth));

// Justice cases cover proceeding numbers in dotted, spaced and run-together forms, decision
// numbers and notarial repertory or collection numbers. In the near misses, "decreto legge n.
// 18/2020" and the legislative references give nothing, while "decreto n. 45/2023" above gives
// NumeroSentenza.
const Sentence kJustice[] = {
    {"Nella causa R.G. n. 12345/2023 il giudice ha fissato l'udienza.",
     {"NumeroProcedimento=R.G. n. 12345/2023"}},
    {"Procedimento penale n. 4567/22 R.G.N.R. presso la Procura.",
     {"NumeroProcedimento=Procedimento penale n. 4567/22 R.G.N.R."}},
    {"RGNR 1234/2021 e N.R. 987/2020.", {"NumeroProcedimento=RGNR 1234/2021", "NumeroProcedimento=N.R. 987/2020"}},
    {"iscritto al n. 2345/2022 R.G. del Tribunale", {"NumeroProcedimento=n. 2345/2022 R.G."}},
    {"Ricorso n. 567 del 2022 al TAR.", {"NumeroProcedimento=Ricorso n. 567 del 2022"}},
    {"Causa iscritta al numero 5566/2020 del ruolo generale.",
     {"NumeroProcedimento=numero 5566/2020 del ruolo generale"}},
    {"Sentenza n. 1234/2023 del Tribunale di Milano.", {"NumeroSentenza=Sentenza n. 1234/2023"}},
    {"Decreto ingiuntivo n. 567/2022 notificato.", {"NumeroSentenza=Decreto ingiuntivo n. 567/2022"}},
    {"Con ordinanza n. 89 il giudice ha rigettato.", {"NumeroSentenza=ordinanza n. 89"}},
    {"Atto a rogito notaio, Rep. n. 12345 Racc. n. 6789.", {"Repertorio=Rep. n. 12345 Racc. n. 6789"}},
    {"repertorio 45678/2021", {"Repertorio=repertorio 45678/2021"}},
    {"R.G.A.C. n° 4321/2019 e RGE nr. 55/2020.",
     {"NumeroProcedimento=R.G.A.C. n° 4321/2019", "NumeroProcedimento=RGE nr. 55/2020"}},
    {"R G N R 123/22, iscritto a ruolo generale num. 7788 del 2022.",
     {"NumeroProcedimento=R G N R 123/22", "NumeroProcedimento=ruolo generale num. 7788 del 2022"}},
    {"Sent. n. 12/24 e D.I. n. 567/2022; decreto n. 45/2023.",
     {"NumeroSentenza=Sent. n. 12/24", "NumeroSentenza=D.I. n. 567/2022", "NumeroSentenza=decreto n. 45/2023"}},
    {"Ordinanza nr. 89/2021 del giudice.", {"NumeroSentenza=Ordinanza nr. 89/2021"}},
    {"Repertorio n. 12.345 Raccolta n. 6.789.", {"Repertorio=Repertorio n. 12.345 Raccolta n. 6.789"}},
    {"Atto rogato al n. 45678 di repertorio e n. 12345 di raccolta.",
     {"Repertorio=n. 45678 di repertorio e n. 12345 di raccolta"}},
    {"Raccolta n. 6789, registrato a Milano.", {"Repertorio=Raccolta n. 6789"}},
    {"La raccolta differenziata parte nel 2024; la raccolta 2023 di poesie.", {}},
    {"La RG ha dodici anni; il nr. 3 della rivista; il decreto legge n. 18/2020.", {}},
    {"Ai sensi del decreto legislativo n. 196/2003 e della legge n. 241/1990.", {}},
    {"La sentenza ha chiarito il principio.", {}},
};
// The Giustizia prefix groups these rows.
INSTANTIATE_TEST_SUITE_P(Giustizia, Sentences, ::testing::ValuesIn(kJustice));

// Land-registry cases give one reference whether it is written in prose, abbreviated, separated by
// dashes or laid out as a pipe or tab table. In tables only the data row's cells are taken. A
// header followed by no numbers, and "sub 1)" in a brief, give nothing.
const Sentence kLand[] = {
    {"Immobile censito al foglio 12 particella 345 sub 6.",
     {"RiferimentoCatastale=foglio 12 particella 345 sub 6"}},
    {"Catasto Fabbricati: Fg. 12, mapp. 345, sub. 6, cat. A/2.",
     {"RiferimentoCatastale=Fg. 12, mapp. 345, sub. 6"}},
    {"Terreno al foglio 5 mappali 120, 121 e 122.", {"RiferimentoCatastale=foglio 5 mappali 120, 121 e 122"}},
    {"Riportato in mappa al foglio 7.", {"Foglio=foglio 7"}},
    {"La particella 345 confina a nord.", {"Particella=particella 345"}},
    {"subalterno 6 graffato.", {"Subalterno=subalterno 6"}},
    {"Fg. 12 Part. 345 Sub. 6", {"RiferimentoCatastale=Fg. 12 Part. 345 Sub. 6"}},
    {"censito al foglio 12, mappale 345, subalterno 6, cat. A/3",
     {"RiferimentoCatastale=foglio 12, mappale 345, subalterno 6"}},
    {"Foglio 12 - Particella 345 - Sub 6", {"RiferimentoCatastale=Foglio 12 - Particella 345 - Sub 6"}},
    {"Foglio | Particella | Sub | Categoria\n12 | 345 | 6 | A/2\n", {"RiferimentoCatastale=12 | 345 | 6"}},
    {"Foglio\tParticella\tSub\n---\t---\t---\n12\t345\t6\n", {"RiferimentoCatastale=12\t345\t6"}},
    // The cue alone takes no leading cell, so a cell before the numbers is protected with them.
    {"Sezione | Foglio | Particella | Sub\nA | 12 | 345 | 6\n", {"RiferimentoCatastale=A | 12 | 345 | 6"}},
    {"Sez. A Fg. 12 Part. 345 Sub. 6", {"RiferimentoCatastale=Sez. A Fg. 12 Part. 345 Sub. 6"}},
    {"Immobile nel comune con codice catastale H501.", {"RiferimentoCatastale=codice catastale H501"}},
    {"Dati catastali: Catasto Fabbricati, foglio 12, particella 345, sub. 6",
     {"RiferimentoCatastale=Catasto Fabbricati, foglio 12, particella 345, sub. 6"}},
    {"Il dato catastale medio cresce; il codice del comune è sul sito.", {}},
    {"Foglio | Particella | Sub\nda definire con il tecnico\n", {}},
    {"Il foglio di calcolo riassume i costi.", {}},
    {"Vedi sub 1) e sub 2) del ricorso.", {}},
};
// The Catasto prefix groups these rows.
INSTANTIATE_TEST_SUITE_P(Catasto, Sentences, ::testing::ValuesIn(kLand));

// Work cases cover staff numbers, pay and income, protocol, case and contract numbers, invoicing
// codes, registry numbers and roles. The cue decides a role: "Inquadramento: impiegato di 3°
// livello" gives nothing, while the same words after "Profilo professionale:" give Ruolo. A POD of
// 14 characters, IT001E12345678, is taken; the 13-character IT001E1234567 is not.
const Sentence kWork[] = {
    {"Dipendente matricola n. 004512, reparto logistica.", {"Matricola=matricola n. 004512"}},
    {"Matr. 12345 - livello 3.", {"Matricola=Matr. 12345"}},
    {"Lo stipendio netto mensile è di € 1.850,00.", {"Stipendio=stipendio netto mensile è di € 1.850,00"}},
    {"RAL di 35000 euro più benefit.", {"Stipendio=RAL di 35000 euro"}},
    {"Reddito imponibile di € 28.450 nel 2022.", {"Reddito=Reddito imponibile di € 28.450"}},
    {"ISEE pari a 12.345,67 euro.", {"Reddito=ISEE pari a 12.345,67 euro"}},
    {"Rif. prot. n. 12345/2023 del 12 marzo.", {"NumeroProtocollo=prot. n. 12345/2023"}},
    {"Protocollo: 2023/0012345", {"NumeroProtocollo=Protocollo: 2023/0012345"}},
    {"La pratica n. 2023/456 è in lavorazione.", {"NumeroPratica=pratica n. 2023/456"}},
    {"Sinistro n. 123456789 aperto.", {"NumeroPratica=Sinistro n. 123456789"}},
    {"Contratto di locazione n. 123/2021.", {"NumeroContratto=Contratto di locazione n. 123/2021"}},
    {"Polizza n. 987654321 e POD IT001E12345678.",
     {"NumeroContratto=Polizza n. 987654321", "NumeroContratto=IT001E12345678"}},
    {"Codice destinatario M5UXCR1 per la fattura.", {"CodiceSdi=Codice destinatario M5UXCR1"}},
    {"SDI: KRRH6B9", {"CodiceSdi=SDI: KRRH6B9"}},
    {"Iscritta al REA di Milano al n. 1234567.", {"Rea=REA di Milano al n. 1234567"}},
    {"REA MI-1234567, capitale sociale i.v.", {"Rea=REA MI-1234567"}},
    {"Mansione: impiegato amministrativo.", {"Ruolo=impiegato amministrativo"}},
    {"Assunto con qualifica di operaio specializzato, inquadrato al livello 3° CCNL Commercio.",
     {"Ruolo=operaio specializzato", "Ruolo=3° CCNL Commercio"}},
    {"Livello: B2", {"Ruolo=B2"}},
    {"POD: IT001E12345678, PDR 12345678901234.", {"NumeroContratto=IT001E12345678", "NumeroContratto=PDR 12345678901234"}},
    {"Codice cliente 1234567 e cod. dip. 7788.", {"NumeroContratto=Codice cliente 1234567", "Matricola=cod. dip. 7788"}},
    {"Fascicolo personale n. 2023/77, P.G. n. 12345/2023.",
     {"NumeroPratica=Fascicolo personale n. 2023/77", "NumeroProtocollo=P.G. n. 12345/2023"}},
    {"Numero pratica: 2023/456", {"NumeroPratica=Numero pratica: 2023/456"}},
    {"Sinistro 2023/12345 aperto il 3 maggio.", {"NumeroPratica=Sinistro 2023/12345"}},
    {"Pratica INPS 2023-00456 in istruttoria.", {"NumeroPratica=Pratica INPS 2023-00456"}},
    {"Contratto 2023/00123 firmato.", {"NumeroContratto=Contratto 2023/00123"}},
    {"Matricola 12345A, reparto 3.", {"Matricola=Matricola 12345A"}},
    {"Fu assunto come magazziniere con contratto a termine.", {"Ruolo=magazziniere"}},
    {"Lavora come infermiera presso il reparto.", {"Ruolo=infermiera"}},
    {"Ricopre il ruolo di responsabile commerciale della filiale.", {"Ruolo=responsabile commerciale"}},
    {"Qualifica   Impiegato\n", {"Ruolo=Impiegato"}},
    // Near misses: a number with no cue that ties it to a file, a place that is no role.
    {"La domanda 3-4 volte l'offerta; la segnalazione 2023/45 dell'autorità.", {}},
    {"Posizione: centrale, vicino alla stazione.", {}},
    {"Inquadramento: impiegato di 3° livello", {}},
    {"Profilo professionale: impiegato di 3° livello", {"Ruolo=impiegato di 3° livello"}},
    {"Inquadramento: l'area ricade nella Formazione delle Argille.", {}},
    // Near misses: "livello" and "ruolo" in ordinary sentences, a POD too short.
    {"A livello nazionale il livello 3 di allerta è raro; ha un ruolo di primo piano. POD IT001E1234567.", {}},
    {"Il salario minimo è un tema di dibattito.", {}},
    {"Il contratto collettivo si applica a tutti.", {}},
    {"Il cliente paga € 100 alla consegna.", {}},
};
// The Lavoro prefix groups these rows.
INSTANTIATE_TEST_SUITE_P(Lavoro, Sentences, ::testing::ValuesIn(kWork));

// Ordinary Italian prose with no personal data gives no entity.
TEST_F(ShippedDictionaries, OrdinaryProseGivesNothing) {
  // A long paragraph with common words that sit close to the patterns' cues, such as "foglio",
  // "sentenza", "contratto collettivo" and "trattamento dei dati", but with no identifier after
  // them.
  constexpr std::string_view kProse =
      "La riunione del consiglio si è tenuta lunedì mattina nella sala grande. Il presidente ha aperto i lavori "
      "ricordando gli obiettivi dell'anno e ringraziando il personale per l'impegno dimostrato durante i mesi "
      "estivi. Si è poi discusso del nuovo regolamento interno, che entrerà in vigore il primo gennaio, e delle "
      "modifiche all'orario di apertura degli uffici al pubblico. Il responsabile della qualità ha presentato "
      "il rapporto sulle attività svolte: le richieste dei cittadini sono aumentate e i tempi di risposta si "
      "sono ridotti. La discussione ha toccato anche la formazione, la sicurezza sui luoghi di lavoro e il "
      "trattamento dei dati personali, secondo quanto previsto dal regolamento europeo. Un consigliere ha "
      "chiesto di aggiornare il sito, di pubblicare il calendario degli incontri e di rendere più chiari i "
      "moduli. Al termine, il foglio delle presenze è stato firmato da tutti, il verbale è stato approvato "
      "all'unanimità e la seduta è stata tolta. La prossima riunione si terrà dopo le festività, in una data da "
      "definire, con un ordine del giorno dedicato al bilancio, al piano delle assunzioni e alla sentenza della "
      "Corte che ha interessato il settore. Il team di progetto preparerà una sintesi, e il contratto collettivo "
      "resterà il riferimento per i rapporti di lavoro. Nel frattempo gli uffici resteranno aperti dalle 9 alle "
      "13, e lo sportello telefonico risponderà come sempre.";
  // Any hit fails, and the message shows it as category=value.
  EXPECT_EQ(found(kProse), std::vector<std::string>{});
}

// The same in the register of administrative and legal writing, full of the
// cue words the patterns start from, with no identifier after them.
TEST_F(ShippedDictionaries, AdministrativeProseGivesNothing) {
  // Cue words from every dictionary, plus legislative references such as "decreto legislativo n.
  // 196/2003" and "regolamento (UE) 2016/679", none of which may be taken as an identifier.
  constexpr std::string_view kProse =
      "Il presente contratto disciplina i rapporti tra le parti ai sensi del decreto legislativo n. 196/2003 e "
      "del regolamento (UE) 2016/679. Ogni pratica viene protocollata entro tre giorni lavorativi; il numero di "
      "protocollo è comunicato all'interessato per posta elettronica. La sentenza della Corte costituzionale ha "
      "chiarito la portata della norma, e le ordinanze successive si sono adeguate. L'ospedale cittadino ha "
      "avviato un programma di prevenzione, e la clinica universitaria organizza corsi di aggiornamento sulla "
      "terapia del dolore e sulle nuove linee guida. Per il catasto, il foglio di mappa e la particella sono "
      "indicati nella visura, che il tecnico allega alla domanda. Lo stipendio dei dipendenti pubblici è fissato "
      "dalla contrattazione collettiva; il reddito delle famiglie è cresciuto nell'ultimo anno, secondo le stime. "
      "La matricola del corso di laurea si ottiene all'atto dell'iscrizione. Il codice destinatario va indicato "
      "in fattura, e il REA si consulta presso la Camera di commercio. Il repertorio del notaio è tenuto a norma "
      "di legge, e la raccolta degli atti è conservata in archivio. La targa dell'ufficio è stata rinnovata, il "
      "passaporto si richiede in Questura e la patente si rinnova ogni dieci anni. La tessera sanitaria vale anche "
      "come tessera europea. Nel 2023 la spesa per i farmaci è aumentata del 4 per cento, e il trattamento dei "
      "dati resta soggetto ai principi di minimizzazione.";
  // Expects an empty list over the whole paragraph, with rule hits and dictionary hits merged.
  EXPECT_EQ(found(kProse), std::vector<std::string>{});
}

}  // namespace
}  // namespace zandrelo::app
