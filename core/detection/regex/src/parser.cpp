// The dialect's grammar, read left to right with explicit stacks (no
// recursion on groups or classes), so a pathological pattern costs heap, not
// the thread's stack, and is refused at the nesting limit.
//
// Where the grammar leaves room (white space in x mode, a `-` or `]` at the
// start of a class, `[:name:]` that is no POSIX class), the choices are the
// dialect's own; each is noted where it is made.
#include "parser.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::regex {
namespace {

using ast::ClassNode;
using ast::Node;

// Longest excerpt of the pattern, in bytes, that a CompileError carries; fail_bytes cuts a longer
// span back to a character boundary at or below this size.
constexpr std::size_t kFragmentMax = 32;
// Both the minimum and, when bounded, the maximum are checked against this in repeat_counted.
// parse_decimal itself accepts anything up to UINT32_MAX, so `a{70000}` is read and then refused
// as RepeatTooLarge rather than BadRepeat.
constexpr std::uint32_t kMaxCount = 65535;  // PCRE2's largest repetition count

// ASCII letters and digits only. parse_escape uses it to split ASCII escapes into literal
// punctuation (`\.`, `\-`) and letters or digits that must have a meaning.
bool is_ascii_alnum(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool is_hex(char32_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// Only called after is_hex has passed; any other character would fall into the last branch. For
// example, 'C' gives 12 and 'c' gives 12 too.
std::uint32_t hex_value(char32_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

// A group name starts with a letter or `_` and may go on with digits, `.`, `[` and `]`. So
// `a.b[0]` is accepted and `0a` is not. Every accepted character is ASCII.
bool is_capture_char(char32_t c, bool first) {
  if (c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return !first && ((c >= '0' && c <= '9') || c == '.' || c == '[' || c == ']');
}

// Letters and `-` are enough for every name `\b{...}` accepts, `start-half` and `end-half`
// included.
bool is_word_boundary_name_char(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-'; }

// An exact, case-sensitive lookup. nullopt lets try_posix give the `[` back, so it is read as a
// nested class.
std::optional<ast::Posix> posix_kind(std::u32string_view name) {
  static constexpr std::pair<std::u32string_view, ast::Posix> kNames[] = {
      {U"alnum", ast::Posix::Alnum}, {U"alpha", ast::Posix::Alpha}, {U"ascii", ast::Posix::Ascii},
      {U"blank", ast::Posix::Blank}, {U"cntrl", ast::Posix::Cntrl}, {U"digit", ast::Posix::Digit},
      {U"graph", ast::Posix::Graph}, {U"lower", ast::Posix::Lower}, {U"print", ast::Posix::Print},
      {U"punct", ast::Posix::Punct}, {U"space", ast::Posix::Space}, {U"upper", ast::Posix::Upper},
      {U"word", ast::Posix::Word},   {U"xdigit", ast::Posix::Xdigit},
  };
  for (const auto& [n, kind] : kNames) {
    if (n == name) return kind;
  }
  return std::nullopt;
}

// Works on a decoded copy of the pattern: chars_ holds the code points, offsets_ their byte
// offsets, and pos_ is an index into chars_. The first fault goes to error_, and every step
// returns false to unwind. Open groups live on levels_ and open brackets on a ClassFrame stack
// local to parse_class.
class Parser {
 public:
  Parser(std::string_view pattern, bool ignore_whitespace, unsigned nest_limit)
      : pattern_(pattern), ignore_ws_(ignore_whitespace), limit_(nest_limit) {}

  // Invalid UTF-8 is refused before any decoding, at the byte offset of its first bad byte. The
  // pattern is then decoded once, so all lookahead afterwards is plain indexing.
  tl::expected<Node, CompileError> run() {
    if (auto bad = utf8::first_invalid(pattern_)) {
      return tl::unexpected(CompileError{Error::PatternNotUtf8, *bad, {}, {}});
    }
    for (std::size_t at = 0; at < pattern_.size();) {
      const utf8::Decoded d = utf8::decode(pattern_, at);
      chars_.push_back(d.code_point);
      offsets_.push_back(at);
      at += d.length;
    }
    // The extra entry lets byte_at(chars_.size()) name the pattern's end, for faults and for empty
    // nodes at the end.
    offsets_.push_back(pattern_.size());
    Node root;
    // parse_all returns false only after a fault has been recorded, and *error_ is the first one
    // recorded.
    if (!parse_all(root)) return tl::unexpected(*error_);
    return root;
  }

 private:
  // One open group, or (at the bottom) the pattern itself.
  struct Level {
    // This is false only for the bottom level, which parse_all pushes for the pattern as a whole.
    bool is_group = false;
    std::size_t open = 0;     // index of the `(`
    // These are the items before the `(`. pop_group puts them back with the finished group
    // appended.
    std::vector<Node> prior;  // the concatenation the group stands in
    Node group;               // the group, its content not yet set
    // The x mode in force outside the group. It is restored at `)`, so an `(?x)` inside a group
    // ends with that group.
    bool saved_ws = false;
    // This is set at the first `|`. branches then collects each finished branch, and the last
    // branch is added when the group or pattern closes.
    bool alternation = false;
    std::vector<Node> branches;
  };

  // An open bracket, or an operator waiting for its right-hand side.
  struct ClassFrame {
    // Either a pending `&&`, `--` or `~~` with its left operand in lhs, or, when false, an open
    // bracket.
    bool is_op = false;
    // This is the union outside the bracket. pop_class restores it and appends the closed bracket.
    std::vector<ClassNode> parent_items;  // open bracket: the union it stands in
    bool negated = false;
    // Byte offset of this frame's `[`.
    std::size_t offset = 0;
    ast::SetOp op = ast::SetOp::Intersection;
    ClassNode lhs;
  };

  // The members read so far of the innermost bracket, or of the current operand of a set operator.
  struct Union {
    std::vector<ClassNode> items;
    // Where the union began. It becomes the offset of an empty item such as the right-hand side of
    // `[a&&]`.
    std::size_t offset = 0;  // byte offset
  };

  // --- input -------------------------------------------------------------

  bool eof() const { return pos_ >= chars_.size(); }
  // At the end this reads as 0. Loops that stop on a given character also test eof() or bump(), so
  // a NUL in the pattern is never taken for the end.
  char32_t cur() const { return eof() ? 0 : chars_[pos_]; }
  // The index is clamped, so spans like pos_ + 3 near the end still name the pattern's last byte
  // offset.
  std::size_t byte_at(std::size_t index) const { return offsets_[std::min(index, chars_.size())]; }
  std::size_t here() const { return byte_at(pos_); }

  // Returns whether a character remains after moving. So `if (!bump())` means the pattern ended
  // right after the current character.
  bool bump() {
    if (!eof()) ++pos_;
    return !eof();
  }

  // The raw next character, with no x-mode skipping. parse_class uses it so that `& &` is no
  // operator.
  std::optional<char32_t> peek() const {
    if (pos_ + 1 >= chars_.size()) return std::nullopt;
    return chars_[pos_ + 1];
  }

  // Advances only on a full match. at() makes the same test without moving.
  bool bump_if(std::u32string_view s) {
    if (pos_ + s.size() > chars_.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (chars_[pos_ + i] != s[i]) return false;
    }
    pos_ += s.size();
    return true;
  }

  bool at(std::u32string_view s) const {
    if (pos_ + s.size() > chars_.size()) return false;
    return std::equal(s.begin(), s.end(), chars_.begin() + static_cast<std::ptrdiff_t>(pos_));
  }

  // In x mode: skips White_Space and `#` comments (up to and with the `\n`).
  void bump_space() {
    if (!ignore_ws_) return;
    while (!eof()) {
      if (utf8::is_white_space(cur())) {
        bump();
      } else if (cur() == '#') {
        bump();
        while (!eof()) {
          const char32_t c = cur();
          bump();
          if (c == '\n') break;
        }
      } else {
        break;
      }
    }
  }

  // False means the end was reached. Callers turn that into the error for whatever construct was
  // left open.
  bool bump_and_bump_space() {
    if (!bump()) return false;
    bump_space();
    return !eof();
  }

  // The next character after the current one, past white space in x mode.
  std::optional<char32_t> peek_space() const {
    // Mirrors bump_space, starting one past the current character and without moving pos_.
    // parse_class_range uses it to see what follows a `-`.
    if (!ignore_ws_) return peek();
    std::size_t p = pos_ + 1;
    while (p < chars_.size()) {
      if (utf8::is_white_space(chars_[p])) {
        ++p;
      } else if (chars_[p] == '#') {
        while (p < chars_.size() && chars_[p] != '\n') ++p;
        if (p < chars_.size()) ++p;
      } else {
        break;
      }
    }
    if (p >= chars_.size()) return std::nullopt;
    return chars_[p];
  }

  // --- errors ------------------------------------------------------------

  // Records the first fault, with the pattern bytes [begin, end) as its
  // fragment (cut to kFragmentMax at a character boundary).
  bool fail_bytes(Error code, std::size_t begin, std::size_t end) {
    // Only the first fault is kept. Later calls still return false but cannot replace the cause
    // while callers unwind.
    if (error_) return false;
    // The end is clamped to lie neither before begin nor past the pattern. begin == end gives an
    // empty fragment.
    end = std::min(std::max(begin, end), pattern_.size());
    // For example, a 40-byte span is cut to 32 bytes. If byte 32 falls inside a multibyte
    // character, the cut steps back to that character's first byte.
    if (end - begin > kFragmentMax) {
      end = begin + kFragmentMax;
      while (end > begin && !utf8::is_boundary(pattern_, end)) --end;
    }
    error_ = CompileError{code, begin, std::string(pattern_.substr(begin, end - begin)), {}};
    return false;
  }

  // The same, with character indices.
  bool fail(Error code, std::size_t from, std::size_t to) { return fail_bytes(code, byte_at(from), byte_at(to)); }

  // A fault at one point, with an empty fragment.
  bool fail_at_byte(Error code, std::size_t byte_offset) { return fail_bytes(code, byte_offset, byte_offset); }

  // The height of each built node is checked here. Anything taller than limit_ is NestTooDeep at
  // that node's offset.
  bool check_height(unsigned height, std::size_t byte_offset) {
    if (height > limit_) return fail_at_byte(Error::NestTooDeep, byte_offset);
    return true;
  }

  // --- tree building -----------------------------------------------------

  bool make_concat(std::vector<Node> items, std::size_t byte_offset, Node& out) {
    // An empty list, as in `()` or `a|`, becomes an Empty node at byte_offset. A single item is
    // returned unwrapped, so height grows only for a real concatenation.
    if (items.empty()) {
      out = Node{};
      out.offset = byte_offset;
      return true;
    }
    if (items.size() == 1) {
      out = std::move(items[0]);
      return true;
    }
    unsigned h = 0;
    for (const Node& n : items) h = std::max(h, n.height);
    out = Node{};
    out.kind = Node::Kind::Concat;
    out.offset = items[0].offset;
    // One more than the tallest child: children of heights 2 and 0 give 3.
    out.height = h + 1;
    out.children = std::move(items);
    return check_height(out.height, out.offset);
  }

  // Always called with at least one branch, because parse_all and pop_group add the final branch
  // first. A lone branch is passed through unwrapped.
  bool make_alternation(std::vector<Node> branches, Node& out) {
    if (branches.size() == 1) {
      out = std::move(branches[0]);
      return true;
    }
    unsigned h = 0;
    for (const Node& n : branches) h = std::max(h, n.height);
    out = Node{};
    out.kind = Node::Kind::Alternation;
    out.offset = branches[0].offset;
    out.height = h + 1;
    out.children = std::move(branches);
    return check_height(out.height, out.offset);
  }

  // --- the main loop -----------------------------------------------------

  bool parse_all(Node& out) {
    // The bottom level stands for the whole pattern and is never popped.
    levels_.push_back(Level{});
    std::vector<Node> concat;
    // Each pass skips x-mode space, then acts on one character. concat is the current branch's
    // list of items; push_group and pop_group swap it with the enclosing one.
    for (;;) {
      bump_space();
      if (eof()) break;
      switch (cur()) {
        case '(':
          if (!push_group(concat)) return false;
          break;
        case ')':
          if (!pop_group(concat)) return false;
          break;
        case '|':
          push_alternate(concat);
          break;
        case '[': {
          Node n;
          if (!parse_class(n)) return false;
          concat.push_back(std::move(n));
          break;
        }
        case '?':
        case '*':
        case '+':
          if (!repeat_uncounted(concat)) return false;
          break;
        case '{':
          if (!repeat_counted(concat)) return false;
          break;
        default: {
          Node n;
          if (!parse_primitive(n)) return false;
          concat.push_back(std::move(n));
        }
      }
    }
    // Any level above the bottom is an unclosed group. levels_.back() is the innermost one, so
    // `((a)` is reported at its first `(`.
    if (levels_.size() > 1) return fail(Error::MissingParen, levels_.back().open, levels_.back().open + 1);
    Level& bottom = levels_.back();
    // With no `|` the whole pattern is one concatenation. Its end offset is used only when the
    // pattern is empty.
    if (!bottom.alternation) return make_concat(std::move(concat), pattern_.size(), out);
    Node last;
    if (!make_concat(std::move(concat), pattern_.size(), last)) return false;
    bottom.branches.push_back(std::move(last));
    return make_alternation(std::move(bottom.branches), out);
  }

  // --- groups and flags --------------------------------------------------

  bool open_level(std::vector<Node>& concat, std::size_t open, Node group) {
    // The current branch moves into level.prior, so the group's content starts from an empty list.
    Level level;
    level.is_group = true;
    level.open = open;
    level.prior = std::move(concat);
    level.group = std::move(group);
    // Taken before push_group applies any x flag of the group, so it holds the outer setting.
    level.saved_ws = ignore_ws_;
    concat.clear();
    levels_.push_back(std::move(level));
    // Every open group is a level of its own: refuse early, before a
    // pathological pattern makes the stacks grow.
    if (levels_.size() - 1 > limit_) return fail_at_byte(Error::NestTooDeep, byte_at(open));
    return true;
  }

  // After "(?": PCRE constructs that the dialect does not have.
  bool is_pcre_group_syntax() const {
    // Looks at the character after `(?`. Forms such as `(?>`, `(?|`, `(?1)` and `(?-1)` are
    // refused as Unsupported. `(?-i)` passes because a letter follows the `-`.
    const char32_t c = cur();
    const std::optional<char32_t> next = peek();
    if (c == '>' || c == '|' || c == '#' || c == '(' || c == '&' || c == '+' || c == '\'') return true;
    if (c >= '0' && c <= '9') return true;
    if (c == 'P' && next && (*next == '=' || *next == '>')) return true;
    if (c == '-' && next && *next >= '0' && *next <= '9') return true;
    return false;
  }

  bool push_group(std::vector<Node>& concat) {
    // The character index of the `(`. Fragments of group faults start here.
    const std::size_t open = pos_;
    bump();
    // In x mode space may come between `(` and `?`, so `( ?i)` is still a flag group.
    bump_space();
    // Lookarounds are refused, with the fragment covering `(?=` or `(?<=` and similar.
    if (at(U"?=") || at(U"?!")) return fail(Error::Unsupported, open, pos_ + 2);
    if (at(U"?<=") || at(U"?<!")) return fail(Error::Unsupported, open, pos_ + 3);
    Node group;
    group.kind = Node::Kind::Group;
    group.offset = byte_at(open);
    // The name is only checked and recorded against duplicates. The group node built here gets
    // nothing from it.
    if (bump_if(U"?P<") || bump_if(U"?<")) {
      if (!parse_group_name()) return false;
      return open_level(concat, open, std::move(group));
    }
    // Either `(?flags)` or `(?flags:...)`; `(?:...)` is the case with no flags.
    if (bump_if(U"?")) {
      if (eof()) return fail(Error::MissingParen, open, pos_);
      if (is_pcre_group_syntax()) return fail(Error::Unsupported, open, pos_ + 1);
      std::vector<ast::FlagChange> flags;
      if (!parse_flags(flags, open)) return false;
      // parse_flags returns true only when it stopped at `:` or `)`, so end is one of those two.
      const char32_t end = cur();
      bump();
      // `(?i)` becomes a SetFlags item in the current branch. An x change takes effect at once and
      // lasts until the enclosing group's `)` restores saved_ws.
      if (end == ')') {
        // `(?)` has nothing to set.
        if (flags.empty()) return fail(Error::BadFlag, open, pos_);
        Node set;
        set.kind = Node::Kind::SetFlags;
        set.offset = byte_at(open);
        for (const auto& f : flags) {
          if (f.flag == ast::Flag::IgnoreWhitespace) ignore_ws_ = f.on;
        }
        set.flags = std::move(flags);
        concat.push_back(std::move(set));
        return true;
      }
      // For `(?x:...)` the new x setting is applied only after open_level, so saved_ws keeps the
      // outer value for `)` to restore.
      bool ws = ignore_ws_;
      for (const auto& f : flags) {
        if (f.flag == ast::Flag::IgnoreWhitespace) ws = f.on;
      }
      group.flags = std::move(flags);
      if (!open_level(concat, open, std::move(group))) return false;
      ignore_ws_ = ws;
      return true;
    }
    return open_level(concat, open, std::move(group));
  }

  // Reads letters up to `:` or `)`. One `-` is allowed, and letters after it turn flags off. A
  // flag may appear only once across both sides, so `(?i-i)` is refused, and so is a trailing `-`
  // as in `(?i-)` or `(?-)`.
  bool parse_flags(std::vector<ast::FlagChange>& flags, std::size_t open) {
    bool negation = false;
    bool last_was_negation = false;
    while (cur() != ':' && cur() != ')') {
      if (cur() == '-') {
        if (negation) return fail(Error::BadFlag, pos_, pos_ + 1);
        negation = true;
        last_was_negation = true;
      } else {
        ast::Flag flag;
        switch (cur()) {
          case 'i': flag = ast::Flag::CaseInsensitive; break;
          case 'm': flag = ast::Flag::MultiLine; break;
          case 's': flag = ast::Flag::DotMatchesNewLine; break;
          case 'R': flag = ast::Flag::Crlf; break;
          case 'U': flag = ast::Flag::SwapGreed; break;
          case 'u': flag = ast::Flag::Unicode; break;
          case 'x': flag = ast::Flag::IgnoreWhitespace; break;
          default: return fail(Error::BadFlag, pos_, pos_ + 1);
        }
        for (const auto& f : flags) {
          if (f.flag == flag) return fail(Error::BadFlag, pos_, pos_ + 1);
        }
        flags.push_back({flag, !negation});
        last_was_negation = false;
      }
      // Reaching the end inside the flags is reported at the group's `(`.
      if (!bump()) return fail(Error::MissingParen, open, pos_);
    }
    if (last_was_negation) return fail(Error::BadFlag, open, pos_);
    return true;
  }

  // Reads up to `>`. Each character passes is_capture_char first, so the narrowing to char below
  // loses nothing.
  bool parse_group_name() {
    const std::size_t start = pos_;
    if (eof()) return fail(Error::MissingParen, start, pos_);
    while (cur() != '>') {
      if (!is_capture_char(cur(), pos_ == start)) return fail(Error::BadGroupName, start, pos_ + 1);
      // At the end the loop stops, and the eof check below reports BadGroupName.
      if (!bump()) break;
    }
    if (eof()) return fail(Error::BadGroupName, start, pos_);
    std::string name;
    for (std::size_t i = start; i < pos_; ++i) name.push_back(static_cast<char>(chars_[i]));
    bump();
    // `(?<>x)` has an empty name.
    if (name.empty()) return fail(Error::BadGroupName, start, pos_);
    // Names are unique across the whole pattern, whatever the nesting: `(?<a>x)(?<a>y)` is
    // refused.
    if (std::find(names_.begin(), names_.end(), name) != names_.end()) {
      return fail(Error::BadGroupName, start, pos_);
    }
    names_.push_back(std::move(name));
    return true;
  }

  // A `)` with no open group is UnexpectedParen. Otherwise x mode is restored, the group's content
  // is built from the current branch (and the earlier branches if there was a `|`), and the group
  // is appended to the enclosing branch.
  bool pop_group(std::vector<Node>& concat) {
    if (levels_.size() == 1) return fail(Error::UnexpectedParen, pos_, pos_ + 1);
    Level level = std::move(levels_.back());
    levels_.pop_back();
    ignore_ws_ = level.saved_ws;
    Node content;
    if (level.alternation) {
      Node last;
      // here() is the `)`, which becomes the offset of an empty last branch as in `(a|)`.
      if (!make_concat(std::move(concat), here(), last)) return false;
      level.branches.push_back(std::move(last));
      if (!make_alternation(std::move(level.branches), content)) return false;
    } else if (!make_concat(std::move(concat), here(), content)) {
      return false;
    }
    bump();
    Node group = std::move(level.group);
    // The group is one level taller than its content and is checked like any other node.
    group.height = content.height + 1;
    group.children.push_back(std::move(content));
    if (!check_height(group.height, group.offset)) return false;
    concat = std::move(level.prior);
    concat.push_back(std::move(group));
    return true;
  }

  // An empty branch, as in `a||b`, becomes an Empty node at its `|`.
  void push_alternate(std::vector<Node>& concat) {
    Level& level = levels_.back();
    Node branch;
    // A concatenation's height was checked when it was made; this cannot fail.
    make_concat(std::move(concat), here(), branch);
    level.branches.push_back(std::move(branch));
    level.alternation = true;
    concat.clear();
    bump();
  }

  // --- repetition ----------------------------------------------------------

  static bool is_repeatable(const std::vector<Node>& concat) {
    return !concat.empty() && concat.back().kind != Node::Kind::Empty &&
           concat.back().kind != Node::Kind::SetFlags;
  }

  // Replaces the last item in place with a Repetition holding it, so `ab*` repeats only `b`. The
  // node's offset is the operator's byte offset.
  bool wrap_repetition(std::vector<Node>& concat, std::size_t op_byte, std::uint32_t min, std::uint32_t max,
                       bool bounded, bool greedy) {
    Node rep;
    rep.kind = Node::Kind::Repetition;
    rep.offset = op_byte;
    rep.min = min;
    rep.max = max;
    rep.bounded = bounded;
    rep.greedy = greedy;
    // Repeats nest: `a**` is a Repetition inside a Repetition, each one level taller.
    rep.height = concat.back().height + 1;
    rep.children.push_back(std::move(concat.back()));
    concat.back() = std::move(rep);
    return check_height(concat.back().height, op_byte);
  }

  bool repeat_uncounted(std::vector<Node>& concat) {
    const std::size_t start = pos_;
    if (!is_repeatable(concat)) return fail(Error::RepeatArgument, pos_, pos_ + 1);
    const char32_t op = cur();
    bump();
    bool greedy = true;
    // The lazy `?` must follow at once, even in x mode: `a* ?` is `(a*)?`.
    if (!eof() && cur() == '?') {
      greedy = false;
      bump();
    }
    switch (op) {
      // `?` is {0,1}, `*` is {0,} and `+` is {1,}. For the unbounded forms max stays 0 and bounded
      // is false.
      case '?': return wrap_repetition(concat, byte_at(start), 0, 1, true, greedy);
      case '*': return wrap_repetition(concat, byte_at(start), 0, 0, false, greedy);
      default: return wrap_repetition(concat, byte_at(start), 1, 0, false, greedy);
    }
  }

  // A count: blanks around the digits are allowed in any mode; inside the
  // digits only in x mode (`(?x)a{1 0}` is `a{10}`).
  bool parse_decimal(std::uint32_t& value, std::size_t start) {
    while (!eof() && utf8::is_white_space(cur())) bump();
    // Collected in 64 bits and saturated at 2^33, above UINT32_MAX. A long run of digits such as
    // `a{99999999999}` is therefore BadRepeat rather than a wrapped count.
    std::uint64_t v = 0;
    bool any = false;
    while (!eof() && cur() >= '0' && cur() <= '9') {
      v = std::min<std::uint64_t>(v * 10 + (cur() - '0'), std::uint64_t{1} << 33);
      any = true;
      bump_and_bump_space();
    }
    while (!eof() && utf8::is_white_space(cur())) bump_and_bump_space();
    // No digits, as in `a{,5}` or `a{x}`, is also BadRepeat.
    if (!any || v > UINT32_MAX) return fail(Error::BadRepeat, start, pos_);
    value = static_cast<std::uint32_t>(v);
    return true;
  }

  // Handles `{n}`, `{n,}` and `{n,m}`, each optionally followed by a lazy `?`.
  bool repeat_counted(std::vector<Node>& concat) {
    const std::size_t start = pos_;
    if (!is_repeatable(concat)) return fail(Error::RepeatArgument, pos_, pos_ + 1);
    // A `{` at the end of the pattern.
    if (!bump_and_bump_space()) return fail(Error::BadRepeat, start, pos_);
    std::uint32_t min = 0;
    if (!parse_decimal(min, start)) return false;
    // `{n}` is bounded with min == max.
    std::uint32_t max = min;
    bool bounded = true;
    if (eof()) return fail(Error::BadRepeat, start, pos_);
    if (cur() == ',') {
      // `{n,` at the end of the pattern.
      if (!bump_and_bump_space()) return fail(Error::BadRepeat, start, pos_);
      if (cur() != '}') {
        if (!parse_decimal(max, start)) return false;
      } else {
        // `{n,}`: max keeps min's value, but since bounded is false it is not used.
        bounded = false;
      }
    }
    if (eof() || cur() != '}') return fail(Error::BadRepeat, start, pos_);
    bool greedy = true;
    // Unlike after `*`, x-mode space is skipped between `}` and `?`, so `(?x)a{2} ?` is lazy.
    if (bump_and_bump_space() && cur() == '?') {
      greedy = false;
      bump();
    }
    // `{3,2}` is refused. This is checked before the size, so `{70000,1}` is BadRepeat.
    if (bounded && min > max) return fail(Error::BadRepeat, start, pos_);
    // For example, `{65536}` or `{1,65536}`.
    if (min > kMaxCount || (bounded && max > kMaxCount)) return fail(Error::RepeatTooLarge, start, pos_);
    return wrap_repetition(concat, byte_at(start), min, max, bounded, greedy);
  }

  // --- primitives ------------------------------------------------------------

  bool parse_primitive(Node& out) {
    out = Node{};
    out.offset = here();
    switch (cur()) {
      case '\\':
        return parse_escape(out);
      case '.':
        out.kind = Node::Kind::Dot;
        break;
      case '^':
        out.kind = Node::Kind::Assertion;
        out.assertion = ast::Assertion::StartLine;
        break;
      case '$':
        out.kind = Node::Kind::Assertion;
        out.assertion = ast::Assertion::EndLine;
        break;
      default:
        out.kind = Node::Kind::Literal;
        out.c = cur();
    }
    // Escapes returned above and consumed their own characters; every other case here is exactly
    // one character.
    bump();
    return true;
  }

  static Node literal(char32_t c, std::size_t byte_offset) {
    Node n;
    n.kind = Node::Kind::Literal;
    n.c = c;
    n.offset = byte_offset;
    return n;
  }

  static Node assertion(ast::Assertion a, std::size_t byte_offset) {
    Node n;
    n.kind = Node::Kind::Assertion;
    n.assertion = a;
    n.offset = byte_offset;
    return n;
  }

  // start is the index of the backslash, so every fault's fragment begins there.
  bool parse_escape(Node& out) {
    const std::size_t start = pos_;
    const std::size_t start_byte = here();
    // A backslash that ends the pattern.
    if (!bump()) return fail(Error::TrailingBackslash, start, pos_);
    const char32_t c = cur();
    // `\1` and `\0` are refused. A NUL has to be written as `\x00`.
    if (c >= '0' && c <= '9') return fail(Error::Unsupported, start, pos_ + 1);  // octal or back-reference
    switch (c) {
      case 'x':
      case 'u':
      case 'U':
        return parse_hex(out, start);
      case 'p':
      case 'P':
        return parse_property(out, start);
      case 'd':
      case 's':
      case 'w':
      case 'D':
      case 'S':
      case 'W':
        out = Node{};
        out.kind = Node::Kind::Perl;
        out.offset = start_byte;
        // d, s and w name the Perl classes, and their upper-case forms set negated.
        out.perl = (c == 'd' || c == 'D') ? ast::Perl::Digit : (c == 's' || c == 'S') ? ast::Perl::Space : ast::Perl::Word;
        out.negated = c == 'D' || c == 'S' || c == 'W';
        bump();
        return true;
      default:
        break;
    }
    // The escape letter is consumed before the remaining cases, so fault fragments cover both
    // characters.
    bump();
    // Any ASCII punctuation (and the space) may be escaped; `<` and `>` are
    // the word-start and word-end assertions.
    if (c < 0x80 && !is_ascii_alnum(c) && c != '<' && c != '>') {
      out = literal(c, start_byte);
      return true;
    }
    switch (c) {
      case 'a': out = literal(0x07, start_byte); return true;
      case 'f': out = literal(0x0C, start_byte); return true;
      case 't': out = literal('\t', start_byte); return true;
      case 'n': out = literal('\n', start_byte); return true;
      case 'r': out = literal('\r', start_byte); return true;
      case 'v': out = literal(0x0B, start_byte); return true;
      case 'A': out = assertion(ast::Assertion::StartText, start_byte); return true;
      case 'z': out = assertion(ast::Assertion::EndText, start_byte); return true;
      case 'B': out = assertion(ast::Assertion::NotWordBoundary, start_byte); return true;
      case '<': out = assertion(ast::Assertion::WordStart, start_byte); return true;
      case '>': out = assertion(ast::Assertion::WordEnd, start_byte); return true;
      case 'b': return parse_word_boundary(out, start);
      default: break;
    }
    // Letters in this list are Unsupported, while any other unknown escape, such as `\q`, is
    // BadEscape.
    static constexpr std::u32string_view kPcreOnly = U"CEGHKNQRVXZceghko";
    if (kPcreOnly.find(c) != std::u32string_view::npos) return fail(Error::Unsupported, start, pos_);
    return fail(Error::BadEscape, start, pos_);
  }

  // After `\b`: `\b{start}` and kin; a `{` not followed by a letter or `-`
  // starts a counted repetition of `\b` instead.
  bool parse_word_boundary(Node& out, std::size_t start) {
    // `\b` stays a plain word boundary unless a name in braces follows.
    out = assertion(ast::Assertion::WordBoundary, byte_at(start));
    if (eof() || cur() != '{') return true;
    const std::size_t brace = pos_;
    // `\b{` at the end of the pattern.
    if (!bump_and_bump_space()) return fail(Error::BadEscape, start, pos_);
    if (!is_word_boundary_name_char(cur())) {
      // Rewinding to the `{` lets parse_all read it as a counted repetition, so `\b{2}` is `\b`
      // repeated twice.
      pos_ = brace;
      return true;
    }
    std::u32string name;
    // Read with x-mode skipping, so `(?x)\b{ start }` is accepted, while `start half` would join
    // into an unknown name.
    while (!eof() && is_word_boundary_name_char(cur())) {
      name.push_back(cur());
      bump_and_bump_space();
    }
    if (eof() || cur() != '}') return fail(Error::BadEscape, start, pos_);
    bump();
    if (name == U"start") {
      out.assertion = ast::Assertion::WordStart;
    } else if (name == U"end") {
      out.assertion = ast::Assertion::WordEnd;
    } else if (name == U"start-half") {
      out.assertion = ast::Assertion::WordStartHalf;
    } else if (name == U"end-half") {
      out.assertion = ast::Assertion::WordEndHalf;
    } else {
      // An unknown name such as `\b{begin}`.
      return fail(Error::BadEscape, start, pos_);
    }
    return true;
  }

  bool parse_hex(Node& out, std::size_t start) {
    const char32_t kind = cur();
    const int digits = kind == 'x' ? 2 : kind == 'u' ? 4 : 8;
    if (!bump_and_bump_space()) return fail(Error::BadHexEscape, start, pos_);
    std::uint32_t v = 0;
    const auto add_digit = [&v](char32_t d) {
      // Saturate above the last scalar value: the escape is refused anyway.
      v = std::min<std::uint32_t>(v * 16 + hex_value(d), 0x110000);
    };
    // `\x{}` and an unterminated `\x{41` are both refused.
    if (cur() == '{') {
      bool any = false;
      while (bump_and_bump_space() && cur() != '}') {
        if (!is_hex(cur())) return fail(Error::BadHexEscape, start, pos_ + 1);
        add_digit(cur());
        any = true;
      }
      if (eof() || !any) return fail(Error::BadHexEscape, start, pos_ + 1);
      bump();
    } else {
      // `\x4z` fails at the `z`, the fragment running through the bad character.
      for (int i = 0; i < digits; ++i) {
        if (i > 0 && !bump_and_bump_space()) return fail(Error::BadHexEscape, start, pos_);
        if (!is_hex(cur())) return fail(Error::BadHexEscape, start, pos_ + 1);
        add_digit(cur());
      }
      // Moves past the last digit, and any x-mode space after it.
      bump_and_bump_space();
    }
    if (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return fail(Error::BadHexEscape, start, pos_);
    out = literal(v, byte_at(start));
    return true;
  }

  // Either `\p{...}` or a one-character form like `\pL`; `\P` starts out negated. The name and
  // value are taken as written and are not checked here.
  bool parse_property(Node& out, std::size_t start) {
    out = Node{};
    out.kind = Node::Kind::Property;
    out.offset = byte_at(start);
    out.query = std::make_unique<ast::PropertyQuery>();
    ast::PropertyQuery& query = *out.query;
    query.negated = cur() == 'P';
    if (!bump_and_bump_space()) return fail(Error::BadEscape, start, pos_);
    std::string text;
    if (cur() == '{') {
      while (bump_and_bump_space() && cur() != '}') utf8::append(text, cur());
      if (eof()) return fail(Error::BadEscape, start, pos_);
      bump();
      // `!=` flips negation, so `\P{sc!=Greek}` ends up not negated. Otherwise the split is at the
      // first `:`, then the first `=`, so `\p{a=b:c}` has name `a=b` and value `c`.
      std::size_t at = text.find("!=");
      std::size_t skip = 2;
      if (at != std::string::npos) {
        query.negated = !query.negated;
      } else if ((at = text.find(':')) != std::string::npos || (at = text.find('=')) != std::string::npos) {
        skip = 1;
      }
      if (at != std::string::npos) {
        query.has_value = true;
        query.name = text.substr(0, at);
        query.value = text.substr(at + skip);
      } else {
        query.name = std::move(text);
      }
      return true;
    }
    // The short form takes one code point, and a backslash there is refused.
    if (cur() == '\\') return fail(Error::BadEscape, start, pos_ + 1);
    utf8::append(text, cur());
    query.name = std::move(text);
    bump_and_bump_space();
    return true;
  }

  // --- classes -----------------------------------------------------------

  // A class left open is reported at its outermost `[`.
  bool unclosed_class() { return fail(Error::MissingBracket, class_open_, class_open_ + 1); }

  // Each bracket's members collect in u, and a nested `[` pushes a frame holding the outer union.
  // Operators fold left to right: `[a&&b--c]` is `(a&&b)--c`, because push_class_op joins the
  // pending operator before pushing its own.
  bool parse_class(Node& out) {
    // Set only here, so nested brackets keep the outermost `[` for unclosed_class.
    class_open_ = pos_;
    std::vector<ClassFrame> stack;
    Union u;
    if (!push_class_open(stack, u)) return false;
    for (;;) {
      bump_space();
      if (eof()) return unclosed_class();
      const char32_t c = cur();
      const std::optional<char32_t> next = peek();
      if (c == '[') {
        ClassNode posix;
        // On failure try_posix has restored pos_, so the `[` opens a nested bracket instead.
        if (try_posix(posix)) {
          u.items.push_back(std::move(posix));
          continue;
        }
        if (!push_class_open(stack, u)) return false;
      } else if (c == ']') {
        bool done = false;
        ClassNode result;
        if (!pop_class(stack, u, done, result)) return false;
        if (done) {
          out = Node{};
          out.kind = Node::Kind::Class;
          out.offset = result.offset;
          out.height = result.height;
          out.cls = std::make_unique<ClassNode>(std::move(result));
          return true;
        }
      } else if ((c == '&' || c == '-' || c == '~') && next && *next == c) {
        bump();
        bump();
        const ast::SetOp op = c == '&'   ? ast::SetOp::Intersection
                              : c == '-' ? ast::SetOp::Difference
                                         : ast::SetOp::SymmetricDifference;
        if (!push_class_op(stack, u, op)) return false;
      } else {
        ClassNode item;
        if (!parse_class_range(item)) return false;
        u.items.push_back(std::move(item));
      }
    }
  }

  static ClassNode class_literal(char32_t c, std::size_t byte_offset) {
    ClassNode n;
    n.kind = ClassNode::Kind::Literal;
    n.lo = n.hi = c;
    n.offset = byte_offset;
    return n;
  }

  // At `[`: the start of a bracket, where `^`, then any `-`, then a `]` as
  // the first member are literal parts of it.
  bool push_class_open(std::vector<ClassFrame>& stack, Union& u) {
    // For example, `[]a]` holds `]` and `a`, `[-]` holds `-`, and `[--a]` holds two `-` and `a`. A
    // `]` after leading `-` closes the bracket, and `[]` at the end is an unclosed class.
    const std::size_t start = pos_;
    if (!bump_and_bump_space()) return unclosed_class();
    bool negated = false;
    if (cur() == '^') {
      negated = true;
      if (!bump_and_bump_space()) return unclosed_class();
    }
    Union nested;
    // The offset of the first member, used if the bracket ends up empty.
    nested.offset = here();
    while (cur() == '-') {
      nested.items.push_back(class_literal('-', here()));
      if (!bump_and_bump_space()) return unclosed_class();
    }
    if (nested.items.empty() && cur() == ']') {
      nested.items.push_back(class_literal(']', here()));
      if (!bump_and_bump_space()) return unclosed_class();
    }
    ClassFrame frame;
    frame.parent_items = std::move(u.items);
    frame.negated = negated;
    frame.offset = byte_at(start);
    stack.push_back(std::move(frame));
    u = std::move(nested);
    // Only open brackets count toward the nesting limit; operator frames do not.
    const auto opens = std::count_if(stack.begin(), stack.end(), [](const ClassFrame& f) { return !f.is_op; });
    if (static_cast<unsigned>(opens) > limit_) return fail_at_byte(Error::NestTooDeep, byte_at(start));
    return true;
  }

  // An empty union gives an empty item at its offset. A single member is passed through unwrapped.
  bool union_into_item(Union&& u, ClassNode& out) {
    if (u.items.empty()) {
      out = ClassNode{};
      out.offset = u.offset;
      return true;
    }
    if (u.items.size() == 1) {
      out = std::move(u.items[0]);
      return true;
    }
    unsigned h = 0;
    for (const ClassNode& n : u.items) h = std::max(h, n.height);
    out = ClassNode{};
    out.kind = ClassNode::Kind::Union;
    out.offset = u.items[0].offset;
    out.height = h + 1;
    out.children = std::move(u.items);
    return check_height(out.height, out.offset);
  }

  // Joins `rhs` to a pending operator, if one waits.
  bool pop_class_op(std::vector<ClassFrame>& stack, ClassNode rhs, ClassNode& out) {
    // With no pending operator on top, rhs is returned as it is.
    if (stack.empty() || !stack.back().is_op) {
      out = std::move(rhs);
      return true;
    }
    ClassFrame frame = std::move(stack.back());
    stack.pop_back();
    out = ClassNode{};
    out.kind = ClassNode::Kind::BinaryOp;
    out.op = frame.op;
    out.offset = frame.lhs.offset;
    out.height = std::max(frame.lhs.height, rhs.height) + 1;
    out.children.push_back(std::move(frame.lhs));
    out.children.push_back(std::move(rhs));
    return check_height(out.height, out.offset);
  }

  // The union so far first absorbs any pending operator, which makes chains left-associative. A
  // new union then starts after the operator.
  bool push_class_op(std::vector<ClassFrame>& stack, Union& u, ast::SetOp op) {
    ClassNode item;
    if (!union_into_item(std::move(u), item)) return false;
    ClassNode lhs;
    if (!pop_class_op(stack, std::move(item), lhs)) return false;
    ClassFrame frame;
    frame.is_op = true;
    frame.op = op;
    frame.lhs = std::move(lhs);
    stack.push_back(std::move(frame));
    u = Union{};
    u.offset = here();
    return true;
  }

  // push_class_op pops a pending operator before pushing its own, so at most one operator frame
  // sits above each bracket. After pop_class_op, back() is therefore always the bracket frame.
  bool pop_class(std::vector<ClassFrame>& stack, Union& u, bool& done, ClassNode& result) {
    ClassNode item;
    if (!union_into_item(std::move(u), item)) return false;
    ClassNode set;
    if (!pop_class_op(stack, std::move(item), set)) return false;
    ClassFrame frame = std::move(stack.back());
    stack.pop_back();
    // Consumes the `]`.
    bump();
    ClassNode bracket;
    bracket.kind = ClassNode::Kind::Bracketed;
    bracket.negated = frame.negated;
    bracket.offset = frame.offset;
    bracket.height = set.height + 1;
    bracket.children.push_back(std::move(set));
    if (!check_height(bracket.height, bracket.offset)) return false;
    // Closing the outermost bracket ends the class.
    if (stack.empty()) {
      done = true;
      result = std::move(bracket);
      return true;
    }
    done = false;
    u = Union{};
    // A nested bracket becomes one member of the union around it.
    u.items = std::move(frame.parent_items);
    u.offset = bracket.offset;
    u.items.push_back(std::move(bracket));
    return true;
  }

  // At a nested `[`: `[:alpha:]` or `[:^alpha:]`; anything else is left to be
  // read as a nested class (so `[[:foo:]]` and `[[.a.]]` are plain classes).
  bool try_posix(ClassNode& out) {
    // `[:` must come at once and `:]` must end the name, with no x-mode skipping. The name may be
    // any characters up to the next `:`.
    const std::size_t start = pos_;
    const auto restore = [this, start] {
      pos_ = start;
      return false;
    };
    if (!bump() || cur() != ':') return restore();
    if (!bump()) return restore();
    bool negated = false;
    if (cur() == '^') {
      negated = true;
      if (!bump()) return restore();
    }
    const std::size_t name_start = pos_;
    while (cur() != ':' && bump()) {
    }
    if (eof()) return restore();
    const std::u32string name(chars_.begin() + static_cast<std::ptrdiff_t>(name_start),
                              chars_.begin() + static_cast<std::ptrdiff_t>(pos_));
    // `[:alpha:x` fails here and is read as a nested class.
    if (!bump_if(U":]")) return restore();
    const auto kind = posix_kind(name);
    if (!kind) return restore();
    out = ClassNode{};
    out.kind = ClassNode::Kind::Posix;
    out.posix = *kind;
    out.negated = negated;
    out.offset = byte_at(start);
    return true;
  }

  // Escapes use the same reader as outside a class, so `[\b]` is read as an assertion and then
  // refused by to_class_item.
  bool parse_class_item(Node& p) {
    if (cur() == '\\') return parse_escape(p);
    p = literal(cur(), here());
    bump();
    return true;
  }

  // Only literals, Perl classes and properties may be class members. Assertions such as `\A` or
  // `\b` are BadClassEscape at the escape's offset.
  bool to_class_item(Node&& p, ClassNode& out) {
    out = ClassNode{};
    out.offset = p.offset;
    switch (p.kind) {
      case Node::Kind::Literal:
        out.kind = ClassNode::Kind::Literal;
        out.lo = out.hi = p.c;
        return true;
      case Node::Kind::Perl:
        out.kind = ClassNode::Kind::Perl;
        out.perl = p.perl;
        out.negated = p.negated;
        return true;
      case Node::Kind::Property:
        out.kind = ClassNode::Kind::Property;
        out.query = std::move(*p.query);
        return true;
      default:
        return fail_at_byte(Error::BadClassEscape, p.offset);
    }
  }

  // `a-z` is a range. In `[a-]` the `-` is left for the next pass and becomes a literal, and in
  // `[a--b]` it starts the difference operator.
  bool parse_class_range(ClassNode& out) {
    Node first;
    if (!parse_class_item(first)) return false;
    bump_space();
    if (eof()) return unclosed_class();
    // A `-` before `]` or before another `-` is no range.
    const std::optional<char32_t> after = peek_space();
    if (cur() != '-' || after == U']' || after == U'-') return to_class_item(std::move(first), out);
    if (!bump_and_bump_space()) return unclosed_class();
    Node last;
    if (!parse_class_item(last)) return false;
    // Both ends must be single characters in order, so `[z-a]` and `[a-\d]` are refused with a
    // fragment from the first end to here.
    if (first.kind != Node::Kind::Literal || last.kind != Node::Kind::Literal || first.c > last.c) {
      return fail_bytes(Error::BadClassRange, first.offset, here());
    }
    out = ClassNode{};
    out.kind = ClassNode::Kind::Range;
    out.lo = first.c;
    out.hi = last.c;
    out.offset = first.offset;
    return true;
  }

  // A view: the caller's pattern must stay alive while the Parser runs, which it does inside
  // parse.
  std::string_view pattern_;
  std::vector<char32_t> chars_;
  std::vector<std::size_t> offsets_;  // byte offset of each character, then the pattern's size
  // A character index into chars_, not a byte offset; byte_at converts it.
  std::size_t pos_ = 0;
  // Changes as x flags are met and is restored at each `)`.
  bool ignore_ws_;
  // Bounds tree height, open groups and open brackets alike.
  unsigned limit_;
  std::optional<CompileError> error_;
  // Every group name seen, kept only to refuse duplicates.
  std::vector<std::string> names_;
  // The bottom level plus one level per open group.
  std::vector<Level> levels_;
  std::size_t class_open_ = 0;
};

}  // namespace

// Each call builds a fresh Parser, so nothing carries over from one pattern to the next.
tl::expected<ast::Node, CompileError> parse(std::string_view pattern, bool ignore_whitespace, unsigned nest_limit) {
  return Parser(pattern, ignore_whitespace, nest_limit).run();
}

}  // namespace zandrelo::regex
