#pragma once
// Test support: a co-op seat played by the test itself.
#include <memory>
#include <string>
#include <vector>

#include "client/battle/multi/multi_define.h"
#include "client/net/websocket/web_socket.h"
#include "client/net/websocket/web_socket_client.h"

namespace Ludra::coop_testing {

// Another seat: a raw co-op socket (room or in-game) opened with its own player code and the
// room's hash, as a second client would.
struct CoopTestSeat {
  std::unique_ptr<WebSocketHandler> socket;
  std::vector<MultiMessagePacket> received;
  void Open(const std::string& url, const std::string& code, const std::string& hash) {
    auto code0 = WebSocketServices::PlayerCode();
    auto hash0 = WebSocketServices::SelectedRoomHash();
    WebSocketServices::PlayerCode() = [code] { return code; };
    WebSocketServices::SelectedRoomHash() = [hash] { return hash; };
    socket = std::make_unique<WebSocketHandler>(url, nullptr, true);
    WebSocketServices::PlayerCode() = code0;
    WebSocketServices::SelectedRoomHash() = hash0;
  }
  void Drain() {
    WebSocketClient::Update();  // the client's manager may not be there to deliver
    while (socket && socket->HasMessage()) received.push_back(*socket->GetMessage());
  }
  bool Got(int32_t cmd) {
    Drain();
    for (const auto& p : received)
      if (p.Cmd == cmd) return true;
    return false;
  }
  std::vector<int32_t> Commands() {
    Drain();
    std::vector<int32_t> c;
    for (const auto& p : received) c.push_back(p.Cmd);
    return c;
  }
  void Send(ClientCommand cmd, const std::string& param = "") {
    socket->Send(MultiMessagePacket::Create("", "", static_cast<int32_t>(cmd), param));
  }
};

}  // namespace Ludra::coop_testing
