// The text of one WordprocessingML part (the body, a header, the notes,
// the comments) in the plain block form that the export reads back:
//   - a blank line between two blocks, one line feed between two items of
//     a list or two rows of a table;
//   - a heading paragraph (a title or heading style, an outline level) as
//     "# ", "## " or "### " and its text;
//   - a numbered or bulleted paragraph as "- " and its text;
//   - a table row as "| " and its cells joined by " | ", then " |"; the
//     paragraphs of a cell, and of a text box, are joined by one space;
//   - a soft line break as a line feed inside a paragraph (a space inside a
//     heading, an item or a cell, whose text is one line);
//   - empty paragraphs give nothing.
//
// The pieces of a paragraph are joined with nothing between them: Word
// splits a word across runs whenever formatting, spell-checking or an edit
// session touches part of it, and a tax code that came back as
// "RSSMRA80 A01H501U" would escape detection.
//
// The walk is iterative (sibling and parent links, no recursion): the depth
// of the tree is whatever the file says it is. Names are resolved through
// the namespace declarations in force at each element, wherever they stand.
#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <zandrelo/utf8/utf8.hpp>

#include "docx_text.hpp"
#include "error_texts.hpp"

namespace zandrelo::extraction {

namespace {

constexpr std::string_view kTransitionalNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view kStrictNs = "http://purl.oclc.org/ooxml/wordprocessingml/main";

std::pair<std::string_view, std::string_view> split_name(std::string_view name) {
  const std::size_t colon = name.find(':');
  if (colon == std::string_view::npos) return {{}, name};
  return {name.substr(0, colon), name.substr(colon + 1)};
}

// The namespace bindings in force at the element being walked: every
// xmlns and xmlns:p declaration of it and of its open ancestors, the
// innermost last. The WordprocessingML namespace may be declared on the
// root, as most producers do, or on any element below it. A "w" prefix
// bound nowhere is taken for it, as the conventional one.
class Namespaces {
 public:
  // Binds the declarations of `element`; how many, for `unbind`.
  std::size_t bind(const pugi::xml_node& element) {
    std::size_t count = 0;
    for (const pugi::xml_attribute& attribute : element.attributes()) {
      const std::string_view name = attribute.name();
      if (name == "xmlns") {
        bindings_.emplace_back(std::string_view{}, attribute.value());
      } else if (name.substr(0, 6) == "xmlns:") {
        bindings_.emplace_back(name.substr(6), attribute.value());
      } else {
        continue;
      }
      ++count;
    }
    return count;
  }
  void unbind(std::size_t count) { bindings_.resize(bindings_.size() - count); }

  // Whether a name with this prefix lies in the WordprocessingML namespace.
  bool is_main(std::string_view prefix) const {
    for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it) {
      if (it->first == prefix) return it->second == kTransitionalNs || it->second == kStrictNs;
    }
    return prefix == "w";
  }

  // True for an element of the WordprocessingML namespace with this local name.
  bool is(const pugi::xml_node& node, std::string_view local) const {
    if (node.type() != pugi::node_element) return false;
    const auto [prefix, rest] = split_name(node.name());
    return rest == local && is_main(prefix);
  }

  // The value of the element's WordprocessingML attribute of this local name.
  std::optional<std::string_view> attribute(const pugi::xml_node& node, std::string_view local) const {
    for (const pugi::xml_attribute& a : node.attributes()) {
      const auto [prefix, rest] = split_name(a.name());
      if (rest == local && !prefix.empty() && prefix != "xmlns" && is_main(prefix)) return a.value();
    }
    return std::nullopt;
  }

