#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "zandrelo/ner_sidecar/ner_sidecar.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace ner = zandrelo::ner_sidecar;
using ner::NameLabel;
using namespace std::string_view_literals;

namespace {

struct Expected {
  std::string_view text;
  NameLabel label;
};

struct Case {
  std::string_view name;
  std::string_view text;
  std::vector<Expected> names;  // in text order; each looked for after the previous one
};

// The expected names with their offsets: each is the first occurrence of
// its text after the end of the one before.
std::vector<ner::FoundName> locate(const Case& c) {
  std::vector<ner::FoundName> out;
  std::size_t from = 0;
  for (const Expected& e : c.names) {
    const std::size_t start = c.text.find(e.text, from);
    EXPECT_NE(start, std::string_view::npos) << "bad test row: " << e.text;
    if (start == std::string_view::npos) break;
    out.push_back({start, start + e.text.size(), e.label});
    from = start + e.text.size();
  }
  return out;
}

std::string describe(std::string_view text, const std::vector<ner::FoundName>& names) {
  std::string out;
  for (const auto& n : names) {
    out += std::string(ner::label_text(n.label)) + " [" + std::string(text.substr(n.start, n.end - n.start)) + "] " +
           std::to_string(n.start) + ".." + std::to_string(n.end) + "\n";
  }
  return out.empty() ? "(none)\n" : out;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class FindNames : public ::testing::TestWithParam<Case> {};

TEST_P(FindNames, FindsExactlyTheseNames) {
  const Case& c = GetParam();
  const auto found = ner::find_names(c.text);
  const auto expected = locate(c);
  EXPECT_EQ(found, expected) << "found:\n" << describe(c.text, found) << "expected:\n" << describe(c.text, expected);
}

// What holds for every answer: sorted, apart, on character boundaries.
TEST_P(FindNames, SpansAreOrderedApartAndOnBoundaries) {
  const Case& c = GetParam();
  const auto found = ner::find_names(c.text);
  std::size_t previous_end = 0;
  for (const auto& n : found) {
    EXPECT_LE(previous_end, n.start);
    EXPECT_LT(n.start, n.end);
    EXPECT_LE(n.end, c.text.size());
    EXPECT_TRUE(zandrelo::utf8::is_boundary(c.text, n.start));
    EXPECT_TRUE(zandrelo::utf8::is_boundary(c.text, n.end));
    EXPECT_TRUE(zandrelo::utf8::is_valid(c.text.substr(n.start, n.end - n.start)));
    previous_end = n.end;
  }
}

const Case kCases[] = {
    // Persons.
    {.name = "title_then_name",
     .text = "Il sig. Mario Rossi abita a Roma.",
     .names = {{"Mario Rossi", NameLabel::PER}, {"Roma", NameLabel::LOC}}},
    {.name = "female_title_compound_first_name_particle",
     .text = "Gentile Dott.ssa Maria Grazia De Luca,",
     .names = {{"Maria Grazia De Luca", NameLabel::PER}}},
    {.name = "chained_titles", .text = "Egr. Sig. Avv. Paolo Ferretti", .names = {{"Paolo Ferretti", NameLabel::PER}}},
    {.name = "title_before_unknown_surname", .text = "l'Avv. Zanichelli ha scritto.", .names = {{"Zanichelli", NameLabel::PER}}},
    {.name = "lower_case_title", .text = "ne ha parlato il dott. Invernizzi.", .names = {{"Invernizzi", NameLabel::PER}}},
    {.name = "surname_first_in_capitals",
     .text = "ROSSI Mario nato a Paola il 3 marzo",
     .names = {{"ROSSI Mario", NameLabel::PER}, {"Paola", NameLabel::LOC}}},
    {.name = "initial_and_known_surname", .text = "firmato M. Rossi", .names = {{"M. Rossi", NameLabel::PER}}},
    {.name = "apostrophe_surnames",
     .text = "Luca D'Amico e Anna Dell'Orto",
     .names = {{"Luca D'Amico", NameLabel::PER}, {"Anna Dell'Orto", NameLabel::PER}}},
    {.name = "typographic_apostrophe", .text = "Luca D\u2019Amico", .names = {{"Luca D\u2019Amico", NameLabel::PER}}},
    {.name = "hyphenated_surname", .text = "Paola Rossi-Bianchi", .names = {{"Paola Rossi-Bianchi", NameLabel::PER}}},
    {.name = "particle_surname_after_two_first_names",
     .text = "La riunione con Carlo Alberto Dalla Chiesa",
     .names = {{"Carlo Alberto Dalla Chiesa", NameLabel::PER}}},
    {.name = "context_word_before_unknown_names",
     .text = "il paziente Kevin Okafor",
     .names = {{"Kevin Okafor", NameLabel::PER}}},
    {.name = "context_word_needs_two_words_or_a_known_one", .text = "il paziente Stabile", .names = {}},
    {.name = "unknown_first_name_before_known_surname",
     .text = "mia madre, Rosalba Moretti, ha scritto",
     .names = {{"Rosalba Moretti", NameLabel::PER}}},
    {.name = "later_mentions_of_a_surname",
     .text = "Avv. Zanichelli e il sig. Bianchi. Poi Zanichelli ha firmato.",
     .names = {{"Zanichelli", NameLabel::PER}, {"Bianchi", NameLabel::PER}, {"Zanichelli", NameLabel::PER}}},
    {.name = "lone_first_name", .text = "Caro Marco, ti scrivo.", .names = {{"Marco", NameLabel::PER}}},
    {.name = "ordinary_words_that_are_first_names",
     .text = "Serena giornata. Rosa e Viola sono colori. Secondo il medico va bene.",
     .names = {}},
    {.name = "ordinary_first_name_with_known_surname", .text = "Serena Rossi", .names = {{"Serena Rossi", NameLabel::PER}}},
    {.name = "saint_is_no_person", .text = "la Chiesa di San Francesco", .names = {}},
    {.name = "multibyte_offsets",
     .text = "Niccol\u00F2 Ferr\u00E8 \u00E8 nato a Forl\u00EC.",
     .names = {{"Niccol\u00F2 Ferr\u00E8", NameLabel::PER}, {"Forl\u00EC", NameLabel::LOC}}},
    // Formal documents: a context word inside a heading in capitals, an acronym or a
    // word after a comma is no name; the office and its body stand between a title and the name.
    {.name = "context_word_in_a_heading_in_capitals",
     .text = "CERTIFICATO MEDICO RILASCIATO DA: centro\nDISPOSITIVO MEDICO  TERMOMETRO DIGITALE  8,50\n"
             "CERTIFICATO MEDICO DI INFORTUNIO SUL LAVORO\nCERTIFICATO MEDICO ROSSI MARIO",
     .names = {{"ROSSI MARIO", NameLabel::PER}}},
    {.name = "acronym_or_word_after_a_comma_is_no_name",
     .text = "La Responsabile HR. Operaio, Livello C3 del contratto. Il referente, Cattaneo, ha firmato.",
     .names = {{"Cattaneo", NameLabel::PER}}},
    {.name = "foreign_first_name_shaped_as_a_word_after_a_title",
     .text = "Alla Sig.ra Esperanza Quispe Mamani. Ufficiale Giudiziario Rita Di Pietrantonio.",
     .names = {{"Esperanza Quispe Mamani", NameLabel::PER}, {"Rita Di Pietrantonio", NameLabel::PER}}},
    {.name = "body_of_an_office_between_title_and_name",
     .text = "Il Presidente del Consiglio Michele Lamorte apre la seduta. Il Giudice di Pace ha deciso. "
             "Approvato con Delibera di Consiglio n. 21.",
     .names = {{"Michele Lamorte", NameLabel::PER}}},
    {.name = "plural_roles_before_a_list_of_members",
     .text = "Presenti i Consiglieri Franco Dal Molin e Rosa Pozzan, gli Assessori Lina Lazzari e Bruno Gabrielli.",
     .names = {{"Franco Dal Molin", NameLabel::PER}, {"Rosa Pozzan", NameLabel::PER},
               {"Lina Lazzari", NameLabel::PER}, {"Bruno Gabrielli", NameLabel::PER}}},
    {.name = "surname_first_in_a_list_of_attendees",
     .text = "Presenti: Di Battista Loredana (int. 2), Marchegiani Paolo (int. 5), Hoxha Arben.\n"
             "REYES Maricel, nata a Cesena.\nDi Milano si parla.",
     .names = {{"Di Battista Loredana", NameLabel::PER}, {"Marchegiani Paolo", NameLabel::PER},
               {"Hoxha Arben", NameLabel::PER}, {"REYES Maricel", NameLabel::PER}, {"Cesena", NameLabel::LOC},
               {"Milano", NameLabel::LOC}}},
    {.name = "weekday_and_office_adjective_that_are_first_names",
     .text = "convocata il giorno Sabato 28 Marzo, servizio di Refezione Scolastica; la Dirigente Scolastica.",
     .names = {}},
    {.name = "regional_short_forms_and_unaccented_ones_in_chat",
     .text = "lo porta bepi col furgone, le ha sasa",
     .names = {{"bepi", NameLabel::PER}, {"sasa", NameLabel::PER}}},
    {.name = "profession_department_and_field_label_beside_a_name",
     .text = "Dott. Giovanni Lenzi, Neurologo. Il Responsabile Crediti, Emanuele Grandi. "
             "Candidato: Arjun Mehta \u2013 Tesi: \"Satelliti\" \u2013 Reparto Richiedente: Urologia. "
             "Gli agenti Gasperoni, Muccioli e Zanottelli. Ho parlato con Ferri: la consegna slitta.",
     .names = {{"Giovanni Lenzi", NameLabel::PER}, {"Emanuele Grandi", NameLabel::PER},
               {"Arjun Mehta", NameLabel::PER}, {"Gasperoni", NameLabel::PER}, {"Muccioli", NameLabel::PER},
               {"Zanottelli", NameLabel::PER}, {"Ferri", NameLabel::PER}}},
    {.name = "first_name_after_a_plural_article_or_as_a_writer",
     .text = "iscritti negli Albi di Ravenna; chiedete dai Bianchi.\nMamma di Leo: ciao a tutti",
     .names = {{"Ravenna", NameLabel::LOC}, {"Bianchi", NameLabel::PER}, {"Leo", NameLabel::PER}}},
    {.name = "words_of_formal_documents_capitalised",
     .text = "Partecipanti: il Datore di Lavoro Mauro Dorigo.\nFORNITURA DI ENERGIA ELETTRICA \u2013 MERCATO LIBERO\n"
             "MASSIMA: In tema di Condominio, Tecnico Qualificato sig. Denis Pavan.",
     .names = {{"Mauro Dorigo", NameLabel::PER}, {"Denis Pavan", NameLabel::PER}}},
    {.name = "first_names_from_abroad",
     .text = "Intestate a Lina Baldassari; Oluwaseun Adebayo, presente. Porto anche Hannes, dopo.\n"
             "Autoveicolo Renault Clio E-Tech; assicurato con Lloyd's; Staff Nurse, St. Luke's.",
     .names = {{"Lina Baldassari", NameLabel::PER}, {"Oluwaseun Adebayo", NameLabel::PER}, {"Hannes", NameLabel::PER},
               {"Renault", NameLabel::ORG}, {"Lloyd's", NameLabel::ORG}}},
    {.name = "first_names_joined_by_a_hyphen_and_an_initial_before_a_surname",
     .text = "Jean-Pierre Chabod presiede; CV di Ioana-Cristina Popa; operatore S. Vella; la festa di S. Anna.",
     .names = {{"Jean-Pierre Chabod", NameLabel::PER}, {"Ioana-Cristina Popa", NameLabel::PER},
               {"S. Vella", NameLabel::PER}}},
    {.name = "cities_abroad",
     .text = "nata a Quezon City (Filippine), cresciuta a Belo Horizonte e a Iași; lavorava a Ibadan.",
     .names = {{"Quezon City", NameLabel::LOC}, {"Filippine", NameLabel::LOC}, {"Belo Horizonte", NameLabel::LOC},
               {"Iași", NameLabel::LOC}, {"Ibadan", NameLabel::LOC}}},
    {.name = "streets_with_initials_and_lower_case_streets_of_chat",
     .text = "Piazza S. Croce 3, Via G. Verdi 12, corso Umberto I. Tra i banchi.\n"
             "ci vediamo in via paolo sarpi, poi in piazza della loggia; in via del tutto eccezionale; "
             "in via di guarigione; per via del traffico",
     .names = {{"Piazza S. Croce", NameLabel::LOC}, {"Via G. Verdi", NameLabel::LOC}, {"corso Umberto I", NameLabel::LOC},
               {"via paolo sarpi", NameLabel::LOC}, {"piazza della loggia", NameLabel::LOC}}},
    {.name = "hamlets_and_quarters_of_towns",
     .text = "nato a Castelluccio di Norcia, residente a Catanzaro Lido; la Roma di Mourinho; "
             "lo stabilimento di Gardone Val Trompia.",
     .names = {{"Castelluccio di Norcia", NameLabel::LOC}, {"Catanzaro Lido", NameLabel::LOC}, {"Roma", NameLabel::LOC},
               {"Gardone Val Trompia", NameLabel::LOC}}},
    {.name = "place_that_is_a_word_in_a_heading_in_capitals",
     .text = "VERBALE DI RIUNIONE DEL CONSIGLIO\nin vacanza sull'isola di Riunione",
     .names = {{"Riunione", NameLabel::LOC}}},
    {.name = "addresses_and_countries_abroad",
     .text = "wohnhaft in Leopoldstra\u00dfe 12; 45 Camden Road, London; 120 Grand Street, Hoboken; Italy, Spain.",
     .names = {{"Leopoldstra\u00dfe", NameLabel::LOC}, {"Camden Road", NameLabel::LOC}, {"London", NameLabel::LOC},
               {"Grand Street", NameLabel::LOC}, {"Hoboken", NameLabel::LOC}, {"Italy", NameLabel::LOC},
               {"Spain", NameLabel::LOC}}},
    {.name = "lower_case_lakes_valleys_and_towns_among_towns",
     .text = "facciamo il giro del lago d'iseo, poi agriturismo in val d'orcia\n"
             "gli Uffici di Alba, Mondov\u00ec e Saluzzo; la figlia di Bruno, Marco e Luca",
     .names = {{"lago d'iseo", NameLabel::LOC}, {"val d'orcia", NameLabel::LOC}, {"Alba", NameLabel::LOC},
               {"Mondov\u00ec", NameLabel::LOC}, {"Saluzzo", NameLabel::LOC}, {"Bruno", NameLabel::PER},
               {"Marco", NameLabel::PER}, {"Luca", NameLabel::PER}}},
    {.name = "courtesy_titles_of_other_languages_and_large_cities_abroad",
     .text = "Ospite: Herr Maximilian Weber; Madame Camille Durand, Paris; Sra. Luc\u00eda Fern\u00e1ndez. "
             "Il sig. Paris ha firmato. Mamma di Sofia: ciao",
     .names = {{"Maximilian Weber", NameLabel::PER}, {"Camille Durand", NameLabel::PER}, {"Paris", NameLabel::LOC},
               {"Luc\u00eda Fern\u00e1ndez", NameLabel::PER}, {"Paris", NameLabel::PER}, {"Sofia", NameLabel::PER}}},
    {.name = "name_signed_after_a_title_and_a_dash",
     .text = "L'Agente \u2013 Marina Tomasella\nIl Sindaco \u2013 Marina di Ravenna\nIl Sindaco \u2013 che ha parlato",
     .names = {{"Marina Tomasella", NameLabel::PER}, {"Marina di Ravenna", NameLabel::LOC}}},
    {.name = "forms_with_two_surnames_columns_and_elided_particles",
     .text = "CONTRAENTE: BERTOLA FRANCESCA   ASSICURATO: BERTOLA DAVIDE (figlio)\n"
             "di propriet\u00e0 di GOMEZ RAMIREZ LUIS ALBERTO, residente\n"
             "Contribuente: Vasquez Torres Jorge \u2013 Gestione Artigiani\n"
             "la dott.ssa Elisa Dall'Aglio",
     .names = {{"BERTOLA FRANCESCA", NameLabel::PER}, {"BERTOLA DAVIDE", NameLabel::PER},
               {"GOMEZ RAMIREZ LUIS ALBERTO", NameLabel::PER}, {"Vasquez Torres Jorge", NameLabel::PER},
               {"Elisa Dall'Aglio", NameLabel::PER}}},
    {.name = "offices_and_feasts_that_are_surnames",
     .text = "in persona del Giudice dott.ssa Federica Monteleone; il Giudice Designato, dott. Luca Minniti; "
             "il Giudice Tutelare; la festa di Carnevale; ho parlato con Gatti e Bianchi.",
     .names = {{"Federica Monteleone", NameLabel::PER}, {"Luca Minniti", NameLabel::PER}, {"Gatti", NameLabel::PER},
               {"Bianchi", NameLabel::PER}}},
    {.name = "headings_with_an_elided_particle_and_surnames_first_after_a_role",
     .text = "DOMANDA DI ISCRIZIONE AL NIDO D'INFANZIA\nPROTOCOLLO D'INTESA\nMADRE DELL'ALUNNO D'AMICO LUCA\n"
             "delego la nonna CARDARELLI ORNELLA; il nostro agente, sig. Wang Lei, resta a disposizione",
     .names = {{"D'AMICO LUCA", NameLabel::PER}, {"CARDARELLI ORNELLA", NameLabel::PER}, {"Wang Lei", NameLabel::PER}}},
    {.name = "first_name_that_is_no_word_makes_the_chain_a_name",
     .text = "La Presidente, Rosa Maria Laurenzana. Rosa e Viola sono colori.",
     .names = {{"Rosa Maria Laurenzana", NameLabel::PER}}},

    // Places.
    {.name = "multi_word_municipality",
     .text = "residente in Sesto San Giovanni",
     .names = {{"Sesto San Giovanni", NameLabel::LOC}}},
    {.name = "dateline", .text = "Lodi, 3 marzo 2024", .names = {{"Lodi", NameLabel::LOC}}},
    {.name = "usual_short_form", .text = "Il treno per Reggio Calabria", .names = {{"Reggio Calabria", NameLabel::LOC}}},
    {.name = "region_alone", .text = "Viviamo in Lombardia da anni e amiamo la Toscana.",
     .names = {{"Lombardia", NameLabel::LOC}, {"Toscana", NameLabel::LOC}}},
    {.name = "pronoun_that_is_a_municipality", .text = "parlava di Lei e a Ne", .names = {}},
    {.name = "place_after_a_beats_first_name", .text = "nata a Paola il 3 marzo", .names = {{"Paola", NameLabel::LOC}}},
    {.name = "full_name_beats_place", .text = "il figlio di Bruno Rossi", .names = {{"Bruno Rossi", NameLabel::PER}}},
    {.name = "town_of_two_words_beats_first_name",
     .text = "abitiamo ad Alba Adriatica",
     .names = {{"Alba Adriatica", NameLabel::LOC}}},

    // Streets: one place with the street word, never a person.
    {.name = "street_named_after_a_person",
     .text = "in Via Giuseppe Verdi 3, Bergamo",
     .names = {{"Via Giuseppe Verdi", NameLabel::LOC}, {"Bergamo", NameLabel::LOC}}},
    {.name = "street_word_that_is_a_municipality", .text = "in Viale della Vittoria",
     .names = {{"Viale della Vittoria", NameLabel::LOC}}},
    {.name = "lower_case_street_words",
     .text = "abito in corso Vittorio Emanuele, vicino a piazza dei Signori e largo Cairoli",
     .names = {{"corso Vittorio Emanuele", NameLabel::LOC}, {"piazza dei Signori", NameLabel::LOC},
               {"largo Cairoli", NameLabel::LOC}}},
    {.name = "street_named_after_a_date",
     .text = "in via XX Settembre e in via 4 Novembre 10",
     .names = {{"via XX Settembre", NameLabel::LOC}, {"via 4 Novembre", NameLabel::LOC}}},
    {.name = "course_is_no_street", .text = "iscritto al corso di Laurea in Medicina", .names = {}},
    {.name = "street_word_without_a_name", .text = "Via libera al progetto, la strada è chiusa.", .names = {}},

    // Places abroad, lower case, province codes.
    {.name = "countries_and_cities_abroad",
     .text = "Vive in Germania, poi a Nuova Delhi e negli Stati Uniti, ora a Parigi.",
     .names = {{"Germania", NameLabel::LOC}, {"Nuova Delhi", NameLabel::LOC}, {"Stati Uniti", NameLabel::LOC},
               {"Parigi", NameLabel::LOC}}},
    {.name = "lower_case_town_after_a_preposition",
     .text = "domani sono a torino, poi in sardegna",
     .names = {{"torino", NameLabel::LOC}, {"sardegna", NameLabel::LOC}}},
    {.name = "lower_case_word_after_a_preposition", .text = "vado a casa in treno da solo", .names = {}},
    {.name = "province_code_in_brackets",
     .text = "nato a Lugo (RA) e residente a Cantù (CO)",
     .names = {{"Lugo", NameLabel::LOC}, {"RA", NameLabel::LOC}, {"Cantù", NameLabel::LOC}, {"CO", NameLabel::LOC}}},
    {.name = "capitals_in_brackets_that_are_no_province", .text = "il codice (XY) e la sigla (IVA)", .names = {}},

    // A first name alone in a list that a first name alone opened, even one no list holds; not an ordinary word's
    // shape, an acronym, or a word before another capitalised one.
    {.name = "first_names_no_list_holds_in_a_list_of_first_names",
     .text = "Un grazie a Hassan, Grace e Jun che hanno fatto turni doppi. Sentito Luca, Informatica e HR. "
             "Con Marco e Zorbex Gomme.",
     .names = {{"Hassan", NameLabel::PER}, {"Grace", NameLabel::PER}, {"Jun", NameLabel::PER}, {"Luca", NameLabel::PER},
               {"Marco", NameLabel::PER}}},
    // First names in use in Italy that faker lacks, before a surname no list holds; alone beside capitalised
    // words such a name is a brand's.
    {.name = "first_names_in_use_that_faker_lacks",
     .text = "Segretario Monia Dalmonte; eletti Iman Haddad e Amin Benhaddou. Ordinati i prodotti della Linea Kamelia.",
     .names = {{"Monia Dalmonte", NameLabel::PER}, {"Iman Haddad", NameLabel::PER}, {"Amin Benhaddou", NameLabel::PER}}},
    // After a title a surname joined to a second one by "di" is one name; a town after "di" is the town.
    {.name = "surname_joined_by_di_after_a_title",
     .text = "siamo dall'avv. Scotto di Santolo in centro. Il dott. Ferri di Milano.",
     .names = {{"Scotto di Santolo", NameLabel::PER}, {"Ferri", NameLabel::PER}, {"Milano", NameLabel::LOC}}},
    // A first name that is also a word, in a list of ordinary words or weekdays, is the word; among names, a name.
    {.name = "first_names_that_are_words_in_lists_of_words",
     .text = "Festività: Ognissanti, Immacolata, Natale e Santo Stefano. Raccolta il Sabato e Domenica. "
             "Hanno votato Rossi, Serena e Bianchi.",
     .names = {{"Rossi", NameLabel::PER}, {"Serena", NameLabel::PER}, {"Bianchi", NameLabel::PER}}},
    // A first name that is also a small word names a person before a listed surname; not before a word.
    {.name = "first_name_that_is_a_small_word_before_a_surname",
     .text = "Il dirigente Salvo Russo assicura il rientro. Salvo diversa indicazione, Nella Ferri firma. Nella Sala Rossa.",
     .names = {{"Salvo Russo", NameLabel::PER}, {"Nella Ferri", NameLabel::PER}}},
    // A form's field for a name takes a listed surname that is also a word.
    {.name = "form_field_with_a_surname_that_is_a_word",
     .text = "Nome: Ludovica   Cognome: Bianco\nNote: Bianco opaco",
     .names = {{"Ludovica", NameLabel::PER}, {"Bianco", NameLabel::PER}}},
    // A capitalised context word right after a name word is a word of a longer name (here a shop's), not a
    // kinship word before one.
    {.name = "context_word_inside_a_longer_name",
     .text = "Siamo stati da Ali Baba Kebab ieri. La mamma Rosa e Baba Youssef.",
     .names = {{"Ali Baba Kebab", NameLabel::ORG}, {"Rosa", NameLabel::PER}, {"Youssef", NameLabel::PER}}},
    // A first name that is also a small word, set off by commas after a role word; without the commas it is the word.
    {.name = "small_word_first_name_set_off_after_a_role",
     .text = "La proprietaria, Nella, gira tra i tavoli. La proprietaria, nella sala, sorride.",
     .names = {{"Nella", NameLabel::PER}}},
    // A first name in quotes after a product's word names the product; after a role, the person.
    {.name = "first_name_in_quotes_naming_a_product",
     .text = "Reso merce: divano modello \"Bianca\" e menù \"Gonzaga\". Lo chiamano il maestro \"Gigi\".",
     .names = {{"Gigi", NameLabel::PER}}},
    // A first name that is also a word, opening a line paired with a first name that is no word, signs a letter.
    {.name = "first_name_that_is_a_word_paired_with_a_first_name",
     .text = "A presto!\nRosa e Claudio\nRosa e Verde sono i colori del logo.",
     .names = {{"Rosa", NameLabel::PER}, {"Claudio", NameLabel::PER}}},
    // A word of the landscape before a surname names a place, not a person: "Monte Battaglia".
    {.name = "landscape_word_before_a_surname",
     .text = "Seguite le indicazioni per Monte Battaglia. Ne parla Renata Battaglia.",
     .names = {{"Monte Battaglia", NameLabel::LOC}, {"Renata Battaglia", NameLabel::PER}}},
    // A first name after "pizza" names the pizza.
    {.name = "first_name_that_names_a_pizza",
     .text = "Margherita ha ordinato.\nPIZZA MARGHERITA     7,00\nuna pizza capricciosa e una pizza Margherita.",
     .names = {{"Margherita", NameLabel::PER}}},
    // Persons in chat.
    {.name = "lower_case_first_name_after_a_greeting",
     .text = "ciao paolo, buongiorno a tutti. grazie martina!",
     .names = {{"paolo", NameLabel::PER}, {"martina", NameLabel::PER}}},
    {.name = "lower_case_word_after_a_greeting", .text = "ciao tutti, grazie mille", .names = {}},
    {.name = "chat_writers_at_the_start_of_their_lines",
     .text = "Jessica: sei arrivato?\nByron: si sono a casa\nRosa: arrivo subito\nKasun: Ciao a tutti\nBacci: domattina si esce",
     .names = {{"Jessica", NameLabel::PER}, {"Byron", NameLabel::PER}, {"Rosa", NameLabel::PER}, {"Kasun", NameLabel::PER},
               {"Bacci", NameLabel::PER}}},
    {.name = "lower_case_chat_writers_and_names_in_their_messages",
     .text = "usman: porta la macchina grande\nefis: eja! porto il cannonau\nByron: si sono da zia carmen, poi esco\n"
             "rahim: vado da cugino shakil",
     .names = {{"usman", NameLabel::PER}, {"efis", NameLabel::PER}, {"Byron", NameLabel::PER}, {"carmen", NameLabel::PER},
               {"rahim", NameLabel::PER}, {"shakil", NameLabel::PER}}},
    {.name = "chat_writers_no_list_holds_come_back",
     .text = "tore: domenica porceddu?\nefis: eja! porto il cannonau\ntore: parto alle 8\nefis: perfetto\n"
             "baba: dove sei?\namine: sono a casa\nbaba: ok\namine: arrivo",
     .names = {{"tore", NameLabel::PER}, {"efis", NameLabel::PER}, {"tore", NameLabel::PER}, {"efis", NameLabel::PER},
               {"amine", NameLabel::PER}, {"amine", NameLabel::PER}}},
    // After a verb of telling, "a" and a first name that a small town shares name the person written to.
    {.name = "first_name_told_after_a_verb_of_telling",
     .text = "ok scrivo anche a marta e dillo a paola\nHo scritto a Marta.\nil 5 vado a marta\nAbito a Paola.",
     .names = {{"marta", NameLabel::PER}, {"paola", NameLabel::PER}, {"Marta", NameLabel::PER},
               {"Paola", NameLabel::LOC}}},
    // A group tells two of a name apart by the surname's initial.
    {.name = "chat_writer_with_the_initial_of_a_surname",
     .text = "luca b: io ci sono ma arrivo tardi\nivan: basta che non sia il pub",
     .names = {{"luca b", NameLabel::PER}, {"ivan", NameLabel::PER}}},
    // "de" is no Italian preposition: in lower case it opens a listed surname, and its first name is none.
    {.name = "lower_case_surname_opened_by_de",
     .text = "il papà dei de luca era suo compagno di scuola, chiedi a de rosa",
     .names = {{"de luca", NameLabel::PER}, {"de rosa", NameLabel::PER}}},
    // No person inside a brothers' firm: the firm is the name.
    {.name = "lower_case_surname_inside_a_brothers_firm",
     .text = "lo fa quella della f.lli de luca",
     .names = {{"f.lli de luca", NameLabel::ORG}}},
    // After a title a listed surname that is also a plural word is the name; an adjective after it is none,
    // nor a title inside a shop's name.
    {.name = "lower_case_surname_that_is_a_word_after_a_title",
     .text = "il dottor grassi riceve oggi? no, la dottoressa pellegrini. il signore gentile mi ha aiutato",
     .names = {{"grassi", NameLabel::PER}, {"pellegrini", NameLabel::PER}}},
    // The title belongs to the pharmacy's name: no person.
    {.name = "lower_case_title_inside_a_shops_name",
     .text = "sono in farmacia dr. ricci in centro",
     .names = {{"farmacia dr. ricci", NameLabel::ORG}}},
    // After a title, a short surname of the families that write it first; a Spanish courtesy title.
    {.name = "short_surname_first_and_spanish_title_in_lower_case",
     .text = "ah dal signor hu! lui ha tutto. il pisco lo fa doña rosa, la suocera. il signor no",
     .names = {{"hu", NameLabel::PER}, {"rosa", NameLabel::PER}}},
    {.name = "a_name_no_list_holds_comes_back_in_lower_case",
     .text = "Byron: si sono a casa\nJessica: byron sei arrivato? e la rosa per Rosa?\nRosa: grazie",
     .names = {{"Byron", NameLabel::PER}, {"Jessica", NameLabel::PER}, {"byron", NameLabel::PER}, {"Rosa", NameLabel::PER},
               {"Rosa", NameLabel::PER}}},
    {.name = "parents_words_before_a_name_and_whose",
     .text = "ciao mamma Rosa! la mamma di Leo porta la torta, il papà di Thomas no",
     .names = {{"Rosa", NameLabel::PER}, {"Leo", NameLabel::PER}, {"Thomas", NameLabel::PER}}},
    {.name = "verb_after_a_kinship_word_and_a_form_label_before_lower_case",
     .text = "chiara: zia premi la graffetta\nmarco: ok\nDescrizione: il lavoratore riportava una contusione",
     .names = {{"chiara", NameLabel::PER}, {"marco", NameLabel::PER}}},
    // A writer no list holds needs a named writer beside it; labels, short forms of days and a capitalised message are no chat.
    {.name = "labels_of_a_form_or_a_cv_are_no_chat_writers",
     .text = "Lingue: inglese buono\nEsperienze: magazziniere\nProfilo: serio e puntuale", .names = {}},
    {.name = "short_forms_and_formal_lines_beside_a_chat_writer",
     .text = "Jessica: turni della settimana\nVen: notte\nSab: riposo\nKasun: Lunedì in ufficio", .names = {{"Jessica", NameLabel::PER}}},
    {.name = "nicknames", .text = "Ho visto Peppe e Betta con Gigi.",
     .names = {{"Peppe", NameLabel::PER}, {"Betta", NameLabel::PER}, {"Gigi", NameLabel::PER}}},

    {.name = "particle_surnames_alone",
     .text = "Ne ha parlato con D'Amico, poi con Dell'Acqua e infine con De Santis.",
     .names = {{"D'Amico", NameLabel::PER}, {"Dell'Acqua", NameLabel::PER}, {"De Santis", NameLabel::PER}}},
    {.name = "particle_before_a_town_or_at_a_sentence_start", .text = "Di sera. Il treno Di Milano.",
     .names = {{"Milano", NameLabel::LOC}}},
    {.name = "greeted_name_that_is_a_word", .text = "Ciao Serena, come stai?", .names = {{"Serena", NameLabel::PER}}},
    {.name = "residents_from_abroad",
     .text = "Sono arrivati Ardit Hoxha, Ionut Popa e la vicina Yasmine.",
     .names = {{"Ardit Hoxha", NameLabel::PER}, {"Ionut Popa", NameLabel::PER}, {"Yasmine", NameLabel::PER}}},
    {.name = "surname_after_an_everyday_role", .text = "ha chiamato il meccanico Rossi", .names = {{"Rossi", NameLabel::PER}}},
    {.name = "form_fields",
     .text = "COGNOME: ZANFORLIN\nNOME: ANNA\nComune: Pavia",
     .names = {{"ZANFORLIN", NameLabel::PER}, {"ANNA", NameLabel::PER}, {"Pavia", NameLabel::LOC}}},
    {.name = "form_field_holding_an_ordinary_word", .text = "Cognome: Stabile\nComune: Pavia", .names = {{"Pavia", NameLabel::LOC}}},

    // Organisations.
    {.name = "known_organisations_without_a_legal_form",
     .text = "ho fatto la spesa all'Esselunga, pagato con Intesa Sanpaolo, spedito con DHL.",
     .names = {{"Esselunga", NameLabel::ORG}, {"Intesa Sanpaolo", NameLabel::ORG}, {"DHL", NameLabel::ORG}}},
    {.name = "known_organisation_needs_its_capitals", .text = "l'eni", .names = {}},
    {.name = "known_brands_in_lower_case_chat",
     .text = "presa al lidl, poi da old wild west; la fibra di fastweb, ricoverata al policlinico gemelli",
     .names = {{"lidl", NameLabel::ORG}, {"old wild west", NameLabel::ORG}, {"fastweb", NameLabel::ORG},
               {"policlinico gemelli", NameLabel::ORG}}},
    {.name = "known_names_of_every_class_bare",
     .text = "Preso un treno Trenitalia, poi un volo Aer Lingus; ordinato su AliExpress, pagato con Mastercard, spedito "
             "con InPost. Letto su Il Fatto Quotidiano. La Reggiana ha battuto la Reyer. Studia al Polimi, poi alla "
             "LUISS. Il Senato ha votato; Fratelli d'Italia contrari, parere dell'AIFA e di Confagricoltura.",
     .names = {{"Trenitalia", NameLabel::ORG}, {"Aer Lingus", NameLabel::ORG}, {"AliExpress", NameLabel::ORG},
               {"Mastercard", NameLabel::ORG}, {"InPost", NameLabel::ORG}, {"Il Fatto Quotidiano", NameLabel::ORG},
               {"Reggiana", NameLabel::ORG}, {"Reyer", NameLabel::ORG}, {"Polimi", NameLabel::ORG},
               {"LUISS", NameLabel::ORG}, {"Senato", NameLabel::ORG}, {"Fratelli d'Italia", NameLabel::ORG},
               {"AIFA", NameLabel::ORG}, {"Confagricoltura", NameLabel::ORG}}},
    {.name = "known_names_in_lower_case_chat_of_the_grown_list",
     .text = "ordinato su aliexpress, ci vediamo da starbucks, io studio al polimi",
     .names = {{"aliexpress", NameLabel::ORG}, {"starbucks", NameLabel::ORG}, {"polimi", NameLabel::ORG}}},
    // Listed with "=": the club, the body, the brand only with their capitals, and not opening a sentence.
    {.name = "known_names_that_are_words_need_their_capitals",
     .text = "Ieri la Cremonese ha vinto; il Senato vota; un Folletto nuovo.",
     .names = {{"Cremonese", NameLabel::ORG}, {"Senato", NameLabel::ORG}, {"Folletto", NameLabel::ORG}}},
    {.name = "known_names_that_are_words_in_lower_case_or_opening_a_sentence",
     .text = "la campagna cremonese, il senato accademico, un folletto nel bosco, il borsalino in testa, lo stile "
             "decò, voci roche. Cremonese di nascita, vive qui.",
     .names = {}},
    {.name = "persons_towns_and_codes_spelt_like_a_brand",
     .text = "Melinda Rossi abita a Candiolo; il sig. Motta e Giovanni Sapienza; targato EY 56102; norma CEI 64-8; "
             "esito PCI; Padova (PD).",
     .names = {{"Melinda Rossi", NameLabel::PER}, {"Candiolo", NameLabel::LOC}, {"Motta", NameLabel::PER},
               {"Giovanni Sapienza", NameLabel::PER}, {"Padova", NameLabel::LOC}, {"PD", NameLabel::LOC}}},
    {.name = "listed_names_written_with_digits_are_no_codes",
     .text = "bolletta A2A, visto su Tgcom24, conto N26; codici A2A2 e Rossi2, AB12CD.",
     .names = {{"A2A", NameLabel::ORG}, {"Tgcom24", NameLabel::ORG}, {"N26", NameLabel::ORG}}},
    // A sample of the classes folded in from the longer list, each written bare.
    {.name = "known_names_of_the_longer_class_list_bare",
     .text = "Il robot è di Comau, le piastrelle Atlas Concorde, il conto alla Cassa Padana; volo Qantas, libro "
             "Bollati Boringhieri, guida Lonely Planet; ha vinto l'Udinese Calcio; volontario al Gruppo Abele; "
             "rapporto ISPI; dati NASA; un caffè Caffè Vergnano; il saldo su Trade Republic; iscritta all'Alma Mater "
             "Studiorum – Università di Bologna.",
     .names = {{"Comau", NameLabel::ORG}, {"Atlas Concorde", NameLabel::ORG}, {"Cassa Padana", NameLabel::ORG},
               {"Qantas", NameLabel::ORG}, {"Bollati Boringhieri", NameLabel::ORG}, {"Lonely Planet", NameLabel::ORG},
               {"Udinese Calcio", NameLabel::ORG}, {"Gruppo Abele", NameLabel::ORG}, {"ISPI", NameLabel::ORG},
               {"NASA", NameLabel::ORG}, {"Caffè Vergnano", NameLabel::ORG}, {"Trade Republic", NameLabel::ORG},
               {"Alma Mater Studiorum – Università di Bologna", NameLabel::ORG}}},
    // Brands that are surnames stay persons alone; names of ordinary words need their capitals.
    {.name = "surname_brands_and_word_names_that_are_no_organisation",
     .text = "il sig. Lavazza e la sig.ra Vergnano; un trade republic, la cassa padana, il "
             "loro piana; dose in mg, sistema IP, visita EMG, codice AIC, la S.A.S. di Bruno.",
     .names = {{"Lavazza", NameLabel::PER}, {"Vergnano", NameLabel::PER}, {"Bruno", NameLabel::PER}}},
    // Medicines and household products are brands, no organisation; an office keeps its seat.
    {.name = "medicines_are_no_organisation_and_an_office_keeps_its_seat",
     .text = "Prendere la Tachipirina e l'Augmentin; verbale della Polizia Stradale di Venezia, pratica alla "
             "Motorizzazione Civile di Brescia.",
     .names = {{"Polizia Stradale di Venezia", NameLabel::ORG}, {"Motorizzazione Civile di Brescia", NameLabel::ORG}}},
    {.name = "unlisted_firm_where_one_works_buys_or_subscribes",
     .text = "Mia figlia lavora alla Tecnoplast da anni, mio figlio è stato assunto in Bending Spoons, io lavoro "
             "presso la Zucchetti. Ho ordinato su Miravia e rinnovato l'abbonamento Crunchyroll.",
     .names = {{"Tecnoplast", NameLabel::ORG}, {"Bending Spoons", NameLabel::ORG}, {"Zucchetti", NameLabel::ORG},
               {"Miravia", NameLabel::ORG}, {"Crunchyroll", NameLabel::ORG}}},
    {.name = "persons_places_and_words_where_one_works_or_buys",
     .text = "Lavoro da Mario, lavora in Germania, lavora per Natale, lavori in Via Roma, lavora presso Rossi, "
             "assunto dal Comune di Bergamo; abbonamento Mensile, ordinato su Misura.",
     .names = {{"Mario", NameLabel::PER}, {"Germania", NameLabel::LOC}, {"Via Roma", NameLabel::LOC},
               {"Rossi", NameLabel::PER}, {"Comune di Bergamo", NameLabel::ORG}}},
    {.name = "known_name_after_a_head_goes_on_it",
     .text = "Laurea all'Università degli Studi Suor Orsola Benincasa (2021); la Fondazione Don Carlo Gnocchi di Milano.",
     .names = {{"Università degli Studi Suor Orsola Benincasa", NameLabel::ORG},
               {"Fondazione Don Carlo Gnocchi", NameLabel::ORG}, {"Milano", NameLabel::LOC}}},
    {.name = "acronyms_listed_in_capitals_keep_them_in_lower_case",
     .text = "una ansa del fiume, due coni gelato, gli inca, una orsa in letargo, mise il cappello, casa sita in via "
             "Roma; lettera dell'aifa, partita su dazn.",
     .names = {{"via Roma", NameLabel::LOC}, {"aifa", NameLabel::ORG}, {"dazn", NameLabel::ORG}}},
    {.name = "health_units_housing_bodies_and_regional_offices",
     .text = "Lettera della Ulss 3 Serenissima; ATER di Treviso; AST Pesaro Urbino; ricorso al Corecom Emilia-Romagna.",
     .names = {{"Ulss 3 Serenissima", NameLabel::ORG}, {"ATER di Treviso", NameLabel::ORG},
               {"AST Pesaro Urbino", NameLabel::ORG}, {"Corecom Emilia-Romagna", NameLabel::ORG}}},
    {.name = "venues_and_town_bodies_in_lower_case_chat",
     .text = "ci vediamo al bar centrale, poi cena alla trattoria da gino; passo in farmacia san carlo e "
             "chiamo il comune di fiumicino",
     .names = {{"bar centrale", NameLabel::ORG}, {"trattoria da gino", NameLabel::ORG},
               {"farmacia san carlo", NameLabel::ORG}, {"comune di fiumicino", NameLabel::ORG}}},
    {.name = "lower_case_venue_words_without_a_name",
     .text = "al bar sotto casa, in farmacia di turno, al bar da pippo, il comune ha deciso",
     .names = {{"pippo", NameLabel::PER}}},
    {.name = "lower_case_venues_named_by_ordinary_words",
     .text = "ci vediamo al bar mercato alle 7, poi pizzeria il vesuvio o il pub the old fox; cena alla trattoria al "
             "ponte, all'osteria del ponte o alla masseria il frantoio. pane dal panificio sant'ambrogio o dal "
             "panificio franco & figli, dormiamo all'hotel stella alpina",
     .names = {{"bar mercato", NameLabel::ORG}, {"pizzeria il vesuvio", NameLabel::ORG},
               {"pub the old fox", NameLabel::ORG}, {"trattoria al ponte", NameLabel::ORG},
               {"osteria del ponte", NameLabel::ORG}, {"masseria il frantoio", NameLabel::ORG},
               {"panificio sant'ambrogio", NameLabel::ORG}, {"panificio franco & figli", NameLabel::ORG},
               {"hotel stella alpina", NameLabel::ORG}}},
    {.name = "lower_case_venue_words_described_not_named",
     .text = "il bar apre alle 6, un ristorante cinese, in pizzeria sabato, la trattoria consigliata da tutti, "
             "il ristorante dell'hotel, il bagno piastrellato, il forno ventilato, al bar vicino alla stazione, "
             "la pizzeria il sabato sera, l'hotel economico",
     .names = {}},
    // A host's name after "da" is a venue's only where the line speaks of eating out or ordering in.
    {.name = "venue_named_by_its_host_in_chat",
     .text = "stasera pizza da gennaro sotto casa\nio ordino da zio pino e mangio a casa\n"
             "prenoto da peppino per le 8\nda mario la trattoria o da mario tuo cugino?",
     .names = {{"gennaro", NameLabel::ORG}, {"zio pino", NameLabel::ORG}, {"peppino", NameLabel::ORG},
               {"mario", NameLabel::ORG}, {"mario", NameLabel::PER}}},
    {.name = "host_after_da_without_a_venue_is_a_person",
     .text = "cena da mia sorella\nvado da marco stasera\nstasera tutti da pippo? porto io la pizza\n"
             "il bar sotto casa, un ristorante carino",
     .names = {{"marco", NameLabel::PER}, {"pippo", NameLabel::PER}}},
    // After a verb of buying, "da" and "su" bring the shop: a brand no list of words holds.
    {.name = "shop_after_a_verb_of_buying_in_lower_case",
     .text = "ho preso le candele da tiger\nl'ho ordinato ieri su etsy\nstasera pizza da pizzium?\n"
             "ho preso i bicchieri al tiger",
     .names = {{"tiger", NameLabel::ORG}, {"etsy", NameLabel::ORG}, {"pizzium", NameLabel::ORG},
               {"tiger", NameLabel::ORG}}},
    {.name = "what_da_says_a_thing_is_for_is_no_shop",
     .text = "ho prenotato il campo da padel\nho comprato le scarpe da running\npreso da panico\n"
             "ho preso da marco il libro\npizza da asporto stasera\nordina il ritiro dal commercio\n"
             "ho comprato la frutta dal marocchino",
     .names = {{"marco", NameLabel::PER}}},
    {.name = "lower_case_venues_by_shop_word_and_old_name",
     .text = "andiamo dalla friggitoria vomero\npranzo al ristorante il vecchio pescatore?\n"
             "la friggitoria sotto casa, un cinema multisala, al cinema stasera, il ristorante il sabato",
     .names = {{"friggitoria vomero", NameLabel::ORG}, {"ristorante il vecchio pescatore", NameLabel::ORG}}},
    // "da" without an article goes before a venue's own name; with one, before any venue.
    {.name = "venue_word_after_bare_da_takes_a_first_name",
     .text = "focaccia da panificio mario in centro\ndal panificio mario mi hanno detto\n"
             "da panificio mario tuo cugino\ni capelli da salone franca, quella brava\nda mobili sala domani\n"
             "vado da salone a salone",
     .names = {{"panificio mario", NameLabel::ORG}, {"salone franca", NameLabel::ORG}, {"mobili sala", NameLabel::ORG}}},
    // Fans name a club by its word alone, and a feminine town's club by its article.
    {.name = "clubs_as_fans_name_them",
     .text = "hai visto la roma ieri?\nforza roma\ndomenica la virtus al palazzetto\ngrande Virtus!!",
     .names = {{"roma", NameLabel::ORG}, {"roma", NameLabel::ORG}, {"virtus", NameLabel::ORG},
               {"Virtus", NameLabel::ORG}}},
    {.name = "feminine_towns_that_are_the_towns",
     .text = "la Roma antica e la roma dei papi; vivo a Roma; in treno sulla Roma-Napoli",
     .names = {{"Roma", NameLabel::LOC}, {"Roma", NameLabel::LOC}, {"Roma", NameLabel::LOC}, {"Napoli", NameLabel::LOC}}},
    // "si chiama" names the venue a venue's word brought in earlier on the line.
    {.name = "venue_named_after_si_chiama",
     .text = "ho visto un agriturismo carino in collina, si chiama il poggiolo\n"
             "il gatto si chiama il moro\nal bar c'è un ragazzo nuovo, si chiama marco",
     .names = {{"il poggiolo", NameLabel::ORG}, {"marco", NameLabel::PER}}},
    // A body's own acronym is its name in lower case too; a short word or an ordinary noun is not.
    {.name = "body_acronyms_in_lower_case_chat",
     .text = "sono all'inps fino alle 18, poi all'asl per il medico\n"
             "i carabinieri sono passati, il tar della bici, una aci",
     .names = {{"inps", NameLabel::ORG}, {"asl", NameLabel::ORG}}},
    {.name = "eatery_named_after_its_host",
     .text = "Cena alla Pizzeria da Michele, poi Trattoria al Ponte.",
     .names = {{"Pizzeria da Michele", NameLabel::ORG}, {"Trattoria al Ponte", NameLabel::ORG}}},
    {.name = "firm_named_with_its_owner_surname_first",
     .text = "Fattura di Green Garden di Sabatini Elisa. Ritiro presso Autodemolizioni Sud di Iavarone Giuseppe; "
             "RIVENDITA TABACCHI DI HOXHA ERION\nBistrot Arzilla di Giommi Luca & C. S.a.s. e Edilizia Monti & "
             "Grande S.n.c. di Grande Pietro",
     .names = {{"Green Garden di Sabatini Elisa", NameLabel::ORG},
               {"Autodemolizioni Sud di Iavarone Giuseppe", NameLabel::ORG},
               {"RIVENDITA TABACCHI DI HOXHA ERION", NameLabel::ORG},
               {"Bistrot Arzilla di Giommi Luca & C. S.a.s.", NameLabel::ORG},
               {"Edilizia Monti & Grande S.n.c. di Grande Pietro", NameLabel::ORG}}},
    {.name = "owner_words_that_name_no_owner",
     .text = "Lavoro all'Hotel Excelsior di Reggio Emilia. Nota Spese di Rossi Mario. "
             "Ricorso di Rossi Mario.",
     .names = {{"Hotel Excelsior", NameLabel::ORG}, {"Reggio Emilia", NameLabel::LOC}, {"Rossi Mario", NameLabel::PER},
               {"Rossi Mario", NameLabel::PER}}},
    {.name = "head_alone_names_its_office_after_a_dash",
     .text = "PREFETTURA – UFFICIO TERRITORIALE DEL GOVERNO DI PERUGIA\nCOMUNE DI PIOLTELLO – UFFICIO ANAGRAFE\n"
             "INAIL – Sede di Castellammare di Stabia",
     .names = {{"PREFETTURA – UFFICIO TERRITORIALE DEL GOVERNO DI PERUGIA", NameLabel::ORG},
               {"COMUNE DI PIOLTELLO", NameLabel::ORG}, {"INAIL", NameLabel::ORG},
               {"Castellammare di Stabia", NameLabel::LOC}}},
    {.name = "heads_with_adjectives_and_abstract_nouns_name_a_kind",
     .text = "Assunta dalla Cooperativa Sociale, iscritto al Centro Estivo, sentito il Comitato di Coordinamento e la "
             "Compagnia Assicuratrice; vino della Cantina Sociale. Soci della Cooperativa Il Sole e della Cantina "
             "Sociale di Cerignola Soc. Coop.",
     .names = {{"Cooperativa Il Sole", NameLabel::ORG}, {"Cantina Sociale di Cerignola Soc. Coop.", NameLabel::ORG}}},
    {.name = "names_ended_by_an_english_shop_word",
     .text = "cena da zen sushi o alla poke house, trucco dal beauty lab, iscritta ad anytime fitness; "
             "recensione: Glam Nails e Dublin Pub, in palestra al crossfit lab 2.0",
     .names = {{"zen sushi", NameLabel::ORG}, {"poke house", NameLabel::ORG}, {"beauty lab", NameLabel::ORG},
               {"anytime fitness", NameLabel::ORG}, {"Glam Nails", NameLabel::ORG}, {"Dublin Pub", NameLabel::ORG},
               {"crossfit lab 2.0", NameLabel::ORG}}},
    {.name = "english_shop_words_naming_a_kind",
     .text = "al coffee shop, un fitness center, un pollo kebab, ho mangiato sushi, round the corner, il Medical "
             "Center, la Casa Club",
     .names = {}},
    {.name = "practice_named_after_its_professional",
     .text = "Appuntamento allo Studio Dentistico Dr. Marchetti; parcella dello Studio Legale Avv. Pesce e Associati\n"
             "FARMACIA SAN ROCCO DEL DOTT. ORLANDI\nho preso le gocce alla farmacia dr. ricci",
     .names = {{"Studio Dentistico Dr. Marchetti", NameLabel::ORG},
               {"Studio Legale Avv. Pesce e Associati", NameLabel::ORG},
               {"FARMACIA SAN ROCCO DEL DOTT. ORLANDI", NameLabel::ORG}, {"farmacia dr. ricci", NameLabel::ORG}}},
    {.name = "practice_and_a_person_of_it_in_prose",
     .text = "Fattura della Farmacia San Rocco del dott. Luciano Greco; sono passato dallo studio del dott. Vinci.",
     .names = {{"Farmacia San Rocco", NameLabel::ORG}, {"Luciano Greco", NameLabel::PER}, {"Vinci", NameLabel::PER}}},
    {.name = "sports_clubs_by_sport_or_club_word_and_town",
     .text = "Il Cagliari Calcio batte la Virtus Verona; Rugby Parma e Pallavolo Padova Libertas, la Boxe Vesuviana, "
             "l'AS Roma. stasera contro il volley san donato, poi il bologna basket e la pro recco",
     .names = {{"Cagliari Calcio", NameLabel::ORG}, {"Virtus Verona", NameLabel::ORG}, {"Rugby Parma", NameLabel::ORG},
               {"Pallavolo Padova Libertas", NameLabel::ORG}, {"Boxe Vesuviana", NameLabel::ORG},
               {"AS Roma", NameLabel::ORG}, {"volley san donato", NameLabel::ORG}, {"bologna basket", NameLabel::ORG},
               {"pro recco", NameLabel::ORG}}},
    {.name = "sports_words_that_name_no_club",
     .text = "gioco a calcio a Roma, vado a basket milano domani; Destinatario: ASD Calcio Chiavari",
     .names = {{"Roma", NameLabel::LOC}, {"ASD Calcio Chiavari", NameLabel::ORG}}},
    {.name = "trades_and_lodgings_named_after_their_head",
     .text = "Gita con Autoservizi Cavallini, gomme da Pneumatici Sgarbossa, notte al Rifugio Fedaia, cena alla "
             "Vineria del Sasso; la Casa Vacanze Il Limoneto in Positano. Lavori della Impresa Esecutrice, "
             "trasporto con la ditta autolinee toscane",
     .names = {{"Autoservizi Cavallini", NameLabel::ORG}, {"Pneumatici Sgarbossa", NameLabel::ORG},
               {"Rifugio Fedaia", NameLabel::ORG}, {"Vineria del Sasso", NameLabel::ORG},
               {"Casa Vacanze Il Limoneto", NameLabel::ORG}, {"Positano", NameLabel::LOC},
               {"autolinee toscane", NameLabel::ORG}}},
    {.name = "media_associations_and_police_units_by_their_head",
     .text = "Intervista a Radio Arancia e alla Gazzetta di Parma; soccorsi della Pubblica Assistenza Croce Verde, "
             "indaga la Squadra Mobile.\nRADIO TAXI 3570\nCena alla Trattoria da Nella, poi asilo nido il girotondo",
     .names = {{"Radio Arancia", NameLabel::ORG}, {"Gazzetta di Parma", NameLabel::ORG},
               {"Pubblica Assistenza Croce Verde", NameLabel::ORG}, {"Squadra Mobile", NameLabel::ORG},
               {"RADIO TAXI 3570", NameLabel::ORG}, {"Trattoria da Nella", NameLabel::ORG},
               {"asilo nido il girotondo", NameLabel::ORG}}},
    {.name = "board_of_a_firm_stays_out_of_its_name",
     .text = "Il Consiglio di Amministrazione di Dalla Valle Gioielli S.p.A. ha approvato; il Consiglio di "
             "Amministrazione di Acque Veronesi S.c. a r.l. è convocato. Preventivo dello Studio Dentistico "
             "Associato Dr. Lo Russo & Dr.ssa Conti.",
     .names = {{"Dalla Valle Gioielli S.p.A.", NameLabel::ORG}, {"Acque Veronesi S.c. a r.l.", NameLabel::ORG},
               {"Studio Dentistico Associato Dr. Lo Russo & Dr.ssa Conti", NameLabel::ORG}}},
    {.name = "bodies_named_in_full_by_formal_documents",
     .text = "Ricorso alla Corte di Giustizia Tributaria di primo grado di Pavia; parere dell'Ispettorato Nazionale "
             "del Lavoro e del Ministero delle Infrastrutture e dei Trasporti; vino della Cantina Sociale di Faenza; "
             "ospite della Casa di Riposo Maria Santissima Addolorata; nulla osta della Soprintendenza di Arezzo; "
             "circolare del Gruppo Logistico Tirreno S.p.A.",
     .names = {{"Corte di Giustizia Tributaria di primo grado di Pavia", NameLabel::ORG},
               {"Ispettorato Nazionale del Lavoro", NameLabel::ORG},
               {"Ministero delle Infrastrutture e dei Trasporti", NameLabel::ORG},
               {"Cantina Sociale di Faenza", NameLabel::ORG},
               {"Casa di Riposo Maria Santissima Addolorata", NameLabel::ORG},
               {"Soprintendenza di Arezzo", NameLabel::ORG}, {"Gruppo Logistico Tirreno S.p.A.", NameLabel::ORG}}},
    {.name = "venue_numbered_in_its_name",
     .text = "Concessione al Bagno Mare Nostrum 64, spesa alla FARMACIA COMUNALE N. 3 e alla farmacia comunale 3; "
             "all'Hotel Excelsior 4 stelle",
     .names = {{"Bagno Mare Nostrum 64", NameLabel::ORG}, {"FARMACIA COMUNALE N. 3", NameLabel::ORG},
               {"farmacia comunale 3", NameLabel::ORG}, {"Hotel Excelsior", NameLabel::ORG}}},
    {.name = "venue_word_inside_a_hamlet_name", .text = "sita in frazione Santa Maria al Bagno, foglio 68",
     .names = {{"Santa Maria al Bagno", NameLabel::LOC}}},
    {.name = "partners_and_persons_next_to_a_body",
     .text = "STUDIO GRAFICO PIXEL & CO. DI NARDELLI SIMONE\nrogito dallo studio notarile marchetti & bonfanti. "
             "Ha parlato il presidente della Regione Marche Francesco Acquaroli, poi l'Università di Napoli "
             "Federico II.",
     .names = {{"STUDIO GRAFICO PIXEL & CO. DI NARDELLI SIMONE", NameLabel::ORG},
               {"studio notarile marchetti & bonfanti", NameLabel::ORG}, {"Regione Marche", NameLabel::ORG},
               {"Francesco Acquaroli", NameLabel::PER}, {"Università di Napoli Federico II", NameLabel::ORG}}},
    {.name = "landmark_words_inside_an_organisation_name",
     .text = "Soci dell'Associazione Amici del Parco Sempione e del CONDOMINIO PARCO DEI PINI; fattura di Salumificio "
             "Val Parma S.p.A. e di Caffè del Lago S.n.c.; passeggiata al Parco Sempione e gita sul Lago di Garda.",
     .names = {{"Associazione Amici del Parco Sempione", NameLabel::ORG}, {"CONDOMINIO PARCO DEI PINI", NameLabel::ORG},
               {"Salumificio Val Parma S.p.A.", NameLabel::ORG}, {"Caffè del Lago S.n.c.", NameLabel::ORG},
               {"Parco Sempione", NameLabel::LOC}, {"Lago di Garda", NameLabel::LOC}}},
    {.name = "farm_forms_and_words_for_any_firm",
     .text = "Tenuta Casale Vecchio Società Agricola S.s. e VINI PALAZZONE SOCIETÀ AGRICOLA; la Società Hotel Villa "
             "Adriatica S.r.l. e la Società Impianti Skipass Alto Sangro S.p.A.; rimozione delle Coperture in "
             "Cemento-Amianto del Bar-Caffetteria; ricovero all'Azienda Ospedale-Università Padova.",
     .names = {{"Tenuta Casale Vecchio Società Agricola S.s.", NameLabel::ORG},
               {"VINI PALAZZONE SOCIETÀ AGRICOLA", NameLabel::ORG}, {"Hotel Villa Adriatica S.r.l.", NameLabel::ORG},
               {"Società Impianti Skipass Alto Sangro S.p.A.", NameLabel::ORG},
               {"Azienda Ospedale-Università Padova", NameLabel::ORG}}},
    {.name = "lower_case_nouns_and_places_stay_out",
     .text = "ho chiamato i carabinieri, poi la polizia; sono a roma con la tim, sosta all'autogrill",
     .names = {{"roma", NameLabel::LOC}}},
    {.name = "lower_case_known_name_with_its_tail", .text = "davanti all'unipol arena alle 17",
     .names = {{"unipol arena", NameLabel::ORG}}},
    {.name = "heads_with_ordinary_words_name_a_kind_of_body",
     .text = "Il Consiglio Direttivo approva l'ORDINE DEL GIORNO. Iscritta alla Scuola Primaria, multa del Comando "
             "Polizia Provinciale, lettera della Scuola Primaria Gianni Rodari.",
     .names = {{"Comando Polizia Provinciale", NameLabel::ORG}, {"Scuola Primaria Gianni Rodari", NameLabel::ORG}}},
    {.name = "words_of_schools_and_accounts_after_a_head_name_a_kind",
     .text = "DOMANDA DI ISCRIZIONE ALLA SCUOLA DELL'INFANZIA\nAlla Scuola dell'Infanzia Arcobaleno di Carpi.",
     .names = {{"Scuola dell'Infanzia Arcobaleno di Carpi", NameLabel::ORG}}},
    {.name = "chain_with_its_store_format",
     .text = "CONAD SUPERSTORE\nSpesa da Esselunga Superstore, poi al Carrefour Iper; il superstore chiude alle 21.",
     .names = {{"CONAD SUPERSTORE", NameLabel::ORG}, {"Esselunga Superstore", NameLabel::ORG},
               {"Carrefour Iper", NameLabel::ORG}}},
    {.name = "office_of_a_body_after_a_dash_with_its_town",
     .text = "UnipolSai Assicurazioni S.p.A. – Centro Liquidazione Danni di Bologna\nATS DELLA MONTAGNA – Centro "
             "Vaccinale di Sondrio\nGuardia di Finanza – Compagnia di Ventimiglia\nATS Milano – Centro Medico "
             "Santagostino di Milano",
     .names = {{"UnipolSai Assicurazioni S.p.A.", NameLabel::ORG}, {"Bologna", NameLabel::LOC},
               {"ATS DELLA MONTAGNA", NameLabel::ORG}, {"Sondrio", NameLabel::LOC},
               {"Guardia di Finanza", NameLabel::ORG}, {"Compagnia di Ventimiglia", NameLabel::ORG},
               {"ATS Milano", NameLabel::ORG}, {"Centro Medico Santagostino", NameLabel::ORG},
               {"Milano", NameLabel::LOC}}},
    {.name = "known_name_then_town_and_street_is_where_the_shop_stands",
     .text = "03/01 ESSELUNGA MODENA VIA EMILIA EST   86,40\nLettera di Confindustria Brescia, Via Cefalonia 60.",
     .names = {{"ESSELUNGA", NameLabel::ORG}, {"MODENA", NameLabel::LOC}, {"VIA EMILIA EST", NameLabel::LOC},
               {"Confindustria Brescia", NameLabel::ORG}, {"Via Cefalonia", NameLabel::LOC}}},
    {.name = "words_of_tenders_and_safety_checks_after_a_head_name_a_kind",
     .text = "IN QUALITÀ DI: IMPRESA SINGOLA\nCONTRATTO PRELIMINARE DI COMPRAVENDITA IMMOBILIARE\nRAPPORTO DI VERIFICA "
             "SEMESTRALE – IMPIANTI E PRESIDI ANTINCENDIO\nLavori affidati a Impianti Bertoldi, poi a IMPIANTI "
             "ZANARDI.",
     .names = {{"Impianti Bertoldi", NameLabel::ORG}, {"IMPIANTI ZANARDI", NameLabel::ORG}}},
    {.name = "institution_keeps_its_town_a_named_venue_not",
     .text = "Ricoverato all'Ospedale Civile di Legnano, poi all'Ospedale San Martino di Genova; visto il Teatro "
             "Comunale di Ferrara e la Farmacia Centrale di Bitonto.",
     .names = {{"Ospedale Civile di Legnano", NameLabel::ORG}, {"Ospedale San Martino", NameLabel::ORG},
               {"Genova", NameLabel::LOC}, {"Teatro Comunale di Ferrara", NameLabel::ORG},
               {"Farmacia Centrale", NameLabel::ORG}, {"Bitonto", NameLabel::LOC}}},
    {.name = "acronym_that_is_a_word_of_a_form_in_capitals",
     .text = "Una base della NATO in Belgio.\nNATO A: ANCONA\nNATO/A IL 3 MARZO",
     .names = {{"NATO", NameLabel::ORG}, {"Belgio", NameLabel::LOC}, {"ANCONA", NameLabel::LOC}}},
    {.name = "office_with_the_body_it_belongs_to",
     .text = "PROCURA DELLA REPUBBLICA PRESSO IL TRIBUNALE DI TERAMO. Iscritto all'Ordine dei Farmacisti della "
             "Provincia di Rovigo, sentito il Ministero delle Imprese e del Made in Italy.",
     .names = {{"PROCURA DELLA REPUBBLICA PRESSO IL TRIBUNALE DI TERAMO", NameLabel::ORG},
               {"Ordine dei Farmacisti della Provincia di Rovigo", NameLabel::ORG},
               {"Ministero delle Imprese e del Made in Italy", NameLabel::ORG}}},
    {.name = "two_bodies_stay_two",
     .text = "Ricorso al Tribunale di Foggia e della Corte d'Appello di Bari; presso il Tribunale di Lecce; "
             "l'Hotel Bellavista del Comune di Alba.",
     .names = {{"Tribunale di Foggia", NameLabel::ORG}, {"Corte d'Appello di Bari", NameLabel::ORG},
               {"Tribunale di Lecce", NameLabel::ORG}, {"Hotel Bellavista", NameLabel::ORG},
               {"Comune di Alba", NameLabel::ORG}}},
    {.name = "name_in_quotes_after_a_head",
     .text = "Iscritta al Liceo Scientifico Statale \"Galileo Galilei\", spese del Condominio \u201CLe Palme\u201D; "
             "la Scuola Primaria \"molto bella\".",
     .names = {{"Liceo Scientifico Statale \"Galileo Galilei\"", NameLabel::ORG},
               {"Condominio \u201CLe Palme\u201D", NameLabel::ORG}}},
    {.name = "shops_and_firms_by_their_trade",
     .text = "Comprate da Calzature Ferrante e Tessuti Ercolani, esame al Poliambulatorio Santa Chiara, patente "
             "all'Autoscuola Etruria, valigia dalla Valigeria Pigneto di Roma. Calzature comode e Tessuti leggeri.",
     .names = {{"Calzature Ferrante", NameLabel::ORG}, {"Tessuti Ercolani", NameLabel::ORG},
               {"Poliambulatorio Santa Chiara", NameLabel::ORG}, {"Autoscuola Etruria", NameLabel::ORG},
               {"Valigeria Pigneto", NameLabel::ORG}, {"Roma", NameLabel::LOC}}},
    {.name = "association_and_foreign_legal_forms",
     .text = "A.S.D. Polisportiva Savignanese; CIRCOLO TENNIS VALLE D'AOSTA A.S.D.; fornitore Polimex Sp. z o.o. e "
             "Kunststoff Werke GmbH; ASSEMBLEA DEI SOCI DI LATTERIA SOCIALE DI CLES SOC. COOP.",
     .names = {{"A.S.D. Polisportiva Savignanese", NameLabel::ORG},
               {"CIRCOLO TENNIS VALLE D'AOSTA A.S.D.", NameLabel::ORG}, {"Polimex Sp. z o.o.", NameLabel::ORG},
               {"Kunststoff Werke GmbH", NameLabel::ORG}, {"LATTERIA SOCIALE DI CLES SOC. COOP.", NameLabel::ORG}}},
    {.name = "agency_of_a_firm_and_offices",
     .text = "Agenzia Assiservice Caserta, poi Agenzia di Asti. Agenzia Immobiliare Rialto Case. Scrivere "
             "all'Ufficio Tributi o all'Ufficio del Giudice di Pace di Viterbo.",
     .names = {{"Assiservice Caserta", NameLabel::ORG}, {"Asti", NameLabel::LOC},
               {"Agenzia Immobiliare Rialto Case", NameLabel::ORG},
               {"Ufficio del Giudice di Pace di Viterbo", NameLabel::ORG}}},
    {.name = "company_without_the_words_before_it_with_its_partners",
     .text = "Ufficio Acquisti Termoplast Italia S.p.A.; Mutuo Facile Toscana S.r.l.; Edilmarsica S.n.c. di Cerasani "
             "Marco & C.; Laboratorio Analisi Dr. Mazzarella S.r.l.; il patronato INCA CGIL.",
     .names = {{"Termoplast Italia S.p.A.", NameLabel::ORG}, {"Mutuo Facile Toscana S.r.l.", NameLabel::ORG},
               {"Edilmarsica S.n.c. di Cerasani Marco & C.", NameLabel::ORG},
               {"Laboratorio Analisi Dr. Mazzarella S.r.l.", NameLabel::ORG}, {"INCA CGIL", NameLabel::ORG}}},
    {.name = "names_cut_by_the_end_of_the_text", .text = "Edilmarsica S.n.c. di", .names = {{"Edilmarsica S.n.c.", NameLabel::ORG}}},
    {.name = "head_at_the_end_of_the_text", .text = "Agenzia", .names = {}},
    {.name = "office_then_presso_at_the_end_of_the_text", .text = "Procura della Repubblica presso",
     .names = {{"Procura della Repubblica", NameLabel::ORG}}},
    {.name = "partners_cut_by_the_end_of_the_text", .text = "Alfa S.n.c. di Rossi Mario &",
     .names = {{"Alfa S.n.c.", NameLabel::ORG}, {"Rossi Mario", NameLabel::PER}}},
    {.name = "unions_agencies_and_offices_by_their_short_names",
     .text = "Sciopero di Fiom e Uilm, misure dell'ARPAE, ricorso in Cassazione, patente alla Motorizzazione Civile "
             "di Viterbo, denuncia alla Stazione Carabinieri di Marcianise.",
     .names = {{"Fiom", NameLabel::ORG}, {"Uilm", NameLabel::ORG}, {"ARPAE", NameLabel::ORG},
               {"Cassazione", NameLabel::ORG}, {"Motorizzazione Civile di Viterbo", NameLabel::ORG},
               {"Stazione Carabinieri di Marcianise", NameLabel::ORG}}},
    {.name = "venue_with_its_adjective_and_a_bank_with_its_branch_town",
     .text = "Cuoco al Grand Hotel Villa Igiea, dolci dall'Antica Dolceria Bonajuto; conto alla Banca Popolare di "
             "Fondi di Monte San Biagio, poi al Comando dei Vigili del Fuoco di Pesaro e Urbino.",
     .names = {{"Grand Hotel Villa Igiea", NameLabel::ORG}, {"Antica Dolceria Bonajuto", NameLabel::ORG},
               {"Banca Popolare di Fondi", NameLabel::ORG}, {"Monte San Biagio", NameLabel::LOC},
               {"Comando dei Vigili del Fuoco di Pesaro e Urbino", NameLabel::ORG}}},
    {.name = "known_name_or_office_with_the_body_it_belongs_to",
     .text = "Allerta della Protezione Civile della Regione Lazio; relazione dei Servizi Sociali del Comune di "
             "Ravenna e della Caritas Diocesana; i Servizi Sociali sono chiusi.",
     .names = {{"Protezione Civile della Regione Lazio", NameLabel::ORG},
               {"Servizi Sociali del Comune di Ravenna", NameLabel::ORG}, {"Caritas Diocesana", NameLabel::ORG}}},
    {.name = "trade_word_after_ordinary_words_or_a_name",
     .text = "FATTURA ELETTRONICA emessa da Ferraris Elettronica al MINISTERO DELL'ISTRUZIONE E DEL MERITO.",
     .names = {{"Ferraris Elettronica", NameLabel::ORG}, {"MINISTERO DELL'ISTRUZIONE E DEL MERITO", NameLabel::ORG}}},
    {.name = "club_of_a_city_after_a_masculine_article",
     .text = "Forza Bologna! Il Lecce ha vinto, la partita del napoli; abito a Bari, la Roma antica, nel Lazio.",
     .names = {{"Bologna", NameLabel::ORG}, {"Lecce", NameLabel::ORG}, {"napoli", NameLabel::ORG},
               {"Bari", NameLabel::LOC}, {"Roma", NameLabel::LOC}, {"Lazio", NameLabel::LOC}}},
    {.name = "firm_with_its_owner_and_a_surname_particle",
     .text = "Infissi di Di Bonaventura Infissi, referenze da Serramenti Brianzoli di Bonfanti & Figli; la "
             "merce di Rossi & Figli.",
     .names = {{"Di Bonaventura Infissi", NameLabel::ORG}, {"Serramenti Brianzoli di Bonfanti & Figli", NameLabel::ORG},
               {"Rossi & Figli", NameLabel::ORG}}},
    {.name = "known_name_with_its_branch_or_country",
     .text = "Polizza Generali Italia; conto BPER Banca; socio di Confindustria Brescia; treno Trenitalia Tper.",
     .names = {{"Generali Italia", NameLabel::ORG}, {"BPER Banca", NameLabel::ORG},
               {"Confindustria Brescia", NameLabel::ORG}, {"Trenitalia Tper", NameLabel::ORG}}},
    // A group's company by its trade; "Estate" alone after a brand is its summer line, no part of it.
    {.name = "known_name_with_its_trade",
     .text = "Visura della CRIF Real Estate Services; recupero affidato a Cerved Credit Management; "
             "offerta Conad Estate fino ad agosto.",
     .names = {{"CRIF Real Estate Services", NameLabel::ORG}, {"Cerved Credit Management", NameLabel::ORG},
               {"Conad", NameLabel::ORG}}},
    // A works named in the plural with a name of its own; with ordinary words only it is the kind.
    {.name = "plural_works_with_a_name_of_their_own",
     .text = "Titolare: Laboratori Farmaceutici Dottor Ciccarelli S.p.A.; getti delle Fonderie Pisano. "
             "Le Industrie Tessili della zona sono in crisi. I Laboratori di analisi sono chiusi. Cantine aperte "
             "a maggio. Industrie Alimentari. Le Cantine Sociali della Toscana.",
     .names = {{"Laboratori Farmaceutici Dottor Ciccarelli S.p.A.", NameLabel::ORG}, {"Fonderie Pisano", NameLabel::ORG},
               {"Toscana", NameLabel::LOC}}},
    // A firm known by the words around it takes its trade words; an ordinary word after it stays out.
    {.name = "unknown_brand_with_its_trade",
     .text = "Ho scritto al gestore Inrete Distribuzione Energia per il guasto. Lavora presso Geberit Stamattina "
             "non c'era.",
     .names = {{"Inrete Distribuzione Energia", NameLabel::ORG}, {"Geberit", NameLabel::ORG}}},
    // A hospital's unit by ordinary words leaves the hospital as the body; one with a name of its own stays whole.
    {.name = "hospital_unit_by_ordinary_words",
     .text = "Donazioni al Centro Trasfusionale dell'Ospedale di Cremona; il Servizio Psichiatrico del Policlinico "
             "di Bari; il Centro Fernandes dell'Ospedale San Paolo.",
     .names = {{"Ospedale di Cremona", NameLabel::ORG}, {"Policlinico di Bari", NameLabel::ORG},
               {"Centro Fernandes dell'Ospedale San Paolo", NameLabel::ORG}}},
    // "Patronato" written as the office's name joins the body's; in lower case it is the office.
    {.name = "advice_office_of_a_known_body",
     .text = "Tramite il Patronato ACLI o il Patronato INCA CGIL; oppure al patronato Acli del paese. "
             "Patronato San Luigi, oratorio.",
     .names = {{"Patronato ACLI", NameLabel::ORG}, {"Patronato INCA CGIL", NameLabel::ORG}, {"Acli", NameLabel::ORG}}},
    {.name = "firms_named_by_their_trade",
     .text = "cena al Ristorante Da Mario e notte all'Hotel Excelsior",
     .names = {{"Ristorante Da Mario", NameLabel::ORG}, {"Hotel Excelsior", NameLabel::ORG}}},
    {.name = "firms_ended_by_a_trade_word",
     .text = "il preventivo di Bianchi Arredamenti e di Verdi & Figli",
     .names = {{"Bianchi Arredamenti", NameLabel::ORG}, {"Verdi & Figli", NameLabel::ORG}}},
    {.name = "trade_word_and_legal_form", .text = "da Rossi Costruzioni S.r.l.", .names = {{"Rossi Costruzioni S.r.l.", NameLabel::ORG}}},
    {.name = "trade_word_alone", .text = "I Figli e le Costruzioni", .names = {}},

    // Organisations.
    {.name = "company_form_ends_the_name",
     .text = "la società Alfa Costruzioni S.r.l. con sede",
     .names = {{"Alfa Costruzioni S.r.l.", NameLabel::ORG}}},
    {.name = "company_named_after_its_owner",
     .text = "la ditta Rossi Mario & C. S.n.c. di Bergamo",
     .names = {{"Rossi Mario & C. S.n.c.", NameLabel::ORG}, {"Bergamo", NameLabel::LOC}}},
    {.name = "short_company_forms",
     .text = "tra Beta SpA e Gamma Srl",
     .names = {{"Beta SpA", NameLabel::ORG}, {"Gamma Srl", NameLabel::ORG}}},
    {.name = "court", .text = "dinanzi al Tribunale di Milano", .names = {{"Tribunale di Milano", NameLabel::ORG}}},
    {.name = "court_in_capitals", .text = "TRIBUNALE ORDINARIO DI ROMA", .names = {{"TRIBUNALE ORDINARIO DI ROMA", NameLabel::ORG}}},
    {.name = "public_bodies",
     .text = "all'Agenzia delle Entrate, all'INPS e alla ASL Roma 1.",
     .names = {{"Agenzia delle Entrate", NameLabel::ORG}, {"INPS", NameLabel::ORG}, {"ASL Roma 1", NameLabel::ORG}}},
    {.name = "bank_and_firm",
     .text = "Banca d'Italia e Studio Legale Bianchi & Associati",
     .names = {{"Banca d'Italia", NameLabel::ORG}, {"Studio Legale Bianchi & Associati", NameLabel::ORG}}},
    {.name = "university",
     .text = "presso l'Università degli Studi di Padova",
     .names = {{"Università degli Studi di Padova", NameLabel::ORG}}},
    {.name = "two_bodies_joined_by_e",
     .text = "il Comune di Milano e Regione Lombardia",
     .names = {{"Comune di Milano", NameLabel::ORG}, {"Regione Lombardia", NameLabel::ORG}}},
    {.name = "head_word_alone_is_a_noun", .text = "Il Comune ha deciso. La Banca chiude.", .names = {}},

    // Never tagged.
    {.name = "placeholders", .text = "[PERSONA_1] vive a [CITTA_2] con [Persona_3].", .names = {}},
    {.name = "placeholder_forms_of_a_restored_answer",
     .text = "Il Dott. [ PERSONA_2 ] e <AZIENDA_1> da [CITTA] e PERSONA_1.",
     .names = {}},
    {.name = "label_word_in_brackets", .text = "[MEDICO] di [Citta]", .names = {}},
    {.name = "codes_and_addresses",
     .text = "RSSMRA80A01H501U mario.rossi@example.it Mario.Rossi@Studio.it https://www.rossi.it Rossi2",
     .names = {}},
    {.name = "no_name_across_a_line_break", .text = "Mario\nRossi", .names = {{"Mario", NameLabel::PER}}},
    {.name = "empty_text", .text = "", .names = {}},
    {.name = "white_space_only", .text = " \n\t\u00A0 ", .names = {}},
    {.name = "ill_formed_byte_separates", .text = "Mario\xFFRossi \xC3", .names = {{"Mario", NameLabel::PER}}},

    // Former bugs.
    {.name = "office_before_a_name",
     .text = "Il Cancelliere Maria Teresa Gallo",
     .names = {{"Maria Teresa Gallo", NameLabel::PER}}},
    {.name = "role_adjective_after_a_title",
     .text = "Direttore Generale, Meccanica Berica S.p.A.",
     .names = {{"Meccanica Berica S.p.A.", NameLabel::ORG}}},
    {.name = "spaced_dash_parts_two_names",
     .text = "Ufficio Acquisti - Logistica Nordest S.p.A.",
     .names = {{"Logistica Nordest S.p.A.", NameLabel::ORG}}},
    {.name = "ordinary_word_town_before_a_capital", .text = "Reparto di Medicina Interna", .names = {}},
    {.name = "municipality_that_is_a_word_after_comune", .text = "Il Comune di Ora", .names = {{"Comune di Ora", NameLabel::ORG}}},
    {.name = "salutation_that_is_a_surname", .text = "Cara Anna,", .names = {{"Anna", NameLabel::PER}}},

    // Names of residents from abroad, surnames alone, names that are words.
    {.name = "surname_written_before_the_given_name",
     .text = "Ho parlato con Zhang Li ieri, domani viene Nguyen Van Minh con Hu Wei.",
     .names = {{"Zhang Li", NameLabel::PER}, {"Nguyen Van Minh", NameLabel::PER}, {"Hu Wei", NameLabel::PER}}},
    {.name = "surname_first_never_after_a_small_word", .text = "Ma Luca non c'era.", .names = {{"Luca", NameLabel::PER}}},
    {.name = "names_of_communities_from_abroad",
     .text = "Il detenuto Ardian Berisha chiede un colloquio. Firmato: Andrei Popescu, Olena Shevchenko, Gurpreet Singh.",
     .names = {{"Ardian Berisha", NameLabel::PER}, {"Andrei Popescu", NameLabel::PER},
               {"Olena Shevchenko", NameLabel::PER}, {"Gurpreet Singh", NameLabel::PER}}},
    {.name = "lone_surname_after_a_role_word",
     .text = "Il consulente Marchetti mi ha venduto una polizza; il referente, Cattaneo, è malato.",
     .names = {{"Marchetti", NameLabel::PER}, {"Cattaneo", NameLabel::PER}}},
    {.name = "lone_surname_inside_a_sentence_or_as_its_subject",
     .text = "mi pare si chiami Caputo. Bruni dice che arriva. Esposito preferisce la seconda. Ho visto Bianchi e Gatti.",
     .names = {{"Caputo", NameLabel::PER}, {"Bruni", NameLabel::PER}, {"Esposito", NameLabel::PER},
               {"Bianchi", NameLabel::PER}, {"Gatti", NameLabel::PER}}},
    {.name = "unknown_surnames_after_role_words",
     .text = "il consulente Marchetti, il detenuto Berisha, il paziente Kowalczyk",
     .names = {{"Marchetti", NameLabel::PER}, {"Berisha", NameLabel::PER}, {"Kowalczyk", NameLabel::PER}}},
    {.name = "ordinary_words_after_role_words",
     .text = "Dati del Titolare Effettivo. Il cliente Premium. Responsabile Vendite: Giulia Neri. Paziente: Anonimo. "
             "Tecnico Informatico.",
     .names = {{"Giulia Neri", NameLabel::PER}}},
    {.name = "surname_that_is_a_word_opening_a_sentence", .text = "Grasso animale da evitare. Conti correnti chiusi.",
     .names = {}},
    {.name = "two_surnames_after_a_first_name", .text = "la causa promossa da Fatima Zahra Benali contro",
     .names = {{"Fatima Zahra Benali", NameLabel::PER}}},
    {.name = "surnames_with_apostrophes",
     .text = "Ho scritto a D'Amico e a Dell'Acqua.",
     .names = {{"D'Amico", NameLabel::PER}, {"Dell'Acqua", NameLabel::PER}}},
    {.name = "word_like_first_names_where_context_makes_them_names",
     .text = "Hai sentito Felice? Serena ha trovato casa. Oggi è arrivato un certo Martello. "
             "Fortunato è in ospedale. Ho visto Fiore ieri.",
     .names = {{"Felice", NameLabel::PER}, {"Serena", NameLabel::PER}, {"Martello", NameLabel::PER},
               {"Fortunato", NameLabel::PER}, {"Fiore", NameLabel::PER}}},
    {.name = "word_like_first_names_used_as_words",
     .text = "Rosa e Viola sono i colori. Serena giornata a tutti. Felice anno nuovo! Buon Natale.",
     .names = {}},
    {.name = "salutation_of_a_letter", .text = "Gentile Mirko, il tuo appuntamento è confermato.",
     .names = {{"Mirko", NameLabel::PER}}},
    {.name = "surname_alone_in_capitals_in_a_form", .text = "COGNOME: ESPOSITO\nNOME: CIRO",
     .names = {{"ESPOSITO", NameLabel::PER}, {"CIRO", NameLabel::PER}}},
    {.name = "heading_in_capitals_is_no_name", .text = "IN NOME DEL POPOLO ITALIANO", .names = {}},
    {.name = "first_names_in_lower_case_chat",
     .text = "ciao gabri sono dani, ho parlato con enzo e dice che va bene",
     .names = {{"gabri", NameLabel::PER}, {"dani", NameLabel::PER}, {"enzo", NameLabel::PER}}},
    {.name = "lower_case_words_in_a_written_text_stay_words", .text = "Sono andato con luca? No, con la mamma.",
     .names = {}},

    // Chat written in lower case: first names with no cue, full names, names after titles and articles.
    {.name = "chat_first_names_without_a_cue",
     .text = "ale hai visto il mio caricabatterie?\nandiamo da gigi stasera\nteo: io porto la griglia",
     .names = {{"ale", NameLabel::PER}, {"gigi", NameLabel::PER}, {"teo", NameLabel::PER}}},
    {.name = "chat_full_names_in_lower_case", .text = "si ciro esposito, ti giro il numero\nchen jie ha chiamato",
     .names = {{"ciro esposito", NameLabel::PER}, {"chen jie", NameLabel::PER}}},
    {.name = "chat_names_after_titles_and_kin",
     .text = "il dott. lanzillotta e in pensione, la signora ruggeri ha la visita, mio cugino angelo d'angelo",
     .names = {{"lanzillotta", NameLabel::PER}, {"ruggeri", NameLabel::PER}, {"angelo d'angelo", NameLabel::PER}}},
    {.name = "chat_surnames_after_an_article_or_da",
     .text = "la rinaldi oggi era di buon umore, passi tu da d'urso a prendere le chiavi?",
     .names = {{"rinaldi", NameLabel::PER}, {"d'urso", NameLabel::PER}}},
    {.name = "chat_names_that_are_words_with_support",
     .text = "vale ma tu la conosci?\nfelice mi ha detto di no\nciao serena",
     .names = {{"vale", NameLabel::PER}, {"felice", NameLabel::PER}, {"serena", NameLabel::PER}}},
    {.name = "chat_words_that_are_first_names_stay_words",
     .text = "ne vale la pena, sara pronto domani\nil massimo dei voti, sono felice\nla costa e bella",
     .names = {}},
    {.name = "chat_first_names_of_residents_from_abroad",
     .text = "oi katia, domani vengono anche kiran e ibrahima\nho sentito tanja e nicolo",
     .names = {{"katia", NameLabel::PER}, {"kiran", NameLabel::PER}, {"ibrahima", NameLabel::PER},
               {"tanja", NameLabel::PER}, {"nicolo", NameLabel::PER}}},
    {.name = "chat_name_in_a_brand", .text = "sono al mc donald's, volete qualcosa?", .names = {}},
    {.name = "chat_name_before_an_apostrophe_at_the_text_end", .text = "ciao marco'", .names = {{"marco", NameLabel::PER}}},
    {.name = "chat_names_inside_streets_saints_and_towns",
     .text = "sono in viale aldo moro, poi passo da san vito e da castel goffredo",
     .names = {{"viale aldo moro", NameLabel::LOC}, {"san vito", NameLabel::LOC}, {"castel goffredo", NameLabel::LOC}}},
    {.name = "lower_case_first_name_in_a_written_text", .text = "Il pacco è arrivato. Lo ritira matteo domani.",
     .names = {}},
    {.name = "birth_in_a_form_is_no_organisation",
     .text = "La NATO ha sede a Bruxelles.\nNATO A LUGO IL 12/09/2011\nNATA A: Ancona\nNATO/A IL 3/4/1990",
     .names = {{"NATO", NameLabel::ORG}, {"Bruxelles", NameLabel::LOC}, {"LUGO", NameLabel::LOC}, {"Ancona", NameLabel::LOC}}},

    // Surname first in capitals, particle surnames, the columns of a form.
    {.name = "surname_then_first_name_in_capitals",
     .text = "DI GIROLAMO MARCO, contumace\nè presente MIGLIETTA ADDOLORATA, nata a Lecce\nEL KHATTABI YOUSSEF\n"
             "D'ALESSANDRO GIULIA e D'Alessandro Giulia",
     .names = {{"DI GIROLAMO MARCO", NameLabel::PER},
               {"MIGLIETTA ADDOLORATA", NameLabel::PER},
               {"Lecce", NameLabel::LOC},
               {"EL KHATTABI YOUSSEF", NameLabel::PER},
               {"D'ALESSANDRO GIULIA", NameLabel::PER},
               {"D'Alessandro Giulia", NameLabel::PER}}},
    {.name = "words_in_capitals_before_a_first_name_are_no_surname",
     .text = "RELAZIONE TECNICA MARCO\nVERBALE MARCO",
     .names = {{"MARCO", NameLabel::PER}, {"MARCO", NameLabel::PER}}},
    {.name = "surname_in_capitals_then_given_names_in_ordinary_case",
     .text = "condotto da ZANOTTO Luigi, nato a Bussolengo\n– DE PASCALIS Antonio, parte venditrice\n"
             "Eredi: MARRAS Maria Grazia (figlia)\npromossa da QUISPE MAMANI Luis Alberto, ricorrente\n"
             "è presente BEN SALAH Mohamed, nato il 12/02/1990",
     .names = {{"ZANOTTO Luigi", NameLabel::PER},
               {"Bussolengo", NameLabel::LOC},
               {"DE PASCALIS Antonio", NameLabel::PER},
               {"MARRAS Maria Grazia", NameLabel::PER},
               {"QUISPE MAMANI Luis Alberto", NameLabel::PER},
               {"BEN SALAH Mohamed", NameLabel::PER}}},
    {.name = "acronyms_and_headings_in_capitals_before_a_name_are_no_surname",
     .text = "Il CTU Marco Rossi ha scritto.\nla RSU Anna Neri\nVERBALE DI CONSEGNA Paolo Bianchi\nDI Mario",
     .names = {{"Marco Rossi", NameLabel::PER}, {"Anna Neri", NameLabel::PER}, {"Paolo Bianchi", NameLabel::PER},
               {"Mario", NameLabel::PER}}},
    {.name = "particle_surnames_after_first_names",
     .text = "Firmato: Serena Dal Maso e Nicola Dal Santo.\nproprietario: Ivana Di Biase",
     .names = {{"Serena Dal Maso", NameLabel::PER}, {"Nicola Dal Santo", NameLabel::PER}, {"Ivana Di Biase", NameLabel::PER}}},
    {.name = "double_surnames_joined_by_a_small_particle",
     .text = "Referente: Anna Maria Scotto di Carlo\nFirma: João Pedro Moreira da Silva\nsono Maricel Dela Cruz, la mamma\n"
             "Karim Ait Benhaddou ha firmato",
     .names = {{"Anna Maria Scotto di Carlo", NameLabel::PER}, {"João Pedro Moreira da Silva", NameLabel::PER},
               {"Maricel Dela Cruz", NameLabel::PER}, {"Karim Ait Benhaddou", NameLabel::PER}}},
    {.name = "small_particle_after_a_full_name_before_a_town_or_another_name",
     .text = "Mario Rossi di Milano e Luca Bianchi di Marco Polo",
     .names = {{"Mario Rossi", NameLabel::PER}, {"Milano", NameLabel::LOC}, {"Luca Bianchi", NameLabel::PER},
               {"Marco Polo", NameLabel::PER}}},
    {.name = "ordinary_words_after_a_salutation_are_no_name",
     .text = "Egregio Signore, a seguito\nGentile Servizio Clienti IKEA,\nGentile Mirko, grazie",
     .names = {{"IKEA", NameLabel::ORG}, {"Mirko", NameLabel::PER}}},
    {.name = "woman_named_by_her_surname_with_the_article",
     .text = "Ho avvisato la coordinatrice, la Pedrotti, dice che va bene. Erano con la Marcelli.",
     .names = {{"Pedrotti", NameLabel::PER}, {"Marcelli", NameLabel::PER}}},
    {.name = "article_before_a_word_or_a_plural_surname_is_no_woman",
     .text = "Ho letto la Tesi. Il Rossi ha chiamato. Con la Crisi",
     .names = {}},
    {.name = "short_given_name_after_a_surname_written_first",
     .text = "Amministratore unico: Wang Lei.\nAmm. Pellegrini: buonasera a tutti",
     .names = {{"Wang Lei", NameLabel::PER}, {"Pellegrini", NameLabel::PER}}},
    {.name = "quoted_name_after_an_institution_is_no_person",
     .text = "Istituto Comprensivo \"Dante Alighieri\", I.C. \"Anna Frank\". Plesso \u00ABGianni Rodari\u00BB",
     .names = {{"Istituto Comprensivo \"Dante Alighieri\"", NameLabel::ORG}, {"I.C. \"Anna Frank\"", NameLabel::ORG}}},
    {.name = "quoted_name_after_a_title_or_a_small_word_is_a_person",
     .text = "firmato dal sig. \"Mario Rossi\", detto \"Luca Bianchi\" dagli amici; Liceo \"Galileo Galilei di Roma",
     .names = {{"Mario Rossi", NameLabel::PER}, {"Luca Bianchi", NameLabel::PER}, {"Galileo Galilei", NameLabel::PER},
               {"Roma", NameLabel::LOC}}},
    {.name = "police_ranks_before_a_name",
     .text = "Mar. Luigi Dimitri, App. Sc. Cosimo Greco e gli agenti: ag. sc. De Rossi, ag. Padovani. Il Prefetto ha firmato.",
     .names = {{"Luigi Dimitri", NameLabel::PER}, {"Cosimo Greco", NameLabel::PER}, {"De Rossi", NameLabel::PER},
               {"Padovani", NameLabel::PER}}},
    {.name = "office_words_between_title_and_name",
     .text = "io sottoscritto Ufficiale Giudiziario Rita Di Pietrantonio", .names = {{"Rita Di Pietrantonio", NameLabel::PER}}},
    {.name = "wide_gaps_part_the_columns_of_a_form", .text = "Dipendente: Noemi Santoro     Ruolo: analista",
     .names = {{"Noemi Santoro", NameLabel::PER}}},

    {.name = "short_alpine_surnames_after_a_particle",
     .text = "Come concordato con Bruno Da Rif e Moreno Da Col, ok.",
     .names = {{"Bruno Da Rif", NameLabel::PER}, {"Moreno Da Col", NameLabel::PER}}},
    {.name = "surnames_listed_after_a_role",
     .text = "Dai rilievi degli agenti Gasperoni e Muccioli risulta che\nOPERATORE: VALLARELLI",
     .names = {{"Gasperoni", NameLabel::PER}, {"Muccioli", NameLabel::PER}, {"VALLARELLI", NameLabel::PER}}},
    {.name = "unknown_word_after_a_person_without_a_role", .text = "Siamo stati a Noto con Marco Rossi e Marzamemi.",
     .names = {{"Noto", NameLabel::LOC}, {"Marco Rossi", NameLabel::PER}, {"Marzamemi", NameLabel::LOC}}},

    {.name = "offices_and_plural_nouns_after_titles_are_no_names",
     .text = "Il Giudice Istruttore dott. Valerio Lanzi\nSignori Soci, avanti al Mar. Magg. Cosimo Leo",
     .names = {{"Valerio Lanzi", NameLabel::PER}, {"Cosimo Leo", NameLabel::PER}}},
    {.name = "country_of_two_words_before_a_surname", .text = "Ho lavorato nei Paesi Bassi per due anni.",
     .names = {{"Paesi Bassi", NameLabel::LOC}}},

    {.name = "initial_for_a_surname_keeps_its_period", .text = "Grazie a tutte, Stefania R. e Giulia",
     .names = {{"Stefania R.", NameLabel::PER}, {"Giulia", NameLabel::PER}}},

    {.name = "first_names_that_are_small_words_after_a_greeting_or_kin",
     .text = "Ciao Nello, ci vediamo. Tua, zia Nella", .names = {{"Nello", NameLabel::PER}, {"Nella", NameLabel::PER}}},
    {.name = "small_words_stay_words", .text = "Nello stesso giorno, nella sala.", .names = {}},
    {.name = "santo_as_a_first_name", .text = "Imputato: Santo Pappalardo. Festa di San Giuseppe.",
     .names = {{"Santo Pappalardo", NameLabel::PER}}},
    {.name = "first_name_of_two_words_then_surname", .text = "assume Maria Luz Santos come colf",
     .names = {{"Maria Luz Santos", NameLabel::PER}}},
    {.name = "organisation_in_a_name_field", .text = "Destinatario: Pro Loco Sacile",
     .names = {{"Pro Loco Sacile", NameLabel::ORG}}},

    // Places.
    {.name = "lakes_and_parks_like_streets", .text = "Gita al Lago di Braies, poi al Parco Sempione.",
     .names = {{"Lago di Braies", NameLabel::LOC}, {"Parco Sempione", NameLabel::LOC}}},
    {.name = "street_named_after_a_person_with_province_code",
     .text = "Abita in via Alessandro Manzoni 12 a Faenza (RA).",
     .names = {{"via Alessandro Manzoni", NameLabel::LOC}, {"Faenza", NameLabel::LOC}, {"RA", NameLabel::LOC}}},
    {.name = "countries_and_cities_abroad_by_italian_names",
     .text = "Il figlio lavora in Germania, poi andrà negli Stati Uniti e a Nuova Delhi.",
     .names = {{"Germania", NameLabel::LOC}, {"Stati Uniti", NameLabel::LOC}, {"Nuova Delhi", NameLabel::LOC}}},
    {.name = "towns_and_districts_in_lower_case_chat", .text = "sono a bologna, poi vado a mestre",
     .names = {{"bologna", NameLabel::LOC}, {"mestre", NameLabel::LOC}}},
    {.name = "ordinary_word_that_is_a_town_opens_a_sentence",
     .text = "Oggetto: Riunione di progetto\nBrindisi di saluto venerdì alle 17.", .names = {}},

    // Organisations.
    {.name = "venue_then_its_town_or_owner",
     .text = "Prenotato all'Hotel Excelsior di Venezia. Scontrino del Bar Sport di Adriano Poli.",
     .names = {{"Hotel Excelsior", NameLabel::ORG}, {"Venezia", NameLabel::LOC}, {"Bar Sport", NameLabel::ORG},
               {"Adriano Poli", NameLabel::PER}}},
    {.name = "public_body_keeps_its_town", .text = "Il Comune di Milano e la Parrocchia di San Giuseppe di Alba.",
     .names = {{"Comune di Milano", NameLabel::ORG}, {"Parrocchia di San Giuseppe", NameLabel::ORG},
               {"Alba", NameLabel::LOC}}},
    {.name = "body_named_after_a_saint_or_person_stands_in_its_town",
     .text = "Aiuti al Centro d'Ascolto San Vincenzo di Faenza e alla Fondazione Giorgio Cini di Venezia; "
             "diplomato al Conservatorio Niccolò Piccinni di Bari.",
     .names = {{"Centro d'Ascolto San Vincenzo", NameLabel::ORG}, {"Faenza", NameLabel::LOC},
               {"Fondazione Giorgio Cini", NameLabel::ORG}, {"Venezia", NameLabel::LOC},
               {"Conservatorio Niccolò Piccinni", NameLabel::ORG}, {"Bari", NameLabel::LOC}}},
    {.name = "body_of_ordinary_words_or_school_keeps_its_town",
     .text = "Iscritto all'Ordine dei Medici di Catania e al Liceo Scientifico Galileo Galilei di Pisa.",
     .names = {{"Ordine dei Medici di Catania", NameLabel::ORG},
               {"Liceo Scientifico Galileo Galilei di Pisa", NameLabel::ORG}}},
    {.name = "known_name_that_is_an_adjective_after_a_noun",
     .text = "Assicurata con Generali, poi con Assicurazioni Generali. Spese Generali 15%; come dalle "
             "Condizioni Generali. SPESE GENERALI.",
     .names = {{"Generali", NameLabel::ORG}, {"Assicurazioni Generali", NameLabel::ORG}}},
    {.name = "firm_word_keeps_the_ordinary_words_of_the_name_after_it",
     .text = "Ricorso per la società Sanitaria Bresciana Servizi S.r.l.; Fattura Sanitaria Bresciana Servizi S.r.l.",
     .names = {{"Sanitaria Bresciana Servizi S.r.l.", NameLabel::ORG}, {"Bresciana Servizi S.r.l.", NameLabel::ORG}}},
    {.name = "body_named_after_its_kind_word_in_lower_case",
     .text = "I tassisti della cooperativa Taxiblu e il sindacato Nursind; il coro Voci di Montichiari canta; "
             "festa dell'associazione Filipino Women's Council; prenota con l'app Treatwell; "
             "la società Fincantieri.",
     .names = {{"Taxiblu", NameLabel::ORG}, {"Nursind", NameLabel::ORG}, {"Voci di Montichiari", NameLabel::ORG},
               {"Filipino Women's Council", NameLabel::ORG}, {"Treatwell", NameLabel::ORG},
               {"Fincantieri", NameLabel::ORG}}},
    {.name = "kind_word_before_a_person_a_place_an_adjective_or_anothers_name",
     .text = "Socio della cooperativa Mario Rossi, poi l'associazione Bologna e la cooperativa Sociale; "
             "tramite la piattaforma SATER di Intercent.",
     .names = {{"Mario Rossi", NameLabel::PER}, {"Bologna", NameLabel::LOC}}},
    {.name = "number_label_after_a_head_names_no_body",
     .text = "Esecuzione Immobiliare N. 212/2023; la FARMACIA COMUNALE N. 3.",
     .names = {{"FARMACIA COMUNALE N. 3", NameLabel::ORG}}},
    {.name = "bar_or_cafe_named_of_something_in_lower_case",
     .text = "ti aspetto al caffè del teatro, poi ritrovo al bar della posta",
     .names = {{"caffè del teatro", NameLabel::ORG}, {"bar della posta", NameLabel::ORG}}},
    {.name = "bar_said_by_where_it_stands_is_no_name",
     .text = "ci vediamo al bar della stazione, c'è anche il bar del teatro dentro; al bar del signor Poli",
     .names = {{"Poli", NameLabel::PER}}},
    {.name = "unlisted_acronym_with_the_town_of_its_branch",
     .text = "Avvisi l'ENPA Milano o l'ANMIL Toscana.",
     .names = {{"ENPA Milano", NameLabel::ORG}, {"ANMIL Toscana", NameLabel::ORG}}},
    {.name = "numeral_term_of_delivery_or_word_before_a_town_is_no_body",
     .text = "Classe III Grado; resa FCA Bari; NOTA Milano.",
     .names = {{"Bari", NameLabel::LOC}, {"Milano", NameLabel::LOC}}},
    {.name = "landmark_word_inside_an_organisation", .text = "Spett.le Condominio Il Parco, al Lago di Como",
     .names = {{"Condominio Il Parco", NameLabel::ORG}, {"Lago di Como", NameLabel::LOC}}},
    {.name = "person_named_inside_an_organisation", .text = "presso l'Istituto Comprensivo Leonardo da Vinci di Empoli",
     .names = {{"Istituto Comprensivo Leonardo da Vinci di Empoli", NameLabel::ORG}}},
    {.name = "known_organisation_then_its_town", .text = "Verbale della Guardia di Finanza di Livorno.",
     .names = {{"Guardia di Finanza", NameLabel::ORG}, {"Livorno", NameLabel::LOC}}},
    {.name = "acronym_of_an_organisation_only_in_capitals", .text = "Nato a: Ancona. La NATO ha sede a Bruxelles.",
     .names = {{"Ancona", NameLabel::LOC}, {"NATO", NameLabel::ORG}, {"Bruxelles", NameLabel::LOC}}},
    {.name = "firms_by_trade_word_and_head",
     .text = "Preventivo di Brambilla & Figli e di Rossi Arredamenti; cena al Ristorante Da Gigi, poi Studio Legale Bianchi.",
     .names = {{"Brambilla & Figli", NameLabel::ORG}, {"Rossi Arredamenti", NameLabel::ORG},
               {"Ristorante Da Gigi", NameLabel::ORG}, {"Studio Legale Bianchi", NameLabel::ORG}}},

    // Places in lower-case chat, and the words that only look like them.
    {.name = "lower_case_towns_in_chat",
     .text = "stasera andiamo a cesenatico, poi vado a torre annunziata e dopo passo da ferrara",
     .names = {{"cesenatico", NameLabel::LOC}, {"torre annunziata", NameLabel::LOC}, {"ferrara", NameLabel::LOC}}},
    {.name = "lower_case_town_words_stay_words",
     .text = "sono a canna da pesca con le lettere di sostegno. Il docente di cesenatico arriva.",
     .names = {}},
    {.name = "lower_case_streets_in_chat",
     .text = "ci vediamo in via roma e poi in corso vittorio emanuele, anzi in viale aldo moro 12 o in via appia nuova",
     .names = {{"via roma", NameLabel::LOC}, {"corso vittorio emanuele", NameLabel::LOC},
               {"viale aldo moro", NameLabel::LOC}, {"via appia nuova", NameLabel::LOC}}},
    {.name = "lower_case_via_that_is_no_street",
     .text = "te lo mando via mail o via whatsapp, per via del traffico, in via telematica, nel corso della riunione",
     .names = {{"whatsapp", NameLabel::ORG}}},

    {.name = "town_called_by_its_first_word_after_a_preposition",
     .text = "Mamme di Cinisello, aiuto. ci vediamo a casalecchio? Poi a Cinisello Balsamo, non Cortina d'Ampezzo.",
     .names = {{"Cinisello", NameLabel::LOC}, {"casalecchio", NameLabel::LOC}, {"Cinisello Balsamo", NameLabel::LOC},
               {"Cortina d'Ampezzo", NameLabel::LOC}}},

    {.name = "mountains_valleys_seas_and_marinas",
     .text = "Gita sul Monte Mucrone, legna in tutta la Valle Brembana, plastica nel Mar Tirreno, gelato a Marina di Pietrasanta.",
     .names = {{"Monte Mucrone", NameLabel::LOC}, {"Valle Brembana", NameLabel::LOC}, {"Mar Tirreno", NameLabel::LOC},
               {"Marina di Pietrasanta", NameLabel::LOC}}},
    {.name = "geographic_words_without_a_name",
     .text = "Il Capo Ufficio Mario Neri sale a valle. Mar. Rossi e la Marina Militare.",
     .names = {{"Mario Neri", NameLabel::PER}, {"Rossi", NameLabel::PER}, {"Marina Militare", NameLabel::ORG}}},
    {.name = "town_starting_with_a_geographic_word", .text = "Filiale di Monte San Biagio. Erasmus alla TU, Paesi Bassi.",
     .names = {{"Monte San Biagio", NameLabel::LOC}, {"Paesi Bassi", NameLabel::LOC}}},

    {.name = "quarters_resorts_and_states_abroad",
     .text = "Attenzione a Centocelle. ci vediamo a porta palazzo? Skipass per Madonna di Campiglio. Sede a Boston, Massachusetts.",
     .names = {{"Centocelle", NameLabel::LOC}, {"porta palazzo", NameLabel::LOC}, {"Madonna di Campiglio", NameLabel::LOC},
               {"Boston", NameLabel::LOC}, {"Massachusetts", NameLabel::LOC}}},

    // Streets: where their names end, and what is no street.
    {.name = "street_name_ends_before_house_number_abbreviation",
     .text = "RESIDENTE IN: VIA GIUSEPPE MAZZINI N. 45, abito in via Dante n. 3",
     .names = {{"VIA GIUSEPPE MAZZINI", NameLabel::LOC}, {"via Dante", NameLabel::LOC}}},
    {.name = "numbered_roads_and_industrial_areas",
     .text = "Incidente sulla strada statale 3 Flaminia e sulla strada provinciale 21, sede in zona industriale Santa Assunta.",
     .names = {{"strada statale 3 Flaminia", NameLabel::LOC}, {"strada provinciale 21", NameLabel::LOC},
               {"zona industriale Santa Assunta", NameLabel::LOC}}},
    {.name = "acronym_after_street_word_is_no_street",
     .text = "Invio via PEC il certificato del Corso OSS.",
     .names = {}},
    {.name = "street_word_starting_a_town", .text = "Vacanze a Riva del Garda e a Piazza Brembana.",
     .names = {{"Riva del Garda", NameLabel::LOC}, {"Piazza Brembana", NameLabel::LOC}}},
    {.name = "lower_case_riva_is_a_street_capital_riva_a_surname",
     .text = "Cena in riva Nazario Sauro con Elena Riva.",
     .names = {{"riva Nazario Sauro", NameLabel::LOC}, {"Elena Riva", NameLabel::PER}}},

    // Words that say a place's name follows without being part of it.
    {.name = "area_words_before_a_place",
     .text = "Gattini in regalo. Frazione Solighetto di Pieve di Soligo, zona Vomero, frazione di Cenaia.",
     .names = {{"Solighetto", NameLabel::LOC}, {"Pieve di Soligo", NameLabel::LOC}, {"Vomero", NameLabel::LOC},
               {"Cenaia", NameLabel::LOC}}},
    {.name = "area_words_without_a_place", .text = "Cerco casa in zona stadio, zona ASI o zona centro.",
     .names = {}},
    {.name = "zone_kinds_are_no_area",
     .text = "Zona Climatica: D. Ricade in Zona di Tutela Fluviale e in Zona Sismica 2; casa in zona Vomero.",
     .names = {{"Vomero", NameLabel::LOC}}},
    {.name = "locality_words_stay_outside_the_hamlet",
     .text = "Terreno in località Poggio alla Croce, Località Torre del Lago Puccini, LOC. ROCCA RIPESENA.",
     .names = {{"Poggio alla Croce", NameLabel::LOC}, {"Torre del Lago Puccini", NameLabel::LOC},
               {"ROCCA RIPESENA", NameLabel::LOC}}},
    {.name = "countries_by_their_english_names",
     .text = "Ship to: United States. Origin: Italy. Partner in Spain e in Cyprus.",
     .names = {{"United States", NameLabel::LOC}, {"Italy", NameLabel::LOC}, {"Spain", NameLabel::LOC},
               {"Cyprus", NameLabel::LOC}}},
    {.name = "areas_named_alone",
     .text = "Vacanze in Trentino, poi sul Gran Sasso e all'Elba.\nio vado in trentino a sciare",
     .names = {{"Trentino", NameLabel::LOC}, {"Gran Sasso", NameLabel::LOC}, {"Elba", NameLabel::LOC},
               {"trentino", NameLabel::LOC}}},
    {.name = "town_and_its_district_are_one_place",
     .text = "Uscita a Vasto Sud, poi Catanzaro Lido e MODENA NORD; la Filiale di Lecce Centro. Merci in arrivo a Bari Scalo Merci.",
     .names = {{"Vasto Sud", NameLabel::LOC}, {"Catanzaro Lido", NameLabel::LOC}, {"MODENA NORD", NameLabel::LOC},
               {"Lecce", NameLabel::LOC}, {"Bari", NameLabel::LOC}}},
    {.name = "chat_countries_and_areas_after_an_article",
     .text = "arrivano dalla germania, lui torna nelle filippine. ci vediamo sui navigli. io scendo fino a brindisi",
     .names = {{"germania", NameLabel::LOC}, {"filippine", NameLabel::LOC}, {"navigli", NameLabel::LOC},
               {"brindisi", NameLabel::LOC}}},
    {.name = "chat_words_after_an_article_that_are_no_place",
     .text = "ricordate il libro della oxford university press? facciamo un brindisi alla salute",
     .names = {}},
    {.name = "hamlet_and_its_town_are_one_place",
     .text = "Gita a Castelluccio di Norcia; la scuola di San Leonardo di Cutro.",
     .names = {{"Castelluccio di Norcia", NameLabel::LOC}, {"San Leonardo di Cutro", NameLabel::LOC}}},
    {.name = "city_before_di_is_no_hamlet",
     .text = "Treni da Milano di Roma e da Bologna di Ferrara.",
     .names = {{"Milano", NameLabel::LOC}, {"Roma", NameLabel::LOC}, {"Bologna", NameLabel::LOC},
               {"Ferrara", NameLabel::LOC}}},
    {.name = "towns_that_are_also_words_read_as_words",
     .text = "VERBALE DI RIUNIONE DEL 3 MAGGIO\nDiploma di Perito Agrario, da pagare entro Quindici giorni.",
     .names = {}},
    {.name = "towns_that_are_also_words_as_places",
     .text = "Hotel Miramare - Cattolica\nFondi, 3 marzo 2025. Nato a Cattolica, vive a Brindisi.",
     .names = {{"Hotel Miramare", NameLabel::ORG}, {"Cattolica", NameLabel::LOC}, {"Fondi", NameLabel::LOC},
               {"Cattolica", NameLabel::LOC}, {"Brindisi", NameLabel::LOC}}},
    {.name = "towns_that_are_also_words_inside_a_capitalised_title",
     .text = "DECRETO DI NOMINA DI AMMINISTRATORE DI SOSTEGNO\nNomina Amministratore di Sostegno la ricorrente. "
             "Il Medico Specialista in Medicina dello Sport firma. Attrezzature: Maglio Pneumatico, Forgia a Carbone.",
     .names = {}},
    {.name = "towns_that_are_also_words_after_a_word_saying_where_or_in_chat",
     .text = "Nato a Carbone, Residente a Medicina, con Sede di Sostegno.\ndopo colazione da ate Giulia a Medicina",
     .names = {{"Carbone", NameLabel::LOC}, {"Medicina", NameLabel::LOC}, {"Sostegno", NameLabel::LOC},
               {"Giulia", NameLabel::PER}, {"Medicina", NameLabel::LOC}}},
    {.name = "chat_second_town_after_o_or_e_shares_the_preposition",
     .text = "domani lavoro a sabaudia o pontinia? poi da latina e aprilia",
     .names = {{"sabaudia", NameLabel::LOC}, {"pontinia", NameLabel::LOC}, {"latina", NameLabel::LOC},
               {"aprilia", NameLabel::LOC}}},
    {.name = "chat_word_or_first_name_after_a_town_and_o_or_e",
     .text = "sono a sabaudia o domani a cori e bruno viene a roma o chiama",
     .names = {{"sabaudia", NameLabel::LOC}, {"cori", NameLabel::LOC}, {"roma", NameLabel::LOC}}},
    {.name = "quarters_named_after_a_city_are_one_place",
     .text = "abito a Borgo Treviso e lavoro in Porta Genova, vicino a Borgo Venezia.",
     .names = {{"Borgo Treviso", NameLabel::LOC}, {"Porta Genova", NameLabel::LOC}, {"Borgo Venezia", NameLabel::LOC}}},
    {.name = "borgo_or_porta_before_no_city_is_no_quarter",
     .text = "un borgo di Roma, la Porta Santa, il Borgo Antico di Bari.",
     .names = {{"Roma", NameLabel::LOC}, {"Bari", NameLabel::LOC}}},
    {.name = "passes_hills_gorges_and_uplands_with_their_name",
     .text = "saliti al Colle del Gallo, poi Forca di Presta e Pian Grande, infine la Gola di Gorropu.",
     .names = {{"Colle del Gallo", NameLabel::LOC}, {"Forca di Presta", NameLabel::LOC},
               {"Pian Grande", NameLabel::LOC}, {"Gola di Gorropu", NameLabel::LOC}}},
    {.name = "pass_words_without_a_name_are_words",
     .text = "Passo e chiudo. Al passo successivo. La Forca da campo e il Colle e la Gola.", .names = {}},
    {.name = "chat_streets_with_a_connector_or_an_unlisted_surname",
     .text = "ci vediamo in via del pratello, poi in piazza della loggia e in piazza del mercato. abito in via paolo sarpi",
     .names = {{"via del pratello", NameLabel::LOC}, {"piazza della loggia", NameLabel::LOC},
               {"piazza del mercato", NameLabel::LOC}, {"via paolo sarpi", NameLabel::LOC}}},
    {.name = "square_named_by_an_ordinary_noun_only_where_a_place_is_said",
     .text = "ci vediamo in piazza del mercato. partenza dal piazzale della scuola",
     .names = {{"piazza del mercato", NameLabel::LOC}}},
    {.name = "chat_course_after_a_word_for_where_is_a_street",
     .text = "sono in corso garibaldi, poi passo da corso buenos aires. in piazza walther c'è il mercato",
     .names = {{"corso garibaldi", NameLabel::LOC}, {"corso buenos aires", NameLabel::LOC},
               {"piazza walther", NameLabel::LOC}}},
    {.name = "chat_via_and_corso_that_name_no_street",
     .text = "per via della crisi ho fatto un corso di pilates, via della serie tv. Le indagini sono in corso per "
             "accertare le cause, in corso accertamenti, pratica in corso di validità",
     .names = {}},
    {.name = "hamlet_head_takes_di_other_names_stop_there",
     .text = "Sede in località Pian di Macina; frazione Solighetto di Pieve di Soligo.",
     .names = {{"Pian di Macina", NameLabel::LOC}, {"Solighetto", NameLabel::LOC}, {"Pieve di Soligo", NameLabel::LOC}}},
    {.name = "lower_case_side_streets_and_country_lanes",
     .text = "Abita in traversa Vittorio Emanuele, poi strada vicinale della Cascina Bianca.",
     .names = {{"traversa Vittorio Emanuele", NameLabel::LOC}, {"strada vicinale della Cascina Bianca", NameLabel::LOC}}},
    {.name = "via_before_a_service_is_by",
     .text = "Prenotato via Booking, le foto via wetransfer; abito in Via Roma.",
     .names = {{"Booking", NameLabel::ORG}, {"wetransfer", NameLabel::ORG}, {"Via Roma", NameLabel::LOC}}},
    {.name = "via_before_a_booking_site_is_by_before_a_surname_a_street",
     .text = "Prenotazione via Treatwell, biglietto via FlixBus, pagato via PagoPA; abito in via Pirelli 3.",
     .names = {{"Treatwell", NameLabel::ORG}, {"FlixBus", NameLabel::ORG}, {"PagoPA", NameLabel::ORG},
               {"via Pirelli", NameLabel::LOC}}},
    {.name = "town_whose_name_holds_a_street_word",
     .text = "Assunto presso la sede di Gardone Val Trompia; gita in Val Trompia.",
     .names = {{"Gardone Val Trompia", NameLabel::LOC}, {"Val Trompia", NameLabel::LOC}}},
    {.name = "course_at_a_venue_is_no_street",
     .text = "Frequento un corso al Centro Culturale, abito in corso Vittorio Emanuele.",
     .names = {{"corso Vittorio Emanuele", NameLabel::LOC}}},
    {.name = "contrada_stays_inside_its_name", .text = "Sede in contrada Pantano.",
     .names = {{"contrada Pantano", NameLabel::LOC}}},
    {.name = "locality_words_without_a_place", .text = "La località è bella, loc. non indicata, località da definire.",
     .names = {}},

    // Streets abroad: the street word after the name, or joined to it.
    {.name = "streets_abroad_named_before_their_street_word",
     .text = "Residente a Londra, 14 Camden Road; ufficio in Grand Street, poi Leopoldstraße 12 e Quezon City.",
     .names = {{"Londra", NameLabel::LOC}, {"Camden Road", NameLabel::LOC}, {"Grand Street", NameLabel::LOC},
               {"Leopoldstraße", NameLabel::LOC}, {"Quezon City", NameLabel::LOC}}},
    {.name = "street_words_abroad_that_name_no_street",
     .text = "Dopo Street il fondo Silk Road Capital Partners.",
     .names = {}},

    // A province or a country in brackets makes a place of the word before it.
    {.name = "place_before_bracketed_province_or_country",
     .text = "LUOGO: MONTEVARCHI (AR). Nata a Ternopil (Ucraina), vive a Vasto (CH).",
     .names = {{"MONTEVARCHI", NameLabel::LOC}, {"AR", NameLabel::LOC}, {"Ternopil", NameLabel::LOC},
               {"Ucraina", NameLabel::LOC}, {"Vasto", NameLabel::LOC}, {"CH", NameLabel::LOC}}},
    {.name = "bracketed_non_places_make_no_place",
     .text = "Regolamento (CE) 261/2004. Marco (collega) e Rossi (titolare).",
     .names = {{"Marco", NameLabel::PER}, {"Rossi", NameLabel::PER}}},
    {.name = "dateline_with_a_dash", .text = "ORBETELLO – Il WWF ha censito i fenicotteri.",
     .names = {{"ORBETELLO", NameLabel::LOC}, {"WWF", NameLabel::ORG}}},

    // A firm's name with its abbreviations, heads and articles inside; its
    // written-out legal form alone names nothing.
    {.name = "company_name_with_abbreviation_and_head",
     .text = "Fattura di Idrotermica F.lli Sarti S.n.c. e della Società Impianti Skipass Alto Sangro S.p.A.",
     .names = {{"Idrotermica F.lli Sarti S.n.c.", NameLabel::ORG},
               {"Società Impianti Skipass Alto Sangro S.p.A.", NameLabel::ORG}}},
    {.name = "company_name_with_article_after_head",
     .text = "Vendita da Autosalone Il Ponte S.r.l. Al Calzaturificio Del Gatto & Figli.",
     .names = {{"Autosalone Il Ponte S.r.l.", NameLabel::ORG}, {"Calzaturificio Del Gatto & Figli", NameLabel::ORG}}},
    {.name = "company_starting_with_a_trade_word",
     .text = "Resistente: Servizi Integrati Umbria Soc. Coop. con sede a Terni.",
     .names = {{"Servizi Integrati Umbria Soc. Coop.", NameLabel::ORG}, {"Terni", NameLabel::LOC}}},
    {.name = "legal_forms_written_out_alone",
     .text = "ATTO COSTITUTIVO DI SOCIETÀ A RESPONSABILITÀ LIMITATA SEMPLIFICATA. Una Società per Azioni.",
     .names = {}},
    {.name = "short_forms_abroad_in_capitals",
     .text = "Assicurata con Zurich Insurance Europe AG, addebito ZALANDO SE. SI PREGA DI PAGARE SE DOVUTO. "
             "Ha vinto il Brindisi FC. Nato a Cesena (FC).",
     .names = {{"Zurich Insurance Europe AG", NameLabel::ORG}, {"ZALANDO SE", NameLabel::ORG},
               {"Brindisi FC", NameLabel::ORG}, {"Cesena", NameLabel::LOC}, {"FC", NameLabel::LOC}}},
    {.name = "document_acronyms_name_no_firm",
     .text = "Applicato il CCNL Logistica e il TFR Maturato.", .names = {}},
    // Universities abroad, the word for a university before or after the name.
    {.name = "universities_abroad",
     .text = "Dottorato alla Technische Universität München, Erasmus all'Universidad de Granada, "
             "laurea presso Universiteti i Tiranës e diploma Ibadan Polytechnic.",
     .names = {{"Technische Universität München", NameLabel::ORG}, {"Universidad de Granada", NameLabel::ORG},
               {"Universiteti i Tiranës", NameLabel::ORG}, {"Ibadan Polytechnic", NameLabel::ORG}}},
    {.name = "university_word_alone_names_none",
     .text = "La University è chiusa. Una Polytechnic nuova.", .names = {}},
    // Offices named in full, with the body they belong to and their town.
    {.name = "public_offices_in_full",
     .text = "La Tenenza della Guardia di Finanza di Gallipoli, il Commissariato di P.S. di Senigallia, "
             "il Consolato Generale d'Italia a Monaco di Baviera e la Città Metropolitana di Genova.",
     .names = {{"Tenenza della Guardia di Finanza di Gallipoli", NameLabel::ORG},
               {"Commissariato di P.S. di Senigallia", NameLabel::ORG},
               {"Consolato Generale d'Italia a Monaco di Baviera", NameLabel::ORG},
               {"Città Metropolitana di Genova", NameLabel::ORG}}},
    {.name = "body_with_a_region_of_two_words",
     .text = "Azienda USL della Valle d'Aosta, Pronto Soccorso.",
     .names = {{"Azienda USL della Valle d'Aosta", NameLabel::ORG}}},
    {.name = "bare_town_body_stays_out",
     .text = "Dati del Centro Maree del Comune. Il Collegio Sindacale approva. PROCURA SPECIALE.",
     .names = {{"Centro Maree", NameLabel::ORG}}},
    // A shop's word in lower case before its name: the name is the shop; a
    // first name there is a person, a known name goes alone.
    {.name = "name_after_lower_case_shop_word",
     .text = "ci vediamo al bar Il Gabbiano, poi pasticceria Marchesi e trattoria Da Nicola; "
             "al bar Mario mi ha detto di andare in palestra Virgin Active",
     .names = {{"Il Gabbiano", NameLabel::ORG}, {"Marchesi", NameLabel::ORG}, {"Da Nicola", NameLabel::ORG},
               {"Mario", NameLabel::PER}, {"Virgin Active", NameLabel::ORG}}},
    {.name = "local_transport_and_utilities",
     .text = "Sciopero ACTV e Conerobus; la Amiat non ritira. AMA in ritardo, l'ama davvero.",
     .names = {{"ACTV", NameLabel::ORG}, {"Conerobus", NameLabel::ORG}, {"Amiat", NameLabel::ORG},
               {"AMA", NameLabel::ORG}}},

    // A town's letterhead: the province under it or after a dash says where the town is.
    {.name = "province_under_town_header",
     .text = "COMUNE DI AGNONE\nProvincia di Isernia\nAVVISO PUBBLICO",
     .names = {{"COMUNE DI AGNONE", NameLabel::ORG}, {"Isernia", NameLabel::LOC}}},
    {.name = "province_after_dash_in_town_header",
     .text = "COMUNE DI CASTELBUONO \u2013 Citt\u00e0 Metropolitana di Palermo\nORDINANZA",
     .names = {{"COMUNE DI CASTELBUONO", NameLabel::ORG}, {"Palermo", NameLabel::LOC}}},
    {.name = "province_as_a_body_of_its_own",
     .text = "Provincia di Cuneo \u2013 Settore Viabilit\u00e0\nLa Provincia di Foggia ha chiuso la strada.",
     .names = {{"Provincia di Cuneo", NameLabel::ORG}, {"Provincia di Foggia", NameLabel::ORG}}},
    // A club named as its town is the club only after a masculine article.
    {.name = "club_named_as_its_town",
     .text = "Sabato la partita dei pulcini \u00e8 a Sassuolo, ma il Sassuolo gioca domenica.",
     .names = {{"Sassuolo", NameLabel::LOC}, {"Sassuolo", NameLabel::ORG}}},

    // A committee or office named by plurals of ordinary words is a kind of office;
    // a surname or a town still names one.
    {.name = "kind_of_office_in_plurals",
     .text = "Il Comitato Crediti di Banca Popolare di Cividale ha deliberato. "
             "Scrivere al Comitato Castelli o al Comitato Pendolari di Orte.",
     .names = {{"Banca Popolare di Cividale", NameLabel::ORG},
               {"Comitato Castelli", NameLabel::ORG},
               {"Comitato Pendolari di Orte", NameLabel::ORG}}},

    // A train service, a prepaid card or a kind of tax office is a product or a
    // service, not a body; the firm behind it still is one.
    {.name = "services_and_cards_are_no_bodies",
     .text = "Biglietto Frecciarossa 9521 di Trenitalia; ricaricata la Postepay. "
             "Rivolgersi a un CAF per il 730; il Frecciabianca era in ritardo.",
     .names = {{"Trenitalia", NameLabel::ORG}}},

    // A listed name that in lower case is an ordinary word needs its capitals.
    {.name = "listed_names_that_are_words_need_capitals",
     .text = "temo che una vespa punga; 3 tesla di campo, un idealista, la normativa antitrust, "
             "guardo il replay. Lo ha detto Tesla.",
     .names = {{"Tesla", NameLabel::ORG}}},

    // Short names that are also common codes or units: an energy unit, a party's
    // expert, a migrant's health code, a lab test and a vaccine.
    {.name = "acronyms_that_are_codes_or_units",
     .text = "Risparmio di 12 TEP annui. Il CTP di parte ha depositato. Il codice STP vale sei mesi. "
             "Dosaggio AFP nella norma, vaccino BCG eseguito. Notizia dell'agenzia Reuters.",
     .names = {{"Reuters", NameLabel::ORG}}},

    // A paper or a body named by an ordinary phrase is one only with its capitals.
    {.name = "listed_phrases_of_words_need_capitals",
     .text = "ho visto il post di ieri, passami il foglio e compro il giornale; una serie a scelta, "
             "lo studio aperto al pubblico, con forza nuova e la sinistra italiana. L'ha scritto Il Foglio.",
     .names = {{"Il Foglio", NameLabel::ORG}}},

    // A known name inside a longer town's name is the town.
    {.name = "known_name_inside_a_town",
     .text = "Consegna a Zogno e a San Pellegrino Terme; acqua San Pellegrino in offerta.",
     .names = {{"Zogno", NameLabel::LOC}, {"San Pellegrino Terme", NameLabel::LOC},
               {"San Pellegrino", NameLabel::ORG}}},
    // A preposition in capitals starts a phrase, not a part of the name.
    {.name = "head_before_a_preposition_in_capitals",
     .text = "CONTRATTO DI AGENZIA SENZA RAPPRESENTANZA\nDonazione a Medici Senza Frontiere.",
     .names = {{"Medici Senza Frontiere", NameLabel::ORG}}},

    // A brand shaped as an infinitive, in lower case, is the verb unless a
    // preposition or an article comes before it.
    {.name = "lower_case_brand_shaped_as_a_verb",
     .text = "l'ho letto su avvenire ieri. Il rogito dovr\u00e0 avvenire entro aprile.",
     .names = {{"avvenire", NameLabel::ORG}}},

    // A club's or a shop's word with only its town names none; a hospital's
    // word with its town does, and a venue's own name keeps its town apart.
    {.name = "venue_word_with_only_its_town",
     .text = "La festa \u00e8 al Club di Bologna. Ricoverato all'Ospedale di Treviso, poi all'Hotel Excelsior di Venezia.",
     .names = {{"Bologna", NameLabel::LOC}, {"Ospedale di Treviso", NameLabel::ORG},
               {"Hotel Excelsior", NameLabel::ORG}, {"Venezia", NameLabel::LOC}}},

    // A town after a place and a comma or "e" is the list's next town, even a word or a surname; a
    // first name there stays a person unless it is a city closing its item.
    {.name = "towns_in_a_list_after_a_place",
     .text = "Lezioni a Molfetta e Giovinazzo, poi ai presidi di Penne e Popoli. Sedi a Campobasso, Larino e Vasto.",
     .names = {{"Molfetta", NameLabel::LOC}, {"Giovinazzo", NameLabel::LOC}, {"Penne", NameLabel::LOC},
               {"Popoli", NameLabel::LOC}, {"Campobasso", NameLabel::LOC}, {"Larino", NameLabel::LOC},
               {"Vasto", NameLabel::LOC}}},
    {.name = "cities_named_like_first_names_in_a_list", .text = "Tour a Lisbona, Ginevra e Berna.",
     .names = {{"Lisbona", NameLabel::LOC}, {"Ginevra", NameLabel::LOC}, {"Berna", NameLabel::LOC}}},
    {.name = "no_town_from_a_person_or_a_ward_after_a_place",
     .text = "Sono stata a Roma e Paola mi ha raccontato tutto. Ricoverato a Milano e Medicina Interna ha chiesto. "
             "Ci siamo visti a Torino e Sofia è rimasta a casa. Carlo Prato e Luca Ferrara sono arrivati. "
             "A Milano, Bianchi ha detto di sì.",
     .names = {{"Roma", NameLabel::LOC}, {"Paola", NameLabel::PER}, {"Milano", NameLabel::LOC},
               {"Torino", NameLabel::LOC}, {"Sofia", NameLabel::PER}, {"Carlo Prato", NameLabel::PER},
               {"Luca Ferrara", NameLabel::PER}, {"Milano", NameLabel::LOC}, {"Bianchi", NameLabel::PER}}},
    // A city and its quarter are one place; a quarter alone is a place after a preposition, in chat too.
    {.name = "city_and_its_quarter",
     .text = "La visita è a Genova Sampierdarena, il ritiro a Bologna Borgo Panigale, la pizza a Forcella.",
     .names = {{"Genova Sampierdarena", NameLabel::LOC}, {"Bologna Borgo Panigale", NameLabel::LOC},
               {"Forcella", NameLabel::LOC}}},
    {.name = "quarter_in_lower_case_chat", .text = "poi un giro a settecamini e a torpignattara",
     .names = {{"settecamini", NameLabel::LOC}, {"torpignattara", NameLabel::LOC}}},
    // "in provincia di", "nel comune di": the land, so the town is the place; the body keeps its name.
    {.name = "town_after_province_or_municipality_as_land",
     .text = "abito in provincia di brescia, nel comune di riese. il comune di fiumicino ha mandato la multa",
     .names = {{"brescia", NameLabel::LOC}, {"riese", NameLabel::LOC}, {"comune di fiumicino", NameLabel::ORG}}},
    {.name = "cities_abroad_by_local_and_italian_names",
     .text = "Fattura dell'hotel di München, poi a Nova Gorica, Palma di Maiorca e Sharm el-Sheikh.",
     .names = {{"München", NameLabel::LOC}, {"Nova Gorica", NameLabel::LOC}, {"Palma di Maiorca", NameLabel::LOC},
               {"Sharm el-Sheikh", NameLabel::LOC}}},
    // After a firm and a comma, a town closing its item is where the firm is; other firms and
    // persons there stay what they are.
    {.name = "town_after_a_firm_and_a_comma",
     .text = "Chef de partie, Ristorante Il Gambero Rosso, Taormina (2020-2024). Barilla, Ferrero e Lavazza hanno "
             "firmato. Ristorante Da Mario, Paola Rossi ha prenotato.",
     .names = {{"Ristorante Il Gambero Rosso", NameLabel::ORG}, {"Taormina", NameLabel::LOC},
               {"Barilla", NameLabel::ORG}, {"Ferrero", NameLabel::ORG}, {"Lavazza", NameLabel::ORG},
               {"Ristorante Da Mario", NameLabel::ORG}, {"Paola Rossi", NameLabel::PER}}},
    // "via" as "by way of" or "away" names no street; an address keeps its street.
    {.name = "via_that_is_no_street",
     .text = "Volo da Dacca a Roma via Doha. Portati via sigarette e gratta e vinci. la sede è a Milano via Roma 3, "
             "domiciliato via Garibaldi 5. Cerco socio sul lungomare di Cervia.",
     .names = {{"Dacca", NameLabel::LOC}, {"Roma", NameLabel::LOC}, {"Doha", NameLabel::LOC},
               {"Milano", NameLabel::LOC}, {"via Roma", NameLabel::LOC}, {"via Garibaldi", NameLabel::LOC},
               {"Cervia", NameLabel::LOC}}},
    {.name = "lower_case_country_after_its_article_in_chat",
     .text = "il visto per il canada è arrivato, la germania è lontana. la mamma e la nonna sono al mare",
     .names = {{"canada", NameLabel::LOC}, {"germania", NameLabel::LOC}}},
    {.name = "seas_and_places_abroad_alone", .text = "Pesce del Tirreno, una gita a Versailles, il pub di Cork.",
     .names = {{"Tirreno", NameLabel::LOC}, {"Versailles", NameLabel::LOC}, {"Cork", NameLabel::LOC}}},
    // Words spelt like a place: a verb, a score's letters, an office, an adjective of medicine.
    {.name = "words_spelt_like_places",
     .text = "RITENUTO di dover procedere; punteggio HAS-BLED: 2. Il Front Office di Via Manin. Trombosi Venosa Profonda.",
     .names = {{"Via Manin", NameLabel::LOC}}},
    {.name = "towns_that_are_words_of_documents",
     .text = "Si attende il Benestare del Condominio; manca il Nesso Causale; estrazione del Terzo Molare.\n"
             "Camerino, 14 dicembre 2026 – Un gruppo di ricerca.\nAbito a Cascina, lavoro a Camerino.",
     .names = {{"Camerino", NameLabel::LOC}, {"Cascina", NameLabel::LOC}, {"Camerino", NameLabel::LOC}}},
    // A saint's name that opens one town's name is the town after "a", "in", "presso" and "da";
    // after "di" and alone it is the saint.
    {.name = "saint_short_forms_of_towns",
     .text = "domani passo da san lazzaro e poi vado a san donà\n"
             "Abito a San Lazzaro. La chiesa di San Lazzaro è chiusa, la festa di San Rocco pure. San Lazzaro è un santo.",
     .names = {{"san lazzaro", NameLabel::LOC}, {"san donà", NameLabel::LOC}, {"San Lazzaro", NameLabel::LOC}}},
    {.name = "lower_case_area_after_zona",
     .text = "lavoro in zona lambrate, lei sta in zona rossa, io in zona pedonale",
     .names = {{"lambrate", NameLabel::LOC}}},
    {.name = "rivers_named_alone",
     .text = "terrazzo panoramico sul Po, gli argini del Secchia; un po di tempo; aziende dal Delta del Po",
     .names = {{"Po", NameLabel::LOC}, {"Secchia", NameLabel::LOC}, {"Delta del Po", NameLabel::LOC}}},
    // A hyphenated place after an unknown capitalised word stays whole, so no first name is read in it.
    {.name = "hyphenated_region_kept_whole", .text = "ricorso al Corecom Emilia-Romagna tramite il sito",
     .names = {{"Corecom Emilia-Romagna", NameLabel::ORG}}},
    {.name = "no_street_in_nel_corso",
     .text = "Nel corso dell'Assemblea il Presidente ha illustrato il Rendiconto; durante il corso di Formazione; "
             "il negozio in corso Garibaldi è chiuso",
     .names = {{"corso Garibaldi", NameLabel::LOC}}},
    {.name = "land_after_in_in_any_case",
     .text = "Abito in Provincia di Varese, nel Comune di Sacile. Il Comune di Varese ha deliberato.\n"
             "torno in italia a natale, ho parlato con italia ieri",
     .names = {{"Varese", NameLabel::LOC}, {"Sacile", NameLabel::LOC}, {"Comune di Varese", NameLabel::ORG},
               {"italia", NameLabel::LOC}}},
    // A town right after a capitalised word inside a sentence ends a name, never a place of its
    // own (the two papers and the steelworks are now also listed); a town after a town stays a place.
    {.name = "no_place_ending_an_unknown_name",
     .text = "I lavoratori davanti ai cancelli della Acciai Speciali Terni. Ne parla Oggi Treviso. "
             "Il viaggio Roma Milano dura tre ore.",
     .names = {{"Acciai Speciali Terni", NameLabel::ORG},
               {"Oggi Treviso", NameLabel::ORG},
               {"Roma", NameLabel::LOC},
               {"Milano", NameLabel::LOC}}},
    {.name = "no_place_opening_an_unknown_name",
     .text = "Ne parla Firenze Today, e il gruppo Montepulciano Bene Comune. Residenza: Via Nizza 145, 10126 Torino   "
             "Nazionalità: Marocchina. Poi Milano Marittima.",
     .names = {{"Firenze Today", NameLabel::ORG},
               {"Via Nizza", NameLabel::LOC},
               {"Torino", NameLabel::LOC},
               {"Milano Marittima", NameLabel::LOC}}},
    {.name = "course_that_is_no_street",
     .text = "Ho frequentato il Corso PES-PAV CEI 11-27 e il Corso Intensivo di inglese. Abito in Corso XXII Marzo 5, "
             "lavoro in Corso Vittorio Emanuele e in Corso Magenta.",
     .names = {{"Corso XXII Marzo", NameLabel::LOC}, {"Corso Vittorio Emanuele", NameLabel::LOC},
               {"Corso Magenta", NameLabel::LOC}}},
    {.name = "town_after_a_street_and_its_number",
     .text = "Consegna in via Garibaldi 12, Popoli. Il cantiere di via Roma 3, Sala Consiliare, è chiuso.",
     .names = {{"via Garibaldi", NameLabel::LOC}, {"Popoli", NameLabel::LOC}, {"via Roma", NameLabel::LOC}}},
    {.name = "lower_case_quarters_after_an_articled_preposition",
     .text = "ci vediamo nel rione sanità stasera, al vomero o alla garbatella; nella sanità pubblica mancano medici",
     .names = {{"rione sanità", NameLabel::LOC}, {"vomero", NameLabel::LOC}, {"garbatella", NameLabel::LOC}}},
    {.name = "main_roads_named_alone", .text = "Traffico bloccato sulla Salaria e sulla Tiburtina.",
     .names = {{"Salaria", NameLabel::LOC}, {"Tiburtina", NameLabel::LOC}}},
    {.name = "lower_case_street_named_after_a_country",
     .text = "focaccia in corso italia, poi abito in viale europa 3; prenotato via italia",
     .names = {{"corso italia", NameLabel::LOC}, {"viale europa", NameLabel::LOC}}},
    // After "a" or "in" a town in lower case that is no other word is the town, even in a sentence
    // that opens with a capital; a surname written to, and everyday phrases, stay out.
    {.name = "lower_case_town_after_a_in_a_capitalised_sentence",
     .text = "Sono a fasano da ieri, poi vado a thiene. Ho scritto a bianchi. Siamo in fondo alla sala, sono a casa, "
             "tutto a posto, a volte in giro, a parte questo.",
     .names = {{"fasano", NameLabel::LOC}, {"thiene", NameLabel::LOC}}},
    {.name = "lower_case_areas_after_an_elided_article",
     .text = "l'umbria è verde, nevica nell'alto adige, al sole all'elba, nell'ufficio no, sull'isola nemmeno; "
             "in emilia romagna piove, siamo al lago maggiore",
     .names = {{"umbria", NameLabel::LOC}, {"alto adige", NameLabel::LOC}, {"elba", NameLabel::LOC},
               {"emilia romagna", NameLabel::LOC}, {"lago maggiore", NameLabel::LOC}}},
    {.name = "part_of_a_region_or_a_country",
     .text = "Vacanze in Alta Valtellina e nel Basso Lazio; crisi nel Nord Italia. La Filiale di Lecce Centro.",
     .names = {{"Alta Valtellina", NameLabel::LOC}, {"Basso Lazio", NameLabel::LOC}, {"Nord Italia", NameLabel::LOC},
               {"Lecce", NameLabel::LOC}}},
    {.name = "town_after_zona_industriale_di",
     .text = "Incendio nella zona industriale di Castelfranco Veneto; sede in Zona Industriale di Modugno.",
     .names = {{"Castelfranco Veneto", NameLabel::LOC}, {"Modugno", NameLabel::LOC}}},
    {.name = "railway_stations_by_town_and_name",
     .text = "Treno da Milano Centrale a Roma Termini, poi Torino Porta Nuova.",
     .names = {{"Milano Centrale", NameLabel::LOC}, {"Roma Termini", NameLabel::LOC},
               {"Torino Porta Nuova", NameLabel::LOC}}},
    {.name = "quarter_named_after_a_city_in_lower_case",
     .text = "furto in borgo Padova; ci vediamo a porta napoli; porta Roma a casa",
     .names = {{"borgo Padova", NameLabel::LOC}, {"porta napoli", NameLabel::LOC}, {"Roma", NameLabel::LOC}}},
    {.name = "no_street_in_via_di", .text = "La pratica è ancora in via di definizione, in via del tutto eccezionale.",
     .names = {}},
    // A town's police and a power of attorney by their kind name no body; with a town they do.
    {.name = "local_police_and_power_of_attorney_by_kind",
     .text = "Il Comandante della Polizia Locale\nCOMUNE DI FIRENZE \u2013 CORPO POLIZIA MUNICIPALE\n"
             "PROCURA GENERALE \u2013 REPERTORIO N. 6.118\nSul posto la Polizia Locale di Treviso e i vigili urbani; "
             "ricorso della Procura Generale di Milano.",
     .names = {{"COMUNE DI FIRENZE", NameLabel::ORG}, {"Polizia Locale di Treviso", NameLabel::ORG},
               {"Procura Generale di Milano", NameLabel::ORG}}},
    // A sport after a kind's word says what is taught there, though "Calcio" is a town.
    {.name = "sport_after_a_kind_word_names_none",
     .text = "Iscrizioni alla Scuola Calcio e alla Scuola Nuoto; partita del Cagliari Calcio.",
     .names = {{"Cagliari Calcio", NameLabel::ORG}}},
    // A title or a saint's abbreviation goes on inside a body's name; alone, in lower case, a person follows.
    {.name = "title_and_saint_abbreviation_inside_a_name",
     .text = "ISTITUTO COMPRENSIVO STATALE DON LORENZO MILANI\nIscritto all'I.C. Don Milani, ricoverato "
             "all'Ospedale Civile SS. Annunziata, ricetta della Farmacia S. Anna. Messa in Parrocchia con don Mario Rossi. "
             "Parrocchia San Marco Don Luigi Verdi celebra.",
     .names = {{"ISTITUTO COMPRENSIVO STATALE DON LORENZO MILANI", NameLabel::ORG}, {"I.C. Don Milani", NameLabel::ORG},
               {"Ospedale Civile SS. Annunziata", NameLabel::ORG}, {"Farmacia S. Anna", NameLabel::ORG},
               {"Mario Rossi", NameLabel::PER}, {"Parrocchia San Marco", NameLabel::ORG},
               {"Luigi Verdi", NameLabel::PER}}},
    // A name of its own after the words of the kind stands in its town; describing words alone
    // are named by their town.
    {.name = "own_name_after_describing_words_keeps_its_town_apart",
     .text = "Visita al Centro Dentale Sorriso di Sesto San Giovanni e al Centro Diagnostico Irpino di Avellino. "
             "Inviato al Centro di Salute Mentale di Lodi e all'Istituto Vendite Giudiziarie di Bergamo; "
             "suona la Banda Musicale Citt\u00e0 di Matera. Vendita con l'Agenzia Immobiliare Tecnocasa di Treviso.",
     .names = {{"Centro Dentale Sorriso", NameLabel::ORG}, {"Sesto San Giovanni", NameLabel::LOC},
               {"Centro Diagnostico Irpino", NameLabel::ORG}, {"Avellino", NameLabel::LOC},
               {"Centro di Salute Mentale di Lodi", NameLabel::ORG},
               {"Istituto Vendite Giudiziarie di Bergamo", NameLabel::ORG},
               {"Banda Musicale Citt\u00e0 di Matera", NameLabel::ORG},
               {"Agenzia Immobiliare Tecnocasa", NameLabel::ORG}, {"Treviso", NameLabel::LOC}}},
    // Food shops are named after their host as eateries are; a bar "da" someone is no bar's name.
    {.name = "food_shop_named_after_its_host",
     .text = "quale macellaio? macelleria da gigi o quello del supermercato? La Salumeria da Franco chiude; "
             "ci vediamo al bar da pippo",
     .names = {{"macelleria da gigi", NameLabel::ORG}, {"Salumeria da Franco", NameLabel::ORG}}},

    // A health authority's province code and district go with it; a code of letters and digits elsewhere stays one.
    {.name = "health_authority_by_province_code_and_district",
     .text = "ASL TO4 \u2013 Dipartimento di Prevenzione. Vaccino alla ASL BA e alla ASL NA 1. Pratica TO4 del 2024, "
             "codice MI12 ASL. Corsi con la Ulss 3 Serenissima.",
     .names = {{"ASL TO4", NameLabel::ORG}, {"ASL BA", NameLabel::ORG}, {"ASL NA 1", NameLabel::ORG},
               {"ASL", NameLabel::ORG}, {"Ulss 3 Serenissima", NameLabel::ORG}}},

    // Capitalised words of documents that only look like a body's head and name.
    {.name = "capitalised_kinds_and_labels_that_name_no_body",
     .text = "Il Dossier contiene un Fondo Comune Bilanciato. Si ricorre alla Cassa Integrazione Guadagni Ordinaria. "
             "VERBALE DEL CONSIGLIO DELLA CLASSE III B. Incarico: Tenuta della Contabilit\u00e0 Ordinaria. "
             "CIG: B4A1C2D3E5 \u2013 CUP: non previsto. Festa di San Benedetto Martire.",
     .names = {}},
    {.name = "the_same_heads_with_a_name_of_their_own",
     .text = "Il Comune di Bari; la Cassa di Risparmio di Asti e la Cassa Rurale di Trento; "
             "vino della Tenuta San Leonardo; prenotare al CUP REGIONE LIGURIA; acqua San Benedetto.",
     .names = {{"Comune di Bari", NameLabel::ORG}, {"Cassa di Risparmio di Asti", NameLabel::ORG},
               {"Cassa Rurale di Trento", NameLabel::ORG}, {"Tenuta San Leonardo", NameLabel::ORG},
               {"CUP REGIONE LIGURIA", NameLabel::ORG}, {"San Benedetto", NameLabel::ORG}}},

    // Chat names venues in lower case after a noun of the land, after the host's kin word, and
    // before an elided word; a word that says where or when the venue is names none.
    {.name = "lower_case_venues_by_land_noun_host_and_elision",
     .text = "festa al ristorante villa felice? no, agriturismo poggio covili. vai alla clinica veterinaria gran "
             "sasso, poi il conto della trattoria sora lella e da zio pino. domani all'asilo nido il girotondo c'\u00e8 "
             "la festa. formaggio della latteria sociale di cles. ci vediamo al ristorante villa vicino al lago",
     .names = {{"ristorante villa felice", NameLabel::ORG}, {"agriturismo poggio covili", NameLabel::ORG},
               {"clinica veterinaria gran sasso", NameLabel::ORG}, {"trattoria sora lella", NameLabel::ORG},
               {"pino", NameLabel::PER}, {"asilo nido il girotondo", NameLabel::ORG}, {"latteria sociale di cles", NameLabel::ORG},
               {"ristorante villa", NameLabel::ORG}}},
    {.name = "lower_case_land_noun_takes_no_describing_word",
     .text = "il ristorante ha una villa bellissima; la nonna cucina in trattoria, zio pino serve; hotel torre "
             "vicino al mare",
     .names = {{"pino", NameLabel::PER}, {"hotel torre", NameLabel::ORG}}},

    // A known name goes on with the quarter it serves and its English line of business; in lower case
    // those words are the text's own.
    {.name = "known_name_with_its_quarter_and_line_of_business",
     .text = "Punti vendita Conad Nord Ovest e DHL Global Forwarding; ritiro SDA Express Courier. "
             "Poi ho preso la Esselunga nord uscita 3.",
     .names = {{"Conad Nord Ovest", NameLabel::ORG}, {"DHL Global Forwarding", NameLabel::ORG},
               {"SDA Express Courier", NameLabel::ORG}, {"Esselunga", NameLabel::ORG}}},
    // A venue's quarter after "di" is where it stands; after a body's word it is the body's town.
    {.name = "venue_in_a_quarter_of_its_town",
     .text = "Grazie al Bar Giardino di Borgo Venezia e alla Pro Loco di Borgo Valsugana.",
     .names = {{"Bar Giardino", NameLabel::ORG}, {"Borgo Venezia", NameLabel::LOC},
               {"Pro Loco di Borgo Valsugana", NameLabel::ORG}}},

    // A body's fields listed with commas and a closing "e" are its name; towns or other bodies so
    // listed stand apart.
    {.name = "fields_of_a_body_listed_in_its_name",
     .text = "Verbale del Dipartimento di Scienze Agrarie, Alimentari e Ambientali di oggi. Sentiti il Comune di "
             "Pisa, Lucca e Livorno e la Banca Sella, Unicredit e altri.",
     .names = {{"Dipartimento di Scienze Agrarie, Alimentari e Ambientali", NameLabel::ORG},
               {"Comune di Pisa", NameLabel::ORG}, {"Lucca", NameLabel::LOC}, {"Livorno", NameLabel::LOC},
               {"Banca Sella", NameLabel::ORG}, {"Unicredit", NameLabel::ORG}}},

    // An association's local unit goes with its known name; a temporary grouping of firms stays outside
    // its leader's name.
    {.name = "local_unit_of_a_known_association_and_grouping_of_firms",
     .text = "Slow Food Condotta di Bra \u2013 Notizie. Legambiente Circolo di Nuoro; Legambiente, circolo di Nuoro. "
             "Aggiudicataria: RTI Idrosarda S.p.A.",
     .names = {{"Slow Food Condotta di Bra", NameLabel::ORG}, {"Legambiente Circolo di Nuoro", NameLabel::ORG},
               {"Legambiente", NameLabel::ORG}, {"Nuoro", NameLabel::LOC}, {"Idrosarda S.p.A.", NameLabel::ORG}}},

    // Choirs, oratories, seminaries, a hospital's unit, a botanic garden and the Alpini's group are bodies
    // with a name or a town of their own; by their kind alone they are none.
    {.name = "parish_and_local_bodies_with_their_names",
     .text = "Canta la Corale San Gregorio Magno di Trevi con il Coro Polifonico Santa Cecilia; catechismo "
             "all'Oratorio San Filippo Neri. Concorso al Presidio Ospedaliero SS. Annunziata di Taranto; visita "
             "all'Orto Botanico di Roma; il Gruppo Alpini di Tolmezzo informa. Il Coro Polifonico prova in Oratorio, "
             "il Seminario Formativo \u00e8 rinviato, il Seminario di Studi pure.",
     .names = {{"Corale San Gregorio Magno", NameLabel::ORG}, {"Trevi", NameLabel::LOC},
               {"Coro Polifonico Santa Cecilia", NameLabel::ORG}, {"Oratorio San Filippo Neri", NameLabel::ORG},
               {"Presidio Ospedaliero SS. Annunziata", NameLabel::ORG}, {"Taranto", NameLabel::LOC},
               {"Orto Botanico di Roma", NameLabel::ORG}, {"Gruppo Alpini di Tolmezzo", NameLabel::ORG}}},
    // Sardinian and Neapolitan articles open a venue's own name; "Su" after no venue's word is a preposition.
    {.name = "regional_articles_open_a_venue_name",
     .text = "Prenotazione presso B&B Su Nuraghe a Orosei; vino dall'Enoteca Su Barrile; pizza alla Pizzeria 'O "
             "Scugnizzo. Al bar su richiesta. Su Roma piove.",
     .names = {{"B&B Su Nuraghe", NameLabel::ORG}, {"Orosei", NameLabel::LOC}, {"Enoteca Su Barrile", NameLabel::ORG},
               {"Pizzeria 'O Scugnizzo", NameLabel::ORG}, {"Roma", NameLabel::LOC}}},
    // A practice's own holders: a title for several names them all; a surname with an elided particle
    // is a person's name a conservatory is named after, its town apart.
    {.name = "plural_title_and_elided_particle_in_a_name",
     .text = "Lo Studio Tecnico Associato Ingg. Russo e Palumbo comunica. Saggio al Conservatorio Luisa D'Annunzio "
             "di Pescara.",
     .names = {{"Studio Tecnico Associato Ingg. Russo e Palumbo", NameLabel::ORG},
               {"Conservatorio Luisa D'Annunzio", NameLabel::ORG}, {"Pescara", NameLabel::LOC}}},

    // Buildings named as residences or "ai" what they stand by; a document's "Residenza:" names none.
    {.name = "condominium_named_as_a_residence_or_by_what_it_stands_by",
     .text = "VERBALE \u2013 CONDOMINIO RESIDENZA LE MAGNOLIE, Via dei Mille 18\nCONDOMINIO AI GELSI\n"
             "Sig. Guerra \u2013 Condominio Residenza Sole, Scala A. Hotel Al Sole. Residenza: Via Roma 3.",
     .names = {{"CONDOMINIO RESIDENZA LE MAGNOLIE", NameLabel::ORG}, {"Via dei Mille", NameLabel::LOC},
               {"CONDOMINIO AI GELSI", NameLabel::ORG}, {"Guerra", NameLabel::PER},
               {"Condominio Residenza Sole", NameLabel::ORG}, {"Hotel Al Sole", NameLabel::ORG},
               {"Via Roma", NameLabel::LOC}}},
    // A federated association's level and seat, the middle of the country, and a professional
    // order's council go with the name.
    {.name = "association_level_and_order_council",
     .text = "Donatori dell'AVIS Comunale di Cremona e dell'AVIS Regionale Lombardia; magazziniere presso Conad "
             "Centro Nord; presidio del Consiglio dell'Ordine degli Avvocati di Castrovillari. L'AVIS di sempre.",
     .names = {{"AVIS Comunale di Cremona", NameLabel::ORG}, {"AVIS Regionale Lombardia", NameLabel::ORG},
               {"Conad Centro Nord", NameLabel::ORG},
               {"Consiglio dell'Ordine degli Avvocati di Castrovillari", NameLabel::ORG}, {"AVIS", NameLabel::ORG}}},

    // A category's union before its confederation; producers' cooperatives named by their town, which a
    // bar's word alone never is; a town's numbered university.
    {.name = "union_category_producer_by_town_numbered_university",
     .text = "Firmano i sindacati Fai Cisl e FIOM CGIL; se lo fai, la Cisl firma. Vini della Cantina d'Isera e "
             "formaggio della Latteria di Sutrio; festa al Bar di Bologna. Erasmus alla Universit\u00e9 Lumi\u00e8re "
             "Lyon 2. Universit\u00e9 Paris 1 ore di lezione.",
     .names = {{"Fai Cisl", NameLabel::ORG}, {"FIOM CGIL", NameLabel::ORG}, {"Cisl", NameLabel::ORG},
               {"Cantina d'Isera", NameLabel::ORG}, {"Latteria di Sutrio", NameLabel::ORG}, {"Bologna", NameLabel::LOC},
               {"Universit\u00e9 Lumi\u00e8re Lyon 2", NameLabel::ORG}, {"Universit\u00e9 Paris", NameLabel::ORG}}},

    // In chat a venue brought in as any one, or followed by what it is like or does, has no name; the
    // same words after "il" with a name do.
    {.name = "lower_case_venue_words_that_name_none",
     .text = "ho visto un agriturismo carino vicino al lago; il ristorante meriterebbe una stella; la pizzeria "
             "interna non \u00e8 un granch\u00e9; la scuola \u00e8 diventata un albergo diffuso; il miglior kebab "
             "della citt\u00e0. poi al bar mercato.",
     .names = {{"bar mercato", NameLabel::ORG}}},

    // Schools and clinics by their kind and own name in chat; by their kind alone, none.
    {.name = "lower_case_school_and_clinic_by_their_own_name",
     .text = "allenamento in palestra scuola media don milani; la nutrizionista del centro medico santagostino; "
             "il corso al centro yoga shanti. Iscritto alla Scuola Media Statale, poi al centro medico.",
     .names = {{"scuola media don milani", NameLabel::ORG}, {"centro medico santagostino", NameLabel::ORG},
               {"centro yoga shanti", NameLabel::ORG}}},

    // A cooperative credit bank's own name after its acronym, and a diocese's body with its see.
    {.name = "credit_bank_name_and_diocesan_see",
     .text = "Conto presso BCC Centropadana, la BCC Abruzzi e Molise e la BCC di Roma. Aiuti della Caritas "
             "Diocesana di Imola; la BCC ha chiuso.",
     .names = {{"BCC Centropadana", NameLabel::ORG}, {"BCC Abruzzi e Molise", NameLabel::ORG},
               {"BCC di Roma", NameLabel::ORG}, {"Caritas Diocesana di Imola", NameLabel::ORG},
               {"BCC", NameLabel::ORG}}},

    // Units, mediation bodies and abbreviated heads with a name or a town; by their kind alone, none.
    {.name = "units_mediation_bodies_and_abbreviated_heads",
     .text = "Relazione del Nucleo Ispettorato del Lavoro dei Carabinieri; ORGANISMO DI MEDIAZIONE FORENSE DI LUCCA; "
             "udienza al Trib. Vicenza; COOP. SOCIALE IDEA SOLIDALE; mutuo del Credito Cooperativo Romagnolo. "
             "Parere dell'Organismo di Vigilanza e del Nucleo Edilizia; contributi alla Cassa Previdenza.",
     .names = {{"Nucleo Ispettorato del Lavoro dei Carabinieri", NameLabel::ORG},
               {"ORGANISMO DI MEDIAZIONE FORENSE DI LUCCA", NameLabel::ORG}, {"Trib. Vicenza", NameLabel::ORG},
               {"COOP. SOCIALE IDEA SOLIDALE", NameLabel::ORG}, {"Credito Cooperativo Romagnolo", NameLabel::ORG}}},

    // A university named after a person keeps its town, as a school does; a foundation's stands apart.
    {.name = "university_named_after_a_person_keeps_its_town",
     .text = "Laurea all'Universit\u00e0 Alexandru Ioan Cuza di Ia\u0219i; borsa della Fondazione Giorgio Cini di Venezia.",
     .names = {{"Universit\u00e0 Alexandru Ioan Cuza di Ia\u0219i", NameLabel::ORG},
               {"Fondazione Giorgio Cini", NameLabel::ORG}, {"Venezia", NameLabel::LOC}}},

    // Works named by their trade and a name of their own; the trade's word with ordinary words names the trade.
    {.name = "works_named_by_trade_and_own_name",
     .text = "La Tessitura Monti conferma; cartoni dalla Cartotecnica Emiliana. La Fonderia Artistica chiude, "
             "la Tessitura Industriale riapre.",
     .names = {{"Tessitura Monti", NameLabel::ORG}, {"Cartotecnica Emiliana", NameLabel::ORG}}},

    // A club's founding year after its form and a shop's number after its English word go with the name;
    // a season or a count the next word tells of does not.
    {.name = "founding_year_and_shop_number",
     .text = "Il Rugby Parma F.C. 1931 comunica. Barber Shop 27 \u00e8 il mio posto. La stagione del Rugby Parma F.C. "
             "2024/25; tagli da Barber Shop 3 volte.",
     .names = {{"Rugby Parma F.C. 1931", NameLabel::ORG}, {"Barber Shop 27", NameLabel::ORG},
               {"Rugby Parma F.C.", NameLabel::ORG}, {"Barber Shop", NameLabel::ORG}}},

    // A saint named by the place of the church goes on in a body's name; after any other name "al" starts
    // a phrase of its own.
    {.name = "saint_by_the_place_of_the_church",
     .text = "Assunti al Centro Santa Maria alla Rotonda di Inverigo; la Fondazione Rossi alla Camera.",
     .names = {{"Centro Santa Maria alla Rotonda", NameLabel::ORG}, {"Inverigo", NameLabel::LOC},
               {"Fondazione Rossi", NameLabel::ORG}}},

    // A region's communications committee by its region; the word alone names none.
    {.name = "regional_communications_committee",
     .text = "Istanza al Corecom Emilia-Romagna e al CO.RE.COM. LAZIO; il Corecom ha risposto.",
     .names = {{"Corecom Emilia-Romagna", NameLabel::ORG}, {"CO.RE.COM. LAZIO", NameLabel::ORG}}},

    // Institutes abroad as universities are, hotel groups by their English word, travel firms by their trade.
    {.name = "institutes_abroad_hotel_groups_and_travel_firms",
     .text = "Partner: Institut Agro Montpellier e Instituto de los Andes. Lavoro con Rocco Forte Hotels; "
             "biglietti da Gargiulo Viaggi. Offerte Viaggi e viaggi di nozze.",
     .names = {{"Institut Agro Montpellier", NameLabel::ORG}, {"Instituto de los Andes", NameLabel::ORG},
               {"Rocco Forte Hotels", NameLabel::ORG}, {"Gargiulo Viaggi", NameLabel::ORG}}},

    // A town's news site by the English "Today"; the word after anything else is English.
    {.name = "town_news_site_by_today",
     .text = "Ne parla Firenze Today. ci vediamo today alle 5, happy today!",
     .names = {{"Firenze Today", NameLabel::ORG}}},

    // A group with a name or a place of its own; a working group or a blood group is a kind.
    {.name = "groups_with_their_own_name",
     .text = "Il Gruppo Orafo Dalla Valle annuncia; spesa con il Gruppo di Acquisto Solidale Vicenza Est. "
             "Riunione del Gruppo di Lavoro; Gruppo Sanguigno 0.\nGRUPPO SANGUIGNO: A Rh+\nScrivete nel Gruppo "
             "WhatsApp della classe.",
     .names = {{"Gruppo Orafo Dalla Valle", NameLabel::ORG}, {"Gruppo di Acquisto Solidale Vicenza Est", NameLabel::ORG},
               {"WhatsApp", NameLabel::ORG}}},
    // A local body's acronym keeps the territory of its official name; a
    // national body's town is where its office is.
    {.name = "local_body_acronym_with_its_territory",
     .text = "Certificato della ASL di Brindisi e dell'ACI di Perugia. Spett.le INPS di Foggia, ufficio ricorsi.",
     .names = {{"ASL di Brindisi", NameLabel::ORG}, {"ACI di Perugia", NameLabel::ORG}, {"INPS", NameLabel::ORG},
               {"Foggia", NameLabel::LOC}}},
    // A cooperative bank's acronym names its territory; where it has its seat stays a place.
    {.name = "cooperative_bank_acronym_with_its_territory",
     .text = "Il Suo conto presso la BCC di Roma. La BCC ha sede a Roma. Bonifico su BCC Roma.",
     .names = {{"BCC di Roma", NameLabel::ORG}, {"BCC", NameLabel::ORG}, {"Roma", NameLabel::LOC},
               {"BCC Roma", NameLabel::ORG}}},
    // A known name ending in a word for its territory keeps the territory; a known body's
    // town after "di" is where it acts.
    {.name = "known_name_ending_in_a_territory_word",
     .text = "Grazie alla Caritas Diocesana di Imola e alla Guardia di Finanza di Livorno.",
     .names = {{"Caritas Diocesana di Imola", NameLabel::ORG}, {"Guardia di Finanza", NameLabel::ORG},
               {"Livorno", NameLabel::LOC}}},
    // A health body's number may follow its province's code, joined to it.
    {.name = "local_body_with_province_code_and_number",
     .text = "Vaccinazione presso ASL TO4, sede di Ivrea. Poi ASL Roma 2, in TO4 cartella.",
     .names = {{"ASL TO4", NameLabel::ORG}, {"Ivrea", NameLabel::LOC}, {"ASL Roma 2", NameLabel::ORG}}},
    // A saint written short inside a body's name stays in it, not a person after a period.
    {.name = "abbreviated_saint_inside_a_name",
     .text = "Dimesso dall'OSPEDALE CIVILE SS. ANNUNZIATA. Messa nella Parrocchia dei SS. Pietro e Paolo. "
             "Visita al Policlinico S. Orsola di Bologna.",
     .names = {{"OSPEDALE CIVILE SS. ANNUNZIATA", NameLabel::ORG},
               {"Parrocchia dei SS. Pietro e Paolo", NameLabel::ORG}, {"Policlinico S. Orsola", NameLabel::ORG},
               {"Bologna", NameLabel::LOC}}},
    // A town of several words, small ones too, stays whole in a name in capitals.
    {.name = "town_of_several_words_in_a_name_in_capitals",
     .text = "COMUNE DI POLIGNANO A MARE\nUfficio Tecnico. Il COMUNE DI CASTELLAMMARE DI STABIA informa.",
     .names = {{"COMUNE DI POLIGNANO A MARE", NameLabel::ORG}, {"COMUNE DI CASTELLAMMARE DI STABIA", NameLabel::ORG}}},

    // An article opens the own name after a head and its words; an article in lower case
    // before a firm stays outside.
    {.name = "article_inside_a_firm_name_after_its_head",
     .text = "Verbale della COOPERATIVA SOCIALE IL GIRASOLE ONLUS del 3 marzo. La Cooperativa Sociale La Rondine "
             "Onlus ringrazia. Fattura Autosalone Il Ponte S.r.l. del mese, pagata per la Edilnord S.r.l.",
     .names = {{"COOPERATIVA SOCIALE IL GIRASOLE ONLUS", NameLabel::ORG},
               {"Cooperativa Sociale La Rondine Onlus", NameLabel::ORG}, {"Autosalone Il Ponte S.r.l.", NameLabel::ORG},
               {"Edilnord S.r.l.", NameLabel::ORG}}},

    // What a venue looks onto is part of its name; a named lake, a street or an hour is not.
    {.name = "venue_named_with_what_it_looks_onto",
     .text = "Dormito all'Hotel Belvedere sul Golfo, cena al Ristorante La Rotonda sul Mare. Poi al Bar Sport al "
             "Corso Garibaldi, all'Hotel Miramare sul Lago Maggiore e al Caff\u00e8 Centrale alle Otto.",
     .names = {{"Hotel Belvedere sul Golfo", NameLabel::ORG}, {"Ristorante La Rotonda sul Mare", NameLabel::ORG},
               {"Bar Sport", NameLabel::ORG}, {"Corso Garibaldi", NameLabel::LOC}, {"Hotel Miramare", NameLabel::ORG},
               {"Lago Maggiore", NameLabel::LOC}, {"Caff\u00e8 Centrale", NameLabel::ORG}}},
    // A saint called after a town keeps it in a parish's name; another saint's "di" names the town.
    {.name = "saint_called_after_a_town_in_a_parish",
     .text = "Messa nella Parrocchia di San Francesco di Paola. Festa alla Parrocchia San Nicola di Bari. "
             "Campo della Parrocchia di San Giuseppe di Alba.",
     .names = {{"Parrocchia di San Francesco di Paola", NameLabel::ORG},
               {"Parrocchia San Nicola di Bari", NameLabel::ORG}, {"Parrocchia di San Giuseppe", NameLabel::ORG},
               {"Alba", NameLabel::LOC}}},

    // An association's local level with its territory is one body; the level alone, or a
    // section in lower case after a comma, names no more than the association.
    {.name = "association_with_its_local_level",
     .text = "Donatori dell'AVIS Comunale di Cremona e dell'AVIS Regionale Lombardia. L'AVIS Comunale ringrazia. "
             "Scrive l'AISM, sezione di Potenza.",
     .names = {{"AVIS Comunale di Cremona", NameLabel::ORG}, {"AVIS Regionale Lombardia", NameLabel::ORG},
               {"AVIS", NameLabel::ORG}, {"AISM", NameLabel::ORG}, {"Potenza", NameLabel::LOC}}},

    // An institution named after a cleric keeps the title and the name; a priest after a
    // parish's name in lower case is a person of his own.
    // The other clerics' titles name institutions too; the noun alone stays a word.
    {.name = "institution_named_after_a_mother_or_a_friar",
     .text = "Iscritta all'Istituto Comprensivo Madre Cabrini. Ospite della Casa di Riposo Fra Galdino. "
             "Una madre e un frate in piazza.",
     .names = {{"Istituto Comprensivo Madre Cabrini", NameLabel::ORG}, {"Casa di Riposo Fra Galdino", NameLabel::ORG}}},
    // Two saints after the abbreviation of their plural, after a small word or not.
    {.name = "two_saints_after_their_abbreviation",
     .text = "Battesimo nell'Oratorio dei SS. Cosma e Damiano; catechismo alla Parrocchia SS. Pietro e Paolo.",
     .names = {{"Oratorio dei SS. Cosma e Damiano", NameLabel::ORG}, {"Parrocchia SS. Pietro e Paolo", NameLabel::ORG}}},
    // A club's form may carry a year of this century; a season is no year of founding.
    {.name = "recent_founding_year_after_a_club_form",
     .text = "Iscritto alla Polisportiva Giovanile A.S.D. 2005 da marzo. Il Rugby Parma F.C. 2024/25 in campo.",
     .names = {{"Polisportiva Giovanile A.S.D. 2005", NameLabel::ORG}, {"Rugby Parma F.C.", NameLabel::ORG}}},
    {.name = "institution_named_after_a_cleric",
     .text = "Lavoro alla Fondazione Don Carlo Gnocchi. Laurea all'Universit\u00e0 degli Studi Suor Orsola Benincasa. "
             "Nulla osta dell'I.C. Don Milani. La Parrocchia San Marco ringrazia don Luca.",
     .names = {{"Fondazione Don Carlo Gnocchi", NameLabel::ORG},
               {"Universit\u00e0 degli Studi Suor Orsola Benincasa", NameLabel::ORG},
               {"I.C. Don Milani", NameLabel::ORG}, {"Parrocchia San Marco", NameLabel::ORG},
               {"Luca", NameLabel::PER}}},

    // A firm's owner, surname first, whose surname is also a town's; a town with a word after
    // it stays where the venue is.
    {.name = "owner_whose_surname_is_a_town",
     .text = "La ditta Giardini Verdi di Martello Paolo ha potato. Siamo all'Hotel Excelsior di Vasto Marina.",
     .names = {{"Giardini Verdi di Martello Paolo", NameLabel::ORG}, {"Hotel Excelsior", NameLabel::ORG},
               {"Vasto Marina", NameLabel::LOC}}},
    // A firm with its owner may open the text.
    {.name = "owned_firm_opening_the_text",
     .text = "WEBLAB DI CAPPELLETTI ALICE \u2013 Corso Vittorio Emanuele II 58, Ancona",
     .names = {{"WEBLAB DI CAPPELLETTI ALICE", NameLabel::ORG}, {"Corso Vittorio Emanuele II", NameLabel::LOC},
               {"Ancona", NameLabel::LOC}}},

    // A person "di" a firm is a person and the firm; a firm named with its owner, or whose
    // own words come first, stays one name.
    {.name = "person_of_a_firm_before_its_name",
     .text = "Presente Mario Rossi di Edilnord S.r.l. oggi; collegato da Monaco di Baviera J\u00fcrgen Hofbauer di "
             "Kunststoff Werke GmbH. Fattura di Bar Sport di Mario Rossi S.n.c. e di Officina Mario Rossi di Bianchi "
             "Luca S.n.c.",
     .names = {{"Mario Rossi", NameLabel::PER}, {"Edilnord S.r.l.", NameLabel::ORG},
               {"Monaco di Baviera", NameLabel::LOC}, {"J\u00fcrgen Hofbauer", NameLabel::PER},
               {"Kunststoff Werke GmbH", NameLabel::ORG}, {"Bar Sport di Mario Rossi S.n.c.", NameLabel::ORG},
               {"Officina Mario Rossi di Bianchi Luca S.n.c.", NameLabel::ORG}}},

    // The brothers' abbreviation names a firm with the surname and the trade words written
    // with it; a document's word before it, an article or the abbreviation alone stay out.
    {.name = "brothers_firm_by_its_abbreviation",
     .text = "F.LLI CARUSO IMPIANTI ELETTRICI \u2013 Catania. Preventivo della F.lli Caruso per il tetto; "
             "chiamata la Idraulica F.lli Rossi. Preventivo F.lli Bassi Impianti. Fornitore: Fratelli Rossi "
             "Arredamenti. la f.lli ha chiuso.",
     .names = {{"F.LLI CARUSO IMPIANTI ELETTRICI", NameLabel::ORG}, {"Catania", NameLabel::LOC},
               {"F.lli Caruso", NameLabel::ORG}, {"Idraulica F.lli Rossi", NameLabel::ORG},
               {"F.lli Bassi Impianti", NameLabel::ORG}, {"Fratelli Rossi Arredamenti", NameLabel::ORG}}},

    // "Coop." short for a cooperative opens its name; the chain's name before a sentence's
    // end stays the chain's.
    {.name = "cooperative_written_short",
     .text = "DATORE DI LAVORO: COOP. SOCIALE IDEA SOLIDALE \u2013 Torino. Spesa alla Coop. Domani si parte.",
     .names = {{"COOP. SOCIALE IDEA SOLIDALE", NameLabel::ORG}, {"Torino", NameLabel::LOC}, {"Coop", NameLabel::ORG}}},

    // A founding year written after a bank's, a shop's or a club's name is part of it; a
    // model number, a later year, an amount and a list's next number are not.
    {.name = "founding_year_after_a_name",
     .text = "Finanziamento a Banca Cambiano 1884;\n3) fiera. Il Rugby Parma F.C. 1931 vince. La Gioielleria Fontana "
             "1921 \u00e8 in centro. Bilancio Banca Sella 2023 chiuso. Fattura Edilnord S.r.l. 1950 euro. "
             "Conto Banca Cambiano 1884,50.",
     .names = {{"Banca Cambiano 1884", NameLabel::ORG}, {"Rugby Parma F.C. 1931", NameLabel::ORG},
               {"Gioielleria Fontana 1921", NameLabel::ORG}, {"Banca Sella", NameLabel::ORG},
               {"Edilnord S.r.l.", NameLabel::ORG}, {"Banca Cambiano", NameLabel::ORG}}},

    // What a review says of a venue in lower case names none: an adjective, a verb in the
    // conditional; a venue's own name after its word still does.
    {.name = "review_words_after_a_venue_word",
     .text = "ho visto un agriturismo carino vicino a Montalcino, il ristorante meriterebbe una stella, la pizzeria "
             "interna non \u00e8 un granch\u00e9, un albergo diffuso, il miglior kebab di Perugia. stasera al bar "
             "mercato",
     .names = {{"Montalcino", NameLabel::LOC}, {"Perugia", NameLabel::LOC}, {"bar mercato", NameLabel::ORG}}},

    // A branch's town is where it stands, and a head of a branch with only a town names none.
    {.name = "branch_town_apart_from_its_name",
     .text = "Candidature all'Agenzia del Lavoro di Cavalese entro maggio. Rivolgersi all'Agenzia Immobiliare "
             "Tecnocasa di Treviso. Agenzia di Asti chiusa.",
     .names = {{"Agenzia del Lavoro", NameLabel::ORG}, {"Cavalese", NameLabel::LOC},
               {"Agenzia Immobiliare Tecnocasa", NameLabel::ORG}, {"Treviso", NameLabel::LOC}, {"Asti", NameLabel::LOC}}},

    // A saint's church named after a place keeps it; a town after "in" is where the body is.
    {.name = "saint_named_after_a_place_in_a_name",
     .text = "Lavoro al Centro Santa Maria alla Rotonda. Messa nella Parrocchia San Pietro in Vincoli ieri. "
             "Ricoverato all'Ospedale San Giovanni in Roma.",
     .names = {{"Centro Santa Maria alla Rotonda", NameLabel::ORG}, {"Parrocchia San Pietro in Vincoli", NameLabel::ORG},
               {"Ospedale San Giovanni", NameLabel::ORG}, {"Roma", NameLabel::LOC}}},

    // A list of adjectives closed by "e" goes on a department's name; a list of towns after a
    // town's body, or an adjective before a comma and other words, does not.
    {.name = "list_of_adjectives_inside_a_name",
     .text = "Riunione del Dipartimento di Scienze Agrarie, Alimentari e Ambientali ieri. Il Comune di Milano, "
             "Torino e Napoli. Il Dipartimento di Scienze Agrarie, poi il resto.",
     .names = {{"Dipartimento di Scienze Agrarie, Alimentari e Ambientali", NameLabel::ORG},
               {"Comune di Milano", NameLabel::ORG}, {"Torino", NameLabel::LOC}, {"Napoli", NameLabel::LOC},
               {"Dipartimento di Scienze Agrarie", NameLabel::ORG}}},

    // Towns listed after a word for several territories belong to the body; a list after one
    // town's body names other places.
    {.name = "towns_listed_after_a_plural_territory",
     .text = "iscritto al Collegio Notarile dei Distretti Riuniti di Lecce, Brindisi e Taranto, ha rogato. "
             "Il Collegio Notarile di Milano, Roma e Napoli.",
     .names = {{"Collegio Notarile dei Distretti Riuniti di Lecce, Brindisi e Taranto", NameLabel::ORG},
               {"Collegio Notarile di Milano", NameLabel::ORG}, {"Roma", NameLabel::LOC}, {"Napoli", NameLabel::LOC}}},
    // Words of the broad word list only: after a capitalised office or in capitals the capital tells
    // nothing, and such a word is no unknown first name before a surname.
    {.name = "broad_words_after_capitalised_office",
     .text = "Il Dipendente Distaccato ha firmato. Il Responsabile Reggente ha disposto.\n"
             "IL RESPONSABILE REGGENTE\nIL DIPENDENTE DISTACCATO",
     .names = {}},
    {.name = "broad_words_in_headings_and_forms",
     .text = "OGGETTO: FONDO BILANCIATO E GESTIONE PATRIMONIALE\nProspetto Riepilogativo Esplicativo\n"
             "Conservazione: Refrigerata",
     .names = {}},
    {.name = "broad_word_is_no_first_name",
     .text = "Oggi Tartufi Morra e Magneti Marelli hanno firmato.",
     .names = {{"Magneti Marelli", NameLabel::ORG}}},  // a listed firm, never a person
    {.name = "broad_word_after_capitalised_office_title",
     .text = "Il Presidente Uscente ha firmato. Al Giudice Fallimentare si chiede.", .names = {}},
    {.name = "only_ordinary_words_after_context_word",
     .text = "Contraente: Assicurato Convenzionato\nMandatario Speciale Irrevocabile\nil socio Tartufi Magneti ha votato.",
     .names = {}},
    // In a lower-case chat a word of the broad list after a kinship word is how the relative is, not who.
    {.name = "broad_word_after_kinship_word_in_lower_case",
     .text = "mia zia arrabbiata mi ha chiamato, mio cugino ubriaco ha urlato, mio cugino shakil no",
     .names = {{"shakil", NameLabel::PER}}},
    {.name = "ordinary_words_after_title_written_out",
     .text = "Cerchiamo un Ingegnere Sperimentazione Telaio per la sede.", .names = {}},
    // Beside such words, names with support are still found: a list writing the surname first, a
    // listed name after the office's word, a title, a form's field, a legal form, a street word, a
    // known first name, and a capital inside a sentence after a context word in lower case.
    {.name = "surname_first_beside_broad_word",
     .text = "Bonifico a favore di Cavalca Luciano.", .names = {{"Cavalca Luciano", NameLabel::PER}}},
    {.name = "listed_surname_after_broad_office_word",
     .text = "Il Tecnico Distaccato Bertolini ha firmato.", .names = {{"Bertolini", NameLabel::PER}}},
    {.name = "listed_name_after_broad_office_word",
     .text = "Il Dipendente Distaccato Mario Bertolini ha firmato.", .names = {{"Mario Bertolini", NameLabel::PER}}},
    {.name = "broad_words_with_strong_support",
     .text = "Firmato: Dott. Magneti. Visto l'avv. Tartufi.\nFornitore: Magneti S.r.l., via Reggente 4, Ivrea",
     .names = {{"Magneti", NameLabel::PER}, {"Tartufi", NameLabel::PER}, {"Magneti S.r.l.", NameLabel::ORG},
               {"via Reggente", NameLabel::LOC}, {"Ivrea", NameLabel::LOC}}},
    {.name = "broad_word_in_surname_field",
     .text = "Nome: Marco\nCognome: Tartufi", .names = {{"Marco", NameLabel::PER}, {"Tartufi", NameLabel::PER}}},
    {.name = "broad_word_beside_known_first_name",
     .text = "Mario Distaccato ha firmato.", .names = {{"Mario Distaccato", NameLabel::PER}}},
    {.name = "broad_word_after_office_title_in_lower_case",
     .text = "Ha parlato il presidente Tartufi.", .names = {{"Tartufi", NameLabel::PER}}},
    {.name = "listed_names_after_capitalised_office_title",
     .text = "Il Presidente Mario Tartufi ha firmato. Il Sindaco Bertolini ha firmato.",
     .names = {{"Mario Tartufi", NameLabel::PER}, {"Bertolini", NameLabel::PER}}},
    {.name = "listed_first_name_beside_broad_word_in_field",
     .text = "Contraente: Mario Convenzionato", .names = {{"Mario Convenzionato", NameLabel::PER}}},
    {.name = "broad_words_after_abbreviated_title_or_beside_listed_name",
     .text = "Ha firmato il dott. Tartufi Magneti. Ha firmato l'Ingegnere Bertolini Tartufi.",
     .names = {{"Tartufi Magneti", NameLabel::PER}, {"Bertolini Tartufi", NameLabel::PER}}},
    {.name = "broad_word_capitalised_after_lower_case_cue",
     .text = "Ne ha parlato il dipendente Distaccato.", .names = {{"Distaccato", NameLabel::PER}}},

    // A capitalised word no list holds is a maker's or a firm's where Italian context says so.
    {.name = "unknown_maker_after_product",
     .text = "Ho cambiato la caldaia Vaillant e venduto due torni Mazak. Caldaia Tradizionale Immergas.",
     .names = {{"Vaillant", NameLabel::ORG}, {"Mazak", NameLabel::ORG}, {"Immergas", NameLabel::ORG}}},
    {.name = "unknown_maker_before_model_code",
     .text = "Usava un Hilti TX 1000 e un sensore Sick IME18. Climatizzatore Daikin Perfera FTXM35R. "
             "Relè di Sicurezza Pilz PNOZ s4, quadro Gewiss 40CD. Alunna Tonellotto 3B.",
     .names = {{"Hilti", NameLabel::ORG}, {"Sick", NameLabel::ORG}, {"Daikin", NameLabel::ORG},
               {"Pilz", NameLabel::ORG}, {"Gewiss", NameLabel::ORG}}},
    {.name = "no_maker_in_measure_type_plate_or_adjective",
     .text = "Si consiglia Holter ECG 24 ore. Saldatrice TIG Fronius. Il motociclo targato EY 56102. "
             "Lenti Oftalmiche.",
     .names = {{"Fronius", NameLabel::ORG}}},
    {.name = "unknown_firm_after_trade_words",
     .text = "Lavora presso Geberit, ha fatto uno stage presso la Thomann ed è stata assunta da Okuma. "
             "Il fornitore Edenred paga; ho ordinato su Pixartprinting e lavora per Iperborea.",
     .names = {{"Geberit", NameLabel::ORG}, {"Thomann", NameLabel::ORG}, {"Okuma", NameLabel::ORG},
               {"Edenred", NameLabel::ORG}, {"Pixartprinting", NameLabel::ORG}, {"Iperborea", NameLabel::ORG}}},
    {.name = "unknown_firm_with_partner_or_region",
     .text = "Trattativa presso Engel & Völkers; conciliazione presso il Corecom Sicilia; noleggio presso "
             "Sicily by Car.",
     .names = {{"Engel & Völkers", NameLabel::ORG}, {"Corecom Sicilia", NameLabel::ORG},
               {"Sicily by Car", NameLabel::ORG}}},
    {.name = "unknown_maker_past_product_word_in_lower_case_or_with_region",
     .text = "Sostituita la pompa circolatore Grundfos; buoni pasto Edenred; ho prenotato il volo Air India. "
             "Rimborso dei Buoni Fruttiferi.",
     .names = {{"Grundfos", NameLabel::ORG}, {"Edenred", NameLabel::ORG}, {"Air India", NameLabel::ORG}}},
    {.name = "unknown_body_joined_or_after_card_word",
     .text = "È iscritto all'Enasarco; approvata l'adesione a Confcooperative; rinnovo della tessera FIPAV.",
     .names = {{"Enasarco", NameLabel::ORG}, {"Confcooperative", NameLabel::ORG}, {"FIPAV", NameLabel::ORG}}},
    {.name = "unknown_seller_after_buying_verb_instrument_or_qualified_trade_noun",
     .text = "Meglio che comprare su Thomann; ho una chitarra Fender; l'assistenza autorizzata Tecnoservice.",
     .names = {{"Thomann", NameLabel::ORG}, {"Fender", NameLabel::ORG}, {"Tecnoservice", NameLabel::ORG}}},
    // A title, a first name or a person's word keeps an unknown word a person's, trade words beside or not.
    {.name = "person_context_keeps_unknown_word_a_person",
     .text = "Il sig. Scapinello lavora presso Geberit. Mario Tonellotto lavora presso Okuma. "
             "Il cliente Zamperin ha chiamato. La dott.ssa Furegon, fornitore Edenred.",
     .names = {{"Scapinello", NameLabel::PER}, {"Geberit", NameLabel::ORG}, {"Mario Tonellotto", NameLabel::PER},
               {"Okuma", NameLabel::ORG}, {"Zamperin", NameLabel::PER}, {"Furegon", NameLabel::PER},
               {"Edenred", NameLabel::ORG}}},
    {.name = "unknown_firms_as_examples_after_plural_firm_word",
     .text = "Titoli di case editrici come Sellerio, Iperborea e Adelphi; negozi online tipo Bike-Discount. "
             "Persone come Zanotto.",
     .names = {{"Sellerio", NameLabel::ORG}, {"Iperborea", NameLabel::ORG}, {"Adelphi", NameLabel::ORG},
               {"Bike-Discount", NameLabel::ORG}}},
    {.name = "unknown_words_of_persons_stay_unread",
     .text = "Ho cenato con Zanotto. Stasera vado da Zanotto. Lavoro con Zanotto; un ordine per Zanotto. "
             "Scrivere a Mario Rossi presso Zanotto. Lavoro in Vojvodina.",
     .names = {{"Mario Rossi", NameLabel::PER}}},
    {.name = "unknown_firm_in_list_with_known_ones",
     .text = "Faccio la spesa da Conad, Esselunga e Tigros. Oppure da Tigros, Conad e Esselunga.",
     .names = {{"Conad", NameLabel::ORG}, {"Esselunga", NameLabel::ORG}, {"Tigros", NameLabel::ORG},
               {"Tigros", NameLabel::ORG}, {"Conad", NameLabel::ORG}, {"Esselunga", NameLabel::ORG}}},
    {.name = "unknown_town_after_firm_and_comma",
     .text = "2017 – 2022: ingegnere presso Esselunga, Kragujevac.",
     .names = {{"Esselunga", NameLabel::ORG}, {"Kragujevac", NameLabel::LOC}}},
    // A word touching digits stays blocked as a code might be: "Sole365" is left.
    {.name = "trade_spellings",
     .text = "Annunci su InfoJobs e TechNest, forniture BTicino, spesa da Sole365, prenoto su Hotels.com.",
     .names = {{"InfoJobs", NameLabel::ORG}, {"TechNest", NameLabel::ORG}, {"BTicino", NameLabel::ORG},
               {"Sole365", NameLabel::ORG}, {"Hotels.com", NameLabel::ORG}}},
    {.name = "no_trade_spelling_in_abbreviations_surnames_or_a_makers_product",
     .text = "Pagamento con RiBa, fattura allo SdI, portale MyLab, due CDs, dati Covid19; "
             "ne ridono McKay e DiCaprio; scrivi a info@Hotels.com; cabina Daikin PowerLine.",
     .names = {{"Daikin", NameLabel::ORG}}},
    // A platform's or an account's own name is the product's, not a firm's; a firm still
    // follows a trade noun.
    {.name = "no_trade_spelling_after_a_platform_word",
     .text = "Presenterò istanza tramite la piattaforma ConciliaWeb, i movimenti del conto SelfyConto "
             "e il sistema TeleVigile; il fornitore TechNest risponde.",
     .names = {{"TechNest", NameLabel::ORG}}},
    // A surname alone right after a thing sold names its maker; with a first name after it, or
    // after a word that is no goods ("volo"), it stays a person's.
    {.name = "surname_after_a_product_is_its_maker",
     .text = "Riparata la bicicletta Bianchi, comprata la farina Caputo; la lavatrice Rossi Mario e il volo Rossi; "
             "ne ho parlato con il sig. Caputo.",
     .names = {{"Bianchi", NameLabel::ORG}, {"Caputo", NameLabel::ORG}, {"Rossi Mario", NameLabel::PER},
               {"Rossi", NameLabel::PER}, {"Caputo", NameLabel::PER}}},
    // A listed acronym after an indefinite is a kind of office or machine; with its own name it is the body.
    {.name = "listed_acronym_after_an_indefinite",
     .text = "I mezzi ATM sono fermi, chiediamo almeno un ATM in paese. Rivolgersi a un CAF CISL o a un CAF.",
     .names = {{"ATM", NameLabel::ORG}, {"CAF CISL", NameLabel::ORG}}},
    // "Studio" as studying opens no name; a professional's office or a body for a study still does.
    {.name = "study_as_an_activity",
     .text = "Dieci Borse di Studio \"Acciaio e Futuro\"; fondi per lo Studio delle Malattie Rare; "
             "ho lavorato per lo Studio Rossi & Partners e per la Fondazione per lo Studio dei Tumori.",
     .names = {{"Studio Rossi & Partners", NameLabel::ORG}, {"Fondazione per lo Studio dei Tumori", NameLabel::ORG}}},
    // A name in capitals right after a system or platform word is the product's, even a first name's;
    // a body's acronym and a person's full name stay.
    {.name = "product_in_capitals_after_a_platform_word",
     .text = "Rilevata dal sistema SIRIO omologato, via piattaforma SATER; accesso dal portale INPS; "
             "il sistema MARIO ROSSI; ha chiamato SIRIO.",
     .names = {{"INPS", NameLabel::ORG}, {"MARIO ROSSI", NameLabel::PER}, {"SIRIO", NameLabel::PER}}},
    // A heading's long word in capitals before a body's acronym is no union of it.
    {.name = "heading_word_before_a_listed_acronym",
     .text = "PIANO TERAPEUTICO AIFA PER LA PRESCRIZIONE. Rivolgersi a INCA CGIL, FISASCAT CISL o ENAIP ACLI.",
     .names = {{"AIFA", NameLabel::ORG}, {"INCA CGIL", NameLabel::ORG}, {"FISASCAT CISL", NameLabel::ORG},
               {"ENAIP ACLI", NameLabel::ORG}}},
    // A body brought in by an indefinite and named by ordinary words only is a kind yet to be.
    {.name = "capitalised_head_after_an_indefinite",
     .text = "Finalità: istituire un Laboratorio Congiunto sulla Metallurgia. Lavora presso un Laboratorio "
             "Analisi Rossi e un Ospedale di Bergamo.",
     .names = {{"Laboratorio Analisi Rossi", NameLabel::ORG}, {"Ospedale di Bergamo", NameLabel::ORG}}},
    // A feast's food after "sagra" is no surname; its town stays a place and a person elsewhere a person.
    {.name = "feast_food_after_sagra",
     .text = "Torna la Sagra della Castagna di Marradi e la Sagra della Cipolla; ha parlato Mario Castagna.",
     .names = {{"Marradi", NameLabel::LOC}, {"Mario Castagna", NameLabel::PER}}},
    // In lower case a day's or a feast's name is the day, also where a call or a subject would make a name.
    {.name = "day_names_in_lower_case_chat",
     .text = "pietro: domenica si scia?\nluca: sabato mi sa di no\nciao marta, buona domenica e buon natale",
     .names = {{"pietro", NameLabel::PER}, {"luca", NameLabel::PER}, {"marta", NameLabel::PER}}},
    // A listed brand right after a listed maker is the maker's product line; an acronym joins its parent.
    {.name = "product_line_after_a_listed_maker",
     .text = "Caldaia Immergas Eolo Star 24; analizzatore Roche Cobas c 503; mutuo Intesa Sanpaolo; "
             "rivolgersi al CAF ACLI o alla Fai Cisl.",
     .names = {{"Immergas", NameLabel::ORG}, {"Roche", NameLabel::ORG}, {"Intesa Sanpaolo", NameLabel::ORG},
               {"CAF ACLI", NameLabel::ORG}, {"Fai Cisl", NameLabel::ORG}}},
    // A body's kind word in lower case and a first name alone closing the clause: the body's name.
    // A person met there, or one with a surname, stays a person.
    {.name = "first_name_naming_a_body_of_a_kind",
     .text = "Lo conferma il consorzio Melinda, che ha lavorato per la cooperativa Aurora. In associazione Maria "
             "mi ha detto tutto; il presidente del consorzio Mario Bianchi.",
     .names = {{"Melinda", NameLabel::ORG}, {"Aurora", NameLabel::ORG}, {"Maria", NameLabel::PER},
               {"Mario Bianchi", NameLabel::PER}}},
    // Listed names that are ordinary words are names only with a capital.
    {.name = "listed_names_that_are_words_in_lower_case",
     .text = "I buoni sono giunti a scadenza; un vasetto di miele. Libri Giunti e lavatrici Miele.",
     .names = {{"Giunti", NameLabel::ORG}, {"Miele", NameLabel::ORG}}},
    // A listed organisation greeted as a person stays the organisation; a person's name does not.
    {.name = "greeted_listed_organisation",
     .text = "Gentile Europ Assistance, vi scrivo per il rimborso. Gentile Mario Rossi, la ringrazio.",
     .names = {{"Europ Assistance", NameLabel::ORG}, {"Mario Rossi", NameLabel::PER}}},

    // A name no list holds after a word for a spot, or after where someone lives.
    {.name = "unknown_hamlet_after_spot_word",
     .text = "Lavori nelle frazioni di Pianezze, Marcellise e San Briccio. Bus per le frazioni Villacanale e "
             "Fontesambuco. Plesso di Savutano; partenza dal plesso di Fornaci di Barga; navetta dalla stazione di "
             "Larderello; spiaggia di Rena Bianca. I genitori residenti a Chilivani.",
     .names = {{"Pianezze", NameLabel::LOC}, {"Marcellise", NameLabel::LOC}, {"San Briccio", NameLabel::LOC},
               {"Villacanale", NameLabel::LOC}, {"Fontesambuco", NameLabel::LOC}, {"Savutano", NameLabel::LOC},
               {"Fornaci di Barga", NameLabel::LOC}, {"Larderello", NameLabel::LOC}, {"Rena Bianca", NameLabel::LOC},
               {"Chilivani", NameLabel::LOC}}},
    {.name = "no_hamlet_after_spot_word_in_a_name_or_before_a_word",
     .text = "Bus dalla Stazione di Posta, stazione di servizio, Impianti di Risalita, frazioni di secondo. "
             "La stazione di Polizia. Ho scritto a Zorbetti. Le frazioni, Kwembe e altri, sono tre.",
     .names = {}},
    // Streets whose names hold a house's "Ca'" or "per la", and street words of river banks and walls.
    {.name = "street_names_with_ca_and_per_la",
     .text = "Mercato in piazza Caduti per la Libertà, bottega in via Ca' Selvatica 3, residente a Verona, "
             "Lungadige Galtarossa 8; disdetta da spalto Marengo 55. Passeggiata sul lungolago di Riva del Garda.",
     .names = {{"piazza Caduti per la Libertà", NameLabel::LOC}, {"via Ca' Selvatica", NameLabel::LOC},
               {"Verona", NameLabel::LOC}, {"Lungadige Galtarossa", NameLabel::LOC}, {"spalto Marengo", NameLabel::LOC},
               {"Riva del Garda", NameLabel::LOC}}},
    {.name = "no_street_running_on_over_per_la_in_lower_case",
     .text = "Ci vediamo in via Roma per la cena, poi in piazza Garibaldi per il caffè.",
     .names = {{"via Roma", NameLabel::LOC}, {"piazza Garibaldi", NameLabel::LOC}}},
    // A small town and the river or area it lies by are one place; a city stays apart.
    {.name = "small_town_with_its_river_or_area",
     .text = "Fermate a Borgo San Lorenzo e Crespino del Lamone. Parrocchia di San Giorgio – Vazzola, fraz. Tezze di "
             "Piave. Giro a Milano sul Po? No, a Bari sul Adriatico, poi a Crespino della Cantina Rossi.",
     .names = {{"Borgo San Lorenzo", NameLabel::LOC}, {"Crespino del Lamone", NameLabel::LOC},
               {"Parrocchia di San Giorgio", NameLabel::ORG}, {"Vazzola", NameLabel::LOC}, {"Tezze di Piave", NameLabel::LOC}, {"Milano", NameLabel::LOC},
               {"Po", NameLabel::LOC}, {"Bari", NameLabel::LOC}, {"Adriatico", NameLabel::LOC},
               {"Crespino", NameLabel::LOC}, {"Cantina Rossi", NameLabel::ORG}}},
    // Falls, caves, bays and piers with their word, the name opening with "di" or not.
    {.name = "falls_caves_bays_and_piers",
     .text = "Le Cascate del Mulino sono gratuite; visita alle Grotte di Frasassi; arrivati al Molo Angioino; "
             "gita nell'Arcipelago della Maddalena.",
     .names = {{"Cascate del Mulino", NameLabel::LOC}, {"Grotte di Frasassi", NameLabel::LOC},
               {"Molo Angioino", NameLabel::LOC}, {"Arcipelago della Maddalena", NameLabel::LOC}}},
    {.name = "no_falls_or_bay_without_a_name",
     .text = "La baia è bella, una grotta buia e le cascate del parco; il Molo è chiuso.",
     .names = {}},
    // A town's main station and the stops of a metro, named after their places.
    {.name = "main_stations_and_metro_stops",
     .text = "Navetta fino alla stazione di Matera Centrale. Affittasi bilocale a 5 minuti dalla metro Loreto; "
             "sede vicino alla fermata metro Sesto Rondò.",
     .names = {{"Matera Centrale", NameLabel::LOC}, {"Loreto", NameLabel::LOC}, {"Sesto Rondò", NameLabel::LOC}}},
    {.name = "no_stop_after_a_line_letter_or_in_lower_case",
     .text = "prendi la metro B fino in fondo, la fermata del bus è chiusa; a bari c'è la metro.",
     .names = {{"bari", NameLabel::LOC}}},
    // After a site no person owns, or a town's people, the name after "di" is the town.
    {.name = "town_after_a_site_word_though_a_first_name",
     .text = "Il sindaco di Adria ha parlato; lo stabilimento di Alba chiude. La maglia arriva dal negozio di Bruno.",
     .names = {{"Adria", NameLabel::LOC}, {"Alba", NameLabel::LOC}, {"Bruno", NameLabel::PER}}},
    // A road named by its kind alone, after an article, with its number or its name.
    {.name = "road_by_its_kind_and_number_or_name",
     .text = "Disagi lungo la statale 106 e chiuso un tratto della statale Adriatica.",
     .names = {{"statale 106", NameLabel::LOC}, {"statale Adriatica", NameLabel::LOC}}},
    {.name = "no_road_for_an_adjective_or_without_a_name",
     .text = "Iscritto alla scuola statale 3 anni fa; chiudono la statale per lavori; la provinciale è chiusa.",
     .names = {}},
    {.name = "hamlets_after_residents_and_sardinian_articles",
     .text = "I genitori residenti a Chilivani e San Nicola; protestano i residenti di Pentimella. Terreno in "
             "località Su Gologone, foglio 21.",
     .names = {{"Chilivani", NameLabel::LOC}, {"San Nicola", NameLabel::LOC}, {"Pentimella", NameLabel::LOC},
               {"Su Gologone", NameLabel::LOC}}},
    {.name = "no_place_after_a_lone_su_or_residents_of_a_word",
     .text = "Tutto in località Su, i residenti di Ogni tanto; scrivo a Zorbetti e Kwembe.",
     .names = {}},
    // Wines named by grape and land: the land names the wine.
    {.name = "land_in_a_wines_name",
     .text = "Una gita nel Vulture e in Gallura, sul Lario e lungo l'Adda, nel Gujarat e a Sintra; poi un "
             "Aglianico del Vulture, 36 di Vermentino di Gallura, un Dolcetto di Dogliani e il Nero di Troia.",
     .names = {{"Vulture", NameLabel::LOC}, {"Gallura", NameLabel::LOC}, {"Lario", NameLabel::LOC},
               {"Adda", NameLabel::LOC}, {"Gujarat", NameLabel::LOC}, {"Sintra", NameLabel::LOC}}},

    // A small firm named by its goods and its owner, after the "da" or "della" it is bought from.
    {.name = "firms_by_goods_and_owner_in_chat",
     .text = "noleggio gli sci da sport zanetti; il numero della forni moretti; i confetti da confetti pelino; "
             "il tetto della coperture bianchi e figli. Ho preso la bici da Cicli Bonfanti a Lecco.",
     .names = {{"sport zanetti", NameLabel::ORG}, {"forni moretti", NameLabel::ORG},
               {"confetti pelino", NameLabel::ORG}, {"coperture bianchi e figli", NameLabel::ORG},
               {"Cicli Bonfanti", NameLabel::ORG}, {"Lecco", NameLabel::LOC}}},
    {.name = "no_firm_for_goods_described_or_a_person_after_them",
     .text = "cena da mia sorella, vado da marco, ci vediamo al bar sotto casa; i pezzi dalla cicli neri, "
             "scarpe da sport invernali, il pacco della gomme nuove, il regalo dalla mobili vecchi e i "
             "confetti della zia; Ho ordinato da Ricambi Agricoli Mazzon.",
     .names = {{"marco", NameLabel::PER}, {"Ricambi Agricoli Mazzon", NameLabel::ORG}}},
    // A town or a fans' nickname after a word of fans or matches is the club.
    {.name = "clubs_after_fans_words",
     .text = "c'era un tifoso della lazio che rideva; hai rinnovato l'abbonamento al toro? stasera c'è la "
             "partita della dinamo, i tifosi del napoli cantano; sono tifoso della juve stabia.",
     .names = {{"lazio", NameLabel::ORG}, {"toro", NameLabel::ORG}, {"dinamo", NameLabel::ORG},
               {"napoli", NameLabel::ORG}, {"juve stabia", NameLabel::ORG}}},
    {.name = "no_club_after_fans_words_without_a_town",
     .text = "il toro nel recinto, la viola del giardino; la partita del cuore, la maglia della festa, "
             "la curva della strada e il lazio è bello.",
     .names = {{"lazio", NameLabel::LOC}}},

    // Placeholders and bracketed labels are never names, whatever stands around them.
    {.name = "placeholders_in_name_contexts",
     .text = "Gentile [PERSONA_1], il sig. <NOME_2> abita in [ INDIRIZZO ] a [CITTA_1]; ciao [nome], "
             "sentito <Persona_3>? La paziente [PERSONA_4] e [NOME_5], presso <AZIENDA_6> di [ LUOGO ].",
     .names = {}},
    {.name = "placeholders_after_place_words",
     .text = "Frazione [LUOGO_1], zona <QUARTIERE_2>, località [LUOGO_3], Monte [NOME_4] (MI), via [indirizzo_5] n. 3, "
             "[CITTA_6] (RM), nato a <CITTA_7> (Ucraina)",
     .names = {{"Ucraina", NameLabel::LOC}}},
    {.name = "placeholders_in_lower_case_chat", .text = "ciao [nome_1] sono a [citta_2] con <persona_3>", .names = {}},
};

INSTANTIATE_TEST_SUITE_P(Recogniser, FindNames, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every rule that looks at the tokens after a word meets the end of the text
// there: the text cut after any token gives names, never a read past its end.
TEST(FindNames, TextsCutAfterAnyTokenAreRead) {
  const std::string_view texts[] = {
      "Ufficio Personale \u2013 Zona", "L'Agente \u2013 Marina", "sono la signora Vittoria Amato di",
      "Ufficiale Giudiziario Rita Di", "gli Uffici di Alba e", "assicurato con Lloyd'", "giro del lago d'",
      "il Presidente del Consiglio", "Presenti: Marchegiani Paolo", "i Consiglieri Franco e Rosa",
      "Piazza S.", "in via della", "Castelluccio di", "abito in Leopoldstra\u00dfe", "L'Agente \u2013 Marina",
      "GOMEZ RAMIREZ LUIS", "Contribuente: Vasquez Torres", "BERTOLA FRANCESCA   ASSICURATO",
      "presso Engel & V\u00f6lkers", "quadro Gewiss 40CD", "Pilz PNOZ s4", "negozi tipo Bike-Discount",
      "Tigros, Conad e Esselunga", "prenoto su Hotels.com", "conciliazione presso il Corecom Sicilia"};
  for (const std::string_view text : texts) {
    for (std::size_t end = 1; end <= text.size(); ++end) {
      if (!zandrelo::utf8::is_boundary(text, end)) continue;
      const std::string_view cut = text.substr(0, end);
      for (const auto& n : ner::find_names(cut)) {
        EXPECT_LE(n.end, cut.size()) << cut;
      }
    }
  }
}

// A label in brackets is never an organisation, whatever place it holds.
TEST(FindNames, NoOrganisationInsideABracketedLabel) {
  for (const std::string_view text : {"Vedi [TAG Roma] e <ORG Milano>.", "[ABC Torino]"}) {
    for (const auto& n : ner::find_names(text)) {
      EXPECT_NE(n.label, NameLabel::ORG) << text << ": " << text.substr(n.start, n.end - n.start);
    }
  }
}

TEST(FindNames, LabelTexts) {
  EXPECT_EQ(ner::label_text(NameLabel::PER), "PER");
  EXPECT_EQ(ner::label_text(NameLabel::LOC), "LOC");
  EXPECT_EQ(ner::label_text(NameLabel::ORG), "ORG");
}

}  // namespace

// A long text is read in parts of whole lines; a person named in one part is
// still found alone in another, before or after, and no name is cut or lost
// where the parts meet.
TEST(FindNames, LaterMentionsReachAcrossTheWholeText) {
  std::string text = "Rossi ha firmato.\n";
  const std::string filler = "una riga di testo qualsiasi senza nomi propri\n";
  while (text.size() < 100 * 1024) text += filler;
  text += "Il sig. Mario Rossi abita a Roma.\n";
  while (text.size() < 300 * 1024) text += filler;
  text += "Rossi ha pagato.";
  const auto found = ner::find_names(text);
  std::vector<std::string> seen;
  for (const auto& n : found) seen.push_back(text.substr(n.start, n.end - n.start));
  EXPECT_EQ(seen, (std::vector<std::string>{"Rossi", "Mario Rossi", "Roma", "Rossi"}));
}

// A text without line breaks is still read in parts of bounded size, cut at
// a sentence's end: every sentence keeps its names, with offsets into the
// whole text, on both sides of every cut.
TEST(FindNames, OneLongLineKeepsTheNamesOfEverySentence) {
  const std::string sentence = "Il sig. Mario Rossi abita a Roma. ";
  std::string text;
  while (text.size() < 2600 * 1024) text += sentence;
  const std::size_t sentences = text.size() / sentence.size();
  const auto found = ner::find_names(text);
  ASSERT_EQ(found.size(), 2 * sentences);
  for (std::size_t k = 0; k < sentences; ++k) {
    const std::size_t at = k * sentence.size();
    ASSERT_EQ(found[2 * k], (ner::FoundName{at + 8, at + 19, NameLabel::PER})) << "sentence " << k;
    ASSERT_EQ(found[2 * k + 1], (ner::FoundName{at + 28, at + 32, NameLabel::LOC})) << "sentence " << k;
  }
}
