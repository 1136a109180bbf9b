/*
 * Answers the requests of a loopback HTTPS server: it makes the certificates, keeps sessions with
 * their one-time tokens, logs requests and serves files from a root folder. Handle sends a POST to
 * HandlePost and a GET to HandleGet, then lets ApplyFault spoil the finished reply. HandlePost
 * checks a request step by step, settles under one lock what answers it, and runs the handler
 * after the lock is released. One mutex guards sessions, handlers, scripts, faults and logs;
 * methods ending in Locked expect the caller to hold it, and the others take it themselves, so
 * they must not be called with it held.
 */
#include "testserver/server_core.h"

#include <fcntl.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <boost/json.hpp>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <algorithm>
#include <iterator>

#include "client/net/api/api_config.h"
#include "client/net/crypto/aes_crypt_utility.h"
#include "client/net/crypto/sha1_hash_utility.h"
#include "testserver/player_keep.h"

namespace Ludra::testserver::detail {
namespace json = boost::json;

namespace {

// Result codes the session checks answer with.
constexpr int32_t kCodeInvalidFormat = 1;
// Covers both a body that is no JSON object and one whose fields the path's body check rejects.
constexpr int32_t kCodeRequestParseError = 2;
constexpr int32_t kCodeRequestCryptDataShort = 3;
// Answers a body that has the right length but raises an error while it is decrypted.
constexpr int32_t kCodeKeyTypeCryptError = 13;
constexpr int32_t kCodeRequestValidation = 20;
constexpr int32_t kCodeRequestHashError = 23;
// Also the answer when one of the four session headers is missing, not only when the player token
// is empty.
constexpr int32_t kCodeRequestTokenEmpty = 24;
constexpr int32_t kCodeRequestTokenError = 25;
// The one check made under the lock, since it compares with the session's current token, which
// another request may be changing.
constexpr int32_t kCodeInvalidOnetimeToken = 28;
constexpr int32_t kAlreadyPlayerInherited = 33;  // the account was handed to another device

// Counted for each session. It also bounds the stored answers, because RotateLocked drops an
// answer once no token of the history carries its request id.
constexpr size_t kTokenHistory = 64;    // one-time tokens of a session still open to re-sends
constexpr size_t kSessionLimit = 4096;  // sessions kept (the oldest go first)

}  // namespace

// The generator is one per thread, so callers need no lock. The alphabet must not be empty, as its
// length is the divisor that picks each character.
std::string RandomText(size_t n, const char* alphabet) {
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  size_t len = std::strlen(alphabet);
  std::string s;
  for (size_t i = 0; i < n; ++i) s += alphabet[rng() % len];
  return s;
}
const char* const kAlnum = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// X509_add_ext stores a copy, so the extension made here is freed at once. For a self-signed
// certificate the issuer passed in is the certificate itself.
void AddExt(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) throw std::runtime_error("certificate extension failed");
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

// Makes a self-signed CA when issuer is null, in which case issuerKey must be the same key as key,
// and a server certificate signed by issuer otherwise. The caller owns the result and frees it
// with X509_free.
X509* MakeCert(EVP_PKEY* key, const std::string& cn, X509* issuer, EVP_PKEY* issuerKey, long serial) {
  X509* cert = X509_new();
  // Versions count from zero in X.509, so 2 means version 3, the one that may carry extensions.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
  // Validity begins an hour in the past, so a clock that runs slightly behind still accepts the
  // certificate; it ends seven days from now.
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 7L * 24 * 3600);
  // The public key has to be in place before the subject key identifier is added below, because
  // that extension is a hash of it.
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
  // Signing comes last, since the signature covers the extensions, names and dates; a later change
  // would make it invalid.
  if (X509_sign(cert, issuerKey, EVP_sha256()) == 0) throw std::runtime_error("certificate signing failed");
  return cert;
}

HttpReply Answer(unsigned status, std::vector<uint8_t> body = {}) {
  HttpReply r;
  r.status = status;
  r.body = std::move(body);
  return r;
}

// The form in which an answer without a readable info is reported, such as "http 404", in place of
// a result code.
std::string HttpCode(unsigned status) { return "http " + std::to_string(status); }

// The Code of an answer's info, as the client reads it (0 when the info has none).
std::string InfoCode(const json::object& info) {
  // A Code that is no whole number, such as 1.5, fails the exact conversion and counts as 0, like
  // a missing one.
  if (const json::value* c = info.if_contains("Code"); c && c->is_number()) {
    boost::system::error_code ec;
    int64_t n = c->to_number<int64_t>(ec);
    if (!ec) return std::to_string(n);
  }
  return "0";
}

// The answer's Status (0: carried out), 0 when absent.
int64_t InfoStatus(const json::object& info) {
  if (const json::value* c = info.if_contains("Status"); c && c->is_number()) {
    boost::system::error_code ec;
    int64_t n = c->to_number<int64_t>(ec);
    if (!ec) return n;
  }
  return 0;
}

// Accepts digits alone, with no sign or blank. Nineteen digits are at most 9999999999999999999,
// which still fits 64 bits, so the sum cannot overflow; longer texts are refused even when they
// are only padded with zeros. After a false result out may hold a partial number.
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
}  // namespace Ludra::testserver::detail

