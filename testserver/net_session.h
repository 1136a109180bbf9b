#pragma once
// What the network side of the loopback server shares between its translation units: the
// stream types, the registry of open connections that Stop closes, and the hand-over of an
// upgraded connection to the web-socket side.
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/vector_body.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>

#include "testserver/server_core.h"

namespace Ludra::testserver::detail {

using TlsStream = boost::beast::ssl_stream<boost::beast::tcp_stream>;
using Request = boost::beast::http::request<boost::beast::http::vector_body<uint8_t>>;

class NetSession : public std::enable_shared_from_this<NetSession> {
 public:
  virtual ~NetSession() = default;
  // Ends the connection; callable from any thread.
  virtual void Abort() = 0;
};

class SessionRegistry {
 public:
  explicit SessionRegistry(ServerCore& core) : core_(core) {}
  // 0 (and nothing registered) once the server stops.
  uint64_t Add(const std::shared_ptr<NetSession>& s) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (core_.stopping) return 0;
    live_[++next_] = s;
    return next_;
  }
  void Remove(uint64_t id) {
    std::lock_guard<std::mutex> lock(mutex_);
    live_.erase(id);
  }
  // Keeps a connection whose answer stalls alive until the server stops.
  void Park(uint64_t id, std::shared_ptr<NetSession> s) {
    std::lock_guard<std::mutex> lock(mutex_);
    parked_[id] = std::move(s);
  }
  std::shared_ptr<NetSession> Unpark(uint64_t id) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = parked_.find(id);
    if (it == parked_.end()) return nullptr;
    auto s = std::move(it->second);
    parked_.erase(it);
    return s;
  }
  std::vector<std::shared_ptr<NetSession>> Open() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::shared_ptr<NetSession>> out;
    for (auto& [id, weak] : live_)
      if (auto s = weak.lock()) out.push_back(std::move(s));
    return out;
  }
  std::map<uint64_t, std::shared_ptr<NetSession>> TakeParked() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::move(parked_);
  }
  size_t Count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return live_.size();
  }
  ServerCore& Core() { return core_; }
  std::chrono::steady_clock::duration Timeout() const {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(core_.options.readTimeout));
  }

 private:
  ServerCore& core_;
  mutable std::mutex mutex_;
  uint64_t next_ = 0;
  std::map<uint64_t, std::weak_ptr<NetSession>> live_;
  std::map<uint64_t, std::shared_ptr<NetSession>> parked_;
};

// Takes over a connection whose request asked for a web socket.
void StartWebSocketSession(SessionRegistry& registry, TlsStream stream, Request upgrade);

}  // namespace Ludra::testserver::detail
