#include "lexicon_builder.hpp"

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
    "cancelliera", "funzionario", "funzionaria", "ufficiale", "vigile", "rel.", "cons. rel.", "magg.", "mar. magg.", "ingg.", "proff.",
    "amm.", "amm.re", "amm.ce", "vicesindaco", "vice sindaco", "vicepresidente", "vice presidente",
    // Ranks of the police and the carabinieri, and their short forms: "App. Sc. Greco", "ag. sc. De Rossi".
    "ag. sc.", "app. sc.", "agente scelto", "appuntato scelto", "car.", "carabiniere", "car. sc.", "carabiniere scelto",
    "sovr.", "sovrintendente", "v. isp.", "vice ispettore", "isp. sup.", "vice brig.", "vicebrigadiere", "vice questore",
    "questore", "prefetto",
    // Courtesy titles of other languages, in bookings, invoices and letters from abroad: "Herr Maximilian Weber".
    "herr", "frau", "monsieur", "madame", "mme", "mme.", "mlle", "señor", "señora", "sr.", "sra.", "srta.",
    "senhor", "senhora", "doamna", "domnul", "dna", "dl.", "doña",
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
    "agenti", "docenti", "insegnanti", "colleghi", "avvocati", "testimoni", "ispettori",
    // ... and before the members of a board or an assembly: "i Consiglieri Franco Dal Molin e Rosa Pozzan".
    "consiglieri", "assessori", "revisori", "sindaci revisori", "soci", "membri", "eredi"};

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
                                    "operatrice", "incaricato", "incaricata",
                                    // Parties of policies, fines, deeds and school forms: "CONTRAENTE: BERTOLA FRANCESCA".
                                    "contraente", "assicurato", "assicurata", "proprietario", "proprietaria",
                                    "conducente", "trasgressore", "genitore", "alunno", "alunna", "candidato",
                                    "candidata", "valutatore", "valutatrice"};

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
// A head that with ordinary words only names a kind of body, not one:
// "Consiglio Direttivo", "Scuola Primaria", "Ordine del Giorno".
constexpr Flags kKind = kOrgHead | kKindHead;
// A venue that is a public institution: with ordinary words only, its town
// is part of its name ("Ospedale Civile di Legnano", "Teatro Comunale di Ferrara").
constexpr Flags kPublicVenue = kVenue | kInstitution;
// Goods that name a firm only with a name of its own: "Calzature Ferrante".
constexpr Flags kTrade = kVenue | kKindHead;
// Bodies that other offices belong to or sit at: "Servizi Sociali del Comune
// di Ravenna", "Procura della Repubblica presso il Tribunale di Cagliari".
constexpr Flags kSeat = kOrgHead | kTerritorialHead;
// An agency or branch of a firm: "Agenzia Tecnocasa" is Tecnocasa, "Agenzia
// di Asti" a place, "Agenzia Immobiliare Rialto Case" the whole.
constexpr Flags kBranch = kOrgHead | kKindHead | kBranchHead;
// A plain array: deducing a std::array over this many entries passes clang's
// limit on template nesting.
constexpr OrgHead kOrgHeads[] = {
    OrgHead{"tribunale", kSeat}, OrgHead{"corte", kSeat}, OrgHead{"procura", kHead},
    OrgHead{"prefettura", kHead}, OrgHead{"questura", kHead}, OrgHead{"giudice di pace", kSeat},
    OrgHead{"consiglio", kKind}, OrgHead{"comune", kSeat}, OrgHead{"provincia", kSeat},
    OrgHead{"regione", kSeat}, OrgHead{"municipio", kNumbered}, OrgHead{"ministero", kHead},
    OrgHead{"camera", kHead}, OrgHead{"agenzia", kBranch}, OrgHead{"filiale", kBranch}, OrgHead{"succursale", kBranch},
    OrgHead{"ufficio", kKind | kOfficeHead}, OrgHead{"società", kKind},
    OrgHead{"motorizzazione", kHead}, OrgHead{"stazione carabinieri", kHead},
    OrgHead{"servizi sociali", kKind | kOfficeHead}, OrgHead{"servizio sociale", kKind | kOfficeHead},
    OrgHead{"dipartimento", kKind}, OrgHead{"autorità", kKind},
    OrgHead{"garante", kHead}, OrgHead{"guardia", kSeat}, OrgHead{"polizia", kHead},
    OrgHead{"vigili", kSeat}, OrgHead{"carabinieri", kWhole | kTerritorialHead}, OrgHead{"comando", kKind},
    OrgHead{"ordine", kKind},
    OrgHead{"università", kHead}, OrgHead{"politecnico", kWhole}, OrgHead{"istituto", kKind},
    OrgHead{"liceo", kKind}, OrgHead{"scuola", kKind}, OrgHead{"accademia", kHead},
    OrgHead{"conservatorio", kHead}, OrgHead{"ospedale", kPublicVenue}, OrgHead{"policlinico", kPublicVenue},
    OrgHead{"clinica", kVenue}, OrgHead{"casa di cura", kHead}, OrgHead{"azienda", kKind},
    OrgHead{"centro", kKind}, OrgHead{"laboratorio", kVenue}, OrgHead{"farmacia", kVenue},
    OrgHead{"fondazione", kHead}, OrgHead{"associazione", kHead}, OrgHead{"cooperativa", kKind},
    OrgHead{"consorzio", kHead}, OrgHead{"federazione", kHead}, OrgHead{"sindacato", kHead},
    OrgHead{"banca", kHead}, OrgHead{"banco", kHead}, OrgHead{"cassa", kKind},
    OrgHead{"poste", kHead}, OrgHead{"studio", kVenue}, OrgHead{"parrocchia", kVenue},
    OrgHead{"asl", kWhole | kOrgNumbered}, OrgHead{"asst", kWhole}, OrgHead{"ats", kNumbered},
    OrgHead{"ausl", kWhole | kOrgNumbered}, OrgHead{"usl", kWhole | kOrgNumbered}, OrgHead{"ulss", kWhole | kOrgNumbered},
    OrgHead{"asp", kNumbered}, OrgHead{"inps", kWhole}, OrgHead{"inail", kWhole},
    OrgHead{"tar", kWhole}, OrgHead{"aci", kWhole}, OrgHead{"arpa", kHead}, OrgHead{"caf", kHead},
    OrgHead{"cciaa", kWhole}, OrgHead{"consob", kWhole}, OrgHead{"ivass", kWhole},
    OrgHead{"equitalia", kWhole},
    // Health units (ULSS is with the USL above) and public housing bodies of the regions: "ATER di Treviso".
    OrgHead{"aulss", kWhole | kOrgNumbered}, OrgHead{"ast", kNumbered},
    OrgHead{"ater", kWhole}, OrgHead{"aler", kWhole}, OrgHead{"iacp", kWhole},
    // Firms named by their trade: "Hotel Bellavista", "Ristorante Da Gigi".
    OrgHead{"hotel", kVenue}, OrgHead{"albergo", kVenue}, OrgHead{"ristorante", kVenue},
    OrgHead{"trattoria", kVenue}, OrgHead{"osteria", kVenue}, OrgHead{"pizzeria", kVenue},
    OrgHead{"pasticceria", kVenue}, OrgHead{"gelateria", kVenue}, OrgHead{"bar", kVenue},
    OrgHead{"libreria", kVenue}, OrgHead{"museo", kPublicVenue}, OrgHead{"palestra", kVenue},
    OrgHead{"officina", kVenue}, OrgHead{"officine", kVenue}, OrgHead{"autofficina", kVenue},
    OrgHead{"carrozzeria", kVenue}, OrgHead{"autocarrozzeria", kVenue}, OrgHead{"ottica", kVenue},
    OrgHead{"gioielleria", kVenue}, OrgHead{"tipografia", kVenue}, OrgHead{"condominio", kVenue}, OrgHead{"supercondominio", kVenue},
    OrgHead{"pro loco", kHead}, OrgHead{"teatro", kPublicVenue},
    OrgHead{"ente", kHead}, OrgHead{"unione", kHead}, OrgHead{"club", kVenue},
    OrgHead{"idraulica", kVenue}, OrgHead{"autotrasporti", kVenue},
    OrgHead{"mobili", kTrade}, OrgHead{"immobiliare", kVenue}, OrgHead{"ceramiche", kTrade},
    OrgHead{"calzaturificio", kVenue}, OrgHead{"pulizie", kTrade}, OrgHead{"caseificio", kVenue},
    OrgHead{"cantina", kTrade}, OrgHead{"agriturismo", kVenue}, OrgHead{"supermercato", kVenue},
    OrgHead{"ferramenta", kVenue}, OrgHead{"lavanderia", kVenue}, OrgHead{"panificio", kVenue},
    OrgHead{"macelleria", kVenue}, OrgHead{"assicurazioni", kHead}, OrgHead{"edilizia", kTrade},
    OrgHead{"istituto comprensivo", kHead}, OrgHead{"asd", kVenue}, OrgHead{"polisportiva", kVenue},
    OrgHead{"caffè", kVenue}, OrgHead{"caffetteria", kVenue}, OrgHead{"enoteca", kVenue}, OrgHead{"birreria", kVenue},
    OrgHead{"profumeria", kVenue}, OrgHead{"erboristeria", kVenue}, OrgHead{"cartoleria", kVenue},
    OrgHead{"tabaccheria", kVenue}, OrgHead{"fioreria", kVenue}, OrgHead{"parafarmacia", kVenue},
    OrgHead{"salone", kVenue}, OrgHead{"boutique", kVenue}, OrgHead{"residence", kVenue}, OrgHead{"camping", kVenue},
    OrgHead{"villaggio", kVenue}, OrgHead{"stabilimento balneare", kVenue}, OrgHead{"bagni", kVenue}, OrgHead{"bagno", kVenue},
    OrgHead{"lido", kVenue}, OrgHead{"discoteca", kVenue}, OrgHead{"cinema", kVenue}, OrgHead{"hostaria", kVenue},
    OrgHead{"b&b", kVenue}, OrgHead{"bed and breakfast", kVenue}, OrgHead{"autosalone", kVenue},
    OrgHead{"concessionaria", kVenue}, OrgHead{"studio legale", kVenue}, OrgHead{"studio medico", kVenue},
    OrgHead{"studio dentistico", kVenue}, OrgHead{"studio notarile", kVenue}, OrgHead{"studio tecnico", kVenue},
    OrgHead{"ispettorato", kKind}, OrgHead{"arma", kHead}, OrgHead{"esercito", kHead},
    OrgHead{"aeronautica", kHead}, OrgHead{"ferrovie", kHead}, OrgHead{"cup", kWhole},
    // Schools by their acronyms, their town apart: "ITIS Enrico Fermi di Carpi".
    OrgHead{"iti", kKind | kNamedHead}, OrgHead{"itis", kKind | kNamedHead}, OrgHead{"itc", kKind | kNamedHead}, OrgHead{"itg", kKind | kNamedHead},
    OrgHead{"ipsia", kKind | kNamedHead}, OrgHead{"ipssar", kKind | kNamedHead}, OrgHead{"ipsar", kKind | kNamedHead}, OrgHead{"iis", kKind | kNamedHead},
    OrgHead{"i.i.s.", kKind | kNamedHead}, OrgHead{"isis", kKind | kNamedHead}, OrgHead{"i.c.", kKind | kNamedHead}, OrgHead{"ic", kKind | kNamedHead},
    OrgHead{"cpia", kKind | kNamedHead}, OrgHead{"a.s.d.", kVenue}, OrgHead{"s.s.d.", kVenue}, OrgHead{"ssd", kVenue},
    OrgHead{"circolo", kVenue}, OrgHead{"biblioteca", kPublicVenue}, OrgHead{"pinacoteca", kPublicVenue},
    OrgHead{"poliambulatorio", kVenue}, OrgHead{"autoscuola", kVenue},
    OrgHead{"salumeria", kVenue}, OrgHead{"rosticceria", kVenue}, OrgHead{"gastronomia", kVenue},
    OrgHead{"forno", kVenue}, OrgHead{"frantoio", kVenue}, OrgHead{"latteria", kVenue},
    OrgHead{"dolceria", kVenue}, OrgHead{"pescheria", kVenue}, OrgHead{"merceria", kVenue},
    OrgHead{"sartoria", kVenue}, OrgHead{"tintoria", kVenue}, OrgHead{"vivaio", kVenue},
    OrgHead{"falegnameria", kVenue}, OrgHead{"vetreria", kVenue}, OrgHead{"autolavaggio", kVenue},
    OrgHead{"elettrauto", kVenue}, OrgHead{"colorificio", kVenue}, OrgHead{"paninoteca", kVenue},
    OrgHead{"piadineria", kVenue}, OrgHead{"locanda", kVenue}, OrgHead{"taverna", kVenue},
    OrgHead{"masseria", kVenue}, OrgHead{"tenuta", kTrade}, OrgHead{"bottega", kVenue},
    OrgHead{"emporio", kVenue}, OrgHead{"bazar", kVenue}, OrgHead{"valigeria", kVenue},
    OrgHead{"pelletteria", kVenue}, OrgHead{"calzoleria", kVenue}, OrgHead{"orologeria", kVenue},
    OrgHead{"oreficeria", kVenue}, OrgHead{"drogheria", kVenue}, OrgHead{"norcineria", kVenue},
    OrgHead{"friggitoria", kVenue}, OrgHead{"cremeria", kVenue}, OrgHead{"yogurteria", kVenue},
    OrgHead{"spaghetteria", kVenue}, OrgHead{"braceria", kVenue}, OrgHead{"steakhouse", kVenue},
    OrgHead{"pub", kVenue}, OrgHead{"bistrot", kVenue}, OrgHead{"agenzia viaggi", kVenue},
    OrgHead{"autonoleggio", kVenue}, OrgHead{"mobilificio", kVenue}, OrgHead{"maglificio", kVenue},
    OrgHead{"lanificio", kVenue}, OrgHead{"oleificio", kVenue}, OrgHead{"pastificio", kVenue},
    OrgHead{"salumificio", kVenue}, OrgHead{"biscottificio", kVenue}, OrgHead{"cementificio", kVenue},
    OrgHead{"mangimificio", kVenue}, OrgHead{"scatolificio", kVenue}, OrgHead{"tipolitografia", kVenue},
    OrgHead{"termoidraulica", kVenue}, OrgHead{"idrotermica", kVenue}, OrgHead{"elettroforniture", kVenue},
    // Firms named by their goods, with a name of their own after them:
    // "Calzature Ferrante", "Tessuti Ercolani", "Serramenti Brianzoli".
    OrgHead{"calzature", kTrade}, OrgHead{"tessuti", kTrade}, OrgHead{"serramenti", kTrade},
    OrgHead{"infissi", kTrade}, OrgHead{"arredamenti", kTrade}, OrgHead{"edizioni", kTrade},
    OrgHead{"forniture", kTrade}, OrgHead{"serrature", kTrade}, OrgHead{"vernici", kTrade},
    OrgHead{"pavimenti", kTrade}, OrgHead{"ricambi", kTrade}, OrgHead{"autoricambi", kTrade},
    OrgHead{"costruzioni", kTrade}, OrgHead{"impianti", kTrade}, OrgHead{"trasporti", kTrade},
    OrgHead{"traslochi", kTrade}, OrgHead{"coperture", kTrade}, OrgHead{"abbigliamento", kTrade},
    OrgHead{"materassi", kTrade}, OrgHead{"elettrodomestici", kTrade}, OrgHead{"articoli", kTrade},
    OrgHead{"parquet", kTrade}, OrgHead{"pratiche auto", kTrade}, OrgHead{"onoranze funebri", kTrade},
    OrgHead{"cartiera", kVenue}, OrgHead{"distilleria", kVenue}, OrgHead{"acetaia", kVenue},
    OrgHead{"grand hotel", kVenue}, OrgHead{"park hotel", kVenue}, OrgHead{"hair studio", kVenue},
    OrgHead{"beauty center", kVenue}, OrgHead{"centro estetico", kVenue}, OrgHead{"wine bar", kVenue},
    OrgHead{"sushi", kVenue}, OrgHead{"sushi bar", kVenue}, OrgHead{"fitness club", kVenue},
    OrgHead{"bocciofila", kVenue}, OrgHead{"lounge bar", kVenue}, OrgHead{"cocktail bar", kVenue},
    // More trades, workshops, shops and lodgings named after their head: "Autoservizi Cavallini",
    // "Pneumatici Sgarbossa", "Rifugio Fedaia", "Vineria del Sasso", "Ditta Bianchi".
    OrgHead{"autoservizi", kVenue}, OrgHead{"acconciature", kTrade}, OrgHead{"cicli", kTrade},
    OrgHead{"pneumatici", kTrade}, OrgHead{"gommista", kVenue}, OrgHead{"carni", kTrade},
    OrgHead{"pirotecnica", kVenue}, OrgHead{"garage", kVenue}, OrgHead{"autorimessa", kVenue},
    OrgHead{"rifugio", kVenue}, OrgHead{"vineria", kVenue}, OrgHead{"lavasecco", kVenue},
    OrgHead{"casa vacanze", kVenue}, OrgHead{"parking", kVenue}, OrgHead{"podere", kVenue},
    OrgHead{"birrificio", kVenue}, OrgHead{"ambulatorio veterinario", kVenue},
    OrgHead{"clinica veterinaria", kVenue}, OrgHead{"asilo nido", kVenue}, OrgHead{"rsa", kVenue},
    OrgHead{"autodemolizioni", kVenue}, OrgHead{"noleggio", kTrade}, OrgHead{"ricevitoria", kVenue},
    OrgHead{"fioraio", kVenue}, OrgHead{"fiorista", kVenue}, OrgHead{"parrucchiere", kVenue},
    OrgHead{"parrucchiera", kVenue}, OrgHead{"barbiere", kVenue}, OrgHead{"copisteria", kVenue},
    OrgHead{"cartolibreria", kVenue}, OrgHead{"edicola", kVenue}, OrgHead{"ortofrutta", kVenue},
    OrgHead{"alimentari", kTrade}, OrgHead{"minimarket", kVenue}, OrgHead{"ipermercato", kVenue},
    OrgHead{"casalinghi", kTrade}, OrgHead{"studio fotografico", kVenue},
    OrgHead{"serigrafia", kVenue}, OrgHead{"scuola guida", kVenue}, OrgHead{"piscina", kVenue},
    OrgHead{"maneggio", kVenue}, OrgHead{"ostello", kVenue}, OrgHead{"affittacamere", kVenue},
    OrgHead{"fattoria", kVenue}, OrgHead{"torrefazione", kVenue}, OrgHead{"panetteria", kVenue},
    OrgHead{"cioccolateria", kVenue}, OrgHead{"confetteria", kVenue}, OrgHead{"creperia", kVenue},
    OrgHead{"hamburgeria", kVenue}, OrgHead{"ludoteca", kVenue}, OrgHead{"ditta", kTrade},
    OrgHead{"impresa", kTrade}, OrgHead{"impresa edile", kTrade}, OrgHead{"centro sportivo", kVenue},
    OrgHead{"lavanderia self service", kVenue}, OrgHead{"pompe funebri", kTrade}, OrgHead{"autofficina meccanica", kVenue},
    OrgHead{"officina meccanica", kVenue}, OrgHead{"elettricità", kTrade}, OrgHead{"idraulico", kVenue},
    // Works and makers named in the plural, with a name of their own after them: "Cantine del
    // Notaio", "Fonderie Pisano", "Laboratori Farmaceutici Dottor Ciccarelli", "Industrie Tessili Comasche".
    OrgHead{"cantine", kTrade}, OrgHead{"fonderie", kTrade}, OrgHead{"acciaierie", kTrade},
    OrgHead{"cartiere", kTrade}, OrgHead{"distillerie", kTrade}, OrgHead{"laboratori", kTrade},
    OrgHead{"manifatture", kTrade}, OrgHead{"industrie", kTrade}, OrgHead{"officine meccaniche", kTrade},
    // Media, associations and police units named after their head: "Radio Arancia", "Gazzetta di
    // Parma", "Pubblica Assistenza Croce Verde", "Radio Taxi 3570", "Squadra Mobile".
    OrgHead{"radio", kVenue}, OrgHead{"radio taxi", kVenue | kOrgComplete | kOrgNumbered}, OrgHead{"gazzetta", kHead},
    OrgHead{"giornale", kHead}, OrgHead{"pubblica assistenza", kHead}, OrgHead{"confraternita", kHead},
    OrgHead{"squadra mobile", kWhole}, OrgHead{"casa di riposo", kHead},
    OrgHead{"soprintendenza", kHead}, OrgHead{"capitaneria", kHead},
    OrgHead{"municipalità", kNumbered}, OrgHead{"circoscrizione", kNumbered},
    // Public offices and services by their full names: "Tenenza della Guardia di Finanza di
    // Gallipoli", "Consolato Generale d'Italia", "Città Metropolitana di Genova".
    OrgHead{"tenenza", kHead}, OrgHead{"commissariato", kHead}, OrgHead{"consolato", kHead},
    OrgHead{"consolato generale", kHead}, OrgHead{"ambasciata", kHead}, OrgHead{"collegio", kKind},
    OrgHead{"città metropolitana", kSeat}, OrgHead{"servizio sanitario", kHead}, OrgHead{"comitato", kKind},
    OrgHead{"compagnia", kKind}, OrgHead{"banda", kKind},
    OrgHead{"irccs", kHead}, OrgHead{"i.r.c.c.s.", kHead}, OrgHead{"aorn", kHead}, OrgHead{"a.o.r.n.", kHead},
    OrgHead{"aou", kHead}, OrgHead{"a.o.u.", kHead}, OrgHead{"asugi", kWhole}, OrgHead{"areu", kNumbered},
    // A document's power of attorney is no office: "PROCURA SPECIALE".
    OrgHead{"procura speciale", kKind}, OrgHead{"procura alle liti", kKind}, OrgHead{"procura generale", kKind},
    // A town's police by its kind names none alone: "il Comandante della Polizia Locale",
    // "COMUNE DI FIRENZE – CORPO POLIZIA MUNICIPALE"; "Polizia Locale di Treviso" is one.
    OrgHead{"polizia locale", kSeat}, OrgHead{"polizia municipale", kSeat}, OrgHead{"polizia comunale", kSeat},
    OrgHead{"vigili urbani", kSeat},
    // Choirs, oratories and seminaries name one with a name of their own: "Corale San Gregorio Magno",
    // "Oratorio San Filippo Neri"; "il Coro Polifonico" alone is a kind. A hospital's unit, a botanic
    // garden and the Alpini's local group are bodies with their name or town: "Presidio Ospedaliero di
    // Chieti", "Orto Botanico di Roma", "Gruppo Alpini di Tolmezzo".
    OrgHead{"coro", kKind}, OrgHead{"corale", kKind}, OrgHead{"oratorio", kKind}, OrgHead{"seminario", kKind},
    OrgHead{"presidio ospedaliero", kHead}, OrgHead{"orto botanico", kHead}, OrgHead{"gruppo alpini", kHead},
    OrgHead{"proloco", kHead},
    // Works named by their trade and a name of their own: "Tessitura Monti", "Riseria Bellato",
    // "Cartotecnica Emiliana", "Fonderia Rossi"; with ordinary words only they name the trade.
    OrgHead{"tessitura", kTrade}, OrgHead{"riseria", kTrade}, OrgHead{"cartotecnica", kTrade},
    OrgHead{"filatura", kTrade}, OrgHead{"conceria", kTrade}, OrgHead{"fonderia", kTrade},
    OrgHead{"acciaieria", kTrade}, OrgHead{"segheria", kTrade}, OrgHead{"legatoria", kTrade},
    // Units, groups, mediation bodies and abbreviated heads of letters and forms: "Nucleo Ispettorato del Lavoro",
    // "Gruppo Orafo Dalla Valle", "Gruppo di Acquisto Solidale Vicenza Est",
    // "Organismo di Mediazione Forense di Lucca", "Trib. Vicenza",
    // "Credito Cooperativo Romagnolo"; "Organismo di Vigilanza", "Nucleo Edilizia", "Gruppo di Lavoro" name a kind.
    // Each region's communications committee by its region: "Corecom Basilicata", "CO.RE.COM. LAZIO".
    OrgHead{"corecom", kHead}, OrgHead{"co.re.com.", kHead},
    OrgHead{"nucleo", kKind}, OrgHead{"gruppo", kKind}, OrgHead{"organismo", kKind}, OrgHead{"trib.", kSeat},
    OrgHead{"credito cooperativo", kKind},
    // Schools and clinics by their kind and a name of their own, in chat too: "scuola media don milani",
    // "centro medico santagostino"; "la Scuola Media Statale" is a kind.
    OrgHead{"scuola media", kKind | kNamedHead}, OrgHead{"scuola elementare", kKind | kNamedHead},
    OrgHead{"centro medico", kKind | kNamedHead}, OrgHead{"centro yoga", kVenue},
    // Farmers' cooperatives named by their town: "latteria sociale di coredo", "Cantina Sociale di Soave".
    OrgHead{"latteria sociale", kSeat}, OrgHead{"cantina sociale", kSeat},
    OrgHead{"collegio sindacale", kKind}};

