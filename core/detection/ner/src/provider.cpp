/*
 * Builds the named-entity provider: the sidecar's location and a model chosen from an environment
 * variable become a SidecarNerProvider, whose detect runs the two-pass detection in ner_detect,
 * or, when no sidecar was located, a NullNerProvider with a text telling why detection is
 * unavailable.
 */
#include <sys/stat.h>

#include <cstdlib>

#include "error_texts.hpp"
#include "zandrelo/ner/provider.hpp"
#include "zandrelo/ner/second_pass.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::ner {

// Only the exact value it_core_news_sm selects that model; any other value, or none, gives
// xx_ent_wiki_sm.
NerModel choose_ner_model(std::optional<std::string_view> variable) {
  if (variable && *variable == "it_core_news_sm") return NerModel{"it_core_news_sm", "CC BY-NC-SA 3.0", false};
  return NerModel{"xx_ent_wiki_sm", "MIT", true};
}

NerModel choose_ner_model() {
  // A variable that is unset or not valid UTF-8 counts as no choice and gives the default.
  const char* value = std::getenv("ZANDRELO_DEV_NER_MODEL");
  if (value == nullptr || !utf8::is_valid(value)) return choose_ner_model(std::nullopt);
  return choose_ner_model(std::string_view(value));
}

SidecarNerProvider::SidecarNerProvider(std::string program, std::string script, NerModel model,
                                       std::chrono::milliseconds timeout)
    : program_(std::move(program)), script_(std::move(script)), model_(std::move(model)), timeout_(timeout) {}

bool SidecarNerProvider::is_available() const {
  // Only the path's existence is tested, not that it can be run; a failed start shows up later as
  // a spawn error from detect.
  struct stat st;
  return ::stat(program_.c_str(), &st) == 0;
}

tl::expected<std::vector<records::DetectedEntity>, NerError> SidecarNerProvider::detect(std::string_view text) const {
  return ner_detect(*this, text);
}

NerProviderSetup ner_provider_for(const NerSidecarLocation& location, NerModel model) {
  using Location = NerSidecarLocation;
  NerProviderSetup setup;
  if (const auto* found = std::get_if<Location::Located>(&location.value)) {
    setup.provider = std::make_unique<SidecarNerProvider>(found->program, found->script, std::move(model));
    return setup;
  }
  setup.provider = std::make_unique<NullNerProvider>();
  if (const auto* absent = std::get_if<Location::ExpectedButAbsent>(&location.value)) {
    setup.unavailable_reason = installed_but_unusable_text(absent->reason);
  } else {
    setup.unavailable_reason = kNotInstalledText;
  }
  return setup;
}

NerProviderSetup build_ner_provider(const ApplicationFolders& folders) {
  return ner_provider_for(locate_ner_sidecar(folders), choose_ner_model());
}

}  // namespace zandrelo::ner
