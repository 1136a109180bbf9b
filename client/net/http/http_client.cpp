#include "client/net/http/http_client.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <strings.h>

#include <cctype>
#include <cstring>
#include <deque>
#include <thread>
#include <unordered_map>

namespace Ludra {

namespace {
std::mutex g_caMutex;
std::string g_extraCa;

struct Event {
  enum class Kind { Progress, Fragment, Finished };
  Event(Kind k, std::shared_ptr<HttpClientRequest> r) : kind(k), request(std::move(r)) {}
  Kind kind;
  std::shared_ptr<HttpClientRequest> request;
  int64_t downloaded = 0, length = 0;
  std::vector<uint8_t> data;
  std::shared_ptr<HttpClientResponse> response;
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

// The worker thread: owns the multi handle and every easy handle.
struct HttpClientWorker {
  struct Transfer {
    std::shared_ptr<HttpClientRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::shared_ptr<HttpClientResponse> response = std::make_shared<HttpClientResponse>();
    char error[CURL_ERROR_SIZE] = {};
    int64_t lastDownloaded = -1;
    HttpClient::Impl* impl = nullptr;
  };

  CURLM* multi = nullptr;
  std::unordered_map<HttpClientRequest*, std::unique_ptr<Transfer>> transfers;
};

struct HttpClient::Impl {
  std::mutex mutex;  // guards the three lists below
  std::deque<std::shared_ptr<HttpClientRequest>> toStart;
  std::vector<std::shared_ptr<HttpClientRequest>> toAbort;
  std::vector<Event> events;
  std::atomic<size_t> pending{0};
  bool stop = false;
  HttpClientWorker worker;
  std::thread thread;

  void Post(Event e) {
    std::lock_guard<std::mutex> lock(mutex);
    events.push_back(std::move(e));
  }

  static size_t OnWrite(char* data, size_t size, size_t n, void* user) {
    auto* t = static_cast<HttpClientWorker::Transfer*>(user);
    size_t bytes = size * n;
    if (t->request->IsStreaming()) {
      Event e(Event::Kind::Fragment, t->request);
      e.data.assign(data, data + bytes);
      t->impl->Post(std::move(e));
    } else {
      t->response->Data.insert(t->response->Data.end(), data, data + bytes);
    }
    return bytes;
  }
  static size_t OnHeader(char* data, size_t size, size_t n, void* user) {
    auto* t = static_cast<HttpClientWorker::Transfer*>(user);
    std::string line(data, size * n);
    if (line.rfind("HTTP/", 0) == 0) t->response->Headers.clear();  // a new response (after a 100 or redirect)
    auto colon = line.find(':');
    if (colon != std::string::npos) {
      std::string value = line.substr(colon + 1);
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.erase(0, 1);
      while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' ')) value.pop_back();
      t->response->Headers.emplace_back(line.substr(0, colon), value);
    }
    return size * n;
  }
  static int OnProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
    auto* t = static_cast<HttpClientWorker::Transfer*>(user);
    if (t->request->State() == HttpClientState::Aborted) return 1;
    if (dlnow != t->lastDownloaded && dlnow > 0) {
      t->lastDownloaded = dlnow;
      Event e(Event::Kind::Progress, t->request);
      e.downloaded = dlnow;
      e.length = dltotal;
      t->impl->Post(std::move(e));
    }
    return 0;
  }
  void Start(const std::shared_ptr<HttpClientRequest>& r) {
    auto t = std::make_unique<HttpClientWorker::Transfer>();
    t->request = r;
    t->impl = this;
    CURL* e = curl_easy_init();
    t->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, r->Uri().c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https,http");
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    // With an extra CA file, that file is the CA bundle and the system's CAs come from its hashed
    // certificate folder (looked up as needed, so the extra file adds to the system store).
    std::string extraCa = HttpClient::ExtraCaFile();
    if (!extraCa.empty()) {
      curl_easy_setopt(e, CURLOPT_CAINFO, extraCa.c_str());
      curl_easy_setopt(e, CURLOPT_CAPATH, X509_get_default_cert_dir());
    }
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r->ConnectTimeout() * 1000));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, 0L);  // the request queue enforces the other limits
    if (!r->KeepAlive()) {
      curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
      curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
    }
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::OnWrite);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Impl::OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    if (r->IsPost()) {
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r->Body().size()));
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, reinterpret_cast<const char*>(r->Body().data()));
    }
    bool hasType = false;
    for (auto& [n, v] : r->Headers()) {
      // libcurl drops "Name:" with no value; "Name;" sends it empty.
      t->headers = curl_slist_append(t->headers, (v.empty() ? n + ";" : n + ": " + v).c_str());
      if (strcasecmp(n.c_str(), "Content-Type") == 0) hasType = true;
    }
    if (r->IsPost() && !hasType) t->headers = curl_slist_append(t->headers, "Content-Type: application/octet-stream");
    t->headers = curl_slist_append(t->headers, "Expect:");
    if (!r->KeepAlive()) t->headers = curl_slist_append(t->headers, "Connection: close");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    r->SetState(HttpClientState::Processing);
    curl_multi_add_handle(worker.multi, e);
    worker.transfers[r.get()] = std::move(t);
  }

  void Finish(HttpClientRequest* key, CURLcode code) {
    auto it = worker.transfers.find(key);
    if (it == worker.transfers.end()) return;
    std::unique_ptr<HttpClientWorker::Transfer> t = std::move(it->second);
    worker.transfers.erase(it);
    curl_multi_remove_handle(worker.multi, t->easy);
    Event e(Event::Kind::Finished, t->request);
    int32_t expected = static_cast<int32_t>(HttpClientState::Processing);
    if (code == CURLE_OK) {
      long status = 0;
      curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
      t->response->StatusCode = static_cast<int32_t>(status);
      if (t->request->state_.compare_exchange_strong(expected, static_cast<int32_t>(HttpClientState::Finished)))
        e.response = t->response;
    } else {
      curl_off_t app = 0;
      curl_easy_getinfo(t->easy, CURLINFO_APPCONNECT_TIME_T, &app);
      HttpClientState s = (code == CURLE_OPERATION_TIMEDOUT && app == 0) ? HttpClientState::ConnectionTimedOut
                                                                          : HttpClientState::Error;
      std::string text = curl_easy_strerror(code);
      if (t->error[0]) text += std::string(": ") + t->error;
      t->request->SetErrorText(text);
      t->request->state_.compare_exchange_strong(expected, static_cast<int32_t>(s));
    }
    curl_easy_cleanup(t->easy);
    curl_slist_free_all(t->headers);
    Post(std::move(e));
  }

  void Run() {
    for (;;) {
      std::deque<std::shared_ptr<HttpClientRequest>> starts;
      std::vector<std::shared_ptr<HttpClientRequest>> aborts;
      {
        std::lock_guard<std::mutex> lock(mutex);
        if (stop) break;
        starts.swap(toStart);
        aborts.swap(toAbort);
      }
      for (auto& r : starts) {
        if (r->State() == HttpClientState::Aborted) {
          Post(Event(Event::Kind::Finished, r));
          continue;
        }
        Start(r);
      }
      for (auto& r : aborts) Finish(r.get(), CURLE_ABORTED_BY_CALLBACK);
      int running = 0;
      curl_multi_perform(worker.multi, &running);
      int left = 0;
      while (CURLMsg* m = curl_multi_info_read(worker.multi, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        HttpClientWorker::Transfer* t = nullptr;
        curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &t);
        if (t) Finish(t->request.get(), m->data.result);
      }
      curl_multi_poll(worker.multi, nullptr, 0, 100, nullptr);
    }
    for (auto& [k, t] : worker.transfers) {
      curl_multi_remove_handle(worker.multi, t->easy);
      curl_easy_cleanup(t->easy);
      curl_slist_free_all(t->headers);
    }
    worker.transfers.clear();
  }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  impl_->worker.multi = curl_multi_init();
  impl_->thread = std::thread([this] { impl_->Run(); });
}

