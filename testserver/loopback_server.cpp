#include "testserver/loopback_server.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/json.hpp>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>

#include "client/net/api/api_config.h"
#include "client/net/crypto/aes_crypt_utility.h"
#include "client/net/crypto/sha1_hash_utility.h"

namespace Ludra::testserver {
namespace asio = boost::asio;
namespace ssl = boost::asio::ssl;
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using tcp = asio::ip::tcp;

namespace {

std::string RandomText(size_t n, const char* alphabet) {
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  size_t len = std::strlen(alphabet);
  std::string s;
  for (size_t i = 0; i < n; ++i) s += alphabet[rng() % len];
  return s;
}
const char* kAlnum = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

void AddExt(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) throw std::runtime_error("certificate extension failed");
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

X509* MakeCert(EVP_PKEY* key, const std::string& cn, X509* issuer, EVP_PKEY* issuerKey, long serial) {
  X509* cert = X509_new();
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 7L * 24 * 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn.c_str()), -1, -1, 0);
  X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
  X509* signer = issuer ? issuer : cert;
  if (!issuer) {
    AddExt(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
    AddExt(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    AddExt(cert, signer, NID_basic_constraints, "critical,CA:FALSE");
    AddExt(cert, signer, NID_ext_key_usage, "serverAuth");
    std::string san = "DNS:" + cn + (cn == "localhost" ? ",IP:127.0.0.1" : "");
    AddExt(cert, signer, NID_subject_alt_name, san.c_str());
  }
  AddExt(cert, signer, NID_subject_key_identifier, "hash");
  if (X509_sign(cert, issuerKey, EVP_sha256()) == 0) throw std::runtime_error("certificate signing failed");
  return cert;
}

}  // namespace

struct LoopbackServer::Impl {
  ServerOptions options;
  std::string caFile;
  std::string fixedKey;
  bool ownsCertDir = false;  // a folder made for this run is removed with the server
  asio::io_context io;
  ssl::context tls{ssl::context::tls_server};
  std::unique_ptr<tcp::acceptor> acceptor;
  std::thread acceptThread;
  std::atomic<bool> stopping{false};
  uint16_t port = 0;

  mutable std::mutex mutex;
  std::condition_variable stopped;
  std::vector<RecordedRequest> requests;
  std::map<std::string, std::deque<ScriptedResponse>> scripts;
  std::string playerToken, personalKey, salt, playerCode, onetimeToken, checkHost;
  std::map<std::string, std::vector<WebSocketAction>> wsScripts;
  std::vector<WebSocketRecord> wsRecords;
  std::vector<std::thread> connections;
  std::vector<tcp::socket*> sockets;  // live connections, for Stop

  void MakeCertificates() {
    EVP_PKEY* caKey = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    EVP_PKEY* leafKey = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    if (!caKey || !leafKey) throw std::runtime_error("key generation failed");
    X509* ca = MakeCert(caKey, "Ludra Loopback CA", nullptr, caKey, 1);
    X509* leaf = MakeCert(leafKey, options.certHost, ca, caKey, 2);
    std::filesystem::create_directories(options.certDir);
    caFile = (std::filesystem::path(options.certDir) / "ca.pem").string();
    FILE* f = std::fopen(caFile.c_str(), "w");
    if (!f) throw std::runtime_error("cannot write " + caFile);
    PEM_write_X509(f, ca);
    std::fclose(f);
    SSL_CTX* ctx = tls.native_handle();
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    SSL_CTX_use_certificate(ctx, leaf);
    SSL_CTX_use_PrivateKey(ctx, leafKey);
    X509_free(ca);
    X509_free(leaf);
    EVP_PKEY_free(caKey);
    EVP_PKEY_free(leafKey);
  }

  std::string NextToken() {
    onetimeToken = RandomText(24, kAlnum);
    return onetimeToken;
  }

