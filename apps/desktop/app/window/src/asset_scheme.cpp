/*
 * Serves the application's custom scheme from the in-memory asset table. register_asset_scheme
 * marks the scheme secure and CORS-enabled, then installs on_asset_request with the AppContext as
 * its user data. Each request is first checked as an app URI, then resolved by its path to an
 * asset. A found asset is answered with status 200, its bytes, its Content-Type, nosniff, and, for
 * pages, a Content-Security-Policy built from that asset's hashes. A wrong URI and a missing asset
 * both end in the same not-found error.
 */
#include "asset_scheme.hpp"

#include <string>

#include "window_texts.hpp"
#include "zandrelo/assets/asset_request.hpp"
#include "zandrelo/shell/bridge.hpp"
#include "zandrelo/shell/navigation.hpp"

namespace zandrelo::window {
namespace {

// Every refusal goes through here, so the page cannot tell a foreign host from a missing asset.
void fail_not_found(WebKitURISchemeRequest* request) {
  const std::string text(kNotFoundText);
  GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, text.c_str());
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

void on_asset_request(WebKitURISchemeRequest* request, gpointer data) {
  const auto* context = static_cast<const shell::AppContext*>(data);
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  // The host is checked on the full URI, since the path alone would not tell hosts apart; a null
  // URI is refused the same way.
  if (uri == nullptr || !shell::is_app_uri(uri)) return fail_not_found(request);
  const char* path = webkit_uri_scheme_request_get_path(request);
  // A null path becomes the empty string, so resolve_request always gets text and decides for
  // itself what an empty path means.
  auto asset = assets::resolve_request(*context->assets, path == nullptr ? "" : path);
  if (!asset) return fail_not_found(request);

  // Kept in a string of its own so that one c_str() serves both the header and the response's
  // content type.
  const std::string content_type(assets::content_type_of(asset->key));
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_replace(headers, "Content-Type", content_type.c_str());
  soup_message_headers_replace(headers, "X-Content-Type-Options", "nosniff");
  if (assets::is_page(asset->key)) {
    const std::string policy = shell::page_security_policy(context->assets->policy_hashes(asset->key));
    soup_message_headers_replace(headers, "Content-Security-Policy", policy.c_str());
  }

  // g_bytes_new copies the data, and the stream holds its own reference to the GBytes. Both unrefs
  // below are therefore only releases of this function's references.
  const auto size = static_cast<gint64>(asset->bytes.size());
  GBytes* bytes = g_bytes_new(asset->bytes.data(), asset->bytes.size());
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  g_bytes_unref(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, size);
  g_object_unref(stream);
  webkit_uri_scheme_response_set_status(response, 200, nullptr);
  webkit_uri_scheme_response_set_content_type(response, content_type.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
}

}  // namespace

void register_asset_scheme(WebKitWebContext* web_context, const shell::AppContext* context) {
  const std::string scheme(shell::kAppScheme);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context);
  // Secure: the page is a secure context (clipboard, random UUIDs).
  // CORS-enabled: module scripts and fetches of the page's own files are
  // same-origin requests on this scheme.
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
  webkit_web_context_register_uri_scheme(web_context, scheme.c_str(), on_asset_request,
                                         const_cast<shell::AppContext*>(context), nullptr);
}

}  // namespace zandrelo::window
