#pragma once
// The request queues: a foreground queue that runs one request at a time and a background list
// that runs a bounded number at once, both drained by step sequences on the main thread.
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "client/core/app/zel_singleton.h"
#include "client/net/http/zel_http_request.h"
#include "engine/steps.h"

namespace Ludra {

class Zel_NetworkManager : public Zel::Common::Zel_SingletonBehaviour<Zel_NetworkManager> {
 public:
  std::shared_ptr<Zel_HttpRequest> CreateRequest(const std::string& uri, Zel_HttpRequest::FinishedFn finished,
                                                 Zel_HttpRequest::ProgressFn progress = nullptr);
  std::shared_ptr<Zel_HttpRequest> CreatePostRequest(const std::string& uri, Zel_HttpRequest::FinishedFn finished,
                                                     Zel_HttpRequest::ProgressFn progress = nullptr);
  bool Send(const std::shared_ptr<Zel_HttpRequest>& request);
  bool SendBackground(const std::shared_ptr<Zel_HttpRequest>& request);
  void AbortAllProcess();
  void AbortAllBackgroundProcess();

  int32_t MaxBackgroundThreadsCount() const { return maxBackgroundThreadsCount; }
  void SetMaxBackgroundThreadsCount(int32_t v) { maxBackgroundThreadsCount = (v >= 1 && v <= 5) ? v : 5; }
  const std::string& TemporaryPath() const { return temporaryPath; }
  void SetTemporaryPath(std::string p) { temporaryPath = std::move(p); }
  bool SslValue() const { return sslValue; }
  void SetSslValue(bool v) { sslValue = v; }
  double ConnectTimeout() const { return connectTimeout; }
  void SetConnectTimeout(double v) { connectTimeout = v; }
  double RequestTimeout() const { return requestTimeout; }
  void SetRequestTimeout(double v) { requestTimeout = v; }
  static uint64_t DownloadSize() { return Zel_HttpRequest::DownloadSize(); }
  size_t QueuedCount() const;
  // The requests taken by Send and SendBackground so far, in every manager: a count that only
  // grows, so that a request that starts and ends between two looks is counted too.
  static int64_t SentCount() { return sentCount.load(); }

  void Update() override;

 protected:
  void OnInitialize() override;
  void OnFinalize() override;

 private:
  void PrepareTimeouts(Zel_HttpRequest& r) const;
  static void CheckResponseTimeout(Zel_HttpRequest& r);
  engine::Steps ForegroundDrain();
  engine::Steps BackgroundDrain();

  int32_t maxBackgroundThreadsCount = 1;
  int32_t backgroundProcessingCount = 0;
  bool processing = false, backgroundProcessing = false;
  std::deque<std::shared_ptr<Zel_HttpRequest>> requestQueue;
  std::vector<std::shared_ptr<Zel_HttpRequest>> backgroundQueue;
  std::string temporaryPath;
  bool sslValue = false;
  double connectTimeout = 10, requestTimeout = 60;
  mutable std::recursive_mutex foregroundLock, backgroundLock;  // callbacks may queue again
  static inline std::atomic<int64_t> sentCount{0};
};

}  // namespace Ludra
