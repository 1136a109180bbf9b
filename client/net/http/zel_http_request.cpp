/*
 * Carries one HTTP request from creation to its finished callback, on top of HttpClientRequest.
 * Send copies the collected headers, fields and time-outs into the client request, whose events
 * come back through weak pointers. A plain response finishes the request at once. A successful
 * streamed one first has the fragments in WriteBackBuffer written to temporaryFile by a
 * thread-pool job. The main thread and that job share the buffer under writeBackMutex and report
 * the outcome through atomic flags. Retry resets the state and builds a new client request, so
 * Send must be called again afterwards.
 */
#include "client/net/http/zel_http_request.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include "client/core/util/thread_pool.h"
#include "client/net/http/zel_network_manager.h"
#include "engine/engine.h"

namespace Ludra {
namespace {
std::atomic<uint64_t> g_downloadSize{0};

// Fixed headers of this layer: one on every request, one more on streamed downloads.
constexpr const char* kClientHeader = "X-Ludra-Client";
constexpr const char* kClientHeaderValue = "1";
constexpr const char* kStreamHeader = "X-Ludra-Stream";
constexpr const char* kStreamHeaderValue = "1";

// Builds 24 hex digits, four random bits each: a value ending in 0x2b gives 0x2b & 15 = 11, the
// digit 'b'. The generator is per thread, so no lock is needed.
std::string RandomFileName() {
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  static const char* hex = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < 24; ++i) s += hex[rng() & 15];
  return s;
}
}  // namespace

uint64_t Zel_HttpRequest::DownloadSize() { return g_downloadSize.load(); }

// Returns a reference to one process-wide function, so assigning to the result replaces the lookup
// for later callers. A failed lookup gives 0, which IsStorageShort counts as too little room.
std::function<uint64_t(const std::string&)>& Zel_HttpRequest::FreeStorageBytes() {
  static std::function<uint64_t(const std::string&)> fn = [](const std::string& path) -> uint64_t {
    std::error_code ec;
    auto info = std::filesystem::space(path.empty() ? "." : path, ec);
    return ec ? 0 : static_cast<uint64_t>(info.available);
  };
  return fn;
}

double Zel_HttpRequest::Now() { return engine::Engine::Current().clock().Now(); }

Zel_HttpRequest::Zel_HttpRequest(std::string u, ZelHttpMethods m, FinishedFn finished, ProgressFn progress)
    : method(m), finishedCallback(std::move(finished)), progressCallback(std::move(progress)), uri(std::move(u)) {}

std::shared_ptr<Zel_HttpRequest> Zel_HttpRequest::Create(std::string uri, ZelHttpMethods method, FinishedFn finished,
                                                         ProgressFn progress) {
  if (method != ZelHttpMethods::Get && method != ZelHttpMethods::Post)
    throw std::invalid_argument("Zel_HttpRequest: only GET and POST requests can be created");
  // The object must already be owned by a shared_ptr when CreateClientRequest runs: inside the
  // constructor weak_from_this would be empty and the callbacks would never find the request.
  std::shared_ptr<Zel_HttpRequest> r(new Zel_HttpRequest(std::move(uri), method, std::move(finished), std::move(progress)));
  r->CreateClientRequest();
  return r;
}

void Zel_HttpRequest::CreateClientRequest() {
  // This object owns the client request, which owns these callbacks. A strong pointer in them
  // would form a cycle and keep both alive; with a weak one, events for a destroyed request are
  // dropped.
  std::weak_ptr<Zel_HttpRequest> weak = weak_from_this();
  request = std::make_shared<HttpClientRequest>(
      uri, method == ZelHttpMethods::Post,
      [weak](HttpClientRequest&, std::shared_ptr<HttpClientResponse> res) {
        if (auto self = weak.lock()) self->OnClientFinished(std::move(res));
      },
      [weak](HttpClientRequest&, int64_t downloaded, int64_t length) {
        if (auto self = weak.lock()) {
          self->downloadedBytes = downloaded;
          self->lengthBytes = length;
          // With a response time-out in force, progress moves startTime forward, so
          // IsRequestTimeout counts from the last sign of life and not from Send.
          if (self->responseTimeout > 0) self->ResetStartTime();
        }
      });
  request->SetKeepAlive(keepAlive);
}

void Zel_HttpRequest::AddHeader(const std::string& name, const std::string& value) { headers.emplace_back(name, value); }
void Zel_HttpRequest::AddField(const std::string& name, const std::string& value) { fields.emplace_back(name, value); }
void Zel_HttpRequest::AddField(std::vector<uint8_t> rawBody) { body = std::move(rawBody); }
void Zel_HttpRequest::SetKeepAlive(bool v) {
  keepAlive = v;
  if (request) request->SetKeepAlive(v);
}

