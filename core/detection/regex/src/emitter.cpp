// Writing the PCRE2 pattern.
//
// Invariants of the text written:
//  (1) It is ASCII: every character that is not an ASCII letter or digit is
//      written as \x{...}, so nothing in it is read as PCRE2 syntax by
//      accident, in or out of a class.
//  (2) Nothing captures: every group is (?:...).
//  (3) Case folding is PCRE2's (?i) for literals only; PCRE2 folds exactly by
//      the simple case folding of the dialect. Classes carry their folding
//      in their sets, so a class whose set is not closed under folding is
//      written with (?i) off, where PCRE2 would otherwise add case partners
//      to it. `caseless_` follows PCRE2's own rule: an option change holds
//      to the end of its group, across later alternatives too.
//  (4) The dialect's anchors and word boundaries are written as look-around
//      over the dialect's own classes, never as PCRE2's ^ $ \b \w, whose
//      meanings differ.
//
// A word boundary next to an item that must consume a character is
// written as the one look-around that still decides: in `\b\d{5}`, the
// digit is a word character, so `\b` there is "no word character before".
// Besides sparing a test, a lone look-behind lets PCRE2 skip ahead to the
// possible first characters, which the two-branch form prevents.
//
// Alternations of literals are written as a prefix tree: dictionaries list
// thousands of words, which PCRE2 would otherwise try one by one at every
// position, and whose plain form is larger than needed. Two branches may
// trade places only when their first characters can never both match (the
// text character can start at most one of them), so the order in which
// branches are tried for any text is unchanged: leftmost-first is kept.
#include "emitter.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "engine.hpp"
#include "unicode_sets.hpp"

namespace zandrelo::regex {

const CodeSet& ascii_word_set() {
  static const CodeSet set = CodeSet::from_ranges({{'0', '9'}, {'A', 'Z'}, {'_', '_'}, {'a', 'z'}});
  return set;
}

// The characters one of which the item must consume first (or last), when
// it must consume one at all.
std::optional<CodeSet> edge_set(const hir::Node& n, bool first) {
  switch (n.kind) {
    case hir::Node::Kind::Literal:
      return n.caseless ? unicode::fold_closure(CodeSet::of(n.c)) : CodeSet::of(n.c);
    case hir::Node::Kind::Class:
      if (n.cls->exact.empty()) return std::nullopt;
      return n.cls->exact;
    case hir::Node::Kind::Repeat:
      if (n.min == 0) return std::nullopt;
      return edge_set(n.children[0], first);
    case hir::Node::Kind::Concat:
      return edge_set(first ? n.children.front() : n.children.back(), first);
    case hir::Node::Kind::Alternation: {
      CodeSet all;
      for (const hir::Node& branch : n.children) {
        auto s = edge_set(branch, first);
        if (!s) return std::nullopt;
        all.add(*s);
      }
      return all;
    }
    case hir::Node::Kind::Empty:
    case hir::Node::Kind::Look:
      return std::nullopt;
  }
  return std::nullopt;
}

void append_char(std::string& out, char32_t c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
    out.push_back(static_cast<char>(c));
    return;
  }
  char buf[16];
  std::snprintf(buf, sizeof buf, "\\x{%X}", static_cast<unsigned>(c));
  out += buf;
}

