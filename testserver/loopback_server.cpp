// The network side of the loopback server: the listener, the I/O threads and one HTTPS
// connection per client as a chain of asynchronous operations on its own strand. What a request
// is answered with is the server core's business (server_core.cpp); web sockets are handed over
// to websocket_session.cpp.
#include "testserver/loopback_server.h"

#include <sstream>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include <filesystem>
#include <iostream>
#include <thread>

#include "testserver/net_session.h"

namespace Ludra::testserver {
namespace asio = boost::asio;
namespace ssl = boost::asio::ssl;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;
using detail::HttpExchange;
using detail::HttpReply;
using detail::Request;
using detail::SessionRegistry;
using detail::TlsStream;

namespace {

using Response = http::response<http::vector_body<uint8_t>>;

// Headers from the reply are set after the default content type, so a reply that names its own
// replaces it. prepare_payload comes last because it derives Content-Length from the body already
// in place. The 11 is Beast's form of HTTP/1.1.
Response ToResponse(HttpReply reply) {
  Response res{static_cast<http::status>(reply.status), 11};
  res.set(http::field::content_type, "application/octet-stream");
  for (auto& [k, v] : reply.headers) res.set(k, v);
  res.body() = std::move(reply.body);
  res.prepare_payload();
  return res;
}

// One client connection: TLS, then HTTP requests (kept alive while the client asks for it), or a
// web socket after an upgrade.
class Connection : public detail::NetSession {
 public:
  Connection(SessionRegistry& registry, ssl::context& tls, tcp::socket socket)
      : registry_(registry), executor_(socket.get_executor()), stream_(std::move(socket), tls) {}
  ~Connection() override { registry_.Remove(id_); }

  // Kept apart from the constructor because shared_from_this needs an owning shared_ptr to exist
  // first. On a zero id no operation is started, so nothing holds the connection once the caller's
  // reference goes, and the socket closes with it.
  void Start() {
    id_ = registry_.Add(shared_from_this());
    if (!id_) return;
    Lowest().expires_after(registry_.Timeout());
    stream_.async_handshake(ssl::stream_base::server, [self = Self()](beast::error_code ec) { self->OnHandshake(ec); });
  }

  // Stop calls this from its own thread, so the work is posted to the connection's strand, where
  // it cannot run alongside a handler. Closing the socket makes a pending operation finish with an
  // error. A stalled connection has no pending operation to end it, hence the extra Unpark.
  void Abort() override {
    asio::post(executor_, [self = Self()] {
      self->CloseNow();
      self->registry_.Unpark(self->id_);
    });
  }

 private:
  // Each asynchronous handler captures this pointer, which keeps the connection alive for as long
  // as an operation is pending. When a handler returns without starting another, the connection
  // can be destroyed.
  std::shared_ptr<Connection> Self() { return std::static_pointer_cast<Connection>(shared_from_this()); }
  bool Stopping() const { return registry_.Core().stopping; }
  beast::tcp_stream& Lowest() { return beast::get_lowest_layer(stream_); }
  // Ends the connection without a TLS goodbye. The shutdown error is dropped because the peer may
  // already have gone.
  void CloseNow() {
    beast::error_code ec;
    Lowest().socket().shutdown(tcp::socket::shutdown_both, ec);
    Lowest().close();
  }

  void OnHandshake(beast::error_code ec) {
    if (ec || Stopping()) return CloseNow();
    ReadRequest();
  }

  // A Beast parser serves a single message, so each request gets a new one, while buffer_ stays:
  // it may already hold the first bytes of the next request. The limits must be set before the
  // header is read, since a Content-Length over the body limit is reported as soon as the header
  // is parsed. The deadline set here spans header, interim answer and body, as neither OnHeader
  // nor ReadBody renews it.
  void ReadRequest() {
    parser_.emplace();
    parser_->body_limit(registry_.Core().options.bodyLimit);
    parser_->header_limit(64 * 1024);
    Lowest().expires_after(registry_.Timeout());
    http::async_read_header(stream_, buffer_, *parser_, [self = Self()](beast::error_code ec, size_t) { self->OnHeader(ec); });
  }

