// Hosts the loopback server's guild chat for a peer that shares no code with the project: prints
// the CA file and a member's socket address (with a fresh token), waits for the member to
// connect, posts one message to the guild, and ends when its standard input closes.
#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "testserver/guild_chat_service.h"
#include "testserver/loopback_server.h"

int main() {
  Ludra::testserver::LoopbackServer server;
  server.Start();
  auto chat = Ludra::testserver::GuildChatService::Install(server, {});
  chat->AddMember(1, "peer", "Peer", 12);
  chat->AddMember(1, "poster", "Poster", 34);
  std::cout << "CA file: " << server.CaFile() << "\n"
            << "socket: " << server.WebSocketBaseUrl() << Ludra::testserver::GuildChatService::kSocketPath
            << "?token=" << chat->IssueToken("peer").value_or("") << std::endl;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (chat->OpenConnections(1) == 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (chat->OpenConnections(1) == 0) {
    std::cerr << "chat peer host: the peer did not connect\n";
    return 1;
  }
  chat->SystemMessage("poster", 1, "hello peer");
  std::cout << "posted" << std::endl;
  std::string line;
  while (std::getline(std::cin, line)) {}
  server.Stop();
  return 0;
}
