#pragma once
// The client's one HTTPS transfer layer: a libcurl multi handle served by one worker thread,
// shared by the request queue (HttpClient) and the asset downloader. The trust settings live
// here and nowhere else: the certificate chain and host name are always verified against the
// system's CA store plus an optional extra CA file, nothing older than TLS 1.2 is offered, and
// only https is spoken (a plain http:// address, or a redirect to one, is refused), so a player
// token or a signed body never crosses the network in the clear.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ludra {

struct HttpTransferOptions {
  std::string url;
  bool post = false;
  std::vector<uint8_t> body;         // the body of a post
  std::vector<std::string> headers;  // "Name: value" lines; "Name;" sends the header empty
  double connectTimeoutSec = 20;
  // Once the connection stands (made or reused), the longest time without a byte received or
  // sent; 0: no limit. Ends the transfer with `readWriteTimedOut`.
  double readWriteTimeoutSec = 0;
  bool keepAlive = true;
  bool followRedirects = false;  // to https addresses only, at most 5
};

struct HttpTransferResult {
  bool ok = false;                 // the transport ran to its end (any HTTP status)
  int32_t status = 0;              // the last HTTP status received
  bool aborted = false;            // by Abort or by a callback
  bool refused = false;            // not an https address
  bool connectTimedOut = false;    // timed out before the secure connection stood
  bool readWriteTimedOut = false;  // silent for longer than the read and write time-out
  std::string error;               // the transport's own words when not ok
};

// Every callback runs on the worker thread, never two at once.
struct HttpTransferCallbacks {
  // Each header line as received (with its line break), with the status and content length known
  // so far (-1: none).
  std::function<void(const std::string& line, int32_t status, int64_t contentLength)> onHeader;
  // A piece of the body; false aborts the transfer.
  std::function<bool(const char* data, size_t size)> onBody;
  // Bytes received and expected (0: not known); false aborts the transfer.
  std::function<bool(int64_t received, int64_t expected)> onProgress;
  // Exactly once, at the end of every transfer that was started.
  std::function<void(const HttpTransferResult&)> onDone;
};

class HttpTransferWorker {
 public:
  using Id = uint64_t;
  static HttpTransferWorker& Instance();

  // Queues a transfer; returns at once. A refused address ends at once on the worker thread.
  Id Start(HttpTransferOptions options, HttpTransferCallbacks callbacks);
  // Drops a transfer; its onDone follows with `aborted`. Unknown or ended ids are ignored.
  void Abort(Id id);
  // Makes the worker look at its transfers now (after a flag a callback reads has changed).
  void Wake();

  // True for an https:// address (the scheme in any case).
  static bool IsSecureUrl(const std::string& url);
  // The address without its query and fragment, for logs.
  static std::string LoggableUrl(const std::string& url);
  // An extra PEM file of CA certificates trusted beside the system's store; empty: none.
  static void SetExtraCaFile(std::string path);
  static std::string ExtraCaFile();
  // Transfers started and not yet ended.
  size_t ActiveCount() const;

  struct Impl;

 private:
  HttpTransferWorker();
  ~HttpTransferWorker();
  std::unique_ptr<Impl> impl_;
};

}  // namespace Ludra
