#include "client/resources/files/asset_file_downloader.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>

#include "client/core/util/thread_pool.h"
#include "client/net/transfer/http_transfer_worker.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/time.h"

namespace fs = std::filesystem;

namespace Zel::ResourceControl {

// --- status names ---------------------------------------------------------------------------

std::string HttpStatusName(int32_t code) {
  static const std::map<int32_t, const char*> names = {{100, "Continue"},
                                                       {200, "OK"},
                                                       {201, "Created"},
                                                       {202, "Accepted"},
                                                       {204, "NoContent"},
                                                       {206, "PartialContent"},
                                                       {300, "MultipleChoices"},
                                                       {301, "MovedPermanently"},
                                                       {302, "Found"},
                                                       {304, "NotModified"},
                                                       {400, "BadRequest"},
                                                       {401, "Unauthorized"},
                                                       {403, "Forbidden"},
                                                       {404, "NotFound"},
                                                       {405, "MethodNotAllowed"},
                                                       {408, "RequestTimeout"},
                                                       {409, "Conflict"},
                                                       {410, "Gone"},
                                                       {416, "RequestedRangeNotSatisfiable"},
                                                       {429, "TooManyRequests"},
                                                       {500, "InternalServerError"},
                                                       {501, "NotImplemented"},
                                                       {502, "BadGateway"},
                                                       {503, "ServiceUnavailable"},
                                                       {504, "GatewayTimeout"}};
  auto it = names.find(code);
  return it != names.end() ? it->second : std::to_string(code);
}

// --- writer ---------------------------------------------------------------------------------

DownloadFileWriter::~DownloadFileWriter() {
  // Dropped before it ended (its download went with the engine): the part is of no use.
  if (file_) {
    std::fclose(file_);
    std::error_code ec;
    fs::remove(writePath, ec);
  }
}

void DownloadFileWriter::Schedule() {
  if (!started_ || scheduled_ || isFinished.load()) return;
  scheduled_ = true;
  Zel::Common::ThreadPool::QueueUserWorkItem([self = shared_from_this()] { self->WorkerProcess(); });
}

void DownloadFileWriter::Start() {
  std::lock_guard<std::mutex> g(lockObject);
  started_ = true;
  if (queuedBytes_ >= WRITE_BATCH_BYTES || IsLastOrderWrite || IsCancelWrite || isStopWrite || restart_) Schedule();
}
void DownloadFileWriter::AddWrite(std::vector<uint8_t> bytes) {
  std::lock_guard<std::mutex> g(lockObject);
  if (IsCancelWrite || isStopWrite || error_ || bytes.empty()) return;
  queuedBytes_ += bytes.size();
  byteQue.push_back(std::move(bytes));
  if (queuedBytes_ >= WRITE_BATCH_BYTES) Schedule();
}
void DownloadFileWriter::LastOrderWrite() {
  std::lock_guard<std::mutex> g(lockObject);
  IsLastOrderWrite = true;
  Schedule();
}
void DownloadFileWriter::LastOrderWriteHere() {
  {
    std::lock_guard<std::mutex> g(lockObject);
    IsLastOrderWrite = true;
    if (!started_ || scheduled_ || isFinished.load()) return;
    scheduled_ = true;  // no pool thread takes it up meanwhile
  }
  WorkerProcess();
}
void DownloadFileWriter::WriteCancel() {
  std::lock_guard<std::mutex> g(lockObject);
  IsCancelWrite = true;
  Schedule();
}
void DownloadFileWriter::WriteStop() {
  std::lock_guard<std::mutex> g(lockObject);
  isStopWrite = true;
  Schedule();
}
void DownloadFileWriter::RestartFromEmpty() {
  std::lock_guard<std::mutex> g(lockObject);
  restart_ = true;
  byteQue.clear();
  queuedBytes_ = 0;
  Schedule();
}
void DownloadFileWriter::Dispose() {
  std::lock_guard<std::mutex> g(lockObject);
  byteQue.clear();
  queuedBytes_ = 0;
}
bool DownloadFileWriter::IsError() const {
  std::lock_guard<std::mutex> g(lockObject);
  return error_.has_value();
}
std::optional<DownloadError> DownloadFileWriter::Error() const {
  std::lock_guard<std::mutex> g(lockObject);
  return error_;
}

namespace {
// A failed file operation on `path`, with the system's own word on why (a full disk must read as
// one in the log, not as a bare "cannot write").
DownloadError FileFailure(const char* what, const std::string& path) {
  const int e = errno;
  return DownloadError(std::string(what) + " " + path + (e ? std::string(": ") + std::strerror(e) : std::string()), e);
}
}  // namespace

bool DownloadError::IsNoSpace() const {
  return errorNumber_ == ENOSPC
#ifdef EDQUOT
         || errorNumber_ == EDQUOT
#endif
      ;
}

void DownloadFileWriter::Finish(std::optional<DownloadError> failure, bool stopped) {
  if (file_ && std::fclose(file_) != 0 && !failure) failure = FileFailure("cannot write", writePath);
  file_ = nullptr;
  if (failure) {
    std::error_code ec;
    fs::remove(writePath, ec);
  }
  {
    std::lock_guard<std::mutex> g(lockObject);
    if (failure)
      error_ = failure;
    else if (stopped)
      error_ = DownloadError("Stop Write");
    byteQue.clear();
    queuedBytes_ = 0;
  }
  isFinished = true;  // last: whoever sees it set sees the error and a closed file
}

void DownloadFileWriter::WorkerProcess() {
  if (isFinished.load()) return;
  if (!file_) {
    file_ = std::fopen(writePath.c_str(), append_ ? "ab" : "wb");
    if (!file_) return Finish(FileFailure("cannot create", writePath), false);
  }
  for (;;) {
    std::deque<std::vector<uint8_t>> blocks;
    bool last = false, cancel = false, stop = false, restart = false;
    {
      std::lock_guard<std::mutex> g(lockObject);
      restart = restart_;
      restart_ = false;
      blocks.swap(byteQue);
      queuedBytes_ = 0;
      cancel = IsCancelWrite;
      stop = isStopWrite;
      last = IsLastOrderWrite;
      if (blocks.empty() && !restart && !cancel && !stop && !last) {
        scheduled_ = false;  // the next block or order queues this writer again
        return;
      }
    }
    if (cancel) return Finish(DownloadError("Cancel Write"), false);
    if (restart && !(file_ = std::freopen(writePath.c_str(), "wb", file_)))
      return Finish(FileFailure("cannot create", writePath), false);
    for (auto& block : blocks)
      if (std::fwrite(block.data(), 1, block.size(), file_) != block.size())
        return Finish(FileFailure("cannot write", writePath), false);
    // What arrived before the order is in the file; anything queued since is looked at first.
    bool more;
    {
      std::lock_guard<std::mutex> g(lockObject);
      more = !byteQue.empty() || restart_;
    }
    if (more) continue;
    if (stop) return Finish(std::nullopt, true);  // kept for a resume
    if (last) return Finish(std::nullopt, false);
  }
}

// --- transfers on the shared transfer worker -------------------------------------------------

struct AssetFileDownloader::Transfer {
  std::string url;
  std::vector<std::string> headers;
  std::atomic<int64_t> resumeFrom{0};
  std::shared_ptr<DownloadFileWriter> writer;
  std::shared_ptr<DownloadPlace> place;  // null: none counted