namespace {

using hir::Node;

// Deeper prefix-tree levels are written as plain alternatives: it bounds
// both our recursion and PCRE2's group nesting.
constexpr int kTrieDepth = 64;

// Classes of at most this many ranges are written out (see spell_class).
constexpr std::size_t kExplicitRangesMax = 128;

// PCRE2 code units of a callout without a text.
constexpr std::uint64_t kCalloutUnits = 4;

std::uint64_t add(std::uint64_t a, std::uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }
std::uint64_t mul(std::uint64_t a, std::uint64_t b) {
  if (a == 0 || b == 0) return 0;
  return a > UINT64_MAX / b ? UINT64_MAX : a * b;
}

void append_ranges(std::string& out, const CodeSet& set) {
  for (const CodeRange& r : set.ranges()) {
    append_char(out, r.lo);
    if (r.hi == r.lo) continue;
    if (r.hi != r.lo + 1) out.push_back('-');
    append_char(out, r.hi);
  }
}

struct Spelling {
  std::string text;
  std::uint64_t units = 0;  // PCRE2 code units, for the size measure
};

Spelling spell_class(const ClassValue& v) {
  if (v.exact.empty()) return {"(?!)", 2};
  if (v.exact.is_all()) return {".", 1};  // compiled with PCRE2_DOTALL
  const auto& r = v.exact.ranges();
  if (r.size() == 1 && r[0].lo == r[0].hi) {
    Spelling s;
    append_char(s.text, r[0].lo);
    s.units = 2;
    return s;
  }
  // A set of few ranges is written out: PCRE2 can then see which bytes may
  // start a match and skip the rest (it cannot for property tests), and a
  // short list of ranges costs little even above Latin-1. A large set is
  // better left to PCRE2's property tables, when it has the properties.
  const CodeSet complement = v.exact.complement();
  const std::size_t explicit_ranges = std::min(complement.ranges().size(), v.exact.ranges().size());
  const bool spell_items = explicit_ranges > kExplicitRangesMax && !v.items.empty() &&
                           std::all_of(v.items.begin(), v.items.end(),
                                       [](const PropertyItem& i) { return engine::knows_property(i.name); });
  Spelling s;
  if (spell_items) {
    if (v.extra.empty() && v.items.size() == 1) {
      const bool negated = v.items[0].negated != v.negated;
      s.text = std::string(negated ? "\\P{" : "\\p{") + v.items[0].name + "}";
      s.units = 3;
      return s;
    }
    s.text = v.negated ? "[^" : "[";
    for (const PropertyItem& item : v.items) s.text += std::string(item.negated ? "\\P{" : "\\p{") + item.name + "}";
    append_ranges(s.text, v.extra);
    s.text += "]";
    s.units = 12 + 3 * (v.items.size() + v.extra.ranges().size());
    return s;
  }
  const bool negate = complement.ranges().size() < v.exact.ranges().size();
  s.text = negate ? "[^" : "[";
  append_ranges(s.text, negate ? complement : v.exact);
  s.text += "]";
  s.units = 12 + 3 * explicit_ranges;
  return s;
}

const Spelling& unicode_word_class() {
  static const Spelling s = spell_class(ClassValue::of_named_union(unicode::word_parts()));
  return s;
}

const Spelling& ascii_word_class() {
  static const Spelling s = spell_class(ClassValue::of_set(ascii_word_set()));
  return s;
}

bool closed_under_folding(const CodeSet& set) { return unicode::fold_closure(set) == set; }

enum class Side : std::uint8_t { Unknown, Word, NonWord };

Side side_of(const Node* n, bool first, bool ascii) {
  if (n == nullptr) return Side::Unknown;
  const auto s = edge_set(*n, first);
  if (!s) return Side::Unknown;
  const CodeSet& word = ascii ? ascii_word_set() : unicode::word();
  if (s->minus(word).empty()) return Side::Word;
  if (s->intersected(word).empty()) return Side::NonWord;
  return Side::Unknown;
}

// The word looks as written: the dialect's, and the two halves that remain
// once a neighbour settles one side.
enum class WordLook : std::uint8_t {
  Boundary, NotBoundary, Start, End,
  NotAfterWord,   // (?<!W)
  NotBeforeWord,  // (?!W)
  AfterWord,      // (?<=W)
  BeforeWord,     // (?=W)
};

WordLook word_look(hir::Look look) {
  switch (look) {
    case hir::Look::WordBoundary: return WordLook::Boundary;
    case hir::Look::NotWordBoundary: return WordLook::NotBoundary;
    case hir::Look::WordStart: return WordLook::Start;
    case hir::Look::WordEnd: return WordLook::End;
    case hir::Look::WordStartHalf: return WordLook::NotAfterWord;
    default: return WordLook::NotBeforeWord;
  }
}

// `before` is the item that ends where the look stands, `after` the one that
// starts there.
WordLook refine(WordLook look, Side before, Side after) {
  switch (look) {
    case WordLook::Boundary:
      if (after == Side::Word) return WordLook::NotAfterWord;
      if (after == Side::NonWord) return WordLook::AfterWord;
      if (before == Side::Word) return WordLook::NotBeforeWord;
      if (before == Side::NonWord) return WordLook::BeforeWord;
      return look;
    case WordLook::NotBoundary:
      if (after == Side::Word) return WordLook::AfterWord;
      if (after == Side::NonWord) return WordLook::NotAfterWord;
      if (before == Side::Word) return WordLook::BeforeWord;
      if (before == Side::NonWord) return WordLook::NotBeforeWord;
      return look;
    case WordLook::Start:
      if (after == Side::Word) return WordLook::NotAfterWord;
      if (before == Side::NonWord) return WordLook::BeforeWord;
      return look;
    case WordLook::End:
      if (before == Side::Word) return WordLook::NotBeforeWord;
      if (after == Side::NonWord) return WordLook::AfterWord;
      return look;
    default:
      return look;
  }
}

// The key of a literal for the prefix tree: its character, or for a folding
// literal the key of its folding class.
struct Key {
  bool caseless;
  char32_t value;
};

Key key_of(const Node& literal) {
  return {literal.caseless, literal.caseless ? unicode::fold_key(literal.c) : literal.c};
}

bool same(Key a, Key b) { return a.caseless == b.caseless && a.value == b.value; }

bool disjoint(Key a, Key b) {
  if (a.caseless == b.caseless) return a.value != b.value;
  const Key& exact = a.caseless ? b : a;
  const Key& folding = a.caseless ? a : b;
  return unicode::fold_key(exact.value) != folding.value;
}

// A branch of an alternation, as the items of its concatenation.
struct Seq {
  const Node* first = nullptr;
  std::size_t count = 0;
};

Seq seq_of(const Node& branch) {
  if (branch.kind == Node::Kind::Empty) return {};
  if (branch.kind == Node::Kind::Concat) return {branch.children.data(), branch.children.size()};
  return {&branch, 1};
}

// Branches that start with the same literal, or one branch that cannot join
// any (a "barrier": it starts with no literal, or is empty).
struct Group {
  bool barrier = false;
  Seq seq;
  const Node* literal = nullptr;
  Key key{false, 0};
  std::vector<Seq> rests;
};

std::vector<Group> group_branches(const std::vector<Seq>& seqs, int depth) {
  std::vector<Group> groups;
  for (const Seq& s : seqs) {
    if (depth >= kTrieDepth || s.count == 0 || s.first[0].kind != Node::Kind::Literal) {
      Group g;
      g.barrier = true;
      g.seq = s;
      groups.push_back(std::move(g));
      continue;
    }
    const Key k = key_of(s.first[0]);
    const Seq rest{s.first + 1, s.count - 1};
    bool placed = false;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
      if (it->barrier) break;
      if (same(it->key, k)) {
        it->rests.push_back(rest);
        placed = true;
        break;
      }
      if (!disjoint(it->key, k)) break;
    }
    if (!placed) {
      Group g;
      g.literal = &s.first[0];
      g.key = k;
      g.rests.push_back(rest);
      groups.push_back(std::move(g));
    }
  }
  return groups;
}