  void OnHeader(beast::error_code ec) {
    if (ec) return OnReadError(ec);
    auto& head = parser_->get();
    auto expect = head.find(http::field::expect);
    if (expect != head.end() && beast::iequals(expect->value(), "100-continue")) {
      // The client waits for this before it sends the body.
      interim_.emplace(http::status::continue_, 11);
      // The interim answer lives in a member because async_write only refers to it. The body read
      // starts in the handler, after the write is done.
      http::async_write(stream_, *interim_, [self = Self()](beast::error_code e, size_t) {
        self->interim_.reset();
        if (e) return self->CloseNow();
        self->ReadBody();
      });
      return;
    }
    ReadBody();
  }

  void ReadBody() {
    // Continues with the same parser and buffer, so body bytes that arrived together with the
    // header are not lost.
    http::async_read(stream_, buffer_, *parser_, [self = Self()](beast::error_code ec, size_t) { self->OnRequest(ec); });
  }

  void OnReadError(beast::error_code ec) {
    // A body over the limit is refused in words; a stalled or cut request just ends.
    if (ec == http::error::body_limit) return RefuseAndClose(413);
    if (ec == http::error::header_limit) return RefuseAndClose(431);
    // bad_target serves only to obtain the category shared by Beast's HTTP errors. A malformed
    // version, for example, belongs to it and gets 400, while a timeout or a TLS error belongs to
    // another and just closes. end_of_stream is a client that left between requests,
    // partial_message one that left in the middle of one.
    if (ec.category() == http::make_error_code(http::error::bad_target).category() && ec != http::error::end_of_stream &&
        ec != http::error::partial_message)
      return RefuseAndClose(400);
    CloseNow();
  }

  void OnRequest(beast::error_code ec) {
    if (ec) return OnReadError(ec);
    // The read's deadline ends with the read; otherwise a later operation could inherit it, such
    // as one of a web socket session that takes over the stream.
    Lowest().expires_never();
    // The message is moved out before the parser is destroyed.
    Request req = parser_->release();
    parser_.reset();
    // Only the sockets the server serves are opened; any other upgrade is a path it does not know.
    if (beast::websocket::is_upgrade(req)) {
      // The query is cut off before the lookup: "/a?b=1" is looked up as "/a". Without a "?" find
      // gives npos and substr keeps the whole target. Once the stream is moved into the web socket
      // session, this connection must not touch it again.
      std::string target(req.target());
      if (registry_.Core().ServesWebSocket(target.substr(0, target.find('?'))))
        return detail::StartWebSocketSession(registry_, std::move(stream_), std::move(req));
      return RefuseAndClose(404);
    }
    bool keepAlive = req.keep_alive();
    HttpExchange exchange;
    exchange.method = std::string(req.method_string());
    exchange.target = std::string(req.target());
    // HTTP header names ignore case, so they are stored in lower case and must be looked up that
    // way. A header sent twice keeps its last value. The cast to unsigned char is needed because
    // tolower is undefined for negative values.
    for (auto& h : req) {
      std::string name(h.name_string());
      for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      exchange.headers[name] = std::string(h.value());
    }
    exchange.body = std::move(req.body());
    // Handle runs synchronously on this I/O thread, so a slow handler occupies one of the server's
    // threads until it returns.
    HttpReply reply = registry_.Core().Handle(exchange);
    // Stop may have begun while Handle ran; no new operation is started then.
    if (Stopping()) return CloseNow();
    switch (reply.after) {
      // No answer is sent and no operation is pending, so the registry is given a reference to
      // hold the silent connection open.
      case HttpReply::After::Stall: return registry_.Park(id_, shared_from_this());
      case HttpReply::After::Reset: {
        beast::error_code e;
        // Linger with zero seconds makes close send a TCP reset instead of an orderly end.
        Lowest().socket().set_option(asio::socket_base::linger(true, 0), e);
        return Lowest().close();
      }
      case HttpReply::After::Cut: return WriteCut(std::move(reply));
      case HttpReply::After::Answer: break;
    }
    // The `answer:` line is printed once the reply is out, so that it never runs ahead of what
    // the client can have seen.
    std::string answerLine = std::move(reply.answerLine);
    // The response sits in a member because it must outlive the asynchronous write. answerLine is
    // taken out of the reply first, since the reply is moved from here.
    response_ = ToResponse(std::move(reply));
    response_.keep_alive(keepAlive);
    Lowest().expires_after(registry_.Timeout());
    // A failed write prints no answer line. After a good one the connection either reads the next
    // request, which closes the keep-alive loop, or says goodbye through Shutdown.
    auto sent = [self = Self(), keepAlive, answerLine = std::move(answerLine)](beast::error_code e, size_t) {
      self->response_ = {};
      if (!e && !answerLine.empty()) self->registry_.Core().PrintLine(answerLine);
      if (e || self->Stopping()) return self->CloseNow();
      if (keepAlive) return self->ReadRequest();
      self->Shutdown();
    };
    http::async_write(stream_, response_, std::move(sent));
  }

