// The custom scheme zandrelo://app/...: every request answered from the
// embedded asset table, with its Content-Type among the response headers
// (WebKit goes by the headers once any are set), nosniff, and the security
// policy on pages. A request for any other host fails as not found.
#pragma once

#include <webkit2/webkit2.h>

#include "zandrelo/shell/configuration.hpp"

namespace zandrelo::window {

// Registers the scheme on the context as a secure one, before any web view
// of the context loads. `context` must outlive the web context.
void register_asset_scheme(WebKitWebContext* web_context, const shell::AppContext* context);

}  // namespace zandrelo::window
