// One pass over a text for every pattern of every active dictionary.
//
// A vectorscan database holds each pattern's loosened form (the regex
// layer's prefilter_form, which matches wherever the pattern does and may
// match more). One scan reports, for every pattern, each place where a
// match of that form may end; a pattern then searches only the possible
// starts before those places (find_all_starting_in), which gives exactly
// the matches of a search of the whole text.
//
// The scanner is given each pattern's loosened form, or, for a large
// pattern, the loosened form of how its matches begin (its cue words), in
// prefilter mode (which may loosen it further); either is of bounded
// length, so a match whose beginning the scanner reports ending at `to`
// starts between `to` minus its longest and `to` minus its shortest match.
// A pattern the scanner does not take, or one that can match the empty text
// (whose every empty match takes a match number), is searched over the
// whole text as before. So is every pattern when the scan itself fails.
//
// The database depends only on the registry's compiled patterns, so it is
// made once for each set of them and kept (the last few sets): every
// detection run copies the same loaded dictionaries into a fresh registry,
// and the copies share their compiled programs.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "zandrelo/dictionaries/registry.hpp"
#include "zandrelo/regex/regex.hpp"

namespace zandrelo::dictionaries {

// Start ranges per pattern, in search order (dictionary by dictionary,
// pattern by pattern).
class PrefilterScan {
 public:
  // The ranges of pattern `index`, or null when that pattern must search
  // the whole text.
  [[nodiscard]] const std::vector<regex::StartRange>* starts(std::size_t index) const {
    return index < covered_.size() && covered_[index] ? &ranges_[index] : nullptr;
  }

 private:
  friend class Prefilter;
  std::vector<bool> covered_;
  std::vector<std::vector<regex::StartRange>> ranges_;
};

class Prefilter {
 public:
  // The prefilter of the registry's patterns, shared; null when the scanner
  // takes none of them.
  [[nodiscard]] static std::shared_ptr<const Prefilter> of(const DictionaryRegistry& registry);
  // Whether `of` would answer from what is already built, without building.
  [[nodiscard]] static bool built_for(const DictionaryRegistry& registry);

  // Nothing when the scan could not run (the text is longer than the
  // scanner's 4 GiB, or it failed): every pattern then searches the whole
  // text. `text` must be valid UTF-8.
  [[nodiscard]] std::optional<PrefilterScan> scan(std::string_view text) const;

  Prefilter(const Prefilter&) = delete;
  Prefilter& operator=(const Prefilter&) = delete;
  ~Prefilter();

  // How a pattern's reported ends become starts.
  struct Slot {
    bool covered = false;
    std::size_t reach = 0;  // bytes back from a reported end: the farthest start
    std::size_t least = 1;  // and the nearest
  };

 private:
  Prefilter() = default;
  struct Database;
  std::vector<Slot> slots_;
  std::unique_ptr<Database> database_;
  static std::shared_ptr<const Prefilter> build(const std::vector<const regex::Pattern*>& patterns);
};

}  // namespace zandrelo::dictionaries
