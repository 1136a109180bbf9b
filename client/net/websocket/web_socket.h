#pragma once
// The real-time connections: a thin wrapper of one web socket, the two co-op connections (room
// and battle) with their packet queues and payload scrambling, and the guild chat's event-style
// connection.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "client/core/app/zel_singleton.h"
#include "client/core/util/event.h"
#include "client/net/websocket/web_socket_client.h"
#include "engine/records.h"
#include "engine/hook.h"

namespace Ludra {

// One co-op packet: player code, room id, command number and parameter text.
struct MultiMessagePacket {
  std::string PlayerCode;
  std::string RoomId;
  int32_t Cmd = -1;
  std::string Param;
  ENGINE_RECORD(MultiMessagePacket, PlayerCode, RoomId, Cmd, Param)

  static MultiMessagePacket Create(std::string playerCode, std::string roomId, int32_t command, std::string param);
  std::string ToJson() const;
  // Raises engine::json::JsonError on malformed data.
  static MultiMessagePacket ParseBinaryMessage(const std::vector<uint8_t>& bytes);
};

// The co-op payload scrambling: a running XOR from a seed of 1 to 127, the seed appended.
struct WebSocketScrambler {
  // `seed` 0 draws one from the seed source.
  static std::vector<uint8_t> Scramble(const std::vector<uint8_t>& plain, uint8_t seed = 0);
  // An empty input gives an empty output.
  static std::vector<uint8_t> Unscramble(const std::vector<uint8_t>& scrambled);
  // The source of seeds (default: a random generator); tests make it fixed.
  static engine::Hook<uint8_t()>& SeedSource();
};

// What the co-op connections read of the rest of the client.
struct WebSocketServices {
  static engine::Hook<std::string()>& PlayerCode();        // default: the session's player code
  static engine::Hook<std::string()>& SelectedRoomHash();  // default: ""
  static engine::Hook<std::string()>& SelectedRoomId();    // default: ""
  static engine::Hook<std::string()>& WebSocketUri();      // default: ""
};

class Zel_WebSocketBase {
 public:
  explicit Zel_WebSocketBase(const std::string& uri);
  virtual ~Zel_WebSocketBase();
  Zel_WebSocketBase(const Zel_WebSocketBase&) = delete;
  Zel_WebSocketBase& operator=(const Zel_WebSocketBase&) = delete;

  void AddHttpHeader(const std::string& name, const std::string& value) { WebSocketInstance->AddHeader(name, value); }
  void Open(bool heartbeat) { WebSocketInstance->Open(heartbeat); }
  void Send(const std::string& text) { WebSocketInstance->Send(text); }
  void Send(const std::vector<uint8_t>& bytes) { WebSocketInstance->Send(bytes); }
  void Close() { WebSocketInstance->Close(); }
  void Close(uint16_t code, const std::string& message) { WebSocketInstance->Close(code, message); }

  std::shared_ptr<IWebSocket> WebSocketInstance;

 protected:
  virtual void OnOpen(IWebSocket&) {}
  virtual void OnMessage(IWebSocket&, const std::string&) {}
  virtual void OnBinary(IWebSocket&, const std::vector<uint8_t>&) {}
  virtual void OnClosed(IWebSocket&, uint16_t, const std::string&) {}
  virtual void OnError(IWebSocket&, const std::string&) {}
  virtual void OnErrorDesc(IWebSocket&, const std::string&) {}
};

class WebSocketHandler : public Zel_WebSocketBase {
 public:
  static constexpr int32_t kErrorCommand = 999;
  // No co-op wait on a dead socket lasts for ever: the opening has 15 s, and an open socket
  // pings every 5 s and ends when nothing has come for 15 s (engine clock; failures become
  // the error packet).
  static constexpr IWebSocket::Timeouts kTimeouts{15, 5, 15};
  // Adds the opening headers and opens with the heartbeat on. The "o-n-e" header is sent only
  // when this connection really sends and reads its payloads unscrambled.
  WebSocketHandler(const std::string& url, std::function<void()> onOpenCallback, bool needEncryption);

  bool IsReady = false;
  bool IsClosed = false;
  bool NeedEncryption() const { return needEncryption_; }

  void Send(const MultiMessagePacket& packet);
  void SendRaw(const std::vector<uint8_t>& bytes);
  bool HasMessage() const { return !receivedMessages.empty(); }
  std::optional<MultiMessagePacket> GetMessage();
  const std::string& LastReason() const { return lastReason; }

