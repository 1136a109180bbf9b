// The wss side of the loopback server: runs a connection's scripted actions, then records
// every frame the client sends, all as asynchronous operations on the connection's strand.
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <string>

#include "testserver/net_session.h"

namespace Ludra::testserver::detail {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// Empties a read buffer; one that grew for a large frame gives its memory back, so an open
// socket holds no more than its next frame needs.
void ReleaseFrame(beast::flat_buffer& frame) {
  // The clearing has to come first: shrink_to_fit cuts the memory down to what the buffer still
  // holds, and clear alone keeps the capacity. The bound is 65536 bytes, so small frames go on
  // reusing their memory.
  frame.clear();
  if (frame.capacity() > (64u << 10)) frame.shrink_to_fit();
}

// One asynchronous operation follows another: accept, the scripted actions, then reading, with the
// responder's frames written between two reads. Each pending operation holds the session through
// Self, so the session ends by itself once a handler starts nothing new.
class WebSocketSession : public NetSession {
 public:
  // The executor is taken from the stream before the stream is moved into ws_. Members are
  // initialized in the order they are declared, so executor_ must stay declared before ws_.
  WebSocketSession(SessionRegistry& registry, TlsStream stream, Request upgrade)
      : registry_(registry), executor_(stream.get_executor()), ws_(std::move(stream)), upgrade_(std::move(upgrade)) {}
  ~WebSocketSession() override { registry_.Remove(id_); }

  // Cannot be part of the constructor, because shared_from_this works only once a shared_ptr owns
  // the object.
  void Start() {
    id_ = registry_.Add(shared_from_this());
    // An id of 0 means that the registry did not take the session. Nothing asynchronous has been
    // started yet, so closing here ends it.
    if (!id_) return CloseNow();
    std::string target(upgrade_.target());
    std::map<std::string, std::string> headers;
    for (auto& h : upgrade_) {
      std::string name(h.name_string());
      // Header names are made lower case so that a lookup does not depend on the client's
      // spelling; of a repeated header the last value stays. The cast is needed because tolower is
      // undefined for negative char values.
      for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      headers[name] = std::string(h.value());
    }
    // The query is cut off for the lookup, so "/a?b=1" becomes "/a", and a target without one
    // stays whole. The core fills in the script and the responder, and the index names this socket
    // in later records.
    index_ = registry_.Core().OpenWebSocket(target.substr(0, target.find('?')), std::move(headers), actions_, &responder_);
    // A longer message makes the read fail, and the read handler then closes the connection.
    ws_.read_message_max(registry_.Core().options.bodyLimit);
    ws_.async_accept(upgrade_, [self = Self()](beast::error_code ec) {
      if (ec) return self->CloseNow();
      self->NextAction();
    });
  }

  void Abort() override {
    // Posted to the executor so that it cannot run in the middle of one of the session's handlers,
    // which use the same stream.
    asio::post(executor_, [self = Self()] { self->CloseNow(); });
  }

 private:
  std::shared_ptr<WebSocketSession> Self() { return std::static_pointer_cast<WebSocketSession>(shared_from_this()); }
  bool Stopping() const { return registry_.Core().stopping; }
  void CloseNow() {
    // The held pointer may be the last owner. Moving it to a local keeps the object alive until
    // the socket below is closed.
    auto keep = std::move(held_);  // released when this returns
    beast::error_code ec;
    // Closes the TCP socket directly, without a WebSocket or TLS goodbye. Pending operations then
    // fail, and their handlers may come here again, which is why the error of the shutdown is
    // ignored.
    auto& lowest = beast::get_lowest_layer(ws_);
    lowest.socket().shutdown(tcp::socket::shutdown_both, ec);
    lowest.close();
  }

  void NextAction() {
    if (Stopping()) return CloseNow();
    if (action_ >= actions_.size()) return ReadFrame();
    // The writes below send straight from the action's own data, so the script must not change
    // while one is pending. The position moves on first, so the completion finds the next action.
    const WebSocketAction& a = actions_[action_++];
    auto next = [self = Self()](beast::error_code ec, size_t) {
      if (ec) return self->CloseNow();
      self->NextAction();
    };
    switch (a.kind) {
      case WebSocketAction::Kind::Binary:
        ws_.binary(true);
        ws_.async_write(asio::buffer(a.data), next);
        break;
      case WebSocketAction::Kind::Text:
        ws_.text(true);
        ws_.async_write(asio::buffer(a.text), next);
        break;
      case WebSocketAction::Kind::Malformed: {
        // A frame with every reserved bit set: the client must fail the connection.
        static const uint8_t bad[] = {0xF2, 0x01, 0x00};
        // Written to the TLS layer below the WebSocket stream, which would not produce such a
        // frame itself. The bytes are static because the write keeps only a pointer to them.
        asio::async_write(ws_.next_layer(), asio::buffer(bad), next);
        break;
      }
      case WebSocketAction::Kind::Close:
        ws_.async_close(websocket::close_code::normal, [self = Self()](beast::error_code) { self->CloseNow(); });
        break;
      case WebSocketAction::Kind::Abort: CloseNow(); break;
      // Waits for one frame and then carries on with the script, instead of reading until the end.
      case WebSocketAction::Kind::AwaitFrame: ReadFrame(true); break;
      // Nothing pending holds the session, so it holds itself until it is aborted.
      case WebSocketAction::Kind::Hold: held_ = Self(); break;
    }
  }

