// zandrelo/ner/provider.hpp — the object the rest of the system asks for names.
//
// A provider is built afresh by every detection and every final check
// (`build_ner_provider`), asked `is_available`, then `detect`; nothing of it
// is cached and it holds no process between calls. Its two forms:
//   SidecarNerProvider  runs the located sidecar, twice when the text has
//                       words in capitals (second_pass.hpp);
//   NullNerProvider     no sidecar: "none", "n/a", true, false, no names.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "zandrelo/ner/error.hpp"
#include "zandrelo/ner/location.hpp"
#include "zandrelo/ner/sidecar_call.hpp"
#include "zandrelo/records/entity.hpp"

namespace zandrelo::ner {

class NerProvider {
 public:
  virtual ~NerProvider() = default;

  virtual std::string model_name() const = 0;
  virtual std::string model_license() const = 0;
  virtual bool commercial_use_allowed() const = 0;
  // Callers test this before `detect`; false means name recognition is skipped.
  virtual bool is_available() const = 0;
  // Blocks while the sidecar runs. Every hit has source GenericNer.
  [[nodiscard]] virtual tl::expected<std::vector<records::DetectedEntity>, NerError> detect(
      std::string_view text) const = 0;
};

// The model the sidecar is asked for, from ZANDRELO_DEV_NER_MODEL.
struct NerModel {
  std::string name;
  std::string license;
  bool commercial_use_allowed = true;

  friend bool operator==(const NerModel&, const NerModel&) = default;
};

// Exactly "it_core_news_sm" gives {"it_core_news_sm", "CC BY-NC-SA 3.0",
// false}; anything else (another spelling, a blank before it, unset, not
// UTF-8) gives {"xx_ent_wiki_sm", "MIT", true}.
[[nodiscard]] NerModel choose_ner_model(std::optional<std::string_view> variable);
// The same, reading the variable from the environment.
[[nodiscard]] NerModel choose_ner_model();

class SidecarNerProvider final : public NerProvider {
 public:
  // `timeout` bounds each of the (up to two) sidecar calls of `detect`; the
  // system always uses kSidecarTimeout.
  SidecarNerProvider(std::string program, std::string script, NerModel model,
                     std::chrono::milliseconds timeout = kSidecarTimeout);

  std::string model_name() const override { return model_.name; }
  std::string model_license() const override { return model_.license; }
  bool commercial_use_allowed() const override { return model_.commercial_use_allowed; }
  // True when something (a file or a folder) exists at `program` now; the
  // script is not looked at.
  bool is_available() const override;
  // ner_detect (second_pass.hpp).
  [[nodiscard]] tl::expected<std::vector<records::DetectedEntity>, NerError> detect(
      std::string_view text) const override;

  const std::string& program() const { return program_; }
  const std::string& script() const { return script_; }
  const std::string& model() const { return model_.name; }
  std::chrono::milliseconds timeout() const { return timeout_; }

 private:
  std::string program_;
  std::string script_;
  NerModel model_;
  std::chrono::milliseconds timeout_;
};

class NullNerProvider final : public NerProvider {
 public:
  std::string model_name() const override { return "none"; }
  std::string model_license() const override { return "n/a"; }
  bool commercial_use_allowed() const override { return true; }
  bool is_available() const override { return false; }
  [[nodiscard]] tl::expected<std::vector<records::DetectedEntity>, NerError> detect(
      std::string_view) const override {
    return std::vector<records::DetectedEntity>{};
  }
};

struct NerProviderSetup {
  std::unique_ptr<NerProvider> provider;
  // Present exactly when `provider` is a NullNerProvider: the Italian text
  // the detection reports and the final check turns into a blocking finding.
  std::optional<std::string> unavailable_reason;
};

// Locates the sidecar (which may unpack it and write one line to stderr)
// and builds the provider. Never fails:
//   Located            a SidecarNerProvider with its program and script, the
//                      chosen model and kSidecarTimeout;
//   ExpectedButAbsent  a NullNerProvider, reason "Il riconoscimento dei nomi
//                      risulta installato ma non è utilizzabile (<reason>).
//                      L'analisi è incompleta: i nomi di persona non sono stati
//                      cercati.";
//   NotExpected        a NullNerProvider, reason "Il riconoscimento dei nomi
//                      non è presente in questa installazione. L'analisi è
//                      incompleta: i nomi di persona non sono stati cercati."
[[nodiscard]] NerProviderSetup build_ner_provider(const ApplicationFolders& folders);

// The same from a location already made (build_ner_provider's second half).
[[nodiscard]] NerProviderSetup ner_provider_for(const NerSidecarLocation& location, NerModel model);

}  // namespace zandrelo::ner
