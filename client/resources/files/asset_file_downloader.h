#pragma once
// Fetches one file over HTTPS into a temporary file and hands the temporary path to its caller,
// who moves it into place. The client's shared transfer worker (client/net/transfer) runs the
// transfer, HTTPS only, with its trust settings; an http:// address fails as a client error,
// logged. Each received block is queued to a writer thread, so the main thread never touches
// the file. A download that
// receives nothing for `NonCommunicationTimeoutSec` is aborted and tried again, resuming from
// the bytes already written when the server honours a range request.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/steps.h"

namespace Zel::ResourceControl {

// The last block answer of a transfer.
struct DownloadResponse {
  int32_t statusCode = 0;
  int64_t contentLength = -1;  // -1: the server sent none
  int64_t totalRead = 0;
  std::string error;  // a transport failure, empty when none
};

class DownloadError {
 public:
  explicit DownloadError(std::string m) : message_(std::move(m)) {}
  const std::string& Message() const { return message_; }

 private:
  std::string message_;
};

class DownloadFileWriter {
 public:
  static constexpr int THREAD_WAIT = 50;
  static constexpr int THREAD_WAIT_COUT = 2;
  DownloadFileWriter(std::string writePath, bool append) : writePath(std::move(writePath)), append_(append) {}
  void AddWrite(std::vector<uint8_t> bytes);
  void LastOrderWrite();
  void WriteCancel();
  // Ends the writer keeping what was written (for a later resume).
  void WriteStop();
  // Drops what the file holds before the next block (the server sent the whole file anew).
  void RestartFromEmpty();
  void Dispose();
  void WorkerProcess();
  bool IsFinished() const { return isFinished.load(); }
  bool IsError() const;
  std::optional<DownloadError> Error() const;

  const std::string writePath;

 private:
  mutable std::mutex lockObject;
  std::condition_variable wake_;
  std::deque<std::vector<uint8_t>> byteQue;
  bool isLastOrderWrite = false;
  bool isCancelWrite = false;
  bool isStopWrite = false;
  bool restart_ = false;
  std::optional<DownloadError> error_;
  std::atomic<bool> isFinished{false};
  bool append_ = false;
};

class AssetFileDownloader : public std::enable_shared_from_this<AssetFileDownloader> {
 public:
  using DownloadCallback = std::function<void(const std::string& downloadedTmpFilePath, AssetFileDownloader& instance)>;
  using ProgressCallback = std::function<void(const DownloadResponse& response, int64_t downloaded, int64_t length)>;

  AssetFileDownloader();
  virtual ~AssetFileDownloader();

  // An extra PEM file of certificate authorities trusted beside the system's; empty: none. The
  // shared transfer worker's one setting (the same as HttpClient::SetExtraCaFile).
  static void SetCaBundlePath(std::string path);
  static std::string CaBundlePath();

  void InitializeForDownload();
  // Runs the download (with its retries) to its end; `downloadCallback` is called once.
  engine::Steps DownloadTask(std::string requestUri, DownloadCallback downloadCallback, ProgressCallback progressCallback);
  engine::Steps DownloadTaskChild(std::string requestUri, DownloadCallback downloadCallback,
                                  ProgressCallback progressCallback);
  virtual bool ContinueRetryDueToNonCommunicationTimeout(const std::string& requestUri, int32_t currentloopCount);
  void Abort();

  const std::optional<DownloadResponse>& LastResponse() const { return lastResponse; }
  bool IsError() const { return IsWriteError() || IsNonCommunicationTimeoutError() || IsClientError(); }
  bool IsWriteError() const { return WriteError.has_value(); }
  bool IsNonCommunicationTimeoutError() const { return NonCommunicationTimeoutError.has_value(); }
  bool IsClientError() const { return ClientError.has_value(); }

  std::optional<DownloadError> WriteError;
  std::optional<DownloadError> NonCommunicationTimeoutError;
  std::optional<DownloadError> ClientError;
  float NonCommunicationTimeoutSec = 10;
  int32_t NonCommunicationTimeoutAutoRetry = 2;
  std::vector<std::pair<std::string, std::string>> customHeaders;

  struct Transfer;

 private:
  std::optional<DownloadResponse> lastResponse;
  std::shared_ptr<Transfer> current_;
  std::string resumePath_;  // the temporary file kept by a silent attempt
};

// The text name of an HTTP status ("NotFound"), or its number when it has none.
std::string HttpStatusName(int32_t code);

}  // namespace Zel::ResourceControl
