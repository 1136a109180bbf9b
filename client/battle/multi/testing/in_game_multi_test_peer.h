#pragma once
// The other side of a co-op battle for the tests, on the loopback server's in-game socket (room
// "r1"): the frames it sends and a scripted partner. Free of the API layer's declarations, so that
// screen tests can use it as well.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "client/battle/multi/multi_data_manager.h"
#include "client/battle/multi/multi_server_command_parser.h"
#include "client/net/http/http_client.h"
#include "client/battle/rules/battle_coop.records.h"
#include "engine/json.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"

namespace Ludra::battle_testing {

// The room "r1" (hash "h1") selected and its in-game socket pointed at the started loopback
// server, this client as player "1", payloads unscrambled; and all of it undone.
inline void InstallCoopSocket(testserver::LoopbackServer& server) {
  HttpClient::SetExtraCaFile(server.CaFile());
  MultiRoominfo room;
  room.RoomId = "r1";
  room.Hash = "h1";
  MultiDataManager::SetSelectedRoomInfo(room);
  MultiDataManager::WebSocketUri() = server.WebSocketBaseUrl() + "/room/r1";
  MultiDataManager::InstallWebSocketServices();
  WebSocketServices::PlayerCode() = [] { return std::string("1"); };
  WebSocketManager::Instance()->NeedEncryption = false;
}
inline void RemoveCoopSocket() {
  WebSocketManager::Instance()->ManualCloseSession();
  HttpClient::SetExtraCaFile("");
  WebSocketServices::PlayerCode() = [] { return std::string(); };
  WebSocketServices::SelectedRoomHash() = [] { return std::string(); };
  WebSocketServices::SelectedRoomId() = [] { return std::string(); };
  WebSocketServices::WebSocketUri() = [] { return std::string(); };
}
// Opens the in-game connection as the co-op loading screen does.
inline bool ConnectInGame(engine::TestWorld& world) {
  bool open = false;
  WebSocketManager::Instance()->StartInGame([&open] { open = true; }, nullptr, nullptr);
  return testserver::TickUntil(world, [&] { return open; });
}

// One server packet's frame as the in-game socket carries it.
inline std::vector<uint8_t> Frame(ServerCommand cmd, const std::string& param = "") {
  std::string json = MultiMessagePacket::Create("0", "r1", static_cast<int32_t>(cmd), param).ToJson();
  return std::vector<uint8_t>(json.begin(), json.end());
}
template <class P>
std::vector<uint8_t> Frame(ServerCommand cmd, const P& param) {
  return Frame(cmd, MultiServerCommandParser::ToJson(param));
}

// The other side of a co-op battle, played by the test on the loopback server's web socket: it
// opens each round (by default seats 0 and 1 to player "1", this client; seats 2 and 3 to player "2"),
// echoes this client's commands, relays the partner's attacks, closes the round once this
// client's commands are in, and answers results, wins, losses and continues.
class CoopPeer {
 public:
  std::vector<std::string> partnerIds;  // the unique ids of the partner's seats, in seat order
  std::vector<int32_t> partnerSeats{2, 3};
  std::vector<ServerUnitControler> seats{{0, "1"}, {1, "1"}, {2, "2"}, {3, "2"}};
  std::vector<int32_t> seeds;        // per round from 1; past the end: -1
  bool timeoutAtOnce = false;        // close each round without waiting for this client
  bool closeOnWin = false;           // answer the win by closing the connection
  int64_t loseLimit = 0;             // the continue offer's limit (Unix seconds)
  bool endOnCancel = true;           // a cancelled continue ends the battle (else "2" pays)
  bool timeoutAfterSuccess = false;  // the offer times out right after this client paid
  int32_t limitTime = 2000000000;    // each round's end of the input time (Unix seconds)

  testserver::WebSocketReply Reply(const std::vector<uint8_t>& bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    testserver::WebSocketReply out;
    auto packet = MultiMessagePacket::ParseBinaryMessage(bytes);
    auto& f = out.frames;
    switch (static_cast<ClientCommand>(packet.Cmd)) {
      case ClientCommand::ReadyToPlay:
      case ClientCommand::IngameReadytonext: {
        ++round_;
        mine_ = 0;
        MultiIngameCmdStartedParam p;
        p.sequenceNo = round_;
        p.randomSeed = round_ <= static_cast<int32_t>(seeds.size()) ? seeds[static_cast<size_t>(round_ - 1)] : -1;
        p.limitTime = limitTime;
        p.unitControlerList = seats;
        f.push_back(Frame(ServerCommand::IngameCmdStarted, p));
        if (timeoutAtOnce) CloseRound(f);
        break;
      }
      case ClientCommand::IngameCmd: {
        auto param = engine::json::FromJson<MultiCommandMessage>(packet.Param);
        f.push_back(Frame(ServerCommand::IngameCmdPlayer, MultiPlayerCommandParam{0, param.commandParam, "1"}));
        if (++mine_ == 2) CloseRound(f);
        break;
      }
      case ClientCommand::IngameExtraCmd: {
        auto param = engine::json::FromJson<MultiCommandMessageParam>(packet.Param);
        f.push_back(Frame(ServerCommand::IngameCmdPlayer, MultiPlayerCommandParam{0, param.commandParam, "1"}));
        if (++extra_ % 2 == 0) f.push_back(Frame(ServerCommand::IngameResultRequest));
        break;
      }
      case ClientCommand::IngameMyresult: f.push_back(Frame(ServerCommand::IngameResult, MultiIngameResultParam{"{}"})); break;
      case ClientCommand::IngameWin:
        if (closeOnWin)
          out.close = true;
        else
          f.push_back(Frame(ServerCommand::IngamePlayerWin));
        break;
      case ClientCommand::IngameLose:
        f.push_back(Frame(ServerCommand::IngamePlayerLose, MultiIngamePlayerLoseParam{static_cast<int32_t>(loseLimit)}));
        break;
      case ClientCommand::ContinueSuccess:
        f.push_back(timeoutAfterSuccess ? Frame(ServerCommand::ContinueTimeout)
                                        : Frame(ServerCommand::PlayerContinued, MultiPlayerContinuedParam{0, "1"}));
        break;
      case ClientCommand::ContinueExtraSuccess:
        f.push_back(Frame(ServerCommand::PlayerContinued, MultiPlayerContinuedParam{0, "1"}));
        break;
      case ClientCommand::ContinueCancel:
        f.push_back(endOnCancel ? Frame(ServerCommand::IngameEnd)
                                : Frame(ServerCommand::PlayerContinued, MultiPlayerContinuedParam{2, "2"}));
        break;
      default: break;
    }
    return out;
  }

 private:
  void CloseRound(std::vector<std::vector<uint8_t>>& f) {
    for (size_t i = 0; i < partnerIds.size(); ++i) {
      IngameCmdPlayerParam c;
      c.UniqueId = partnerIds[i];
      c.CommandType = 0;
      c.Mode = 0;
      f.push_back(Frame(ServerCommand::IngameCmdPlayer, MultiPlayerCommandParam{partnerSeats[i], engine::json::ToJson(c), "2"}));
    }
    f.push_back(Frame(ServerCommand::IngameCmdTimeout));
  }
  std::mutex mutex_;
  int32_t round_ = 0, mine_ = 0, extra_ = 0;
};

}  // namespace Ludra::battle_testing
