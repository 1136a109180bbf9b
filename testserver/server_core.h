#pragma once
// The loopback server's state and its answers, apart from the network: sessions, scripts,
// handlers, records, envelopes and files. Requests come in and replies go out as plain
// values, so this part builds without the network library's heavy templates.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "testserver/loopback_server.h"

typedef struct ssl_ctx_st SSL_CTX;

namespace Ludra::testserver::detail {

// An open connection of a stateful wss end point, as the core reaches it from any thread.
class StatefulSocket {
 public:
  virtual ~StatefulSocket() = default;
  virtual void SendText(std::string text) = 0;
  // The same bytes as one binary frame (the co-op packets travel so).
  virtual void SendBinary(std::string bytes) = 0;
  virtual void CloseSocket() = 0;
};

struct HttpExchange {
  std::string method;  // "GET", "POST", ...
  std::string target;
  std::map<std::string, std::string> headers;  // names in lower case
  std::vector<uint8_t> body;
};

struct HttpReply {
  enum class After { Answer, Stall, Reset, Cut } after = After::Answer;
  size_t cutAfter = 0;  // Cut: the body stops after this many bytes and the connection drops
  unsigned status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::vector<uint8_t> body;
  // What the `answer:` line of an API request prints after the path: the Code of the answer's
  // info, or "http <status>" for an answer without an envelope; empty for file requests.
  std::string answered;
  // The whole `answer:` line, printed once the reply is sent; empty: none.
  std::string answerLine;
};

std::string RandomText(size_t n, const char* alphabet);
extern const char* const kAlnum;

// A request whose handler is running: copies of it wait until `done`.
struct InFlight {
  std::mutex mutex;
  std::condition_variable changed;
  bool done = false;
  void Finish() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      done = true;
    }
    changed.notify_all();
  }
};

struct ServerCore {
  struct SessionState {
    SessionInfo info;
    std::deque<std::pair<std::string, std::string>> used;  // (one-time token, the Http-Req-Id it came with)
    // The answers handed out lately, by the Http-Req-Id they answered: a re-send (the client's
    // retry after a lost or damaged answer) gets the same answer, and its request is carried out
    // once, as a real server must answer for the retry to be safe.
    // An answer is kept for as long as its request can be re-sent (its id is still among the
    // `used` tokens), so a late re-send is never carried out twice.
    std::deque<std::pair<std::string, ApiAnswer>> answered;
    // The requests a handler is carrying out now, by Http-Req-Id: a copy that arrives meanwhile
    // waits for that answer instead of running the handler beside it.
    std::map<std::string, std::shared_ptr<InFlight>> inFlight;
  };
  // What the locked part of a request decided.
  struct Decision {
    enum class Kind { Script, Refuse, Handler, NotFound } kind = Kind::Handler;
    ScriptedResponse script;
    ApiHandler handler;
    std::string personalKey;   // the key of an envelope that is not fixed-key
    std::string issuedToken;   // the next one-time token, for envelopes that hand one out
    std::string sessionToken;  // the session that token belongs to
    std::string previousToken;
    std::optional<ApiAnswer> answeredBefore;  // a re-send's earlier answer, handed out again
    std::shared_ptr<InFlight> running;        // this request's mark while its handler runs
    std::shared_ptr<InFlight> waitFor;        // the first attempt's mark, for a copy that came meanwhile
  };

  ServerCore(LoopbackServer* owner, ServerOptions options);

  // Makes the run's CA and server certificate, writes the CA file and loads `ctx`.
  void MakeCertificates(SSL_CTX* ctx);
  HttpReply Handle(HttpExchange& request);
  // A web socket opened on `path`: its record's index and the actions it is to be sent.
  size_t OpenWebSocket(const std::string& path, std::map<std::string, std::string> headers, std::vector<WebSocketAction>& actions,
                       WebSocketResponder* responder = nullptr);
  void WebSocketReceived(size_t index, std::vector<uint8_t> frame);
  // Whether a web socket on `path` is opened: every path, or with `openUnservedWebSockets` off
  // only one with a stateful end point, a script or a responder (any other upgrade gets 404).
  bool ServesWebSocket(const std::string& path) const;

  // Hands one printed line to `options.printLine` (one line at a time across the I/O threads).
  void PrintLine(const std::string& line);

  int64_t Now() const;
  SessionInfo NewSession(const std::string& playerCode);
  std::string HandOverAccount(const std::string& playerCode);

