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
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <random>
#include <set>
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
namespace json = boost::json;
using tcp = asio::ip::tcp;

namespace {

using Request = http::request<http::vector_body<uint8_t>>;
using Response = http::response<http::vector_body<uint8_t>>;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

// Result codes the session checks answer with.
constexpr int32_t kCodeInvalidFormat = 1;
constexpr int32_t kCodeRequestParseError = 2;
constexpr int32_t kCodeRequestCryptDataShort = 3;
constexpr int32_t kCodeKeyTypeCryptError = 13;
constexpr int32_t kCodeRequestValidation = 20;
constexpr int32_t kCodeRequestHashError = 23;
constexpr int32_t kCodeRequestTokenEmpty = 24;
constexpr int32_t kCodeRequestTokenError = 25;
constexpr int32_t kCodeInvalidOnetimeToken = 28;

constexpr size_t kTokenHistory = 64;   // one-time tokens of a session still open to re-sends
constexpr size_t kSessionLimit = 4096;  // sessions kept (the oldest go first)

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

template <class Fields>
std::map<std::string, std::string> LowerCaseHeaders(const Fields& fields) {
  std::map<std::string, std::string> out;
  for (auto& h : fields) {
    std::string name(h.name_string());
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    out[name] = std::string(h.value());
  }
  return out;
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

Response Answer(unsigned status, std::vector<uint8_t> body) {
  Response res{static_cast<http::status>(status), 11};
  res.set(http::field::content_type, "application/octet-stream");
  res.body() = std::move(body);
  res.prepare_payload();
  return res;
}

bool ParseDecimal(const std::string& s, uint64_t& out) {
  if (s.empty() || s.size() > 19) return false;
  out = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    out = out * 10 + static_cast<uint64_t>(c - '0');
  }
  return true;
}

}  // namespace

ByteRange ParseByteRange(const std::string& header, uint64_t size) {
  ByteRange whole;
  const std::string unit = "bytes=";
  if (header.compare(0, unit.size(), unit) != 0) return whole;
  std::string spec = header.substr(unit.size());
  while (!spec.empty() && spec.back() == ' ') spec.pop_back();
  if (spec.find(',') != std::string::npos) return whole;  // several ranges: the whole file
  size_t dash = spec.find('-');
  if (dash == std::string::npos) return whole;
  std::string a = spec.substr(0, dash), b = spec.substr(dash + 1);
  uint64_t first = 0, last = 0;
  ByteRange r;
  if (a.empty()) {  // a suffix: the last N bytes
    if (!ParseDecimal(b, last)) return whole;
    if (last == 0 || size == 0) return {ByteRange::Kind::Unsatisfiable};
    r.first = last >= size ? 0 : size - last;
  } else {
    if (!ParseDecimal(a, first)) return whole;
    if (!b.empty() && (!ParseDecimal(b, last) || last < first)) return whole;
    if (first >= size) return {ByteRange::Kind::Unsatisfiable};
    r.first = first;
    if (!b.empty()) r.last = std::min(last, size - 1);
  }
  if (a.empty() || b.empty()) r.last = size - 1;
  r.kind = ByteRange::Kind::Partial;
  return r;
}

ApiAnswer ApiAnswer::Ok(json::value response) {
  ApiAnswer a;
  a.response = std::move(response);
  return a;
}
ApiAnswer ApiAnswer::Error(int32_t status, int32_t code) {
  ApiAnswer a;
  a.info = json::object{{"Status", status}, {"Code", code}};
  return a;
}
ApiAnswer ApiAnswer::Http(int status) {
  ApiAnswer a;
  a.httpStatus = status;
  return a;
}

class Connection;

struct LoopbackServer::Impl {
  struct SessionState {
    SessionInfo info;
    std::deque<std::pair<std::string, std::string>> used;  // (one-time token, the Http-Req-Id it came with)
  };
  // What the locked part of a request decided.
  struct Decision {
    enum class Kind { Script, Refuse, Handler, NotFound } kind = Kind::Handler;
    ScriptedResponse script;
    ApiHandler handler;
    std::string personalKey;  // the key of an envelope that is not fixed-key
    std::string issuedToken;  // the next one-time token, for envelopes that hand one out
    std::string sessionToken; // the session that token belongs to
    std::string previousToken;
  };
  struct Reply {
    enum class After { Answer, Stall, Reset } after = After::Answer;
    Response res;
  };

  explicit Impl(LoopbackServer* o) : owner(o) {}

  LoopbackServer* owner;
  ServerOptions options;
  std::string caFile;
  std::string fixedKey;
  bool ownsCertDir = false;  // a folder made for this run is removed with the server
  ssl::context tls{ssl::context::tls_server};
  uint16_t port = 0;
  std::atomic<bool> stopping{false};
  bool started = false;
  std::vector<std::thread> threads;

