// The text of word/document.xml.
//
// The pieces of a paragraph are joined with nothing between them: Word
// splits a word across runs whenever formatting, spell-checking or an edit
// session touches part of it, and a tax code that came back as
// "RSSMRA80 A01H501U" would escape detection. Each paragraph ends with a
// line feed, so paragraphs and table cells stay apart.
//
// The walk is iterative (sibling and parent links, no recursion): the depth
// of the tree is whatever the file says it is.
#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <vector>

#include <zandrelo/utf8/utf8.hpp>

#include "readers.hpp"

namespace zandrelo::extraction {

namespace {

constexpr std::string_view kTransitionalNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view kStrictNs = "http://purl.oclc.org/ooxml/wordprocessingml/main";

// The prefixes bound to the WordprocessingML namespace on the root element,
// where every producer declares them; "" stands for the default namespace.
// Without any declaration the conventional "w" is assumed.
std::vector<std::string> main_prefixes(const pugi::xml_node& root) {
  std::vector<std::string> prefixes;
  for (const pugi::xml_attribute& attribute : root.attributes()) {
    const std::string_view name = attribute.name();
    const std::string_view value = attribute.value();
    if (value != kTransitionalNs && value != kStrictNs) continue;
    if (name == "xmlns") {
      prefixes.emplace_back();
    } else if (name.substr(0, 6) == "xmlns:") {
      prefixes.emplace_back(name.substr(6));
    }
  }
  if (prefixes.empty()) prefixes.emplace_back("w");
  return prefixes;
}

class Names {
 public:
  explicit Names(std::vector<std::string> prefixes) : prefixes_(std::move(prefixes)) {}

  // True for an element of the WordprocessingML namespace with this local name.
  bool is(const pugi::xml_node& node, std::string_view local) const {
    if (node.type() != pugi::node_element) return false;
    const std::string_view name = node.name();
    const std::size_t colon = name.find(':');
    const std::string_view prefix = colon == std::string_view::npos ? std::string_view{} : name.substr(0, colon);
    const std::string_view rest = colon == std::string_view::npos ? name : name.substr(colon + 1);
    return rest == local &&
           std::find(prefixes_.begin(), prefixes_.end(), prefix) != prefixes_.end();
  }

 private:
  std::vector<std::string> prefixes_;
};

bool is_fallback(const pugi::xml_node& node) {
  // mc:Fallback repeats the content of the mc:Choice before it (a text box
  // as DrawingML and again as VML): reading both would double the text.
  const std::string_view name = node.name();
  return name == "Fallback" || (name.size() > 9 && name.substr(name.size() - 9) == ":Fallback");
}

// What entering an element adds to the text; false when its children are
// not to be walked.
bool enter(const Names& w, const pugi::xml_node& node, std::string& text) {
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
  const bool in_run = w.is(node.parent(), "r");
  if (in_run && w.is(node, "tab")) {
    text += '\t';
    return false;
  }
  if (in_run && (w.is(node, "br") || w.is(node, "cr"))) {
    text += '\n';
    return false;
  }
  // Deleted and moved-away revisions are not the document's current text.
  if (w.is(node, "del") || w.is(node, "moveFrom") || is_fallback(node)) return false;
  return true;
}

void leave(const Names& w, const pugi::xml_node& node, std::string& text) {
  if (w.is(node, "p")) text += '\n';
}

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
      return fail(Code::ExtractionFailed, "XML di word/document.xml non valido (byte " +
                                              std::to_string(parsed.offset) + ")");
    }
    const pugi::xml_node root = document.document_element();
    if (!root) return fail(Code::ExtractionFailed, "word/document.xml senza elemento radice");

    const Names w(main_prefixes(root));
    std::string text;
    pugi::xml_node node = root;
    bool entering = true;
    for (;;) {
      if (entering && enter(w, node, text) && node.first_child()) {
        node = node.first_child();
        continue;
      }
      leave(w, node, text);
      if (node == root) break;
      if (const pugi::xml_node next = node.next_sibling()) {
        node = next;
        entering = true;
      } else {
        node = node.parent();
        entering = false;
      }
    }
    // The parser passes bytes through as they are and writes numeric
    // references as given (a surrogate included): the text is checked once.
    if (!utf8::is_valid(text)) text = utf8::to_valid_lossy(text);
    return RawText{std::move(text), std::nullopt};
  } catch (const std::exception&) {
    return fail(Code::ExtractionFailed, "memoria insufficiente per word/document.xml");
  }
}

}  // namespace zandrelo::extraction
