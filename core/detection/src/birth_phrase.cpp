#include "birth_phrase.hpp"

#include "italian_date.hpp"
#include "phrase_reader.hpp"
#include "place_name.hpp"

namespace zandrelo::detection {
namespace {

// How far after its cue a phrase is read: a long town name with its
// province and the longest date fit well within it.
constexpr std::size_t kWindow = 200;

// Before "nascita": "luogo di", "luogo e data di", "data e luogo di".
constexpr std::size_t kLookBack = 24;

class Reading {
 public:
  Reading(std::string_view text, std::size_t from) : text_(text), r_(text, from, from + kWindow) {}

  PhraseReader& reader() { return r_; }
  BirthPhrase& phrase() { return out_; }
  bool failed() const { return failed_; }

  // A date at the cursor (after blanks): taken.
  bool date() {
    r_.skip_blanks();
    if (!is_ascii_digit_byte(r_.peek())) return false;
    const auto found = italian_date_at(text_, r_.pos());
    if (!found) {
      failed_ = true;
      return false;
    }
    if (!*found) return false;
    out_.date = (*found)->span;
    out_.date_is_real_day = (*found)->real_day;
    r_.move_to((*found)->span.end);
    return true;
  }

  // A four-digit year of birth at the cursor, standing alone: taken.
  bool year(int latest) {
    r_.skip_blanks();
    const std::size_t p = r_.pos();
    int value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      if (!is_ascii_digit_byte(r_.peek(i))) return false;
      value = value * 10 + (r_.peek(i) - '0');
    }
    if (!word_ends(text_, p + 4) || value < 1880 || value > latest) return false;
    // "classe 2024/25": a school year.
    if ((r_.peek(4) == '/' || r_.peek(4) == '-') && is_ascii_digit_byte(r_.peek(5))) return false;
    out_.date = regex::Span{p, p + 4};
    out_.year_only = true;
    r_.move_to(p + 4);
    return true;
  }

  // A place name at the cursor (after blanks): taken, with a bracket after
  // it ("(RM)", "(Albania)") and a comma passed over.
  bool place(bool after_in) {
    r_.skip_blanks();
    const auto found = place_name_at(text_, r_.pos());
    if (!found) {
      failed_ = true;
      return false;
    }
    if (!*found) return false;
    out_.place = **found;
    out_.place_after_in = after_in;
    r_.move_to((*found)->end);
    r_.skip_blanks();
    if (r_.peek() == '(') {
      for (std::size_t i = 1; i < 32 && !r_.at_end(); ++i) {
        const char c = r_.peek(i);
        if (c == '\n' || c == '\0' || c == '(') break;
        if (c == ')') {
          r_.move_to(r_.pos() + i + 1);
          break;
        }
      }
    }
    r_.skip_blanks();
    r_.take_char(",");
    return true;
  }

  // "il", "il giorno", "in data", "l'" before a date.
  bool date_words() {
    const std::size_t back = r_.pos();
    if (r_.take_word("il")) {
      r_.skip_blanks();
      r_.take_word("giorno");
      return true;
    }
    if (r_.take_word("in")) {
      r_.skip_blanks();
      if (r_.take_word("data")) {
        r_.skip_blanks();
        r_.take_char(":");
        return true;
      }
      r_.move_to(back);
      return false;
    }
    if ((r_.take_prefix("l'") || r_.take_prefix("l\xE2\x80\x99")) && is_ascii_digit_byte(r_.peek())) return true;
    r_.move_to(back);
    return false;
  }

