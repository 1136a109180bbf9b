#include "client/resources/files/asset_file_downloader.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <thread>

#include "engine/engine.h"
#include "engine/time.h"

namespace fs = std::filesystem;

namespace Zel::ResourceControl {

// --- status names ---------------------------------------------------------------------------

std::string HttpStatusName(int32_t code) {
  static const std::map<int32_t, const char*> names = {
      {100, "Continue"}, {200, "OK"}, {201, "Created"}, {202, "Accepted"}, {204, "NoContent"},
      {206, "PartialContent"}, {300, "MultipleChoices"}, {301, "MovedPermanently"}, {302, "Found"},
      {304, "NotModified"}, {400, "BadRequest"}, {401, "Unauthorized"}, {403, "Forbidden"}, {404, "NotFound"},
      {405, "MethodNotAllowed"}, {408, "RequestTimeout"}, {409, "Conflict"}, {410, "Gone"},
      {416, "RequestedRangeNotSatisfiable"}, {429, "TooManyRequests"}, {500, "InternalServerError"},
      {501, "NotImplemented"}, {502, "BadGateway"}, {503, "ServiceUnavailable"}, {504, "GatewayTimeout"}};
  auto it = names.find(code);
  return it != names.end() ? it->second : std::to_string(code);
}

// --- writer ---------------------------------------------------------------------------------

void DownloadFileWriter::AddWrite(std::vector<uint8_t> bytes) {
  std::lock_guard<std::mutex> g(lockObject);
  if (isCancelWrite || isStopWrite || error_ || bytes.empty()) return;
  byteQue.push_back(std::move(bytes));
  wake_.notify_one();
}
void DownloadFileWriter::LastOrderWrite() {
  std::lock_guard<std::mutex> g(lockObject);
  isLastOrderWrite = true;
  wake_.notify_one();
}
void DownloadFileWriter::WriteCancel() {
  std::lock_guard<std::mutex> g(lockObject);
  isCancelWrite = true;
  wake_.notify_one();
}
void DownloadFileWriter::WriteStop() {
  std::lock_guard<std::mutex> g(lockObject);
  isStopWrite = true;
  wake_.notify_one();
}
void DownloadFileWriter::RestartFromEmpty() {
  std::lock_guard<std::mutex> g(lockObject);
  restart_ = true;
  byteQue.clear();
}
void DownloadFileWriter::Dispose() {
  std::lock_guard<std::mutex> g(lockObject);
  byteQue.clear();
}
bool DownloadFileWriter::IsError() const {
  std::lock_guard<std::mutex> g(lockObject);
  return error_.has_value();
}
std::optional<DownloadError> DownloadFileWriter::Error() const {
  std::lock_guard<std::mutex> g(lockObject);
  return error_;
}

void DownloadFileWriter::WorkerProcess() {
  isFinished = false;
  std::FILE* f = std::fopen(writePath.c_str(), append_ ? "ab" : "wb");
  std::optional<DownloadError> failure;
  if (!f) failure = DownloadError("cannot create " + writePath);
  // Blocks are written as they come; the writer sleeps until a block or a flag arrives (at most
  // THREAD_WAIT ms at a time) and ends once the last block has been written.
  while (!failure) {
    std::vector<uint8_t> block;
    bool last = false, cancel = false, stop = false, restart = false;
    {
      std::unique_lock<std::mutex> g(lockObject);
      if (byteQue.empty() && !isCancelWrite && !isStopWrite && !isLastOrderWrite && !restart_)
        wake_.wait_for(g, std::chrono::milliseconds(THREAD_WAIT));
      restart = restart_;
      restart_ = false;
      if (!byteQue.empty()) {
        block = std::move(byteQue.front());
        byteQue.pop_front();
      }
      cancel = isCancelWrite;
      stop = isStopWrite;
      last = isLastOrderWrite && byteQue.empty();
    }
    if (cancel) {
      failure = DownloadError("Cancel Write");
      break;
    }
    if (restart && !(f = std::freopen(writePath.c_str(), "wb", f))) {
      failure = DownloadError("cannot create " + writePath);
      break;
    }
    if (!block.empty() && std::fwrite(block.data(), 1, block.size(), f) != block.size()) {
      failure = DownloadError("cannot write " + writePath);
      break;
    }
    if (stop && block.empty()) break;  // what arrived before the stop is kept
    if (last && block.empty()) break;
  }
  bool stopped;
  {
    std::lock_guard<std::mutex> g(lockObject);
    stopped = isStopWrite && !isCancelWrite;
  }
  if (f && std::fclose(f) != 0 && !failure) failure = DownloadError("cannot write " + writePath);
  if (failure) {
    std::error_code ec;
    fs::remove(writePath, ec);
    std::lock_guard<std::mutex> g(lockObject);
    error_ = failure;
  } else if (stopped) {
    std::lock_guard<std::mutex> g(lockObject);
    error_ = DownloadError("Stop Write");
  }
  isFinished = true;
}

// --- transfers on the curl worker -----------------------------------------------------------

struct AssetFileDownloader::Transfer {
  std::string url;
  std::vector<std::string> headers;
  std::atomic<int64_t> resumeFrom{0};
  std::shared_ptr<DownloadFileWriter> writer;

