// Which paragraph styles are titles, headings and lists. Word writes the
// built-in names in English whatever its language ("heading 1"), but their
// ids in it ("Titolo1" in Italian); an outline level marks a heading of any
// name. Styles are looked up through their w:basedOn chain, at most a few
// steps, so a loop in a damaged file ends.
#include <pugixml.hpp>

#include <algorithm>

#include "docx_text.hpp"

namespace zandrelo::extraction {

namespace {

// Bounds both based-on walks, so a chain that loops, such as A based on B based on A, stops after
// 16 lookups and reports no heading and no list.
constexpr int kMaxBasedOnSteps = 16;

std::string_view local_name(std::string_view name) {
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The first element child whose local name matches, whatever its prefix; a null node when there is
// none, and a null node's children and attributes are empty, so chained calls on it yield an empty
// value.
pugi::xml_node child(const pugi::xml_node& node, std::string_view local) {
  for (const pugi::xml_node& c : node.children()) {
    if (c.type() == pugi::node_element && local_name(c.name()) == local) return c;
  }
  return {};
}

std::string_view val(const pugi::xml_node& node) {
  for (const pugi::xml_attribute& a : node.attributes()) {
    if (local_name(a.name()) == "val") return a.value();
  }
  return {};
}

std::string lower_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// "heading 2", "titolo 2", "Heading2", "Titolo2" give 2; "title", "titolo" 1.
std::uint8_t level_from_name(std::string_view name) {
  const std::string lower = lower_ascii(name);
  if (lower == "title" || lower == "titolo") return 1;
  for (const std::string_view prefix : {"heading", "titolo"}) {
    // The prefix must be followed by something, so "heading" alone gives no level; "heading 12"
    // leaves two digits and gives 0, and a single digit above 3 is capped, so "heading 5" gives 3.
    if (lower.size() <= prefix.size() || lower.compare(0, prefix.size(), prefix) != 0) continue;
    std::string_view rest = std::string_view(lower).substr(prefix.size());
    if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    if (rest.size() == 1 && rest[0] >= '1' && rest[0] <= '9') return static_cast<std::uint8_t>(std::min(rest[0] - '0', 3));
  }
  return 0;
}

}  // namespace

// Outline levels 0 to 8 map to headings 1 to 3: "0" gives 1, "2" gives 3, "7" gives 3; any other
// value gives 0.
std::uint8_t outline_heading(std::string_view value) {
  if (value.size() != 1 || value[0] < '0' || value[0] > '8') return 0;
  return static_cast<std::uint8_t>(std::min(value[0] - '0' + 1, 3));
}

DocxStyles DocxStyles::parse(std::string xml) {
  DocxStyles styles;
  try {
    pugi::xml_document document;
    if (!document.load_buffer_inplace(xml.data(), xml.size(), pugi::parse_default)) return styles;
    for (const pugi::xml_node& s : document.document_element().children()) {
      if (s.type() != pugi::node_element || local_name(s.name()) != "style") continue;
      std::string id;
      for (const pugi::xml_attribute& a : s.attributes()) {
        if (local_name(a.name()) == "styleId") id = a.value();
      }
      if (id.empty()) continue;
      Style style;
      style.name = lower_ascii(val(child(s, "name")));
      style.based_on = std::string(val(child(s, "basedOn")));
      const pugi::xml_node props = child(s, "pPr");
      if (const pugi::xml_node outline = child(props, "outlineLvl")) {
        const std::uint8_t level = outline_heading(val(outline));
        // Keeps the raw level 0 to 8, or 9 for an unusable value, which heading_level reads as a
        // stated level that is no heading and that stops the walk up the chain.
        style.outline = level == 0 ? 9 : level - 1;
      }
      if (const pugi::xml_node numbering = child(props, "numPr")) {
        const pugi::xml_node num_id = child(numbering, "numId");
        // 1 for a real numbering, 0 when numId is "0" and so switches numbering off, -1 when numPr
        // has no numId, leaving the decision to the base style.
        style.numbered = num_id && val(num_id) != "0" ? 1 : num_id ? 0 : -1;
      }
      styles.styles_.emplace(std::move(id), std::move(style));
    }
  } catch (const std::exception&) {
    styles.styles_.clear();
  }
  return styles;
}

const DocxStyles::Style* DocxStyles::find(std::string_view id) const {
  const auto it = styles_.find(std::string(id));
  return it == styles_.end() ? nullptr : &it->second;
}

std::uint8_t DocxStyles::heading_level(std::string_view style_id) const {
  std::string_view id = style_id;
  for (int step = 0; step < kMaxBasedOnSteps && !id.empty(); ++step) {
    const Style* style = find(id);
    // An id that no style defines is read as a name only at the first step, so "Heading2" counts
    // even without a styles part; a basedOn pointing nowhere gives 0.
    if (style == nullptr) return step == 0 ? level_from_name(id) : 0;
    // A heading name beats an outline level, and either one stated on a style beats anything its
    // base says.
    if (const std::uint8_t level = level_from_name(style->name)) return level;
    if (style->outline >= 0) return style->outline <= 8 ? static_cast<std::uint8_t>(std::min(style->outline + 1, 3)) : 0;
    id = style->based_on;
  }
  return 0;
}

bool DocxStyles::numbered(std::string_view style_id) const {
  std::string_view id = style_id;
  for (int step = 0; step < kMaxBasedOnSteps && !id.empty(); ++step) {
    const Style* style = find(id);
    if (style == nullptr) return false;
    // The nearest style that states numbering decides, whether on or off; a style that says
    // nothing passes the question to its base.
    if (style->numbered >= 0) return style->numbered == 1;
    id = style->based_on;
  }
  return false;
}

}  // namespace zandrelo::extraction
