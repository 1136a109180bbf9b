#include "client/net/websocket/web_socket.h"

#include <random>

#include "client/core/util/action_extensions.h"
#include "client/net/api/api_services.h"
#include "engine/json.h"
#include "engine/log.h"

namespace Ludra {

MultiMessagePacket MultiMessagePacket::Create(std::string playerCode, std::string roomId, int32_t command, std::string param) {
  MultiMessagePacket p;
  p.PlayerCode = std::move(playerCode);
  p.RoomId = std::move(roomId);
  p.Cmd = command;
  p.Param = std::move(param);
  return p;
}
std::string MultiMessagePacket::ToJson() const { return engine::json::ToJson(*this); }
MultiMessagePacket MultiMessagePacket::ParseBinaryMessage(const std::vector<uint8_t>& bytes) {
  auto v = engine::json::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!v.is_object()) throw engine::json::JsonError("a packet is a JSON object");
  MultiMessagePacket p;
  engine::json::FromValue(v, p);
  return p;
}

auto WebSocketScrambler::SeedSource() -> engine::Hook<uint8_t()>& {
  static engine::Hook<uint8_t()> fn = [] {
    static std::mt19937 rng{std::random_device{}()};
    return static_cast<uint8_t>(std::uniform_int_distribution<int>(1, 127)(rng));
  };
  return fn;
}

std::vector<uint8_t> WebSocketScrambler::Scramble(const std::vector<uint8_t>& plain, uint8_t seed) {
  if (seed == 0) seed = SeedSource()();
  std::vector<uint8_t> out(plain.size() + 1);
  uint8_t a = seed;
  for (size_t i = 0; i < plain.size(); ++i) {
    a = static_cast<uint8_t>(a ^ plain[i]);
    out[i] = a;
  }
  out[plain.size()] = seed;
  return out;
}

std::vector<uint8_t> WebSocketScrambler::Unscramble(const std::vector<uint8_t>& c) {
  if (c.empty()) return {};
  std::vector<uint8_t> out(c.size() - 1);
  uint8_t a = c.back();
  for (size_t i = 0; i + 1 < c.size(); ++i) {
    out[i] = static_cast<uint8_t>(a ^ c[i]);
    a = c[i];
  }
  return out;
}

auto WebSocketServices::PlayerCode() -> engine::Hook<std::string()>& {
  static engine::Hook<std::string()> fn = [] { return ApiServices::Session().PlayerCode(); };
  return fn;
}
auto WebSocketServices::SelectedRoomHash() -> engine::Hook<std::string()>& {
  static engine::Hook<std::string()> fn = [] { return std::string(); };
  return fn;
}
auto WebSocketServices::SelectedRoomId() -> engine::Hook<std::string()>& {
  static engine::Hook<std::string()> fn = [] { return std::string(); };
  return fn;
}
auto WebSocketServices::WebSocketUri() -> engine::Hook<std::string()>& {
  static engine::Hook<std::string()> fn = [] { return std::string(); };
  return fn;
}

Zel_WebSocketBase::Zel_WebSocketBase(const std::string& uri) : WebSocketInstance(WebSocketClient::Create(uri)) {
  IWebSocket& s = *WebSocketInstance;
  s.onOpen = [this] { OnOpen(*WebSocketInstance); };
  s.onMessage = [this](const std::string& t) { OnMessage(*WebSocketInstance, t); };
  s.onBinary = [this](const std::vector<uint8_t>& b) { OnBinary(*WebSocketInstance, b); };
  s.onClosed = [this](uint16_t code, const std::string& m) { OnClosed(*WebSocketInstance, code, m); };
  s.onError = [this](const std::string& e) { OnError(*WebSocketInstance, e); };
  s.onErrorDesc = [this](const std::string& r) { OnErrorDesc(*WebSocketInstance, r); };
}

Zel_WebSocketBase::~Zel_WebSocketBase() {
  // Events still queued for this wrapper must not reach it.
  IWebSocket& s = *WebSocketInstance;
  s.onOpen = nullptr;
  s.onMessage = nullptr;
  s.onBinary = nullptr;
  s.onClosed = nullptr;
  s.onError = nullptr;
  s.onErrorDesc = nullptr;
  WebSocketInstance->Close();
}

WebSocketHandler::WebSocketHandler(const std::string& url, std::function<void()> onOpenCallback, bool needEncryption)
    : Zel_WebSocketBase(url), OnOpenCallback(std::move(onOpenCallback)), needEncryption_(needEncryption) {
  BeforeOpen();
  WebSocketInstance->SetTimeouts(kTimeouts);
  Open(true);
}

void WebSocketHandler::BeforeOpen() {
  AddHttpHeader("player-code", WebSocketServices::PlayerCode()());
  AddHttpHeader("m-hash-code", WebSocketServices::SelectedRoomHash()());
  if (!needEncryption_) AddHttpHeader("o-n-e", "NOT NEED");
}

