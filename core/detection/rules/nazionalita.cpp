// Citizenship: the value of a "cittadinanza" or "nazionalità" field
// ("cittadinanza: albanese", "Nazionalità: Italia"), a nationality after
// those words ("di nazionalità italiana"), and after "cittadino" or
// "cittadina" when a person is meant ("Rossi, cittadino marocchino"; not "il
// cittadino italiano" of a law, nor "reddito di cittadinanza").
#include "zandrelo/detection/rules.hpp"

#include "phrase_reader.hpp"
#include "place_name.hpp"
#include "rule_search.hpp"
#include "zandrelo/detection/labels.hpp"

namespace zandrelo::detection {
namespace {

constexpr RuleIdentity kRule{"naz", placeholder_label(records::EntityCategory::Nazionalita),
                             records::EntityCategory::Nazionalita};

// Nationality adjectives as a stem and the endings it takes: o (o a i e),
// e (e i), k (o a hi he), g (o a i he), a (a i e), or = the word itself.
struct Stem {
  std::string_view stem;
  char endings;
};

constexpr Stem kStems[] = {
    {"italian", 'o'},     {"marocchin", 'o'},   {"rumen", 'o'},       {"romen", 'o'},      {"ucrain", 'o'},
    {"filippin", 'o'},    {"indian", 'o'},      {"pakistan", 'o'},    {"egizian", 'o'},    {"tunisin", 'o'},
    {"nigerian", 'o'},    {"peruvian", 'o'},    {"ecuadorian", 'o'},  {"moldav", 'o'},     {"russ", 'o'},
    {"spagnol", 'o'},     {"american", 'o'},    {"brasilian", 'o'},   {"argentin", 'o'},   {"colombian", 'o'},
    {"venezuelan", 'o'},  {"cuban", 'o'},       {"dominican", 'o'},   {"messican", 'o'},   {"cilen", 'o'},
    {"bolivian", 'o'},    {"afghan", 'o'},      {"iranian", 'o'},     {"irachen", 'o'},    {"sirian", 'o'},
    {"serb", 'o'},        {"croat", 'o'},       {"kosovar", 'o'},     {"bulgar", 'o'},     {"sloven", 'o'},
    {"svizzer", 'o'},     {"corean", 'o'},      {"indonesian", 'o'},  {"malian", 'o'},     {"ivorian", 'o'},
    {"eritre", 'o'},      {"somal", 'o'},       {"algerin", 'o'},     {"gambian", 'o'},    {"guinean", 'o'},
    {"sudafrican", 'o'},  {"australian", 'o'},  {"georgian", 'o'},    {"armen", 'o'},      {"azer", 'o'},
    {"bieloruss", 'o'},   {"lituan", 'o'},      {"giordan", 'o'},     {"israelian", 'o'},  {"birman", 'o'},
    {"mauritan", 'o'},    {"capoverdian", 'o'}, {"angolan", 'o'},     {"mozambican", 'o'}, {"zambian", 'o'},
    {"kuwaitian", 'o'},   {"haitian", 'o'},     {"paraguaian", 'o'},  {"uruguaian", 'o'},  {"salvadoregn", 'o'},
    {"guatemaltec", 'k'}, {"honduregn", 'o'},   {"nicaraguen", 'e'},  {"panamens", 'e'},   {"costaricen", 'o'},
    {"albanes", 'e'},     {"cines", 'e'},       {"senegales", 'e'},   {"ghanes", 'e'},     {"bengales", 'e'},
    {"bangladese", '='},  {"srilankes", 'e'},   {"singales", 'e'},    {"libanes", 'e'},    {"ungheres", 'e'},
    {"frances", 'e'},     {"portoghes", 'e'},   {"ingles", 'e'},      {"statunitens", 'e'}, {"canades", 'e'},
    {"giappones", 'e'},   {"thailandes", 'e'},  {"sudanes", 'e'},     {"togoles", 'e'},    {"benines", 'e'},
    {"congoles", 'e'},    {"maltes", 'e'},      {"lussemburghes", 'e'}, {"irlandes", 'e'}, {"scozzes", 'e'},
    {"olandes", 'e'},     {"dances", 'e'},      {"svedes", 'e'},      {"norveges", 'e'},   {"finlandes", 'e'},
    {"islandes", 'e'},    {"nepales", 'e'},     {"estone", '='},      {"estoni", '='},     {"letton", 'e'},
    {"macedon", 'e'},     {"etiop", 'e'},       {"palestines", 'e'},  {"ruandes", 'e'},    {"camerunens", 'e'},
    {"gabones", 'e'},     {"apolid", 'e'},      {"tedesc", 'k'},      {"polacc", 'k'},     {"austriac", 'k'},
    {"slovacc", 'k'},     {"bosniac", 'k'},     {"turc", 'k'},        {"cec", 'k'},        {"grec", 'g'},
    {"libic", 'g'},       {"britannic", 'g'},   {"belga", '='},       {"belgi", '='},      {"belghe", '='},
    {"vietnamit", 'a'},   {"keniot", 'a'},      {"cipriot", 'a'},     {"saudit", 'a'},     {"yemenit", 'a'},
    {"burkinabe", '='},   {"burkinab\xC3\xA9", '='},
};

bool ending_fits(std::string_view rest, char endings) {
  switch (endings) {
    case 'o':
      return is_one_of(rest, {"o", "a", "i", "e"});
    case 'e':
      return is_one_of(rest, {"e", "i"});
    case 'k':
      return is_one_of(rest, {"o", "a", "hi", "he"});
    case 'g':
      return is_one_of(rest, {"o", "a", "i", "he"});
    case 'a':
      return is_one_of(rest, {"a", "i", "e"});
    default:
      return rest.empty();
  }
}

bool is_nationality(std::string_view folded) {
  // "italo-americana": the last part says it.
  const std::size_t dash = folded.rfind('-');
  if (dash != std::string_view::npos) folded.remove_prefix(dash + 1);
  for (const Stem& s : kStems)
    if (folded.starts_with(s.stem) && ending_fits(folded.substr(s.stem.size()), s.endings)) return true;
  return false;
}

// The word at `pos` (letters, "é", inner hyphens), lower-cased into `out`:
// its end, or `pos` when there is none.
std::size_t read_word(std::string_view text, std::size_t pos, std::string& out) {
  out.clear();
  std::size_t end = pos;
  while (end < text.size() && end - pos < 40) {
    const char c = text[end];
    if (is_ascii_letter(c)) {
      out.push_back(fold(c));
      ++end;
    } else if (c == '\xC3' && end + 1 < text.size() && (text[end + 1] == '\xA9' || text[end + 1] == '\x89')) {
      out.append("\xC3\xA9");
      end += 2;
    } else if (c == '-' && !out.empty() && end + 1 < text.size() && is_ascii_letter(text[end + 1])) {
      out.push_back('-');
      ++end;
    } else {
      break;
    }
  }
  return word_ends(text, end) ? end : pos;
}

bool is_field_stop_word(std::string_view w) {
  return w.size() < 3 || is_one_of(w, {"non", "del", "della", "dei", "nessuna", "nessuno", "altra", "altro", "per"});
}

// The end of the value at `pos`, or `pos` when there is none: for a field,
// a country name with capitals or a word; otherwise a nationality.
std::optional<std::size_t> value_end(std::string_view text, std::size_t pos, bool field) {
  std::string word;
  const std::size_t end = read_word(text, pos, word);
  if (end == pos) return pos;
  if (is_nationality(word)) return end;
  if (!field || is_field_stop_word(word)) return pos;
  if (is_ascii_upper(text[pos])) {
    const auto place = place_name_at(text, pos);
    if (!place) return std::nullopt;
    if (*place) return (*place)->end;
  }
  return end;
}

// "il cittadino italiano", "ogni cittadino", "la cittadina marocchina di
// Fes": a citizen in general, or a small town.
bool generic_citizen(std::string_view text, const Cue& cue) {
  char buffer[24];
  std::string_view w;
  word_before(text, cue.start, w, buffer);
  return is_one_of(w, {"il", "al", "del", "dal", "nel", "sul", "lo", "ogni", "nessun", "qualsiasi", "qualunque",
                       "ciascun", "quale", "la", "della", "alla", "dalla", "nella", "sulla", "ciascuna", "nessuna"});
}

}  // namespace

RuleResult detect_nazionalita(const RuleText& text, const std::vector<Cue>& cues) {
  if (text.haystack() == nullptr) return RuleResult{{}, true};
  const std::string_view bytes = text.bytes();
  RuleResult result;
  std::size_t consumed = 0;
  for (const Cue& cue : cues) {
    if (cue.kind != CueKind::Citizenship && cue.kind != CueKind::Nationality && cue.kind != CueKind::Citizen)
      continue;
    if (cue.start < consumed) continue;
    if (cue.kind == CueKind::Citizen && generic_citizen(bytes, cue)) continue;
    PhraseReader r(bytes, cue.end, cue.end + 16);
    const bool field = r.take_separator() && cue.kind != CueKind::Citizen;
    const auto end = value_end(bytes, r.pos(), field);
    if (!end) return RuleResult{{}, true};
    if (*end == r.pos()) continue;
    auto e = rule_entity(kRule, bytes, r.pos(), *end, result.entities.size(), false);
    if (cue.kind == CueKind::Citizen) e.confidence = records::ConfidenceLevel::Medium;
    result.entities.push_back(std::move(e));
    consumed = *end;
  }
  return result;
}

RuleResult detect_nazionalita(std::string_view text) {
  return detect_nazionalita(RuleText(text), find_personal_cues(text));
}

}  // namespace zandrelo::detection
