#include "client/net/websocket/web_socket_client.h"

#include <openssl/ssl.h>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "client/net/http/http_client.h"
#include "engine/engine.h"

namespace Ludra {
namespace asio = boost::asio;
namespace ssl = boost::asio::ssl;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = asio::ip::tcp;

namespace {

std::mutex g_eventsMutex;
std::vector<std::function<void()>> g_events;

void PostToMain(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(g_eventsMutex);
  g_events.push_back(std::move(fn));
}

// The engine's monotonic clock, as the HTTP time-outs read it.
double WebSocketClientNow() { return engine::Engine::Current().clock().Now(); }

// wss://host[:port][/path][?query]
bool SplitUri(const std::string& uri, std::string& host, std::string& port, std::string& target) {
  const std::string scheme = "wss://";
  if (uri.compare(0, scheme.size(), scheme) != 0) return false;
  std::string rest = uri.substr(scheme.size());
  size_t slash = rest.find_first_of("/?");
  std::string authority = rest.substr(0, slash);
  target = slash == std::string::npos ? "/" : rest.substr(slash);
  if (target[0] == '?') target = "/" + target;
  size_t colon = authority.rfind(':');
  host = authority.substr(0, colon);
  port = colon == std::string::npos ? "443" : authority.substr(colon + 1);
  if (host.empty() || port.empty() || port.find_first_not_of("0123456789") != std::string::npos) return false;
  return true;
}

class BeastWebSocket;

// What the I/O thread works on: the stream, its context and the connection's state. Its
// asynchronous operations hold it by plain pointer: it outlives them, since the handle stops
// the context and joins the thread before it lets the connection go.
struct Connection {
  using Stream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

  Connection(std::string uri, std::vector<std::pair<std::string, std::string>> headers, bool ping,
             std::weak_ptr<BeastWebSocket> owner)
      : uri(std::move(uri)), headers(std::move(headers)), ping(ping), owner(std::move(owner)) {}

  void Begin();
  void Fail(const std::string& reason);
  void Opened();
  void ReadNext();
  void Queue(bool binary, std::vector<uint8_t> data);
  void FlushWrites();
  void Close(uint16_t code, const std::string& message);
  void Ping();
  // Posts an event for the main thread; a last event lets the handle join the thread first.
  void Post(std::function<void(BeastWebSocket&)> event, bool last);

  const std::string uri;
  const std::vector<std::pair<std::string, std::string>> headers;
  const bool ping;
  const std::weak_ptr<BeastWebSocket> owner;
  asio::io_context io;
  ssl::context tls{ssl::context::tls_client};
  std::unique_ptr<Stream> ws;
  std::string host, port, target;
  beast::flat_buffer buffer;
  std::deque<std::pair<bool, std::vector<uint8_t>>> writes;
  std::atomic<bool> open{false}, failed{false};
  bool closing = false, writing = false;  // I/O thread only
};

// Sockets with time-outs, checked on the main thread by `WebSocketClient::Update`.
std::vector<std::weak_ptr<BeastWebSocket>>& WatchedSockets() {
  static std::vector<std::weak_ptr<BeastWebSocket>> sockets;
  return sockets;
}

class BeastWebSocket : public IWebSocket, public std::enable_shared_from_this<BeastWebSocket> {
 public:
  explicit BeastWebSocket(std::string uri) : uri_(std::move(uri)) {}
  // No thread outlives the socket: the context is stopped (whatever it was waiting on) and
  // its thread joined. The thread never holds the handle, so this never runs on it.
  ~BeastWebSocket() override { EndIo(); }
  const std::string& Uri() const override { return uri_; }
  void AddHeader(const std::string& name, const std::string& value) override { headers_.emplace_back(name, value); }
  std::string Header(const std::string& name) const override {
    for (auto& [n, v] : headers_)
      if (n == name) return v;
    return "";
  }
  bool IsOpen() const override { return connection_ && connection_->open; }

  void SetTimeouts(const Timeouts& timeouts) override { timeouts_ = timeouts; }

  void Open(bool ping) override {
    if (started_) return;
    started_ = true;
    if (timeouts_.openSeconds > 0 || timeouts_.idleSeconds > 0) {
      openedAt_ = WebSocketClientNow();
      WatchedSockets().push_back(weak_from_this());
    }
    connection_ = std::make_unique<Connection>(uri_, headers_, ping && timeouts_.pingSeconds <= 0, weak_from_this());
    Connection* c = connection_.get();
    thread_ = std::thread([c] {
      c->Begin();
      c->io.run();
    });
  }
  void Send(const std::string& text) override {
    if (connection_) connection_->Queue(false, std::vector<uint8_t>(text.begin(), text.end()));
  }
  void Send(const std::vector<uint8_t>& bytes) override {
    if (connection_) connection_->Queue(true, bytes);
  }
  void Close(uint16_t code, const std::string& message) override {
    if (connection_) connection_->Close(code, message);
  }

