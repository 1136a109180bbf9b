/*
 * A blocking TLS client for a server on this machine, the framing of encrypted requests and
 * answers, and a load run built on both. A request is encrypted and signed by `FrameRequest`, goes
 * out through `Exchange`, and its answer is opened by `DecodeEnvelope`. `Login` yields the session
 * whose key, salt and tokens the later requests need, and the one-time token has to be carried
 * over from each good answer to the next request. `RunLoad` repeats this from several threads,
 * each with its own session and connections. The last functions read this process's memory use.
 */
#include "testserver/test_client.h"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/json.hpp>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>

#include "client/net/crypto/aes_crypt_utility.h"
#include "client/net/crypto/sha1_hash_utility.h"
#include "testserver/loopback_server.h"

namespace Ludra::testserver {
namespace asio = boost::asio;
namespace ssl = boost::asio::ssl;
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace json = boost::json;
using tcp = asio::ip::tcp;

// The stream is built from `io` and `tls`, so it stands after them and is destroyed first.
// `buffer` lives as long as the connection because a read may take in bytes beyond the end of one
// response, and the next read must begin with those.
struct TlsTestClient::Impl {
  asio::io_context io;
  ssl::context tls{ssl::context::tls_client};
  std::optional<ssl::stream<tcp::socket>> stream;
  beast::flat_buffer buffer;
  std::chrono::steady_clock::duration timeout;
  bool open = false;

  // Runs one asynchronous operation to its end or until the time-out, which closes the socket.
  template <class Start>
  beast::error_code Run(Start start, std::chrono::steady_clock::duration limit) {
    beast::error_code result = asio::error::timed_out;
    bool done = false;
    // The handler writes to `result` and `done` on this stack frame, so `Run` must not return
    // before it has been called.
    start([&](beast::error_code ec, auto&&...) {
      result = ec;
      done = true;
    });
    // An `io_context` that ran out of work stays stopped, and without the restart the next run
    // would return at once without doing anything.
    io.restart();
    io.run_for(limit);
    if (!done) {
      beast::error_code ignored;
      stream->lowest_layer().close(ignored);
      io.restart();
      // Closing the socket makes the pending operation finish with an error. This run lets its
      // handler be called while the locals it refers to still exist.
      io.run();
    }
    return result;
  }
  beast::error_code Run(auto start) { return Run(start, timeout); }
};

// Connecting and the handshake each get the full time-out, and a failure in either throws, so a
// constructed client is ready to send.
TlsTestClient::TlsTestClient(uint16_t port, const std::string& caFile, double timeoutSeconds) : impl_(std::make_unique<Impl>()) {
  impl_->timeout = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(timeoutSeconds));
  impl_->tls.load_verify_file(caFile);
  impl_->tls.set_verify_mode(ssl::verify_peer);
  impl_->stream.emplace(impl_->io, impl_->tls);
  SSL_set_tlsext_host_name(impl_->stream->native_handle(), "localhost");
  impl_->stream->set_verify_callback(ssl::host_name_verification("localhost"));
  tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), port);
  auto ec = impl_->Run([&](auto h) { impl_->stream->lowest_layer().async_connect(ep, h); });
  if (ec) throw std::runtime_error("connect: " + ec.message());
  beast::error_code ignored;
  // Small requests then leave at once instead of waiting to be merged. An error is ignored, as it
  // would only cost speed.
  impl_->stream->lowest_layer().set_option(tcp::no_delay(true), ignored);
  ec = impl_->Run([&](auto h) { impl_->stream->async_handshake(ssl::stream_base::client, h); });
  if (ec) throw std::runtime_error("handshake: " + ec.message());
  impl_->open = true;
}

TlsTestClient::~TlsTestClient() { Close(); }

// Closes the TCP socket without a TLS shutdown, so to the peer the connection simply breaks off.
// `RunLoad` uses this for its cut requests. A second call does nothing, which lets the destructor
// call it after an explicit close.
void TlsTestClient::Close() {
  if (!impl_->open) return;
  impl_->open = false;
  beast::error_code ec;
  impl_->stream->lowest_layer().close(ec);
}

bool TlsTestClient::Send(const std::vector<uint8_t>& bytes) {
  if (!impl_->open) return false;
  auto ec = impl_->Run([&](auto h) { asio::async_write(*impl_->stream, asio::buffer(bytes), h); });
  return !ec;
}
bool TlsTestClient::Send(const std::string& bytes) { return Send(std::vector<uint8_t>(bytes.begin(), bytes.end())); }