HttpClient::~HttpClient() {
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->stop = true;
  }
  curl_multi_wakeup(impl_->worker.multi);
  impl_->thread.join();
  curl_multi_cleanup(impl_->worker.multi);
}

HttpClient& HttpClient::Instance() {
  static HttpClient client;
  return client;
}

void HttpClient::SetExtraCaFile(std::string path) {
  std::lock_guard<std::mutex> lock(g_caMutex);
  g_extraCa = std::move(path);
}
std::string HttpClient::ExtraCaFile() {
  std::lock_guard<std::mutex> lock(g_caMutex);
  return g_extraCa;
}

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
        if (r.finished_) r.finished_(r, e.response);
        break;
    }
  }
}

void HttpClientRequest::Send() {
  HttpClient& client = HttpClient::Instance();
  SetState(HttpClientState::Queued);
  client.impl_->pending.fetch_add(1);
  {
    std::lock_guard<std::mutex> lock(client.impl_->mutex);
    client.impl_->toStart.push_back(shared_from_this());
  }
  curl_multi_wakeup(client.impl_->worker.multi);
}

void HttpClientRequest::Abort() {
  int32_t s = state_.load();
  while (s <= static_cast<int32_t>(HttpClientState::Processing)) {
    if (state_.compare_exchange_weak(s, static_cast<int32_t>(HttpClientState::Aborted))) break;
  }
  if (s > static_cast<int32_t>(HttpClientState::Processing)) return;  // already over
  if (s == static_cast<int32_t>(HttpClientState::Initial)) return;   // never sent: nothing runs
  HttpClient& client = HttpClient::Instance();
  {
    std::lock_guard<std::mutex> lock(client.impl_->mutex);
    client.impl_->toAbort.push_back(shared_from_this());
  }
  curl_multi_wakeup(client.impl_->worker.multi);
}

}  // namespace Ludra
