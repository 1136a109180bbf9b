#include "client/net/http/http_client.h"

#include <strings.h>

#include <cctype>
#include <cstring>

#include "client/net/transfer/http_transfer_worker.h"
#include "engine/log.h"

namespace Ludra {

namespace {

struct Event {
  enum class Kind { Progress, Fragment, Finished };
  Event(Kind k, std::shared_ptr<HttpClientRequest> r) : kind(k), request(std::move(r)) {}
  Kind kind;
  std::shared_ptr<HttpClientRequest> request;
  int64_t downloaded = 0, length = 0;
  std::vector<uint8_t> data;
  std::shared_ptr<HttpClientResponse> response;
  std::string failure;  // Finished: the transport's reason when it failed, for the log
};

std::string UrlEncode(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}
}  // namespace

void HttpClientRequest::SetFormField(const std::string& name, const std::string& value) {
  std::string field = (body_.empty() ? "" : "&") + UrlEncode(name) + "=" + UrlEncode(value);
  body_.insert(body_.end(), field.begin(), field.end());
  AddHeader("Content-Type", "application/x-www-form-urlencoded");
}

std::string HttpClientRequest::ErrorText() const {
  std::lock_guard<std::mutex> lock(errorMutex_);
  return errorText_;
}
void HttpClientRequest::SetErrorText(std::string t) {
  std::lock_guard<std::mutex> lock(errorMutex_);
  errorText_ = std::move(t);
}

// The events of every request, queued on the transfer worker and delivered by Update. Shared
// with the transfers' callbacks, so a transfer that outlives the client posts into nothing.
struct HttpClient::Impl {
  std::mutex mutex;  // guards events
  std::vector<Event> events;
  std::atomic<size_t> pending{0};

  void Post(Event e) {
    std::lock_guard<std::mutex> lock(mutex);
    events.push_back(std::move(e));
  }
};

namespace {

// What one request's transfer keeps on the worker thread.
struct RequestTransfer {
  std::shared_ptr<HttpClientRequest> request;
  std::shared_ptr<HttpClient::Impl> impl;
  std::shared_ptr<HttpClientResponse> response = std::make_shared<HttpClientResponse>();
  int64_t lastDownloaded = -1;
};

}  // namespace

HttpClient::HttpClient() : impl_(std::make_shared<Impl>()) {}
HttpClient::~HttpClient() = default;

HttpClient& HttpClient::Instance() {
  static HttpClient client;
  return client;
}

void HttpClient::SetExtraCaFile(std::string path) { HttpTransferWorker::SetExtraCaFile(std::move(path)); }
std::string HttpClient::ExtraCaFile() { return HttpTransferWorker::ExtraCaFile(); }

size_t HttpClient::PendingCount() const { return impl_->pending.load(); }

void HttpClient::Update() {
  std::vector<Event> events;
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    events.swap(impl_->events);
  }
  for (Event& e : events) {
    HttpClientRequest& r = *e.request;
    switch (e.kind) {
      case Event::Kind::Progress:
        if (r.progress_) r.progress_(r, e.downloaded, e.length);
        break;
      case Event::Kind::Fragment:
        // Fragments queued before the end still belong to the body; an aborted request drops them.
        if (r.fragment_ && r.State() != HttpClientState::Aborted) r.fragment_(r, std::move(e.data));
        break;
      case Event::Kind::Finished:
        impl_->pending.fetch_sub(1);
        // The player sees only a code; the log keeps why (a CA file that does not hold the
        // server's issuer, a name mismatch, a refused connection). The address is logged
        // without its query and the reason is libcurl's own, so no token or body reaches it.
        if (!e.failure.empty())
          engine::Debug::LogWarning("HttpClient: " + HttpTransferWorker::LoggableUrl(r.Uri()) + " failed: " + e.failure);
        if (r.finished_) r.finished_(r, e.response);
        break;
    }
  }
}

