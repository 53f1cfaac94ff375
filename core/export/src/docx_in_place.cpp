// The protected copy of a DOCX: byte edits of its own XML, so that what is
// not protected stays exactly as the user's word processor wrote it.
#include "zandrelo/export/docx_in_place.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "writers.hpp"

namespace zandrelo::export_ {

// Only the WriteFailed text carries a detail, the one zip_package reported; an enumerator outside
// the switch gives an empty string.
std::string InPlaceError::message() const {
  switch (code) {
    case Code::TextChanged:
      return "Il documento originale è cambiato dopo il caricamento: caricalo di nuovo";
    case Code::NotInRuns:
      return "Un dato da proteggere non si trova nel testo del documento originale";
    case Code::WriteFailed:
      return "Scrittura del file fallita: " + detail;
  }
  return {};
}

namespace {

// A byte range [begin, end) of a part's XML and the text that takes its place; an empty text
// deletes the range.
struct Edit {
  std::size_t begin;
  std::size_t end;
  std::string text;
};

// A cut in one piece: [from, to) of its text goes, `insert` comes instead.
struct Cut {
  std::size_t from;
  std::size_t to;
  std::string insert;
};

// A value in the form it has inside the XML: the same escaping and character clean-up as written
// run text, so searches for a value match its bytes in the part.
std::string escaped(std::string_view text) {
  std::string out;
  append_xml_text(out, text);
  return out;
}

// Edits applied from the start; a range inside an earlier one goes with it.
std::string apply_edits(std::string_view xml, std::vector<Edit> edits) {
  // Ties on begin put the longer range first, so the enclosing edit is applied and the inner one
  // is skipped below: of [10,20) and [10,15), [10,20) moves pos to 20, and [10,15) then fails
  // begin >= pos.
  std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
    return a.begin != b.begin ? a.begin < b.begin : a.end > b.end;
  });
  std::string out;
  out.reserve(xml.size());
  std::size_t pos = 0;
  for (const Edit& e : edits) {
    // Ranges that overlap an applied edit, or end past the XML, are dropped rather than applied
    // twice or out of bounds.
    if (e.begin < pos || e.end > xml.size()) continue;
    out.append(xml.substr(pos, e.begin - pos));
    out += e.text;
    pos = e.end;
  }
  out.append(xml.substr(pos));
  return out;
}

// ASCII-only and locale-free: entry names are compared case-insensitively, and other bytes,
// including those of UTF-8 characters, are kept.
std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Matches lowercased names: the fixed list exactly, plus anything under customXml/ or starting
// with docProps/thumbnail, such as docProps/thumbnail.jpeg.
bool removed_entry(std::string_view name) {
  const std::string n = lower(name);
  static constexpr std::string_view kRemoved[] = {"word/comments.xml",         "word/commentsextended.xml",
                                                  "word/commentsids.xml",      "word/commentsextensible.xml",
                                                  "word/people.xml",           "docprops/custom.xml",
                                                  "word/_rels/comments.xml.rels"};
  for (const std::string_view r : kRemoved) {
    if (n == r) return true;
  }
  return n.rfind("customxml/", 0) == 0 || n.rfind("docprops/thumbnail", 0) == 0;
}

// Relationship types whose targets a cleaned copy removes.
bool removed_type(std::string_view type) {
  // Matched by the end of the Type URI, so the base of the URI does not matter; "/comments" does
  // not match "/commentsExtended", hence each is listed.
  static constexpr std::string_view kSuffixes[] = {"/comments", "/commentsExtended", "/commentsIds", "/commentsExtensible",
                                                   "/people", "/customXml", "/custom-properties", "/thumbnail"};
  for (const std::string_view s : kSuffixes) {
    if (type.size() >= s.size() && type.substr(type.size() - s.size()) == s) return true;
  }
  return false;
}

// Finds ` name="` with its leading space, so looking for Type does not hit an attribute such as
// PartType; returns the text up to the next double quote, or an empty view if the attribute or its
// closing quote is absent.
std::string_view attribute(std::string_view tag, std::string_view name) {
  const std::string key = " " + std::string(name) + "=\"";
  const std::size_t at = tag.find(key);
  if (at == std::string_view::npos) return {};
  const std::size_t begin = at + key.size();
  const std::size_t end = tag.find('"', begin);
  return end == std::string_view::npos ? std::string_view{} : tag.substr(begin, end - begin);
}