  // The head of the answer and the first `cutAfter` bytes of its body, then the connection drops:
  // the client sees a body shorter than its announced length.
  void WriteCut(HttpReply reply) {
    // A cut point past the end sends the whole body and still drops the connection.
    size_t keep = std::min(reply.cutAfter, reply.body.size());
    std::vector<uint8_t> body = std::move(reply.body);
    // The reply gets a full copy so that ToResponse announces the full length, while the local
    // body supplies the bytes to send. With 100 bytes and cutAfter 10, the head says
    // Content-Length 100 and 10 bytes follow.
    reply.body = body;
    Response full = ToResponse(std::move(reply));
    std::ostringstream head;
    head << full.base();
    // Held by shared_ptr and captured by the handler, because asio::buffer only points at the
    // bytes and they must last until the write ends.
    auto bytes = std::make_shared<std::string>(head.str());
    bytes->append(reinterpret_cast<const char*>(body.data()), keep);
    Lowest().expires_after(registry_.Timeout());
    asio::async_write(stream_, asio::buffer(*bytes), [self = Self(), bytes](beast::error_code, size_t) {
      beast::error_code e;
      self->Lowest().socket().set_option(asio::socket_base::linger(true, 0), e);
      self->Lowest().close();
    });
  }

  // Sends the TLS close notice and waits at most two seconds for the client's; the socket is
  // closed whichever way that ends.
  void Shutdown() {
    Lowest().expires_after(std::chrono::seconds(2));
    stream_.async_shutdown([self = Self()](beast::error_code) { self->CloseNow(); });
  }

  // Answers `status` and closes; what the client still sends is read and dropped for a moment
  // so that the answer is not lost to a reset.
  void RefuseAndClose(unsigned status) {
    HttpReply reply;
    reply.status = status;
    response_ = ToResponse(std::move(reply));
    response_.keep_alive(false);
    Lowest().expires_after(registry_.Timeout());
    http::async_write(stream_, response_, [self = Self()](beast::error_code e, size_t) {
      if (e) return self->CloseNow();
      beast::error_code ignored;
      // Only the sending side is closed, so the client sees the end of the answer while its
      // remaining upload can still be taken in. The two seconds below cover the whole drain, as
      // Drain does not renew them.
      self->Lowest().socket().shutdown(tcp::socket::shutdown_send, ignored);
      self->Lowest().expires_after(std::chrono::seconds(2));
      self->Drain();
    });
  }
  void Drain() {
    // Reads below the TLS layer: the bytes are thrown away, so there is no need to decrypt them.
    Lowest().async_read_some(asio::buffer(drain_), [self = Self()](beast::error_code e, size_t) {
      if (e || self->Stopping()) return self->CloseNow();
      self->Drain();
    });
  }