  // Main thread: the connection opened, something arrived, a ping went out.
  void MarkOpened() {
    opened_ = true;
    lastPing_ = WebSocketClientNow();
    MarkReceived();
  }
  // The connection has ended (its last event ran); later events of it are stale.
  bool Ended() const { return started_ && !connection_; }
  void MarkReceived() {
    lastReceived_ = WebSocketClientNow();
    pingsWritten_ = 0;
  }
  void MarkPingWritten() { ++pingsWritten_; }

  // False once the socket needs no more watching. A dead peer is judged by pings that really
  // went out (their writes completed): a clock that jumps ahead between two frames gives the
  // peer no time to answer, so only the second unanswered ping lets the idle time end the socket.
  bool CheckTimeouts(double now) {
    if (!connection_ || connection_->failed) return false;
    if (!opened_) {
      if (timeouts_.openSeconds > 0 && now - openedAt_ >= timeouts_.openSeconds)
        connection_->Fail("the connection did not open within " + std::to_string(static_cast<int>(timeouts_.openSeconds)) + " s");
      return true;
    }
    if (timeouts_.pingSeconds > 0 && now - lastPing_ >= timeouts_.pingSeconds) {
      lastPing_ = now;
      connection_->Ping();
    }
    if (timeouts_.idleSeconds > 0 && now - lastReceived_ >= timeouts_.idleSeconds && pingsWritten_ >= 2)
      connection_->Fail("nothing received for " + std::to_string(static_cast<int>(timeouts_.idleSeconds)) + " s");
    return true;
  }

  // Once the connection has ended (closed or failed) or the socket goes: stops the context,
  // joins the thread and drops the connection, so nothing of it runs on. Called on the main
  // thread, which the I/O thread never waits for, so it cannot deadlock, also from a handler.
  void EndIo() {
    if (!connection_) return;
    connection_->io.stop();
    if (thread_.joinable()) {
      if (thread_.get_id() == std::this_thread::get_id())
        thread_.detach();  // cannot happen (see the destructor); never join oneself
      else
        thread_.join();
    }
    connection_.reset();
  }