  mutable std::mutex mutex;  // guards everything below it
  std::deque<RecordedRequest> requests;
  size_t requestTotal = 0;
  uint64_t nextSequence = 0;
  std::map<std::string, std::deque<ScriptedResponse>> scripts;
  std::map<std::string, ApiHandler> handlers;
  std::set<std::string> table;
  std::function<int64_t()> clock;
  std::map<std::string, SessionState> sessions;  // by player token
  std::deque<std::string> sessionOrder;
  std::string lastSession;
  std::string checkHost;
  std::map<std::string, std::vector<WebSocketAction>> wsScripts;
  std::vector<WebSocketRecord> wsRecords;
  uint64_t nextConnection = 0;
  std::map<uint64_t, std::weak_ptr<Connection>> live;
  std::map<uint64_t, std::shared_ptr<Connection>> parked;  // connections whose answer stalls

  // Declared last so that it goes first: the handlers it still holds release their
  // connections while everything those use is alive.
  asio::io_context io;
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
  std::unique_ptr<tcp::acceptor> acceptor;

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

  // --- sessions (callers hold the lock) ---
  SessionState& AddSessionLocked(SessionInfo info) {
    std::string token = info.playerToken;
    auto [it, fresh] = sessions.try_emplace(token);
    if (fresh) {
      sessionOrder.push_back(token);
      if (sessionOrder.size() > kSessionLimit) {
        sessions.erase(sessionOrder.front());
        sessionOrder.pop_front();
      }
    } else {
      info.onetimeToken = it->second.info.onetimeToken;  // the same player keeps the token chain
    }
    it->second.info = std::move(info);
    lastSession = token;
    return it->second;
  }
  SessionState* FindSessionLocked(const std::string& token) {
    auto it = sessions.find(token);
    return it == sessions.end() ? nullptr : &it->second;
  }
  SessionState* LastSessionLocked() { return lastSession.empty() ? nullptr : FindSessionLocked(lastSession); }
  // Hands out the next one-time token of `s`; the one consumed stays open to re-sends of `reqId`.
  std::string RotateLocked(SessionState& s, const std::string& reqId, std::string next = "") {
    if (next.empty()) next = RandomText(24, kAlnum);
    s.used.emplace_back(s.info.onetimeToken, reqId);
    if (s.used.size() > kTokenHistory) s.used.pop_front();
    s.info.onetimeToken = next;
    return next;
  }

  void RecordLocked(RecordedRequest& rec) {
    rec.sequence = ++nextSequence;
    requests.push_back(rec);
    ++requestTotal;
    while (requests.size() > std::max<size_t>(options.requestLogLimit, 1)) requests.pop_front();
  }

  int64_t Now() const {
    std::function<int64_t()> c;
    {
      std::lock_guard<std::mutex> lock(mutex);
      c = clock;
    }
    if (c) return c();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  }

  // Key byte + IV + AES-CBC of the envelope; "Time" is added when the info lacks it. Response and
  // update block are JSON texts, used as they stand (a script's text reaches the client as written).
  std::vector<uint8_t> Envelope(const std::string& response, json::object info, const std::string& setInfo,
                                int keyByte, const std::string& personalKey, int64_t time) {
    if (!info.contains("Time")) info["Time"] = time;
    std::string text = "{\"Response\":" + (response.empty() ? std::string("{}") : response) +
                       ",\"Info\":" + json::serialize(info) + (setInfo.empty() ? "" : ",\"SetInfo\":" + setInfo) + "}";
    std::vector<uint8_t> out{static_cast<uint8_t>(keyByte)};
    auto cipher = AesCryptUtility::EncryptAutoIV(std::vector<uint8_t>(text.begin(), text.end()),
                                                 keyByte == 0 ? fixedKey : personalKey);
    out.insert(out.end(), cipher.begin(), cipher.end());
    return out;
  }