class Emitter {
 public:
  Emission run(const Node& root) {
    const std::uint64_t units = emit(root);
    return {std::move(out_), mul(units, 4)};
  }

 private:
  void open(std::string_view opener) {
    out_ += opener;
    saved_.push_back(caseless_);
  }

  void close() {
    out_ += ')';
    caseless_ = saved_.back();
    saved_.pop_back();
  }

  void set_caseless(bool on) {
    if (on == caseless_) return;
    out_ += on ? "(?i)" : "(?-i)";
    caseless_ = on;
  }

  static bool is_atomic(const Node& n) {
    if (n.kind == Node::Kind::Literal) return true;
    return n.kind == Node::Kind::Class && !n.cls->exact.empty();
  }

  std::uint64_t emit(const Node& n) {
    switch (n.kind) {
      case Node::Kind::Empty: return 0;
      case Node::Kind::Literal: return emit_literal(n);
      case Node::Kind::Class: return emit_class(*n.cls);
      case Node::Kind::Look: return emit_look(n);
      case Node::Kind::Repeat: return emit_repeat(n);
      case Node::Kind::Concat: return emit_seq(seq_of(n));
      case Node::Kind::Alternation: return emit_alternation(n);
    }
    return 0;
  }

  std::uint64_t emit_literal(const Node& n) {
    if (n.caseless) {
      set_caseless(true);
    } else if (caseless_ && unicode::has_case(n.c)) {
      set_caseless(false);
    }
    append_char(out_, n.c);
    return n.caseless ? 3 : 2;
  }

  std::uint64_t emit_class(const ClassValue& v) {
    if (caseless_ && !closed_under_folding(v.exact)) set_caseless(false);
    const Spelling s = spell_class(v);
    out_ += s.text;
    return s.units;
  }

  std::uint64_t emit_look(const Node& n, const Node* before = nullptr, const Node* after = nullptr) {
    switch (n.look) {
      case hir::Look::TextStart: out_ += "\\A"; return 1;
      case hir::Look::TextEnd: out_ += "\\z"; return 1;
      case hir::Look::LineStart: out_ += "(?<![^\\n])"; return 14;
      case hir::Look::LineEnd: out_ += "(?![^\\n])"; return 14;
      // Under R, a line ends at \r, at \n, or at \r\n, never between them.
      case hir::Look::LineStartCrlf: out_ += "(?<![^\\r\\n])(?!(?<=\\r)\\n)"; return 28;
      case hir::Look::LineEndCrlf: out_ += "(?![^\\r\\n])(?!(?<=\\r)\\n)"; return 28;
      default: break;
    }
    // [0-9A-Za-z_] is not closed under Unicode folding (the Kelvin sign).
    if (n.ascii_word && caseless_) set_caseless(false);
    const Spelling& w = n.ascii_word ? ascii_word_class() : unicode_word_class();
    const std::string& W = w.text;
    const std::uint64_t units = mul(w.units + 6, 4);
    const WordLook look = refine(word_look(n.look), side_of(before, false, n.ascii_word),
                                 side_of(after, true, n.ascii_word));
    switch (look) {
      case WordLook::Boundary: out_ += "(?:(?<=" + W + ")(?!" + W + ")|(?<!" + W + ")(?=" + W + "))"; break;
      case WordLook::NotBoundary: out_ += "(?:(?<=" + W + ")(?=" + W + ")|(?<!" + W + ")(?!" + W + "))"; break;
      case WordLook::Start: out_ += "(?<!" + W + ")(?=" + W + ")"; break;
      case WordLook::End: out_ += "(?<=" + W + ")(?!" + W + ")"; break;
      case WordLook::NotAfterWord: out_ += "(?<!" + W + ")"; break;
      case WordLook::NotBeforeWord: out_ += "(?!" + W + ")"; break;
      case WordLook::AfterWord: out_ += "(?<=" + W + ")"; break;
      case WordLook::BeforeWord: out_ += "(?=" + W + ")"; break;
    }
    return units;
  }

