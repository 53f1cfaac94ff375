#include <zandrelo/utf8/utf8.hpp>

#include "readers.hpp"

namespace zandrelo::extraction {

// UTF-8 only: a guess at another encoding could silently change the
// characters that detection looks at.
RawText read_txt_text(std::string_view bytes) {
  return RawText{utf8::to_valid_lossy(bytes), std::nullopt};
}

}  // namespace zandrelo::extraction
