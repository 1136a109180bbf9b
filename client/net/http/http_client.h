#pragma once
// The HTTP client under the request queue: HTTPS only, on the client's shared transfer worker
// (client/net/transfer), which holds the trust settings. A request to a plain http:// address
// fails at once as a transport error, logged. Events (progress, streamed fragments,
// completion) are queued under a lock and delivered on the main thread by Update.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Ludra {

enum class HttpClientState : int32_t {
  Initial = 0,
  Queued = 1,
  Processing = 2,
  Finished = 3,
  Error = 4,
  Aborted = 5,
  ConnectionTimedOut = 6,
  TimedOut = 7
};

struct HttpClientResponse {
  int32_t StatusCode = 0;
  std::vector<std::pair<std::string, std::string>> Headers;
  std::vector<uint8_t> Data;  // empty for a streamed response (the fragments carried it)
  // 2xx and 304.
  bool IsSuccess() const { return (StatusCode >= 200 && StatusCode < 300) || StatusCode == 304; }
};

class HttpClientRequest : public std::enable_shared_from_this<HttpClientRequest> {
 public:
  using FinishedFn = std::function<void(HttpClientRequest&, std::shared_ptr<HttpClientResponse>)>;
  using ProgressFn = std::function<void(HttpClientRequest&, int64_t downloaded, int64_t length)>;
  using FragmentFn = std::function<void(HttpClientRequest&, std::vector<uint8_t>)>;

  HttpClientRequest(std::string uri, bool post, FinishedFn finished, ProgressFn progress)
      : uri_(std::move(uri)), post_(post), finished_(std::move(finished)), progress_(std::move(progress)) {}

  const std::string& Uri() const { return uri_; }
  bool IsPost() const { return post_; }
  void AddHeader(std::string name, std::string value) { headers_.emplace_back(std::move(name), std::move(value)); }
  const std::vector<std::pair<std::string, std::string>>& Headers() const { return headers_; }
  void SetRawBody(std::vector<uint8_t> body) { body_ = std::move(body); }
  void SetFormField(const std::string& name, const std::string& value);
  const std::vector<uint8_t>& Body() const { return body_; }
  void SetConnectTimeout(double s) { connectTimeout_ = s; }
  double ConnectTimeout() const { return connectTimeout_; }
  void SetKeepAlive(bool v) { keepAlive_ = v; }
  bool KeepAlive() const { return keepAlive_; }
  // Streaming hands each received piece to the fragment callback instead of collecting it.
  void SetStreamFragments(FragmentFn fn) { fragment_ = std::move(fn); }
  bool IsStreaming() const { return static_cast<bool>(fragment_); }

  HttpClientState State() const { return static_cast<HttpClientState>(state_.load()); }
  void SetState(HttpClientState s) { state_.store(static_cast<int32_t>(s)); }
  // Why a failed request failed (the transport's own words); empty otherwise.
  std::string ErrorText() const;

  void Send();
  // Marks the request aborted at once (when it is still at most processing) and drops its
  // connection on the worker.
  void Abort();

 private:
  friend class HttpClient;
  std::string uri_;
  bool post_;
  FinishedFn finished_;
  ProgressFn progress_;
  FragmentFn fragment_;
  std::vector<std::pair<std::string, std::string>> headers_;
  std::vector<uint8_t> body_;
  double connectTimeout_ = 20;
  bool keepAlive_ = true;
  std::atomic<int32_t> state_{0};
  std::atomic<uint64_t> transferId_{0};
  mutable std::mutex errorMutex_;
  std::string errorText_;
  void SetErrorText(std::string t);
};

class HttpClient {
 public:
  static HttpClient& Instance();
  // Delivers queued events on the calling (main) thread.
  void Update();
  // An extra PEM file of CA certificates trusted beside the system's store; empty: none. The
  // one setting of the shared transfer worker, for the asset downloader as well.
  static void SetExtraCaFile(std::string path);
  static std::string ExtraCaFile();
  // Requests sent but not yet delivered.
  size_t PendingCount() const;

  struct Impl;

 private:
  HttpClient();
  ~HttpClient();
  std::shared_ptr<Impl> impl_;
  friend class HttpClientRequest;
};

}  // namespace Ludra