// Words that end a firm's name as a legal form does: "Fratelli Rossi
// Arredamenti", "Brambilla & Figli".
constexpr std::array kTradeWords = {
    "arredamenti", "costruzioni", "impianti", "trasporti", "autotrasporti", "figli", "associati",
    "serramenti", "infissi", "elettronica", "informatica", "group", "holding", "consulting",
    "engineering", "logistica", "immobiliare", "edilizia", "ceramiche", "traslochi", "autoricambi",
    "ricambi", "assicurazioni", "servizi", "viaggi",
    // The English words of shop and firm names: "Sound Service", "Jungle Park".
    "service", "point", "shop", "store", "park", "lab", "house"};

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
    "s.n.c", "snc", "s.a.s.", "s.a.s", "sas", "s.s.", "s.c.", "s.c.a r.l.", "s.c.a.r.l.", "s.c.ar.l.", "s.c. a r.l.", "s.c.a.r.l",
    "scarl", "s.c.r.l.", "scrl", "s.c.p.a.", "scpa", "s.a.p.a.", "sapa", "soc. coop.", "soc.coop.",
    "onlus", "s.a.", "ltd", "ltd.", "inc.", "gmbh", "s.e.", "sagl",
    // Forms abroad: "Kunststoff Werke GmbH", "Polimex Sp. z o.o.", "Barclays Bank UK PLC".
    "co., ltd.", "co. ltd.", "co., ltd", "limited", "plc", "llc", "inc", "corp.", "gmbh & co. kg",
    "b.v.", "n.v.", "s.a.s.u.", "sarl", "s.a.r.l.", "s.l.", "s.l.u.", "sp. z o.o.", "s.r.o.",
    "d.o.o.", "kft.", "a/s", "pty ltd", "pte. ltd.",
    // Associations and co-operatives: "Circolo Tennis Valle d'Aosta A.S.D.".
    "a.s.d.", "s.s.d.", "a.p.s.", "o.d.v.", "soc. coop. agricola", "soc. agr. coop.", "soc. coop. sociale",
    "soc. coop. a r.l.", "coop. sociale",
    // The forms written out: alone they name no firm.
    "società a responsabilità limitata", "società a responsabilità limitata semplificata", "società per azioni",
    "società in nome collettivo", "società in accomandita semplice", "società in accomandita per azioni",
    "società cooperativa", "società cooperativa sociale", "società semplice", "società agricola",
    "società agricola semplice", "società cooperativa agricola", "soc. agr.", "s.s. agricola",
    // Short forms abroad, in capitals only (companies.cpp): "Siemens AG", "Zalando SE".
    "ag", "se", "kg", "oy", "ab", "nv", "bv", "sa",
    // Clubs: "Brindisi FC", "Pro Vercelli F.C.".
    "fc", "f.c.", "a.c.", "s.s.c."};