  Reply Scripted(const ScriptedResponse& s, bool fixed, const Decision& d, int64_t time) {
    Reply reply;
    bool keyFixed = s.keyByte < 0 ? fixed : s.keyByte == 0;
    const std::string& key = keyFixed ? fixedKey : d.personalKey;
    switch (s.kind) {
      case ScriptedResponse::Kind::Envelope: {
        json::object info = json::parse(s.info).as_object();
        if (!d.issuedToken.empty() && !info.contains("OnetimeToken")) info["OnetimeToken"] = d.issuedToken;
        auto bytes = Envelope(s.response, std::move(info), s.setInfo, keyFixed ? 0 : 1, d.personalKey, time);
        if (s.keyByte > 1) bytes[0] = static_cast<uint8_t>(s.keyByte);
        reply.res = Answer(200, std::move(bytes));
        break;
      }
      case ScriptedResponse::Kind::HttpStatus: reply.res = Answer(static_cast<unsigned>(s.status), {}); break;
      case ScriptedResponse::Kind::Stall: reply.after = Reply::After::Stall; break;
      case ScriptedResponse::Kind::Reset: reply.after = Reply::After::Reset; break;
      case ScriptedResponse::Kind::RawBytes: reply.res = Answer(200, s.raw); break;
      case ScriptedResponse::Kind::BadPadding: {
        // A well-formed frame whose padding cannot be valid: random blocks under the right key.
        std::vector<uint8_t> bytes(1 + 16 + 32);
        bytes[0] = keyFixed ? 0 : 1;
        RAND_bytes(bytes.data() + 1, static_cast<int>(bytes.size() - 1));
        std::vector<uint8_t> iv(bytes.begin() + 1, bytes.begin() + 17), ct(bytes.begin() + 17, bytes.end());
        for (int attempt = 0; attempt < 64; ++attempt) {
          try {
            AesCryptUtility::Decrypt(ct, key, iv);
          } catch (const CryptoError&) {
            break;  // invalid padding, as wanted
          }
          RAND_bytes(bytes.data() + 17, 32);
          ct.assign(bytes.begin() + 17, bytes.end());
        }
        reply.res = Answer(200, std::move(bytes));
        break;
      }
      case ScriptedResponse::Kind::NonJson: {
        std::string text = "this is not json";
        std::vector<uint8_t> bytes{static_cast<uint8_t>(keyFixed ? 0 : 1)};
        auto c = AesCryptUtility::EncryptAutoIV(std::vector<uint8_t>(text.begin(), text.end()), key);
        bytes.insert(bytes.end(), c.begin(), c.end());
        reply.res = Answer(200, std::move(bytes));
        break;
      }
    }
    return reply;
  }

  Reply HandlePost(const Request& req, const std::string& path) {
    RecordedRequest rec;
    rec.method = "POST";
    rec.path = path;
    rec.headers = LowerCaseHeaders(req);
    bool fixed = false;
    for (auto& p : UseFixedPersonalKeyEndPoints()) fixed = fixed || EndsWith(path, p);
    const bool sessionLess = IsSessionLessEndPoint(path);
    rec.usedFixedKey = fixed;
    auto header = [&](const char* n) {
      auto it = rec.headers.find(n);
      return it == rec.headers.end() ? std::string() : it->second;
    };
    auto has = [&](const char* n) { return rec.headers.count(n) > 0; };
    const std::string unique = header("http-req-unique"), reqId = header("http-req-id"),
                      token = header("http-req-onetime-token");
    const int64_t time = Now();
    int32_t code = 0;
    auto refuse = [&](int32_t c, std::string why) {
      code = c;
      rec.headerError = std::move(why);
    };

    // Headers and session.
    std::optional<SessionInfo> session;
    if (sessionLess) {
      if (has("http-req-unique") || has("http-req-onetime-token") || has("http-req-id") || has("http-req-session"))
        refuse(kCodeRequestValidation, "session headers on a session-less request");
    } else if (!has("http-req-unique") || !has("http-req-onetime-token") || !has("http-req-id") ||
               !has("http-req-session")) {
      refuse(kCodeRequestTokenEmpty, "session headers missing");
    } else if (unique.empty()) {
      refuse(kCodeRequestTokenEmpty, "player token empty");
    } else {
      std::lock_guard<std::mutex> lock(mutex);
      if (auto* s = FindSessionLocked(unique)) session = s->info;
    }
    if (!code && !sessionLess && !session) refuse(kCodeRequestTokenError, "player token");

    // Signature and body: the expensive part, without the lock.
    const std::vector<uint8_t>& body = req.body();
    if (!code && session) {
      std::vector<uint8_t> signedBytes = body;
      signedBytes.insert(signedBytes.end(), session->salt.begin(), session->salt.end());
      if (header("http-req-session") != Sha1HashUtility::GetSha1Hash(signedBytes))
        refuse(kCodeRequestHashError, "session hash");
    }
    json::object parsed;
    if (!code) {
      if (body.empty()) {
        refuse(kCodeInvalidFormat, "body: empty");
      } else if (body.size() < AesCryptUtility::kIvLength + AesCryptUtility::kBlockLength) {
        refuse(kCodeRequestCryptDataShort, "body: shorter than an IV and one block");
      } else {
        try {
          // A session-less end point outside the fixed-key list has no personal key to use.
          auto plain = AesCryptUtility::DecryptAutoIV(body, fixed || !session ? fixedKey : session->personalKey);
          rec.json.assign(plain.begin(), plain.end());
        } catch (const std::exception& e) {
          refuse(kCodeKeyTypeCryptError, std::string("body: ") + e.what());
        }
      }
    }
    if (!code) {
      boost::system::error_code ec;
      json::value v = json::parse(rec.json, ec);
      if (ec || !v.is_object())
        refuse(kCodeRequestParseError, "body: not a JSON object");
      else
        parsed = std::move(v.as_object());
    }

    // The one-time token rule, the record and what answers, in one locked step.
    Decision d;
    SessionState* st = nullptr;
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (session) st = FindSessionLocked(unique);
      if (!code && st) {
        bool sameId = false;
        for (auto& [t, id] : st->used) sameId = sameId || (id == reqId && !reqId.empty());
        bool lostAnswer = false;  // the token of an earlier attempt with this id
        for (auto& [t, id] : st->used) lostAnswer = lostAnswer || (t == token && id == reqId && !reqId.empty());
        if (token != st->info.onetimeToken && !lostAnswer) refuse(kCodeInvalidOnetimeToken, "one-time token");
        rec.resend = sameId;
      }
      rec.refusedCode = code;
      RecordLocked(rec);

      SessionState* target = st;
      if (!target && (!sessionLess || path == ApiConst::LoginEndPoint)) target = LastSessionLocked();
      d.personalKey = target ? target->info.personalKey : std::string();
      auto queue = scripts.find(path);
      if (queue != scripts.end() && !queue->second.empty()) {
        d.kind = Decision::Kind::Script;
        d.script = std::move(queue->second.front());
        queue->second.pop_front();
        bool rotate = !sessionLess || path == ApiConst::LoginEndPoint;
        if (d.script.kind == ScriptedResponse::Kind::Envelope && rotate) {
          std::string given;
          try {
            json::object info = json::parse(d.script.info).as_object();
            if (auto* t = info.if_contains("OnetimeToken"); t && t->is_string()) given = std::string(t->as_string());
          } catch (...) {
          }
          if (target) {
            std::string next = RotateLocked(*target, reqId, given);
            if (given.empty()) d.issuedToken = next;
          } else if (given.empty()) {
            d.issuedToken = RandomText(24, kAlnum);
          }
        }
      } else if (code) {
        d.kind = Decision::Kind::Refuse;
        if (!st) d.personalKey.clear();
      } else if (auto h = handlers.find(path); h != handlers.end()) {
        d.handler = h->second;
      } else if (!table.empty() && !table.count(path)) {
        d.kind = Decision::Kind::NotFound;
      } else {
        d.handler = [](const ApiCall&) { return ApiAnswer::Ok(); };
      }
      if (d.kind == Decision::Kind::Handler && st) {
        d.sessionToken = unique;
        d.previousToken = st->info.onetimeToken;
        d.issuedToken = RotateLocked(*st, reqId);
        session = st->info;
      }
    }

