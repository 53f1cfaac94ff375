/*
 * Unpacks the embedded brotli streams and merges a page's policy hashes. find looks up the
 * compressed bytes in the perfect-hash map and hands them to decompress_stream, so each call
 * allocates a new buffer. policy_hashes copies the shared list and then appends the page's own
 * list.
 */
#include "zandrelo/assets/asset_table.hpp"

#include <array>
#include <memory>

#include <brotli/decode.h>

namespace zandrelo::assets {
namespace {

constexpr std::size_t kWorkingBuffer = 4096;

struct DecoderDeleter {
  void operator()(BrotliDecoderState* state) const { BrotliDecoderDestroyInstance(state); }
};

}  // namespace

std::optional<std::vector<std::uint8_t>> decompress_stream(CompressedBytes stream) {
  // The deleter destroys the decoder on every return path, the failing ones included.
  std::unique_ptr<BrotliDecoderState, DecoderDeleter> decoder(BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
  if (!decoder) return std::nullopt;
  std::vector<std::uint8_t> out;
  // The compressed size is only a first guess at the output size; out grows as chunks arrive.
  out.reserve(stream.size());
  std::array<std::uint8_t, kWorkingBuffer> buffer{};
  std::size_t available_in = stream.size();
  const std::uint8_t* next_in = stream.data();
  for (;;) {
    std::size_t available_out = buffer.size();
    std::uint8_t* next_out = buffer.data();
    const BrotliDecoderResult result =
        BrotliDecoderDecompressStream(decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
    // The decoder may write output before it reports any result, so each chunk of up to 4096 bytes
    // is appended before the result is examined.
    out.insert(out.end(), buffer.data(), next_out);
    switch (result) {
      case BROTLI_DECODER_RESULT_SUCCESS:
        // Bytes after the end of the stream mean it was not one stream.
        if (available_in != 0) return std::nullopt;
        return out;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT: continue;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:  // truncated: all input was given
      case BROTLI_DECODER_RESULT_ERROR: return std::nullopt;
    }
    return std::nullopt;
  }
}

std::optional<std::vector<std::uint8_t>> EmbeddedAssetTable::find(std::string_view key) const {
  const CompressedBytes* stream = file_map.find(key);
  if (stream == nullptr) return std::nullopt;
  return decompress_stream(*stream);
}

std::vector<PolicyHash> EmbeddedAssetTable::policy_hashes(std::string_view page_key) const {
  std::vector<PolicyHash> hashes(shared_hashes.begin(), shared_hashes.end());
  // The page's own list goes after the shared one. A key with no entry gets just the copy of the
  // shared list.
  if (const PolicyHashList* own = page_hashes.find(page_key)) hashes.insert(hashes.end(), own->begin(), own->end());
  return hashes;
}

}  // namespace zandrelo::assets