  SessionRegistry& registry_;
  uint64_t id_ = 0;
  // Declared before stream_, and so initialised before it: the constructor reads the executor from
  // the socket before moving the socket into the stream.
  asio::any_io_executor executor_;
  TlsStream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::vector_body<uint8_t>>> parser_;
  std::optional<http::response<http::empty_body>> interim_;
  Response response_;
  std::array<uint8_t, 4096> drain_{};
};

}  // namespace

// The server's state behind the public class. Members are destroyed in reverse order, so registry,
// which refers to core, must stay below it.
struct LoopbackServer::Impl {
  Impl(LoopbackServer* owner, ServerOptions options) : core(owner, std::move(options)) {}

  detail::ServerCore core;
  ssl::context tls{ssl::context::tls_server};
  bool started = false;
  std::vector<std::thread> threads;
  SessionRegistry registry{core};
  // The port really bound, filled in by Start; 0 until then.
  uint16_t port = 0;

  // Declared last so that it goes first: the handlers it still holds release their
  // connections while everything those use is alive.
  asio::io_context io;
  // Keeps io.run() from returning while nothing is pending; Stop releases it. It and the acceptor
  // use io, so they are declared after it and destroyed before it.
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
  std::unique_ptr<tcp::acceptor> acceptor;

  // Keeps one accept pending and starts the next from its handler. Each socket gets a strand of
  // its own, so handlers of one connection never overlap while different connections run in
  // parallel. The handler holds a bare this, which is valid because Stop joins the threads before
  // Impl is destroyed.
  void Accept() {
    acceptor->async_accept(asio::make_strand(io), [this](beast::error_code ec, tcp::socket socket) {
      // Returning without another Accept ends the chain. Any other error only loses that one
      // client, and accepting goes on.
      if (core.stopping || ec == asio::error::operation_aborted) return;
      if (!ec) {
        socket.set_option(tcp::no_delay(true), ec);
        std::make_shared<Connection>(registry, tls, std::move(socket))->Start();
      }
      Accept();
    });
  }
};

LoopbackServer::LoopbackServer(ServerOptions options) : impl_(std::make_unique<Impl>(this, std::move(options))) {}

// Stops the threads first, so nothing uses the certificate files while they are removed. The
// error_code overload keeps a failed removal from throwing out of the destructor.
LoopbackServer::~LoopbackServer() {
  Stop();
  if (impl_->core.ownsCertDir) {
    std::error_code ec;
    std::filesystem::remove_all(impl_->core.options.certDir, ec);
  }
}

// Binds, makes the certificates, then starts accepting. If a step up to there throws, started is
// still false and the local acceptor gives the port back, so Start can be called again. After Stop
// it stays true, so a stopped server does not start again.
void LoopbackServer::Start() {
  if (impl_->started) return;
  // The port first: a server that cannot have it must not write new certificates and keys over
  // those of the server that holds it (its clients would no longer trust it).
  tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), impl_->core.options.port);
  auto acceptor = std::make_unique<tcp::acceptor>(asio::make_strand(impl_->io));
  acceptor->open(ep.protocol());
  acceptor->set_option(asio::socket_base::reuse_address(true));
  acceptor->bind(ep);
  acceptor->listen(asio::socket_base::max_listen_connections);
  impl_->core.MakeCertificates(impl_->tls.native_handle());
  impl_->acceptor = std::move(acceptor);
  // With port 0 in the options the system picks a free port, so the real one is read back from the
  // socket.
  impl_->port = impl_->acceptor->local_endpoint().port();
  impl_->work.emplace(impl_->io.get_executor());
  // This only queues the first accept; its handler runs once the threads below call run().
  impl_->Accept();
  impl_->started = true;
  // Zero or a negative setting still gives one thread, without which no handler would run.
  int n = std::max(1, impl_->core.options.threads);
  for (int i = 0; i < n; ++i)
    impl_->threads.emplace_back([this] {
      // An exception from a handler leaves run() and would end the process if it left the thread.
      // It is printed and run() entered again, which Asio allows without a restart. A normal
      // return ends the thread.
      for (;;) {
        try {
          impl_->io.run();
          return;
        } catch (const std::exception& e) {
          std::cerr << "ludra-testserver: " << e.what() << "\n";
        }
      }
    });
}