  std::mutex lock;
  DownloadResponse response;
  bool headersSeen = false;
  std::optional<std::string> clientError;
  std::atomic<uint64_t> blocks{0};
  std::atomic<bool> finished{false};
  std::atomic<bool> abort{false};
  bool appendAccepted = false;

  CURL* easy = nullptr;
  curl_slist* list = nullptr;
};

namespace {

std::mutex g_ca_lock;
std::string g_ca_path;

using TransferPtr = std::shared_ptr<AssetFileDownloader::Transfer>;

// One libcurl multi handle served by one thread for every download of the process.
class CurlWorker {
 public:
  static CurlWorker& Get() {
    static CurlWorker w;
    return w;
  }
  void Add(TransferPtr t) {
    {
      std::lock_guard<std::mutex> g(lock_);
      adds_.push_back(std::move(t));
    }
    curl_multi_wakeup(multi_);
  }
  void Wake() { curl_multi_wakeup(multi_); }

 private:
  CurlWorker() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { Loop(); });
  }
  ~CurlWorker() {
    stop_ = true;
    curl_multi_wakeup(multi_);
    if (thread_.joinable()) thread_.join();
    for (auto& [easy, t] : live_) Cleanup(*t);
    curl_multi_cleanup(multi_);
  }

  static size_t OnHeader(char* buf, size_t size, size_t n, void* ud) {
    auto* t = static_cast<AssetFileDownloader::Transfer*>(ud);
    std::string line(buf, size * n);
    long code = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
    std::lock_guard<std::mutex> g(t->lock);
    if (line.rfind("HTTP/", 0) == 0) {
      t->response.statusCode = static_cast<int32_t>(code);
      t->headersSeen = false;
    } else if (line == "\r\n" || line == "\n") {
      t->headersSeen = true;
      curl_off_t len = -1;
      curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &len);
      t->response.statusCode = static_cast<int32_t>(code);
      t->response.contentLength = len;
    }
    return size * n;
  }

  static size_t OnBody(char* buf, size_t size, size_t n, void* ud) {
    auto* t = static_cast<AssetFileDownloader::Transfer*>(ud);
    size_t bytes = size * n;
    if (t->abort) return 0;
    int32_t status;
    {
      std::lock_guard<std::mutex> g(t->lock);
      status = t->response.statusCode;
    }
    if (status < 200 || status >= 300) {
      std::lock_guard<std::mutex> g(t->lock);
      if (!t->clientError) t->clientError = "failed status code : " + HttpStatusName(status);
      return 0;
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
    return bytes;
  }

  static int OnProgress(void* ud, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<AssetFileDownloader::Transfer*>(ud);
    return t->abort ? 1 : 0;
  }

  void Start(const TransferPtr& t) {
    CURL* e = curl_easy_init();
    t->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https,http");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, nullptr);
    {
      std::lock_guard<std::mutex> g(g_ca_lock);
      if (!g_ca_path.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, g_ca_path.c_str());
    }
    for (auto& h : t->headers) t->list = curl_slist_append(t->list, h.c_str());
    if (t->resumeFrom > 0) {
      std::string range = "Range: bytes=" + std::to_string(t->resumeFrom.load()) + "-";
      t->list = curl_slist_append(t->list, range.c_str());
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->list);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    live_[e] = t;
    curl_multi_add_handle(multi_, e);
  }

  static void Cleanup(AssetFileDownloader::Transfer& t) {
    if (t.list) curl_slist_free_all(t.list);
    t.list = nullptr;
    if (t.easy) curl_easy_cleanup(t.easy);
    t.easy = nullptr;
  }

  void Finish(CURL* e, CURLcode code) {
    auto it = live_.find(e);
    if (it == live_.end()) return;
    TransferPtr t = it->second;
    live_.erase(it);
    curl_multi_remove_handle(multi_, e);
    {
      std::lock_guard<std::mutex> g(t->lock);
      if (code != CURLE_OK && !t->clientError && !t->abort) {
        t->clientError = curl_easy_strerror(code);
        t->response.error = *t->clientError;
      } else if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
        t->response.statusCode = static_cast<int32_t>(status);
        if ((status < 200 || status >= 300) && !t->clientError)
          t->clientError = "failed status code : " + HttpStatusName(static_cast<int32_t>(status));
      }
    }
    Cleanup(*t);
    t->finished = true;
  }

  void Loop() {
    while (!stop_) {
      std::vector<TransferPtr> adds;
      {
        std::lock_guard<std::mutex> g(lock_);
        adds.swap(adds_);
      }
      for (auto& t : adds) Start(t);
      int running = 0;
      curl_multi_perform(multi_, &running);
      int queued = 0;
      while (CURLMsg* m = curl_multi_info_read(multi_, &queued))
        if (m->msg == CURLMSG_DONE) Finish(m->easy_handle, m->data.result);
      curl_multi_poll(multi_, nullptr, 0, 50, nullptr);
    }
  }

  CURLM* multi_ = nullptr;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::mutex lock_;
  std::vector<TransferPtr> adds_;
  std::map<CURL*, TransferPtr> live_;
};

