// zandrelo/devserver/server.hpp — the development server: the embedded
// front end and the dispatcher over HTTP on 127.0.0.1, for browser tests.
// A test transport, not the product.
//
//   GET  /<anything>        the asset table, as the window serves it (same
//                           request-path rules, same security policy on
//                           pages, nosniff); no token needed
//   POST /ipc/<command>     body: the arguments' JSON text (empty = "{}");
//                           200 {"ok":true|false,"body":<the JSON answer>}
//   POST /test/dialog       body: {"answers":[...]}: the next dialog answers
//   POST /test/platform     the platform operations received since the last
//                           such call: {"ok":true,"body":[{"cmd":..,"args":..}]}
// Calls (/ipc/, /test/) pass request_checks.hpp first. Requests are served
// one at a time on the thread that runs the main loop; commands run there
// to completion.
//
//   DevServer server(context, app, states.managed());
//   auto port = server.listen(0);   // the system chooses the port
//   std::printf("%s\n", server.ready_line().c_str());
//   g_main_loop_run(loop);
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <tl/expected.hpp>

#include "zandrelo/app/dispatcher.hpp"
#include "zandrelo/shell/configuration.hpp"

namespace zandrelo::devserver {

// Why the server could not start; main puts "server di sviluppo: " before
// message().
struct DevServerError {
  enum class Kind : std::uint8_t {
    // No token: "sorgente casuale non disponibile".
    NoRandomSource,
    // The socket was refused: "impossibile ascoltare su 127.0.0.1:<port>: " + `text`,
    // the library's message ("errore sconosciuto" when it gave none).
    ListenFailed,
    // Listening, but no port to tell: "porta di ascolto sconosciuta".
    UnknownPort,
  };

  Kind kind = Kind::ListenFailed;
  std::uint16_t port = 0;  // ListenFailed only: the port asked for
  std::string text;        // ListenFailed only

  [[nodiscard]] std::string message() const;

  friend bool operator==(const DevServerError&, const DevServerError&) = default;
};

class DevServer {
 public:
  // The token is drawn from the random source here; fails only when that
  // source does.
  [[nodiscard]] static tl::expected<std::unique_ptr<DevServer>, DevServerError> create(const shell::AppContext& context,
                                                                      const app::AppHandle& app,
                                                                      app::ManagedStates& states);
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // Listens on 127.0.0.1:port (0: the system chooses); gives the port.
  [[nodiscard]] tl::expected<std::uint16_t, DevServerError> listen(std::uint16_t port);

  // "http://127.0.0.1:PORT/ TOKEN".
  [[nodiscard]] std::string ready_line() const;

  struct Impl;

 private:
  explicit DevServer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace zandrelo::devserver
