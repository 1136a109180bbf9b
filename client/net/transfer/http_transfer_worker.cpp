#include "client/net/transfer/http_transfer_worker.h"

#include <curl/curl.h>
#include <openssl/x509.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

namespace Ludra {

namespace {
std::mutex g_caMutex;
std::string g_extraCa;
// While a transfer's onDone runs on the worker thread: whether the ending transfer still counts
// among the active ones. The first transfer started from there takes its place in the count, so
// that a download starting its successor as it ends is never counted twice at once.
thread_local bool* t_endingCounted = nullptr;

struct Transfer {
  HttpTransferWorker::Id id = 0;
  HttpTransferOptions options;
  HttpTransferCallbacks callbacks;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char error[CURL_ERROR_SIZE] = {};
  bool abortedByCallback = false;
  // The read and write time-out: counted from the moment the connection stands, restarted by
  // every byte that moves either way.
  bool connected = false;
  curl_off_t moved = 0;
  std::chrono::steady_clock::time_point lastActivity;
  bool IsSilentTooLong(std::chrono::steady_clock::time_point now) const {
    return connected && options.readWriteTimeoutSec > 0 &&
           std::chrono::duration<double>(now - lastActivity).count() > options.readWriteTimeoutSec;
  }
};
}  // namespace

struct HttpTransferWorker::Impl {
  std::mutex mutex;  // guards the three fields below
  std::vector<std::unique_ptr<Transfer>> toStart;
  std::vector<Id> toAbort;
  bool stop = false;
  std::atomic<Id> nextId{1};
  std::atomic<size_t> active{0};
  CURLM* multi = nullptr;
  CURLSH* share = nullptr;
  std::unordered_map<Id, std::unique_ptr<Transfer>> live;  // worker thread only
  std::thread thread;

  static size_t OnHeader(char* data, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    t->lastActivity = std::chrono::steady_clock::now();
    if (t->callbacks.onHeader) {
      long status = 0;
      curl_off_t length = -1;
      curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
      curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
      t->callbacks.onHeader(std::string(data, size * n), static_cast<int32_t>(status), static_cast<int64_t>(length));
    }
    return size * n;
  }
  static size_t OnWrite(char* data, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    if (t->callbacks.onBody && !t->callbacks.onBody(data, size * n)) {
      t->abortedByCallback = true;
      return 0;
    }
    return size * n;
  }
  static int OnPrereq(void* user, char*, char*, int, int) {
    auto* t = static_cast<Transfer*>(user);
    t->connected = true;
    t->lastActivity = std::chrono::steady_clock::now();
    return CURL_PREREQFUNC_OK;
  }
  static int OnProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t ulnow) {
    auto* t = static_cast<Transfer*>(user);
    if (dlnow + ulnow != t->moved) {
      t->moved = dlnow + ulnow;
      t->lastActivity = std::chrono::steady_clock::now();
    }
    if (t->callbacks.onProgress && !t->callbacks.onProgress(dlnow, dltotal)) {
      t->abortedByCallback = true;
      return 1;
    }
    return 0;
  }

  // Ends a transfer: its onDone, then it leaves the count of active transfers (unless a transfer
  // started from its onDone took its place there).
  void End(Transfer& t, const HttpTransferResult& r) {
    bool counted = true;
    bool* outer = t_endingCounted;
    t_endingCounted = &counted;
    if (t.callbacks.onDone) t.callbacks.onDone(r);
    t_endingCounted = outer;
    t.callbacks = {};  // what the callbacks hold goes with the transfer
    if (counted) active.fetch_sub(1);
  }