std::string RandomFileName() {
  static std::mutex m;
  static std::mt19937_64 gen(std::random_device{}());
  std::lock_guard<std::mutex> g(m);
  char buf[40];
  std::snprintf(buf, sizeof buf, "dl-%016llx%08llx.tmp", static_cast<unsigned long long>(gen()),
                static_cast<unsigned long long>(gen() & 0xffffffffu));
  return buf;
}

std::string TemporaryFolder() {
  std::string dir;
  if (engine::Engine::Exists()) dir = engine::Engine::Current().options().temporary_cache_path;
  if (dir.empty()) dir = fs::temp_directory_path().string();
  std::error_code ec;
  fs::create_directories(dir, ec);
  return dir;
}

}  // namespace

// --- downloader -----------------------------------------------------------------------------

AssetFileDownloader::AssetFileDownloader() = default;
AssetFileDownloader::~AssetFileDownloader() {
  if (current_) current_->abort = true;
  if (!resumePath_.empty()) {
    std::error_code ec;
    fs::remove(resumePath_, ec);
  }
}

void AssetFileDownloader::SetCaBundlePath(std::string path) {
  std::lock_guard<std::mutex> g(g_ca_lock);
  g_ca_path = std::move(path);
}
std::string AssetFileDownloader::CaBundlePath() {
  std::lock_guard<std::mutex> g(g_ca_lock);
  return g_ca_path;
}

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
    CurlWorker::Get().Wake();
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
    tmpPath = (fs::path(TemporaryFolder()) / RandomFileName()).string();
  }
  resumePath_.clear();

  auto t = std::make_shared<Transfer>();
  t->url = requestUri;
  for (auto& [k, v] : customHeaders) t->headers.push_back(k + ": " + v);
  t->resumeFrom = resumeFrom;
  t->writer = std::make_shared<DownloadFileWriter>(tmpPath, resumeFrom > 0);
  auto writer = t->writer;
  auto writerThread = std::make_shared<std::thread>([writer] { writer->WorkerProcess(); });
  writerThread->detach();
  current_ = t;
  CurlWorker::Get().Add(t);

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
      CurlWorker::Get().Wake();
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
