#pragma once
// The loopback game server: real HTTPS and wss on 127.0.0.1 with a certificate made for the
// run, speaking the game's envelope. It implements the session start for real, answers other
// paths from a script, serves files under a document root and records every request.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ludra::testserver {

struct RecordedRequest {
  std::string method, path;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string json;                            // the decrypted body
  bool usedFixedKey = false;
  std::string headerError;                     // empty when every header check passed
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
  int keyByte = -1;  // -1: the key the request used
  int status = 200;
  std::vector<uint8_t> raw;
};

struct WebSocketRecord {
  std::string path;
  std::map<std::string, std::string> headers;
  std::vector<std::vector<uint8_t>> received;  // binary frames from the client, as they came
};

// What a wss end point does once a client connected.
struct WebSocketAction {
  enum class Kind { Binary, Text, Malformed, Close, Abort } kind = Kind::Binary;
  std::vector<uint8_t> data;
  std::string text;
};

struct ServerOptions {
  uint16_t port = 0;            // 0: a free port
  std::string certDir;          // where ca.pem goes; empty: a fresh temporary folder
  std::string root;             // document root of GET requests; empty: none
  std::string certHost = "localhost";  // the name the certificate is made for
  std::string defaultSecureKey;        // empty: the client's built-in default
};

class LoopbackServer {
 public:
  explicit LoopbackServer(ServerOptions options = {});
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  void Start();
  void Stop();
  uint16_t Port() const;
  std::string BaseUrl() const;  // https://localhost:<port>
  std::string CaFile() const;   // PEM of the run's CA

  // Answers the next request to `path` (FIFO per path); without a script, paths other than the
  // built-in ones get an envelope with an empty response.
  void Script(const std::string& path, ScriptedResponse response);
  std::vector<RecordedRequest> Requests() const;
  size_t RequestCount() const;
  void ClearRequests();

  // The session the login made.
  std::string PlayerToken() const;
  std::string PersonalKey() const;
  std::string ParameterSalt() const;
  std::string PlayerCode() const;
  std::string CurrentOnetimeToken() const;
  // Sets a session directly (as if a login had happened).
  void SetSession(std::string playerToken, std::string personalKey, std::string salt, std::string playerCode);
  void SetManageCheckHost(std::string host);

  // Web sockets: what a connection to `path` is sent after it opened.
  void ScriptWebSocket(const std::string& path, std::vector<WebSocketAction> actions);
  std::vector<WebSocketRecord> WebSockets() const;
  // Frames the client sent so far on every connection to `path`.
  size_t WebSocketFramesReceived(const std::string& path) const;

  // Scrambles a payload as co-op peers do (running XOR, seed byte appended).
  static std::vector<uint8_t> Scramble(const std::vector<uint8_t>& plain, uint8_t seed);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace Ludra::testserver
