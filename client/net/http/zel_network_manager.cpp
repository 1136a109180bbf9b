/*
 * Queues HTTP requests and works them off in two endless step sequences that advance once a frame.
 * Send and SendBackground set the timeouts, refuse a request that is already queued and start the
 * matching drain on first use. The drains then start requests, report progress, abort late ones
 * and deliver the finished callback. The foreground drain works only on the head of its queue,
 * while the background drain looks through its list and starts new requests only below
 * maxBackgroundThreadsCount. Each queue has its own lock, and a request stays queued until its
 * drain takes it out.
 */
#include "client/net/http/zel_network_manager.h"

#include <algorithm>

#include "client/net/websocket/web_socket_client.h"
#include "engine/application.h"
#include "engine/log.h"

namespace Ludra {
namespace {
// A callback that throws must not end the drain: later requests would wait for ever.
template <class Fn>
void Guarded(Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
  }
}
}  // namespace

void Zel_NetworkManager::OnInitialize() {
  temporaryPath = engine::Application::temporaryCachePath();
  maxBackgroundThreadsCount = 1;
}

void Zel_NetworkManager::OnFinalize() {
  AbortAllProcess();
  AbortAllBackgroundProcess();
}

void Zel_NetworkManager::Update() {
  HttpClient::Instance().Update();
  WebSocketClient::Update();
}

std::shared_ptr<Zel_HttpRequest> Zel_NetworkManager::CreateRequest(const std::string& uri, Zel_HttpRequest::FinishedFn finished,
                                                                   Zel_HttpRequest::ProgressFn progress) {
  return Zel_HttpRequest::Create(uri, ZelHttpMethods::Get, std::move(finished), std::move(progress));
}

std::shared_ptr<Zel_HttpRequest> Zel_NetworkManager::CreatePostRequest(const std::string& uri,
                                                                       Zel_HttpRequest::FinishedFn finished,
                                                                       Zel_HttpRequest::ProgressFn progress) {
  return Zel_HttpRequest::Create(uri, ZelHttpMethods::Post, std::move(finished), std::move(progress));
}

// With a response timeout set, CheckResponseTimeout decides in the drains when a request is late,
// so the overall limit is raised to the maximum and does not cut in first. Without one the
// manager's own limit applies, 60 by default.
void Zel_NetworkManager::PrepareTimeouts(Zel_HttpRequest& r) const {
  r.SetConnectTimeout(connectTimeout);
  r.SetRequestTimeout(r.ResponseTimeout() > 0 ? Zel_HttpRequest::MAX_REQUEST_TIMEOUT : requestTimeout);
}

bool Zel_NetworkManager::Send(const std::shared_ptr<Zel_HttpRequest>& request) {
  PrepareTimeouts(*request);
  std::lock_guard<std::recursive_mutex> lock(foregroundLock);
  if (std::find(requestQueue.begin(), requestQueue.end(), request) != requestQueue.end()) return false;
  requestQueue.push_back(request);
  ++sentCount;
  // The flag is never cleared, because the drain loops without end. One drain serves all later
  // requests; a second would handle the same head twice a frame.
  if (!processing) {
    processing = true;
    StartCoroutine(ForegroundDrain());
  }
  return true;
}

bool Zel_NetworkManager::SendBackground(const std::shared_ptr<Zel_HttpRequest>& request) {
  PrepareTimeouts(*request);
  std::lock_guard<std::recursive_mutex> lock(backgroundLock);
  if (std::find(backgroundQueue.begin(), backgroundQueue.end(), request) != backgroundQueue.end()) return false;
  backgroundQueue.push_back(request);
  ++sentCount;
  if (!backgroundProcessing) {
    backgroundProcessing = true;
    StartCoroutine(BackgroundDrain());
  }
  return true;
}

void Zel_NetworkManager::AbortAllProcess() {
  std::lock_guard<std::recursive_mutex> lock(foregroundLock);
  for (auto& r : requestQueue) r->Abort();
}

void Zel_NetworkManager::AbortAllBackgroundProcess() {
  std::lock_guard<std::recursive_mutex> lock(backgroundLock);
  for (auto& r : backgroundQueue) r->Abort();
}

