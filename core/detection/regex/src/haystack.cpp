/*
 * Validates UTF-8 once, then lazily derives shared data from the text: UTF-32 code points with a
 * byte checkpoint every kCheckpointStride characters, and start-filter marks cached per filter.
 * index_of and OffsetCursor use the checkpoints to convert between byte offsets and character
 * indices, decoding fewer than one stride of characters per lookup.
 */
#include <algorithm>

#include "haystack_access.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::regex {

tl::expected<Haystack, SearchError> Haystack::from_utf8(std::string_view text) {
  if (!utf8::is_valid(text)) return tl::unexpected(SearchError::InvalidUtf8);
  Haystack h;
  h.text_ = text;
  // Made now, while the Haystack has one owner, so that filling it later is
  // safe from any thread.
  h.wide_ = std::make_shared<Wide>();
  return h;
}

const Haystack::Wide& HaystackAccess::wide(const Haystack& h) {
  Haystack::Wide& w = *h.wide_;
  // call_once builds the code points only on first use, even when several threads ask for them at
  // once.
  std::call_once(w.made, [&] {
    const std::string_view text = h.text_;
    w.code_points.reserve(text.size());
    std::size_t index = 0;
    for (std::size_t at = 0; at < text.size(); ++index) {
      if (index % kCheckpointStride == 0) w.checkpoints.push_back(at);
      // Valid: checked by from_utf8.
      const utf8::Decoded d = utf8::decode(text, at);
      w.code_points.push_back(d.code_point);
      at += d.length;
    }
    // Adds the end offset when the character count is a multiple of the stride, so a cursor asked
    // for the end index still finds a checkpoint; empty text yields the single checkpoint 0.
    if (index % kCheckpointStride == 0) w.checkpoints.push_back(text.size());
    w.code_points.shrink_to_fit();
  });
  return w;
}

const StartFilter::Bits* HaystackAccess::starts(const Haystack& h, const StartFilter& filter) {
  if (h.text_.size() < kSharedStartsMinimum) return nullptr;
  Haystack::Wide& w = *h.wide_;
  const std::lock_guard<std::mutex> lock(w.starts_lock);
  for (const auto& s : w.starts)
    if (s->filter.same_set(filter)) return &s->bits;
  const auto* bytes = reinterpret_cast<const unsigned char*>(h.text_.data());
  // Each entry is held by unique_ptr, so a returned pointer stays valid while later filters grow
  // the vector.
  w.starts.push_back(std::make_unique<const Haystack::Wide::Starts>(
      Haystack::Wide::Starts{filter, filter.mark(bytes, h.text_.size())}));
  return &w.starts.back()->bits;
}

std::optional<std::size_t> HaystackAccess::index_of(const Haystack& h, std::size_t offset) {
  if (offset > h.text_.size() || !utf8::is_boundary(h.text_, offset)) return std::nullopt;
  const std::vector<std::size_t>& checkpoints = wide(h).checkpoints;
  const auto it = std::upper_bound(checkpoints.begin(), checkpoints.end(), offset);
  // This is the last checkpoint not after the offset; because checkpoints[0] is 0, k never
  // underflows.
  const auto k = static_cast<std::size_t>(it - checkpoints.begin()) - 1;
  std::size_t index = k * kCheckpointStride;
  std::size_t byte = checkpoints[k];
  while (byte < offset) {
    byte += utf8::decode(h.text_, byte).length;
    ++index;
  }
  return index;
}

std::size_t OffsetCursor::to_byte(std::size_t index) {
  const std::size_t k = index / kCheckpointStride;
  // Restarts from a checkpoint when moving backwards or past the current block; otherwise it keeps
  // walking forward from the cached position.
  if (index < index_ || k > index_ / kCheckpointStride) {
    index_ = k * kCheckpointStride;
    byte_ = HaystackAccess::checkpoint(h_, k);
  }
  const std::string_view text = h_.text();
  while (index_ < index) {
    byte_ += utf8::decode(text, byte_).length;
    ++index_;
  }
  return byte_;
}

}  // namespace zandrelo::regex