  std::mutex lock;
  DownloadResponse response;
  std::optional<std::string> clientError;
  std::atomic<uint64_t> blocks{0};
  std::atomic<bool> finished{false};
  std::atomic<bool> abort{false};
  bool appendAccepted = false;  // worker thread only
};

namespace {

using TransferPtr = std::shared_ptr<AssetFileDownloader::Transfer>;
using Ludra::HttpTransferWorker;

void StartTransfer(const TransferPtr& t, double connectTimeoutSec, double readWriteTimeoutSec) {
  Ludra::HttpTransferOptions o;
  o.url = t->url;
  o.headers = t->headers;
  o.connectTimeoutSec = connectTimeoutSec;
  o.readWriteTimeoutSec = readWriteTimeoutSec;
  o.followRedirects = true;
  if (t->resumeFrom > 0) o.headers.push_back("Range: bytes=" + std::to_string(t->resumeFrom.load()) + "-");
  Ludra::HttpTransferCallbacks cb;
  cb.onHeader = [t](const std::string& line, int32_t status, int64_t contentLength) {
    std::lock_guard<std::mutex> g(t->lock);
    if (line.rfind("HTTP/", 0) == 0) {
      t->response.statusCode = status;
    } else if (line == "\r\n" || line == "\n") {
      t->response.statusCode = status;
      t->response.contentLength = contentLength;
    }
  };
  cb.onBody = [t](const char* buf, size_t bytes) {
    if (t->abort) return false;
    int32_t status;
    {
      std::lock_guard<std::mutex> g(t->lock);
      status = t->response.statusCode;
    }
    if (status < 200 || status >= 300) {
      std::lock_guard<std::mutex> g(t->lock);
      if (!t->clientError) t->clientError = "failed status code : " + HttpStatusName(status);
      return false;
    }
    if (t->resumeFrom > 0 && status == 200 && !t->appendAccepted) {
      // The server ignored the range: this answer is the whole file, so the kept part goes.
      t->resumeFrom = 0;
      t->writer->RestartFromEmpty();
    }
    t->appendAccepted = true;
    t->writer->AddWrite(std::vector<uint8_t>(buf, buf + bytes));
    {
      std::lock_guard<std::mutex> g(t->lock);
      t->response.totalRead += static_cast<int64_t>(bytes);
    }
    ++t->blocks;
    return true;
  };
  cb.onProgress = [t](int64_t, int64_t) { return !t->abort; };
  cb.onDone = [t](const Ludra::HttpTransferResult& r) {
    bool complete = false;
    {
      std::lock_guard<std::mutex> g(t->lock);
      if (!r.ok && !t->clientError && !t->abort) {
        t->clientError = r.error;
        t->response.error = r.error;
        // A time-out is answered as the HTTP client answers one, so the caller can count it.
        if (r.connectTimedOut || r.readWriteTimedOut) t->response.statusCode = 408;
      } else if (r.ok) {
        t->response.statusCode = r.status;
        if ((r.status < 200 || r.status >= 300) && !t->clientError)
          t->clientError = "failed status code : " + HttpStatusName(r.status);
      }
      // The writer ends now rather than a frame later, when the main thread looks (it gives
      // the same order again; an aborted attempt is left to it).
      if (!t->abort && t->clientError) t->writer->WriteCancel();
      complete = !t->abort && !t->clientError;
    }
    // Written and closed here, before the main thread hears of the end, which then finds the
    // file complete in the same frame.
    if (complete) t->writer->LastOrderWriteHere();
    // The file is complete: the next transfer in line starts now, on this thread, with this
    // one's place (the rest of this file's work runs on the main thread beside it). A file still
    // being written elsewhere, or not written, keeps its place to the end as before.
    if (complete && t->place && t->writer->IsFinished() && !t->writer->IsError()) t->place->Line()->PassOn(*t->place);
    t->finished = true;
  };
  HttpTransferWorker::Instance().Start(std::move(o), std::move(cb));
}

std::string RandomFileName() {
  static std::mutex m;
  static std::mt19937_64 gen(std::random_device{}());
  std::lock_guard<std::mutex> g(m);
  char buf[40];
  std::snprintf(buf, sizeof buf, "dl-%016llx%08llx.tmp", static_cast<unsigned long long>(gen()),
                static_cast<unsigned long long>(gen() & 0xffffffffu));
  return buf;
}

std::string TemporaryFolder(const std::string& chosen) {
  std::string dir = chosen;
  if (dir.empty() && engine::Engine::Exists()) dir = engine::Engine::Current().options().temporary_cache_path;
  if (dir.empty()) dir = fs::temp_directory_path().string();
  std::error_code ec;
  fs::create_directories(dir, ec);
  return dir;
}

}  // namespace

// --- the download client's time-outs -------------------------------------------------------

AssetDownloadClient::TimeoutSettings& AssetDownloadClient::Timeouts() {
  static AssetDownloadClient::TimeoutSettings settings;
  return settings;
}

int64_t AssetDownloadClient::ConnectTimeoutMs() { return Timeouts().connectTimeoutMs; }

int64_t AssetDownloadClient::ReadWriteTimeoutMs(int32_t timeoutErrorCount) {
  const TimeoutSettings& s = Timeouts();
  // In 64 bits, so that no count wraps past the ceiling.
  int64_t ms = s.readWriteTimeoutMs + s.readWriteTimeoutStepMs * std::max<int64_t>(timeoutErrorCount, 0);
  return std::min(ms, s.readWriteTimeoutMaxMs);
}

AssetDownloadClient::AssetDownloadClient(int32_t timeoutErrorCount) : timeoutErrorCount_(timeoutErrorCount) {
  ConnectTimeoutSec = static_cast<double>(ConnectTimeoutMs()) / 1000;
  ReadWriteTimeoutSec = static_cast<double>(ReadWriteTimeoutMs(timeoutErrorCount)) / 1000;
}

// --- downloader -----------------------------------------------------------------------------

AssetFileDownloader::AssetFileDownloader() = default;
AssetFileDownloader::~AssetFileDownloader() {
  if (current_) current_->abort = true;
  if (!resumePath_.empty()) {
    std::error_code ec;
    fs::remove(resumePath_, ec);
  }
}

void AssetFileDownloader::SetCaBundlePath(std::string path) { HttpTransferWorker::SetExtraCaFile(std::move(path)); }
std::string AssetFileDownloader::CaBundlePath() { return HttpTransferWorker::ExtraCaFile(); }

void AssetFileDownloader::InitializeForDownload() {
  lastResponse.reset();
  WriteError.reset();
  NonCommunicationTimeoutError.reset();
  ClientError.reset();
}

bool AssetFileDownloader::ContinueRetryDueToNonCommunicationTimeout(const std::string&, int32_t) { return true; }

void AssetFileDownloader::Abort() {
  if (current_) {
    current_->abort = true;
    HttpTransferWorker::Instance().Wake();
  }
}

engine::Steps AssetFileDownloader::DownloadTask(std::string requestUri, DownloadCallback downloadCallback,
                                                ProgressCallback progressCallback) {
  auto self = shared_from_this();
  int32_t loopCount = 0;
  bool tryAgain = true;
  while (tryAgain) {
    InitializeForDownload();
    tryAgain = false;
    {
      engine::Steps step_ = DownloadTaskChild(
          requestUri,
          [&](const std::string& path, AssetFileDownloader& instance) {
            if (instance.NonCommunicationTimeoutError && loopCount < NonCommunicationTimeoutAutoRetry &&
                ContinueRetryDueToNonCommunicationTimeout(requestUri, loopCount)) {
              tryAgain = true;
              return;
            }
            if (!resumePath_.empty() && resumePath_ != path) {
              std::error_code ec;
              fs::remove(resumePath_, ec);
            }
            resumePath_.clear();
            if (downloadCallback) downloadCallback(path, instance);
          },
          progressCallback);
      co_yield step_;
    }
    ++loopCount;
  }
}

engine::Steps AssetFileDownloader::DownloadTaskChild(std::string requestUri, DownloadCallback downloadCallback,
                                                     ProgressCallback progressCallback) {
  auto self = shared_from_this();
  auto hasHeader = [&](const char* name) {
    return std::any_of(customHeaders.begin(), customHeaders.end(), [&](auto& h) { return h.first == name; });
  };
  if (!hasHeader("Cache-Control")) customHeaders.emplace_back("Cache-Control", "no-cache");
  if (!hasHeader("Accept-Encoding")) customHeaders.emplace_back("Accept-Encoding", "identity");

  // A silent attempt left its part behind: carry on from there.
  int64_t resumeFrom = 0;
  std::string tmpPath;
  std::error_code ec;
  if (!resumePath_.empty() && fs::is_regular_file(resumePath_, ec)) {
    tmpPath = resumePath_;
    resumeFrom = static_cast<int64_t>(fs::file_size(tmpPath, ec));
    if (ec) resumeFrom = 0;
  } else {
    tmpPath = (fs::path(TemporaryFolder(temporaryFolder)) / RandomFileName()).string();
  }
  resumePath_.clear();

  auto t = std::make_shared<Transfer>();
  t->url = requestUri;
  for (auto& [k, v] : customHeaders) t->headers.push_back(k + ": " + v);
  t->resumeFrom = resumeFrom;
  t->writer = std::make_shared<DownloadFileWriter>(tmpPath, resumeFrom > 0);
  t->place = downloadPlace;
  auto writer = t->writer;
  writer->Start();
  current_ = t;
  if (!HttpTransferWorker::IsSecureUrl(requestUri))  // the worker refuses it; the log says why
    engine::Debug::LogError("[AssetFileDownloader] refused a download without TLS: " +
                            HttpTransferWorker::LoggableUrl(requestUri));
  if (!downloadPlace || downloadPlace->IsHeld()) {
    StartTransfer(t, ConnectTimeoutSec, ReadWriteTimeoutSec);
  } else {
    // In line until a place is free (taken here, in this frame) or passed on by a finished
    // transfer, which has started this one by then. Aborted while it waits, it never starts.
    const double connect = ConnectTimeoutSec, readWrite = ReadWriteTimeoutSec;
    std::shared_ptr<DownloadPlaceLine> line = downloadPlace->Line();
    auto waiter = line->Wait(downloadPlace, [t, connect, readWrite] { StartTransfer(t, connect, readWrite); });
    // Out of line however this sequence ends; a transfer started for it meanwhile is aborted.
    struct LeaveLine {
      std::shared_ptr<DownloadPlaceLine> line;
      DownloadPlaceLine::WaiterPtr waiter;
      TransferPtr t;
      bool waiting = true;
      ~LeaveLine() {
        if (waiting && !line->Withdraw(waiter)) {
          t->abort = true;
          HttpTransferWorker::Instance().Wake();
        }
      }
    } leave{line, waiter, t};
    while (true) {
      if (t->abort) {
        if (line->Withdraw(waiter)) t->finished = true;  // nothing was sent
        break;
      }
      const DownloadPlaceLine::Claim claim = line->TryClaim(waiter);
      if (claim == DownloadPlaceLine::Claim::Passed) break;
      if (claim == DownloadPlaceLine::Claim::Taken) {
        StartTransfer(t, ConnectTimeoutSec, ReadWriteTimeoutSec);
        break;
      }
      co_yield engine::NextFrame{};
    }
    leave.waiting = false;
  }

  int64_t reported = -1;
  uint64_t seenBlocks = 0;
  float silence = 0;
  bool timedOut = false;
  while (true) {
    uint64_t b = t->blocks.load();
    if (b != seenBlocks) {
      seenBlocks = b;
      silence = 0;
    }
    DownloadResponse resp;
    {
      std::lock_guard<std::mutex> g(t->lock);
      resp = t->response;
    }
    lastResponse = resp;
    int64_t base = std::max<int64_t>(t->resumeFrom.load(), 0);
    if (progressCallback && resp.totalRead != reported && resp.statusCode >= 200 && resp.statusCode < 300) {
      reported = resp.totalRead;
      int64_t len = resp.contentLength >= 0 ? resp.contentLength + base : -1;
      progressCallback(resp, resp.totalRead + base, len);
    }
    if (t->finished) break;
    co_yield engine::NextFrame{};
    silence += engine::Time::deltaTime();
    if (!t->finished && silence > NonCommunicationTimeoutSec) {
      t->abort = true;
      HttpTransferWorker::Instance().Wake();
      NonCommunicationTimeoutError = DownloadError("non communication timeout");
      timedOut = true;
      break;
    }
  }
  {
    std::lock_guard<std::mutex> g(t->lock);
    lastResponse = t->response;
    if (t->response.statusCode != 0 && t->resumeFrom > 0 && t->response.statusCode == 206)
      lastResponse->totalRead += t->resumeFrom.load();
    if (t->clientError && !timedOut) ClientError = DownloadError(*t->clientError);
  }
  if (timedOut) {
    writer->WriteStop();  // kept for a resume by the next attempt
  } else if (ClientError) {
    writer->WriteCancel();
  } else {
    writer->LastOrderWrite();
  }
  while (!writer->IsFinished()) co_yield engine::NextFrame{};
  if (auto err = writer->Error(); err && !timedOut) WriteError = err;
  writer->Dispose();
  if (timedOut) resumePath_ = tmpPath;
  current_.reset();
  if (downloadCallback) downloadCallback(tmpPath, *this);
}

}  // namespace Zel::ResourceControl