    try {
      switch (d.kind) {
        case Decision::Kind::Script: return Scripted(d.script, fixed, d, time);
        case Decision::Kind::NotFound: return Reply{Reply::After::Answer, Answer(404, {})};
        case Decision::Kind::Refuse: {
          // Readable by a client without a session: the fixed key unless the session's key is known.
          bool keyFixed = fixed || d.personalKey.empty();
          json::object info{{"Status", 1}, {"Code", code}};
          return Reply{Reply::After::Answer,
                       Answer(200, Envelope("{}", std::move(info), "", keyFixed ? 0 : 1, d.personalKey, time))};
        }
        case Decision::Kind::Handler: break;
      }
      ApiCall call;
      call.path = path;
      call.json = std::move(rec.json);
      call.body = std::move(parsed);
      call.headers = std::move(rec.headers);
      call.session = session;
      if (!sessionLess) call.httpReqId = reqId;
      call.resend = rec.resend;
      call.serverTime = time;
      call.server = owner;
      ApiAnswer a = d.handler(call);
      if (!a.bodyError.empty()) NoteBodyError(rec.sequence, std::move(a.bodyError));
      if (a.httpStatus != 0) {
        UndoRotation(d);
        return Reply{Reply::After::Answer, Answer(static_cast<unsigned>(a.httpStatus), {})};
      }
      if (!d.issuedToken.empty()) {
        auto* t = a.info.if_contains("OnetimeToken");
        if (!t) {
          a.info["OnetimeToken"] = d.issuedToken;
        } else if (t->is_string() && !t->as_string().empty()) {
          AdoptToken(d, std::string(t->as_string()));
        }
      }
      int keyByte = a.keyByte < 0 ? (fixed || !session ? 0 : 1) : a.keyByte;
      auto bytes = Envelope(json::serialize(a.response), std::move(a.info),
                            a.setInfo.is_null() ? std::string() : json::serialize(a.setInfo), keyByte == 0 ? 0 : 1,
                            session ? session->personalKey : std::string(), time);
      bytes[0] = static_cast<uint8_t>(keyByte);
      return Reply{Reply::After::Answer, Answer(200, std::move(bytes))};
    } catch (const std::exception& e) {
      std::cerr << "ludra-testserver: " << path << ": " << e.what() << "\n";
      UndoRotation(d);
      return Reply{Reply::After::Answer, Answer(500, {})};
    }
  }

  // A handler that answered without an envelope handed out no token: the one it came with stays.
  void UndoRotation(const Decision& d) {
    if (d.sessionToken.empty()) return;
    std::lock_guard<std::mutex> lock(mutex);
    auto* s = FindSessionLocked(d.sessionToken);
    if (s && s->info.onetimeToken == d.issuedToken) {
      s->info.onetimeToken = d.previousToken;
      if (!s->used.empty()) s->used.pop_back();
    }
  }
  void NoteBodyError(uint64_t sequence, std::string error) {
    std::lock_guard<std::mutex> lock(mutex);
    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
      if (it->sequence == sequence) {
        it->bodyError = std::move(error);
        return;
      }
  }
  void AdoptToken(const Decision& d, std::string token) {
    if (d.sessionToken.empty()) return;
    std::lock_guard<std::mutex> lock(mutex);
    auto* s = FindSessionLocked(d.sessionToken);
    if (s && s->info.onetimeToken == d.issuedToken) s->info.onetimeToken = std::move(token);
  }

  Response HandleGet(const Request& req, const std::string& path) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      RecordedRequest rec;
      rec.method = "GET";
      rec.path = path;
      rec.headers = LowerCaseHeaders(req);
      RecordLocked(rec);
    }
    if (options.root.empty()) return Answer(404, {});
    // Only plain relative paths inside the root are served.
    std::filesystem::path rel = std::filesystem::path(path).relative_path().lexically_normal();
    if (rel.empty() || *rel.begin() == "..") return Answer(404, {});
    std::filesystem::path file = std::filesystem::path(options.root) / rel;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return Answer(404, {});
    uint64_t size = std::filesystem::file_size(file, ec);
    if (ec) return Answer(404, {});
    ByteRange range;
    if (auto it = req.find(http::field::range); it != req.end()) range = ParseByteRange(std::string(it->value()), size);
    if (range.kind == ByteRange::Kind::Unsatisfiable) {
      Response res = Answer(416, {});
      res.set(http::field::content_range, "bytes */" + std::to_string(size));
      return res;
    }
    uint64_t first = range.kind == ByteRange::Kind::Partial ? range.first : 0;
    uint64_t count = range.kind == ByteRange::Kind::Partial ? range.last - range.first + 1 : size;
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> data(count);
    in.seekg(static_cast<std::streamoff>(first));
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(count));
    if (static_cast<uint64_t>(in.gcount()) != count) return Answer(500, {});
    Response res = Answer(range.kind == ByteRange::Kind::Partial ? 206 : 200, std::move(data));
    res.set(http::field::accept_ranges, "bytes");
    if (range.kind == ByteRange::Kind::Partial)
      res.set(http::field::content_range,
              "bytes " + std::to_string(range.first) + "-" + std::to_string(range.last) + "/" + std::to_string(size));
    return res;
  }

  Reply Handle(const Request& req) {
    std::string target(req.target());
    std::string path = target.substr(0, target.find('?'));
    if (req.method() == http::verb::post) return HandlePost(req, path);
    if (req.method() == http::verb::get) return Reply{Reply::After::Answer, HandleGet(req, path)};
    return Reply{Reply::After::Answer, Answer(405, {})};
  }

  void Accept();
  void InstallBuiltInHandlers();
};