namespace Ludra::testserver {

// Reads one fault a line as path, kind, value and seat, for example "/quest/scenario status 503"
// or "/coop/x close-turn 3 1". Blank lines and text after # are skipped but still counted, so an
// error names the line as an editor shows it. Any bad line raises std::invalid_argument and no
// list is returned. The order is kept, and ApplyFault takes the first match.
std::vector<ServerFault> ParseServerFaults(const std::string& text) {
  std::vector<ServerFault> out;
  std::istringstream lines(text);
  std::string line;
  int n = 0;
  while (std::getline(lines, line)) {
    ++n;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string path, kind, value, seat, extra;
    if (!(words >> path)) continue;
    // Words that are absent leave their strings empty. The checks below rely on that: an empty
    // kind is no known fault, and an empty value or seat is not a number.
    words >> kind >> value >> seat >> extra;
    auto bad = [&](const std::string& why) { return std::invalid_argument("faults line " + std::to_string(n) + ": " + why); };
    if (path[0] != '/') throw bad("the path must begin with /");
    const bool coop = kind == "close-turn" || kind == "close-loading";
    // Only the two co-op kinds take a fourth word, so a seat after any other kind is an error just
    // like a fifth word.
    if (!extra.empty() || (!coop && !seat.empty())) throw bad("too many words");
    ServerFault f;
    f.path = path;
    auto number = [&](const std::string& word, int64_t min, int64_t max) {
      try {
        size_t used = 0;
        long long v = std::stoll(word, &used);
        // stoll stops at the first character it cannot use, so "12x" gives 12 with used at 2.
        // Comparing used with the word's length rejects it. Empty and overflowing words raise
        // inside stoll and end in the same message.
        if (used == word.size() && v >= min && v <= max) return static_cast<int64_t>(v);
      } catch (const std::exception&) {}
      throw bad("\"" + word + "\" is not a number from " + std::to_string(min) + " to " + std::to_string(max));
    };
    if (coop) {
      if (path.rfind("/coop/", 0) != 0) throw bad(kind + " needs a co-op socket path");
      f.kind = kind == "close-turn" ? ServerFault::Kind::CloseTurn : ServerFault::Kind::CloseLoading;
      f.value = f.kind == ServerFault::Kind::CloseTurn ? number(value, 1, 1000000) : number(value, 0, 100);
      f.seat = number(seat, 0, 3);
    } else if (kind == "status") {
      f.kind = ServerFault::Kind::Status;
      f.value = number(value, 100, 599);
    } else if (kind == "cut") {
      f.kind = ServerFault::Kind::Cut;
      f.value = number(value, 0, int64_t{1} << 40);
    } else if (kind == "damage" || kind == "stall") {
      if (!value.empty()) throw bad(kind + " takes no value");
      f.kind = kind == "damage" ? ServerFault::Kind::Damage : ServerFault::Kind::Stall;
    } else {
      throw bad("the fault must be status, damage, cut, stall, close-turn or close-loading");
    }
    out.push_back(f);
  }
  return out;
}

}  // namespace Ludra::testserver

namespace Ludra::testserver {
namespace json = boost::json;

// Resolves a Range header against a file of size bytes, with both ends inclusive. A header that
// cannot be read gives Whole, as HTTP lets a server ignore it; one that reads well but lies beyond
// the file gives Unsatisfiable. With size 1000, "bytes=-200" gives 800 to 999, "bytes=900-5000"
// gives 900 to 999, and "bytes=1000-" is unsatisfiable.
ByteRange ParseByteRange(const std::string& header, uint64_t size) {
  ByteRange whole;
  const std::string unit = "bytes=";
  if (header.compare(0, unit.size(), unit) != 0) return whole;
  std::string ranges = header.substr(unit.size());
  while (!ranges.empty() && ranges.back() == ' ') ranges.pop_back();
  if (ranges.find(',') != std::string::npos) return whole;  // several ranges: the whole file
  size_t dash = ranges.find('-');
  if (dash == std::string::npos) return whole;
  std::string a = ranges.substr(0, dash), b = ranges.substr(dash + 1);
  uint64_t first = 0, last = 0;
  ByteRange r;
  if (a.empty()) {  // a suffix: the last N bytes
    if (!detail::ParseDecimal(b, last)) return whole;
    // An empty file has no last byte, so this return also keeps size - 1 below from wrapping
    // around.
    if (last == 0 || size == 0) return {ByteRange::Kind::Unsatisfiable};
    // A suffix longer than the file means all of it: the last 5000 bytes of 1000 start at 0.
    r.first = last >= size ? 0 : size - last;
  } else {
    if (!detail::ParseDecimal(a, first)) return whole;
    if (!b.empty() && (!detail::ParseDecimal(b, last) || last < first)) return whole;
    if (first >= size) return {ByteRange::Kind::Unsatisfiable};
    r.first = first;
    if (!b.empty()) r.last = std::min(last, size - 1);
  }
  // Both open forms, "-N" and "N-", run to the end of the file. Size is above zero here, as the
  // unsatisfiable cases have already returned.
  if (a.empty() || b.empty()) r.last = size - 1;
  r.kind = ByteRange::Kind::Partial;
  return r;
}

ApiAnswer ApiAnswer::Ok(json::value response) {
  ApiAnswer a;
  a.response = std::move(response);
  return a;
}
// The answer still travels in an envelope with HTTP 200. If status or code is not 0, HandlePost
// does not keep it for re-sends, so a repeated request runs the handler again.
ApiAnswer ApiAnswer::Error(int32_t status, int32_t code) {
  ApiAnswer a;
  a.info = json::object{{"Status", status}, {"Code", code}};
  return a;
}
// A status other than 0 makes HandlePost reply with the bare HTTP status and no envelope, and give
// the session back the one-time token the request came with.
ApiAnswer ApiAnswer::Http(int status) {
  ApiAnswer a;
  a.httpStatus = status;
  return a;
}

}  // namespace Ludra::testserver

