#include "zandrelo/devserver/server.hpp"

#include <libsoup/soup.h>

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "error_texts.hpp"
#include "zandrelo/assets/asset_request.hpp"
#include "zandrelo/crypto/hex.hpp"
#include "zandrelo/crypto/random.hpp"
#include "zandrelo/devserver/request_checks.hpp"
#include "zandrelo/devserver/scripted_platform.hpp"
#include "zandrelo/json/value.hpp"
#include "zandrelo/json/writer.hpp"
#include "zandrelo/shell/bridge.hpp"

namespace zandrelo::devserver {
namespace {

// The text after kIpcPrefix is the call's name, so /ipc/storage_status calls storage_status; under
// kTestPrefix only the two paths below answer.
constexpr std::string_view kIpcPrefix = "/ipc/";
constexpr std::string_view kTestPrefix = "/test/";
constexpr std::string_view kDialogPath = "/test/dialog";
constexpr std::string_view kPlatformPath = "/test/platform";
constexpr std::string_view kJsonType = "application/json";
constexpr std::string_view kTextType = "text/plain; charset=utf-8";

// The label and origin the development server's pages call from: its own
// pages in the one "window" it stands in for.
constexpr std::string_view kWindowLabel = "main";

// The view points into libsoup's header storage, so it is only valid while the message's headers
// live.
std::optional<std::string_view> header(SoupMessageHeaders* headers, const char* name) {
  const char* value = soup_message_headers_get_one(headers, name);
  if (value == nullptr) return std::nullopt;
  return std::string_view(value);
}

// Every answer, refusals included, carries nosniff and no-store. SOUP_MEMORY_COPY lets body be a
// temporary.
void respond(SoupServerMessage* message, unsigned status, std::string_view content_type, std::string_view body) {
  soup_server_message_set_status(message, status, nullptr);
  soup_message_headers_replace(soup_server_message_get_response_headers(message), "X-Content-Type-Options", "nosniff");
  soup_message_headers_replace(soup_server_message_get_response_headers(message), "Cache-Control", "no-store");
  const std::string type(content_type);
  soup_server_message_set_response(message, type.c_str(), SOUP_MEMORY_COPY, body.data(), body.size());
}

// {"ok":...,"body":<JSON>}: the answer's body is JSON text already.
std::string envelope(const app::Answer& answer) {
  // For Answer{false, "\"x\""} this gives {"ok":false,"body":"x"}; a body that is not valid JSON
  // makes the whole envelope invalid.
  std::string out = answer.ok ? R"({"ok":true,"body":)" : R"({"ok":false,"body":)";
  out += answer.body;
  out += '}';
  return out;
}

// A missing body gives an empty string, which serve_ipc then turns into "{}".
std::string request_body(SoupServerMessage* message) {
  SoupMessageBody* body = soup_server_message_get_request_body(message);
  if (body == nullptr) return {};
  GBytes* bytes = soup_message_body_flatten(body);
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  std::string text(data == nullptr ? "" : data, size);
  g_bytes_unref(bytes);
  return text;
}

}  // namespace

// context, app and states are borrowed from create's arguments and must outlive the DevServer.
// server is owned here and released in the destructor.
struct DevServer::Impl {
  const shell::AppContext* context = nullptr;
  const app::AppHandle* app = nullptr;
  app::ManagedStates* states = nullptr;
  ServerIdentity identity;
  SoupServer* server = nullptr;
  ScriptedPlatform platform;
  // Each platform operation is logged in arrival order, refused ones included, because it is
  // recorded before routing. Reading /test/platform empties the log.
  std::vector<std::pair<std::string, json::Value>> platform_calls;

  ~Impl() {
    if (server != nullptr) {
      // Disconnecting first closes the listeners and connections before the last reference goes,
      // while the Impl the callbacks point at still exists.
      soup_server_disconnect(server);
      g_object_unref(server);
    }
  }

  CallCheck check_of(SoupServerMessage* message) const {
    SoupMessageHeaders* headers = soup_server_message_get_request_headers(message);
    const std::string token_header(kTokenHeader);
    CallCheck check;
    check.method = soup_server_message_get_method(message);
    check.host = header(headers, "Host");
    check.origin = header(headers, "Origin");
    check.token = header(headers, token_header.c_str());
    // Only chunked encoding counts as having no length, which becomes 411; a request without any
    // Content-Length counts as having one.
    check.has_content_length = soup_message_headers_get_encoding(headers) != SOUP_ENCODING_CHUNKED;
    check.content_length = static_cast<std::uint64_t>(soup_message_headers_get_content_length(headers));
    return check;
  }

  void serve_asset(SoupServerMessage* message, std::string_view path) const {
    const std::string_view method = soup_server_message_get_method(message);
    // The method is checked before the path is resolved, so a POST to an unknown file gets 405,
    // not 404.
    if (method != "GET" && method != "HEAD") return respond(message, 405, kTextType, kMethodRefusedText);
    auto asset = assets::resolve_request(*context->assets, path);
    if (!asset) return respond(message, 404, kTextType, kNotFoundText);
    // Only pages get a Content-Security-Policy, built from the hashes the asset table keeps for
    // that page; scripts are sent without one.
    if (assets::is_page(asset->key)) {
      const std::string policy = shell::page_security_policy(context->assets->policy_hashes(asset->key));
      soup_message_headers_replace(soup_server_message_get_response_headers(message), "Content-Security-Policy",
                                   policy.c_str());
    }
    respond(message, 200, assets::content_type_of(asset->key),
            std::string_view(reinterpret_cast<const char*>(asset->bytes.data()), asset->bytes.size()));
  }