  // Key byte + IV + AES-CBC of the envelope.
  std::vector<uint8_t> Envelope(const std::string& response, const std::string& infoText, const std::string& setInfo,
                                bool fixed, bool rotateToken) {
    boost::json::object info = boost::json::parse(infoText).as_object();
    if (rotateToken && !info.contains("OnetimeToken")) info["OnetimeToken"] = NextToken();
    std::string json = "{\"Response\":" + response + ",\"Info\":" + boost::json::serialize(info) +
                       (setInfo.empty() ? "" : ",\"SetInfo\":" + setInfo) + "}";
    std::vector<uint8_t> out{static_cast<uint8_t>(fixed ? 0 : 1)};
    auto cipher = AesCryptUtility::EncryptAutoIV(std::vector<uint8_t>(json.begin(), json.end()), fixed ? fixedKey : personalKey);
    out.insert(out.end(), cipher.begin(), cipher.end());
    return out;
  }

  http::response<http::vector_body<uint8_t>> Answer(unsigned status, std::vector<uint8_t> body) {
    http::response<http::vector_body<uint8_t>> res{static_cast<http::status>(status), 11};
    res.set(http::field::content_type, "application/octet-stream");
    res.keep_alive(false);
    res.body() = std::move(body);
    res.prepare_payload();
    return res;
  }

  enum class After { Answer, Stall, Reset };

