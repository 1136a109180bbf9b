#pragma once
// Fetches one file over HTTPS into a temporary file and hands the temporary path to its caller,
// who moves it into place. The client's shared transfer worker (client/net/transfer) runs the
// transfer, HTTPS only, with its trust settings; an http:// address fails as a client error,
// logged. Each received block is queued to a writer thread, so the main thread never touches
// the file. A download that
// receives nothing for `NonCommunicationTimeoutSec` is aborted and tried again, resuming from
// the bytes already written when the server honours a range request.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "client/resources/manager/download_place.h"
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
  // `errorNumber`: the system's error number of a failed file operation (0 when there is none).
  explicit DownloadError(std::string m, int errorNumber = 0) : message_(std::move(m)), errorNumber_(errorNumber) {}
  const std::string& Message() const { return message_; }
  int ErrorNumber() const { return errorNumber_; }
  // The file system said it has no room left (the device, or the user's quota, is full).
  bool IsNoSpace() const;

 private:
  std::string message_;
  int errorNumber_ = 0;
};

// Writes one attempt's blocks to its file on the process's worker pool (Zel::Common::ThreadPool,
// a few threads joined when the process ends) rather than on a thread of its own: the writer
// holds a pool thread only while blocks or an order wait, so any number of downloads share the
// pool's threads, and a writer's blocks are written in order, by one pool thread at a time.
// Blocks are handed to the pool in batches of `WRITE_BATCH_BYTES` (and whatever is queued when
// an order comes): a pool thread woken for every block of a small file cost more than its
// writes, so a file of up to a batch is created, written and closed in one hand-over, and a
// download never holds more than about a batch in memory.
class DownloadFileWriter : public std::enable_shared_from_this<DownloadFileWriter> {
 public:
  static constexpr int THREAD_WAIT = 50;
  static constexpr int THREAD_WAIT_COUT = 2;
  static constexpr size_t WRITE_BATCH_BYTES = 256 * 1024;
  DownloadFileWriter(std::string writePath, bool append) : writePath(std::move(writePath)), append_(append) {}
  ~DownloadFileWriter();
  // From here on the writer may run; the file is created (or, appending, opened) on a pool
  // thread with the first batch or order. Blocks may be added before.
  void Start();
  void AddWrite(std::vector<uint8_t> bytes);
  void LastOrderWrite();
  // The same order, carried out on the calling thread when no pool thread has the writer (the
  // transfer worker at a transfer's end: what is left of a file is at most a batch, and a pool
  // thread woken for it made the file wait for a core once more); otherwise left to the pool.
  void LastOrderWriteHere();
  void WriteCancel();
  // Ends the writer keeping what was written (for a later resume).
  void WriteStop();
  // Drops what the file holds before the next block (the server sent the whole file anew).
  void RestartFromEmpty();
  void Dispose();
  // What a pool thread runs: writes what is queued, carries out an order, and returns once
  // nothing is left (the next block or order queues it again).
  void WorkerProcess();
  bool IsFinished() const { return isFinished.load(); }
  bool IsError() const;
  std::optional<DownloadError> Error() const;

  const std::string writePath;

 private:
  void Schedule();  // under lockObject
  void Finish(std::optional<DownloadError> failure, bool stopped);

  mutable std::mutex lockObject;
  std::deque<std::vector<uint8_t>> byteQue;
  size_t queuedBytes_ = 0;  // in byteQue
  bool IsLastOrderWrite = false;
  bool IsCancelWrite = false;
  bool isStopWrite = false;
  bool restart_ = false;
  bool started_ = false;
  bool scheduled_ = false;  // a pool thread has this writer queued or in hand
  std::optional<DownloadError> error_;
  std::atomic<bool> isFinished{false};
  bool append_ = false;
  std::FILE* file_ = nullptr;  // pool threads only, one at a time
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
  engine::Steps DownloadTaskChild(std::string requestUri, DownloadCallback downloadCallback, ProgressCallback progressCallback);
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
  // The HTTP client's own time-outs (real time, on the transfer worker): for the secure
  // connection to stand, and, once it stands, for a byte to move either way (0: none). A
  // transfer that runs out of either ends as a time-out error: a client error whose last
  // response has the status 408. AssetDownloadClient sets both from the time-out errors seen.
  double ConnectTimeoutSec = 30;
  double ReadWriteTimeoutSec = 0;
  std::vector<std::pair<std::string, std::string>> customHeaders;
  // Where the file is written while it downloads; empty: the engine's temporary cache folder,
  // else the system's. A caller that moves the file into place names the destination's folder,
  // so that the move is a rename within one file system (a temporary folder on another one
  // cannot be renamed from).
  std::string temporaryFolder;
  // The place among its kind's downloads this download's entry holds or waits for; null: none is
  // counted. Not held, the transfer is prepared and waits in the place's line until a place is
  // free or a finished transfer of the kind passes its own on and starts it on the transfer
  // worker. A transfer that ends complete, its file written and closed there, passes its place on
  // to the next in line in the same way (download_place.h).
  std::shared_ptr<DownloadPlace> downloadPlace;

  struct Transfer;

 private:
  std::optional<DownloadResponse> lastResponse;
  std::shared_ptr<Transfer> current_;
  std::string resumePath_;  // the temporary file kept by a silent attempt
};

// The download client of the resource downloads: its time-outs follow the time-out errors
// (status 408) that earlier attempts of the same file met, so a slow link gets longer to answer.
class AssetDownloadClient : public AssetFileDownloader {
 public:
  // The durations, in milliseconds; settings so that tests can shorten them.
  struct TimeoutSettings {
    int64_t connectTimeoutMs = 10000;
    int64_t readWriteTimeoutMs = 30000;      // with no earlier time-out error
    int64_t readWriteTimeoutStepMs = 10000;  // added for each earlier time-out error
    int64_t readWriteTimeoutMaxMs = 90000;
  };
  static TimeoutSettings& Timeouts();
  static int64_t ConnectTimeoutMs();
  static int64_t ReadWriteTimeoutMs(int32_t timeoutErrorCount);

  explicit AssetDownloadClient(int32_t timeoutErrorCount);
  int32_t TimeoutErrorCount() const { return timeoutErrorCount_; }

 private:
  int32_t timeoutErrorCount_;
};

// The text name of an HTTP status ("NotFound"), or its number when it has none.
std::string HttpStatusName(int32_t code);

}  // namespace Zel::ResourceControl
