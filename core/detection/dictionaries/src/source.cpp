/*
 * Gives each dictionary source record a read_json that hands the reader to the generic records
 * reader, and lets a whole DictionarySource be read from JSON text in one call.
 */
#include "zandrelo/dictionaries/source.hpp"

namespace zandrelo::dictionaries {

tl::expected<ContextCueSource, json::Error> ContextCueSource::read_json(json::TextReader& r) {
  return records::read_record<ContextCueSource>(r);
}

tl::expected<PatternSource, json::Error> PatternSource::read_json(json::TextReader& r) {
  return records::read_record<PatternSource>(r);
}

tl::expected<DictionarySource, json::Error> DictionarySource::read_json(json::TextReader& r) {
  return records::read_record<DictionarySource>(r);
}

tl::expected<DictionarySource, json::Error> DictionarySource::from_json_text(std::string_view text) {
  return records::read_record_text<DictionarySource>(text);
}

}  // namespace zandrelo::dictionaries
