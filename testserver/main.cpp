// ludra-testserver: the loopback game server for running the client locally.
//   ludra-testserver [--port N] [--cert-dir DIR] [--root DIR]
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "testserver/loopback_server.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
  Ludra::testserver::ServerOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "ludra-testserver: " << a << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      std::cout << "usage: ludra-testserver [--port N] [--cert-dir DIR] [--root DIR]\n";
      return 0;
    } else if (a == "--port") {
      options.port = static_cast<uint16_t>(std::stoi(value()));
    } else if (a == "--cert-dir") {
      options.certDir = value();
    } else if (a == "--root") {
      options.root = value();
    } else {
      std::cerr << "usage: ludra-testserver [--port N] [--cert-dir DIR] [--root DIR]\n";
      return 2;
    }
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  try {
    Ludra::testserver::LoopbackServer server(options);
    server.Start();
    std::cout << "ludra-testserver listening on " << server.BaseUrl() << "\nCA file: " << server.CaFile() << std::endl;
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
  } catch (const std::exception& e) {
    std::cerr << "ludra-testserver: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
