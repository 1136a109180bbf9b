/*
 * Declares a request that adds time-outs, retries and optional streaming to a temporary file to
 * HttpClientRequest, and the response handed to its callback. A caller gets a request from Create,
 * sets headers, fields and limits, then sends it; the settings are read at Send, so later changes
 * to headers or streaming miss the running transfer. Completion has two levels: the client state
 * ends with the transfer, isFinishRequest only after a file write that may follow. Fields touched
 * by the write-back job are atomic or guarded by writeBackMutex.
 */
#pragma once
// One request of the HTTP client with this layer's own time-outs, state and callbacks, and
// its response. Every callback runs on the main thread. Time-outs are measured on the
// engine's monotonic clock.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "client/net/http/http_client.h"
#include "engine/hook.h"

namespace Ludra {

enum class ZelHttpMethods : int32_t { Get = 0, Head = 1, Post = 2, Put = 3, Delete = 4, Patch = 5 };

// Values 4 to 7 match HttpClientState, which lets GetError return a client state by a plain cast.
// StorageOverflow lies outside that range and can't collide with one.
enum class Zel_HttpRequestState : int32_t {
  None = 0,
  Error = 4,
  Aborted = 5,
  ConnectionTimedOut = 6,
  TimedOut = 7,
  StorageOverflow = 800,
  HttpError = 999
};

// Wraps the client's response, which may be null when the transfer brought none. The accessors
// then fall back to no data, no headers and no success.
class Zel_HttpResponse {
 public:
  Zel_HttpResponse(std::shared_ptr<HttpClientResponse> response, std::string temporaryFile)
      : response_(std::move(response)), temporaryFile_(std::move(temporaryFile)) {}
  // The body, or nothing without a response.
  const std::vector<uint8_t>* GetRawData() const { return response_ ? &response_->Data : nullptr; }
  // The fallback here is 500, while Zel_HttpRequest::GetHttpStatus gives 404 for the same case.
  int32_t GetStatusCode() const { return response_ ? response_->StatusCode : 500; }
  std::vector<std::pair<std::string, std::string>> GetHeaders() const {
    return response_ ? response_->Headers : std::vector<std::pair<std::string, std::string>>{};
  }
  bool IsSuccess() const { return response_ && response_->IsSuccess(); }
  bool IsResponseNull() const { return !response_; }
  const std::string& TemporaryFile() const { return temporaryFile_; }

 private:
  std::shared_ptr<HttpClientResponse> response_;
  std::string temporaryFile_;
};

class Zel_HttpRequest : public std::enable_shared_from_this<Zel_HttpRequest> {
 public:
  using FinishedFn = std::function<void(std::shared_ptr<Zel_HttpRequest>, std::shared_ptr<Zel_HttpResponse>)>;
  using ProgressFn = std::function<void(std::shared_ptr<Zel_HttpRequest>, int64_t downloaded, int64_t length)>;

  static constexpr double MAX_REQUEST_TIMEOUT = 3600;
  // 10 * 1024 * 1024 bytes, or 10 MiB.
  static constexpr uint64_t DiskFreeThreshold = 10485760;  // kept free on the device
  // Bytes downloaded by every request of the process.
  static uint64_t DownloadSize();
  // Free bytes of the folder's device (injectable for tests).
  static engine::Hook<uint64_t(const std::string&)>& FreeStorageBytes();
  // True when writing `size` bytes would leave less than the reserve free.
  static bool IsStorageShort(uint64_t freeBytes, uint64_t size) {
    // The first test protects the unsigned subtraction, which would wrap to a huge number below
    // the reserve. With 10485760 + 1000 bytes free and a size of 200000, 1000 < 200000 makes it
    // short; an exact fit is not short.
    return freeBytes < DiskFreeThreshold || freeBytes - DiskFreeThreshold < size;
  }

  // Only GET and POST can be created; other methods throw std::invalid_argument.
  static std::shared_ptr<Zel_HttpRequest> Create(std::string uri, ZelHttpMethods method, FinishedFn finished,
                                                 ProgressFn progress);

