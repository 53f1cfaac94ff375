// The text of the WordprocessingML parts of a DOCX (docx_text.cpp) and the
// paragraph styles that make headings and lists (docx_styles.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <tl/expected.hpp>

#include "readers.hpp"

namespace zandrelo::extraction {

// The paragraph styles of word/styles.xml, by style id.
class DocxStyles {
 public:
  struct Style {
    std::string name;      // lower-cased: "heading 1", "title"
    std::string based_on;  // a style id, or empty
    int outline = -1;      // w:outlineLvl, 0 to 8, or -1
    int numbered = -1;     // 1 with a numbering, 0 with numbering removed, -1 unsaid
  };

  // The styles of a styles part; a part that does not parse gives none, and
  // headings are then known by their style ids alone.
  static DocxStyles parse(std::string xml);

  // 1 to 3 for a title or heading style (its name, its outline level, or
  // those of the styles it is based on; a style id such as "Heading2" or
  // Italian Word's "Titolo2" when the styles part does not say), else 0.
  std::uint8_t heading_level(std::string_view style_id) const;
  // Whether paragraphs of the style are numbered or bulleted.
  bool numbered(std::string_view style_id) const;

 private:
  const Style* find(std::string_view id) const;
  std::unordered_map<std::string, Style> styles_;
};

// An outline level's heading, 1 to 3 ("0" is level 1); 0 for "9" (body
// text) or anything unreadable.
std::uint8_t outline_heading(std::string_view value);

// One piece of a run's text in the part's text: where it stands there, and
// where its character data begins in the part's XML (before any escape was
// decoded). What the in-place writer edits.
struct TextPiece {
  std::size_t text_offset;
  std::size_t length;
  std::size_t xml_offset;
  bool cdata;
  std::size_t xml_end = 0;  // where its character data ends in the XML
};

// A byte range of a part's XML.
struct XmlRange {
  std::size_t begin;
  std::size_t end;
};

struct PartText {
  std::string text;
  std::vector<TextPiece> pieces;  // in text order; empty unless asked for
  // With the pieces: the markup a cleaned copy leaves out: comment anchors,
  // tracked deletions and formatting changes whole, the tags (not the
  // content) of tracked insertions.
  std::vector<XmlRange> removals;
};

// The text of one part (`part` names it in errors), in the block form of
// docx_text.cpp; ExtractionFailed when its XML does not parse.
[[nodiscard]] tl::expected<PartText, ExtractionError> docx_part_text(std::string xml, std::string_view part,
                                                                     const DocxStyles& styles, bool keep_pieces);

}  // namespace zandrelo::extraction