  void serve_ipc(SoupServerMessage* message, std::string_view name, std::string body) {
    // An empty body becomes "{}", so a call without arguments reads them as an empty object.
    if (body.empty()) body = "{}";
    if (shell::is_platform_operation(name)) {
      auto arguments = json::parse_value(body);
      // Arguments that do not parse are logged as their raw text inside a JSON string, so the log
      // still shows what was sent.
      platform_calls.emplace_back(std::string(name), arguments ? std::move(*arguments) : json::Value::string(body));
    }
    std::optional<app::Answer> answer;
    const shell::CallServices services{app, states, &context->permissions, &platform};
    // The callback fills answer only if route_call answers before it returns; the lambda captures
    // answer by reference.
    shell::route_call(name, body, shell::Caller{kWindowLabel, true}, services,
                      [&answer](app::Answer a) { answer = std::move(a); });
    // Every scripted operation answers at once; nothing is left waiting.
    if (!answer) answer = app::failure_answer(kNoAnswerText);
    // The status is 200 even for a failed call; success or failure travels in the envelope's ok
    // field.
    respond(message, 200, kJsonType, envelope(*answer));
  }

  void serve_dialog_script(SoupServerMessage* message, std::string_view body) {
    const auto script = json::parse_value(body);
    const json::Value* answers = script ? script->find("answers") : nullptr;
    // A body that is not JSON, has no "answers" member, or has one like {"answers":"no"} gets 400
    // and leaves the queue unchanged.
    if (answers == nullptr || !answers->is_array()) {
      return respond(message, 400, kJsonType, envelope(app::failure_answer(kBadScriptText)));
    }
    platform.set_answers(answers->as_array());
    respond(message, 200, kJsonType, R"({"ok":true,"body":null})");
  }

  void serve_platform_log(SoupServerMessage* message) {
    json::Array calls;
    // The arguments are moved out because the list is cleared right after, so each read returns
    // only the calls since the previous read.
    for (auto& [name, arguments] : platform_calls) {
      std::vector<json::Member> members;
      members.push_back(json::Member{"args", std::move(arguments)});
      members.push_back(json::Member{"cmd", json::Value::string(name)});
      calls.push_back(json::Value::object(json::Object(std::move(members))));
    }
    platform_calls.clear();
    std::string body;
    json::write_value(json::Value::array(std::move(calls)), body);
    respond(message, 200, kJsonType, envelope(app::Answer{true, body}));
  }