// One client connection: TLS, then HTTP requests (kept alive while the client asks for it) or a
// web socket. Every step runs on the connection's strand.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  using Impl = LoopbackServer::Impl;

  Connection(Impl& impl, tcp::socket socket)
      : impl_(impl), executor_(socket.get_executor()), stream_(std::move(socket), impl.tls) {}
  ~Connection() {
    std::lock_guard<std::mutex> lock(impl_.mutex);
    impl_.live.erase(id_);
  }

  void Start() {
    {
      std::lock_guard<std::mutex> lock(impl_.mutex);
      if (impl_.stopping) return;
      id_ = ++impl_.nextConnection;
      impl_.live[id_] = weak_from_this();
    }
    Lowest().expires_after(Timeout());
    stream_.async_handshake(ssl::stream_base::server,
                            [self = shared_from_this()](beast::error_code ec) { self->OnHandshake(ec); });
  }

  // Ends the connection from another thread (the server stops).
  void Abort() {
    asio::post(executor_, [self = shared_from_this()] {
      self->CloseNow();
      std::lock_guard<std::mutex> lock(self->impl_.mutex);
      self->impl_.parked.erase(self->id_);
    });
  }

 private:
  std::chrono::steady_clock::duration Timeout() const {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(impl_.options.readTimeout));
  }
  beast::tcp_stream& Lowest() { return ws_ ? beast::get_lowest_layer(*ws_) : beast::get_lowest_layer(stream_); }
  void CloseNow() {
    beast::error_code ec;
    Lowest().socket().shutdown(tcp::socket::shutdown_both, ec);
    Lowest().close();
  }

  void OnHandshake(beast::error_code ec) {
    if (ec || impl_.stopping) return CloseNow();
    ReadRequest();
  }

  void ReadRequest() {
    parser_.emplace();
    parser_->body_limit(impl_.options.bodyLimit);
    parser_->header_limit(64 * 1024);
    Lowest().expires_after(Timeout());
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](beast::error_code ec, size_t) { self->OnHeader(ec); });
  }

  void OnHeader(beast::error_code ec) {
    if (ec) return OnReadError(ec);
    auto& head = parser_->get();
    auto expect = head.find(http::field::expect);
    if (expect != head.end() && beast::iequals(expect->value(), "100-continue")) {
      // The client waits for this before it sends the body.
      auto cont = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
      http::async_write(stream_, *cont, [self = shared_from_this(), cont](beast::error_code e, size_t) {
        if (e) return self->CloseNow();
        self->ReadBody();
      });
      return;
    }
    ReadBody();
  }

  void ReadBody() {
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code ec, size_t) { self->OnRequest(ec); });
  }

  void OnReadError(beast::error_code ec) {
    // A body over the limit is refused in words; a stalled or cut request just ends.
    if (ec == http::error::body_limit) return RefuseAndClose(413);
    if (ec == http::error::header_limit) return RefuseAndClose(431);
    if (ec.category() == http::make_error_code(http::error::bad_target).category() &&
        ec != http::error::end_of_stream && ec != http::error::partial_message)
      return RefuseAndClose(400);
    CloseNow();
  }

  void OnRequest(beast::error_code ec) {
    if (ec) return OnReadError(ec);
    Lowest().expires_never();
    request_ = parser_->release();
    parser_.reset();
    if (websocket::is_upgrade(request_)) return StartWebSocket();
    Impl::Reply reply = impl_.Handle(request_);
    if (impl_.stopping) return CloseNow();
    switch (reply.after) {
      case Impl::Reply::After::Stall: {
        std::lock_guard<std::mutex> lock(impl_.mutex);
        impl_.parked[id_] = shared_from_this();
        return;
      }
      case Impl::Reply::After::Reset: {
        beast::error_code e;
        Lowest().socket().set_option(asio::socket_base::linger(true, 0), e);
        return Lowest().close();
      }
      case Impl::Reply::After::Answer: break;
    }
    bool keepAlive = request_.keep_alive();
    request_ = {};
    response_ = std::move(reply.res);
    response_.keep_alive(keepAlive);
    Lowest().expires_after(Timeout());
    http::async_write(stream_, response_, [self = shared_from_this(), keepAlive](beast::error_code e, size_t) {
      self->response_ = {};
      if (e || self->impl_.stopping) return self->CloseNow();
      if (keepAlive) return self->ReadRequest();
      self->Shutdown();
    });
  }

  void Shutdown() {
    Lowest().expires_after(std::chrono::seconds(2));
    stream_.async_shutdown([self = shared_from_this()](beast::error_code) { self->CloseNow(); });
  }

  // Answers `status` and closes; what the client still sends is read and dropped for a moment
  // so that the answer is not lost to a reset.
  void RefuseAndClose(unsigned status) {
    response_ = Answer(status, {});
    response_.keep_alive(false);
    Lowest().expires_after(Timeout());
    http::async_write(stream_, response_, [self = shared_from_this()](beast::error_code e, size_t) {
      if (e) return self->CloseNow();
      beast::error_code ignored;
      self->Lowest().socket().shutdown(tcp::socket::shutdown_send, ignored);
      self->Lowest().expires_after(std::chrono::seconds(2));
      self->Drain();
    });
  }
  void Drain() {
    Lowest().async_read_some(asio::buffer(drain_), [self = shared_from_this()](beast::error_code e, size_t) {
      if (e || self->impl_.stopping) return self->CloseNow();
      self->Drain();
    });
  }

  // --- web socket ---
  void StartWebSocket() {
    WebSocketRecord rec;
    {
      std::lock_guard<std::mutex> lock(impl_.mutex);
      rec.path = std::string(request_.target()).substr(0, std::string(request_.target()).find('?'));
      rec.headers = LowerCaseHeaders(request_);
      impl_.wsRecords.push_back(rec);
      wsIndex_ = impl_.wsRecords.size() - 1;
      if (auto it = impl_.wsScripts.find(rec.path); it != impl_.wsScripts.end()) actions_ = it->second;
    }
    ws_.emplace(std::move(stream_));
    ws_->async_accept(request_, [self = shared_from_this()](beast::error_code ec) {
      if (ec) return self->CloseNow();
      self->NextAction();
    });
  }

  void NextAction() {
    if (impl_.stopping) return CloseNow();
    if (action_ >= actions_.size()) return ReadFrame();
    const WebSocketAction& a = actions_[action_++];
    auto next = [self = shared_from_this()](beast::error_code ec, size_t = 0) {
      if (ec) return self->CloseNow();
      self->NextAction();
    };
    switch (a.kind) {
      case WebSocketAction::Kind::Binary:
        ws_->binary(true);
        ws_->async_write(asio::buffer(a.data), next);
        break;
      case WebSocketAction::Kind::Text:
        ws_->text(true);
        ws_->async_write(asio::buffer(a.text), next);
        break;
      case WebSocketAction::Kind::Malformed: {
        // A frame with every reserved bit set: the client must fail the connection.
        static const uint8_t bad[] = {0xF2, 0x01, 0x00};
        asio::async_write(ws_->next_layer(), asio::buffer(bad), next);
        break;
      }
      case WebSocketAction::Kind::Close:
        ws_->async_close(websocket::close_code::normal,
                         [self = shared_from_this()](beast::error_code) { self->CloseNow(); });
        break;
      case WebSocketAction::Kind::Abort: CloseNow(); break;
    }
  }

  void ReadFrame() {
    frame_.clear();
    ws_->async_read(frame_, [self = shared_from_this()](beast::error_code ec, size_t) {
      if (ec || self->impl_.stopping) return self->CloseNow();
      auto data = static_cast<const uint8_t*>(self->frame_.data().data());
      {
        std::lock_guard<std::mutex> lock(self->impl_.mutex);
        self->impl_.wsRecords[self->wsIndex_].received.emplace_back(data, data + self->frame_.size());
      }
      self->ReadFrame();
    });
  }

  Impl& impl_;
  uint64_t id_ = 0;
  asio::any_io_executor executor_;
  TlsStream stream_;
  std::optional<websocket::stream<TlsStream>> ws_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::vector_body<uint8_t>>> parser_;
  Request request_;
  Response response_;
  std::array<uint8_t, 4096> drain_{};
  std::vector<WebSocketAction> actions_;
  size_t action_ = 0, wsIndex_ = 0;
  beast::flat_buffer frame_;
};

