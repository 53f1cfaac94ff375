// Flags follow the text: a `(?i)` holds to the end of its group, across the
// group's later alternatives too; a group's own flags hold inside it only.
//
// Classes are evaluated in the dialect's order: a class (or a property, or a
// POSIX class) is case-folded first and negated after, so `(?i)[^k]` refuses
// "K" and the Kelvin sign; the operands of `&&`, `--`, `~~` are folded
// before the operation; a bracket folds its whole union. With u off every
// set is a set of bytes, complemented within 0..255, and refused when it
// holds anything above ASCII.
#include "translator.hpp"

#include <optional>
#include <utility>

#include "unicode_sets.hpp"

namespace zandrelo::regex {
namespace {

using ast::ClassNode;
using ClassKind = ast::ClassNode::Kind;

// Sets built with u off are complemented within 0..255 rather than over every scalar, so a negated
// byte class can still only hold bytes.
constexpr char32_t kByteLimit = 0xFF;

// One switch per inline flag letter. `node` passes it by reference, so a flag change carries on to
// later siblings in the same concatenation or alternation. A group works on its own copy, so its
// changes end with it.
struct Flags {
  bool i;
  bool m;
  bool s;
  bool R;
  bool U;
  bool u;
};

// Changes are applied in their written order, so the last one for a flag wins: `(?i-i)` leaves i
// off. Ignoring whitespace never reaches the translator's state.
void apply(Flags& f, const std::vector<ast::FlagChange>& changes) {
  for (const auto& change : changes) {
    switch (change.flag) {
      case ast::Flag::CaseInsensitive: f.i = change.on; break;
      case ast::Flag::MultiLine: f.m = change.on; break;
      case ast::Flag::DotMatchesNewLine: f.s = change.on; break;
      case ast::Flag::Crlf: f.R = change.on; break;
      case ast::Flag::SwapGreed: f.U = change.on; break;
      case ast::Flag::Unicode: f.u = change.on; break;
      case ast::Flag::IgnoreWhitespace: break;  // the parser's business
    }
  }
}

// Every POSIX set is ASCII, whatever u says. Callers fold and negate it afterwards. The trailing
// return is reached only by a value outside the enum.
CodeSet posix_set(ast::Posix kind) {
  switch (kind) {
    case ast::Posix::Alnum: return CodeSet::from_ranges({{'0', '9'}, {'A', 'Z'}, {'a', 'z'}});
    case ast::Posix::Alpha: return CodeSet::from_ranges({{'A', 'Z'}, {'a', 'z'}});
    case ast::Posix::Ascii: return CodeSet::range(0, 0x7F);
    case ast::Posix::Blank: return CodeSet::from_ranges({{'\t', '\t'}, {' ', ' '}});
    case ast::Posix::Cntrl: return CodeSet::from_ranges({{0, 0x1F}, {0x7F, 0x7F}});
    case ast::Posix::Digit: return CodeSet::range('0', '9');
    case ast::Posix::Graph: return CodeSet::range('!', '~');
    case ast::Posix::Lower: return CodeSet::range('a', 'z');
    case ast::Posix::Print: return CodeSet::range(' ', '~');
    case ast::Posix::Punct: return CodeSet::from_ranges({{'!', '/'}, {':', '@'}, {'[', '`'}, {'{', '~'}});
    case ast::Posix::Space: return CodeSet::from_ranges({{'\t', '\r'}, {' ', ' '}});
    case ast::Posix::Upper: return CodeSet::range('A', 'Z');
    case ast::Posix::Word: return CodeSet::from_ranges({{'0', '9'}, {'A', 'Z'}, {'_', '_'}, {'a', 'z'}});
    case ast::Posix::Xdigit: return CodeSet::from_ranges({{'0', '9'}, {'A', 'F'}, {'a', 'f'}});
  }
  return {};
}

// With u off, `\d`, `\s` and `\w` are the POSIX digit, space and word sets. Space is `\t` through
// `\r` plus the space character: six bytes.
CodeSet ascii_perl_set(ast::Perl kind) {
  switch (kind) {
    case ast::Perl::Digit: return posix_set(ast::Posix::Digit);
    case ast::Perl::Space: return posix_set(ast::Posix::Space);
    case ast::Perl::Word: return posix_set(ast::Posix::Word);
  }
  return {};
}

// Walks the AST recursively and builds HIR. Every method returns false to unwind on error, and
// only the first error is kept.
class Translator {
 public:
  // Each false return comes through `fail`, so `error_` is set whenever `node` fails. `translate`
  // makes a fresh Translator for each call, so `error_` starts empty.
  tl::expected<hir::Node, CompileError> run(const ast::Node& root, Flags flags) {
    hir::Node out;
    if (!node(root, flags, out)) return tl::unexpected(*error_);
    return out;
  }