std::optional<RawResponse> TlsTestClient::Read() {
  if (!impl_->open) return std::nullopt;
  http::response_parser<http::vector_body<uint8_t>> parser;
  // 256 shifted left by 20 is 268,435,456 bytes, or 256 MiB. It replaces the parser's own, much
  // smaller limit, which would make large answers fail.
  parser.body_limit(256u << 20);
  auto ec = impl_->Run([&](auto h) { http::async_read(*impl_->stream, impl_->buffer, parser, h); });
  if (ec) return std::nullopt;
  auto res = parser.release();
  RawResponse out;
  out.status = static_cast<int>(res.result_int());
  for (auto& f : res) {
    std::string name(f.name_string());
    // Names are stored in lower case, so callers must look them up that way. If a header is
    // repeated, the last value wins.
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    out.headers[name] = std::string(f.value());
  }
  out.body = std::move(res.body());
  return out;
}

std::optional<RawResponse> TlsTestClient::Exchange(const std::string& method, const std::string& target,
                                                   const std::map<std::string, std::string>& headers,
                                                   const std::vector<uint8_t>& body) {
  std::string head = method + " " + target + " HTTP/1.1\r\nHost: localhost\r\n";
  for (auto& [k, v] : headers) head += k + ": " + v + "\r\n";
  // A POST with an empty body still states a length of 0, so the server knows that nothing
  // follows. A GET without a body gets no such header.
  if (method != "GET" || !body.empty()) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  head += "\r\n";
  std::vector<uint8_t> bytes(head.begin(), head.end());
  bytes.insert(bytes.end(), body.begin(), body.end());
  if (!Send(bytes)) return std::nullopt;
  return Read();
}

bool TlsTestClient::ClosedByPeerWithin(double seconds) {
  if (!impl_->open) return false;
  auto limit = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
  auto deadline = std::chrono::steady_clock::now() + limit;
  std::array<char, 1024> scratch;
  while (std::chrono::steady_clock::now() < deadline) {
    auto ec = impl_->Run([&](auto h) { impl_->stream->async_read_some(asio::buffer(scratch), h); },
                         deadline - std::chrono::steady_clock::now());
    if (ec == asio::error::timed_out) return false;
    if (ec) return true;
  }
  return false;
}