  // Records the client's next frame; then reads on, or (inside a script) goes on with its next action.
  void ReadFrame(bool thenNextAction = false) {
    ReleaseFrame(frame_);
    ws_.async_read(frame_, [self = Self(), thenNextAction](beast::error_code ec, size_t) {
      if (ec || self->Stopping()) return self->CloseNow();
      // Points into frame_, which the next ReadFrame clears, so both the record and the responder
      // get their own copy before then.
      auto data = static_cast<const uint8_t*>(self->frame_.data().data());
      self->registry_.Core().WebSocketReceived(self->index_, std::vector<uint8_t>(data, data + self->frame_.size()));
      // A frame awaited by the script is recorded but not passed to the responder, even if there
      // is one.
      if (thenNextAction) return self->NextAction();
      if (!self->responder_) return self->ReadFrame();
      // Kept in a member because the writes that follow send from its frames after this handler
      // has returned.
      self->reply_ = self->responder_(std::vector<uint8_t>(data, data + self->frame_.size()));
      self->replyIndex_ = 0;
      self->WriteReplies();
    });
  }

  // The responder's frames one after another; then the close it asked for, or the next read.
  void WriteReplies() {
    if (Stopping()) return CloseNow();
    // A reply without frames goes straight to the close or to the next read.
    if (replyIndex_ >= reply_.frames.size()) {
      if (reply_.close)
        return ws_.async_close(websocket::close_code::normal, [self = Self()](beast::error_code) { self->CloseNow(); });
      return ReadFrame();
    }
    ws_.binary(true);
    ws_.async_write(asio::buffer(reply_.frames[replyIndex_++]), [self = Self()](beast::error_code ec, size_t) {
      if (ec) return self->CloseNow();
      self->WriteReplies();
    });
  }

  SessionRegistry& registry_;
  uint64_t id_ = 0;
  asio::any_io_executor executor_;
  websocket::stream<TlsStream> ws_;
  Request upgrade_;
  std::vector<WebSocketAction> actions_;
  WebSocketResponder responder_;
  WebSocketReply reply_;
  size_t replyIndex_ = 0;
  size_t action_ = 0, index_ = 0;
  beast::flat_buffer frame_;
  std::shared_ptr<WebSocketSession> held_;
};

// A connection of a stateful end point: its handler hears the opening, each text frame and the
// close; frames sent to it from any thread are queued on its strand and written one by one.
class StatefulWebSocketSession : public NetSession, public StatefulSocket {
 public:
  StatefulWebSocketSession(SessionRegistry& registry, TlsStream stream, Request upgrade,
                           std::shared_ptr<WebSocketEndPoint> handler)
      : registry_(registry), executor_(stream.get_executor()), ws_(std::move(stream)), upgrade_(std::move(upgrade)),
        handler_(std::move(handler)) {}
  ~StatefulWebSocketSession() override { registry_.Remove(id_); }

  void Start() {
    id_ = registry_.Add(shared_from_this());
    // Goes through Ended with open_ still false, so the handler does not hear a close for a
    // connection it never heard open.
    if (!id_) return Ended();
    WebSocketOpening opening;
    opening.target = std::string(upgrade_.target());
    for (auto& h : upgrade_) {
      std::string name(h.name_string());
      for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      opening.headers[name] = std::string(h.value());
    }
    std::vector<WebSocketAction> none;
    // The opening is passed to the core here too, but with an empty list for the script: this kind
    // of session runs no actions.
    registry_.Core().OpenWebSocket(opening.target.substr(0, opening.target.find('?')), opening.headers, none);
    {
      // The counter and the table of live connections are shared by all connections, hence the
      // lock. The entry is made before OnOpen hands out the number.
      std::lock_guard<std::mutex> lock(registry_.Core().mutex);
      connection_ = ++registry_.Core().wsNextConnection;
      registry_.Core().wsLive[connection_] = Self();
    }
    opening.connection = connection_;
    ws_.read_message_max(registry_.Core().options.bodyLimit);
    ws_.async_accept(upgrade_, [self = Self(), opening](beast::error_code ec) {
      if (ec) return self->Ended();
      // Set before OnOpen, so a frame sent from inside that call, which is queued behind this
      // handler, finds the socket open.
      self->open_ = true;
      self->handler_->OnOpen(opening);
      self->ReadFrame();
    });
  }