 private:
  // Keeps the first error's code and offset. It returns false so that a caller can write `return
  // fail(...)`.
  bool fail(Error code, std::size_t offset) {
    if (!error_) error_ = CompileError{code, offset, {}, {}};
    return false;
  }

  // The class value is moved into a heap object owned by the node.
  static hir::Node class_node(ClassValue value) {
    hir::Node n;
    n.kind = hir::Node::Kind::Class;
    n.cls = std::make_unique<ClassValue>(std::move(value));
    return n;
  }

  // Refuses a byte class that reaches above ASCII.
  bool check_ascii(const ClassValue& v, const Flags& f, std::size_t offset) {
    // The emptiness test comes before `max()`. Example: with u off, `[^a]` is complemented within
    // 0..255, so it holds 0xFF > 0x7F and is refused.
    if (!f.u && !v.exact.empty() && v.exact.max() > 0x7F) return fail(Error::AsciiOnly, offset);
    return true;
  }

  // With u off, the negation stays inside bytes, so `\D` holds 0x80..0xFF. A bare `\D` is then
  // refused by `check_ascii` in `node`. Inside a bracket, the check falls on the whole bracket
  // instead. No folding happens here, under either setting.
  ClassValue perl_value(ast::Perl kind, bool negated, const Flags& f) {
    if (!f.u) {
      ClassValue v = ClassValue::of_set(ascii_perl_set(kind));
      return negated ? v.negated_value(kByteLimit) : v;
    }
    ClassValue v;
    switch (kind) {
      case ast::Perl::Digit: v = ClassValue::of_named(unicode::decimal_digit()); break;
      case ast::Perl::Space: v = ClassValue::of_named(unicode::white_space()); break;
      case ast::Perl::Word: v = ClassValue::of_named_union(unicode::word_parts()); break;
    }
    // The Unicode Perl classes are closed under simple case folding already.
    return negated ? v.negated_value() : v;
  }

  // A property exists only under u. It is folded before it is negated, in the dialect's order.
  // Passing false to `folded` matches the `!f.u` used elsewhere, since u is known to be on here.
  bool property_value(const ast::PropertyQuery& q, const Flags& f, std::size_t offset, ClassValue& out) {
    if (!f.u) return fail(Error::AsciiOnly, offset);
    const auto named = q.has_value ? unicode::lookup(q.name, q.value) : unicode::lookup(q.name);
    if (!named) return fail(Error::UnknownProperty, offset);
    out = ClassValue::of_named(*named);
    if (f.i) out = out.folded(false);
    if (q.negated) out = out.negated_value();
    return true;
  }

  // `children[0]` holds the bracket's whole content. It is folded as one union, then negated.
  // Example: `(?i)[^k]` under u folds {k} to k, K and the Kelvin sign before complementing, so all
  // three are refused.
  bool bracket_value(const ClassNode& bracket, const Flags& f, ClassValue& out) {
    if (!set_value(bracket.children[0], f, out)) return false;
    if (f.i) out = out.folded(!f.u);
    if (bracket.negated) out = out.negated_value(f.u ? kMaxScalar : kByteLimit);
    return true;
  }