 private:
  std::vector<std::pair<std::string_view, std::string_view>> bindings_;
};

bool is_fallback(const pugi::xml_node& node) {
  // mc:Fallback repeats the content of the mc:Choice before it (a text box
  // as DrawingML and again as VML): reading both would double the text.
  const std::string_view name = node.name();
  return name == "Fallback" || (name.size() > 9 && name.substr(name.size() - 9) == ":Fallback");
}

// The character a w:sym stands for, as UTF-8: its w:char when that names a
// Unicode character. A code of a symbol font's private range (U+F000 to
// U+F0FF, as Word writes Symbol and Wingdings glyphs), or no usable code,
// is still something printed between the words around it: a space.
std::string symbol_text(const Namespaces& w, const pugi::xml_node& sym) {
  const auto code = w.attribute(sym, "char");
  std::uint32_t value = 0;
  bool ok = code && !code->empty() && code->size() <= 6;
  if (ok) {
    for (const char c : *code) {
      const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (digit < 0) {
        ok = false;
        break;
      }
      value = value * 16 + static_cast<std::uint32_t>(digit);
    }
  }
  const bool private_use = value >= 0xE000 && value <= 0xF8FF;
  const bool control = value < 0x20 || (value >= 0x7F && value < 0xA0);
  const bool scalar = value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
  if (!ok || private_use || control || !scalar) return " ";
  std::string out;
  utf8::append(out, static_cast<char32_t>(value));
  return out;
}

// The heading level and list mark of a paragraph, from its properties.
struct ParagraphStyle {
  std::uint8_t heading = 0;  // 1 to 3, 0 for none
  bool list = false;
};

ParagraphStyle paragraph_style(const Namespaces& w, const pugi::xml_node& paragraph, const DocxStyles& styles) {
  ParagraphStyle style;
  for (const pugi::xml_node& props : paragraph.children()) {
    if (!w.is(props, "pPr")) continue;
    for (const pugi::xml_node& p : props.children()) {
      if (w.is(p, "pStyle")) {
        const std::string_view id = w.attribute(p, "val").value_or("");
        style.heading = std::max(style.heading, styles.heading_level(id));
        style.list = style.list || styles.numbered(id);
      } else if (w.is(p, "outlineLvl")) {
        style.heading = std::max(style.heading, outline_heading(w.attribute(p, "val").value_or("")));
      } else if (w.is(p, "numPr")) {
        for (const pugi::xml_node& n : p.children()) {
          if (w.is(n, "numId")) style.list = w.attribute(n, "val").value_or("0") != "0";
        }
      }
    }
    break;  // only the first w:pPr is the paragraph's
  }
  if (style.heading > 0) style.list = false;
  return style;
}

enum class Block : std::uint8_t { None, Paragraph, Heading, Item, Row };

// One open element of the walk: its declarations and what it opened.
struct Open {
  std::size_t bindings;
  bool run;
  enum class Role : std::uint8_t { Other, Paragraph, Row, Cell, Flat } role;
  std::size_t mark;  // Paragraph: where its block began in the text
};

class Walk {
 public:
  Walk(const DocxStyles& styles, bool keep_pieces) : styles_(styles), keep_pieces_(keep_pieces) {}