void Zel_HttpRequest::Send() {
  // The lists are copied, not moved, because Retry starts with a blank client request and the next
  // Send has to fill it again.
  for (auto& [n, v] : headers) request->AddHeader(n, v);
  request->AddHeader(kClientHeader, kClientHeaderValue);
  if (isUseTemporaryFile) {
    request->AddHeader(kStreamHeader, kStreamHeaderValue);
    std::string folder = Zel_NetworkManager::Exist() ? Zel_NetworkManager::Instance()->TemporaryPath() : "";
    // A new name is drawn on each Send, so the append mode in StartWriteBack begins with a new
    // file. Without a manager or a configured folder, the system's temporary directory is used.
    temporaryFile =
        (std::filesystem::path(folder.empty() ? std::filesystem::temp_directory_path().string() : folder) / RandomFileName())
            .string();
    std::weak_ptr<Zel_HttpRequest> weak = weak_from_this();
    request->SetStreamFragments([weak](HttpClientRequest&, std::vector<uint8_t> data) {
      if (auto self = weak.lock()) self->OnClientFragment(std::move(data));
    });
  }
  if (!body.empty()) request->SetRawBody(body);
  for (auto& [n, v] : fields) request->SetFormField(n, v);
  request->SetConnectTimeout(connectTimeout);
  isStartRequest = true;
  startTime = Now();
  request->Send();
}

// Ends the request, or hands a streamed body to the write-back job, which then ends it. A null res
// is wrapped as well, so HasError can tell a failed transfer from one that has not answered yet.
void Zel_HttpRequest::OnClientFinished(std::shared_ptr<HttpClientResponse> res) {
  if (!response) response = std::make_shared<Zel_HttpResponse>(res, temporaryFile);
  // Fragments of an unsuccessful response are not written to disk; DoFinishedDelegate discards
  // them.
  if (!response->IsSuccess()) {
    MarkFinished();
    return;
  }
  if (responseTimeout > 0) ResetStartTime();
  if (isUseTemporaryFile) {
    if (request->State() == HttpClientState::Finished) {
      // Room is checked before the first byte is written, against the bytes really received and
      // not an announced length.
      if (IsStorageShort(
              FreeStorageBytes()(temporaryFile.empty() ? "." : std::filesystem::path(temporaryFile).parent_path().string()),
              downloadedSize)) {
        isStorageOverflow = true;
        MarkFinished();
      } else {
        StartWriteBack();
      }
    } else if (static_cast<int32_t>(request->State()) > 3) {
      MarkFinished();
    }
    return;
  }
  MarkFinished();
  // Streamed bodies were already counted piece by piece in OnClientFragment, and the early return
  // above keeps them from being counted twice.
  if (const auto* data = response->GetRawData()) g_downloadSize += data->size();
}

void Zel_HttpRequest::OnClientFragment(std::vector<uint8_t> data) {
  if (responseTimeout > 0) ResetStartTime();
  downloadedSize += data.size();
  g_downloadSize += data.size();
  std::lock_guard<std::mutex> lock(writeBackMutex);
  WriteBackBuffer.push_back(std::move(data));
}

void Zel_HttpRequest::StartWriteBack() {
  isWriteBackThreadWorking = true;
  // The job holds a strong pointer, so the request outlives its callers' references until the file
  // is written.
  std::shared_ptr<Zel_HttpRequest> self = shared_from_this();
  std::string folder = std::filesystem::path(temporaryFile).parent_path().string();
  Zel::Common::ThreadPool::QueueUserWorkItem([self, folder] {
    bool failed = false;
    try {
      std::filesystem::create_directories(folder);
      std::ofstream out(self->temporaryFile, std::ios::binary | std::ios::app);
      std::lock_guard<std::mutex> lock(self->writeBackMutex);
      for (const auto& piece : self->WriteBackBuffer)
        out.write(reinterpret_cast<const char*>(piece.data()), static_cast<std::streamsize>(piece.size()));
      self->WriteBackBuffer.clear();
      out.flush();
      // Buffered write errors may show only at the flush, so the stream is tested after it.
      failed = !out;
    } catch (...) {
      failed = true;
    }
    if (failed) {
      self->isWriteBackError = true;
      if (IsStorageShort(FreeStorageBytes()(folder), self->downloadedSize)) self->isStorageOverflow = true;
    }
    // MarkFinished comes last: whoever sees the request finished then also sees the error flags
    // and the end of the job.
    self->isWriteBackThreadWorking = false;
    self->isNeedChangeAttibute = true;
    self->MarkFinished();
  });
}