namespace Ludra::testserver::detail {

ServerCore::ServerCore(LoopbackServer* o, ServerOptions opts) : owner(o), options(std::move(opts)) {
  if (options.certDir.empty()) {
    options.certDir = (std::filesystem::temp_directory_path() / ("ludra-testserver-" + RandomText(10, kAlnum))).string();
    // Marks the folder as one named here rather than by the caller.
    ownsCertDir = true;
  }
  fixedKey = options.defaultSecureKey.empty() ? ApiConfig::kDefaultSecureKeyDefault : options.defaultSecureKey;
  faults = ParseServerFaults(options.faults);
  // The co-op sockets' faults are the co-op service's own.
  faults.erase(std::remove_if(faults.begin(), faults.end(), [](const ServerFault& f) { return f.IsCoop(); }), faults.end());
  // A content root built for the client names the tags and the player the login hands out.
  if (!options.root.empty()) {
    std::ifstream in(std::filesystem::path(options.root) / "login.json", std::ios::binary);
    if (in) {
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      boost::system::error_code ec;
      json::value v = json::parse(text, ec);
      if (ec || !v.is_object()) throw std::invalid_argument("login.json of the root is not a JSON object");
      loginValues = v.as_object();
    }
  }
  // The players kept by an earlier run on the same folder: the client ids log in as before.
  if (!options.storeDir.empty()) {
    keep = std::make_shared<PlayerKeep>(options.storeDir);
    for (const PlayerKeep::Client& c : keep->Clients()) {
      if (c.handedOver)
        handedOverClients.insert(c.clientId);
      else if (!c.playerCode.empty())
        playerOfClient[c.clientId] = c.playerCode;
      if (c.agreed) agreedClients.insert(c.clientId);
    }
  }
  InstallBuiltInHandlers();
}

// Writes the client's whole state as the three collections have it now, so call it after they are
// changed, with the lock held. Without a store folder it does nothing.
void ServerCore::KeepClientLocked(const std::string& clientId) {
  if (!keep) return;
  PlayerKeep::Client c;
  c.clientId = clientId;
  if (auto it = playerOfClient.find(clientId); it != playerOfClient.end()) c.playerCode = it->second;
  c.agreed = agreedClients.count(clientId) > 0;
  c.handedOver = handedOverClients.count(clientId) > 0;
  keep->KeepClient(c);
}

// Logs the opening and returns the record's index, which WebSocketReceived needs for the frames
// that follow. The actions and responder are copies taken under the lock, so a later change of the
// script does not touch this connection; both stay as they were when the path has none.
size_t ServerCore::OpenWebSocket(const std::string& path, std::map<std::string, std::string> headers,
                                 std::vector<WebSocketAction>& actions, WebSocketResponder* responder) {
  std::lock_guard<std::mutex> lock(mutex);
  WebSocketRecord rec;
  rec.path = path;
  rec.headers = std::move(headers);
  wsRecords.push_back(std::move(rec));
  if (auto it = wsScripts.find(path); it != wsScripts.end()) actions = it->second;
  // A caller that passes a null responder gets none, even when the path has one.
  if (auto it = wsResponders.find(path); responder && it != wsResponders.end()) *responder = it->second;
  return wsRecords.size() - 1;
}

void ServerCore::WebSocketReceived(size_t index, std::vector<uint8_t> frame) {
  std::lock_guard<std::mutex> lock(mutex);
  WebSocketRecord& r = wsRecords[index];
  ++r.framesReceived;
  // A frame that would pass the byte limit is counted but not kept. A smaller one arriving later
  // may still fit, so the kept frames can have gaps, and framesReceived can exceed their number.
  if (r.keptBytes + frame.size() > WebSocketRecord::kKeptBytes) return;
  r.keptBytes += frame.size();
  r.received.push_back(std::move(frame));
}

// A path is served when an end point, a script or a responder is registered for it, or when the
// options open every path.
bool ServerCore::ServesWebSocket(const std::string& path) const {
  if (options.openUnservedWebSockets) return true;
  std::lock_guard<std::mutex> lock(mutex);
  return wsEndPoints.count(path) || wsScripts.count(path) || wsResponders.count(path);
}

// Makes the Ed25519 key pair once for each server and writes both halves to the certificate
// folder. Files of an earlier run there are replaced, so purchases signed with the earlier key no
// longer verify. It has its own mutex, so writing files does not hold up requests.
void ServerCore::EnsureStoreSigningKeys() {
  std::lock_guard<std::mutex> lock(storeKeyMutex);
  // The public path doubles as the mark that the work is done. It is set only at the end, so a
  // call that raised is tried again from the start by the next one.
  if (!storePublicKeyFile.empty()) return;
  std::filesystem::create_directories(options.certDir);
  std::string keyPath = (std::filesystem::path(options.certDir) / "store-signing.key").string();
  std::string pubPath = (std::filesystem::path(options.certDir) / "store-signing.pub.pem").string();
  EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
  if (!key) throw std::runtime_error("store key generation failed");
  // The private half is the store's secret: readable by its owner only.
  std::filesystem::remove(keyPath);
  // O_EXCL demands a new file, which is why an old one is removed first: opening an existing file
  // would keep its old permissions instead of applying 0600.
  int fd = ::open(keyPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  FILE* f = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
  if (!f) {
    // Once fdopen has succeeded the stream owns the descriptor and fclose closes it; only when
    // fdopen failed must it be closed here.
    if (fd >= 0) ::close(fd);
    EVP_PKEY_free(key);
    throw std::runtime_error("cannot write " + keyPath);
  }
  PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(f);
  f = std::fopen(pubPath.c_str(), "w");
  if (!f) {
    EVP_PKEY_free(key);
    throw std::runtime_error("cannot write " + pubPath);
  }
  PEM_write_PUBKEY(f, key);
  std::fclose(f);
  EVP_PKEY_free(key);
  storeKeyFile = keyPath;
  storePublicKeyFile = pubPath;
}

namespace {

// Strict Base64: whole groups of four, padding only at the end; none for anything else.
std::optional<std::string> DecodeStoreBase64(const std::string& text) {
  if (text.empty() || text.size() % 4 != 0) return std::nullopt;
  std::string out(text.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), reinterpret_cast<const unsigned char*>(text.data()),
                          static_cast<int>(text.size()));
  if (n < 0) return std::nullopt;
  size_t pad = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
  // EVP_DecodeBlock counts the padding as zero bytes. "TWE=" gives n = 3 with one pad character,
  // so two bytes remain, "Ma".
  out.resize(static_cast<size_t>(n) - pad);
  return out;
}

}  // namespace

// Returns the decoded purchase document when the signature matches it, and nothing when the
// Base64, the key file or the signature fails. The signature covers the decoded bytes, not the
// Base64 text.
std::optional<std::string> ServerCore::VerifyStorePurchase(const std::string& purchaseDataBase64,
                                                           const std::string& signatureBase64) {
  EnsureStoreSigningKeys();
  auto document = DecodeStoreBase64(purchaseDataBase64);
  auto signature = DecodeStoreBase64(signatureBase64);
  if (!document || !signature) return std::nullopt;
  FILE* f = std::fopen(storePublicKeyFile.c_str(), "r");
  if (!f) return std::nullopt;
  EVP_PKEY* key = PEM_read_PUBKEY(f, nullptr, nullptr, nullptr);
  std::fclose(f);
  if (!key) return std::nullopt;
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  // Ed25519 hashes inside the algorithm, so the digest argument is null and the whole document
  // goes in with one call; it has no update steps.
  bool ok = ctx && EVP_DigestVerifyInit(ctx, nullptr, nullptr, nullptr, key) == 1 &&
            EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(signature->data()), signature->size(),
                             reinterpret_cast<const unsigned char*>(document->data()), document->size()) == 1;
  EVP_MD_CTX_free(ctx);
  EVP_PKEY_free(key);
  if (!ok) return std::nullopt;
  return document;
}

// Makes a fresh CA and a server certificate on each call and writes the CA to ca.pem, the file a
// client loads to trust this server. Clients that loaded the file of an earlier call will not
// accept the new certificate. The CA key is never written out.
void ServerCore::MakeCertificates(SSL_CTX* ctx) {
  EnsureStoreSigningKeys();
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
  SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
  SSL_CTX_use_certificate(ctx, leaf);
  SSL_CTX_use_PrivateKey(ctx, leafKey);
  // The SSL context holds its own references to the certificate and key, so the local ones can be
  // released.
  X509_free(ca);
  X509_free(leaf);
  EVP_PKEY_free(caKey);
  EVP_PKEY_free(leafKey);
}