  void Begin(std::unique_ptr<Transfer> t) {
    const HttpTransferOptions& o = t->options;
    if (!IsSecureUrl(o.url)) {
      HttpTransferResult r;
      r.refused = true;
      r.error = "refused: not an https address";
      End(*t, r);
      return;
    }
    CURL* e = curl_easy_init();
    t->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, o.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_SHARE, share);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    // Key exchange groups in our own order, not the system's: a system default that puts P-384
    // first makes every new connection pay OpenSSL's slow generic P-384 arithmetic on both ends
    // (about 6 ms a handshake here, against about 1 ms with X25519), and API requests open a
    // connection each. A server that offers only the larger curves is still met.
    curl_easy_setopt(e, CURLOPT_SSL_EC_CURVES, "X25519:P-256:P-384:P-521");
    // With an extra CA file, that file is the CA bundle and the system's CAs come from its hashed
    // certificate folder (looked up as needed, so the extra file adds to the system store).
    std::string extraCa = ExtraCaFile();
    if (!extraCa.empty()) {
      curl_easy_setopt(e, CURLOPT_CAINFO, extraCa.c_str());
      curl_easy_setopt(e, CURLOPT_CAPATH, X509_get_default_cert_dir());
    }
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(o.connectTimeoutSec * 1000));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, 0L);  // callers enforce their own overall limits
    if (o.followRedirects) {
      curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
      curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    }
    if (!o.keepAlive) {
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
    curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &Impl::OnPrereq);
    curl_easy_setopt(e, CURLOPT_PREREQDATA, t.get());
    if (o.post) {
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(o.body.size()));
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, reinterpret_cast<const char*>(o.body.data()));
    } else {
      curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    for (const auto& h : o.headers) t->headers = curl_slist_append(t->headers, h.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    curl_multi_add_handle(multi, e);
    Id id = t->id;
    live[id] = std::move(t);
  }

  void Finish(Id id, CURLcode code, bool abortRequested, bool silentTooLong = false) {
    auto it = live.find(id);
    if (it == live.end()) return;
    std::unique_ptr<Transfer> t = std::move(it->second);
    live.erase(it);
    curl_multi_remove_handle(multi, t->easy);
    HttpTransferResult r;
    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int32_t>(status);
    if (silentTooLong) {
      r.readWriteTimedOut = true;
      char words[80];
      std::snprintf(words, sizeof words, "read and write time-out: nothing moved for %g s", t->options.readWriteTimeoutSec);
      r.error = words;
    } else if (abortRequested || t->abortedByCallback) {
      r.aborted = true;
      r.error = curl_easy_strerror(CURLE_ABORTED_BY_CALLBACK);
    } else if (code == CURLE_OK) {
      r.ok = true;
    } else {
      curl_off_t app = 0;
      curl_easy_getinfo(t->easy, CURLINFO_APPCONNECT_TIME_T, &app);
      r.connectTimedOut = code == CURLE_OPERATION_TIMEDOUT && app == 0;
      r.refused = code == CURLE_UNSUPPORTED_PROTOCOL;
      r.error = std::string(curl_easy_strerror(code)) + " (libcurl code " + std::to_string(code) + ")";
      if (t->error[0]) r.error += std::string(": ") + t->error;
    }
    curl_easy_cleanup(t->easy);
    curl_slist_free_all(t->headers);
    t->easy = nullptr;
    t->headers = nullptr;
    End(*t, r);
  }

  void Run() {
    for (;;) {
      std::vector<std::unique_ptr<Transfer>> starts;
      std::vector<Id> aborts;
      {
        std::lock_guard<std::mutex> lock(mutex);
        if (stop) break;
        starts.swap(toStart);
        aborts.swap(toAbort);
      }
      for (auto& t : starts) Begin(std::move(t));
      for (Id id : aborts) Finish(id, CURLE_ABORTED_BY_CALLBACK, true);
      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &t);
        if (t) Finish(t->id, m->data.result, false);
      }
      auto now = std::chrono::steady_clock::now();
      std::vector<Id> silent;
      for (auto& [id, t] : live)
        if (t->IsSilentTooLong(now)) silent.push_back(id);
      for (Id id : silent) Finish(id, CURLE_OPERATION_TIMEDOUT, false, true);
      // Sockets, a wake-up, or at the latest a tenth of a second (libcurl's own timers, and the
      // read and write time-outs, which are looked at here).
      curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    for (auto& [id, t] : live) {
      curl_multi_remove_handle(multi, t->easy);
      curl_easy_cleanup(t->easy);
      curl_slist_free_all(t->headers);
    }
    live.clear();
  }
};

HttpTransferWorker::HttpTransferWorker() : impl_(std::make_unique<Impl>()) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  impl_->multi = curl_multi_init();
  // Secure sessions and name look-ups are shared by every transfer, so a new connection to a
  // server already met resumes its session instead of a full handshake. Only the worker thread
  // touches the handles, so the share needs no locks.
  impl_->share = curl_share_init();
  curl_share_setopt(impl_->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
  curl_share_setopt(impl_->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
  impl_->thread = std::thread([this] { impl_->Run(); });
}

HttpTransferWorker::~HttpTransferWorker() {
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->stop = true;
  }
  curl_multi_wakeup(impl_->multi);
  impl_->thread.join();
  curl_multi_cleanup(impl_->multi);
  curl_share_cleanup(impl_->share);
}

HttpTransferWorker& HttpTransferWorker::Instance() {
  static HttpTransferWorker worker;
  return worker;
}

HttpTransferWorker::Id HttpTransferWorker::Start(HttpTransferOptions options, HttpTransferCallbacks callbacks) {
  auto t = std::make_unique<Transfer>();
  t->id = impl_->nextId.fetch_add(1);
  t->options = std::move(options);
  t->callbacks = std::move(callbacks);
  Id id = t->id;
  if (t_endingCounted && *t_endingCounted)
    *t_endingCounted = false;  // in the place of the transfer whose onDone starts it
  else
    impl_->active.fetch_add(1);
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->toStart.push_back(std::move(t));
  }
  curl_multi_wakeup(impl_->multi);
  return id;
}

void HttpTransferWorker::Abort(Id id) {
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->toAbort.push_back(id);
  }
  curl_multi_wakeup(impl_->multi);
}

void HttpTransferWorker::Wake() { curl_multi_wakeup(impl_->multi); }

size_t HttpTransferWorker::ActiveCount() const { return impl_->active.load(); }

bool HttpTransferWorker::IsSecureUrl(const std::string& url) {
  static const char kScheme[] = "https://";
  if (url.size() < sizeof kScheme - 1) return false;
  for (size_t i = 0; i < sizeof kScheme - 1; ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
  return true;
}

std::string HttpTransferWorker::LoggableUrl(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

void HttpTransferWorker::SetExtraCaFile(std::string path) {
  std::lock_guard<std::mutex> lock(g_caMutex);
  g_extraCa = std::move(path);
}
std::string HttpTransferWorker::ExtraCaFile() {
  std::lock_guard<std::mutex> lock(g_caMutex);
  return g_extraCa;
}

}  // namespace Ludra
