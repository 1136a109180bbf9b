#pragma once
// The web-socket client under the co-op and chat connections: wss over Boost.Beast and OpenSSL,
// one I/O thread per connection, the server certificate checked as the HTTP client checks it
// (system store plus the extra CA file, host name verified, TLS 1.2 at least). Events are
// queued under a lock and delivered on the main thread by Update.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ludra {

class IWebSocket {
 public:
  virtual ~IWebSocket() = default;
  // Handlers, run on the main thread.
  std::function<void()> onOpen;
  std::function<void(const std::string&)> onMessage;
  std::function<void(const std::vector<uint8_t>&)> onBinary;
  std::function<void(uint16_t code, const std::string& message)> onClosed;
  std::function<void(const std::string& exception)> onError;
  std::function<void(const std::string& reason)> onErrorDesc;

  virtual const std::string& Uri() const = 0;
  virtual void AddHeader(const std::string& name, const std::string& value) = 0;
  virtual std::string Header(const std::string& name) const = 0;
  // Opens the connection; with `ping` a ping is sent every few seconds.
  virtual void Open(bool ping) = 0;
  virtual bool IsOpen() const = 0;
  virtual void Send(const std::string& text) = 0;
  virtual void Send(const std::vector<uint8_t>& bytes) = 0;
  virtual void Close(uint16_t code = 1000, const std::string& message = "") = 0;

  // Time-outs on the engine's monotonic clock, checked by `WebSocketClient::Update` (0: none).
  // An opening not finished within `openSeconds` fails; an open socket sends a ping every
  // `pingSeconds` and fails when nothing (frame or pong) has arrived for `idleSeconds`. Both
  // failures reach `onErrorDesc` as any other. Set before `Open`.
  struct Timeouts {
    double openSeconds = 0;
    double pingSeconds = 0;
    double idleSeconds = 0;
  };
  virtual void SetTimeouts(const Timeouts&) {}
};

struct WebSocketClient {
  static std::shared_ptr<IWebSocket> Create(const std::string& uri);
  // Delivers queued events of every socket on the calling (main) thread.
  static void Update();
};

}  // namespace Ludra
