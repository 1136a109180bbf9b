/*
 * Runs a real TLS server on the loopback interface, with a self-signed certificate made by the
 * openssl command in a temporary folder. One thread accepts connections and starts a worker for
 * each, which does the handshake, reads the request head and lets the handler answer. Both kinds
 * of thread watch one stop flag, which Stop sets before joining them.
 */
#include "client/resources/testing/test_tls_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace Zel::ResourceControl::testing {

namespace {
class SslConnection : public TestTlsServer::Connection {
 public:
  SslConnection(SSL* ssl, const std::atomic<bool>& stopping) : ssl_(ssl), stopping_(stopping) {}
  bool Write(const std::string& bytes) override {
    // An empty text counts as written, since SSL_write gives no success for zero bytes.
    return bytes.empty() || SSL_write(ssl_, bytes.data(), static_cast<int>(bytes.size())) > 0;
  }
  // Checks the flag every 10 ms, so a stalled handler still ends and Stop can join its worker.
  void Stall() override {
    while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

 private:
  SSL* ssl_;
  const std::atomic<bool>& stopping_;
};
}  // namespace

TestTlsServer::TestTlsServer(Handler handler, int maxVersion) : handler_(std::move(handler)) {
  char tmpl[] = "/tmp/ludra-tls-XXXXXX";
  // mkdtemp replaces the X's in place, which is why the template is a writable array.
  if (!mkdtemp(tmpl)) throw std::runtime_error("no temporary folder");
  dir_ = tmpl;
  certFile_ = dir_ + "/cert.pem";
  keyFile_ = dir_ + "/key.pem";
  std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -keyout " + keyFile_ + " -out " + certFile_ +
                    " -days 1 -subj /CN=localhost -addext subjectAltName=DNS:localhost >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) throw std::runtime_error("openssl could not make a certificate");
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  if (maxVersion) {
    // An old server: only what it is limited to, at the lowest security level so it may.
    SSL_CTX_set_security_level(ctx, 0);
    SSL_CTX_set_min_proto_version(ctx, TLS1_VERSION);
    SSL_CTX_set_max_proto_version(ctx, maxVersion);
  } else {
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
  }
  if (SSL_CTX_use_certificate_file(ctx, certFile_.c_str(), SSL_FILETYPE_PEM) != 1 ||
      SSL_CTX_use_PrivateKey_file(ctx, keyFile_.c_str(), SSL_FILETYPE_PEM) != 1)
    throw std::runtime_error("cannot load the test certificate");
  ctx_ = ctx;
  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free one, so parallel runs don't collide; getsockname reads it
  // back below.
  addr.sin_port = 0;
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 16) != 0)
    throw std::runtime_error("cannot listen");
  socklen_t len = sizeof addr;
  getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  // Started last, because Loop uses the socket and the context at once.
  thread_ = std::thread([this] { Loop(); });
}

TestTlsServer::~TestTlsServer() {
  // Workers create their sessions from the context, so they have to end before it is freed.
  Stop();
  SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void TestTlsServer::Stop() {
  // Only the first call does the work, so a test may stop the server early and the destructor can
  // call this again.
  if (stopping_.exchange(true)) return;
  // The accepting thread goes first: it alone adds to workers_, so the list is final when the loop
  // below walks it.
  if (thread_.joinable()) thread_.join();
  for (auto& w : workers_)
    if (w.joinable()) w.join();
  if (listenFd_ >= 0) ::close(listenFd_);
  listenFd_ = -1;
}

void TestTlsServer::Loop() {
  while (!stopping_) {
    pollfd p{listenFd_, POLLIN, 0};
    // Waits at most 20 ms at a time, so the stop flag is noticed without a new connection.
    if (::poll(&p, 1, 20) <= 0) continue;
    int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd < 0) continue;
    // Counted before the handshake, so a client that refuses the certificate counts as well.
    ++connections_;
    workers_.emplace_back([this, fd] {
      SSL* ssl = SSL_new(static_cast<SSL_CTX*>(ctx_));
      SSL_set_fd(ssl, fd);
      if (SSL_accept(ssl) == 1) {
        std::string head;
        char buf[1024];
        while (head.find("\r\n\r\n") == std::string::npos) {
          int n = SSL_read(ssl, buf, sizeof buf);
          // When the peer closes early, the handler still runs with whatever part of the head
          // arrived, perhaps none.
          if (n <= 0) break;
          head.append(buf, static_cast<size_t>(n));
        }
        SslConnection c(ssl, stopping_);
        handler_(head, c);
        SSL_shutdown(ssl);
      }
      SSL_free(ssl);
      ::close(fd);
    });
  }
}

}  // namespace Zel::ResourceControl::testing