void LoopbackServer::Impl::Accept() {
  acceptor->async_accept(asio::make_strand(io), [this](beast::error_code ec, tcp::socket socket) {
    if (stopping || ec == asio::error::operation_aborted) return;
    if (!ec) {
      socket.set_option(tcp::no_delay(true), ec);
      std::make_shared<Connection>(*this, std::move(socket))->Start();
    }
    Accept();
  });
}

void LoopbackServer::Impl::InstallBuiltInHandlers() {
  Impl* impl = this;
  handlers["/manage/check"] = [impl](const ApiCall&) {
    std::string host;
    {
      std::lock_guard<std::mutex> lock(impl->mutex);
      host = impl->checkHost;
    }
    ApiAnswer a = ApiAnswer::Ok(json::object{{"HostType", 1}, {"Host", host}, {"HostKey", ""}});
    a.keyByte = 0;
    return a;
  };
  handlers[ApiConst::LoginEndPoint] = [](const ApiCall& call) {
    SessionInfo s = call.server->NewSession();
    std::string clientId = "client-" + RandomText(8, kAlnum);
    if (auto* c = call.body.if_contains("ClientId"); c && c->is_string() && !c->as_string().empty())
      clientId = std::string(c->as_string());
    json::object r{{"ClientId", clientId},       {"PlayerToken", s.playerToken},  {"ParameterSalt", s.salt},
                   {"PlayerCode", s.playerCode}, {"PersonalKey", s.personalKey},  {"TutorialStep", 1000},
                   {"TermsTypeList", json::array{1}}, {"ClientMasterTag", "master-1"},
                   {"ClientResourceTag", "resource-1"},
                   {"PlayerInfo", json::object{{"PlayerName", "Player"}, {"Level", 1}, {"Money", 100}}}};
    ApiAnswer a = ApiAnswer::Ok(std::move(r));
    a.info["OnetimeToken"] = s.onetimeToken;
    a.setInfo = json::object{{"PlayerInfo", json::object{{"Money", 100}}}};
    a.keyByte = 0;
    return a;
  };
  handlers["/home/agreeterms"] = [](const ApiCall&) {
    ApiAnswer a = ApiAnswer::Ok();
    a.setInfo = json::object{{"PlayerInfo", json::object{{"Money", 5}}}};
    return a;
  };
}

