// Hosts a loopback co-op room for a second seat that shares no code with the project: opens a
// room of host "1", seats the host through the client's own socket, reserves a seat for "2",
// prints the CA file, the room socket's address and the room id, and writes the room's hash to
// the file named by its argument (hashes are never printed). Once the peer is seated the host
// sends stamp 5 and the start; it ends when its standard input closes.
#include <chrono>
#include <functional>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include <boost/json.hpp>

#include "client/net/websocket/web_socket.h"
#include "client/net/websocket/web_socket_client.h"
#include "client/net/http/http_client.h"
#include "engine/test_world.h"
#include "testserver/coop_answers.h"
#include "testserver/loopback_server.h"

namespace {

// The client's socket runs on an engine: frames of real time until `done` holds (20 s at most).
bool WaitFor(engine::TestWorld& world, const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    world.Tick(0.02);
    Ludra::WebSocketClient::Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: ludra-coop-peer-host HASH_FILE\n";
    return 2;
  }
  namespace json = boost::json;
  engine::TestWorld world;
  Ludra::testserver::LoopbackServer server;
  server.Start();
  auto rooms = Ludra::testserver::CoopRoomService::Install(server, 7);
  const json::object body{{"EpisodeId", 101}, {"QuestType", 21}};
  const json::object room = rooms->OpenRoom("1", body);
  const std::string id(room.at("RoomId").as_string()), uri(room.at("WsUri").as_string()), hash(room.at("Hash").as_string());
  std::ofstream(argv[1]) << hash << "\n";

  Ludra::HttpClient::SetExtraCaFile(server.CaFile());
  Ludra::WebSocketServices::PlayerCode() = [] { return std::string("1"); };
  Ludra::WebSocketServices::SelectedRoomHash() = [hash] { return hash; };
  bool open = false;
  Ludra::WebSocketHandler host(
      uri, [&open] { open = true; }, true);
  // The socket sends nothing before it has opened.
  if (!WaitFor(world, [&] { return open && rooms->Seats(id).size() == 1; })) {
    std::cerr << "coop peer host: the host was not seated\n";
    return 1;
  }
  rooms->Reserve(id, "2");
  std::cout << "CA file: " << server.CaFile() << "\n"
            << "room: " << id << "\n"
            << "socket: " << uri << std::endl;
  if (!WaitFor(world, [&] { return rooms->Seats(id).size() == 2; })) {
    std::cerr << "coop peer host: the peer was not seated\n";
    return 1;
  }
  host.Send(Ludra::MultiMessagePacket::Create("1", id, 1, R"({"iconNo":5})"));
  host.Send(Ludra::MultiMessagePacket::Create("1", id, 4, R"({"twiceFlag":0})"));
  const bool started = WaitFor(world, [&] { return rooms->IsStarted(id); });
  std::cout << (started ? "started" : "not started") << std::endl;
  std::string line;
  while (std::getline(std::cin, line)) {}
  host.Close();
  server.Stop();
  return started ? 0 : 1;
}