  void AddHeader(const std::string& name, const std::string& value);
  void AddField(const std::string& name, const std::string& value);
  // Replaces the raw body as a whole, whereas the overload with a name adds one form field to the
  // list.
  void AddField(std::vector<uint8_t> rawBody);
  void SetKeepAlive(bool v);
  void SetAutoRetry(bool v) { IsAutoRetry = v; }
  // Has to be called before Send, which picks the file name and installs the fragment callback.
  void SetUseTemporaryFile(bool v) { isUseTemporaryFile = v; }
  double ConnectTimeout() const { return connectTimeout; }
  void SetConnectTimeout(double s) { connectTimeout = s; }
  double RequestTimeout() const { return requestTimeout; }
  void SetRequestTimeout(double s) { requestTimeout = s; }
  double ResponseTimeout() const { return responseTimeout; }
  void SetResponseTimeout(double s) { responseTimeout = s; }

  void Send();
  bool Abort();
  bool IsStarted() const { return isStartRequest; }
  // Stays true during the write-back, when HasFinished may already be true, so this is the one
  // that tells whether the file is complete.
  bool IsProcessing() const { return isStartRequest && !isFinishRequest; }
  bool HasFinished() const { return static_cast<int32_t>(request->State()) > 2; }
  bool HasError() const;
  // Remembers a time-out once seen; a request that was not started can't time out. The limit
  // itself still passes: with 60, an elapsed time of exactly 60 is in time.
  bool IsRequestTimeout();
  int32_t GetError() const;
  int32_t GetHttpStatus() const;
  std::string GetException() const { return request ? request->ErrorText() : ""; }
  std::string DumpHeaders() const;
  bool Retry();
  // Deletes the temporary file, ignoring failures such as a file that was never written. Nothing
  // in this class calls it on destruction, so a finished download stays on disk.
  void CleanUp();
  void DoFinishedDelegate();
  void DoProgressDelegate();
  void DoFinishSave();
  void SetRequestTimeouted();
  void ResetStartTime();

  ZelHttpMethods Method() const { return method; }
  const std::string& RequestUri() const { return uri; }
  const std::shared_ptr<Zel_HttpResponse>& Response() const { return response; }
  HttpClientState ClientState() const { return request->State(); }
  bool IsNeedChangeAttibute() const { return isNeedChangeAttibute.load(); }
  bool IsWriteBackThreadWorking() const { return isWriteBackThreadWorking.load(); }
  bool IsWriteBackError() const { return isWriteBackError.load(); }
  bool IsStorageOverflow() const { return isStorageOverflow.load(); }

  int32_t RetryCounter = 0;
  bool IsAutoRetry = true;

 private:
  Zel_HttpRequest(std::string uri, ZelHttpMethods method, FinishedFn finished, ProgressFn progress);
  void CreateClientRequest();
  void OnClientFinished(std::shared_ptr<HttpClientResponse> response);
  void OnClientFragment(std::vector<uint8_t> data);
  void StartWriteBack();
  void MarkFinished() { isFinishRequest = true; }
  static double Now();

  std::shared_ptr<HttpClientRequest> request;
  ZelHttpMethods method;
  FinishedFn finishedCallback;
  ProgressFn progressCallback;
  std::shared_ptr<Zel_HttpResponse> response;
  std::vector<std::pair<std::string, std::string>> headers;
  std::vector<uint8_t> body;
  std::vector<std::pair<std::string, std::string>> fields;
  bool keepAlive = true;
  // Atomic because the write-back job sets it from a pool thread.
  std::atomic<bool> isFinishRequest{false};
  bool isStartRequest = false;
  // Last values reported by progress events, kept for DoProgressDelegate. downloadedSize below is
  // separate: it sums the streamed fragments for the storage check.
  int64_t downloadedBytes = 0, lengthBytes = 0;
  bool isUseTemporaryFile = false;
  // Start of the current time-out window on the engine clock, moved forward by ResetStartTime.
  double startTime = 0;
  double connectTimeout = 20;
  double requestTimeout = 60;
  double responseTimeout = 10;
  bool isRequestTimeouted = false;
  std::string uri;
  std::mutex writeBackMutex;
  // Streamed pieces in order of arrival. The whole body waits here in memory until the transfer
  // has ended well, then goes to disk in one job.
  std::vector<std::vector<uint8_t>> WriteBackBuffer;
  std::atomic<bool> isWriteBackThreadWorking{false}, isWriteBackError{false}, isNeedChangeAttibute{false};
  uint64_t downloadedSize = 0;
  std::atomic<bool> isStorageOverflow{false};
  // Empty unless the request streams; set by Send and passed on to the response.
  std::string temporaryFile;
  friend class Zel_NetworkManager;
};

}  // namespace Ludra