  std::uint64_t emit_repeat(const Node& n) {
    const Node& child = n.children[0];
    const bool atomic = is_atomic(child);
    if (!atomic) open("(?:");
    std::uint64_t units = emit(child);
    if (!atomic) {
      close();
      units = add(units, 6);
    }
    char buf[32];
    if (!n.bounded && n.min == 0) {
      out_ += '*';
    } else if (!n.bounded && n.min == 1) {
      out_ += '+';
    } else if (n.bounded && n.min == 0 && n.max == 1) {
      out_ += '?';
    } else if (!n.bounded) {
      std::snprintf(buf, sizeof buf, "{%u,}", n.min);
      out_ += buf;
    } else if (n.min == n.max) {
      std::snprintf(buf, sizeof buf, "{%u}", n.min);
      out_ += buf;
    } else {
      std::snprintf(buf, sizeof buf, "{%u,%u}", n.min, n.max);
      out_ += buf;
    }
    if (!n.greedy) out_ += '?';
    // Where a repetition can end at more than one place, the search may
    // come back here for each of them: the meter counts there.
    const bool varies = !n.bounded || n.min != n.max;
    if (varies) out_ += "(?C)";
    // A finite-automaton program holds one copy per count.
    const std::uint64_t copies = n.bounded ? std::max<std::uint64_t>(n.max, 1) : std::uint64_t{n.min} + 1;
    return add(add(mul(units, copies), 2), varies ? kCalloutUnits : 0);
  }

  std::uint64_t emit_seq(const Seq& s) {
    std::uint64_t units = 0;
    for (std::size_t i = 0; i < s.count; ++i) {
      const Node& item = s.first[i];
      if (item.kind == Node::Kind::Look) {
        const Node* before = i > 0 ? &s.first[i - 1] : nullptr;
        const Node* after = i + 1 < s.count ? &s.first[i + 1] : nullptr;
        units = add(units, emit_look(item, before, after));
      } else if (item.kind == Node::Kind::Alternation) {
        open("(?:");
        units = add(units, add(emit(item), 6));
        close();
      } else {
        units = add(units, emit(item));
      }
    }
    return units;
  }

  std::uint64_t emit_alternation(const Node& n) {
    std::vector<Seq> seqs;
    seqs.reserve(n.children.size());
    for (const Node& branch : n.children) seqs.push_back(seq_of(branch));
    return emit_groups(group_branches(seqs, 0), 0);
  }

  std::uint64_t emit_groups(const std::vector<Group>& groups, int depth) {
    std::uint64_t units = 3 + 3 * groups.size();
    for (std::size_t i = 0; i < groups.size(); ++i) {
      if (i > 0) out_ += '|';
      const Group& g = groups[i];
      if (g.barrier) {
        units = add(units, emit_seq(g.seq));
        continue;
      }
      units = add(units, emit_literal(*g.literal));
      units = add(units, emit_rests(g.rests, depth + 1));
    }
    return units;
  }

  // What follows a shared first literal. A run of further shared literals is
  // written in a loop, so long words cost no recursion.
  std::uint64_t emit_rests(std::vector<Seq> rests, int depth) {
    std::uint64_t units = 0;
    for (;;) {
      if (rests.size() == 1) return add(units, emit_seq(rests[0]));
      std::vector<Group> groups = group_branches(rests, depth);
      if (groups.size() == 1 && !groups[0].barrier) {
        units = add(units, emit_literal(*groups[0].literal));
        rests = std::move(groups[0].rests);
        continue;
      }
      open("(?:");
      units = add(units, add(emit_groups(groups, depth), 6));
      close();
      return units;
    }
  }

  std::string out_;
  bool caseless_ = false;
  std::vector<bool> saved_;
};

}  // namespace

Emission emit(const hir::Node& root) { return Emitter().run(root); }

}  // namespace zandrelo::regex