  void Abort() override {
    asio::post(executor_, [self = Self()] { self->Ended(); });
  }
  void SendText(std::string text) override { Queue(std::move(text), false); }
  void SendBinary(std::string bytes) override { Queue(std::move(bytes), true); }
  void Queue(std::string data, bool binary) {
    asio::post(executor_, [self = Self(), data = std::move(data), binary]() mutable {
      if (self->ended_) return;
      self->outbox_.push_back({std::move(data), binary});
      // A WebSocket stream takes one write at a time. A frame starts the writing only when it
      // finds the outbox empty; once started, WriteNext works through whatever has been added
      // since.
      if (self->outbox_.size() == 1 && self->open_) self->WriteNext();
    });
  }
  void CloseSocket() override {
    asio::post(executor_, [self = Self()] {
      if (self->ended_ || self->closing_) return;
      // A repeated call does nothing. With frames still being written the close waits, and
      // WriteNext makes it after the last one.
      self->closing_ = true;
      if (self->outbox_.empty()) self->CloseNormally();
    });
  }

 private:
  std::shared_ptr<StatefulWebSocketSession> Self() {
    return std::static_pointer_cast<StatefulWebSocketSession>(NetSession::shared_from_this());
  }
  void ReadFrame() {
    ReleaseFrame(frame_);
    ws_.async_read(frame_, [self = Self()](beast::error_code ec, size_t) {
      if (ec || self->registry_.Core().stopping) return self->Ended();
      std::string text = beast::buffers_to_string(self->frame_.data());
      // The next read starts only after the handler returns, so it gets the frames of a connection
      // one at a time and in order. Writes may be under way meanwhile, since a stream allows one
      // read and one write together.
      self->handler_->OnFrame(self->connection_, text);
      self->ReadFrame();
    });
  }
  void WriteNext() {
    ws_.binary(outbox_.front().second);
    // The frame stays at the front until its write is done, because the write sends from that very
    // string. Adding to the end of a deque does not move it.
    ws_.async_write(asio::buffer(outbox_.front().first), [self = Self()](beast::error_code ec, size_t) {
      if (ec) return self->Ended();
      self->outbox_.pop_front();
      if (!self->outbox_.empty()) return self->WriteNext();
      if (self->closing_) self->CloseNormally();
    });
  }
  void CloseNormally() {
    ws_.async_close(websocket::close_code::normal, [self = Self()](beast::error_code) { self->Ended(); });
  }
  // Once: the handler hears the close, the core forgets the connection, the socket goes.
  void Ended() {
    // A failed read and a failed write can both lead here, so the flag makes sure that the handler
    // and the core are told once. Closing the socket below can be repeated.
    if (!ended_) {
      ended_ = true;
      {
        // The lock ends with this block, before OnClose, so a handler that takes the same mutex
        // does not block itself.
        std::lock_guard<std::mutex> lock(registry_.Core().mutex);
        registry_.Core().wsLive.erase(connection_);
      }
      // Pairs each OnClose with an earlier OnOpen: a connection whose accept failed is dropped
      // silently.
      if (open_) handler_->OnClose(connection_);
    }
    beast::error_code ec;
    auto& lowest = beast::get_lowest_layer(ws_);
    lowest.socket().shutdown(tcp::socket::shutdown_both, ec);
    lowest.close();
  }

  SessionRegistry& registry_;
  uint64_t id_ = 0, connection_ = 0;
  asio::any_io_executor executor_;
  websocket::stream<TlsStream> ws_;
  Request upgrade_;
  std::shared_ptr<WebSocketEndPoint> handler_;
  std::deque<std::pair<std::string, bool>> outbox_;  // (payload, binary)
  bool open_ = false, closing_ = false, ended_ = false;
  beast::flat_buffer frame_;
};

}  // namespace

// Chooses the session by the path without its query: a registered end point gets the stateful one,
// any other path the scripted one. The end point is copied out under the lock, so it stays valid
// after the lock is gone.
void StartWebSocketSession(SessionRegistry& registry, TlsStream stream, Request upgrade) {
  std::shared_ptr<WebSocketEndPoint> endPoint;
  {
    std::string target(upgrade.target());
    std::lock_guard<std::mutex> lock(registry.Core().mutex);
    auto it = registry.Core().wsEndPoints.find(target.substr(0, target.find('?')));
    if (it != registry.Core().wsEndPoints.end()) endPoint = it->second;
  }
  if (endPoint)
    return std::make_shared<StatefulWebSocketSession>(registry, std::move(stream), std::move(upgrade), std::move(endPoint))
        ->Start();
  // The pointer made here is dropped at the end of the statement; from then on the pending accept
  // that Start began keeps the session alive.
  std::make_shared<WebSocketSession>(registry, std::move(stream), std::move(upgrade))->Start();
}

}  // namespace Ludra::testserver::detail