// --- sessions (callers hold the lock) ---
ServerCore::SessionState& ServerCore::AddSessionLocked(SessionInfo info) {
  // Adds the session, or replaces the data of one with the same player token, and makes it the
  // last session. The returned reference is good only while the caller holds the lock, as a later
  // addition may push the session out.
  std::string token = info.playerToken;
  auto [it, fresh] = sessions.try_emplace(token);
  if (fresh) {
    sessionOrder.push_back(token);
    if (sessionOrder.size() > kSessionLimit) {
      // The oldest addition goes, however recently it was used. The new session sits at the back,
      // so it is never the one erased.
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
ServerCore::SessionState* ServerCore::FindSessionLocked(const std::string& token) {
  auto it = sessions.find(token);
  // The pointer is into the session map: use it under the lock and look the session up again after
  // releasing it.
  return it == sessions.end() ? nullptr : &it->second;
}
ServerCore::SessionState* ServerCore::LastSessionLocked() {
  return lastSession.empty() ? nullptr : FindSessionLocked(lastSession);
}
// Hands out the next one-time token of `s`; the one consumed stays open to re-sends of `reqId`.
std::string ServerCore::RotateLocked(SessionState& s, const std::string& reqId, std::string next) {
  // A scripted answer may prescribe the next token; otherwise a random one is made.
  if (next.empty()) next = RandomText(24, kAlnum);
  // The consumed token is stored with the id of the request that used it. If request 7 came with A
  // and B is issued, the pair (A, 7) lets request 7 come again with A, while any other id with A
  // is refused.
  s.used.emplace_back(s.info.onetimeToken, reqId);
  if (s.used.size() > kTokenHistory) {
    s.used.pop_front();
    // An id no token of the history carries can no longer be re-sent: its answer goes.
    auto open = [&s](const std::string& id) {
      return std::any_of(s.used.begin(), s.used.end(), [&id](const auto& u) { return u.second == id; });
    };
    s.answered.erase(std::remove_if(s.answered.begin(), s.answered.end(), [&](const auto& a) { return !open(a.first); }),
                     s.answered.end());
  }
  s.info.onetimeToken = next;
  return next;
}

namespace {
// What a record holds in memory, near enough to bound the log by.
size_t RecordBytes(const RecordedRequest& r) {
  size_t n = sizeof r + r.method.size() + r.path.size() + r.json.size() + r.headerError.size() + r.bodyError.size();
  for (const auto& [k, v] : r.headers) n += k.size() + v.size() + 64;
  return n;
}
}  // namespace

// Numbers the request and appends it to the log. The number is written into the caller's rec too,
// which NoteBodyError later uses to find the entry. The newest entry stays even when it alone
// exceeds the byte limit.
void ServerCore::RecordLocked(RecordedRequest& rec) {
  rec.sequence = ++nextSequence;
  requests.push_back(rec);
  requestBytes += RecordBytes(requests.back());
  ++requestTotal;
  // Bounded by count and by bytes: a few large bodies must not hold the memory of thousands.
  while (requests.size() > 1 && (requests.size() > options.requestLogLimit || requestBytes > options.requestLogBytes)) {
    requestBytes -= RecordBytes(requests.front());
    requests.pop_front();
  }
}

int64_t ServerCore::Now() const {
  std::function<int64_t()> c;
  {
    std::lock_guard<std::mutex> lock(mutex);
    // The clock is copied under the lock and called after it, so a clock that calls back into the
    // server does not deadlock.
    c = clock;
  }
  if (c) return c();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Key byte + IV + AES-CBC of the envelope; "Time" is added when the info lacks it. Response and
// update block are JSON texts, used as they stand (a script's text reaches the client as written).
std::vector<uint8_t> ServerCore::Envelope(const std::string& response, json::object info, const std::string& setInfo, int keyByte,
                                          const std::string& personalKey, int64_t time) {
  // A handler or script can fix the time itself by putting "Time" in the info.
  if (!info.contains("Time")) info["Time"] = time;
  std::string text = "{\"Response\":" + (response.empty() ? std::string("{}") : response) + ",\"Info\":" + json::serialize(info) +
                     (setInfo.empty() ? "" : ",\"SetInfo\":" + setInfo) + "}";
  std::vector<uint8_t> out{static_cast<uint8_t>(keyByte)};
  auto cipher =
      AesCryptUtility::EncryptAutoIV(std::vector<uint8_t>(text.begin(), text.end()), keyByte == 0 ? fixedKey : personalKey);
  out.insert(out.end(), cipher.begin(), cipher.end());
  return out;
}

HttpReply ServerCore::Scripted(const ScriptedResponse& s, bool fixed, const Decision& d, int64_t time) {
  HttpReply reply;
  // Without a known personal key (a session-less end point such as the registration) the client
  // can read only the fixed key, as with refusals.
  bool keyFixed = s.keyByte < 0 ? (fixed || d.personalKey.empty()) : s.keyByte == 0;
  const std::string& key = keyFixed ? fixedKey : d.personalKey;
  switch (s.kind) {
    case ScriptedResponse::Kind::Envelope: {
      // A script whose info is not a JSON object raises here, and HandlePost turns that into HTTP
      // 500.
      json::object info = json::parse(s.info).as_object();
      if (!d.issuedToken.empty() && !info.contains("OnetimeToken")) info["OnetimeToken"] = d.issuedToken;
      auto bytes = Envelope(s.response, info, s.setInfo, keyFixed ? 0 : 1, d.personalKey, time);
      // Values above 1 are put on the frame after it was encrypted under the personal key, so only
      // the marker byte is unusual, not the cipher text.
      if (s.keyByte > 1) bytes[0] = static_cast<uint8_t>(s.keyByte);
      reply = Answer(200, std::move(bytes));
      reply.answered = InfoCode(info);
      break;
    }
    case ScriptedResponse::Kind::HttpStatus: reply = Answer(static_cast<unsigned>(s.status), {}); break;
    case ScriptedResponse::Kind::Stall: reply.after = HttpReply::After::Stall; break;
    case ScriptedResponse::Kind::Reset: reply.after = HttpReply::After::Reset; break;
    case ScriptedResponse::Kind::RawBytes: reply = Answer(200, s.raw); break;
    case ScriptedResponse::Kind::BadPadding: {
      // A well-formed frame whose padding cannot be valid: random blocks under the right key.
      std::vector<uint8_t> bytes(1 + 16 + 32);
      bytes[0] = keyFixed ? 0 : 1;
      RAND_bytes(bytes.data() + 1, static_cast<int>(bytes.size() - 1));
      std::vector<uint8_t> iv(bytes.begin() + 1, bytes.begin() + 17), ct(bytes.begin() + 17, bytes.end());
      // Random blocks decrypt to valid padding about once in 256 draws. Each draw is therefore
      // tried, and new cipher blocks are drawn until decryption raises; the IV stays the same.
      for (int attempt = 0; attempt < 64; ++attempt) {
        try {
          AesCryptUtility::Decrypt(ct, key, iv);
        } catch (const CryptoError&) {
          break;  // invalid padding, as wanted
        }
        RAND_bytes(bytes.data() + 17, 32);
        ct.assign(bytes.begin() + 17, bytes.end());
      }
      reply = Answer(200, std::move(bytes));
      break;
    }
    case ScriptedResponse::Kind::NonJson: {
      std::string text = "this is not json";
      std::vector<uint8_t> bytes{static_cast<uint8_t>(keyFixed ? 0 : 1)};
      auto c = AesCryptUtility::EncryptAutoIV(std::vector<uint8_t>(text.begin(), text.end()), key);
      bytes.insert(bytes.end(), c.begin(), c.end());
      reply = Answer(200, std::move(bytes));
      break;
    }
  }
  // Raw, damaged or non-JSON bodies carry no info the client could read a code from.
  if (reply.answered.empty() && reply.after == HttpReply::After::Answer) reply.answered = HttpCode(reply.status);
  return reply;
}

// Checks run in a fixed order: headers, session, signature, decryption, JSON, field types,
// one-time token. Each runs only while code is 0, so the first failure decides the answer. A
// refused request is logged as well, but its token is not consumed.
HttpReply ServerCore::HandlePost(HttpExchange& req, const std::string& path) {
  RecordedRequest rec;
  rec.method = "POST";
  rec.path = path;
  rec.headers = req.headers;
  bool fixed = false;
  for (auto& p : UseFixedPersonalKeyEndPoints()) fixed = fixed || EndsWith(path, p);
  const bool sessionLess = IsSessionLessEndPoint(path);
  rec.usedFixedKey = fixed;
  auto header = [&](const char* n) {
    // Names are looked up in lower case, so the headers must have been stored that way.
    auto it = rec.headers.find(n);
    return it == rec.headers.end() ? std::string() : it->second;
  };
  auto has = [&](const char* n) { return rec.headers.count(n) > 0; };
  const std::string unique = header("http-req-unique"), reqId = header("http-req-id"), token = header("http-req-onetime-token");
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
  } else if (!has("http-req-unique") || !has("http-req-onetime-token") || !has("http-req-id") || !has("http-req-session")) {
    refuse(kCodeRequestTokenEmpty, "session headers missing");
  } else if (unique.empty()) {
    refuse(kCodeRequestTokenEmpty, "player token empty");
  } else {
    std::lock_guard<std::mutex> lock(mutex);
    // Copies the session, so hashing and decryption can go on without the lock.
    if (auto* s = FindSessionLocked(unique)) session = s->info;
  }
  if (!code && !sessionLess && !session) refuse(kCodeRequestTokenError, "player token");

  // Signature and body: the expensive part, without the lock.
  const std::vector<uint8_t>& body = req.body;
  if (!code && session) {
    std::vector<uint8_t> signedBytes = body;
    // The client signs the body exactly as sent, still encrypted, followed by the session's salt.
    // The hash is therefore checked before anything is decrypted.
    signedBytes.insert(signedBytes.end(), session->salt.begin(), session->salt.end());
    if (header("http-req-session") != Sha1HashUtility::GetSha1Hash(signedBytes)) refuse(kCodeRequestHashError, "session hash");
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
  // A body whose fields do not read as the request (a text for a number, 1.5 for a count) is
  // refused as one that does not parse: no handler may carry it out on default values.
  if (!code) {
    BodyCheck check;
    {
      std::lock_guard<std::mutex> lock(mutex);
      // The check is copied out and run without the lock, like the handlers.
      if (auto it = bodyChecks.find(path); it != bodyChecks.end()) check = it->second;
    }
    if (check)
      if (std::string why = check(rec.json); !why.empty()) refuse(kCodeRequestParseError, "body: " + why);
  }

  // The one-time token rule, the record and what answers, in one locked step.
  Decision d;
  SessionState* st = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Looked up again, because the session may have been pushed out since it was copied. In that
    // case st is null and a handler runs without rotating a token.
    if (session) st = FindSessionLocked(unique);
    if (!code && st) {
      // A re-send is known by its id alone, while the right to use an old token needs the token
      // and the id together. Both tests skip an empty id, which would otherwise match other
      // requests without one.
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
    // Without a session of its own, a login or a request that should have had one borrows the last
    // session, so that a script can answer under its key and move its token on. The refusal below
    // drops that borrowed key again.
    if (!target && (!sessionLess || path == ApiConst::LoginEndPoint)) target = LastSessionLocked();
    d.personalKey = target ? target->info.personalKey : std::string();
    // A queued script wins over everything, even a refusal found above, and each one is used once.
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
          // A token written in the script becomes the session's next token, so the client's
          // following request matches what it was told.
          if (auto* t = info.if_contains("OnetimeToken"); t && t->is_string()) given = std::string(t->as_string());
        } catch (...) {}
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
    // Only a re-send may be given a stored answer, so the handler's effects happen once for each
    // id.
    if (d.kind == Decision::Kind::Handler && st && rec.resend)
      for (const auto& [id, answer] : st->answered)
        if (id == reqId) d.answeredBefore = answer;
    // One attempt of an id runs its handler at a time; a copy that came meanwhile waits for it.
    if (d.kind == Decision::Kind::Handler && st && !reqId.empty() && !d.answeredBefore) {
      if (auto it = st->inFlight.find(reqId); it != st->inFlight.end()) {
        d.waitFor = it->second;
      } else {
        // Registered under the same lock as the check, so two copies arriving together cannot both
        // find the id free.
        d.running = std::make_shared<InFlight>();
        st->inFlight[reqId] = d.running;
      }
    }
    if (d.kind == Decision::Kind::Handler && st) {
      d.sessionToken = unique;
      // Saved before RotateLocked replaces it, as UndoRotation needs it. A re-send rotates too:
      // its stored answer goes out with a new token.
      d.previousToken = st->info.onetimeToken;
      d.issuedToken = RotateLocked(*st, reqId);
      // Refreshes the copy, so the handler sees the token just issued and not the consumed one.
      session = st->info;
    }
  }

  try {
    switch (d.kind) {
      case Decision::Kind::Script: return Scripted(d.script, fixed, d, time);
      case Decision::Kind::NotFound: {
        HttpReply r = Answer(404);
        r.answered = HttpCode(404);
        return r;
      }
      case Decision::Kind::Refuse: {
        // Readable by a client without a session: the fixed key unless the session's key is known.
        bool keyFixed = fixed || d.personalKey.empty();
        json::object info{{"Status", 1}, {"Code", code}};
        HttpReply r = Answer(200, Envelope("{}", std::move(info), "", keyFixed ? 0 : 1, d.personalKey, time));
        r.answered = std::to_string(code);
        return r;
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
    // Waiting happens with the server lock free, since the first attempt needs it to finish. False
    // means the server is stopping, which is answered with 503 and the old token put back.
    if (d.waitFor && !AwaitFirstAttempt(d, reqId)) {
      UndoRotation(d);
      HttpReply r = Answer(503);
      r.answered = HttpCode(503);
      return r;
    }
    // Whatever the handler does (answers, refuses, raises), its mark ends with it.
    struct RunningMark {
      ServerCore* core;
      const Decision& d;
      const std::string& reqId;
      ~RunningMark() {
        // Reached with d.running still set only when something raised before the regular
        // FinishRequest below, which resets it. Without this, copies waiting for the same id would
        // not be woken.
        if (d.running) core->FinishRequest(d, reqId, nullptr);
      }
    } mark{this, d, reqId};
    ApiAnswer a = d.answeredBefore ? *d.answeredBefore : d.handler(call);
    // Reports the player after a newly handled answer that is not a bare HTTP status, but not for
    // a stored one. Without a session, as at login, the code is taken from the response itself.
    if (!d.answeredBefore && a.httpStatus == 0 && answered) {
      std::string player = call.session ? call.session->playerCode : std::string();
      if (const auto* r = a.response.if_object(); player.empty() && r)
        if (const auto* code = r->if_contains("PlayerCode"); code && code->is_string()) player = std::string(code->as_string());
      if (!player.empty()) answered(player);
    }
    // Only an answer that carried the request out is kept; one that asks for a re-send (or
    // refuses) changed nothing, and the re-send is handled afresh.
    const bool carriedOut =
        !d.answeredBefore && a.httpStatus == 0 && !reqId.empty() && InfoCode(a.info) == "0" && InfoStatus(a.info) == 0;
    if (d.running) {
      // Comes before the one-time token is added below, so the stored answer does not carry the
      // token issued for this attempt and each re-send gets its own.
      FinishRequest(d, reqId, carriedOut ? &a : nullptr);
      d.running.reset();
    }
    if (!a.bodyError.empty()) NoteBodyError(rec.sequence, std::move(a.bodyError));
    if (a.httpStatus != 0) {
      UndoRotation(d);
      HttpReply r = Answer(static_cast<unsigned>(a.httpStatus));
      r.answered = HttpCode(r.status);
      return r;
    }
    if (!d.issuedToken.empty()) {
      auto* t = a.info.if_contains("OnetimeToken");
      if (!t) {
        a.info["OnetimeToken"] = d.issuedToken;
      } else if (t->is_string() && !t->as_string().empty()) {
        // A handler that names a token itself makes it the session's current one, in place of the
        // one issued for this request.
        AdoptToken(d, std::string(t->as_string()));
      }
    }
    // Chooses the fixed key for fixed-key paths and requests without a session. A handler may set
    // another byte: 0 encrypts with the fixed key, the rest with the personal key, and the byte
    // itself is stamped on the frame afterwards.
    int keyByte = a.keyByte < 0 ? (fixed || !session ? 0 : 1) : a.keyByte;
    // Must be read before the next statement, which moves the info away.
    std::string answered = InfoCode(a.info);
    auto bytes =
        Envelope(json::serialize(a.response), std::move(a.info), a.setInfo.is_null() ? std::string() : json::serialize(a.setInfo),
                 keyByte == 0 ? 0 : 1, session ? session->personalKey : std::string(), time);
    bytes[0] = static_cast<uint8_t>(keyByte);
    HttpReply r = Answer(200, std::move(bytes));
    r.answered = std::move(answered);
    return r;
  } catch (const std::exception& e) {
    std::cerr << "ludra-testserver: " << path << ": " << e.what() << "\n";
    // A handler that raised answered nothing the client can read a token from, so the token it
    // came with is made valid again.
    UndoRotation(d);
    HttpReply r = Answer(500);
    r.answered = HttpCode(500);
    return r;
  }
}

// Ends the mark of a running request and, when keep is not null, stores its answer for re-sends.
// Here keep is that answer and hides the member of the same name, the player store.
void ServerCore::FinishRequest(const Decision& d, const std::string& reqId, const ApiAnswer* keep) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (auto* s = d.sessionToken.empty() ? nullptr : FindSessionLocked(d.sessionToken)) {
      auto it = s->inFlight.find(reqId);
      // The entry is removed only if it is this attempt's own, as another copy of the id may have
      // registered since.
      if (it != s->inFlight.end() && it->second == d.running) s->inFlight.erase(it);
      // Kept while a re-send can still come (its id among the tokens of the history); one
      // answer an id.
      const bool open = std::any_of(s->used.begin(), s->used.end(), [&reqId](const auto& u) { return u.second == reqId; });
      if (keep && open) {
        s->answered.erase(std::remove_if(s->answered.begin(), s->answered.end(), [&](const auto& a) { return a.first == reqId; }),
                          s->answered.end());
        s->answered.emplace_back(reqId, *keep);
      }
    }
  }
  // Waiters are woken after the answer is stored and the lock released, so the first thing they
  // look up is already there.
  if (d.running) d.running->Finish();
}

// Waits until the attempt in progress for this id ends. It returns true with either a stored
// answer in d, or the duty to run the handler, and false only when the server stops while it
// waits.
bool ServerCore::AwaitFirstAttempt(Decision& d, const std::string& reqId) {
  while (d.waitFor) {
    {
      std::unique_lock<std::mutex> lock(d.waitFor->mutex);
      // Looks at the server's stop now and then: a handler held until the stop never ends.
      while (!d.waitFor->done)
        if (d.waitFor->changed.wait_for(lock, std::chrono::milliseconds(50)) == std::cv_status::timeout && stopping) return false;
    }
    // Released outside the block above: the wait's lock belongs to this object and must be gone
    // before the object may be destroyed.
    d.waitFor.reset();
    std::lock_guard<std::mutex> lock(mutex);
    auto* s = FindSessionLocked(d.sessionToken);
    if (!s) return true;  // the session went: run it as a new request
    for (const auto& [id, answer] : s->answered)
      if (id == reqId) d.answeredBefore = answer;
    if (d.answeredBefore) return true;
    // The first attempt kept nothing (it refused, or asked for a re-send): this copy is handled
    // afresh, unless another copy already took that over.
    if (auto it = s->inFlight.find(reqId); it != s->inFlight.end()) {
      // Another waiting copy was quicker and runs the handler now, so the loop waits for that one
      // instead.
      d.waitFor = it->second;
    } else {
      d.running = std::make_shared<InFlight>();
      s->inFlight[reqId] = d.running;
    }
  }
  return true;
}

// A handler that answered without an envelope handed out no token: the one it came with stays.
void ServerCore::UndoRotation(const Decision& d) {
  if (d.sessionToken.empty()) return;
  std::lock_guard<std::mutex> lock(mutex);
  auto* s = FindSessionLocked(d.sessionToken);
  // Restores only while the issued token is still current. If B was issued for A and another
  // request has since turned B into C, going back to A would break the newer chain. While B is
  // current, the last history entry is the one this request added, so it is the one removed.
  if (s && s->info.onetimeToken == d.issuedToken) {
    s->info.onetimeToken = d.previousToken;
    if (!s->used.empty()) s->used.pop_back();
  }
}
void ServerCore::NoteBodyError(uint64_t sequence, std::string error) {
  std::lock_guard<std::mutex> lock(mutex);
  // Searches from the newest entry, where the request most likely is. An entry already dropped
  // from the log is passed over silently.
  for (auto it = requests.rbegin(); it != requests.rend(); ++it)
    if (it->sequence == sequence) {
      // The size is taken off before the change and added after it, so requestBytes matches what
      // RecordLocked subtracts when the entry leaves.
      requestBytes -= RecordBytes(*it);
      it->bodyError = std::move(error);
      requestBytes += RecordBytes(*it);
      return;
    }
}
void ServerCore::AdoptToken(const Decision& d, std::string token) {
  if (d.sessionToken.empty()) return;
  std::lock_guard<std::mutex> lock(mutex);
  auto* s = FindSessionLocked(d.sessionToken);
  if (s && s->info.onetimeToken == d.issuedToken) s->info.onetimeToken = std::move(token);
}

// Logs the request, then serves a regular file under the root, whole or as one range. The path is
// checked twice: as text before the disk is touched, and again after links are resolved.
HttpReply ServerCore::HandleGet(const HttpExchange& req, const std::string& path) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    RecordedRequest rec;
    rec.method = "GET";
    rec.path = path;
    rec.headers = req.headers;
    RecordLocked(rec);
  }
  if (options.root.empty()) return Answer(404);
  // Only plain relative paths inside the served folders of the root are served.
  std::filesystem::path rel = std::filesystem::path(path).relative_path().lexically_normal();
  // Normalising folds inner dots, so "/a/../../x" becomes "../x" and is refused, while
  // "/a/../login.json" becomes "login.json" and has to pass the folder check below.
  if (rel.empty() || *rel.begin() == "..") return Answer(404);
  if (!options.servedFolders.empty() &&
      std::find(options.servedFolders.begin(), options.servedFolders.end(), rel.begin()->string()) == options.servedFolders.end())
    return Answer(404);
  std::filesystem::path file = std::filesystem::path(options.root) / rel;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return Answer(404);
  // A link inside the root may lead out of it, or out of the served folders to the root's own
  // files: what is served is where the path really ends.
  {
    const std::filesystem::path real = std::filesystem::canonical(file, ec);
    const std::filesystem::path realRoot = ec ? std::filesystem::path() : std::filesystem::canonical(options.root, ec);
    if (ec) return Answer(404);
    // Compares piece by piece, so "/srv/root2" does not count as lying under "/srv/root". When the
    // whole root matches, fileAt is the first piece below it, the folder that must be a served
    // one.
    auto [rootEnd, fileAt] = std::mismatch(realRoot.begin(), realRoot.end(), real.begin(), real.end());
    if (rootEnd != realRoot.end() || fileAt == real.end()) return Answer(404);
    if (!options.servedFolders.empty() &&
        std::find(options.servedFolders.begin(), options.servedFolders.end(), fileAt->string()) == options.servedFolders.end())
      return Answer(404);
  }
  uint64_t size = std::filesystem::file_size(file, ec);
  if (ec) return Answer(404);
  ByteRange range;
  if (auto it = req.headers.find("range"); it != req.headers.end()) range = ParseByteRange(it->second, size);
  if (range.kind == ByteRange::Kind::Unsatisfiable) {
    HttpReply res = Answer(416);
    // Tells the client the real size, so it can ask again with a range that fits.
    res.headers.emplace_back("Content-Range", "bytes */" + std::to_string(size));
    return res;
  }
  uint64_t first = range.kind == ByteRange::Kind::Partial ? range.first : 0;
  // Both ends are inclusive: bytes 0 to 99 are 99 - 0 + 1 = 100 bytes.
  uint64_t count = range.kind == ByteRange::Kind::Partial ? range.last - range.first + 1 : size;
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> data(count);
  in.seekg(static_cast<std::streamoff>(first));
  in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(count));
  // The size was read earlier, so a file that has shrunk since gives fewer bytes than the headers
  // would promise.
  if (static_cast<uint64_t>(in.gcount()) != count) return Answer(500);
  HttpReply res = Answer(range.kind == ByteRange::Kind::Partial ? 206 : 200, std::move(data));
  res.headers.emplace_back("Accept-Ranges", "bytes");
  if (range.kind == ByteRange::Kind::Partial)
    res.headers.emplace_back(
        "Content-Range", "bytes " + std::to_string(range.first) + "-" + std::to_string(range.last) + "/" + std::to_string(size));
  return res;
}

