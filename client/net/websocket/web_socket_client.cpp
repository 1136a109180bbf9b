#include "client/net/websocket/web_socket_client.h"

#include <openssl/ssl.h>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <deque>
#include <mutex>
#include <thread>

#include "client/net/http/http_client.h"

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

class BeastWebSocket : public IWebSocket, public std::enable_shared_from_this<BeastWebSocket> {
 public:
  explicit BeastWebSocket(std::string uri) : uri_(std::move(uri)) {}
  ~BeastWebSocket() override {
    io_.stop();
    if (thread_.joinable()) {
      if (thread_.get_id() == std::this_thread::get_id()) thread_.detach();
      else thread_.join();
    }
  }
  const std::string& Uri() const override { return uri_; }
  void AddHeader(const std::string& name, const std::string& value) override { headers_.emplace_back(name, value); }
  std::string Header(const std::string& name) const override {
    for (auto& [n, v] : headers_)
      if (n == name) return v;
    return "";
  }
  bool IsOpen() const override { return open_; }

  void Open(bool ping) override {
    if (started_) return;
    started_ = true;
    ping_ = ping;
    auto self = shared_from_this();
    thread_ = std::thread([self] { self->Run(); });
  }
  void Send(const std::string& text) override { Queue(false, std::vector<uint8_t>(text.begin(), text.end())); }
  void Send(const std::vector<uint8_t>& bytes) override { Queue(true, bytes); }
  void Close(uint16_t code, const std::string& message) override {
    // Posted work holds the socket weakly: work that never runs must not keep it alive.
    std::weak_ptr<BeastWebSocket> weak = weak_from_this();
    asio::post(io_, [weak, code, message] {
      auto self = weak.lock();
      if (!self || !self->ws_ || self->closing_) return;
      self->closing_ = true;
      self->ws_->async_close(websocket::close_reason(static_cast<websocket::close_code>(code), message), [self](beast::error_code) {});
    });
  }

 private:
  using Stream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

  void Fail(const std::string& reason) {
    if (failed_.exchange(true)) return;
    bool wasOpen = open_.exchange(false);
    std::weak_ptr<BeastWebSocket> weak = weak_from_this();
    PostToMain([weak, reason, wasOpen] {
      auto self = weak.lock();
      if (!self) return;
      if (self->onError && wasOpen) self->onError(reason);
      if (self->onErrorDesc) self->onErrorDesc(reason);
    });
  }

  void Run() {
    try {
      std::string host, port, target;
      if (!SplitUri(uri_, host, port, target)) return Fail("not a wss URL");

      tls_.set_default_verify_paths();
      std::string ca = HttpClient::ExtraCaFile();
      if (!ca.empty()) tls_.load_verify_file(ca);
      SSL_CTX_set_min_proto_version(tls_.native_handle(), TLS1_2_VERSION);
      tls_.set_verify_mode(ssl::verify_peer);

      tcp::resolver resolver(io_);
      auto results = resolver.resolve(host, port);
      ws_ = std::make_unique<Stream>(io_, tls_);
      beast::get_lowest_layer(*ws_).expires_after(std::chrono::seconds(15));
      beast::get_lowest_layer(*ws_).connect(results);
      SSL_set_tlsext_host_name(ws_->next_layer().native_handle(), host.c_str());
      ws_->next_layer().set_verify_callback(ssl::host_name_verification(host));
      ws_->next_layer().handshake(ssl::stream_base::client);
      beast::get_lowest_layer(*ws_).expires_never();
      websocket::stream_base::timeout timeouts = websocket::stream_base::timeout::suggested(beast::role_type::client);
      timeouts.keep_alive_pings = ping_;
      ws_->set_option(timeouts);
      auto headers = headers_;
      ws_->set_option(websocket::stream_base::decorator([headers](websocket::request_type& req) {
        for (auto& [n, v] : headers) req.set(n, v);
      }));
      ws_->handshake(host + ":" + port, target);
    } catch (const std::exception& e) {
      return Fail(e.what());
    }
    open_ = true;
    std::weak_ptr<BeastWebSocket> weak = weak_from_this();
    PostToMain([weak] {
      if (auto self = weak.lock(); self && self->onOpen) self->onOpen();
    });
    ReadNext();
    FlushWrites();
    io_.run();
  }

  void ReadNext() {
    auto self = shared_from_this();
    ws_->async_read(buffer_, [self](beast::error_code ec, size_t) {
      if (ec) {
        if (ec == websocket::error::closed) {
          self->open_ = false;
          auto reason = self->ws_->reason();
          std::weak_ptr<BeastWebSocket> weak = self;
          PostToMain([weak, reason] {
            if (auto s = weak.lock(); s && s->onClosed) s->onClosed(static_cast<uint16_t>(reason.code), std::string(reason.reason.c_str()));
          });
        } else if (!self->closing_) {
          self->Fail(ec.message());
        } else {
          self->open_ = false;
          std::weak_ptr<BeastWebSocket> weak = self;
          PostToMain([weak] {
            if (auto s = weak.lock(); s && s->onClosed) s->onClosed(1000, "");
          });
        }
        return;
      }
      auto data = static_cast<const uint8_t*>(self->buffer_.data().data());
      std::vector<uint8_t> bytes(data, data + self->buffer_.size());
      bool binary = self->ws_->got_binary();
      self->buffer_.consume(self->buffer_.size());
      std::weak_ptr<BeastWebSocket> weak = self;
      PostToMain([weak, bytes = std::move(bytes), binary] {
        auto s = weak.lock();
        if (!s) return;
        if (binary) {
          if (s->onBinary) s->onBinary(bytes);
        } else if (s->onMessage) {
          s->onMessage(std::string(bytes.begin(), bytes.end()));
        }
      });
      self->ReadNext();
    });
  }

  void Queue(bool binary, std::vector<uint8_t> data) {
    std::weak_ptr<BeastWebSocket> weak = weak_from_this();
    asio::post(io_, [weak, binary, data = std::move(data)]() mutable {
      auto self = weak.lock();
      if (!self) return;
      self->writes_.emplace_back(binary, std::move(data));
      if (self->writes_.size() == 1) self->FlushWrites();
    });
  }

  void FlushWrites() {
    if (writes_.empty() || !open_ || writing_) return;
    writing_ = true;
    auto self = shared_from_this();
    ws_->binary(writes_.front().first);
    ws_->async_write(asio::buffer(writes_.front().second), [self](beast::error_code ec, size_t) {
      self->writing_ = false;
      self->writes_.pop_front();
      if (ec) return;
      self->FlushWrites();
    });
  }

  std::string uri_;
  std::vector<std::pair<std::string, std::string>> headers_;
  asio::io_context io_;
  ssl::context tls_{ssl::context::tls_client};
  std::unique_ptr<Stream> ws_;
  beast::flat_buffer buffer_;
  std::deque<std::pair<bool, std::vector<uint8_t>>> writes_;
  std::thread thread_;
  std::atomic<bool> open_{false}, failed_{false};
  bool started_ = false, ping_ = false, closing_ = false, writing_ = false;
};

}  // namespace

std::shared_ptr<IWebSocket> WebSocketClient::Create(const std::string& uri) { return std::make_shared<BeastWebSocket>(uri); }

void WebSocketClient::Update() {
  std::vector<std::function<void()>> events;
  {
    std::lock_guard<std::mutex> lock(g_eventsMutex);
    events.swap(g_events);
  }
  for (auto& e : events) e();
}

}  // namespace Ludra