  After HandlePost(const http::request<http::vector_body<uint8_t>>& req, const std::string& path,
                   http::response<http::vector_body<uint8_t>>& res) {
    RecordedRequest rec;
    rec.method = "POST";
    rec.path = path;
    for (auto& h : req) {
      std::string name(h.name_string());
      for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      rec.headers[name] = std::string(h.value());
    }
    std::unique_lock<std::mutex> lock(mutex);
    bool sessionLess = IsSessionLessEndPoint(path);
    bool fixed = false;
    for (auto& p : UseFixedPersonalKeyEndPoints()) fixed = fixed || EndsWith(path, p);
    rec.usedFixedKey = fixed;
    const std::vector<uint8_t>& body = req.body();
    try {
      auto plain = AesCryptUtility::DecryptAutoIV(body, fixed ? fixedKey : personalKey);
      rec.json.assign(plain.begin(), plain.end());
    } catch (const std::exception& e) {
      rec.headerError = std::string("body: ") + e.what();
    }
    auto has = [&](const char* n) { return rec.headers.count(n) > 0; };
    int errorCode = 0;
    if (rec.headerError.empty()) {
      if (sessionLess) {
        if (has("http-req-unique") || has("http-req-onetime-token") || has("http-req-id") || has("http-req-session"))
          rec.headerError = "session headers on a session-less request", errorCode = 20;
      } else if (!has("http-req-unique") || !has("http-req-onetime-token") || !has("http-req-id") ||
                 !has("http-req-session")) {
        rec.headerError = "session headers missing", errorCode = 24;
      } else if (rec.headers["http-req-unique"] != playerToken) {
        rec.headerError = "player token", errorCode = 25;
      } else if (rec.headers["http-req-onetime-token"] != onetimeToken) {
        rec.headerError = "one-time token", errorCode = 28;
      } else {
        std::vector<uint8_t> signedBytes = body;
        signedBytes.insert(signedBytes.end(), salt.begin(), salt.end());
        if (rec.headers["http-req-session"] != Sha1HashUtility::GetSha1Hash(signedBytes))
          rec.headerError = "session hash", errorCode = 23;
      }
    } else {
      errorCode = 13;
    }
    requests.push_back(rec);

    auto& queue = scripts[path];
    if (!queue.empty()) {
      ScriptedResponse s = queue.front();
      queue.pop_front();
      bool keyFixed = s.keyByte < 0 ? fixed : s.keyByte == 0;
      switch (s.kind) {
        case ScriptedResponse::Kind::Envelope: {
          auto bytes = Envelope(s.response, s.info, s.setInfo, keyFixed, !sessionLess || path == "/manage/login");
          if (s.keyByte > 1) bytes[0] = static_cast<uint8_t>(s.keyByte);
          res = Answer(200, std::move(bytes));
          return After::Answer;
        }
        case ScriptedResponse::Kind::HttpStatus: res = Answer(static_cast<unsigned>(s.status), {}); return After::Answer;
        case ScriptedResponse::Kind::Stall: return After::Stall;
        case ScriptedResponse::Kind::Reset: return After::Reset;
        case ScriptedResponse::Kind::RawBytes: res = Answer(200, s.raw); return After::Answer;
        case ScriptedResponse::Kind::BadPadding: {
          // A well-formed frame whose padding cannot be valid: random blocks under the right key.
          std::vector<uint8_t> bytes(1 + 16 + 32);
          bytes[0] = keyFixed ? 0 : 1;
          RAND_bytes(bytes.data() + 1, static_cast<int>(bytes.size() - 1));
          std::vector<uint8_t> iv(bytes.begin() + 1, bytes.begin() + 17), ct(bytes.begin() + 17, bytes.end());
          for (int attempt = 0; attempt < 64; ++attempt) {
            try {
              AesCryptUtility::Decrypt(ct, keyFixed ? fixedKey : personalKey, iv);
            } catch (const CryptoError&) {
              break;  // invalid padding, as wanted
            }
            RAND_bytes(bytes.data() + 17, 32);
            ct.assign(bytes.begin() + 17, bytes.end());
          }
          res = Answer(200, std::move(bytes));
          return After::Answer;
        }
        case ScriptedResponse::Kind::NonJson: {
          std::string text = "this is not json";
          std::vector<uint8_t> bytes{static_cast<uint8_t>(keyFixed ? 0 : 1)};
          auto c = AesCryptUtility::EncryptAutoIV(std::vector<uint8_t>(text.begin(), text.end()),
                                                  keyFixed ? fixedKey : personalKey);
          bytes.insert(bytes.end(), c.begin(), c.end());
          res = Answer(200, std::move(bytes));
          return After::Answer;
        }
      }
    }
    if (errorCode != 0) {
      std::string info = "{\"Status\":1,\"Code\":" + std::to_string(errorCode) + "}";
      res = Answer(200, Envelope("{}", info, "", fixed, false));
      return After::Answer;
    }
    if (path == "/manage/check") {
      boost::json::object r{{"HostType", 1}, {"Host", checkHost}, {"HostKey", ""}};
      res = Answer(200, Envelope(boost::json::serialize(r), R"({"Status":0,"Code":0})", "", true, false));
    } else if (path == "/manage/login") {
      playerToken = RandomText(32, kAlnum);
      personalKey = RandomText(16, kAlnum);
      salt = RandomText(16, kAlnum);
      playerCode = RandomText(9, "0123456789");
      if (playerCode[0] == '0') playerCode[0] = '1';
      std::string clientId = "client-" + RandomText(8, kAlnum);
      try {
        auto in = boost::json::parse(rec.json).as_object();
        if (auto* c = in.if_contains("ClientId"); c && c->is_string() && !c->as_string().empty())
          clientId = std::string(c->as_string());
      } catch (...) {
      }
      boost::json::object r{{"ClientId", clientId},       {"PlayerToken", playerToken},  {"ParameterSalt", salt},
                            {"PlayerCode", playerCode},   {"PersonalKey", personalKey},  {"TutorialStep", 1000},
                            {"TermsTypeList", boost::json::array{1}}, {"ClientMasterTag", "master-1"},
                            {"ClientResourceTag", "resource-1"},
                            {"PlayerInfo", boost::json::object{{"PlayerName", "Player"}, {"Level", 1}, {"Money", 100}}}};
      res = Answer(200, Envelope(boost::json::serialize(r), R"({"Status":0,"Code":0})",
                                 R"({"PlayerInfo":{"Money":100}})", true, true));
    } else if (path == "/home/agreeterms") {
      res = Answer(200, Envelope("{}", R"({"Status":0,"Code":0})", R"({"PlayerInfo":{"Money":5}})", false, true));
    } else {
      res = Answer(200, Envelope("{}", R"({"Status":0,"Code":0})", "", fixed, !sessionLess));
    }
    return After::Answer;
  }

