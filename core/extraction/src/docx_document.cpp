// A whole DOCX read as the user knows it: the body first, then the
// headers, the footers, the notes and the comments, each kind after a line
// that names it, so nothing the file shows is left unread and the user can
// tell where each text came from. The parts are those the main part's
// relationships name, in their order; a part named there but missing from
// the package is skipped (Word opens such a file too), and a relationship
// to another package is never followed.
#include <pugixml.hpp>

#include <array>

#include <zandrelo/utf8/utf8.hpp>

#include "docx_document.hpp"
#include "docx_package.hpp"
#include "error_texts.hpp"

namespace zandrelo::extraction {

namespace {

constexpr std::string_view kMainPart = "word/document.xml";
constexpr std::string_view kMainRelationships = "word/_rels/document.xml.rels";
constexpr std::string_view kRelationshipBase = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
constexpr std::size_t kMaxParts = 256;

struct Section {
  std::string_view marker;
  std::array<std::string_view, 2> types;
};

constexpr std::array<Section, 4> kSections = {{
    {"\u2014 Intestazione \u2014", {"header", ""}},
    {"\u2014 Pi\u00E8 di pagina \u2014", {"footer", ""}},
    {"\u2014 Note \u2014", {"footnotes", "endnotes"}},
    {"\u2014 Commenti \u2014", {"comments", ""}},
}};

std::string_view local_name(std::string_view name) {
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// "header1.xml" and "/word/header1.xml" both name word/header1.xml; a
// target that climbs out of the package ("../../x") names nothing.
std::optional<std::string> part_name(std::string_view target) {
  std::string name = target.substr(0, 1) == "/" ? std::string(target.substr(1)) : "word/" + std::string(target);
  if (name.find("..") != std::string::npos || name.empty()) return std::nullopt;
  return name;
}

struct Relationship {
  std::string type;  // the last segment of its type
  std::string part;
};

std::vector<Relationship> relationships(std::string xml) {
  std::vector<Relationship> out;
  try {
    pugi::xml_document document;
    if (!document.load_buffer_inplace(xml.data(), xml.size(), pugi::parse_default)) return out;
    for (const pugi::xml_node& r : document.document_element().children()) {
      if (r.type() != pugi::node_element || local_name(r.name()) != "Relationship") continue;
      const std::string_view type = r.attribute("Type").value();
      if (std::string_view(r.attribute("TargetMode").value()) == "External") continue;
      if (type.substr(0, kRelationshipBase.size()) != kRelationshipBase) continue;
      if (auto name = part_name(r.attribute("Target").value())) {
        out.push_back({std::string(type.substr(kRelationshipBase.size())), std::move(*name)});
      }
    }
  } catch (const std::exception&) {
    out.clear();
  }
  return out;
}

// <Pages> of docProps/app.xml, when it holds a count of at least one.
std::optional<std::uint64_t> stated_pages(std::string xml) {
  try {
    pugi::xml_document document;
    if (!document.load_buffer_inplace(xml.data(), xml.size(), pugi::parse_default)) return std::nullopt;
    for (const pugi::xml_node& n : document.document_element().children()) {
      if (n.type() != pugi::node_element || local_name(n.name()) != "Pages") continue;
      const std::string_view digits = n.text().get();
      if (digits.empty() || digits.size() > 9) return std::nullopt;
      std::uint64_t pages = 0;
      for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        pages = pages * 10 + static_cast<std::uint64_t>(c - '0');
      }
      if (pages > 0) return pages;
    }
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

void append_part(DocxText& doc, std::string name, PartText text, std::string_view separator) {
  doc.text += separator;
  DocxPartText part{std::move(name), doc.text.size(), std::move(text)};
  doc.text += part.text.text;
  doc.parts.push_back(std::move(part));
}

}  // namespace

tl::expected<DocxText, ExtractionError> read_docx(std::string_view bytes, std::uint64_t max_inflated, bool keep_pieces) {
  using Code = ExtractionError::Code;
  auto package = DocxPackage::open(bytes, max_inflated);
  if (!package) return tl::unexpected(std::move(package.error()));

  auto main = package->read(kMainPart);
  if (!main) return tl::unexpected(std::move(main.error()));
  if (!*main) return fail(Code::ExtractionFailed, std::string(kNoMainPartText));

  DocxStyles styles;
  std::vector<Relationship> related;
  if (auto rels = package->read(kMainRelationships); !rels) {
    return tl::unexpected(std::move(rels.error()));
  } else if (*rels) {
    related = relationships(std::move(**rels));
  }
  for (const Relationship& r : related) {
    if (r.type != "styles") continue;
    auto xml = package->read(r.part);
    if (!xml) return tl::unexpected(std::move(xml.error()));
    if (*xml) styles = DocxStyles::parse(std::move(**xml));
    break;
  }

  DocxText doc;
  auto body = docx_part_text(std::move(**main), kMainPart, styles, keep_pieces);
  if (!body) return tl::unexpected(std::move(body.error()));
  append_part(doc, std::string(kMainPart), std::move(*body), "");

  std::size_t parts = 0;
  for (const Section& section : kSections) {
    bool marked = false;
    for (const std::string_view type : section.types) {
      for (const Relationship& r : related) {
        if (type.empty() || r.type != type) continue;
        if (++parts > kMaxParts) return fail(Code::ExtractionFailed, too_many_parts_text(kMaxParts));
        auto xml = package->read(r.part);
        if (!xml) return tl::unexpected(std::move(xml.error()));
        if (!*xml) continue;
        auto text = docx_part_text(std::move(**xml), r.part, styles, keep_pieces);
        if (!text) return tl::unexpected(std::move(text.error()));
        if (utf8::trim(text->text).empty()) continue;
        if (!marked) {
          doc.text += doc.text.empty() ? "" : "\n\n";
          doc.text += section.marker;
          marked = true;
        }
        append_part(doc, r.part, std::move(*text), "\n\n");
      }
    }
  }

  if (auto app = package->read("docProps/app.xml"); app && *app) doc.pages = stated_pages(std::move(**app));
  return doc;
}

tl::expected<RawText, ExtractionError> read_docx_text(std::string_view bytes, std::uint64_t max_inflated) {
  auto doc = read_docx(bytes, max_inflated, false);
  if (!doc) return tl::unexpected(std::move(doc.error()));
  return RawText{std::move(doc->text), doc->pages, {}};
}

}  // namespace zandrelo::extraction