// Every empty element `<name .../>` of `xml` for which `drop` holds, removed.
template <class Drop>
std::string without_elements(std::string_view xml, std::string_view name, Drop drop) {
  std::vector<Edit> edits;
  // The space after the name keeps "<Relationship " from matching the "<Relationships" root.
  const std::string open = "<" + std::string(name) + " ";
  for (std::size_t at = xml.find(open); at != std::string_view::npos; at = xml.find(open, at + 1)) {
    const std::size_t end = xml.find('>', at);
    if (end == std::string_view::npos) break;
    const std::string_view tag = xml.substr(at, end + 1 - at);
    if (drop(tag)) edits.push_back({at, end + 1, {}});
  }
  return apply_edits(xml, std::move(edits));
}

// The search resumes after the inserted text, so a `to` containing `from` is not replaced again;
// an empty `from` would never advance, hence the early return.
std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  if (from.empty()) return text;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// A field's instruction is not text the user sees, and the text read back
// leaves it out, yet it can hold a value (HYPERLINK "mailto:..."):
// each value is replaced there too, in `w:instrText` and in `w:instr`.
std::string without_values_in_instructions(std::string xml, std::span<const InPlaceReplacement> replacements) {
  // Rewrites xml[from, to) and returns the index just past the new content, since a placeholder
  // can be longer or shorter than its value and the scan must resume after it.
  const auto replace_in = [&](std::size_t from, std::size_t to) {
    std::string inside = xml.substr(from, to - from);
    for (const InPlaceReplacement& r : replacements) {
      inside = replace_all(std::move(inside), escaped(r.original_value), escaped(r.placeholder));
    }
    xml.replace(from, to - from, inside);
    return from + inside.size();
  };
  for (std::size_t at = xml.find("<w:instrText"); at != std::string::npos; at = xml.find("<w:instrText", at)) {
    const std::size_t open_end = xml.find('>', at);
    if (open_end == std::string::npos) break;
    // A self-closing `<w:instrText/>` has no content; the scan moves past it.
    if (xml[open_end - 1] == '/') {
      at = open_end;
      continue;
    }
    const std::size_t close = xml.find("</w:instrText>", open_end);
    if (close == std::string::npos) break;
    at = replace_in(open_end + 1, close);
  }
  for (std::size_t at = xml.find(" w:instr=\""); at != std::string::npos; at = xml.find(" w:instr=\"", at)) {
    // 10 is the length of ` w:instr="`, so begin is the first byte of the value.
    const std::size_t begin = at + 10;
    const std::size_t end = xml.find('"', begin);
    if (end == std::string::npos) break;
    at = replace_in(begin, end);
  }
  return xml;
}

constexpr std::string_view kDeclaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                                          "\n";

// No author, title or dates are kept; the namespaces stay so the part remains well-formed.
std::string empty_core_properties() {
  return std::string(kDeclaration) +
         R"(<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" )"
         R"(xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" )"
         R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"/>)";
}

// Only the page count survives: it is what the document is, not who made it.
std::string page_count_properties(std::string_view app) {
  std::string out = std::string(kDeclaration) +
                    R"(<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties">)";
  const std::size_t open = app.find("<Pages>");
  const std::size_t close = app.find("</Pages>");
  // 7 is the length of "<Pages>"; the count is kept only if it is 1 to 9 digits, e.g.
  // "<Pages>12</Pages>" at 0 gives close 9 and digits "12". Otherwise the Properties element stays
  // empty.
  if (open != std::string_view::npos && close != std::string_view::npos && close > open + 7 && close - open - 7 <= 9) {
    const std::string_view digits = app.substr(open + 7, close - open - 7);
    if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      out += "<Pages>" + std::string(digits) + "</Pages>";
    }
  }
  return out + "</Properties>";
}

}  // namespace