  // Callers hold `mutex`.
  SessionState& AddSessionLocked(SessionInfo info);
  SessionState* FindSessionLocked(const std::string& token);
  SessionState* LastSessionLocked();

  LoopbackServer* owner;
  ServerOptions options;
  std::string caFile;
  // The purchase store's receipt key pair of this run, beside the CA: made on first need.
  std::string storeKeyFile, storePublicKeyFile;
  std::mutex storeKeyMutex;
  void EnsureStoreSigningKeys();
  std::optional<std::string> VerifyStorePurchase(const std::string& purchaseDataBase64, const std::string& signatureBase64);
  std::string fixedKey;
  bool ownsCertDir = false;  // a folder made for this run is removed with the server
  std::atomic<bool> stopping{false};

  std::mutex printMutex;
  mutable std::mutex mutex;  // guards everything below it
  std::deque<RecordedRequest> requests;
  size_t requestBytes = 0;  // what `requests` hold (RecordBytes of each)
  size_t requestTotal = 0;
  uint64_t nextSequence = 0;
  std::map<std::string, std::deque<ScriptedResponse>> scripts;
  std::map<std::string, ApiHandler> handlers;
  std::map<std::string, BodyCheck> bodyChecks;
  std::set<std::string> table;
  std::function<int64_t()> clock;
  std::map<std::string, SessionState> sessions;  // by player token
  std::deque<std::string> sessionOrder;
  std::string lastSession;
  std::string checkHost;
  std::map<std::string, std::vector<WebSocketAction>> wsScripts;
  std::map<std::string, WebSocketResponder> wsResponders;
  std::vector<WebSocketRecord> wsRecords;
  std::map<std::string, std::shared_ptr<WebSocketEndPoint>> wsEndPoints;
  std::map<uint64_t, std::weak_ptr<StatefulSocket>> wsLive;  // stateful connections by id
  // An open stateful connection (none once it ended).
  std::shared_ptr<StatefulSocket> LiveSocket(uint64_t connection) {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = wsLive.find(connection);
    return it == wsLive.end() ? nullptr : it->second.lock();
  }
  uint64_t wsNextConnection = 0;
  std::vector<ServerFault> faults;                     // one-shot, removed as they fire
  boost::json::object loginValues;                     // login.json of the root: values the login hands out
  std::map<std::string, std::string> clientOfSession;  // player token -> client id
  std::set<std::string> agreedClients;                 // clients that agreed to the terms
  std::map<std::string, std::string> playerOfClient;   // client id -> the player it logs in as
  std::set<std::string> handedOverClients;             // clients whose account went to another device
  std::shared_ptr<PlayerKeep> keep;                    // the players' store of `options.storeDir`, if any
  std::function<void(const std::string& playerCode)> answered;
  // Writes what the server knows of `clientId` to the store (a no-op without one).
  void KeepClientLocked(const std::string& clientId);

 private:
  std::string RotateLocked(SessionState& s, const std::string& reqId, std::string next = "");
  void RecordLocked(RecordedRequest& rec);
  std::vector<uint8_t> Envelope(const std::string& response, boost::json::object info, const std::string& setInfo, int keyByte,
                                const std::string& personalKey, int64_t time);
  HttpReply Scripted(const ScriptedResponse& s, bool fixed, const Decision& d, int64_t time);
  HttpReply HandlePost(HttpExchange& req, const std::string& path);
  HttpReply HandleGet(const HttpExchange& req, const std::string& path);
  // Applies the first fault that matches `path` to `reply` (and drops the fault).
  void ApplyFault(const std::string& path, HttpReply& reply);
  void UndoRotation(const Decision& d);
  // Keeps the answer of a request that was carried out (when `keep`), and ends its mark: the
  // copies waiting on it go on.
  void FinishRequest(const Decision& d, const std::string& reqId, const ApiAnswer* keep);
  // For a copy that came while its first attempt ran: waits until that one ends, then takes its
  // kept answer, or (none kept) marks itself as the one that runs. False when the server stops.
  bool AwaitFirstAttempt(Decision& d, const std::string& reqId);
  void NoteBodyError(uint64_t sequence, std::string error);
  void AdoptToken(const Decision& d, std::string token);
  void InstallBuiltInHandlers();
};

}  // namespace Ludra::testserver::detail