void WebSocketHandler::Send(const MultiMessagePacket& packet) {
  if (!IsReady) return;
  std::string text = packet.ToJson();
  std::vector<uint8_t> bytes(text.begin(), text.end());
  Zel_WebSocketBase::Send(needEncryption_ ? WebSocketScrambler::Scramble(bytes) : bytes);
}

void WebSocketHandler::SendRaw(const std::vector<uint8_t>& bytes) {
  if (IsReady) Zel_WebSocketBase::Send(bytes);
}

std::optional<MultiMessagePacket> WebSocketHandler::GetMessage() {
  if (receivedMessages.empty()) return std::nullopt;
  MultiMessagePacket p = std::move(receivedMessages.front());
  receivedMessages.pop_front();
  return p;
}

void WebSocketHandler::OnOpen(IWebSocket&) {
  IsReady = true;
  IsClosed = false;
  auto callback = std::move(OnOpenCallback);
  OnOpenCallback = nullptr;
  Zel::Common::SafeCall(callback);
}

void WebSocketHandler::OnBinary(IWebSocket&, const std::vector<uint8_t>& bytes) {
  try {
    receivedMessages.push_back(
        MultiMessagePacket::ParseBinaryMessage(needEncryption_ ? WebSocketScrambler::Unscramble(bytes) : bytes));
  } catch (const std::exception& e) {
    // A frame that cannot be read is dropped; the log names its size and the error, never its bytes.
    engine::Debug::LogWarning("co-op: dropped a frame of " + std::to_string(bytes.size()) + " bytes: " + e.what());
  }
}

void WebSocketHandler::OnClosed(IWebSocket&, uint16_t, const std::string&) {
  IsReady = false;
  IsClosed = true;
}

void WebSocketHandler::OnErrorDesc(IWebSocket& socket, const std::string& reason) {
  lastReason = reason;
  std::string playerCode = socket.Header("player-code");
  if (playerCode.empty()) playerCode = WebSocketServices::PlayerCode()();
  // The co-op code reads this parameter as JSON.
  boost::json::object param{{"errorCode", 0}, {"reason", reason}};
  receivedMessages.push_back(MultiMessagePacket::Create(playerCode, WebSocketServices::SelectedRoomId()(), kErrorCommand,
                                                        boost::json::serialize(param)));
  engine::Debug::LogError("OnErrorDesc:" + reason);
  IsReady = false;
  IsClosed = true;
}

void WebSocketManager::OnInitialize() {
  roomHandler.reset();
  inGameHandler.reset();
  NeedEncryption = true;
}

void WebSocketManager::OnDestroy() {
  CloseAll();
  Zel_SingletonBehaviour<WebSocketManager>::OnDestroy();
}

void WebSocketManager::EnteringToRoom(std::function<void()> connectCallback, MessageFn messageCallback,
                                      std::function<void()> closeCallback) {
  if (roomHandler) {
    if (roomHandler->IsReady) roomHandler->Close();
    roomHandler.reset();
  }
  roomHandler =
      std::make_unique<WebSocketHandler>(WebSocketServices::WebSocketUri()(), std::move(connectCallback), NeedEncryption);
  roomCloseCallback = std::move(closeCallback);
  roomMessageCallback = std::move(messageCallback);
}

std::string WebSocketManager::InGameUrl(const std::string& roomUrl) {
  // Only whole path segments: a host or a room id that holds the letters "room" stays as it is.
  size_t scheme = roomUrl.find("://");
  size_t pathStart = roomUrl.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  if (pathStart == std::string::npos) return roomUrl;
  size_t pathEnd = roomUrl.find_first_of("?#", pathStart);
  if (pathEnd == std::string::npos) pathEnd = roomUrl.size();
  std::string out = roomUrl.substr(0, pathStart);
  for (size_t i = pathStart; i < pathEnd;) {
    size_t next = roomUrl.find('/', i + 1);
    if (next == std::string::npos || next > pathEnd) next = pathEnd;
    std::string segment = roomUrl.substr(i + 1, next - i - 1);  // after the '/'
    out += "/" + (segment == "room" ? std::string("multi") : segment);
    i = next;
  }
  return out + roomUrl.substr(pathEnd);
}

void WebSocketManager::StartInGame(std::function<void()> connectCallback, MessageFn messageCallback,
                                   std::function<void()> closeCallback) {
  if (inGameHandler) {
    if (inGameHandler->IsReady) inGameHandler->Close();
    inGameHandler.reset();
  }
  std::string url = InGameUrl(WebSocketServices::WebSocketUri()());
  inGameHandler = std::make_unique<WebSocketHandler>(url, std::move(connectCallback), NeedEncryption);
  inGameCloseCallback = std::move(closeCallback);
  inGameMessageCallback = std::move(messageCallback);
}

void WebSocketManager::SendCommandToRoom(int32_t cmd, const std::string& param) {
  if (roomHandler)
    roomHandler->Send(
        MultiMessagePacket::Create(WebSocketServices::PlayerCode()(), WebSocketServices::SelectedRoomId()(), cmd, param));
}
void WebSocketManager::SendCommandToInGame(int32_t cmd, const std::string& param) {
  if (inGameHandler)
    inGameHandler->Send(
        MultiMessagePacket::Create(WebSocketServices::PlayerCode()(), WebSocketServices::SelectedRoomId()(), cmd, param));
}