// A missing field or one of another type gives -1. Success is 0, so an incomplete envelope cannot
// pass for a good answer. `Code` and `Time` follow the same rule.
int64_t DecodedEnvelope::Status() const {
  auto* v = info.if_contains("Status");
  return v && v->is_int64() ? v->as_int64() : -1;
}
int64_t DecodedEnvelope::Code() const {
  auto* v = info.if_contains("Code");
  return v && v->is_int64() ? v->as_int64() : -1;
}
int64_t DecodedEnvelope::Time() const {
  auto* v = info.if_contains("Time");
  return v && v->is_int64() ? v->as_int64() : -1;
}
std::string DecodedEnvelope::OnetimeToken() const {
  auto* v = info.if_contains("OnetimeToken");
  return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

// The signature is the SHA-1 of the encrypted body followed by the salt, so `r.body` must be final
// before this call. The salt is added to a copy and is not sent: a body of 32 bytes with a salt of
// 16 is hashed as 48 bytes and sent as 32.
void AddSessionHeaders(FramedRequest& r, const ClientSession& s, const std::string& reqId) {
  std::vector<uint8_t> signedBytes = r.body;
  signedBytes.insert(signedBytes.end(), s.salt.begin(), s.salt.end());
  r.headers["Http-Req-Unique"] = s.playerToken;
  r.headers["Http-Req-Onetime-Token"] = s.onetimeToken;
  r.headers["Http-Req-Id"] = reqId;
  r.headers["Http-Req-Session"] = Sha1HashUtility::GetSha1Hash(signedBytes);
}

// Without a session, as at login, the request goes out unsigned and `reqId` is not used.
FramedRequest FrameRequest(const std::string& text, const std::string& key, const ClientSession* session,
                           const std::string& reqId) {
  FramedRequest r;
  r.body = AesCryptUtility::EncryptAutoIV(std::vector<uint8_t>(text.begin(), text.end()), key);
  if (session) AddSessionHeaders(r, *session, reqId);
  r.headers["Http-Req-Os"] = "Android";
  return r;
}

std::optional<DecodedEnvelope> DecodeEnvelope(const std::vector<uint8_t>& body, const std::string& fixedKey,
                                              const std::string& personalKey) {
  if (body.empty()) return std::nullopt;
  try {
    std::vector<uint8_t> rest(body.begin() + 1, body.end());
    // The first byte is not encrypted and names the key: 0 for the fixed key, anything else for
    // the personal one. A failed decryption that throws ends in the `catch` and gives no envelope,
    // the same as text that is not a JSON object.
    auto plain = AesCryptUtility::DecryptAutoIV(rest, body[0] == 0 ? fixedKey : personalKey);
    boost::system::error_code ec;
    json::value v = json::parse(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()), ec);
    if (ec || !v.is_object()) return std::nullopt;
    DecodedEnvelope e;
    e.keyByte = body[0];
    auto& o = v.as_object();
    if (auto* r = o.if_contains("Response")) e.response = *r;
    if (auto* i = o.if_contains("Info"); i && i->is_object()) e.info = i->as_object();
    if (auto* s = o.if_contains("SetInfo")) e.setInfo = *s;
    return e;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<ClientSession> Login(TlsTestClient& client, const std::string& fixedKey) {
  auto req = FrameRequest(R"({"ClientId":"load-client"})", fixedKey, nullptr, "");
  auto res = client.Exchange("POST", "/manage/login", req.headers, req.body);
  if (!res || res->status != 200) return std::nullopt;
  // No personal key exists yet, so the login answer must come under the fixed key.
  auto env = DecodeEnvelope(res->body, fixedKey, "");
  if (!env || env->Code() != 0 || !env->response.is_object()) return std::nullopt;
  auto& r = env->response.as_object();
  auto text = [&](const char* k) {
    auto* v = r.if_contains(k);
    return v && v->is_string() ? std::string(v->as_string()) : std::string();
  };
  // The values fill the fields of `ClientSession` by position and are all strings, so a changed
  // order of fields would still compile and mix them up.
  ClientSession s{text("PlayerToken"), text("PersonalKey"), text("ParameterSalt"), text("PlayerCode"), env->OnetimeToken()};
  if (s.playerToken.empty() || s.personalKey.empty()) return std::nullopt;
  return s;
}

// Must be installed on the server before `RunLoad`, which posts here. Returning both the value and
// the session's player code lets the caller notice an answer that belongs to another request or
// player.
void InstallLoadEcho(LoopbackServer& server) {
  server.Handle("/load/echo", [](const ApiCall& call) {
    json::object r;
    if (auto* v = call.body.if_contains("Value")) r["Value"] = *v;
    r["PlayerCode"] = call.session ? call.session->playerCode : std::string();
    return ApiAnswer::Ok(std::move(r));
  });
}

LoadResult RunLoad(const LoadOptions& o) {
  std::atomic<size_t> answered{0}, correct{0}, cut{0}, connections{0}, issued{0};
  std::atomic<bool> timedOut{false};
  std::mutex failuresMutex;
  std::vector<std::string> failures;
  auto fail = [&](std::string what) {
    std::lock_guard<std::mutex> lock(failuresMutex);
    // Only the first 20 messages are kept, so a server that is down does not fill the memory with
    // them during a long run.
    if (failures.size() < 20) failures.push_back(std::move(what));
  };
  auto started = std::chrono::steady_clock::now();
  auto deadline = started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                std::chrono::duration<double>(o.timeLimitSeconds));

  auto worker = [&](int index) {
    std::optional<ClientSession> session;
    size_t connectionNo = 0;
    // Start values lie 100,000,000 apart, so the request ids of different workers do not meet
    // unless one worker sends that many. Worker 2 starts at 1700200000000.
    int64_t reqId = int64_t{1700000000000} + index * int64_t{100000000};
    while (issued.load() < o.requests) {
      // The limit is checked between connections only, so requests already under way on a
      // connection are still finished after it.
      if (std::chrono::steady_clock::now() > deadline) {
        timedOut = true;
        return;
      }
      try {
        ++connectionNo;
        // With `cutEvery` 5, passes 5, 10 and so on cut a request; 0 turns this off. A session is
        // required because the cut request is signed too. It takes no ticket, so it does not count
        // towards `o.requests`.
        if (o.cutEvery && connectionNo % o.cutEvery == 0 && session) {
          // A request cut in the middle of its body: the server must drop it and carry on.
          TlsTestClient half(o.port, o.caFile);
          ++connections;
          auto req = FrameRequest(R"({"Value":-1})", session->personalKey, &*session, std::to_string(reqId));
          std::string head =
              "POST /load/echo HTTP/1.1\r\nHost: localhost\r\nContent-Length: " + std::to_string(req.body.size()) + "\r\n";
          for (auto& [k, v] : req.headers) head += k + ": " + v + "\r\n";
          head += "\r\n";
          half.Send(head);
          // The header announces the whole body but only half follows, for example 32 of 64 bytes,
          // so the server is left waiting when the connection breaks.
          half.Send(std::vector<uint8_t>(req.body.begin(), req.body.begin() + static_cast<long>(req.body.size() / 2)));
          half.Close();
          ++cut;
        }
        TlsTestClient client(o.port, o.caFile);
        ++connections;
        if (!session) {
          session = Login(client, o.fixedKey);
          if (!session) {
            fail("login failed");
            return;
          }
        }
        for (size_t n = 0; n < o.requestsPerConnection; ++n) {
          // The atomic add gives each request a number of its own, which is also the value it
          // expects back. Several workers may pass the loop's check together, so the number is
          // tested again here.
          size_t ticket = issued.fetch_add(1);
          if (ticket >= o.requests) return;
          int64_t value = static_cast<int64_t>(ticket);
          ++reqId;
          auto req =
              FrameRequest("{\"Value\":" + std::to_string(value) + "}", session->personalKey, &*session, std::to_string(reqId));
          auto res = client.Exchange("POST", "/load/echo", req.headers, req.body);
          if (!res) {
            fail("no answer to request " + std::to_string(value));
            // The ticket is spent and not tried again, so `answered` ends below `o.requests`. The
            // worker goes on with a new connection and the same session.
            break;
          }
          ++answered;
          auto env = res->status == 200 ? DecodeEnvelope(res->body, o.fixedKey, session->personalKey) : std::nullopt;
          // An answer after login must be under the personal key, carry a time and hand out a new
          // one-time token.
          bool ok = env && env->keyByte == 1 && env->Status() == 0 && env->Code() == 0 && env->Time() > 0 &&
                    !env->OnetimeToken().empty() && env->response.is_object();
          if (ok) {
            auto& r = env->response.as_object();
            auto* v = r.if_contains("Value");
            auto* c = r.if_contains("PlayerCode");
            ok = v && v->is_int64() && v->as_int64() == value && c && c->is_string() && c->as_string() == session->playerCode;
          }
          if (!ok) {
            fail("wrong answer to request " + std::to_string(value) + " (HTTP " + std::to_string(res->status) + ")");
          } else {
            ++correct;
            session->onetimeToken = env->OnetimeToken();
          }
          // Only worker 0 reports, and only when it happens to draw a multiple of 1000, so some
          // thousands pass without a report. The callback runs on that worker's thread.
          if (index == 0 && o.progress && ticket % 1000 == 0) o.progress(ticket);
        }
      } catch (const std::exception& e) {
        fail(std::string("connection: ") + e.what());
      }
    }
  };
  std::vector<std::thread> threads;
  for (int i = 0; i < std::max(1, o.workers); ++i) threads.emplace_back(worker, i);
  // The workers refer to locals of this function, so all of them must have ended before the
  // results are read. After that `failures` can be moved without the lock.
  for (auto& t : threads) t.join();
  LoadResult r;
  r.answered = answered;
  r.correct = correct;
  r.cut = cut;
  r.connections = connections;
  r.timedOut = timedOut;
  r.failures = std::move(failures);
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return r;
}

namespace {
// `name` has to include the colon, as it is matched as a prefix of the line. The number is in kB
// and `stoull` stops at the unit, so 2048 kB gives 2,097,152 bytes. 0 means the field was not
// found.
size_t StatusField(const char* name) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(name, 0) == 0) return static_cast<size_t>(std::stoull(line.substr(std::strlen(name)))) * 1024;
  return 0;
}
}  // namespace
size_t ResidentBytes() { return StatusField("VmRSS:"); }
size_t PeakResidentBytes() { return StatusField("VmHWM:"); }

}  // namespace Ludra::testserver