 private:
  std::string_view text_;
  PhraseReader r_;
  BirthPhrase out_;
  bool failed_ = false;
};

bool all_capitals(std::string_view text, const Cue& cue) {
  for (std::size_t i = cue.start; i < cue.end; ++i)
    if (is_ascii_letter(text[i]) && !is_ascii_upper(text[i])) return false;
  return true;
}

bool is_plural(std::string_view text, const Cue& cue) {
  const char last = fold(text[cue.end - 1]);
  return last == 'i' || last == 'e';
}

// After "nato", "nata", "n.": the date and the place in either order. A
// date without "il" before it only after "nato" itself ("pratica n.
// 12/3/2020" is a number).
void read_after_born(std::string_view text, const Cue& cue, Reading& in) {
  PhraseReader& r = in.reader();
  // "nato/a", "nata/o", "nato(a)".
  if (r.peek() == '/' && is_ascii_letter(r.peek(1)) && word_ends(text, r.pos() + 2)) {
    r.move_to(r.pos() + 2);
  } else if (r.peek() == '(' && is_ascii_letter(r.peek(1)) && r.peek(2) == ')') {
    r.move_to(r.pos() + 3);
  }
  r.skip_blanks();
  // "la NATO a Bruxelles": a cue in capitals is a birth only on a line in
  // capitals.
  if (cue.kind == CueKind::Born && all_capitals(text, cue) && is_ascii_letter(r.peek()) && !is_ascii_upper(r.peek()))
    return;
  BirthPhrase& out = in.phrase();
  for (int step = 0; step < 3 && !in.failed(); ++step) {
    r.skip_blanks();
    if (!out.date && in.date_words()) {
      if (!in.date()) return;
      continue;
    }
    if (!out.place && (r.take_word("a") || r.take_word("ad"))) {
      if (!in.place(false)) return;
      continue;
    }
    if (!out.place && r.take_word("in")) {
      if (!in.place(true)) return;
      continue;
    }
    if (cue.kind == CueKind::Born && !out.date && in.date()) continue;
    return;
  }
}

bool written_before(std::string_view text, std::size_t end, std::string_view word) {
  const std::size_t from = end > kLookBack ? end - kLookBack : 0;
  for (std::size_t i = from; i + word.size() <= end; ++i)
    if (folded_at(text, i, word) && (i == 0 || !is_word_byte(text[i - 1]))) return true;
  return false;
}

// After "nascita": the value of a form field, a date, a place or both.
void read_after_birth(std::string_view text, const Cue& cue, Reading& in) {
  PhraseReader& r = in.reader();
  const bool place_field = written_before(text, cue.start, "luogo");
  r.take_separator();
  BirthPhrase& out = in.phrase();
  for (int step = 0; step < 3 && !in.failed(); ++step) {
    r.skip_blanks();
    if (!out.date) in.date_words();
    if (!out.date && in.date()) {
      r.skip_blanks();
      r.take_char(",;-");
      continue;
    }
    if (!out.place && place_field && in.place(false)) {
      r.take_char(";-");
      continue;
    }
    return;
  }
}

}  // namespace

std::optional<BirthPhrase> read_birth_phrase(std::string_view text, const Cue& cue) {
  Reading in(text, cue.end);
  PhraseReader& r = in.reader();
  switch (cue.kind) {
    case CueKind::Born:
      read_after_born(text, cue, in);
      break;
    case CueKind::BornShort:
      read_after_born(text, cue, in);
      // "n." is a birth cue only when a date confirms it ("pratica n. 12").
      if (!in.phrase().date || in.phrase().year_only) return in.failed() ? std::nullopt : std::optional(BirthPhrase{});
      break;
    case CueKind::BirthDate:
      r.take_separator();
      in.date();
      break;
    case CueKind::Birth:
      read_after_birth(text, cue, in);
      break;
    case CueKind::Class:
      r.skip_blanks();
      in.year(2029);
      break;
    default:
      break;
  }
  if (in.failed()) return std::nullopt;
  BirthPhrase& out = in.phrase();
  const bool whole_date = out.date && !out.year_only;
  // "i nati a Roma", "il progetto è nato in Francia": groups and things are
  // born too; a whole date says it is a person.
  if (!whole_date && (out.place_after_in || (cue.kind == CueKind::Born && is_plural(text, cue)))) return BirthPhrase{};
  return out;
}

std::optional<std::vector<BirthReading>> read_birth_phrases(std::string_view text, const std::vector<Cue>& cues) {
  std::vector<BirthReading> readings;
  for (const Cue& cue : cues) {
    if (cue.kind != CueKind::Born && cue.kind != CueKind::BornShort && cue.kind != CueKind::BirthDate &&
        cue.kind != CueKind::Birth && cue.kind != CueKind::Class)
      continue;
    const std::optional<BirthPhrase> phrase = read_birth_phrase(text, cue);
    if (!phrase) return std::nullopt;
    if (phrase->date || phrase->place) readings.push_back(BirthReading{cue, *phrase});
  }
  return readings;
}

}  // namespace zandrelo::detection
