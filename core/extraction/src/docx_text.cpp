// The text of word/document.xml.
//
// The pieces of a paragraph are joined with nothing between them: Word
// splits a word across runs whenever formatting, spell-checking or an edit
// session touches part of it, and a tax code that came back as
// "RSSMRA80 A01H501U" would escape detection. Each paragraph ends with a
// line feed, so paragraphs and table cells stay apart.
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

#include "error_texts.hpp"
#include "readers.hpp"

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

// What entering an element adds to the text; false when its children are
// not to be walked. `in_run`: the element's parent is a w:r.
bool enter(const Namespaces& w, const pugi::xml_node& node, bool in_run, std::string& text) {
  if (node.type() != pugi::node_element) return false;
  if (w.is(node, "t")) {
    for (const pugi::xml_node& child : node.children()) {
      if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
        text += child.value();
      }
    }
    return false;
  }
  // Tab stops (w:pPr/w:tabs/w:tab) share the name of the run's tab
  // character: only a run's own children count.
  if (in_run) {
    if (w.is(node, "tab")) {
      text += '\t';
      return false;
    }
    if (w.is(node, "br") || w.is(node, "cr")) {
      text += '\n';
      return false;
    }
    // A hyphen that must not break the line is still a hyphen: without it
    // "Rossi-Bianchi" came out as one word.
    if (w.is(node, "noBreakHyphen")) {
      text += "\u2011";
      return false;
    }
    // Only a place where the word may be hyphenated: nothing is printed.
    if (w.is(node, "softHyphen")) return false;
    if (w.is(node, "sym")) {
      text += symbol_text(w, node);
      return false;
    }
  }
  // Deleted and moved-away revisions are not the document's current text.
  if (w.is(node, "del") || w.is(node, "moveFrom") || is_fallback(node)) return false;
  return true;
}

void leave(const Namespaces& w, const pugi::xml_node& node, std::string& text) {
  if (w.is(node, "p")) text += '\n';
}

// One open element of the walk: its declarations and whether it is a run.
struct Open {
  std::size_t bindings;
  bool run;
};

}  // namespace

tl::expected<RawText, ExtractionError> docx_text_from_xml(std::string xml) {
  using Code = ExtractionError::Code;
  try {
    pugi::xml_document document;
    // No DOCTYPE is parsed, so no entity is ever expanded; a space alone in
    // a w:t is kept (it separates words).
    const pugi::xml_parse_result parsed =
        document.load_buffer_inplace(xml.data(), xml.size(),
                                     pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) {
      return fail(Code::ExtractionFailed, invalid_xml_text(parsed.offset));
    }
    const pugi::xml_node root = document.document_element();
    if (!root) return fail(Code::ExtractionFailed, std::string(kNoRootElementText));

    Namespaces w;
    std::vector<Open> open;  // the elements entered and not yet left
    std::string text;
    pugi::xml_node node = root;
    for (;;) {
      // Enter `node`: its own declarations hold for its own name.
      const std::size_t bound = node.type() == pugi::node_element ? w.bind(node) : 0;
      const bool in_run = !open.empty() && open.back().run;
      if (enter(w, node, in_run, text) && node.first_child()) {
        open.push_back({bound, w.is(node, "r")});
        node = node.first_child();
        continue;
      }
      leave(w, node, text);
      w.unbind(bound);
      // Move on: to the next sibling, or up, leaving each finished parent.
      for (;;) {
        if (node == root) break;
        if (const pugi::xml_node next = node.next_sibling()) {
          node = next;
          break;
        }
        node = node.parent();
        leave(w, node, text);
        w.unbind(open.back().bindings);
        open.pop_back();
      }
      if (node == root) break;
    }
    // The parser passes bytes through as they are and writes numeric
    // references as given (a surrogate included): the text is checked once.
    if (!utf8::is_valid(text)) text = utf8::to_valid_lossy(text);
    return RawText{std::move(text), std::nullopt};
  } catch (const std::exception&) {
    return fail(Code::ExtractionFailed, std::string(kXmlOutOfMemoryText));
  }
}

}  // namespace zandrelo::extraction