  // This alone refuses only code points above 0xFF with u off. Values 0x80..0xFF pass here and are
  // caught when `node` checks the finished bracket.
  bool set_value(const ClassNode& n, const Flags& f, ClassValue& out) {
    switch (n.kind) {
      case ClassKind::Empty:
        out = ClassValue::of_set({});
        return true;
      case ClassKind::Literal:
      case ClassKind::Range:
        if (!f.u && n.hi > kByteLimit) return fail(Error::AsciiOnly, n.offset);
        out = ClassValue::of_set(CodeSet::range(n.lo, n.hi));
        return true;
      case ClassKind::Posix:
        out = ClassValue::of_set(posix_set(n.posix));
        if (f.i) out = out.folded(!f.u);
        if (n.negated) out = out.negated_value(f.u ? kMaxScalar : kByteLimit);
        return true;
      case ClassKind::Perl:
        out = perl_value(n.perl, n.negated, f);
        return true;
      case ClassKind::Property:
        return property_value(n.query, f, n.offset, out);
      case ClassKind::Bracketed:
        return bracket_value(n, f, out);
      // An empty union yields the empty set. Each item is evaluated with the same flags and added
      // in turn.
      case ClassKind::Union: {
        ClassValue acc = ClassValue::of_set({});
        for (const ClassNode& item : n.children) {
          ClassValue v;
          if (!set_value(item, f, v)) return false;
          acc = acc.united(v);
        }
        out = std::move(acc);
        return true;
      }
      // Both operands are folded before the operation, as the dialect requires. The result is
      // built from their exact sets only.
      case ClassKind::BinaryOp: {
        ClassValue lhs;
        ClassValue rhs;
        if (!set_value(n.children[0], f, lhs) || !set_value(n.children[1], f, rhs)) return false;
        if (f.i) {
          lhs = lhs.folded(!f.u);
          rhs = rhs.folded(!f.u);
        }
        switch (n.op) {
          case ast::SetOp::Intersection: out = ClassValue::of_set(lhs.exact.intersected(rhs.exact)); break;
          case ast::SetOp::Difference: out = ClassValue::of_set(lhs.exact.minus(rhs.exact)); break;
          case ast::SetOp::SymmetricDifference:
            out = ClassValue::of_set(lhs.exact.symmetric_difference(rhs.exact));
            break;
        }
        return true;
      }
    }
    return true;
  }

  // Word assertions use ASCII word characters exactly when u is off.
  static hir::Node look(hir::Look kind, bool ascii) {
    hir::Node n;
    n.kind = hir::Node::Kind::Look;
    n.look = kind;
    n.ascii_word = ascii;
    return n;
  }

  // Without m, `^` and `$` mean the ends of the text. With m, R selects the CRLF-aware line form.
  // Example: `(?mR)^` gives LineStartCrlf. The final return is reached only by a value outside the
  // enum.
  static hir::Look assertion_look(ast::Assertion a, const Flags& f) {
    switch (a) {
      case ast::Assertion::StartLine:
        return !f.m ? hir::Look::TextStart : f.R ? hir::Look::LineStartCrlf : hir::Look::LineStart;
      case ast::Assertion::EndLine:
        return !f.m ? hir::Look::TextEnd : f.R ? hir::Look::LineEndCrlf : hir::Look::LineEnd;
      case ast::Assertion::StartText: return hir::Look::TextStart;
      case ast::Assertion::EndText: return hir::Look::TextEnd;
      case ast::Assertion::WordBoundary: return hir::Look::WordBoundary;
      case ast::Assertion::NotWordBoundary: return hir::Look::NotWordBoundary;
      case ast::Assertion::WordStart: return hir::Look::WordStart;
      case ast::Assertion::WordEnd: return hir::Look::WordEnd;
      case ast::Assertion::WordStartHalf: return hir::Look::WordStartHalf;
      case ast::Assertion::WordEndHalf: return hir::Look::WordEndHalf;
    }
    return hir::Look::TextStart;
  }

  // With u off, any literal above 0x7F is refused. Under i with u off, an ASCII letter becomes a
  // class of its two cases: `k` gives {K, k}. Non-letters stay plain literals. Under i and u, a
  // literal is marked caseless only if it has case, so a digit stays exact.
  bool literal(const ast::Node& n, const Flags& f, hir::Node& out) {
    if (!f.u && n.c > 0x7F) return fail(Error::AsciiOnly, n.offset);
    out = hir::Node{};
    if (f.i && !f.u && ((n.c >= 'A' && n.c <= 'Z') || (n.c >= 'a' && n.c <= 'z'))) {
      // ASCII folding only: never the Kelvin sign for "k".
      out = class_node(ClassValue::of_set(unicode::ascii_fold_closure(CodeSet::of(n.c))));
      return true;
    }
    out.kind = hir::Node::Kind::Literal;
    out.c = n.c;
    out.caseless = f.i && f.u && unicode::has_case(n.c);
    return true;
  }