HttpReply ServerCore::Handle(HttpExchange& req) {
  // Without a question mark find gives npos, and substr then takes the whole target.
  std::string path = req.target.substr(0, req.target.find('?'));
  HttpReply reply;
  if (req.method == "POST")
    reply = HandlePost(req, path);
  else if (req.method == "GET")
    reply = HandleGet(req, path);
  else
    return Answer(405);
  // Faults strike after the request was carried out, so its effects and its new token stand
  // although the client sees a failure. The answer line is built afterwards and reports what was
  // really sent.
  ApplyFault(path, reply);
  if (!reply.answered.empty()) reply.answerLine = "answer: " + path + " " + reply.answered;
  return reply;
}

void ServerCore::PrintLine(const std::string& line) {
  if (!options.printLine) return;
  // A mutex of its own keeps lines from mixing without holding up requests that need the main one.
  std::lock_guard<std::mutex> lock(printMutex);
  options.printLine(line);
}

void ServerCore::ApplyFault(const std::string& path, HttpReply& reply) {
  ServerFault fault;
  {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = std::find_if(faults.begin(), faults.end(), [&](const ServerFault& f) {
      if (!f.path.empty() && f.path.back() == '*') return path.rfind(f.path.substr(0, f.path.size() - 1), 0) == 0;
      return f.path == path;
    });
    if (it == faults.end()) return;
    fault = *it;
    faults.erase(it);
  }
  std::cout << "ludra-testserver: fault on " << path << std::endl;
  switch (fault.kind) {
    case ServerFault::Kind::Status: {
      // Read before the reply is replaced, since only the API answers carry this text and get a
      // line printed.
      const bool api = !reply.answered.empty();
      reply = Answer(static_cast<unsigned>(fault.value));
      if (api) reply.answered = HttpCode(reply.status);
      break;
    }
    case ServerFault::Kind::Damage:
      // Flips up to 16 bytes from the middle and leaves the length as it was: of 100 bytes, 50 to
      // 65 change. An empty body first gets 16 bytes, so there is something to damage.
      if (reply.body.empty()) reply.body.assign(16, 0x5a);
      for (size_t i = reply.body.size() / 2; i < reply.body.size() && i < reply.body.size() / 2 + 16; ++i) reply.body[i] ^= 0xa5;
      break;
    case ServerFault::Kind::Cut:
      reply.after = HttpReply::After::Cut;
      // At least one byte is always held back, so a cut of 500 on a body of 100 sends 99. An empty
      // body is cut at 0.
      reply.cutAfter = std::min(static_cast<size_t>(fault.value), reply.body.empty() ? 0 : reply.body.size() - 1);
      break;
    case ServerFault::Kind::Stall: reply.after = HttpReply::After::Stall; break;
    case ServerFault::Kind::CloseTurn:
    case ServerFault::Kind::CloseLoading: break;  // the co-op sockets' own, never in this list
  }
}

