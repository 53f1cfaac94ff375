#include "zandrelo/detection/address_extension.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "street.hpp"

namespace zandrelo::detection {
namespace {

using records::DetectedEntity;
using records::EntityCategory;

bool fits(const DetectedEntity& e, std::string_view text) { return e.start < e.end && e.end <= text.size(); }

// Parts of an address that a grown street takes in.
bool is_address_part(EntityCategory c) {
  return c == EntityCategory::Cap || c == EntityCategory::Citta || c == EntityCategory::Provincia ||
         c == EntityCategory::NumeroCivico;
}

constexpr bool continues_word(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (b >= '0' && b <= '9') || ((b | 0x20) >= 'a' && (b | 0x20) <= 'z') || b >= 0x80;
}

// The start of the street-type word that ends, with one blank, right
// before `pos`.
std::optional<std::size_t> street_word_before(std::string_view text, std::size_t pos) {
  std::size_t end = pos;
  if (end >= 1 && text[end - 1] == ' ') {
    --end;
  } else if (end >= 2 && text.substr(end - 2, 2) == "\xC2\xA0") {
    end -= 2;
  } else {
    return std::nullopt;
  }
  std::size_t start = end;
  while (start > 0 && end - start < 20 && (continues_word(text[start - 1]) || text[start - 1] == '.' ||
                                            text[start - 1] == '\'')) {
    --start;
  }
  // The word must begin there; an abbreviation's full stops are inside it.
  while (start < end && !continues_word(text[start])) ++start;
  if (start == end) return std::nullopt;
  const auto street = street_word_at(text, start);
  if (!street || start + street->length != end) return std::nullopt;
  return start;
}

// Blanks, commas, hyphens and an opening bracket left at the end of a cut
// tail.
std::size_t trim_end(std::string_view text, std::size_t from, std::size_t end) {
  while (end > from) {
    const char c = text[end - 1];
    if (c == ' ' || c == ',' || c == '-' || c == '(' || c == '\t') {
      --end;
    } else if (end - from >= 2 && text.substr(end - 2, 2) == "\xC2\xA0") {
      end -= 2;
    } else {
      break;
    }
  }
  return end;
}

}  // namespace

std::vector<DetectedEntity> extend_addresses(std::vector<DetectedEntity> entities, std::string_view text) {
  std::vector<bool> absorbed(entities.size(), false);
  // The entities that can reach a grown place are found by their first
  // start, within the longest span and the farthest growth backwards seen
  // so far, so a long text with many places is not read once per place.
  std::vector<std::uint64_t> first_start(entities.size());
  std::vector<std::size_t> by_start(entities.size());
  std::uint64_t longest = 0;
  for (std::size_t i = 0; i < entities.size(); ++i) {
    first_start[i] = entities[i].start;
    by_start[i] = i;
    if (entities[i].end > entities[i].start) longest = std::max(longest, entities[i].end - entities[i].start);
  }
  std::stable_sort(by_start.begin(), by_start.end(),
                   [&](std::size_t a, std::size_t b) { return first_start[a] < first_start[b]; });
  std::uint64_t grown_back = 0;
  std::vector<std::size_t> near;
  for (std::size_t i = 0; i < entities.size(); ++i) {
    DetectedEntity& e = entities[i];
    if (absorbed[i] || e.category != EntityCategory::Citta || !fits(e, text)) continue;
    std::size_t start = e.start;
    const bool begins_with_street = street_word_at(text, e.start).has_value();
    std::optional<std::size_t> before;
    if (!begins_with_street) {
      before = street_word_before(text, e.start);
      if (!before) continue;
    }
    std::size_t end = e.end;
    const std::optional<AddressTail> tail = address_tail_at(text, e.end);
    if (!begins_with_street && (!tail || !tail->house_number)) continue;
    if (before) start = *before;
    if (tail) end = tail->end;
    // Nothing else may be overlapped: the growth stops before the first
    // entity that is not part of the address, and the parts it reaches
    // must lie wholly inside it.
    std::vector<std::size_t> inside;
    bool clash_before = false;
    // Every entity overlapping [start, end) now began at or after
    // start - longest and before end + grown_back; taken in the order of
    // the list, as the growth stops at the first that clashes.
    near.clear();
    const std::uint64_t from = start > longest ? start - longest : 0;
    auto at = std::lower_bound(by_start.begin(), by_start.end(), from,
                               [&](std::size_t k, std::uint64_t v) { return first_start[k] < v; });
    for (; at != by_start.end() && first_start[*at] < end + grown_back; ++at) near.push_back(*at);
    std::sort(near.begin(), near.end());
    for (std::size_t j : near) {
      if (j == i || absorbed[j]) continue;
      const DetectedEntity& other = entities[j];
      if (!(other.start < end && start < other.end)) continue;
      if (other.start < e.start) {
        clash_before = true;
        break;
      }
      if (is_address_part(other.category) && other.start >= e.end && other.end <= end) {
        inside.push_back(j);
        continue;
      }
      end = std::max(e.end, std::min(end, other.start));
    }
    // A street word before the place that is already another entity: the
    // place is left as it is.
    if (clash_before) continue;
    const std::size_t reached = end;
    end = std::max(e.end, trim_end(text, e.end, end));
    for (std::size_t j : inside) {
      if (entities[j].end <= reached) {
        absorbed[j] = true;
        end = std::max(end, entities[j].end);
      }
    }
    e.category = EntityCategory::Via;
    if (e.id.starts_with("ner_CITTA_")) e.id = "ner_INDIRIZZO_" + e.id.substr(10);
    grown_back = std::max<std::uint64_t>(grown_back, first_start[i] - start);
    longest = std::max<std::uint64_t>(longest, end - start);
    e.start = start;
    e.end = end;
    e.original_value.assign(text.substr(start, end - start));
  }
  std::vector<DetectedEntity> kept;
  kept.reserve(entities.size());
  for (std::size_t i = 0; i < entities.size(); ++i) {
    if (!absorbed[i]) kept.push_back(std::move(entities[i]));
  }
  return kept;
}

}  // namespace zandrelo::detection