  // A SetFlags node changes `f` itself, which is how `(?i)` reaches the rest of its enclosing
  // group.
  bool node(const ast::Node& n, Flags& f, hir::Node& out) {
    using K = ast::Node::Kind;
    switch (n.kind) {
      case K::Empty:
        out = hir::Node{};
        return true;
      case K::SetFlags:
        apply(f, n.flags);
        out = hir::Node{};
        return true;
      case K::Literal:
        return literal(n, f, out);
      // Without s, the dot leaves out `\n`, or both `\n` and `\r` when R is on. With s it matches
      // every scalar. It is refused with u off.
      case K::Dot: {
        if (!f.u) return fail(Error::AsciiOnly, n.offset);
        CodeSet set = CodeSet::all();
        if (!f.s) set = set.minus(f.R ? CodeSet::from_ranges({{'\n', '\n'}, {'\r', '\r'}}) : CodeSet::of('\n'));
        out = class_node(ClassValue::of_set(std::move(set)));
        return true;
      }
      case K::Assertion:
        out = look(assertion_look(n.assertion, f), !f.u);
        return true;
      case K::Perl: {
        ClassValue v = perl_value(n.perl, n.negated, f);
        if (!check_ascii(v, f, n.offset)) return false;
        out = class_node(std::move(v));
        return true;
      }
      case K::Property: {
        ClassValue v;
        if (!property_value(*n.query, f, n.offset, v)) return false;
        out = class_node(std::move(v));
        return true;
      }
      case K::Class: {
        ClassValue v;
        if (!bracket_value(*n.cls, f, v) || !check_ascii(v, f, n.offset)) return false;
        out = class_node(std::move(v));
        return true;
      }
      // U swaps greed: `a*` becomes lazy and `a*?` greedy, because the comparison inverts the
      // parsed greediness.
      case K::Repetition: {
        hir::Node child;
        if (!node(n.children[0], f, child)) return false;
        out = hir::Node{};
        out.kind = hir::Node::Kind::Repeat;
        out.min = n.min;
        out.max = n.max;
        out.bounded = n.bounded;
        out.greedy = n.greedy != f.U;
        out.children.push_back(std::move(child));
        return true;
      }
      // The copy keeps the group's own flags from leaking out to what follows it.
      case K::Group: {
        Flags inner = f;
        apply(inner, n.flags);
        return node(n.children[0], inner, out);
      }
      // Nested concatenations are flattened, and empty pieces such as SetFlags are dropped. A
      // single item is returned bare. No items leaves the default node, the same value that Empty
      // produces.
      case K::Concat: {
        std::vector<hir::Node> items;
        for (const ast::Node& child : n.children) {
          hir::Node h;
          if (!node(child, f, h)) return false;
          if (h.kind == hir::Node::Kind::Empty) continue;
          if (h.kind == hir::Node::Kind::Concat) {
            for (hir::Node& inner : h.children) items.push_back(std::move(inner));
          } else {
            items.push_back(std::move(h));
          }
        }
        out = hir::Node{};
        if (items.size() == 1) {
          out = std::move(items[0]);
        } else if (!items.empty()) {
          out.kind = hir::Node::Kind::Concat;
          out.children = std::move(items);
        }
        return true;
      }
      // Branches that come out empty are kept, unlike in a concatenation, because an empty
      // alternative matches the empty string. `a|` is not `a`.
      case K::Alternation: {
        std::vector<hir::Node> branches;
        for (const ast::Node& child : n.children) {
          hir::Node h;
          if (!node(child, f, h)) return false;
          // (a|b)|c tries a, b, c in that order: the same as a|b|c.
          if (h.kind == hir::Node::Kind::Alternation) {
            for (hir::Node& inner : h.children) branches.push_back(std::move(inner));
          } else {
            branches.push_back(std::move(h));
          }
        }
        out = hir::Node{};
        out.kind = hir::Node::Kind::Alternation;
        out.children = std::move(branches);
        return true;
      }
    }
    return true;
  }

  std::optional<CompileError> error_;
};

}  // namespace

// The aggregate is positional, so the field order here must match the order of Flags: i, m, s, R,
// U, u.
tl::expected<hir::Node, CompileError> translate(const ast::Node& root, const InitialFlags& flags) {
  Flags f{flags.case_insensitive, flags.multi_line, flags.dot_matches_new_line,
          flags.crlf, flags.swap_greed, flags.unicode};
  return Translator().run(root, f);
}

}  // namespace zandrelo::regex