// Acronyms of payroll, tax and contract documents: never a firm's name nor a person's
// ("CCNL Logistica", "TFR Maturato").
constexpr std::array kDocumentAcronyms = {"ccnl", "tfr", "irpef", "irap", "isee", "durc", "dvr", "f24"};

constexpr std::array kStreets = {
    "via", "viale", "v.le", "piazza", "p.za", "p.zza", "piazzale", "p.le", "piazzetta", "corso",
    "c.so", "largo", "vicolo", "vico", "strada", "str.", "stradone", "contrada", "c.da", "località",
    "loc.", "frazione", "fraz.", "borgata", "lungomare", "lungotevere", "lungarno", "lungadige", "lungolago", "spalto", "salita",
    "discesa", "galleria", "calle", "traversa", "circonvallazione", "rione", "viottolo", "rampa",
    "calata", "contrà", "rue", "avenue", "zona industriale", "zona artigianale", "strada statale", "strada provinciale",
    "strada regionale", "strada comunale", "strada vicinale"};

constexpr std::array kParticles = {"de", "di", "del", "della", "dello", "dei", "degli", "delle",
                                   "da", "dal", "dalla", "dalle", "dai", "lo", "la", "li", "d",
                                   "dell", "dall", "van", "von", "der", "den", "du", "mac", "mc", "el",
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

using lexicon_tables::edge_key;
using lexicon_tables::kBroadOnly;
using lexicon_tables::kNone;

std::uint32_t LexiconBuilder::intern(std::string_view key) {
  const auto it = words_.find(key);
  if (it != words_.end()) return it->second;
  // A word's id is the node of its one-token phrase.
  const auto id = static_cast<std::uint32_t>(nodes_.size());
  nodes_.emplace_back();
  words_.emplace(std::string(key), id);
  return id;
}

std::uint32_t LexiconBuilder::word_id(std::string_view key) const {
  const auto it = words_.find(key);
  return it == words_.end() || it->second == kBroadOnly ? kNone : it->second;
}

std::uint32_t LexiconBuilder::next(std::uint32_t node, std::uint32_t word, bool spaced) const {
  if (node == kNone || word == kNone || !nodes_[node].continues) return kNone;
  const auto it = edges_.find(edge_key(node, word, spaced));
  return it == edges_.end() ? kNone : it->second;
}

const Entry* LexiconBuilder::entry(std::uint32_t node) const {
  return node != kNone && nodes_[node].terminal ? &nodes_[node].entry : nullptr;
}

void LexiconBuilder::add(std::string_view phrase, Flags flags) {
  const Tokens tokens = tokenise(phrase);
  if (tokens.list.empty() || tokens.list.size() > Lexicon::kMaxPhraseTokens) return;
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
  LexiconNode& n = nodes_[node];
  n.terminal = true;
  const bool listed_org = (n.entry.flags & kKnownOrg) != 0;
  n.entry.flags |= flags;
  if (flags & (kMunicipality | kKnownOrg)) n.entry.place_case |= place_case;
  // An organisation listed both as "Avis" and "AVIS" needs no capitals.
  if (flags & kKnownOrg) {
    n.entry.upper_case = listed_org ? (n.entry.upper_case & upper_case) : upper_case;
  }
}

LexiconBuilder::LexiconBuilder() {
  auto add_list = [this](const auto& list, Flags flags) {
    for (const auto& phrase : list) add(phrase, flags);
  };
  add_list(lists::first_names, kFirstName);
  add_list(lists::first_names_extra, kFirstName);
  add_list(lists::first_names_abroad, kFirstName | kNameAbroad);
  // Names in use that faker lacks, from a list less curated: as careful as the names from abroad.
  add_list(lists::first_names_in_use, kFirstName | kNameAbroad);
  add_list(lists::surnames, kSurname);
  add_list(lists::municipalities, kMunicipality);
  add_list(lists::major_municipalities, kMunicipality | kMajorPlace | kCity);
  add_list(lists::regions_provinces, kMunicipality | kMajorPlace);
  add_list(lists::places_extra, kMunicipality | kMajorPlace);
  add_list(lists::countries, kMunicipality | kMajorPlace);
  add_list(lists::countries_english, kMunicipality | kMajorPlace);
  add_list(lists::places_abroad, kMunicipality | kMajorPlace);
  // Known by fewer: a place as a small town is, alone only apart from names.
  add_list(lists::cities_abroad, kMunicipality);
  add_list(lists::major_cities_abroad, kMunicipality | kMajorPlace);
  // Quarters weigh as small towns do; those places_extra holds keep its weight.
  add_list(lists::city_quarters, kMunicipality | kQuarter);
  add_list(lists::nicknames, kFirstName);
  // "=Cremonese": the club, but "la campagna cremonese" is no name, so never in lower case.
  for (const std::string_view phrase : lists::organisations) {
    if (phrase.starts_with('=')) {
      add(phrase.substr(1), kKnownOrg | kCapitalsOnly);
    } else {
      add(phrase, kKnownOrg);
    }
  }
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
  add_list(kDocumentAcronyms, kNever);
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
  add_broad_words();
}

void LexiconBuilder::add_broad_words() {
  // Last, so a word any other list holds keeps only its own flags; such words take no node.
  for (const std::string_view word : lists::broad_words) {
    const auto it = words_.find(word);
    if (it == words_.end()) {
      words_.emplace(std::string(word), kBroadOnly);
    } else if (it->second != kBroadOnly && !nodes_[it->second].terminal) {
      nodes_[it->second].broad = true;
    }
  }
}

void LexiconBuilder::add_short_forms() {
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
  add_saint_short_forms();
}

void LexiconBuilder::add_saint_short_forms() {
  // "San Lazzaro" for San Lazzaro di Savena, "San Donà" for San Donà di Piave: a saint's name that
  // opens one municipality's name only, and is no entry of its own.
  std::unordered_map<std::string, std::pair<std::string, int>> saints;
  for (const auto& phrase : lists::municipalities) {
    const std::string_view text(phrase);
    const Tokens tokens = tokenise(text);
    if (tokens.list.size() < 3 || tokens.list[0].kind != TokenKind::Word || tokens.list[1].kind != TokenKind::Word ||
        tokens.list[1].gap_before != Gap::Space || tokens.list[2].gap_before != Gap::Space) {
      continue;
    }
    const std::string_view saint = tokens.key(0);
    if (saint != "san" && saint != "santa" && saint != "santo") continue;
    const std::string key = std::string(saint) + " " + std::string(tokens.key(1));
    auto& [written, count] = saints[key];
    written = std::string(text.substr(tokens.list[0].start, tokens.list[1].end - tokens.list[0].start));
    ++count;
  }
  for (const auto& [key, saint] : saints) {
    if (saint.second != 1) continue;
    const Tokens tokens = tokenise(saint.first);
    const std::uint32_t node = next(word_id(tokens.key(0)), word_id(tokens.key(1)), true);
    if (entry(node) != nullptr) continue;
    add(saint.first, kSaintShortForm);  // no municipality: bodies' names and other rules do not see it
  }
}

}  // namespace zandrelo::ner_sidecar
