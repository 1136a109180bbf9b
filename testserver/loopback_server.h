#pragma once
// The loopback game server: real HTTPS and wss on 127.0.0.1 with a certificate made for the
// run, speaking the game's envelope. One I/O context run by a fixed pool of threads serves
// every connection as asynchronous operations. It checks the session rules, answers each path
// from a queued script or from the handler registered for it, serves files under a document
// root (with byte ranges) and records every request.
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ludra::testserver {

struct RecordedRequest {
  std::string method, path;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string json;                            // the decrypted body
  bool usedFixedKey = false;
  std::string headerError;  // empty when every header and body check passed
  int32_t refusedCode = 0;  // the result code the request was refused with; 0: accepted
  bool resend = false;      // carried the "Http-Req-Id" of an earlier request
  std::string bodyError;    // what the handler found wrong with the body; empty: nothing
  uint64_t sequence = 0;    // 1, 2, ... in arrival order
};

struct ScriptedResponse {
  enum class Kind {
    Envelope,    // key byte + IV + ciphertext of {"Response","Info","SetInfo"}
    HttpStatus,  // an HTTP status with an empty body
    Stall,       // no answer until the server stops
    Reset,       // the connection is dropped without an answer
    RawBytes,    // these bytes as the body
    BadPadding,  // a body whose last block does not decrypt to valid padding
    NonJson,     // valid ciphertext of text that is not JSON
  };
  ScriptedResponse() = default;
  ScriptedResponse(Kind k) : kind(k) {}  // NOLINT: a bare kind reads well in scripts
  Kind kind = Kind::Envelope;
  std::string response = "{}", info = R"({"Status":0,"Code":0})", setInfo;  // JSON texts; setInfo empty: none
  int keyByte = -1;                                                         // -1: the key the request used
  int status = 200;
  std::vector<uint8_t> raw;
};

struct WebSocketRecord {
  std::string path;
  std::map<std::string, std::string> headers;
  // Binary frames from the client, as they came, while they fit in `kKeptBytes`; later ones are
  // counted only (a client may send without end).
  std::vector<std::vector<uint8_t>> received;
  size_t framesReceived = 0;  // every frame, kept or not
  size_t keptBytes = 0;
  static constexpr size_t kKeptBytes = 1u << 20;
};

// What a wss end point does once a client connected. `AwaitFrame` waits for the client's next
// frame (recorded as every other) before the next action, so a script can hold a conversation.
struct WebSocketAction {
  // `Hold` keeps the connection open and stops reading and writing: pings go unanswered.
  enum class Kind { Binary, Text, Malformed, Close, Abort, AwaitFrame, Hold } kind = Kind::Binary;
  std::vector<uint8_t> data;
  std::string text;
};

// What a web-socket responder answers to one client frame: frames to send back, in order, and
// whether to close the connection after them.
struct WebSocketReply {
  std::vector<std::vector<uint8_t>> frames;
  bool close = false;
};
// Called (on an I/O thread, no server lock held) with every frame a client sends once the
// connection's scripted actions are done.
using WebSocketResponder = std::function<WebSocketReply(const std::vector<uint8_t>& frame)>;

// A wss end point with state (beside the scripted and responding ones, which only answer a
// client's frames). Its handler is told of each connection's opening, text frames and close,
// on an I/O thread with no server lock held; through the server it may send frames to, or
// close, any open connection at any time from any thread.
struct WebSocketOpening {
  uint64_t connection = 0;
  std::string target;                          // the path with its query
  std::map<std::string, std::string> headers;  // names in lower case
};
class WebSocketEndPoint {
 public:
  virtual ~WebSocketEndPoint() = default;
  virtual void OnOpen(const WebSocketOpening& opening) = 0;
  virtual void OnFrame(uint64_t connection, const std::string& frame) = 0;
  virtual void OnClose(uint64_t connection) = 0;
};

struct ServerOptions {
  uint16_t port = 0;    // 0: a free port
  std::string certDir;  // where ca.pem goes; empty: a fresh temporary folder
  std::string root;     // document root of GET requests; empty: none
  // The folders of the root a GET may read (its path's first segment); empty: all of it. The
  // rest of the root (the players, the login values) is the server's own.
  std::vector<std::string> servedFolders;
  std::string certHost = "localhost";  // the name the certificate is made for
  std::string defaultSecureKey;        // empty: the client's built-in default
  int threads = 4;                     // I/O threads serving every connection
  double readTimeout = 10;             // seconds for a handshake or a whole request to arrive
  size_t bodyLimit = 8u << 20;         // larger request bodies are answered with HTTP 413
  size_t requestLogLimit = 10000;      // recorded requests kept (the oldest go first)
  // ... and the bytes they may hold together (bodies, headers; the newest is always kept).
  size_t requestLogBytes = 64u << 20;
  bool allowMockPurchase = false;  // whether the mock purchase end points may answer
  // Whether a web socket on a path with no stateful end point, script or responder is opened
  // anyway and records what it receives (the peer a test talks to); false: such an upgrade is
  // answered 404, as ludra-testserver does, which serves only its chat and co-op sockets.
  bool openUnservedWebSockets = true;
  // One-shot faults, one a line: "PATH status N", "PATH damage", "PATH cut N" (the body stops
  // after N bytes and the connection drops) or "PATH stall"; a PATH ending in "*" matches every
  // path it begins. Each line fires once, at the first request that matches it. The co-op
  // sockets' faults (PATH a "/coop/room/…" or "/coop/multi/…" socket path) close seat S's socket
  // of that path: "PATH close-turn N S" as round N of the battle starts, "PATH close-loading N S"
  // once the seat has reported loading progress N or more.
  std::string faults;
  // Non-empty (8 to 16 characters): each new player gets a transfer ID issued with this
  // password at its first login, as if it had set one, and the server prints the ID.
  std::string transferPassword;
  // Where the players are kept across a restart (PlayerKeep's players.db: the client ids'
  // players, each player's name, tutorial step, money and stones); empty: in memory, for this
  // run only.
  std::string storeDir;
  // Where the server's printed lines go (`answer:` after each API answer is sent, `state:` from
  // `PrintState`), one call per line without its end; empty: nowhere. ludra-testserver prints
  // them on its standard output.
  std::function<void(const std::string& line)> printLine;
};

// "state: <area> <key>=<value> ...": what a request changed of what the server keeps for a
// player, keys in the order given. Keys and values are single words (they are printed as given).
std::string StateLine(const std::string& area, const std::vector<std::pair<std::string, std::string>>& values);

// The faults of `ServerOptions::faults` as read; raises std::invalid_argument for a bad line.
struct ServerFault {
  enum class Kind { Status, Damage, Cut, Stall, CloseTurn, CloseLoading } kind = Kind::Status;
  std::string path;  // ends in "*" for a prefix
  int64_t value = 0;
  int64_t seat = -1;  // the co-op faults' seat
  bool IsCoop() const { return kind == Kind::CloseTurn || kind == Kind::CloseLoading; }
  bool Matches(const std::string& p) const {
    if (!path.empty() && path.back() == '*') return p.rfind(path.substr(0, path.size() - 1), 0) == 0;
    return path == p;
  }
};
std::vector<ServerFault> ParseServerFaults(const std::string& text);

// One player's session as the server keeps it.
struct SessionInfo {
  std::string playerToken, personalKey, salt, playerCode;
  std::string onetimeToken;  // the token the next new request must carry
};

class LoopbackServer;
class PlayerKeep;

// What a handler is given: one accepted request, deciphered and parsed.
struct ApiCall {
  std::string path;
  std::string json;                            // the deciphered body
  boost::json::object body;                    // the same, parsed (every accepted body is a JSON object)
  std::map<std::string, std::string> headers;  // names in lower case
  std::optional<SessionInfo> session;          // absent for session-less end points
  std::string httpReqId;                       // "Http-Req-Id"; empty for session-less end points
  bool resend = false;                         // the id of an earlier request of this session: a re-send
  int64_t serverTime = 0;                      // the server clock at arrival (Unix seconds)
  LoopbackServer* server = nullptr;
};

// What a handler answers: an envelope, or a bare HTTP status.
struct ApiAnswer {
  boost::json::value response = boost::json::object();
  // "Time" (the server clock) and, for session requests, "OnetimeToken" (the next token) are
  // added when absent.
  boost::json::object info{{"Status", 0}, {"Code", 0}};
  boost::json::value setInfo;  // null: no "SetInfo" key
  int httpStatus = 0;          // non-zero: this status with an empty body and no envelope
  int keyByte = -1;            // -1: 0 (fixed key) for the fixed-key end points, else 1 (personal)
  std::string bodyError;       // recorded with the request (a key missing, unknown, out of order, ...)

  static ApiAnswer Ok(boost::json::value response = boost::json::object());
  static ApiAnswer Error(int32_t status, int32_t code);
  static ApiAnswer Http(int status);
};

using ApiHandler = std::function<ApiAnswer(const ApiCall&)>;
// What is wrong with the fields of an accepted body (`ApiCall::json`): a value of the wrong type
// or out of range; empty when nothing is.
using BodyCheck = std::function<std::string(const std::string& json)>;

class LoopbackServer {
 public:
  explicit LoopbackServer(ServerOptions options = {});
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  void Start();
  // Closes every connection and joins the I/O threads; safe to call twice.
  void Stop();
  uint16_t Port() const;
  std::string BaseUrl() const;           // https://localhost:<port>
  std::string WebSocketBaseUrl() const;  // wss://localhost:<port>
  std::string CaFile() const;            // PEM of the run's CA
  // The purchase store's receipt key pair of this run, beside the CA (store-signing.key, mode
  // 0600, and store-signing.pub.pem); made on first need.
  std::string StoreSigningKeyFile();
  std::string StoreSigningPublicKeyFile();
  // The purchase document of `purchaseDataBase64` when `signatureBase64` is the store key's
  // Ed25519 signature of it; none for undecodable data or a wrong signature.
  std::optional<std::string> VerifyStorePurchase(const std::string& purchaseDataBase64, const std::string& signatureBase64);
  const ServerOptions& Options() const;
  bool AllowMockPurchase() const;

  // Answers the next request to `path` (FIFO per path), ahead of any handler and of the
  // session checks (the check result is still recorded).
  void Script(const std::string& path, ScriptedResponse response);

  // Handler registry: the answer of every accepted request to `path` that no script answers.
  // Handlers run on the I/O threads without any lock of the server held, so they may call
  // the server back; state of their own needs its own lock. "/manage/check", "/manage/login"
  // and "/home/agreeterms" come registered; registering a path again replaces its handler.
  void Handle(const std::string& path, ApiHandler handler);
  ApiHandler Handler(const std::string& path) const;  // empty when none
  // The check of every accepted body to `path` before any handler runs: a body it finds wrong
  // is refused as one that does not parse (status 1, code 2; the token does not rotate), so no
  // handler ever carries out a request it cannot read. Scripts still answer first.
  void CheckBodies(const std::string& path, BodyCheck check);
  // With a table installed, a path that is not in it and has neither a handler nor a script
  // gets HTTP 404; without one, such paths get an envelope with an empty response.
  void SetEndPointTable(std::vector<std::string> paths);

  // The server clock of "Info.Time" (Unix seconds); the system clock by default.
  void SetClock(std::function<int64_t()> clock);
  int64_t ServerTime() const;
  // True from the moment `Stop` begins (threads of end points end their work on it).
  bool IsStopping() const;

  std::vector<RecordedRequest> Requests() const;  // the last `requestLogLimit` ones
  size_t RequestCount() const;                    // all recorded since the start or the last clear
  void ClearRequests();
  size_t OpenConnections() const;

  // The session the last login made (or the last one set).
  std::string PlayerToken() const;
  std::string PersonalKey() const;
  std::string ParameterSalt() const;
  std::string PlayerCode() const;
  std::string CurrentOnetimeToken() const;
  // Sets a session directly (as if a login had happened); it becomes the last session.
  void SetSession(std::string playerToken, std::string personalKey, std::string salt, std::string playerCode);
  // Makes a new session with fresh secrets and a first one-time token, as the login does
  // (`playerCode` empty: a new one).
  SessionInfo NewSession(const std::string& playerCode = "");
  void SetManageCheckHost(std::string host);
  // Accounts: each client id logs in as the player it was first given. Handing a player's
  // account to a new device makes a fresh client id for it; the player's earlier client ids
  // are refused from then on (code 33, the account was inherited). Returns the new client id.
  std::string HandOverAccount(const std::string& playerCode);
  // The players' store of `storeDir` (none without one).
  std::shared_ptr<PlayerKeep> Keep() const;
  // Called after each request a handler carried out, with the player it was for (the session's,
  // or the one the login answered), on the I/O thread and without the server's lock: where what
  // the answers keep of the player is written to the store. One, set before the server starts.
  void OnAnswered(std::function<void(const std::string& playerCode)> answered);

  // Prints the `state:` line of `StateLine` (handlers call it after they changed a player's
  // state).
  void PrintState(const std::string& area, const std::vector<std::pair<std::string, std::string>>& values);

  // Web sockets: what a connection to `path` is sent after it opened.
  void ScriptWebSocket(const std::string& path, std::vector<WebSocketAction> actions);
  std::vector<WebSocketRecord> WebSockets() const;
  // A conversation: after its scripted actions, a connection to `path` answers each client frame
  // with what `responder` returns (a peer played by the test).
  void RespondWebSocket(const std::string& path, WebSocketResponder responder);
  // A stateful end point for `path` (ahead of scripts and responders of the same path).
  void HandleWebSocket(const std::string& path, std::shared_ptr<WebSocketEndPoint> handler);
  // One text frame to an open connection of a stateful end point, posted to its strand and
  // written in order; false when no such connection is open.
  bool SendWebSocketText(uint64_t connection, std::string text);
  // The same as one binary frame.
  bool SendWebSocketBinary(uint64_t connection, std::string bytes);
  // Closes such a connection (normal close); its handler then hears OnClose.
  void CloseWebSocket(uint64_t connection);
  // Frames the client sent so far on every connection to `path`.
  size_t WebSocketFramesReceived(const std::string& path) const;

  // Scrambles a payload as co-op peers do (running XOR, seed byte appended).
  static std::vector<uint8_t> Scramble(const std::vector<uint8_t>& plain, uint8_t seed);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// A "Range" header against a file of `size` bytes: the whole file (no header, another unit,
// several ranges or a malformed one, which may be ignored), one satisfiable range, or none.
struct ByteRange {
  enum class Kind { Whole, Partial, Unsatisfiable } kind = Kind::Whole;
  uint64_t first = 0, last = 0;  // inclusive, for Partial
};
ByteRange ParseByteRange(const std::string& header, uint64_t size);

}  // namespace Ludra::testserver