 protected:
  void OnOpen(IWebSocket&) override;
  void OnBinary(IWebSocket&, const std::vector<uint8_t>& bytes) override;
  void OnClosed(IWebSocket&, uint16_t, const std::string&) override;
  void OnError(IWebSocket&, const std::string& e) override { lastException = e; }
  void OnErrorDesc(IWebSocket& socket, const std::string& reason) override;

 private:
  void BeforeOpen();
  std::deque<MultiMessagePacket> receivedMessages;
  std::string lastException, lastReason;
  std::function<void()> OnOpenCallback;
  bool needEncryption_;
};

class WebSocketManager : public Zel::Common::Zel_SingletonBehaviour<WebSocketManager> {
 public:
  using MessageFn = std::function<void(const MultiMessagePacket&)>;
  void EnteringToRoom(std::function<void()> connectCallback, MessageFn messageCallback, std::function<void()> closeCallback);
  // The in-game socket's address is the room socket's with each path segment "room" made "multi".
  void StartInGame(std::function<void()> connectCallback, MessageFn messageCallback, std::function<void()> closeCallback);
  static std::string InGameUrl(const std::string& roomUrl);
  void OverwriteRoomMessageCallback(MessageFn fn) { roomMessageCallback = std::move(fn); }
  void OverwriteRoomCloseCallback(std::function<void()> fn) { roomCloseCallback = std::move(fn); }
  void OverwriteInGameMessageCallback(MessageFn fn) { inGameMessageCallback = std::move(fn); }
  void OverwriteInGameCloseCallback(std::function<void()> fn) { inGameCloseCallback = std::move(fn); }
  // `param` is the parameter's JSON (empty: none).
  void SendCommandToRoom(int32_t cmd, const std::string& param);
  void SendCommandToInGame(int32_t cmd, const std::string& param);
  void CloseSession();
  void CloseAll();
  void ManualCloseSession();
  bool IsRoomSocketClosed() const { return !roomHandler || roomHandler->IsClosed; }
  bool IsIngameSocketClosed() const { return !inGameHandler || inGameHandler->IsClosed; }
  bool NeedEncryption = true;
  WebSocketHandler* RoomHandler() const { return roomHandler.get(); }
  WebSocketHandler* InGameHandler() const { return inGameHandler.get(); }

  void Update() override;
  void OnDestroy() override;

 protected:
  void OnInitialize() override;

 private:
  static void Deliver(std::unique_ptr<WebSocketHandler>& handler, MessageFn& message, std::function<void()>& close);
  std::unique_ptr<WebSocketHandler> roomHandler, inGameHandler;
  MessageFn roomMessageCallback, inGameMessageCallback;
  std::function<void()> roomCloseCallback, inGameCloseCallback;
};

// The guild chat's connection: events with the connection as sender.
class WebSocketConnection : public std::enable_shared_from_this<WebSocketConnection> {
 public:
  explicit WebSocketConnection(std::string uri) : uri_(std::move(uri)) {}
  ~WebSocketConnection();
  void Open();
  void Close();
  bool IsOpen() const { return socket_ && socket_->IsOpen(); }

  // The four events' handlers: opened; closed with its code and reason; a text message; a failure.
  using OnOpenEvent = std::function<void(WebSocketConnection&)>;
  using OnClosedEvent = std::function<void(WebSocketConnection&, uint16_t, const std::string&)>;
  using OnMessageEvent = std::function<void(WebSocketConnection&, const std::string&)>;
  using OnErrorEvent = std::function<void(WebSocketConnection&, const std::string&)>;

  // Subscribing may happen from any thread.
  int64_t AddOnOpen(OnOpenEvent fn);
  int64_t AddOnClosed(OnClosedEvent fn);
  int64_t AddOnMessage(OnMessageEvent fn);
  int64_t AddOnError(OnErrorEvent fn);
  void Remove(int64_t token);

 private:
  std::string uri_;
  std::shared_ptr<IWebSocket> socket_;
  mutable std::mutex mutex_;
  Zel::Common::Event<WebSocketConnection&> onOpen_;
  Zel::Common::Event<WebSocketConnection&, uint16_t, const std::string&> onClosed_;
  Zel::Common::Event<WebSocketConnection&, const std::string&> onMessage_, onError_;
  std::vector<std::pair<int, int64_t>> tokens_;  // index = our token - 1: (event, its token)
  bool errorRaised_ = false;                     // the exception event of the current failure was raised (main thread)
  int64_t Track(int which, int64_t token);
  // Runs a copy of the event taken under the lock, so that subscribers may change meanwhile.
  template <class E, class... Args>
  void Raise(const E& event, Args&&... args);
};

}  // namespace Ludra