  // What entering an element adds to the text, and whether its children
  // are walked; `role` says what it opened.
  bool enter(const Namespaces& w, const pugi::xml_node& node, bool in_run, Open::Role& role, std::size_t& mark) {
    role = Open::Role::Other;
    if (node.type() != pugi::node_element) return false;
    if (w.is(node, "t")) {
      for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) add_piece(child);
      }
      return false;
    }
    // Tab stops (w:pPr/w:tabs/w:tab) share the name of the run's tab
    // character: only a run's own children count.
    if (in_run) {
      if (w.is(node, "tab")) {
        out_ += '\t';
        return false;
      }
      if (w.is(node, "br") || w.is(node, "cr")) {
        line_break();
        return false;
      }
      // A hyphen that must not break the line is still a hyphen: without it
      // "Rossi-Bianchi" came out as one word.
      if (w.is(node, "noBreakHyphen")) {
        out_ += "\u2011";
        return false;
      }
      // Only a place where the word may be hyphenated: nothing is printed.
      if (w.is(node, "softHyphen")) return false;
      if (w.is(node, "sym")) {
        out_ += symbol_text(w, node);
        return false;
      }
    }
    if (keep_pieces_) note_revision(w, node);
    // Deleted and moved-away revisions are not the document's current text.
    if (w.is(node, "del") || w.is(node, "moveFrom") || is_fallback(node)) return false;
    // Properties hold no text, and a paragraph mark's own revision lies
    // among them.
    if (w.is(node, "pPr") || w.is(node, "rPr")) {
      if (keep_pieces_) note_property_revisions(w, node);
      return false;
    }
    if (w.is(node, "p")) {
      role = Open::Role::Paragraph;
      mark = open_paragraph(w, node);
    } else if (flat_ == 0 && w.is(node, "tr")) {
      role = Open::Role::Row;
      start_block(Block::Row);
      out_ += "| ";
      cells_ = 0;
    } else if (w.is(node, "tc") || w.is(node, "txbxContent")) {
      // A cell of a row, or a text box, or a cell of a nested table: one
      // line, its paragraphs a space apart.
      role = w.is(node, "tc") && flat_ == 0 ? Open::Role::Cell : Open::Role::Flat;
      if (role == Open::Role::Cell && cells_++ > 0) out_ += " | ";
      if (role == Open::Role::Flat) space_before_more();
      ++flat_;
      flat_start_.push_back(out_.size());
    }
    return true;
  }

  void leave(const Open& open) {
    switch (open.role) {
      case Open::Role::Paragraph:
        close_paragraph(open.mark);
        break;
      case Open::Role::Row:
        out_ += " |";
        last_ = Block::Row;
        break;
      case Open::Role::Cell:
      case Open::Role::Flat:
        --flat_;
        flat_start_.pop_back();
        break;
      case Open::Role::Other:
        break;
    }
  }

  // A table's end: the next row starts another table.
  void end_table() {
    if (flat_ == 0 && last_ == Block::Row) last_ = Block::Paragraph;
  }

  PartText take() { return PartText{std::move(out_), std::move(pieces_), {}}; }

  // The elements a cleaned copy drops whole, and those it unwraps.
  std::vector<pugi::xml_node> dropped;
  std::vector<pugi::xml_node> unwrapped;

 private:
  void note_revision(const Namespaces& w, const pugi::xml_node& node) {
    static constexpr std::string_view kDropped[] = {
        "del", "moveFrom", "commentRangeStart", "commentRangeEnd", "commentReference", "moveFromRangeStart",
        "moveFromRangeEnd", "moveToRangeStart", "moveToRangeEnd", "customXmlInsRangeStart", "customXmlInsRangeEnd",
        "customXmlDelRangeStart", "customXmlDelRangeEnd"};
    for (const std::string_view name : kDropped) {
      if (w.is(node, name)) {
        dropped.push_back(node);
        return;
      }
    }
    if (w.is(node, "ins") || w.is(node, "moveTo")) unwrapped.push_back(node);
  }

  // Inside properties: the record of a formatting change, and the marks of
  // an inserted or deleted paragraph mark.
  void note_property_revisions(const Namespaces& w, const pugi::xml_node& props) {
    std::vector<pugi::xml_node> stack{props};
    while (!stack.empty()) {
      const pugi::xml_node n = stack.back();
      stack.pop_back();
      for (const pugi::xml_node& c : n.children()) {
        if (c.type() != pugi::node_element) continue;
        const std::string_view name = c.name();
        const bool change = name.size() > 6 && name.substr(name.size() - 6) == "Change";
        if (change || w.is(c, "ins") || w.is(c, "del")) {
          dropped.push_back(c);
        } else {
          stack.push_back(c);
        }
      }
    }
  }

  void add_piece(const pugi::xml_node& data) {
    const std::string_view value = data.value();
    const std::size_t at = out_.size();
    if (utf8::is_valid(value)) {
      out_ += value;
    } else {
      out_ += utf8::to_valid_lossy(value);
    }
    if (keep_pieces_ && out_.size() > at) {
      pieces_.push_back({at, out_.size() - at, static_cast<std::size_t>(data.offset_debug()),
                         data.type() == pugi::node_cdata});
    }
  }

  void line_break() {
    if (flat_ > 0 || current_ != Block::Paragraph) {
      out_ += ' ';
    } else if (!out_.empty() && out_.back() != '\n') {
      out_ += '\n';
    }
  }

  // Inside a cell or a text box, a second paragraph follows the first
  // after one space.
  void space_before_more() {
    const std::size_t start = flat_start_.empty() ? paragraph_start_ : flat_start_.back();
    if (out_.size() > start && out_.back() != ' ') out_ += ' ';
  }

  void start_block(Block kind) {
    if (!out_.empty()) out_ += (kind == last_ && (kind == Block::Item || kind == Block::Row)) ? "\n" : "\n\n";
  }

  std::size_t open_paragraph(const Namespaces& w, const pugi::xml_node& node) {
    if (flat_ > 0) {
      space_before_more();
      return out_.size();
    }
    const std::size_t mark = out_.size();
    const ParagraphStyle style = paragraph_style(w, node, styles_);
    current_ = style.heading > 0 ? Block::Heading : style.list ? Block::Item : Block::Paragraph;
    start_block(current_);
    if (style.heading > 0) out_.append(static_cast<std::size_t>(style.heading), '#').append(" ");
    if (current_ == Block::Item) out_ += "- ";
    paragraph_start_ = out_.size();
    return mark;
  }

  void close_paragraph(std::size_t mark) {
    if (flat_ > 0) return;
    // A paragraph with no text (or only spaces) gives no block at all.
    if (utf8::trim(std::string_view(out_).substr(paragraph_start_)).empty()) {
      out_.resize(mark);
      while (!pieces_.empty() && pieces_.back().text_offset >= mark) pieces_.pop_back();
    } else {
      if (current_ == Block::Paragraph && starts_with_item_mark()) join_list(mark);
      last_ = current_;
    }
    current_ = Block::None;
  }

  // A paragraph that begins with a bullet or a dash and a space is a list
  // item typed by hand (as the DOCX export writes its lists): it already
  // carries its mark.
  bool starts_with_item_mark() const {
    const std::string_view text = std::string_view(out_).substr(paragraph_start_);
    return text.substr(0, 4) == "\u2022 " || text.substr(0, 2) == "- ";
  }

  // Turns the paragraph that began at `mark` into an item of the list
  // before it: one line feed apart, not two.
  void join_list(std::size_t mark) {
    current_ = Block::Item;
    if (last_ != Block::Item || out_.compare(mark, 2, "\n\n") != 0) return;
    out_.erase(mark, 1);
    --paragraph_start_;
    for (TextPiece& piece : pieces_) {
      if (piece.text_offset > mark) --piece.text_offset;
    }
  }

  const DocxStyles& styles_;
  bool keep_pieces_;
  std::string out_;
  std::vector<TextPiece> pieces_;
  Block last_ = Block::None;     // the last block written
  Block current_ = Block::None;  // the paragraph being written
  std::size_t paragraph_start_ = 0;
  std::size_t cells_ = 0;
  int flat_ = 0;
  std::vector<std::size_t> flat_start_;
};

}  // namespace