// Registers the answers for the host check, the login and the agreed terms. HandlePost calls
// handlers without the lock, so each takes it where it touches shared state. They hold a plain
// pointer to this object, which must outlive them.
void ServerCore::InstallBuiltInHandlers() {
  ServerCore* impl = this;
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
  handlers[ApiConst::LoginEndPoint] = [impl](const ApiCall& call) {
    std::string clientId = "client-" + RandomText(8, kAlnum);
    if (auto* c = call.body.if_contains("ClientId"); c && c->is_string() && !c->as_string().empty())
      clientId = std::string(c->as_string());
    // A client logs in as the player it was given; one whose account was handed to another
    // device is told so (the client then starts over as a new player).
    std::string playerCode;
    {
      std::lock_guard<std::mutex> lock(impl->mutex);
      if (impl->handedOverClients.count(clientId)) {
        ApiAnswer refused = ApiAnswer::Error(1, kAlreadyPlayerInherited);
        refused.keyByte = 0;
        return refused;
      }
      auto known = impl->playerOfClient.find(clientId);
      if (known != impl->playerOfClient.end()) playerCode = known->second;
    }
    // Called with the lock free, as NewSession takes it itself. An empty playerCode, for a client
    // not seen before, makes it invent one.
    SessionInfo s = call.server->NewSession(playerCode);
    json::object r{{"ClientId", clientId},
                   {"PlayerToken", s.playerToken},
                   {"ParameterSalt", s.salt},
                   {"PlayerCode", s.playerCode},
                   {"PersonalKey", s.personalKey},
                   {"TutorialStep", 1000},
                   {"TermsTypeList", json::array{1}},
                   {"ClientMasterTag", "master-1"},
                   {"ClientResourceTag", "resource-1"},
                   {"PlayerInfo", json::object{{"PlayerName", "Player"}, {"Level", 1}, {"Money", 100}}}};
    {
      std::lock_guard<std::mutex> lock(impl->mutex);
      // Values of login.json replace the defaults above. The terms are settled after this, so a
      // client that has agreed gets an empty list whatever the file says.
      for (const auto& [k, v] : impl->loginValues) r[k] = v;
      // A client that agreed once is not asked again.
      if (impl->agreedClients.count(clientId)) r["TermsTypeList"] = json::array{};
      impl->clientOfSession[s.playerToken] = clientId;
      // Remembered and kept, so the next login with this client id gets the same player.
      impl->playerOfClient[clientId] = s.playerCode;
      impl->KeepClientLocked(clientId);
    }
    ApiAnswer a = ApiAnswer::Ok(std::move(r));
    a.info["OnetimeToken"] = s.onetimeToken;
    a.setInfo = json::object{{"PlayerInfo", json::object{{"Money", 100}}}};
    // The personal key is delivered inside this very answer, so the client can read it only under
    // the fixed key.
    a.keyByte = 0;
    return a;
  };
  handlers["/home/agreeterms"] = [impl](const ApiCall& call) {
    if (call.session) {
      std::lock_guard<std::mutex> lock(impl->mutex);
      auto it = impl->clientOfSession.find(call.session->playerToken);
      if (it != impl->clientOfSession.end()) {
        impl->agreedClients.insert(it->second);
        impl->KeepClientLocked(it->second);
      }
    }
    ApiAnswer a = ApiAnswer::Ok();
    a.setInfo = json::object{{"PlayerInfo", json::object{{"Money", 5}}}};
    return a;
  };
}

