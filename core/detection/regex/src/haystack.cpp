#include <algorithm>

#include "haystack_access.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::regex {

tl::expected<Haystack, SearchError> Haystack::from_utf8(std::string_view text) {
  Haystack h;
  h.text_ = text;
  h.code_points_.reserve(text.size());
  std::size_t index = 0;
  for (std::size_t at = 0; at < text.size(); ++index) {
    if (index % kCheckpointStride == 0) h.checkpoints_.push_back(at);
    const utf8::Decoded d = utf8::decode(text, at);
    if (!d.valid) return tl::unexpected(SearchError::InvalidUtf8);
    h.code_points_.push_back(d.code_point);
    at += d.length;
  }
  if (index % kCheckpointStride == 0) h.checkpoints_.push_back(text.size());
  h.code_points_.shrink_to_fit();
  return h;
}

std::optional<std::size_t> HaystackAccess::index_of(const Haystack& h, std::size_t offset) {
  if (offset > h.text_.size() || !utf8::is_boundary(h.text_, offset)) return std::nullopt;
  const auto it = std::upper_bound(h.checkpoints_.begin(), h.checkpoints_.end(), offset);
  const auto k = static_cast<std::size_t>(it - h.checkpoints_.begin()) - 1;
  std::size_t index = k * kCheckpointStride;
  std::size_t byte = h.checkpoints_[k];
  while (byte < offset) {
    byte += utf8::decode(h.text_, byte).length;
    ++index;
  }
  return index;
}

std::size_t OffsetCursor::to_byte(std::size_t index) {
  const std::size_t k = index / kCheckpointStride;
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