 private:
  std::string uri_;
  std::vector<std::pair<std::string, std::string>> headers_;
  std::unique_ptr<Connection> connection_;
  std::thread thread_;
  bool started_ = false;
  Timeouts timeouts_;
  bool opened_ = false;
  double openedAt_ = 0, lastReceived_ = 0, lastPing_ = 0;
  int pingsWritten_ = 0;
};

void Connection::Post(std::function<void(BeastWebSocket&)> event, bool last) {
  PostToMain([weak = owner, event = std::move(event), last] {
    auto self = weak.lock();
    if (!self || self->Ended()) return;
    if (last) self->EndIo();
    event(*self);
  });
}

void Connection::Fail(const std::string& reason) {
  if (failed.exchange(true)) return;
  bool wasOpen = open.exchange(false);
  Post(
      [reason, wasOpen](BeastWebSocket& s) {
        if (s.onError && wasOpen) s.onError(reason);
        if (s.onErrorDesc) s.onErrorDesc(reason);
      },
      true);
}

// Every step of the opening is asynchronous, so that stopping the context ends it at once.
void Connection::Begin() {
  if (!SplitUri(uri, host, port, target)) return Fail("not a wss URL");
  try {
    tls.set_default_verify_paths();
    std::string ca = HttpClient::ExtraCaFile();
    if (!ca.empty()) tls.load_verify_file(ca);
    SSL_CTX_set_min_proto_version(tls.native_handle(), TLS1_2_VERSION);
    tls.set_verify_mode(ssl::verify_peer);
    ws = std::make_unique<Stream>(io, tls);
    SSL_set_tlsext_host_name(ws->next_layer().native_handle(), host.c_str());
    ws->next_layer().set_verify_callback(ssl::host_name_verification(host));
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  // A name look-up of its own context would bring a thread of its own; the look-up is local
  // (addresses, the hosts file) or short, so it runs here.
  tcp::resolver resolver(io);
  beast::error_code ec;
  auto results = resolver.resolve(host, port, ec);
  if (ec) return Fail(ec.message());
  beast::get_lowest_layer(*ws).expires_after(std::chrono::seconds(15));
  beast::get_lowest_layer(*ws).async_connect(results, [this](beast::error_code ec, const tcp::endpoint&) {
    if (ec) return Fail(ec.message());
    ws->next_layer().async_handshake(ssl::stream_base::client, [this](beast::error_code ec) {
      if (ec) return Fail(ec.message());
      beast::get_lowest_layer(*ws).expires_never();
      websocket::stream_base::timeout timeouts = websocket::stream_base::timeout::suggested(beast::role_type::client);
      timeouts.keep_alive_pings = ping;
      ws->set_option(timeouts);
      ws->set_option(websocket::stream_base::decorator([h = headers](websocket::request_type& req) {
        for (auto& [n, v] : h) req.set(n, v);
      }));
      ws->async_handshake(host + ":" + port, target, [this](beast::error_code ec) {
        if (ec) return Fail(ec.message());
        Opened();
      });
    });
  });
}

void Connection::Opened() {
  open = true;
  // Pongs (and pings) count as signs of life, as frames do.
  ws->control_callback([this](websocket::frame_type kind, beast::string_view) {
    if (kind == websocket::frame_type::close) return;
    Post([](BeastWebSocket& s) { s.MarkReceived(); }, false);
  });
  Post(
      [](BeastWebSocket& s) {
        s.MarkOpened();
        if (s.onOpen) s.onOpen();
      },
      false);
  ReadNext();
  FlushWrites();
}

void Connection::ReadNext() {
  ws->async_read(buffer, [this](beast::error_code ec, size_t) {
    if (ec) {
      if (ec == websocket::error::closed) {
        open = false;
        auto reason = ws->reason();
        uint16_t code = static_cast<uint16_t>(reason.code);
        std::string text(reason.reason.c_str());
        Post(
            [code, text](BeastWebSocket& s) {
              if (s.onClosed) s.onClosed(code, text);
            },
            true);
      } else if (!closing) {
        Fail(ec.message());
      } else {
        open = false;
        Post(
            [](BeastWebSocket& s) {
              if (s.onClosed) s.onClosed(1000, "");
            },
            true);
      }
      return;
    }
    auto data = static_cast<const uint8_t*>(buffer.data().data());
    std::vector<uint8_t> bytes(data, data + buffer.size());
    bool binary = ws->got_binary();
    buffer.consume(buffer.size());
    Post(
        [bytes = std::move(bytes), binary](BeastWebSocket& s) {
          s.MarkReceived();
          if (binary) {
            if (s.onBinary) s.onBinary(bytes);
          } else if (s.onMessage) {
            s.onMessage(std::string(bytes.begin(), bytes.end()));
          }
        },
        false);
    ReadNext();
  });
}

void Connection::Close(uint16_t code, const std::string& message) {
  asio::post(io, [this, code, message] {
    if (!ws || closing) return;
    closing = true;
    ws->async_close(websocket::close_reason(static_cast<websocket::close_code>(code), message), [](beast::error_code) {});
  });
}

void Connection::Ping() {
  asio::post(io, [this] {
    if (!ws || !open || closing) return;
    ws->async_ping({}, [this](beast::error_code ec) {
      if (!ec) Post([](BeastWebSocket& s) { s.MarkPingWritten(); }, false);
    });
  });
}

void Connection::Queue(bool binary, std::vector<uint8_t> data) {
  asio::post(io, [this, binary, data = std::move(data)]() mutable {
    writes.emplace_back(binary, std::move(data));
    if (writes.size() == 1) FlushWrites();
  });
}

void Connection::FlushWrites() {
  if (writes.empty() || !open || writing) return;
  writing = true;
  ws->binary(writes.front().first);
  ws->async_write(asio::buffer(writes.front().second), [this](beast::error_code ec, size_t) {
    writing = false;
    writes.pop_front();
    if (ec) return;
    FlushWrites();
  });
}

}  // namespace

std::shared_ptr<IWebSocket> WebSocketClient::Create(const std::string& uri) { return std::make_shared<BeastWebSocket>(uri); }

void WebSocketClient::Update() {
  std::vector<std::function<void()>> events;
  {
    std::lock_guard<std::mutex> lock(g_eventsMutex);
    events.swap(g_events);
  }
  for (auto& e : events) e();
  auto& watched = WatchedSockets();
  if (watched.empty()) return;
  const double now = WebSocketClientNow();
  std::erase_if(watched, [now](const std::weak_ptr<BeastWebSocket>& w) {
    auto socket = w.lock();
    return !socket || !socket->CheckTimeouts(now);
  });
}

}  // namespace Ludra