namespace {

// The end of the tag that begins at `open` ("<"), past its ">", quotes
// minded; npos when the XML ends first.
std::size_t tag_end(std::string_view xml, std::size_t open) {
  char quote = 0;
  for (std::size_t i = open; i < xml.size(); ++i) {
    const char c = xml[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

// The byte ranges of an element's start tag and end tag (equal for an
// empty element); found from the deepest last descendant up, without
// recursion.
struct ElementTags {
  XmlRange start;
  XmlRange end;
};

std::optional<ElementTags> element_tags(std::string_view xml, const pugi::xml_node& element) {
  const auto open_of = [](const pugi::xml_node& n) { return static_cast<std::size_t>(n.offset_debug()) - 1; };
  std::vector<pugi::xml_node> chain{element};
  while (true) {
    const pugi::xml_node last = chain.back().type() == pugi::node_element ? chain.back().last_child() : pugi::xml_node();
    if (!last) break;
    chain.push_back(last);
  }
  std::size_t pos = 0;
  std::optional<ElementTags> tags;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const pugi::xml_node& n = *it;
    if (n.type() == pugi::node_pcdata) {
      pos = xml.find('<', static_cast<std::size_t>(n.offset_debug()));
    } else if (n.type() == pugi::node_cdata) {
      pos = xml.find("]]>", static_cast<std::size_t>(n.offset_debug()));
      if (pos != std::string_view::npos) pos += 3;
    } else if (n.type() == pugi::node_element) {
      const std::size_t open = open_of(n);
      const std::size_t start_end = tag_end(xml, open);
      if (start_end == std::string_view::npos) return std::nullopt;
      std::size_t close_begin = start_end;
      std::size_t close_end = start_end;
      if (xml[start_end - 2] != '/') {
        const std::size_t from = n.first_child() ? pos : start_end;
        close_begin = xml.find("</", from);
        if (close_begin == std::string_view::npos) return std::nullopt;
        close_end = tag_end(xml, close_begin);
        if (close_end == std::string_view::npos) return std::nullopt;
      }
      pos = close_end;
      if (n == element) tags = ElementTags{{open, start_end}, {close_begin, close_end}};
    } else {
      return std::nullopt;  // other nodes are not kept by this parse
    }
    if (pos == std::string_view::npos) return std::nullopt;
  }
  return tags;
}

}  // namespace

tl::expected<PartText, ExtractionError> docx_part_text(std::string xml, std::string_view part, const DocxStyles& styles,
                                                       bool keep_pieces) {
  using Code = ExtractionError::Code;
  const std::string original = keep_pieces ? xml : std::string();
  try {
    pugi::xml_document document;
    // No DOCTYPE is parsed, so no entity is ever expanded; a space alone in
    // a w:t is kept (it separates words).
    const pugi::xml_parse_result parsed =
        document.load_buffer_inplace(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) return fail(Code::ExtractionFailed, invalid_xml_text(part, parsed.offset));
    const pugi::xml_node root = document.document_element();
    if (!root) return fail(Code::ExtractionFailed, no_root_element_text(part));

    Namespaces w;
    Walk walk(styles, keep_pieces);
    std::vector<Open> open;  // the elements entered and not yet left
    pugi::xml_node node = root;
    for (;;) {
      // Enter `node`: its own declarations hold for its own name.
      const std::size_t bound = node.type() == pugi::node_element ? w.bind(node) : 0;
      const bool in_run = !open.empty() && open.back().run;
      Open::Role role = Open::Role::Other;
      std::size_t mark = 0;
      const bool descend = walk.enter(w, node, in_run, role, mark);
      const Open entered{bound, w.is(node, "r"), role, mark};
      if (descend && node.first_child()) {
        open.push_back(entered);
        node = node.first_child();
        continue;
      }
      walk.leave(entered);
      if (w.is(node, "tbl")) walk.end_table();
      w.unbind(bound);
      // Move on: to the next sibling, or up, leaving each finished parent.
      for (;;) {
        if (node == root) break;
        if (const pugi::xml_node next = node.next_sibling()) {
          node = next;
          break;
        }
        node = node.parent();
        walk.leave(open.back());
        if (w.is(node, "tbl")) walk.end_table();
        w.unbind(open.back().bindings);
        open.pop_back();
      }
      if (node == root) break;
    }
    PartText text = walk.take();
    if (keep_pieces) {
      for (TextPiece& piece : text.pieces) {
        const std::size_t end = piece.cdata ? original.find("]]>", piece.xml_offset) : original.find('<', piece.xml_offset);
        piece.xml_end = end == std::string::npos ? original.size() : end;
      }
      for (const pugi::xml_node& n : walk.dropped) {
        const auto tags = element_tags(original, n);
        if (!tags) return fail(Code::ExtractionFailed, invalid_xml_text(part, static_cast<std::ptrdiff_t>(n.offset_debug())));
        text.removals.push_back({tags->start.begin, tags->end.end});
      }
      for (const pugi::xml_node& n : walk.unwrapped) {
        const auto tags = element_tags(original, n);
        if (!tags) return fail(Code::ExtractionFailed, invalid_xml_text(part, static_cast<std::ptrdiff_t>(n.offset_debug())));
        text.removals.push_back(tags->start);
        if (tags->end.begin != tags->start.begin) text.removals.push_back(tags->end);
      }
    }
    return text;
  } catch (const std::exception&) {
    return fail(Code::ExtractionFailed, xml_out_of_memory_text(part));
  }
}

}  // namespace zandrelo::extraction