// Before Start this does nothing and leaves stopping unset; exchange lets only the first later
// call through. It must not be called from a handler, since it joins the I/O threads.
void LoopbackServer::Stop() {
  if (!impl_->started || impl_->core.stopping.exchange(true)) return;
  // Closed on the acceptor's own strand, because Accept may be using it there at this moment.
  asio::post(impl_->acceptor->get_executor(), [this] {
    beast::error_code ec;
    impl_->acceptor->close(ec);
  });
  for (auto& c : impl_->registry.Open()) c->Abort();
  impl_->work.reset();
  // Every connection ends once its socket is closed; whatever still lingers is dropped.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  // Polls every 2 ms for up to three seconds, giving the posted aborts time to run before
  // io.stop() abandons the handlers still queued.
  while (OpenConnections() > 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  impl_->io.stop();
  for (auto& t : impl_->threads) t.join();
  impl_->threads.clear();
  beast::error_code ec;
  // The posted close may not have run before io.stop(). With the threads joined, closing here
  // cannot race with them.
  impl_->acceptor->close(ec);
  impl_->registry.TakeParked();  // released here, while the I/O context still exists
}

uint16_t LoopbackServer::Port() const { return impl_->port; }
std::string LoopbackServer::BaseUrl() const {
  return "https://" + impl_->core.options.certHost + ":" + std::to_string(impl_->port);
}
std::string LoopbackServer::WebSocketBaseUrl() const {
  return "wss://" + impl_->core.options.certHost + ":" + std::to_string(impl_->port);
}
std::string LoopbackServer::CaFile() const { return impl_->core.caFile; }
// The keys are ensured before the path is returned, so callers need no set-up step of their own.
std::string LoopbackServer::StoreSigningKeyFile() {
  impl_->core.EnsureStoreSigningKeys();
  return impl_->core.storeKeyFile;
}
std::string LoopbackServer::StoreSigningPublicKeyFile() {
  impl_->core.EnsureStoreSigningKeys();
  return impl_->core.storePublicKeyFile;
}
std::optional<std::string> LoopbackServer::VerifyStorePurchase(const std::string& purchaseDataBase64,
                                                               const std::string& signatureBase64) {
  return impl_->core.VerifyStorePurchase(purchaseDataBase64, signatureBase64);
}
const ServerOptions& LoopbackServer::Options() const { return impl_->core.options; }
bool LoopbackServer::AllowMockPurchase() const { return impl_->core.options.allowMockPurchase; }

// Appends, so several calls for one path line up their responses in order.
void LoopbackServer::Script(const std::string& path, ScriptedResponse response) {
  std::lock_guard<std::mutex> lock(impl_->core.mutex);
  impl_->core.scripts[path].push_back(std::move(response));
}
// A later handler for the same path replaces the earlier one, and an empty handler removes the
// entry.
void LoopbackServer::Handle(const std::string& path, ApiHandler handler) {
  std::lock_guard<std::mutex> lock(impl_->core.mutex);
  if (handler)
    impl_->core.handlers[path] = std::move(handler);
  else
    impl_->core.handlers.erase(path);
}
// Returns a copy, so the caller runs the handler without holding the mutex; a handler may then
// call methods that lock it, such as PrintState's neighbours Script and Handle. An unknown path
// gives an empty function, which must be tested before it is called.
ApiHandler LoopbackServer::Handler(const std::string& path) const {
  std::lock_guard<std::mutex> lock(impl_->core.mutex);
  auto it = impl_->core.handlers.find(path);
  return it == impl_->core.handlers.end() ? ApiHandler() : it->second;
}
void LoopbackServer::CheckBodies(const std::string& path, BodyCheck check) {
  std::lock_guard<std::mutex> lock(impl_->core.mutex);
  if (check)
    impl_->core.bodyChecks[path] = std::move(check);
  else
    impl_->core.bodyChecks.erase(path);
}
// Replaces the whole table; the set drops duplicate paths.
void LoopbackServer::SetEndPointTable(std::vector<std::string> paths) {
  std::lock_guard<std::mutex> lock(impl_->core.mutex);
  impl_->core.table = std::set<std::string>(paths.begin(), paths.end());
}
void LoopbackServer::SetClock(std::function<int64_t()> clock) {
  std::lock_guard<std::mutex> lock(impl_->core.mutex);
  impl_->core.clock = std::move(clock);
}
int64_t LoopbackServer::ServerTime() const { return impl_->core.Now(); }
bool LoopbackServer::IsStopping() const { return impl_->core.stopping; }

// A copy made under the lock, so requests arriving later do not change it.
std::vector<RecordedRequest> LoopbackServer::Requests() const {
  std::lock_guard<std::mutex> lock(impl_->core.mutex);
  return {impl_->core.requests.begin(), impl_->core.requests.end()};
}
size_t LoopbackServer::RequestCount() const {
  std::lock_guard<std::mutex> lock(impl_->core.mutex);
  return impl_->core.requestTotal;
}
// List, byte count and total are reset under one lock so that they keep describing the same
// requests.
void LoopbackServer::ClearRequests() {
  std::lock_guard<std::mutex> lock(impl_->core.mutex);
  impl_->core.requests.clear();
  impl_->core.requestBytes = 0;
  impl_->core.requestTotal = 0;
}
size_t LoopbackServer::OpenConnections() const { return impl_->registry.Count(); }

// Each getter returns a copy of one field of the last session, or an empty string when there is
// none. The lock is taken per call, so two getters can read different sessions if one is added in
// between.
#define LUDRA_SESSION_GET(Name, member)                  \
  std::string LoopbackServer::Name() const {             \
    std::lock_guard<std::mutex> lock(impl_->core.mutex); \
    auto* s = impl_->core.LastSessionLocked();           \
    return s ? s->info.member : std::string();           \
  }
LUDRA_SESSION_GET(PlayerToken, playerToken)
LUDRA_SESSION_GET(PersonalKey, personalKey)
LUDRA_SESSION_GET(ParameterSalt, salt)
LUDRA_SESSION_GET(PlayerCode, playerCode)
LUDRA_SESSION_GET(CurrentOnetimeToken, onetimeToken)
#undef LUDRA_SESSION_GET

void LoopbackServer::SetSession(std::string playerToken, std::string personalKey, std::string salt, std::string playerCode) {
  std::lock_guard<std::mutex> lock(impl_->core.mutex);
  impl_->core.AddSessionLocked({std::move(playerToken), std::move(personalKey), std::move(salt), std::move(playerCode), ""});
}
SessionInfo LoopbackServer::NewSession(const std::string& playerCode) { return impl_->core.NewSession(playerCode); }
std::string LoopbackServer::HandOverAccount(const std::string& playerCode) { return impl_->core.HandOverAccount(playerCode); }
std::shared_ptr<PlayerKeep> LoopbackServer::Keep() const { return impl_->core.keep; }
void LoopbackServer::OnAnswered(std::function<void(const std::string& playerCode)> answered) {
  impl_->core.answered = std::move(answered);
}

// Pairs keep their given order and may repeat a key. For area "home" and the pair Action, stamp
// the line is "state: home Action=stamp". Values are not quoted, so a space in one is not told
// apart from the separator.
std::string StateLine(const std::string& area, const std::vector<std::pair<std::string, std::string>>& values) {
  std::string line = "state: " + area;
  for (const auto& [key, value] : values) line += " " + key + "=" + value;
  return line;
}

void LoopbackServer::PrintState(const std::string& area, const std::vector<std::pair<std::string, std::string>>& values) {
  impl_->core.PrintLine(StateLine(area, values));
}

void LoopbackServer::SetManageCheckHost(std::string host) {
  std::lock_guard<std::mutex> lock(impl_->core.mutex);
  impl_->core.checkHost = std::move(host);
}

// Replaces the path's whole list of actions, unlike Script, which appends.
void LoopbackServer::ScriptWebSocket(const std::string& path, std::vector<WebSocketAction> actions) {
  std::lock_guard<std::mutex> lock(impl_->core.mutex);
  impl_->core.wsScripts[path] = std::move(actions);
}
void LoopbackServer::RespondWebSocket(const std::string& path, WebSocketResponder responder) {
  std::lock_guard<std::mutex> lock(impl_->core.mutex);
  impl_->core.wsResponders[path] = std::move(responder);
}
void LoopbackServer::HandleWebSocket(const std::string& path, std::shared_ptr<WebSocketEndPoint> handler) {
  std::lock_guard<std::mutex> lock(impl_->core.mutex);
  impl_->core.wsEndPoints[path] = std::move(handler);
}
// The shared_ptr keeps the socket object alive through the call even if the connection ends
// meanwhile. False means no live socket has this id; true means the text was handed to it, not
// that the client has received it.
bool LoopbackServer::SendWebSocketText(uint64_t connection, std::string text) {
  std::shared_ptr<detail::StatefulSocket> socket = impl_->core.LiveSocket(connection);
  if (!socket) return false;
  socket->SendText(std::move(text));
  return true;
}
bool LoopbackServer::SendWebSocketBinary(uint64_t connection, std::string bytes) {
  std::shared_ptr<detail::StatefulSocket> socket = impl_->core.LiveSocket(connection);
  if (!socket) return false;
  socket->SendBinary(std::move(bytes));
  return true;
}
// An id without a live socket is ignored.
void LoopbackServer::CloseWebSocket(uint64_t connection) {
  if (std::shared_ptr<detail::StatefulSocket> socket = impl_->core.LiveSocket(connection)) socket->CloseSocket();
}
std::vector<WebSocketRecord> LoopbackServer::WebSockets() const {
  std::lock_guard<std::mutex> lock(impl_->core.mutex);
  return impl_->core.wsRecords;
}
// Adds up the frames of every record with exactly this path, so several connections to it count
// together.
size_t LoopbackServer::WebSocketFramesReceived(const std::string& path) const {
  std::lock_guard<std::mutex> lock(impl_->core.mutex);
  size_t n = 0;
  for (auto& r : impl_->core.wsRecords)
    if (r.path == path) n += r.framesReceived;
  return n;
}

// Each output byte is the XOR of the seed and all plain bytes so far, and the seed is appended, so
// the result is one byte longer. Seed 0x10 with 01 02 gives 11 13 10. To reverse it, start from
// the last byte and XOR each byte with the one before: 11^10 = 01, 13^11 = 02. Empty input gives
// the seed alone.
std::vector<uint8_t> LoopbackServer::Scramble(const std::vector<uint8_t>& plain, uint8_t seed) {
  std::vector<uint8_t> out(plain.size() + 1);
  uint8_t a = seed;
  for (size_t i = 0; i < plain.size(); ++i) {
    a ^= plain[i];
    out[i] = a;
  }
  out[plain.size()] = seed;
  return out;
}

}  // namespace Ludra::testserver