  http::response<http::vector_body<uint8_t>> HandleGet(const std::string& path) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      RecordedRequest rec;
      rec.method = "GET";
      rec.path = path;
      requests.push_back(rec);
    }
    if (options.root.empty()) return Answer(404, {});
    // Only plain relative paths inside the root are served.
    std::filesystem::path rel = std::filesystem::path(path).relative_path().lexically_normal();
    if (rel.empty() || *rel.begin() == "..") return Answer(404, {});
    std::filesystem::path file = std::filesystem::path(options.root) / rel;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return Answer(404, {});
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Answer(200, std::move(data));
  }

  void ServeWebSocket(beast::ssl_stream<tcp::socket>& stream, const http::request<http::vector_body<uint8_t>>& req,
                      const std::string& path) {
    size_t index;
    std::vector<WebSocketAction> actions;
    {
      std::lock_guard<std::mutex> lock(mutex);
      WebSocketRecord rec;
      rec.path = path;
      for (auto& h : req) {
        std::string name(h.name_string());
        for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        rec.headers[name] = std::string(h.value());
      }
      wsRecords.push_back(rec);
      index = wsRecords.size() - 1;
      actions = wsScripts[path];
    }
    websocket::stream<beast::ssl_stream<tcp::socket>&> ws(stream);
    beast::error_code ec;
    http::request<http::string_body> upgrade{req.method(), req.target(), req.version()};
    for (auto& h : req) upgrade.set(h.name_string(), h.value());
    ws.accept(upgrade, ec);
    if (ec) return;
    for (auto& a : actions) {
      switch (a.kind) {
        case WebSocketAction::Kind::Binary:
          ws.binary(true);
          ws.write(asio::buffer(a.data), ec);
          break;
        case WebSocketAction::Kind::Text:
          ws.text(true);
          ws.write(asio::buffer(a.text), ec);
          break;
        case WebSocketAction::Kind::Malformed: {
          // A frame with every reserved bit set: the client must fail the connection.
          static const uint8_t bad[] = {0xF2, 0x01, 0x00};
          asio::write(stream, asio::buffer(bad), ec);
          break;
        }
        case WebSocketAction::Kind::Close: ws.close(websocket::close_code::normal, ec); return;
        case WebSocketAction::Kind::Abort:
          beast::get_lowest_layer(stream).close(ec);
          return;
      }
      if (ec) return;
    }
    while (!stopping) {
      beast::flat_buffer buffer;
      ws.read(buffer, ec);
      if (ec) return;
      auto data = static_cast<const uint8_t*>(buffer.data().data());
      std::lock_guard<std::mutex> lock(mutex);
      wsRecords[index].received.emplace_back(data, data + buffer.size());
    }
  }

  void Serve(std::shared_ptr<tcp::socket> socket) {
    beast::error_code ec;
    beast::ssl_stream<tcp::socket> stream(std::move(*socket), tls);
    tcp::socket* raw = &beast::get_lowest_layer(stream);
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (stopping) return;
      sockets.push_back(raw);
    }
    struct Unregister {
      Impl* impl;
      tcp::socket* raw;
      ~Unregister() {
        std::lock_guard<std::mutex> lock(impl->mutex);
        std::erase(impl->sockets, raw);
      }
    } unregister{this, raw};
    stream.handshake(ssl::stream_base::server, ec);
    if (ec) return;
    beast::flat_buffer buffer;
    http::request_parser<http::vector_body<uint8_t>> parser;
    parser.body_limit(64 * 1024 * 1024);
    http::read(stream, buffer, parser, ec);
    if (ec) return;
    auto req = parser.release();
    std::string target(req.target());
    std::string path = target.substr(0, target.find('?'));
    if (websocket::is_upgrade(req)) {
      ServeWebSocket(stream, req, path);
      return;
    }
    http::response<http::vector_body<uint8_t>> res;
    After after = After::Answer;
    if (req.method() == http::verb::post) {
      after = HandlePost(req, path, res);
    } else if (req.method() == http::verb::get) {
      res = HandleGet(path);
    } else {
      res = Answer(405, {});
    }
    if (after == After::Stall) {
      std::unique_lock<std::mutex> lock(mutex);
      stopped.wait(lock, [&] { return stopping.load(); });
      return;
    }
    if (after == After::Reset) {
      beast::get_lowest_layer(stream).set_option(asio::socket_base::linger(true, 0), ec);
      beast::get_lowest_layer(stream).close(ec);
      return;
    }
    http::write(stream, res, ec);
    stream.shutdown(ec);
  }

  void AcceptLoop() {
    while (!stopping) {
      auto socket = std::make_shared<tcp::socket>(io);
      beast::error_code ec;
      acceptor->accept(*socket, ec);
      if (ec || stopping) break;
      socket->set_option(tcp::no_delay(true), ec);
      std::lock_guard<std::mutex> lock(mutex);
      connections.emplace_back([this, socket] {
        try {
          Serve(socket);
        } catch (const std::exception&) {
        }
      });
    }
  }
};

