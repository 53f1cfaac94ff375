// A DOCX's text from all its parts (docx_document.cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "docx_text.hpp"

namespace zandrelo::extraction {

struct DocxPartText {
  std::string name;    // "word/document.xml", "word/header1.xml", ...
  std::size_t offset;  // where its text begins in the whole text
  PartText text;
};

struct DocxText {
  std::string text;  // before trimming
  std::vector<DocxPartText> parts;
  std::optional<std::uint64_t> pages;  // as docProps/app.xml states it
};

[[nodiscard]] tl::expected<DocxText, ExtractionError> read_docx(std::string_view bytes, std::uint64_t max_inflated,
                                                               bool keep_pieces);

}  // namespace zandrelo::extraction
