// A dialect pattern in a multi-pattern scanner's syntax (see regex.hpp,
// "Prefiltering").
//
// The scanner's Unicode tables, case folding and boundaries are not ours,
// so nothing of its meaning is trusted where ours could differ: every
// character is written as \x{...} (a caseless literal as the class of its
// simple case folding, from our own tables), classes as our own ranges,
// and the zero-width looks are dropped but for the word boundaries where
// the scanner's ASCII \b is looser than ours. The result may match more than the
// pattern, never less; the loosening only costs the caller a few more
// places to look.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "emitter.hpp"
#include "hir.hpp"
#include "parser.hpp"
#include "program.hpp"
#include "translator.hpp"
#include "unicode_sets.hpp"

namespace zandrelo::regex {
namespace {

using hir::Node;

// A class of more ranges than this keeps its ASCII part and takes every
// non-ASCII character: the scanner compiles fewer states, and Italian text
// is mostly ASCII.
constexpr std::size_t kExactRangesMax = 4;
// Longer repetitions lose their upper bound (and a larger lower bound
// shrinks to this), which the scanner handles far better than a long count.
constexpr std::uint32_t kRepeatMax = 255;
// What the scanner is given of a pattern, in the cost below: a cue and the
// start of what follows it. A larger pattern is cut to how its matches
// begin; an alternation gives each branch its share, and never less than
// kBranchBudgetMin, so a list of words keeps each word's first letters.
constexpr std::size_t kBudget = 64;
constexpr std::size_t kBranchBudgetMin = 6;
// "Unbounded" for widths and costs.
constexpr std::size_t kUnbounded = SIZE_MAX;

std::size_t add(std::size_t a, std::size_t b) { return a > kUnbounded - b ? kUnbounded : a + b; }
std::size_t mul(std::size_t a, std::size_t b) {
  if (a == 0 || b == 0) return 0;
  return a > kUnbounded / b ? kUnbounded : a * b;
}

std::size_t utf8_length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

void append_set(std::string& out, const CodeSet& set) {
  if (set.ranges().size() == 1 && set.ranges()[0].lo == set.ranges()[0].hi) {
    append_char(out, set.ranges()[0].lo);
    return;
  }
  CodeSet written = set;
  if (set.ranges().size() > kExactRangesMax) {
    written = set.intersected(CodeSet::range(0, 0x7F));
    if (set.max() >= 0x80) written.add(0x80, kMaxScalar);
  }
  out.push_back('[');
  for (const CodeRange& r : written.ranges()) {
    append_char(out, r.lo);
    if (r.hi == r.lo) continue;
    out.push_back('-');
    append_char(out, r.hi);
  }
  out.push_back(']');
}

// A caseless ASCII letter whose only partner is its other case (not "k" or
// "s", which fold with the Kelvin sign and the long s): runs of them are
// written in one (?i:...), which the scanner folds by ASCII alone.
bool ascii_pair(const Node& n) {
  if (n.kind != Node::Kind::Literal || !n.caseless) return false;
  const char32_t c = n.c;
  if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return unicode::fold_closure(CodeSet::of(c)).ranges().size() == 2 &&
         unicode::fold_closure(CodeSet::of(c)).intersected(CodeSet::range(0x80, kMaxScalar)).empty();
}

// States the scanner spends on an item, roughly: one per character it may
// consume, a counted repetition as that many copies, an open one as one
// more than its least.
std::size_t cost(const Node& n) {
  switch (n.kind) {
    case Node::Kind::Empty:
    case Node::Kind::Look:
      return 0;
    case Node::Kind::Literal:
    case Node::Kind::Class:
      return 1;
    case Node::Kind::Repeat:
      return mul(cost(n.children[0]), n.bounded ? std::max<std::size_t>(n.max, 1) : std::size_t{n.min} + 1);
    case Node::Kind::Concat:
    case Node::Kind::Alternation: {
      std::size_t total = 0;
      for (const Node& c : n.children) total = add(total, cost(c));
      return total;
    }
  }
  return kUnbounded;
}

bool bounded(const Node& n) {
  if (n.kind == Node::Kind::Repeat && !n.bounded) return false;
  return std::all_of(n.children.begin(), n.children.end(), [](const Node& c) { return bounded(c); });
}

// Whether the pattern can match the empty text: its narrowest match.
bool can_be_empty(const Node& n) {
  switch (n.kind) {
    case Node::Kind::Empty:
    case Node::Kind::Look:
      return true;
    case Node::Kind::Literal:
    case Node::Kind::Class:
      return false;
    case Node::Kind::Repeat:
      return n.min == 0 || can_be_empty(n.children[0]);
    case Node::Kind::Concat:
      return std::all_of(n.children.begin(), n.children.end(), [](const Node& c) { return can_be_empty(c); });
    case Node::Kind::Alternation:
      return std::any_of(n.children.begin(), n.children.end(), [](const Node& c) { return can_be_empty(c); });
  }
  return false;
}

bool ascii_word_edge(const Node* n, bool first) {
  if (n == nullptr) return false;
  const auto s = edge_set(*n, first);
  return s && !s->empty() && s->minus(ascii_word_set()).empty();
}

// A word look kept for the scanner, as its ASCII \b, where that is looser
// than ours: beside an item that must consume an ASCII word character on
// that side, ours asks the other side for a character outside our (Unicode)
// word class, which is outside the ASCII word class too. Anywhere else the
// look is dropped.
bool keeps_boundary(const Node& look, const Node* before, const Node* after) {
  if (look.kind != Node::Kind::Look) return false;
  switch (look.look) {
    case hir::Look::WordBoundary:
      return ascii_word_edge(after, true) || ascii_word_edge(before, false);
    case hir::Look::WordStart:
    case hir::Look::WordStartHalf:
      return ascii_word_edge(after, true);
    case hir::Look::WordEnd:
    case hir::Look::WordEndHalf:
      return ascii_word_edge(before, false);
    default:
      return false;
  }
}

struct Widths {
  std::size_t min = 0;
  std::size_t max = 0;
};

// Writes all of `n` into `out` (nothing for an item that consumes nothing)
// and gives its widths in bytes; false for an item that cannot match.
bool write_all(const Node& n, std::string& out, Widths& w);
bool write_alternatives(const std::vector<std::string>& texts, const std::vector<Widths>& widths, std::string& out,
                        Widths& w);


bool write_concat(const std::vector<Node>& items, std::string& out, Widths& w) {
  w = {0, 0};
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (ascii_pair(items[i])) {
      out += "(?i:";
      for (; i < items.size() && ascii_pair(items[i]); ++i) {
        append_char(out, items[i].c);
        w.min = add(w.min, 1);
        w.max = add(w.max, 1);
      }
      out += ")";
      if (i == items.size()) break;
    }
    if (keeps_boundary(items[i], i > 0 ? &items[i - 1] : nullptr, i + 1 < items.size() ? &items[i + 1] : nullptr)) {
      out += "\\b";
      continue;
    }
    Widths cw;
    if (!write_all(items[i], out, cw)) return false;
    w.min = add(w.min, cw.min);
    w.max = add(w.max, cw.max);
  }
  return true;
}

bool write_all(const Node& n, std::string& out, Widths& w) {
  switch (n.kind) {
    case Node::Kind::Empty:
    case Node::Kind::Look:
      w = {0, 0};
      return true;
    case Node::Kind::Literal: {
      const CodeSet set = n.caseless ? unicode::fold_closure(CodeSet::of(n.c)) : CodeSet::of(n.c);
      append_set(out, set);
      w = {utf8_length(set.ranges().front().lo), utf8_length(set.max())};
      return true;
    }
    case Node::Kind::Class:
      if (n.cls->exact.empty()) return false;
      append_set(out, n.cls->exact);
      w = {utf8_length(n.cls->exact.ranges().front().lo), utf8_length(n.cls->exact.max())};
      return true;
    case Node::Kind::Repeat: {
      std::string child;
      Widths cw;
      if (!write_all(n.children[0], child, cw)) {
        // Nothing to repeat that can match: only zero times can.
        if (n.min != 0) return false;
        w = {0, 0};
        return true;
      }
      w.min = mul(cw.min, n.min);
      w.max = n.bounded ? mul(cw.max, n.max) : (cw.max == 0 ? 0 : kUnbounded);
      if (child.empty() || (n.bounded && n.max == 0)) return true;
      const std::uint32_t lo = std::min(n.min, kRepeatMax);
      out += "(?:" + child + ")";
      if (n.bounded && n.max <= kRepeatMax) {
        out += "{" + std::to_string(lo) + "," + std::to_string(n.max) + "}";
      } else {
        out += "{" + std::to_string(lo) + ",}";
      }
      return true;
    }
    case Node::Kind::Concat:
      return write_concat(n.children, out, w);
    case Node::Kind::Alternation: {
      std::vector<std::string> texts;
      std::vector<Widths> widths;
      for (const Node& c : n.children) {
        std::string text;
        Widths cw;
        if (!write_all(c, text, cw)) continue;  // a branch that cannot match
        texts.push_back(std::move(text));
        widths.push_back(cw);
      }
      return write_alternatives(texts, widths, out, w);
    }
  }
  return false;
}

bool write_start(const Node& n, std::size_t budget, std::string& out, Widths& w, bool& whole);

// How the matches of the items from `from` on begin. An item that may match
// nothing and does not fit whole is either where they begin or skipped:
// both ways are written, as two alternatives.
bool write_start_items(const std::vector<Node>& items, std::size_t from, std::size_t budget, std::string& out,
                       Widths& w) {
  w = {0, 0};
  std::size_t left = budget;
  for (std::size_t i = from; i < items.size(); ++i) {
    const Node& c = items[i];
    if (keeps_boundary(c, i > 0 ? &items[i - 1] : nullptr, i + 1 < items.size() ? &items[i + 1] : nullptr)) {
      out += "\\b";
      continue;
    }
    std::string text;
    Widths cw;
    bool child_whole = false;
    if (!write_start(c, left, text, cw, child_whole)) return false;
    if (!child_whole && can_be_empty(c) && c.kind == Node::Kind::Repeat && left > 0) {
      // Begins inside the item (one round of it), or with what follows it.
      std::string inside;
      Widths iw;
      bool inside_whole = false;
      const bool inside_ok = write_start(c.children[0], left / 2, inside, iw, inside_whole);
      std::string after;
      Widths aw;
      if (!write_start_items(items, i + 1, left / 2, after, aw)) return false;
      std::vector<std::string> texts{after};
      std::vector<Widths> widths{aw};
      if (inside_ok) {
        texts.insert(texts.begin(), inside);
        widths.insert(widths.begin(), iw);
      }
      Widths both;
      write_alternatives(texts, widths, out, both);
      w.min = add(w.min, both.min);
      w.max = add(w.max, both.max);
      return true;
    }
    out += text;
    w.min = add(w.min, cw.min);
    w.max = add(w.max, cw.max);
    if (!child_whole) return true;
    left -= std::min(left, cost(c));
  }
  return true;
}

// (?:a|b|...), with ? when one alternative is empty; widths over them all.
bool write_alternatives(const std::vector<std::string>& texts, const std::vector<Widths>& widths, std::string& out,
                        Widths& w) {
  if (texts.empty()) return false;  // no alternative can match
  bool empty = false;
  std::vector<const std::string*> written;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    w.min = i ? std::min(w.min, widths[i].min) : widths[i].min;
    w.max = i ? std::max(w.max, widths[i].max) : widths[i].max;
    if (texts[i].empty()) {
      empty = true;
    } else {
      written.push_back(&texts[i]);
    }
  }
  if (written.empty()) return true;
  out += "(?:";
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (i) out.push_back('|');
    out += *written[i];
  }
  out += empty ? ")?" : ")";
  return true;
}

