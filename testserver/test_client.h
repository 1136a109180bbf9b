#pragma once
// A protocol client of our own for testing the loopback server from outside: one TLS
// connection per object (verified against the run's CA), raw or framed HTTP exchanges, the
// game's request framing and envelope decoding, and the bounded load run of the server tests
// and benchmarks. Blocking, one object per thread.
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

struct RawResponse {
  int status = 0;
  std::map<std::string, std::string> headers;  // names in lower case
  std::vector<uint8_t> body;
};

class TlsTestClient {
 public:
  // Connects to 127.0.0.1:port and completes the handshake for "localhost"; throws on failure.
  TlsTestClient(uint16_t port, const std::string& caFile, double timeoutSeconds = 10);
  ~TlsTestClient();
  TlsTestClient(const TlsTestClient&) = delete;
  TlsTestClient& operator=(const TlsTestClient&) = delete;

  // Writes bytes as they stand (a request head, part of a body, ...); false once the peer is gone.
  bool Send(const std::string& bytes);
  bool Send(const std::vector<uint8_t>& bytes);
  // Reads one response (an interim 100 included); none when the peer closed or time ran out.
  std::optional<RawResponse> Read();
  // One request with a Content-Length body, then its response.
  std::optional<RawResponse> Exchange(const std::string& method, const std::string& target,
                                      const std::map<std::string, std::string>& headers, const std::vector<uint8_t>& body);
  // Whether the server ended the connection within `seconds` (reading until it does).
  bool ClosedByPeerWithin(double seconds);
  void Close();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

struct ClientSession {
  std::string playerToken, personalKey, salt, playerCode, onetimeToken;
};

struct DecodedEnvelope {
  int keyByte = -1;
  boost::json::value response;
  boost::json::object info;
  boost::json::value setInfo;
  int64_t Status() const;
  int64_t Code() const;
  int64_t Time() const;  // -1 when absent
  std::string OnetimeToken() const;
};

// The body and headers of an API request, as the client frames them: IV + ciphertext of the
// JSON under `key`, and with a session the four session headers (`reqId` as "Http-Req-Id").
struct FramedRequest {
  std::vector<uint8_t> body;
  std::map<std::string, std::string> headers;
};
FramedRequest FrameRequest(const std::string& json, const std::string& key, const ClientSession* session,
                           const std::string& reqId);
// Session headers for a body framed by hand.
void AddSessionHeaders(FramedRequest& request, const ClientSession& session, const std::string& reqId);
// Byte 0 chooses the key (0: fixed, else personal); none when it does not decipher or parse.
std::optional<DecodedEnvelope> DecodeEnvelope(const std::vector<uint8_t>& body, const std::string& fixedKey,
                                              const std::string& personalKey);
// A login over `client`: the new session, or none.
std::optional<ClientSession> Login(TlsTestClient& client, const std::string& fixedKey);

// The load run: `workers` threads, each with a session of its own made by a login, send
// session requests to the echo end point (`InstallLoadEcho`), keeping each connection alive
// for `requestsPerConnection` requests; before every `cutEvery`-th connection a worker opens
// another one and cuts it in the middle of a request body. Every answer is checked.
struct LoadOptions {
  uint16_t port = 0;
  std::string caFile, fixedKey;
  int workers = 16;
  size_t requests = 50000;  // complete requests over all workers (logins not counted)
  size_t requestsPerConnection = 50;
  size_t cutEvery = 10;                       // 0: none cut
  double timeLimitSeconds = 300;              // a worker stops when it is over
  std::function<void(size_t done)> progress;  // called by worker 0 now and then
};
struct LoadResult {
  size_t answered = 0, correct = 0, cut = 0, connections = 0;
  double seconds = 0;
  bool timedOut = false;
  std::vector<std::string> failures;  // the first few
};
void InstallLoadEcho(class LoopbackServer& server);
LoadResult RunLoad(const LoadOptions& options);

// Resident and peak memory of this process, in bytes (from /proc/self/status).
size_t ResidentBytes();
size_t PeakResidentBytes();

}  // namespace Ludra::testserver
