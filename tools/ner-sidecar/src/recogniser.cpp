// The recogniser: the passes of passes.hpp, and the choice between the
// proposals that start at one token.
//
// Order matters. Exclusions come first, so nothing inside a placeholder or
// an address can become a name (streets are taken as places there); then company names, which contain person
// names; then one walk through the text where, at each free token, an
// organisation head wins, then a title or context word, then the longer of
// a person and a place after a preposition, then a place alone. Later
// mentions of the persons found close the run.
#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include "passes.hpp"

namespace zandrelo::ner_sidecar {
namespace {

// A person and a place after a preposition start at the same token: "a
// Paola Rossi" is a person, "nata a Paola il" a place, "figlio di Bruno"
// a person.
// After a name just found, "di" tells where it is: "Parrocchia di San
// Giuseppe di Alba".
bool person_wins(const Scan& s, const PersonMatch& person, const PlaceMatch& place) {
  if (person.span.end != place.span.end) return person.span.end > place.span.end;
  const std::size_t i = place.span.first;
  // "scrivo anche a Marta": one is written to, not at a town.
  if (person.lone_first_name && person.span.first == i && after_telling_verb(s, i - 1)) return true;
  if (person.lone_first_name && after_site_word(s, i)) return false;
  const bool after_name = i >= 2 && s.spaced(i - 1) && !s.is_free(i - 2) && !s.is_blocked(i - 2);
  // "gli Uffici di Alba, Mondovì e Saluzzo": a town among towns.
  return !place.strong_preposition && person.lone_first_name && !after_name && !followed_by_place(s, place.span.end);
}

// A person and a place name of as many tokens: "Alba Adriatica" is the
// town unless the second word is a known surname.
// A country or a region of several words stays a place: "Paesi Bassi".
bool person_wins(const Scan& s, const PersonMatch& person, TokenSpan place) {
  if (person.span.end != place.end) return person.span.end > place.end;
  if (place.length() == 1) return true;
  const Entry* entry = s.phrase_entry(place);
  return person.known_surname && (entry == nullptr || (entry->flags & kMajorPlace) == 0);
}

// Whether a known name is the head of a local body, whose official name
// holds its territory: "ASL di Brindisi", "ACI di Perugia". A national
// body's town is where its office is ("INPS di Foggia"), and "Guardia di
// Finanza" is longer than its head.
bool is_whole_head(const Scan& s, TokenSpan known) {
  const auto head = s.longest_with(known.first, kOrgHead);
  if (!head || head->end != known.end) return false;
  const Entry* e = s.phrase_entry(*head);
  if (e == nullptr || (e->flags & kOrgComplete) == 0) return false;
  const std::string_view k = s.key(known.first);
  return (e->flags & kOrgNumbered) != 0 || k == "aci" || k == "cciaa" || k == "tar";
}

}  // namespace

std::string_view label_text(NameLabel label) {
  switch (label) {
    case NameLabel::PER: return "PER";
    case NameLabel::LOC: return "LOC";
    case NameLabel::ORG: return "ORG";
  }
  return "PER";
}

namespace {

// One run of the passes over a part of the text made of whole lines. No
// rule looks across a line break, so the parts give the names the whole
// text would, and a part's tokens stay small enough to stay in the cache.
std::vector<PersonMatch> find_in_part(Scan& s) {
  block_non_names(s);
  take_company_names(s);

  std::vector<PersonMatch> persons;
  std::size_t person_end = 0;  // one past the last person taken
  bool titled_list = false;    // whether a title or a role word named it, or the list it closes
  std::size_t next_tail = 0;   // the next English shop word ("Lab", "sushi") after i
  std::size_t next_club = 0;   // the next sport or club word ("Calcio", "Virtus") at or after i
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (next_tail <= i) next_tail = next_name_tail(s, i + 1);
    if (next_club < i) next_club = next_club_word(s, i);
    if (!s.is_word(i) || !s.is_free(i)) continue;
    if (!persons.empty() && i == person_end + 1) {
      auto next = match_next_in_list(s, i, titled_list);
      if (!next && persons.back().lone_first_name) next = match_first_name_in_list(s, i);
      if (next) {
        s.take(next->span, NameLabel::PER);
        i = next->span.end - 1;
        person_end = next->span.end;
        persons.push_back(std::move(*next));
        continue;
      }
    }
    if (const auto club = next_club <= i + 4 ? match_sports_club(s, i) : std::nullopt) {
      s.take(*club, NameLabel::ORG);
      i = club->end - 1;
      continue;
    }
    auto body = match_public_body(s, i);
    // A known name wins over a head's reading that only adds "di" and more:
    // "Guardia di Finanza di Livorno" is the body and its town. When the known
    // name is the head itself, the head's reading holds: "ASL di Brindisi".
    if (const auto known = match_known_organisation(s, i);
        known && (!body || known->end > body->end ||
                  (known->end < body->end && s.key(known->end) == "di" && !is_whole_head(s, *known)))) {
      body = known;
    }
    if (body) {
      s.take(*body, NameLabel::ORG);
      i = body->end - 1;
      continue;
    }
    const Shape shape = s.token(i).shape;
    if (const auto local = shape == Shape::Upper ? match_acronym_with_town(s, i) : std::nullopt) {
      s.take(*local, NameLabel::ORG);
      i = local->end - 1;
      continue;
    }
    if (const auto named = shape == Shape::Lower ? match_named_by_kind_word(s, i) : std::nullopt) {
      s.take(*named, NameLabel::ORG);
      i = named->end - 1;
      continue;
    }
    if (const auto host = match_host_venue(s, i)) {
      s.take(*host, NameLabel::ORG);
      i = host->end - 1;
      continue;
    }
    if (const auto named = shape == Shape::Lower ? match_named_by_context(s, i) : std::nullopt) {
      s.take(*named, NameLabel::ORG);
      i = named->end - 1;
      continue;
    }
    if (const auto tailed = next_tail <= i + 3 ? match_named_by_tail(s, i) : std::nullopt) {
      s.take(*tailed, NameLabel::ORG);
      i = tailed->end - 1;
      continue;
    }
    if (const auto brand = shape != Shape::Lower ? match_unknown_brand(s, i) : std::nullopt) {
      s.take(*brand, NameLabel::ORG);
      i = brand->end - 1;
      continue;
    }
    if (const auto kind = match_kind_of_body(s, i)) {
      i = kind->end - 1;
      continue;
    }
    if (const auto code = match_province_code(s, i)) {
      s.take(*code, NameLabel::LOC);
      continue;
    }
    if (const auto coded = match_place_before_area(s, i)) {
      s.take(*coded, NameLabel::LOC);
      i = coded->end - 1;
      continue;
    }
    if (const auto street = match_foreign_street(s, i)) {
      s.take(*street, NameLabel::LOC);
      i = street->end - 1;
      continue;
    }
    if (auto titled = match_titled_person(s, i)) {
      s.take(titled->span, NameLabel::PER);
      i = titled->span.end - 1;
      person_end = titled->span.end;
      titled_list = true;
      persons.push_back(std::move(*titled));
      continue;
    }
    auto person = match_person(s, i);
    if (const auto listed = match_place_in_list(s, i);
        listed && (!person || person->span.end <= listed->end)) {
      s.take(*listed, NameLabel::LOC);
      i = listed->end - 1;
      continue;
    }
    if (const auto spot = match_place_after_spot_word(s, i); spot && (!person || person->span.end <= spot->end)) {
      s.take(*spot, NameLabel::LOC);
      i = spot->end - 1;
      continue;
    }
    const auto place = match_place_after_preposition(s, i);
    if (place && (!person || !person_wins(s, *person, *place))) {
      s.take(place->span, NameLabel::LOC);
      i = place->span.end - 1;
      continue;
    }
    if (!place) {
      const auto alone = match_standalone_place(s, i);
      if (alone && (!person || !person_wins(s, *person, *alone))) {
        s.take(*alone, NameLabel::LOC);
        i = alone->end - 1;
        continue;
      }
    }
    if (person) {
      s.take(person->span, NameLabel::PER);
      i = person->span.end - 1;
      person_end = person->span.end;
      titled_list = false;
      persons.push_back(std::move(*person));
    }
  }
  return persons;
}

constexpr std::size_t kPartBytes = 64 * 1024;
// A line longer than this (the text of some documents comes without line
// breaks) is still cut, so that a part's tokens, held whole while it is
// scanned, stay in proportion: memory, not names, is what is at stake.
constexpr std::size_t kLongLineBytes = 1024 * 1024;
// How far past kLongLineBytes a sentence's end is looked for.
constexpr std::size_t kSentenceEndWindow = 64 * 1024;

// Where a part that starts at `from` ends inside a line longer than
// kLongLineBytes: after the first sentence end ". " past the limit, else
// after a blank, else at a character boundary.
std::size_t long_line_cut(std::string_view text, std::size_t from) {
  const std::size_t limit = from + kLongLineBytes;
  const std::string_view window = text.substr(limit, kSentenceEndWindow);
  if (const std::size_t end = window.find(". "); end != std::string_view::npos) return limit + end + 2;
  if (const std::size_t blank = text.find(' ', limit); blank != std::string_view::npos) return blank + 1;
  std::size_t cut = limit;
  while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) ++cut;
  return cut;
}