// Writes how the matches of `n` begin, within `budget`: every match of `n`
// begins with a match of what is written. All of `n` when it fits and is
// bounded (`whole`), else a part: one round of a repetition, the first
// items of a concatenation, the start of each branch. False for an item
// that cannot match.
bool write_start(const Node& n, std::size_t budget, std::string& out, Widths& w, bool& whole) {
  if (cost(n) <= budget && bounded(n)) {
    whole = true;
    return write_all(n, out, w);
  }
  whole = false;
  w = {0, 0};
  switch (n.kind) {
    case Node::Kind::Empty:
    case Node::Kind::Look:
      whole = true;
      return true;
    case Node::Kind::Literal:
    case Node::Kind::Class:
      return n.kind != Node::Kind::Class || !n.cls->exact.empty();  // no budget left: nothing written
    case Node::Kind::Repeat: {
      if (n.min == 0) return true;  // it may match nothing: its matches begin with nothing
      bool child_whole = false;
      return write_start(n.children[0], budget, out, w, child_whole);
    }
    case Node::Kind::Concat:
      return write_start_items(n.children, 0, budget, out, w);
    case Node::Kind::Alternation: {
      const std::size_t share = std::max(budget / std::max<std::size_t>(n.children.size(), 1), kBranchBudgetMin);
      std::vector<std::string> texts;
      std::vector<Widths> widths;
      for (const Node& c : n.children) {
        std::string text;
        Widths cw;
        bool branch_whole = false;
        if (!write_start(c, share, text, cw, branch_whole)) continue;
        texts.push_back(std::move(text));
        widths.push_back(cw);
      }
      return write_alternatives(texts, widths, out, w);
    }
  }
  return false;
}

}  // namespace

std::optional<PrefilterForm> Pattern::prefilter_form() const {
  if (program_->syntax != Syntax::Dialect) return std::nullopt;
  const CompileOptions& options = program_->options;
  auto tree = parse(program_->source, options.ignore_whitespace, std::min<std::uint32_t>(options.nest_limit, 1000));
  if (!tree) return std::nullopt;
  auto translated = translate(*tree, initial_flags(options));
  if (!translated) return std::nullopt;
  PrefilterForm form;
  form.matches_empty = can_be_empty(*translated);
  Widths w;
  bool whole = false;
  if (!write_start(*translated, kBudget, form.expression, w, whole)) return std::nullopt;
  // A start that can be empty marks nothing (and the scanner refuses it).
  if (w.min == 0 || form.expression.empty()) return std::nullopt;
  form.reach = w.max;
  form.least = w.min;
  return form;
}

}  // namespace zandrelo::regex