// Moves a player to a newly made client id, which is returned. The ids that had the player are
// marked as handed over, and a login from them is refused from then on.
std::string ServerCore::HandOverAccount(const std::string& playerCode) {
  std::lock_guard<std::mutex> lock(mutex);
  std::vector<std::string> handedOver;
  for (auto it = playerOfClient.begin(); it != playerOfClient.end();) {
    if (it->second == playerCode) {
      handedOverClients.insert(it->first);
      handedOver.push_back(it->first);
      it = playerOfClient.erase(it);
    } else {
      ++it;
    }
  }
  std::string clientId = "client-" + RandomText(8, kAlnum);
  playerOfClient[clientId] = playerCode;
  // Written only after all collections are final, since KeepClientLocked reads them: an old id is
  // kept as handed over and without a player code.
  for (const std::string& old : handedOver) KeepClientLocked(old);
  KeepClientLocked(clientId);
  return clientId;
}

// Makes a session with fresh random tokens, key and salt, and registers it as the last one. The
// caller gets a copy, whose one-time token goes out of date with the first request that rotates
// it.
SessionInfo ServerCore::NewSession(const std::string& playerCode) {
  SessionInfo s;
  s.playerToken = RandomText(32, kAlnum);
  s.personalKey = RandomText(16, kAlnum);
  s.salt = RandomText(16, kAlnum);
  s.playerCode = playerCode;
  if (s.playerCode.empty()) {
    s.playerCode = RandomText(9, "0123456789");
    // Keeps an invented code at nine digits when it is read as a number: "012345678" becomes
    // "112345678".
    if (s.playerCode[0] == '0') s.playerCode[0] = '1';
  }
  s.onetimeToken = RandomText(24, kAlnum);
  std::lock_guard<std::mutex> lock(mutex);
  AddSessionLocked(s);
  return s;
}
}  // namespace Ludra::testserver::detail