// Before Send this only marks the request as started, finished and aborted. Later it aborts the
// client request while that is still at most Processing (2). The return value is false only when
// something throws.
bool Zel_HttpRequest::Abort() {
  try {
    if (!isStartRequest) {
      isStartRequest = true;
      isFinishRequest = true;
      request->SetState(HttpClientState::Aborted);
    } else if (static_cast<int32_t>(request->State()) <= 2) {
      request->Abort();
    }
    // A running job holds the mutex while it writes, so the buffer is left to it and the result is
    // marked as failed instead of waiting here.
    if (isWriteBackThreadWorking) {
      isWriteBackError = true;
    } else {
      std::lock_guard<std::mutex> lock(writeBackMutex);
      WriteBackBuffer.clear();
    }
    return true;
  } catch (...) {
    return false;
  }
}

// An HTTP status such as 404 is no error here as long as the client state is Finished (3); states
// from 4 up, a null response or a failed write are.
bool Zel_HttpRequest::HasError() const {
  if (!request) return true;
  if (static_cast<int32_t>(request->State()) > 3) return true;
  if (response && response->IsResponseNull()) return true;
  return isWriteBackError.load();
}

bool Zel_HttpRequest::IsRequestTimeout() {
  if (isRequestTimeouted) return true;
  if (isStartRequest && Now() - startTime > requestTimeout) isRequestTimeouted = true;
  return isRequestTimeouted;
}

// The order of the checks decides the code. A storage overflow leaves the client state at
// Finished, so HasError may be false and would give 0 if it were asked first. The time-out is
// computed again because this const method can't store it.
int32_t Zel_HttpRequest::GetError() const {
  if (isRequestTimeouted || (isStartRequest && Now() - startTime > requestTimeout))
    return static_cast<int32_t>(Zel_HttpRequestState::TimedOut);
  if (isStorageOverflow) return static_cast<int32_t>(Zel_HttpRequestState::StorageOverflow);
  if (!HasError()) return 0;
  if (!request) return static_cast<int32_t>(Zel_HttpRequestState::Error);
  if (response && !response->IsResponseNull()) return static_cast<int32_t>(request->State());
  return static_cast<int32_t>(Zel_HttpRequestState::Error);
}

int32_t Zel_HttpRequest::GetHttpStatus() const {
  if (!response || response->IsResponseNull() || response->GetStatusCode() == 0) return 404;
  return response->GetStatusCode();
}

std::string Zel_HttpRequest::DumpHeaders() const {
  std::string out;
  if (!response) return out;
  for (auto& [n, v] : response->GetHeaders()) out += n + ": " + v + "\n";
  return out;
}

// The counter is raised before the test and not reset here: calls one to three pass, the fourth
// makes it 4 and is refused. A POST returns before it is counted.
bool Zel_HttpRequest::Retry() {
  if (method != ZelHttpMethods::Get) return false;
  if (++RetryCounter > 3) return false;
  CleanUp();
  bool streaming = isUseTemporaryFile;
  response.reset();
  isStartRequest = false;
  isFinishRequest = false;
  downloadedBytes = lengthBytes = 0;
  startTime = 0;
  isRequestTimeouted = false;
  isWriteBackThreadWorking = false;
  isWriteBackError = false;
  isNeedChangeAttibute = false;
  downloadedSize = 0;
  isStorageOverflow = false;
  {
    std::lock_guard<std::mutex> lock(writeBackMutex);
    WriteBackBuffer.clear();
  }
  CreateClientRequest();
  isUseTemporaryFile = streaming;
  return true;
}

void Zel_HttpRequest::CleanUp() {
  if (!temporaryFile.empty()) {
    std::error_code ec;
    std::filesystem::remove(temporaryFile, ec);
  }
}

void Zel_HttpRequest::DoFinishedDelegate() {
  // A timed-out request was aborted, so its state reads Aborted; it is rewritten before the
  // callback so that GetError and ClientState agree on TimedOut.
  if (isRequestTimeouted) request->SetState(HttpClientState::TimedOut);
  if (finishedCallback) finishedCallback(shared_from_this(), response);
  std::lock_guard<std::mutex> lock(writeBackMutex);
  WriteBackBuffer.clear();
}

void Zel_HttpRequest::DoProgressDelegate() {
  if (progressCallback) progressCallback(shared_from_this(), downloadedBytes, lengthBytes);
}

// Marking a file as excluded from device backup does nothing on this platform.
void Zel_HttpRequest::DoFinishSave() {}

void Zel_HttpRequest::SetRequestTimeouted() {
  // Set before Abort and kept until Retry, so the time-out still shows after the client state has
  // become Aborted.
  isRequestTimeouted = true;
  if (!Abort()) request->SetState(HttpClientState::TimedOut);
}

void Zel_HttpRequest::ResetStartTime() { startTime = Now(); }

}  // namespace Ludra