// Where the part that starts at `from` ends: after the first line break past
// kPartBytes, or at the end of the text.
std::size_t part_end(std::string_view text, std::size_t from) {
  if (text.size() - from <= kPartBytes) return text.size();
  const std::size_t newline = text.find('\n', from + kPartBytes);
  const std::size_t end = newline == std::string_view::npos ? text.size() : newline + 1;
  return end - from > kLongLineBytes + kSentenceEndWindow ? long_line_cut(text, from) : end;
}


// Runs `work(k)` for every part k, on as many threads as the machine has
// cores (the calling one among them; at most kMaxThreads). Parts share
// nothing while they are scanned, so each thread takes the next part left.
constexpr std::size_t kMaxThreads = 8;
template <class Work>
void for_each_part(std::size_t count, const Work& work) {
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t threads = std::min({count, cores, kMaxThreads});
  std::atomic<std::size_t> next{0};
  const auto run = [&] {
    for (std::size_t k = next.fetch_add(1); k < count; k = next.fetch_add(1)) work(k);
  };
  std::vector<std::thread> helpers;
  for (std::size_t t = 1; t < threads; ++t) {
    try {
      helpers.emplace_back(run);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the ones running take every part
    }
  }
  run();
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace

std::vector<FoundName> find_names(std::string_view text) {
  // The parts: whole lines, each ending after the first line break past kPartBytes.
  struct Part {
    std::size_t offset;
    std::string_view text;
    Scan::Marks marks;
    MentionParts mentions;
    std::vector<FoundName> names;
  };
  std::vector<Part> parts;
  for (std::size_t offset = 0; offset < text.size();) {
    const std::size_t end = part_end(text, offset);
    parts.push_back(Part{offset, text.substr(offset, end - offset), {}, {}, {}});
    offset = end;
  }

  for_each_part(parts.size(), [&parts](std::size_t k) {
    Part& part = parts[k];
    Scan s(part.text);
    part.mentions.add(s, find_in_part(s));
    s.append_names(part.names, part.offset);
    part.marks = s.release_marks();
  });
  // The persons of every part, in the order a single pass would have met them.
  MentionParts mentions;
  for (Part& part : parts) mentions.merge(std::move(part.mentions));
  // Then the later mentions of the persons found anywhere in the text.
  if (!mentions.empty()) {
    for_each_part(parts.size(), [&parts, &mentions](std::size_t k) {
      Part& part = parts[k];
      Scan s(part.text);
      s.restore_marks(std::move(part.marks));
      take_later_mentions(s, mentions);
      s.append_names(part.names, part.offset);
    });
  }
  std::size_t count = 0;
  for (const Part& part : parts) count += part.names.size();
  std::vector<FoundName> out;
  out.reserve(count);
  for (Part& part : parts) {
    out.insert(out.end(), part.names.begin(), part.names.end());
    std::vector<FoundName>().swap(part.names);
  }
  std::sort(out.begin(), out.end(), [](const FoundName& a, const FoundName& b) { return a.start < b.start; });
  return out;
}

}  // namespace zandrelo::ner_sidecar