LoopbackServer::LoopbackServer(ServerOptions options) : impl_(std::make_unique<Impl>(this)) {
  if (options.certDir.empty()) {
    options.certDir = (std::filesystem::temp_directory_path() / ("ludra-testserver-" + RandomText(10, kAlnum))).string();
    impl_->ownsCertDir = true;
  }
  impl_->fixedKey = options.defaultSecureKey.empty() ? ApiConfig::kDefaultSecureKeyDefault : options.defaultSecureKey;
  impl_->options = std::move(options);
  impl_->InstallBuiltInHandlers();
}

LoopbackServer::~LoopbackServer() {
  Stop();
  if (impl_->ownsCertDir) {
    std::error_code ec;
    std::filesystem::remove_all(impl_->options.certDir, ec);
  }
}

void LoopbackServer::Start() {
  if (impl_->started) return;
  impl_->MakeCertificates();
  tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), impl_->options.port);
  impl_->acceptor = std::make_unique<tcp::acceptor>(asio::make_strand(impl_->io));
  impl_->acceptor->open(ep.protocol());
  impl_->acceptor->set_option(asio::socket_base::reuse_address(true));
  impl_->acceptor->bind(ep);
  impl_->acceptor->listen(asio::socket_base::max_listen_connections);
  impl_->port = impl_->acceptor->local_endpoint().port();
  impl_->work.emplace(impl_->io.get_executor());
  impl_->Accept();
  impl_->started = true;
  int n = std::max(1, impl_->options.threads);
  for (int i = 0; i < n; ++i)
    impl_->threads.emplace_back([this] {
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

void LoopbackServer::Stop() {
  if (!impl_->started || impl_->stopping.exchange(true)) return;
  asio::post(impl_->acceptor->get_executor(), [this] {
    beast::error_code ec;
    impl_->acceptor->close(ec);
  });
  std::vector<std::shared_ptr<Connection>> open;
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    for (auto& [id, weak] : impl_->live)
      if (auto c = weak.lock()) open.push_back(std::move(c));
  }
  for (auto& c : open) c->Abort();
  open.clear();
  impl_->work.reset();
  // Every connection ends once its socket is closed; whatever still lingers is dropped.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (OpenConnections() > 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  impl_->io.stop();
  for (auto& t : impl_->threads) t.join();
  impl_->threads.clear();
  beast::error_code ec;
  impl_->acceptor->close(ec);
  std::map<uint64_t, std::shared_ptr<Connection>> parked;
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    parked.swap(impl_->parked);
  }
}