void HttpClientRequest::Send() {
  HttpClient& client = HttpClient::Instance();
  SetState(HttpClientState::Queued);
  client.impl_->pending.fetch_add(1);
  if (!HttpTransferWorker::IsSecureUrl(uri_)) {
    // Tokens and signed bodies never go out in the clear: the request fails as a transport error.
    engine::Debug::LogError("HttpClient: refused a request without TLS to " + HttpTransferWorker::LoggableUrl(uri_));
    SetErrorText("refused: not an https address");
    SetState(HttpClientState::Error);
    client.impl_->Post(Event(Event::Kind::Finished, shared_from_this()));
    return;
  }
  auto t = std::make_shared<RequestTransfer>();
  t->request = shared_from_this();
  t->impl = client.impl_;
  HttpTransferOptions o;
  o.url = uri_;
  o.post = post_;
  o.body = body_;
  o.connectTimeoutSec = connectTimeout_;
  o.keepAlive = keepAlive_;
  bool hasType = false;
  for (auto& [n, v] : headers_) {
    // libcurl drops "Name:" with no value; "Name;" sends it empty.
    o.headers.push_back(v.empty() ? n + ";" : n + ": " + v);
    if (strcasecmp(n.c_str(), "Content-Type") == 0) hasType = true;
  }
  if (post_ && !hasType) o.headers.push_back("Content-Type: application/octet-stream");
  o.headers.push_back("Expect:");
  if (!keepAlive_) o.headers.push_back("Connection: close");

  HttpTransferCallbacks cb;
  cb.onHeader = [t](const std::string& line, int32_t, int64_t) {
    if (line.rfind("HTTP/", 0) == 0) t->response->Headers.clear();  // a new response (after a 100 or redirect)
    auto colon = line.find(':');
    if (colon == std::string::npos) return;
    std::string value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.erase(0, 1);
    while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' ')) value.pop_back();
    t->response->Headers.emplace_back(line.substr(0, colon), value);
  };
  cb.onBody = [t](const char* data, size_t size) {
    if (t->request->IsStreaming()) {
      Event e(Event::Kind::Fragment, t->request);
      e.data.assign(data, data + size);
      t->impl->Post(std::move(e));
    } else {
      t->response->Data.insert(t->response->Data.end(), data, data + size);
    }
    return true;
  };
  cb.onProgress = [t](int64_t now, int64_t total) {
    if (t->request->State() == HttpClientState::Aborted) return false;
    if (now != t->lastDownloaded && now > 0) {
      t->lastDownloaded = now;
      Event e(Event::Kind::Progress, t->request);
      e.downloaded = now;
      e.length = total;
      t->impl->Post(std::move(e));
    }
    return true;
  };
  cb.onDone = [t](const HttpTransferResult& r) {
    Event e(Event::Kind::Finished, t->request);
    int32_t expected = static_cast<int32_t>(HttpClientState::Processing);
    if (r.ok) {
      t->response->StatusCode = r.status;
      if (t->request->state_.compare_exchange_strong(expected, static_cast<int32_t>(HttpClientState::Finished)))
        e.response = t->response;
    } else {
      HttpClientState s = r.connectTimedOut ? HttpClientState::ConnectionTimedOut : HttpClientState::Error;
      t->request->SetErrorText(r.error);
      if (t->request->state_.compare_exchange_strong(expected, static_cast<int32_t>(s))) e.failure = r.error;
    }
    t->impl->Post(std::move(e));
  };
  // Processing from here: an abort from now on must reach the worker.
  SetState(HttpClientState::Processing);
  transferId_.store(HttpTransferWorker::Instance().Start(std::move(o), std::move(cb)));
}

void HttpClientRequest::Abort() {
  int32_t s = state_.load();
  while (s <= static_cast<int32_t>(HttpClientState::Processing)) {
    if (state_.compare_exchange_weak(s, static_cast<int32_t>(HttpClientState::Aborted))) break;
  }
  if (s > static_cast<int32_t>(HttpClientState::Processing)) return;  // already over
  if (s == static_cast<int32_t>(HttpClientState::Initial)) return;    // never sent: nothing runs
  if (uint64_t id = transferId_.load()) HttpTransferWorker::Instance().Abort(id);
}

}  // namespace Ludra