size_t Zel_NetworkManager::QueuedCount() const {
  std::lock_guard<std::recursive_mutex> a(foregroundLock);
  std::lock_guard<std::recursive_mutex> b(backgroundLock);
  return requestQueue.size() + backgroundQueue.size();
}

void Zel_NetworkManager::CheckResponseTimeout(Zel_HttpRequest& r) {
  // Late means strictly more than the limit: with a response timeout of 5, a request at exactly 5
  // is still in time.
  if (r.ResponseTimeout() > 0 && Zel_HttpRequest::Now() - r.startTime > r.ResponseTimeout()) {
    r.ResetStartTime();
    r.SetRequestTimeouted();
  }
}

engine::Steps Zel_NetworkManager::ForegroundDrain() {
  for (;;) {
    {
      std::lock_guard<std::recursive_mutex> lock(foregroundLock);
      if (!requestQueue.empty()) {
        std::shared_ptr<Zel_HttpRequest> head = requestQueue.front();
        bool done = false;
        if (head->IsStarted()) {
          if (head->ResponseTimeout() > 0) CheckResponseTimeout(*head);
          if (head->HasError() || !head->IsProcessing()) {
            requestQueue.pop_front();
            done = true;
            // Only a GET is sent again, since repeating a POST could apply its effect twice. Retry
            // is called last, once the other tests have passed. The request then joins the back of
            // the queue, behind those already waiting.
            if (head->HasError() && head->Method() == ZelHttpMethods::Get && head->IsAutoRetry && head->Retry()) {
              PrepareTimeouts(*head);
              requestQueue.push_back(head);
            } else {
              if (head->IsNeedChangeAttibute()) head->DoFinishSave();
              Guarded([&] { head->DoFinishedDelegate(); });
            }
          }
        }
        // After a request has finished, the next head is not looked at until the following frame.
        if (!done) {
          if (head->IsProcessing()) {
            if (head->IsRequestTimeout())
              head->Abort();
            else
              Guarded([&] { head->DoProgressDelegate(); });
          } else if (!head->IsStarted()) {
            head->Send();
          }
        }
      }
    }
    co_yield engine::NextFrame{};
  }
}

engine::Steps Zel_NetworkManager::BackgroundDrain() {
  for (;;) {
    std::shared_ptr<Zel_HttpRequest> finished;
    {
      std::lock_guard<std::recursive_mutex> lock(backgroundLock);
      for (auto& r : backgroundQueue) {
        if (r->IsStarted() && r->ResponseTimeout() > 0) CheckResponseTimeout(*r);
        if (r->IsStarted() && (!r->IsProcessing() || r->HasError())) {
          // One request is completed per frame, so the loop stops at the first finished one and
          // those behind it wait for the next pass.
          finished = r;
          break;
        }
        if (r->IsProcessing()) {
          if (r->IsRequestTimeout())
            r->Abort();
          else
            Guarded([&] { r->DoProgressDelegate(); });
        } else if (backgroundProcessingCount < maxBackgroundThreadsCount && !r->IsStarted()) {
          r->Send();
          ++backgroundProcessingCount;
        }
      }
    }
    if (finished) {
      {
        std::lock_guard<std::recursive_mutex> lock(backgroundLock);
        // The local pointer keeps the request alive after the erase. Its place is given back
        // before the callback runs, and the callback runs without this lock.
        std::erase(backgroundQueue, finished);
        backgroundProcessingCount = std::max(0, backgroundProcessingCount - 1);
      }
      if (finished->HasError() && finished->Method() == ZelHttpMethods::Get && finished->IsAutoRetry && finished->Retry()) {
        // SendBackground refuses a request that is still listed, so the erase above has to come
        // first. The retry passes through sentCount again.
        SendBackground(finished);
      } else {
        if (finished->IsNeedChangeAttibute()) finished->DoFinishSave();
        Guarded([&] { finished->DoFinishedDelegate(); });
      }
    }
    co_yield engine::NextFrame{};
  }
}

}  // namespace Ludra
