#pragma once
// A small HTTPS server for tests: a certificate for "localhost" made for the run, and a handler
// per connection that writes whatever answer (or half answer) the test wants.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Zel::ResourceControl::testing {

class TestTlsServer {
 public:
  class Connection {
   public:
    virtual ~Connection() = default;
    virtual bool Write(const std::string& bytes) = 0;
    // Blocks until the server stops (a silent peer).
    virtual void Stall() = 0;
  };
  // request: the request head as text (request line and headers).
  using Handler = std::function<void(const std::string& request, Connection& c)>;

  // `maxVersion`: the newest protocol offered (an OpenSSL version constant; 0: any).
  explicit TestTlsServer(Handler handler, int maxVersion = 0);
  ~TestTlsServer();
  int Port() const { return port_; }
  std::string Url(const std::string& path) const { return "https://localhost:" + std::to_string(port_) + path; }
  const std::string& CaFile() const { return certFile_; }
  int Connections() const { return connections_.load(); }
  void Stop();

 private:
  void Loop();
  Handler handler_;
  std::string dir_, certFile_, keyFile_;
  int listenFd_ = -1;
  int port_ = 0;
  void* ctx_ = nullptr;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  std::thread thread_;
  std::vector<std::thread> workers_;
};

}  // namespace Zel::ResourceControl::testing
