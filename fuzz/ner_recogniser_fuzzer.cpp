// zandrelo-ner's request on arbitrary bytes: the answer handed on in pieces
// is the whole answer, and the names of a valid text are in text order,
// apart, inside it and on character boundaries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "zandrelo/ner_sidecar/ner_sidecar.hpp"
#include "zandrelo/utf8/utf8.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace ner = zandrelo::ner_sidecar;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string_view> arguments{"xx_ent_wiki_sm"};
  const auto whole = ner::answer_request(arguments, input);
  std::string joined;
  const int status = ner::write_answer(arguments, input, [&joined](std::string_view piece) {
    joined.append(piece);
    return true;
  });
  if (status != whole.exit_status || joined != whole.output) std::abort();
  if (zandrelo::utf8::first_invalid(input)) return 0;
  std::size_t last_end = 0;
  for (const auto& name : ner::find_names(input)) {
    if (name.start >= name.end || name.start < last_end || name.end > size) std::abort();
    if (!zandrelo::utf8::is_boundary(input, name.start) || !zandrelo::utf8::is_boundary(input, name.end))
      std::abort();
    last_end = name.end;
  }
  return 0;
}
