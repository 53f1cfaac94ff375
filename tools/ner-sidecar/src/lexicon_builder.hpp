// lexicon_builder.hpp — the lexicon as built from the word lists.
//
// Run by the build only (the generator writes its result as the constant
// tables of lexicon.hpp) and by the test that the tables hold exactly what
// it builds. Phrases are cut by the recogniser's own tokeniser, so a phrase
// and a text agree on where words part.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lexicon.hpp"

namespace zandrelo::ner_sidecar {

class LexiconBuilder {
 public:
  // Every list of gazetteer_lists.hpp and the grammar words.
  LexiconBuilder();

  // Each key with its word id (the node of its one-token phrase), or
  // lexicon_tables::kBroadOnly.
  const std::unordered_map<std::string, std::uint32_t, KeyHash, std::equal_to<>>& words() const { return words_; }
  // From lexicon_tables::edge_key to the child node.
  const std::unordered_map<std::uint64_t, std::uint32_t>& edges() const { return edges_; }
  const std::vector<LexiconNode>& nodes() const { return nodes_; }

 private:
  void add(std::string_view phrase, Flags flags);
  void add_short_forms();
  void add_saint_short_forms();
  void add_broad_words();
  std::uint32_t intern(std::string_view key);
  std::uint32_t word_id(std::string_view key) const;
  std::uint32_t next(std::uint32_t node, std::uint32_t word, bool spaced) const;
  const Entry* entry(std::uint32_t node) const;

  std::unordered_map<std::string, std::uint32_t, KeyHash, std::equal_to<>> words_;
  std::unordered_map<std::uint64_t, std::uint32_t> edges_;
  std::vector<LexiconNode> nodes_;
};

}  // namespace zandrelo::ner_sidecar
