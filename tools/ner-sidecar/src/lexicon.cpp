#include "lexicon.hpp"

#include <array>
#include <utility>

#include "gazetteer_lists.hpp"
#include "tokens.hpp"

namespace zandrelo::ner_sidecar {
namespace {

// The grammar words. Phrases are written as they appear in a text; case
// does not matter here (keys are lower-case), the rules test it.

constexpr std::array kTitles = {
    "sig", "sig.", "sig.ra", "sig.na", "sig.ri", "sig.r", "sigg.", "sigg.ri", "signor", "signora",
    "signorina", "dott", "dott.", "dott.ssa", "dott.sa", "dott.ri", "dottor", "dottore", "dottoressa",
    "dr", "dr.", "dr.ssa", "dr.sa", "avv", "avv.", "avv.to", "avv.ti", "avv.ssa", "avvocato", "avvocata",
    "avvocatessa", "ing", "ing.", "ingegnere", "prof", "prof.", "prof.ssa", "prof.sa", "professore",
    "professoressa", "arch", "arch.", "architetto", "geom", "geom.", "geometra", "rag", "rag.",
    "ragioniere", "ragioniera", "p.i.", "per.ind.", "not.", "notaio", "on.", "onorevole", "sen.",
    "senatore", "senatrice", "mons.", "monsignore", "don", "suor", "gent.", "gent.mo", "gent.ma",
    "gent.mi", "gent.me", "gentilissimo", "gentilissima", "egr.", "egregio", "egregia", "preg.",
    "preg.mo", "preg.ma", "ill.", "ill.mo", "ill.ma", "chiar.mo", "chiar.ma", "cav.", "comm.",
    "gr. uff.", "dir.", "direttore", "direttrice", "pres.", "presidente", "sindaco", "assessore",
    "giudice", "magistrato", "cons.", "consigliere", "mar.", "maresciallo", "brig.", "brigadiere",
    "app.", "appuntato", "ag.", "agente", "isp.", "ispettore", "commissario", "cap.", "capitano",
    "col.", "colonnello", "gen.", "ten.", "tenente", "sergente", "mr", "mr.", "mrs", "mrs.", "ms.",
    "primario", "infermiere", "infermiera", "dr.ssa.", "ost.", "ostetrica", "prof.ri", "cancelliere",
    "cancelliera", "funzionario", "funzionaria", "ufficiale", "vigile", "rel.", "cons. rel.", "magg.", "mar. magg.",
    "amm.", "amm.re", "amm.ce",
    // Ranks of the police and the carabinieri, and their short forms: "App. Sc. Greco", "ag. sc. De Rossi".
    "ag. sc.", "app. sc.", "agente scelto", "appuntato scelto", "car.", "carabiniere", "car. sc.", "carabiniere scelto",
    "sovr.", "sovrintendente", "v. isp.", "vice ispettore", "isp. sup.", "vice brig.", "vicebrigadiere", "vice questore",
    "questore", "prefetto",
    // The salutation of letters and e-mails: "Gentile Mirko", "Gentili Rossi".
    "gentile", "gentili", "gentilissimi", "gentilissime"};

constexpr std::array kCues = {
    "sottoscritto", "sottoscritta", "sottoscritti", "paziente", "ricorrente", "resistente",
    "convenuto", "convenuta", "attore", "attrice", "imputato", "imputata", "indagato", "indagata",
    "defunto", "defunta", "erede", "figlio", "figlia", "marito", "moglie", "coniuge", "madre", "padre",
    "fratello", "sorella", "nonno", "nonna", "zio", "zia", "cugino", "cugina", "nipote", "tutore",
    "tutrice", "curatore", "assistito", "assistita", "dipendente", "lavoratore", "lavoratrice",
    "collega", "testimone", "teste", "querelante", "frate", "compagno", "compagna", "socio", "socia",
    "amministratore", "amministratrice", "legale rappresentante", "procuratore", "delegato",
    "delegata", "richiedente", "beneficiario", "beneficiaria", "intestatario", "intestataria",
    "titolare", "locatore", "locatrice", "conduttore", "conduttrice", "venditore", "venditrice",
    "acquirente", "committente", "mandante", "mandatario", "ospite", "utente", "signori", "coniugi", "medico", "dottoressa",
    // Everyday roles: "il meccanico Gianni", "la maestra Rinaldi".
    "maestro", "maestra", "insegnante", "docente", "allenatore", "allenatrice", "mister", "commercialista",
    "idraulico", "elettricista", "meccanico", "parroco", "portinaio", "portinaia", "vicino", "vicina",
    "cliente", "fidanzato", "fidanzata", "amico", "amica", "cognato", "cognata", "suocero", "suocera",
    "genero", "nuora", "dichiarante", "cedente", "cessionario", "referente", "responsabile", "titolare",
    "consulente", "collaboratore", "collaboratrice", "detenuto", "detenuta", "operaio", "operaia",
    "impiegato", "impiegata", "geometra", "tecnico", "badante", "infermiere", "vicino di casa",
    "famiglia", "nipotina", "nipotino", "bimba", "bimbo", "zii", "nonni", "fratellino", "sorellina",
    // What children call their parents, here and in the families from abroad: "mamma Rosa", "baba: dove sei?".
    "mamma", "papà", "babbo", "mami", "papi", "baba", "mama",
    // Plural roles before a list of surnames: "gli agenti Gasperoni e Muccioli".
    "agenti", "docenti", "insegnanti", "colleghi", "avvocati", "testimoni", "ispettori"};

// Words that name whoever follows, even by a word that is also an ordinary
// one: "un certo Martello", "si chiama Fortunato", "citofono Bruni".
constexpr std::array kNamingCues = {"certo", "certa", "citofono", "chiamato", "chiamata", "chiama", "chiamo",
                                    "chiami", "chiamano", "chiamava", "famiglia"};

// Words after which a capitalised word at a sentence's start is its subject:
// "Serena ha trovato casa", "Fiore è partito", "Caputo dice che...".
constexpr std::array kNameVerbs = {
    "ha", "hanno", "è", "era", "sarà", "sta", "stava", "dice", "diceva", "dice che", "ha detto", "aveva",
    "vuole", "voleva", "può", "deve", "viene", "arriva", "arriverà", "torna", "è tornato", "è tornata",
    "chiede", "chiama", "scrive", "mi", "ti", "ci", "vi", "si", "non", "ti aspetta",
    "ha scritto", "mi ha", "sa", "fa", "porta", "lavora", "abita", "vive", "parte", "passa"};

// Words after which a first name stands in lower case in chat: "sono dani",
// "ho parlato con enzo", "tutti da pippo".
constexpr std::array kChatCues = {"con", "da", "sono", "e", "a", "per", "chiedi", "dillo", "senti", "dì",
                                  "sentito", "visto", "chiama", "chiamo"};

// Fields of a form that hold a person's name: "COGNOME: ROSSI".
constexpr std::array kFormLabels = {"cognome", "nome", "cognome e nome", "nome e cognome", "nominativo",
                                    "dichiarante", "richiedente", "paziente", "assistito", "assistita",
                                    "intestatario", "intestataria", "cliente", "ospite", "acquirente",
                                    "destinatario", "mittente", "firmatario", "firmataria", "operatore",
                                    "operatrice", "incaricato", "incaricata"};

// Heads of organisation names. Most need a name after them ("Comune di
// Milano"); the complete ones are organisations by themselves.
struct OrgHead {
  const char* phrase;
  Flags flags;
};
constexpr Flags kHead = kOrgHead;
constexpr Flags kWhole = kOrgHead | kOrgComplete;
constexpr Flags kNumbered = kOrgHead | kOrgNumbered;
// A firm or venue named after its head ("Hotel Excelsior di Venezia"): a
// place or a person after "di" is where it is or whose it is, not its name.
constexpr Flags kVenue = kOrgHead | kNamedHead;
constexpr std::array kOrgHeads = {
    OrgHead{"tribunale", kHead}, OrgHead{"corte", kHead}, OrgHead{"procura", kHead},
    OrgHead{"prefettura", kHead}, OrgHead{"questura", kHead}, OrgHead{"giudice di pace", kHead},
    OrgHead{"consiglio", kHead}, OrgHead{"comune", kHead}, OrgHead{"provincia", kHead},
    OrgHead{"regione", kHead}, OrgHead{"municipio", kNumbered}, OrgHead{"ministero", kHead},
    OrgHead{"camera", kHead}, OrgHead{"agenzia", kHead}, OrgHead{"autorità", kHead},
    OrgHead{"garante", kHead}, OrgHead{"guardia", kHead}, OrgHead{"polizia", kHead},
    OrgHead{"vigili", kHead}, OrgHead{"carabinieri", kWhole}, OrgHead{"comando", kHead},
    OrgHead{"ordine", kHead},
    OrgHead{"università", kHead}, OrgHead{"politecnico", kWhole}, OrgHead{"istituto", kHead},
    OrgHead{"liceo", kHead}, OrgHead{"scuola", kHead}, OrgHead{"accademia", kHead},
    OrgHead{"conservatorio", kHead}, OrgHead{"ospedale", kVenue}, OrgHead{"policlinico", kVenue},
    OrgHead{"clinica", kVenue}, OrgHead{"casa di cura", kHead}, OrgHead{"azienda", kHead},
    OrgHead{"centro", kHead}, OrgHead{"laboratorio", kVenue}, OrgHead{"farmacia", kVenue},
    OrgHead{"fondazione", kHead}, OrgHead{"associazione", kHead}, OrgHead{"cooperativa", kHead},
    OrgHead{"consorzio", kHead}, OrgHead{"federazione", kHead}, OrgHead{"sindacato", kHead},
    OrgHead{"banca", kHead}, OrgHead{"banco", kHead}, OrgHead{"cassa", kHead},
    OrgHead{"poste", kHead}, OrgHead{"studio", kVenue}, OrgHead{"parrocchia", kVenue},
    OrgHead{"asl", kWhole | kOrgNumbered}, OrgHead{"asst", kWhole}, OrgHead{"ats", kNumbered},
    OrgHead{"ausl", kWhole | kOrgNumbered}, OrgHead{"usl", kWhole | kOrgNumbered},
    OrgHead{"asp", kNumbered}, OrgHead{"inps", kWhole}, OrgHead{"inail", kWhole},
    OrgHead{"tar", kWhole}, OrgHead{"aci", kWhole}, OrgHead{"arpa", kHead}, OrgHead{"caf", kHead},
    OrgHead{"cciaa", kWhole}, OrgHead{"consob", kWhole}, OrgHead{"ivass", kWhole},
    OrgHead{"equitalia", kWhole},
    // Firms named by their trade: "Hotel Bellavista", "Ristorante Da Gigi".
    OrgHead{"hotel", kVenue}, OrgHead{"albergo", kVenue}, OrgHead{"ristorante", kVenue},
    OrgHead{"trattoria", kVenue}, OrgHead{"osteria", kVenue}, OrgHead{"pizzeria", kVenue},
    OrgHead{"pasticceria", kVenue}, OrgHead{"gelateria", kVenue}, OrgHead{"bar", kVenue},
    OrgHead{"libreria", kVenue}, OrgHead{"museo", kVenue}, OrgHead{"palestra", kVenue},
    OrgHead{"officina", kVenue}, OrgHead{"officine", kVenue}, OrgHead{"autofficina", kVenue},
    OrgHead{"carrozzeria", kVenue}, OrgHead{"autocarrozzeria", kVenue}, OrgHead{"ottica", kVenue},
    OrgHead{"gioielleria", kVenue}, OrgHead{"tipografia", kVenue}, OrgHead{"condominio", kVenue},
    OrgHead{"pro loco", kHead}, OrgHead{"teatro", kVenue},
    OrgHead{"ente", kHead}, OrgHead{"unione", kHead}, OrgHead{"club", kVenue},
    OrgHead{"idraulica", kVenue}, OrgHead{"elettrodomestici", kVenue}, OrgHead{"autotrasporti", kVenue},
    OrgHead{"mobili", kVenue}, OrgHead{"immobiliare", kVenue}, OrgHead{"ceramiche", kVenue},
    OrgHead{"calzaturificio", kVenue}, OrgHead{"pulizie", kVenue}, OrgHead{"caseificio", kVenue},
    OrgHead{"cantina", kVenue}, OrgHead{"agriturismo", kVenue}, OrgHead{"supermercato", kVenue},
    OrgHead{"ferramenta", kVenue}, OrgHead{"lavanderia", kVenue}, OrgHead{"panificio", kVenue},
    OrgHead{"macelleria", kVenue}, OrgHead{"assicurazioni", kHead}, OrgHead{"edilizia", kVenue},
    OrgHead{"istituto comprensivo", kHead}, OrgHead{"asd", kVenue}, OrgHead{"polisportiva", kVenue},
    OrgHead{"caffè", kVenue}, OrgHead{"caffetteria", kVenue}, OrgHead{"enoteca", kVenue}, OrgHead{"birreria", kVenue},
    OrgHead{"profumeria", kVenue}, OrgHead{"erboristeria", kVenue}, OrgHead{"cartoleria", kVenue},
    OrgHead{"tabaccheria", kVenue}, OrgHead{"fioreria", kVenue}, OrgHead{"parafarmacia", kVenue},
    OrgHead{"salone", kVenue}, OrgHead{"boutique", kVenue}, OrgHead{"residence", kVenue}, OrgHead{"camping", kVenue},
    OrgHead{"villaggio", kVenue}, OrgHead{"stabilimento balneare", kVenue}, OrgHead{"bagni", kVenue},
    OrgHead{"lido", kVenue}, OrgHead{"discoteca", kVenue}, OrgHead{"cinema", kVenue}, OrgHead{"hostaria", kVenue},
    OrgHead{"b&b", kVenue}, OrgHead{"bed and breakfast", kVenue}, OrgHead{"autosalone", kVenue},
    OrgHead{"concessionaria", kVenue}, OrgHead{"studio legale", kVenue}, OrgHead{"studio medico", kVenue},
    OrgHead{"studio dentistico", kVenue}, OrgHead{"studio notarile", kVenue}, OrgHead{"studio tecnico", kVenue},
    OrgHead{"ispettorato", kHead}, OrgHead{"arma", kHead}, OrgHead{"esercito", kHead},
    OrgHead{"aeronautica", kHead}, OrgHead{"ferrovie", kHead}, OrgHead{"cup", kWhole}};

// Words that end a firm's name as a legal form does: "Fratelli Rossi
// Arredamenti", "Brambilla & Figli".
constexpr std::array kTradeWords = {
    "arredamenti", "costruzioni", "impianti", "trasporti", "autotrasporti", "figli", "associati",
    "serramenti", "infissi", "elettronica", "informatica", "group", "holding", "consulting",
    "engineering", "logistica", "immobiliare", "edilizia", "ceramiche", "traslochi", "autoricambi",
    "ricambi", "assicurazioni"};

constexpr std::array kGreetings = {
    "ciao", "ehi", "hey", "ehilà", "salve", "buongiorno", "buonasera", "buonanotte", "caro", "cara",
    "carissimo", "carissima", "grazie", "auguri", "tesoro", "amore", "bravo", "brava", "oi", "ohi", "uè", "ue",
    "hi", "hello"};

// Province codes, a province when written in brackets: "Faenza (RA)".
constexpr std::array kProvinceCodes = {
    "ag", "al", "an", "ao", "ap", "aq", "ar", "at", "av", "ba", "bg", "bi", "bl", "bn", "bo", "br", "bs",
    "bt", "bz", "ca", "cb", "ce", "ch", "cl", "cn", "co", "cr", "cs", "ct", "cz", "en", "fc", "fe", "fg",
    "fi", "fm", "fr", "ge", "go", "gr", "im", "is", "kr", "lc", "le", "li", "lo", "lt", "lu", "mb", "mc",
    "me", "mi", "mn", "mo", "ms", "mt", "na", "no", "nu", "or", "pa", "pc", "pd", "pe", "pg", "pi", "pn",
    "po", "pr", "pt", "pu", "pv", "pz", "ra", "rc", "re", "rg", "ri", "rm", "rn", "ro", "sa", "si", "so",
    "sp", "sr", "ss", "su", "sv", "ta", "te", "tn", "to", "tp", "tr", "ts", "tv", "ud", "va", "vb", "vc",
    "ve", "vi", "vr", "vt", "vv"};

constexpr std::array kCompanyForms = {
    "s.p.a.", "s.p.a", "spa", "s.r.l.", "s.r.l", "srl", "s.r.l.s.", "s.r.l.s", "srls", "s.n.c.",
    "s.n.c", "snc", "s.a.s.", "s.a.s", "sas", "s.s.", "s.c.", "s.c.a r.l.", "s.c.a.r.l.", "s.c.ar.l.",
    "scarl", "s.c.r.l.", "scrl", "s.c.p.a.", "scpa", "s.a.p.a.", "sapa", "soc. coop.", "soc.coop.",
    "onlus", "s.a.", "ltd", "ltd.", "inc.", "gmbh", "s.e.", "sagl"};

constexpr std::array kStreets = {
    "via", "viale", "v.le", "piazza", "p.za", "p.zza", "piazzale", "p.le", "piazzetta", "corso",
    "c.so", "largo", "vicolo", "vico", "strada", "str.", "stradone", "contrada", "c.da", "località",
    "loc.", "frazione", "fraz.", "borgata", "lungomare", "lungotevere", "lungarno", "salita",
    "discesa", "galleria", "calle", "traversa", "circonvallazione", "rione", "viottolo", "rampa",
    "calata", "contrà", "rue", "avenue", "zona industriale", "zona artigianale", "strada statale", "strada provinciale",
    "strada regionale", "strada comunale"};

constexpr std::array kParticles = {"de", "di", "del", "della", "dello", "dei", "degli", "delle",
                                   "da", "dal", "dalla", "dalle", "dai", "lo", "la", "li", "d",
                                   "dell", "van", "von", "der", "den", "du", "mac", "mc", "el",
                                   "al", "ben", "bin", "abu", "dos", "das", "dela", "delos", "ibn", "ait"};

constexpr std::array kConnectors = {"di", "del", "della", "dello", "dei", "degli", "delle", "d",
                                    "dell", "e", "ed", "per", "in", "&", "and"};
constexpr std::array kArticles = {"il", "lo", "la", "l", "i", "gli", "le"};

constexpr std::array kPlacePrepositions = {"a", "ad", "di", "da", "in", "presso", "per", "verso",
                                           "tra", "fra"};
constexpr std::array kStrongPrepositions = {"a", "ad", "in", "presso"};
constexpr std::array kSaints = {"san", "santa", "santo", "sant", "s.", "ss."};

// First words of towns' names that are no short form of one: generic heads
// shared by many towns, and ordinary words.
constexpr std::array kNotShortForms = {
    "castel", "castello", "villa", "borgo", "monte", "torre", "porto", "ponte", "rocca", "colle", "casal", "pieve",
    "serra", "valle", "isola", "isole", "bagni", "bagno", "marina", "terme", "ronco", "rio", "fonte", "lido",
    "poggio", "vico", "sesto", "campo", "campi", "canal", "cancello", "cappelle", "mercato", "fiume", "forno",
    "golfo", "lama", "las", "lu", "cava", "tocco", "muro", "dosso", "cella", "certosa", "concordia", "contessa",
    "guarda", "limone", "mola", "sella", "palo", "incisa", "olmo", "stagno", "taglio", "volta", "zero", "quattro",
    "alluvioni", "angolo", "baia", "calice", "canonica", "cardano", "corno", "corna", "fratta", "fratte",
    "inverso", "molino", "molini", "molina", "pian", "piane", "portico", "ripa", "ripe", "sali", "salice",
    "sesta", "spino", "sorbo", "ville", "varco", "velo", "pesco", "pertica", "ospitale", "orco", "altopiano",
    "domus", "gera", "gerre", "crocetta", "cornale", "favale", "vigo", "tora", "bastia", "bastida", "briga",
    "campione", "canneto", "castiglion", "pozzo", "pozzol", "pozzolo", "montano", "campello", "vignale",
    "vignole", "villetta", "scaletta", "tavernola", "tavernole", "valera", "vallio", "mezzane", "moso", "muro"};

}  // namespace

const Lexicon& Lexicon::instance() {
  static const Lexicon lexicon;
  return lexicon;
}

std::uint32_t Lexicon::intern(std::string_view key) {
  const auto it = words_.find(key);
  if (it != words_.end()) return it->second;
  // A word's id is the node of its one-token phrase.
  const auto id = static_cast<std::uint32_t>(nodes_.size());
  nodes_.emplace_back();
  words_.emplace(std::string(key), id);
  return id;
}

void Lexicon::add(std::string_view phrase, Flags flags) {
  const Tokens tokens = tokenise(phrase);
  if (tokens.list.empty() || tokens.list.size() > kMaxPhraseTokens) return;
  for (std::size_t i = 1; i < tokens.list.size(); ++i) {
    if (tokens.list[i].gap_before == Gap::Break) return;  // list lines hold no line breaks
  }
  std::uint32_t node = intern(tokens.key(0));
  std::uint32_t place_case = 0;
  std::uint32_t upper_case = 0;
  for (std::size_t i = 0; i < tokens.list.size(); ++i) {
    const Token& t = tokens.list[i];
    if (i > 0) {
      const std::uint32_t word = intern(tokens.key(i));
      const std::uint64_t edge = edge_key(node, word, t.gap_before == Gap::Space);
      nodes_[node].continues = true;
      const auto it = edges_.find(edge);
      if (it != edges_.end()) {
        node = it->second;
      } else {
        const auto child = static_cast<std::uint32_t>(nodes_.size());
        nodes_.emplace_back();
        edges_.emplace(edge, child);
        node = child;
      }
    }
    if (t.kind == TokenKind::Word && (t.shape == Shape::Capitalised || t.shape == Shape::Upper)) {
      place_case |= 1u << i;
    }
    if (t.kind == TokenKind::Word && t.shape == Shape::Upper) upper_case |= 1u << i;
  }
  Node& n = nodes_[node];
  n.terminal = true;
  const bool listed_org = (n.entry.flags & kKnownOrg) != 0;
  n.entry.flags |= flags;
  if (flags & (kMunicipality | kKnownOrg)) n.entry.place_case |= place_case;
  // An organisation listed both as "Avis" and "AVIS" needs no capitals.
  if (flags & kKnownOrg) {
    n.entry.upper_case = listed_org ? (n.entry.upper_case & upper_case) : upper_case;
  }
}

Lexicon::Lexicon() {
  auto add_list = [this](const auto& list, Flags flags) {
    for (const auto& phrase : list) add(phrase, flags);
  };
  add_list(lists::first_names, kFirstName);
  add_list(lists::first_names_extra, kFirstName);
  add_list(lists::surnames, kSurname);
  add_list(lists::municipalities, kMunicipality);
  add_list(lists::major_municipalities, kMunicipality | kMajorPlace);
  add_list(lists::regions_provinces, kMunicipality | kMajorPlace);
  add_list(lists::places_extra, kMunicipality | kMajorPlace);
  add_list(lists::countries, kMunicipality | kMajorPlace);
  add_list(lists::places_abroad, kMunicipality | kMajorPlace);
  add_list(lists::nicknames, kFirstName);
  add_list(lists::organisations, kKnownOrg);
  add_list(lists::function_words, kFunction);
  add_list(lists::common_words, kCommon);
  add_list(lists::never_words, kNever);
  add_list(lists::role_words, kRole);
  add_list(kTitles, kTitle);
  add_list(kCues, kCue);
  for (const auto& head : kOrgHeads) add(head.phrase, head.flags);
  add_list(kCompanyForms, kCompanyForm);
  add_list(kStreets, kStreet);
  add_list(kLandmarks, kStreet);
  add_list(kParticles, kParticle);
  add_list(kConnectors, kConnector);
  add_list(kArticles, kArticle);
  add_list(kPlacePrepositions, kPlacePreposition);
  add_list(kStrongPrepositions, kStrongPreposition);
  add_list(kSaints, kSaint);
  add_list(kTradeWords, kTradeWord);
  add_list(kGreetings, kGreeting);
  add_list(kProvinceCodes, kProvinceCode);
  add_list(kFormLabels, kFormLabel);
  add_list(kNameVerbs, kNameVerb);
  add_list(kNamingCues, kCue | kNamingCue);
  add_list(kChatCues, kChatCue);
  add_list(lists::italian_words, kWord);
  add_list(lists::surnames_extra, kSurname);
  add_list(lists::surnames_first, kSurname | kSurnameFirst);
  add_list(lists::name_words, kLowerWord);
  add_short_forms();
}

void Lexicon::add_short_forms() {
  // Towns are called by their first word ("Ascoli" for Ascoli Piceno,
  // "Cinisello" for Cinisello Balsamo) when that word is no other name or word.
  std::unordered_map<std::string, std::pair<std::string, int>> firsts;
  for (const auto& phrase : lists::municipalities) {
    const std::string_view text(phrase);
    const Tokens tokens = tokenise(text);
    if (tokens.list.size() < 2 || tokens.list[1].gap_before != Gap::Space || tokens.list[0].kind != TokenKind::Word) {
      continue;
    }
    auto& [written, count] = firsts[std::string(tokens.key(0))];
    written = std::string(text.substr(tokens.list[0].start, tokens.list[0].end - tokens.list[0].start));
    ++count;
  }
  for (const auto& [key, first] : firsts) {
    if (first.second > 6 || entry(word_id(key)) != nullptr) continue;
    bool excluded = false;
    for (const std::string_view word : kNotShortForms) excluded = excluded || key == word;
    if (!excluded) add(first.first, kMunicipality | kShortForm);
  }
}

}  // namespace zandrelo::ner_sidecar