void WebSocketManager::CloseSession() {
  if (roomHandler && !roomHandler->IsClosed) roomHandler->Close();
  if (inGameHandler && !inGameHandler->IsClosed) inGameHandler->Close();
}
void WebSocketManager::CloseAll() { CloseSession(); }
void WebSocketManager::ManualCloseSession() {
  roomCloseCallback = nullptr;
  inGameCloseCallback = nullptr;
  CloseSession();
}

void WebSocketManager::Deliver(std::unique_ptr<WebSocketHandler>& handler, MessageFn& message, std::function<void()>& close) {
  if (!message || !handler) return;
  if (handler->IsClosed) {
    while (auto p = handler->GetMessage()) message(*p);
    auto closeFn = std::move(close);
    close = nullptr;
    Zel::Common::SafeCall(closeFn);
    handler.reset();
    message = nullptr;
  } else if (handler->IsReady) {
    if (auto p = handler->GetMessage()) message(*p);
  }
}

void WebSocketManager::Update() {
  WebSocketClient::Update();
  Deliver(roomHandler, roomMessageCallback, roomCloseCallback);
  Deliver(inGameHandler, inGameMessageCallback, inGameCloseCallback);
}

WebSocketConnection::~WebSocketConnection() {
  if (socket_) {
    socket_->onOpen = nullptr;
    socket_->onClosed = nullptr;
    socket_->onMessage = nullptr;
    socket_->onError = nullptr;
    socket_->onErrorDesc = nullptr;
    socket_->Close();
  }
}

void WebSocketConnection::Open() {
  // A fixed line marks the chat connection in the log; opening it is no warning.
  engine::Debug::Log("WebSocketConnection.Open");
  if (socket_ && socket_->IsOpen()) return;
  socket_ = WebSocketClient::Create(uri_);
  std::weak_ptr<WebSocketConnection> weak = weak_from_this();
  socket_->onOpen = [weak] {
    if (auto self = weak.lock()) self->Raise(self->onOpen_, *self);
  };
  socket_->onClosed = [weak](uint16_t code, const std::string& m) {
    if (auto self = weak.lock()) self->Raise(self->onClosed_, *self, code, m);
  };
  socket_->onMessage = [weak](const std::string& t) {
    if (auto self = weak.lock()) self->Raise(self->onMessage_, *self, t);
  };
  // The socket's exception event, and its description for a failure that came before the
  // socket opened (when there is no exception event): one OnError per failure.
  socket_->onError = [weak](const std::string& e) {
    if (auto self = weak.lock()) {
      self->errorRaised_ = true;
      self->Raise(self->onError_, *self, e);
    }
  };
  socket_->onErrorDesc = [weak](const std::string& reason) {
    if (auto self = weak.lock()) {
      if (!self->errorRaised_) self->Raise(self->onError_, *self, reason);
      self->errorRaised_ = false;
    }
  };
  socket_->Open(true);
}

void WebSocketConnection::Close() {
  engine::Debug::Log("WebSocketConnection.Close");
  if (socket_ && socket_->IsOpen()) socket_->Close();
  socket_.reset();
}

template <class E, class... Args>
void WebSocketConnection::Raise(const E& event, Args&&... args) {
  E copy;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    copy = event;
  }
  copy.Invoke(std::forward<Args>(args)...);
}

int64_t WebSocketConnection::Track(int which, int64_t token) {
  tokens_.emplace_back(which, token);
  return static_cast<int64_t>(tokens_.size());
}
int64_t WebSocketConnection::AddOnOpen(OnOpenEvent fn) {
  std::lock_guard<std::mutex> lock(mutex_);
  return Track(0, onOpen_.Add(std::move(fn)));
}
int64_t WebSocketConnection::AddOnClosed(OnClosedEvent fn) {
  std::lock_guard<std::mutex> lock(mutex_);
  return Track(1, onClosed_.Add(std::move(fn)));
}
int64_t WebSocketConnection::AddOnMessage(OnMessageEvent fn) {
  std::lock_guard<std::mutex> lock(mutex_);
  return Track(2, onMessage_.Add(std::move(fn)));
}
int64_t WebSocketConnection::AddOnError(OnErrorEvent fn) {
  std::lock_guard<std::mutex> lock(mutex_);
  return Track(3, onError_.Add(std::move(fn)));
}
void WebSocketConnection::Remove(int64_t token) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (token < 1 || token > static_cast<int64_t>(tokens_.size())) return;
  auto [which, id] = tokens_[static_cast<size_t>(token - 1)];
  switch (which) {
    case 0: onOpen_.Remove(id); break;
    case 1: onClosed_.Remove(id); break;
    case 2: onMessage_.Remove(id); break;
    default: onError_.Remove(id); break;
  }
}

}  // namespace Ludra