// Maps each replacement onto the text pieces it overlaps, turns each touched piece into one XML
// edit, then rebuilds every package entry and zips them; any failure returns before anything is
// written.
tl::expected<std::string, InPlaceError> protect_docx_in_place(const extraction::DocxSource& source,
                                                              std::span<const InPlaceReplacement> replacements) {
  using Code = InPlaceError::Code;
  // The cuts of each piece, by part and piece.
  std::map<std::pair<std::size_t, std::size_t>, std::vector<Cut>> cuts;
  for (const InPlaceReplacement& r : replacements) {
    // The range must be non-empty, inside the loaded text and still hold the value; otherwise the
    // source no longer matches what the caller saw.
    if (r.start >= r.end || r.end > source.text.size() ||
        std::string_view(source.text).substr(r.start, r.end - r.start) != r.original_value) {
      return tl::unexpected(InPlaceError{Code::TextChanged, {}});
    }
    // A value split over several pieces gets the placeholder in the first piece it overlaps and is
    // only deleted from the rest, so the placeholder appears once.
    bool first = true;
    for (std::size_t p = 0; p < source.parts.size(); ++p) {
      const auto& pieces = source.parts[p].pieces;
      for (std::size_t i = 0; i < pieces.size(); ++i) {
        const auto& piece = pieces[i];
        // Overlap of the value with the piece, made local to it: a value [5,12) and a piece at
        // offset 8 of length 10 give the cut [0,4).
        const std::size_t from = std::max(r.start, piece.text_offset);
        const std::size_t to = std::min(r.end, piece.text_offset + piece.length);
        if (from >= to) continue;
        cuts[{p, i}].push_back({from - piece.text_offset, to - piece.text_offset, first ? r.placeholder : std::string()});
        first = false;
      }
    }
    // No piece held any of the value, so no edit could hide it.
    if (first) return tl::unexpected(InPlaceError{Code::NotInRuns, {}});
  }

  std::map<std::string, std::vector<Edit>> edits_by_part;
  for (std::size_t p = 0; p < source.parts.size(); ++p) {
    const auto& part = source.parts[p];
    auto& edits = edits_by_part[part.name];
    // The part's removals go in as plain deletions next to the piece edits; apply_edits drops
    // whichever of two overlapping ranges starts later.
    for (const auto& removal : part.removals) edits.push_back({removal.begin, removal.end, {}});
  }
  for (auto& [key, piece_cuts] : cuts) {
    const auto& part = source.parts[key.first];
    const auto& piece = part.pieces[key.second];
    // Character data that could not be placed in its part's XML: the value
    // would stay where it is.
    if (piece.xml_begin >= piece.xml_end) return tl::unexpected(InPlaceError{Code::NotInRuns, {}});
    // Cuts are spliced in text order; the piece's whole XML span is then replaced by the rebuilt
    // text.
    std::sort(piece_cuts.begin(), piece_cuts.end(), [](const Cut& a, const Cut& b) { return a.from < b.from; });
    const std::string_view old_text = std::string_view(source.text).substr(piece.text_offset, piece.length);
    std::string text;
    std::size_t pos = 0;
    for (const Cut& c : piece_cuts) {
      text.append(old_text.substr(pos, c.from - pos));
      text += c.insert;
      pos = c.to;
    }
    text.append(old_text.substr(pos));
    // CDATA content goes in raw; other character data is escaped.
    edits_by_part[part.name].push_back({piece.xml_begin, piece.xml_end, piece.cdata ? text : escaped(text)});
  }

  std::vector<PackagePart> out;
  for (const auto& [name, bytes] : source.entries) {
    if (removed_entry(name)) continue;
    const std::string key = lower(name);
    std::string content;
    // Looked up by the entry's exact name, as the parts were keyed, while the other cases compare
    // the lowercased key.
    if (const auto it = edits_by_part.find(name); it != edits_by_part.end()) {
      content = apply_edits(bytes, it->second);
    } else if (key == "docprops/core.xml") {
      content = empty_core_properties();
    } else if (key == "docprops/app.xml") {
      content = page_count_properties(bytes);
    } else if (key.size() > 5 && key.substr(key.size() - 5) == ".rels") {
      // Relationships to removed parts are dropped, and values are replaced in what remains, such
      // as a hyperlink target.
      content = without_elements(bytes, "Relationship", [](std::string_view tag) {
        return removed_type(attribute(tag, "Type"));
      });
      for (const InPlaceReplacement& r : replacements) {
        content = replace_all(std::move(content), escaped(r.original_value), escaped(r.placeholder));
      }
    } else if (key == "[content_types].xml") {
      content = without_elements(bytes, "Override", [](std::string_view tag) {
        const std::string_view part = attribute(tag, "PartName");
        // PartName starts with a slash that entry names lack, so it is stripped before comparing.
        return !part.empty() && removed_entry(part.substr(part.front() == '/' ? 1 : 0));
      });
    } else {
      content = bytes;
    }
    // Runs after any branch above, so edited document parts also lose values held in field
    // instructions.
    if (key.starts_with("word/") && key.ends_with(".xml")) {
      content = without_values_in_instructions(std::move(content), replacements);
    }
    out.push_back({name, std::move(content)});
  }
  auto zipped = zip_package(out);
  // The zip error's detail is carried into this error's own WriteFailed.
  if (!zipped) return tl::unexpected(InPlaceError{Code::WriteFailed, zipped.error().detail});
  return std::move(*zipped);
}

}  // namespace zandrelo::export_