uint16_t LoopbackServer::Port() const { return impl_->port; }
std::string LoopbackServer::BaseUrl() const {
  return "https://" + impl_->options.certHost + ":" + std::to_string(impl_->port);
}
std::string LoopbackServer::WebSocketBaseUrl() const {
  return "wss://" + impl_->options.certHost + ":" + std::to_string(impl_->port);
}
std::string LoopbackServer::CaFile() const { return impl_->caFile; }
const ServerOptions& LoopbackServer::Options() const { return impl_->options; }
bool LoopbackServer::AllowMockPurchase() const { return impl_->options.allowMockPurchase; }

void LoopbackServer::Script(const std::string& path, ScriptedResponse response) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->scripts[path].push_back(std::move(response));
}
void LoopbackServer::Handle(const std::string& path, ApiHandler handler) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  if (handler)
    impl_->handlers[path] = std::move(handler);
  else
    impl_->handlers.erase(path);
}
ApiHandler LoopbackServer::Handler(const std::string& path) const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  auto it = impl_->handlers.find(path);
  return it == impl_->handlers.end() ? ApiHandler() : it->second;
}
void LoopbackServer::SetEndPointTable(std::vector<std::string> paths) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->table = std::set<std::string>(paths.begin(), paths.end());
}
void LoopbackServer::SetClock(std::function<int64_t()> clock) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->clock = std::move(clock);
}
int64_t LoopbackServer::ServerTime() const { return impl_->Now(); }

std::vector<RecordedRequest> LoopbackServer::Requests() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return {impl_->requests.begin(), impl_->requests.end()};
}
size_t LoopbackServer::RequestCount() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->requestTotal;
}
void LoopbackServer::ClearRequests() {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->requests.clear();
  impl_->requestTotal = 0;
}
size_t LoopbackServer::OpenConnections() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->live.size();
}

#define LUDRA_SESSION_GET(Name, member)             \
  std::string LoopbackServer::Name() const {        \
    std::lock_guard<std::mutex> lock(impl_->mutex); \
    auto* s = impl_->LastSessionLocked();           \
    return s ? s->info.member : std::string();      \
  }
LUDRA_SESSION_GET(PlayerToken, playerToken)
LUDRA_SESSION_GET(PersonalKey, personalKey)
LUDRA_SESSION_GET(ParameterSalt, salt)
LUDRA_SESSION_GET(PlayerCode, playerCode)
LUDRA_SESSION_GET(CurrentOnetimeToken, onetimeToken)
#undef LUDRA_SESSION_GET

void LoopbackServer::SetSession(std::string playerToken, std::string personalKey, std::string salt, std::string playerCode) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->AddSessionLocked({std::move(playerToken), std::move(personalKey), std::move(salt), std::move(playerCode), ""});
}
SessionInfo LoopbackServer::NewSession(const std::string& playerCode) {
  SessionInfo s;
  s.playerToken = RandomText(32, kAlnum);
  s.personalKey = RandomText(16, kAlnum);
  s.salt = RandomText(16, kAlnum);
  s.playerCode = playerCode;
  if (s.playerCode.empty()) {
    s.playerCode = RandomText(9, "0123456789");
    if (s.playerCode[0] == '0') s.playerCode[0] = '1';
  }
  s.onetimeToken = RandomText(24, kAlnum);
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->AddSessionLocked(s);
  return s;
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