LoopbackServer::LoopbackServer(ServerOptions options) : impl_(std::make_unique<Impl>()) {
  if (options.certDir.empty()) {
    options.certDir = (std::filesystem::temp_directory_path() / ("ludra-testserver-" + RandomText(10, kAlnum))).string();
    impl_->ownsCertDir = true;
  }
  impl_->fixedKey = options.defaultSecureKey.empty() ? ApiConfig::kDefaultSecureKeyDefault : options.defaultSecureKey;
  impl_->options = std::move(options);
}

LoopbackServer::~LoopbackServer() {
  Stop();
  if (impl_->ownsCertDir) {
    std::error_code ec;
    std::filesystem::remove_all(impl_->options.certDir, ec);
  }
}

void LoopbackServer::Start() {
  impl_->MakeCertificates();
  tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), impl_->options.port);
  impl_->acceptor = std::make_unique<tcp::acceptor>(impl_->io);
  impl_->acceptor->open(ep.protocol());
  impl_->acceptor->set_option(asio::socket_base::reuse_address(true));
  impl_->acceptor->bind(ep);
  impl_->acceptor->listen();
  impl_->port = impl_->acceptor->local_endpoint().port();
  impl_->acceptThread = std::thread([this] { impl_->AcceptLoop(); });
}

void LoopbackServer::Stop() {
  if (!impl_->acceptor || impl_->stopping.exchange(true)) return;
  beast::error_code ec;
  // Wake the blocking accept with a connection of our own, then close everything.
  {
    tcp::socket poke(impl_->io);
    poke.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), impl_->port), ec);
  }
  impl_->acceptor->close(ec);
  if (impl_->acceptThread.joinable()) impl_->acceptThread.join();
  std::vector<std::thread> threads;
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->stopped.notify_all();
    for (tcp::socket* s : impl_->sockets) s->shutdown(tcp::socket::shutdown_both, ec);
    threads.swap(impl_->connections);
  }
  impl_->stopped.notify_all();
  for (auto& t : threads) t.join();
}

uint16_t LoopbackServer::Port() const { return impl_->port; }
std::string LoopbackServer::BaseUrl() const {
  return "https://" + impl_->options.certHost + ":" + std::to_string(impl_->port);
}
std::string LoopbackServer::CaFile() const { return impl_->caFile; }

void LoopbackServer::Script(const std::string& path, ScriptedResponse response) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->scripts[path].push_back(std::move(response));
}
std::vector<RecordedRequest> LoopbackServer::Requests() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->requests;
}
size_t LoopbackServer::RequestCount() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->requests.size();
}
void LoopbackServer::ClearRequests() {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->requests.clear();
}
#define LUDRA_LOCKED_GET(Name, member)                  \
  std::string LoopbackServer::Name() const {            \
    std::lock_guard<std::mutex> lock(impl_->mutex);     \
    return impl_->member;                               \
  }
LUDRA_LOCKED_GET(PlayerToken, playerToken)
LUDRA_LOCKED_GET(PersonalKey, personalKey)
LUDRA_LOCKED_GET(ParameterSalt, salt)
LUDRA_LOCKED_GET(PlayerCode, playerCode)
LUDRA_LOCKED_GET(CurrentOnetimeToken, onetimeToken)
#undef LUDRA_LOCKED_GET

void LoopbackServer::SetSession(std::string playerToken, std::string personalKey, std::string salt, std::string playerCode) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->playerToken = std::move(playerToken);
  impl_->personalKey = std::move(personalKey);
  impl_->salt = std::move(salt);
  impl_->playerCode = std::move(playerCode);
}
void LoopbackServer::SetManageCheckHost(std::string host) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->checkHost = std::move(host);
}

void LoopbackServer::ScriptWebSocket(const std::string& path, std::vector<WebSocketAction> actions) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->wsScripts[path] = std::move(actions);
}
std::vector<WebSocketRecord> LoopbackServer::WebSockets() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->wsRecords;
}
size_t LoopbackServer::WebSocketFramesReceived(const std::string& path) const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  size_t n = 0;
  for (auto& r : impl_->wsRecords)
    if (r.path == path) n += r.received.size();
  return n;
}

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