  void handle(SoupServerMessage* message, std::string_view path) {
    // For example, "/ipc/x" sets ipc, "/test/dialog" sets test, and "/index.html" sets neither and
    // is served as a file without any token.
    const bool ipc = path.starts_with(kIpcPrefix);
    const bool test = path.starts_with(kTestPrefix);
    if (!ipc && !test) return serve_asset(message, path);
    // The same checks run again here for requests that on_got_headers let through. This time the
    // refusal goes out as a normal libsoup response.
    if (auto refusal = refuse_call(check_of(message), identity)) {
      return respond(message, refusal->status, kTextType, refusal->text);
    }
    std::string body = request_body(message);
    if (ipc) return serve_ipc(message, path.substr(kIpcPrefix.size()), std::move(body));
    if (path == kDialogPath) return serve_dialog_script(message, body);
    if (path == kPlatformPath) return serve_platform_log(message);
    // Other /test/ paths get 404 only after passing the checks, so a caller without the token sees
    // 403 there too.
    respond(message, 404, kTextType, kNotFoundText);
  }
};

namespace {

void on_request(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer self) {
  // A null path becomes "", which falls to the asset lookup.
  static_cast<DevServer::Impl*>(self)->handle(message, path == nullptr ? "" : path);
}

// Writes the refusal on the connection taken from the server and closes it.
void refuse_on_connection(SoupServerMessage* message, const Refusal& refusal) {
  // Once the connection is stolen, libsoup stops handling the message, so the body is never read
  // and the request handler does not run for it.
  GIOStream* connection = soup_server_message_steal_connection(message);
  if (connection == nullptr) return;
  // For a 413 this is the status line with libsoup's phrase for that status, then the headers,
  // with Content-Length set to the byte size of the refusal text and Connection: close.
  const std::string answer = "HTTP/1.1 " + std::to_string(refusal.status) + " " +
                             soup_status_get_phrase(refusal.status) +
                             "\r\nContent-Type: text/plain; charset=utf-8\r\nX-Content-Type-Options: nosniff\r\n"
                             "Content-Length: " +
                             std::to_string(refusal.text.size()) + "\r\nConnection: close\r\n\r\n" +
                             std::string(refusal.text);
  GOutputStream* out = g_io_stream_get_output_stream(connection);
  (void)g_output_stream_write_all(out, answer.data(), answer.size(), nullptr, nullptr, nullptr);
  (void)g_io_stream_close(connection, nullptr, nullptr);
  g_object_unref(connection);
}

// Everything a call's headers can tell is checked as soon as they are in,
// before a byte of the body is read: a caller without the token, from
// another host or origin, or with a body too large or of unknown length is
// refused and its connection closed, so it never makes the server hold a
// body in memory. The connection is taken from the server, which would
// otherwise read the whole body first.
void on_got_headers(SoupServerMessage* message, gpointer self) {
  const auto* impl = static_cast<const DevServer::Impl*>(self);
  GUri* uri = soup_server_message_get_uri(message);
  const std::string_view path = uri != nullptr && g_uri_get_path(uri) != nullptr ? g_uri_get_path(uri) : "";
  std::optional<Refusal> refusal;
  // Only call paths need the token, Host and Origin. Other paths, such as files, are judged by
  // their body length alone.
  if (path.starts_with(kIpcPrefix) || path.starts_with(kTestPrefix)) refusal = refuse_call(impl->check_of(message), impl->identity);
  if (!refusal) {
    SoupMessageHeaders* headers = soup_server_message_get_request_headers(message);
    const bool chunked = soup_message_headers_get_encoding(headers) == SOUP_ENCODING_CHUNKED;
    const auto length = static_cast<std::uint64_t>(soup_message_headers_get_content_length(headers));
    // A GET for a file without a body is not chunked and passes; a chunked upload to any path is
    // refused with 411.
    refusal = refuse_body(!chunked, length);
  }
  if (refusal) refuse_on_connection(message, *refusal);
}

void on_request_started(SoupServer*, SoupServerMessage* message, gpointer self) {
  // An idle connection (one that sends nothing, or stops halfway) is closed
  // after kIdleTimeout: the socket's reads and writes fail past it.
  if (GSocket* socket = soup_server_message_get_socket(message); socket != nullptr)
    g_socket_set_timeout(socket, static_cast<guint>(kIdleTimeout.count()));
  // The signal is connected for each message, so every request on a kept-alive connection gets its
  // own header check.
  g_signal_connect(message, "got-headers", G_CALLBACK(on_got_headers), self);
}

}  // namespace

DevServer::DevServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

DevServer::~DevServer() = default;

tl::expected<std::unique_ptr<DevServer>, DevServerError> DevServer::create(const shell::AppContext& context,
                                                                        const app::AppHandle& app,
                                                                        app::ManagedStates& states) {
  std::array<std::uint8_t, 32> secret{};
  // 32 bytes become a 64-character hex token. Without a random source no server is made.
  if (!crypto::random_bytes(secret)) return tl::unexpected(DevServerError{DevServerError::Kind::NoRandomSource, 0, {}});
  auto impl = std::make_unique<Impl>();
  impl->context = &context;
  impl->app = &app;
  impl->states = &states;
  impl->identity.token = crypto::hex_encode(secret);
  impl->server = soup_server_new("server-header", nullptr, nullptr);
  // A null path registers the handler for every path. impl.get() stays valid as long as the
  // DevServer holds impl_, and the destructor disconnects the server first.
  soup_server_add_handler(impl->server, nullptr, on_request, impl.get(), nullptr);
  g_signal_connect(impl->server, "request-started", G_CALLBACK(on_request_started), impl.get());
  return std::unique_ptr<DevServer>(new DevServer(std::move(impl)));
}

tl::expected<std::uint16_t, DevServerError> DevServer::listen(std::uint16_t port) {
  // Port 0 lets the system pick a free port, which is read back below.
  GSocketAddress* address = g_inet_socket_address_new_from_string("127.0.0.1", port);
  GError* error = nullptr;
  const gboolean listening = soup_server_listen(impl_->server, address, static_cast<SoupServerListenOptions>(0), &error);
  g_object_unref(address);
  if (!listening) {
    // Uses GError's message when there is one, otherwise the fixed text; the error is freed before
    // returning.
    std::string text = error != nullptr ? error->message : std::string(kUnknownListenError);
    g_clear_error(&error);
    return tl::unexpected(DevServerError{DevServerError::Kind::ListenFailed, port, std::move(text)});
  }
  GSList* uris = soup_server_get_uris(impl_->server);
  // The port is read from the first URI the server reports; with no URI, bound stays -1 and leads
  // to UnknownPort.
  const int bound = uris != nullptr ? g_uri_get_port(static_cast<GUri*>(uris->data)) : -1;
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
  if (bound <= 0 || bound > 65535) return tl::unexpected(DevServerError{DevServerError::Kind::UnknownPort, 0, {}});
  // The Host and Origin checks compare against this port, so calls can pass only after listen has
  // stored it.
  impl_->identity.port = static_cast<std::uint16_t>(bound);
  return impl_->identity.port;
}

std::string DevServer::ready_line() const {
  return own_origin(impl_->identity) + "/ " + impl_->identity.token;
}

}  // namespace zandrelo::devserver
