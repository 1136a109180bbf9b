/*
 * Keeps one co-op room session from choosing the room to judging the entering. SelectRoom stores
 * the room and address, and the coroutine in EnteringToRoomEnumerator opens the socket with
 * MessageProcess as its packet handler. MessageProcess stores each packet, applies joins and
 * leaves to the player list and closes the session on an abandon, refusal or error. It shares
 * closedByHand_ with the waiting coroutine, and JudgeEntering reads the stored packets afterwards.
 */
#include "client/battle/multi/multi_data_manager.h"

#include <algorithm>
#include <memory>

#include "client/core/log/debug_log.h"
#include "client/core/util/action_extensions.h"
#include "client/battle/multi/multi_server_command_parser.h"

namespace Ludra {

void MultiDataManager::OnInitialize() {
  selectedRoomInfo_ = {};
  webSocketUri_.clear();
  isTwice_ = false;
  // ResetRoomState leaves the selected room, the address and isTwice_ alone, so they are cleared
  // separately above.
  ResetRoomState();
}

std::string MultiDataManager::RoomId() { return SelectedRoomInfo().RoomId.value_or(""); }
std::string MultiDataManager::RoomHash() { return SelectedRoomInfo().Hash.value_or(""); }

void MultiDataManager::SelectRoom(const std::string& roomId, const std::string& roomHash, const std::string& wsUri) {
  MultiRoominfo room;
  room.RoomId = roomId;
  room.Hash = roomHash;
  SetSelectedRoomInfo(std::move(room));
  WebSocketUri() = wsUri;
}

void MultiDataManager::InstallWebSocketServices() {
  // Each lambda asks the manager again when it is called, so a room selected later is picked up
  // without installing the services again.
  WebSocketServices::SelectedRoomId() = [] { return RoomId(); };
  WebSocketServices::SelectedRoomHash() = [] { return RoomHash(); };
  WebSocketServices::WebSocketUri() = [] { return WebSocketUri(); };
}

void MultiDataManager::ResetRoomState() {
  isAbandon_ = false;
  isRoomLocked_ = false;
  packetList_.clear();
  playerList_.clear();
  closedByHand_ = false;
}

engine::Steps MultiDataManager::EnteringToRoomEnumerator(std::function<void()> errorCallback) {
  // This must come before the socket opens: a closedByHand_ left from an earlier room would end
  // the wait at once, and JudgeEntering would read that room's first packet.
  ResetRoomState();
  struct Entering {
    bool opened = false;
    bool closed = false;
  };
  // The flags are shared with the socket callbacks, which can run after this coroutine has
  // finished, so they cannot live in its frame.
  auto entering = std::make_shared<Entering>();
  WebSocketManager::Instance()->EnteringToRoom([entering] { entering->opened = true; },
                                               [this](const MultiMessagePacket& p) { MessageProcess(&p); },
                                               [entering, errorCallback] {
                                                 entering->closed = true;
                                                 Zel::Common::SafeCall(errorCallback);
                                               });
  // A failed opening arrives as the transport's error packet, which closes the session by hand
  // and so drops the close callback: that ends the entering too, as the error it is.
  engine::WaitUntil entered{[this, entering] { return entering->opened || entering->closed || closedByHand_; }};
  co_yield entered;
  // Both flags are still false only when closedByHand_ ended the wait. After an ordinary close the
  // callback has already reported the error, so it is not reported twice.
  if (!entering->opened && !entering->closed) Zel::Common::SafeCall(errorCallback);
}

void MultiDataManager::AddPlayer(MultiPlayerJoinParam player) {
  playerList_.push_back(std::move(player));
  // Players joining as seats 1 and then 0 end up as 0, 1. The sort is stable, so equal seats keep
  // their order of arrival.
  std::stable_sort(playerList_.begin(), playerList_.end(),
                   [](const MultiPlayerJoinParam& a, const MultiPlayerJoinParam& b) { return a.indexNo < b.indexNo; });
}

bool MultiDataManager::RemovePlayer(const MultiPlayerRetrieveParam& retrieve) {
  // The seat number is used as a position in the list, so with three players only 0 to 2 pass.
  if (retrieve.indexNo < 0 || retrieve.indexNo >= static_cast<int32_t>(playerList_.size())) {
    // A seat that is not in the list: removing "outside" it would drop another player.
    Zel::Common::DebugLog::LogWarning("co-op room: a leave names seat " + std::to_string(retrieve.indexNo) + " of " +
                                      std::to_string(playerList_.size()) + "; nothing removed");
    return false;
  }
  playerList_.erase(playerList_.begin() + retrieve.indexNo);
  std::stable_sort(playerList_.begin(), playerList_.end(),
                   [](const MultiPlayerJoinParam& a, const MultiPlayerJoinParam& b) { return a.indexNo < b.indexNo; });
  // Closes the gap so that the next seat number again finds its player by position: removing seat
  // 1 from 0, 1, 2, 3 leaves 0, 2, 3, which become 0, 1, 2.
  for (size_t i = 0; i < playerList_.size(); ++i) playerList_[i].indexNo = static_cast<int32_t>(i);
  return true;
}

bool MultiDataManager::IsPlayerAtSeat(int32_t indexNo, const std::string& playerCode) const {
  if (indexNo < 0 || indexNo >= static_cast<int32_t>(playerList_.size())) return false;
  // A player without a code compares as the empty string.
  return playerList_[static_cast<size_t>(indexNo)].playerData.PlayerCode.value_or("") == playerCode;
}

void MultiDataManager::MessageProcess(const MultiMessagePacket* packet) {
  if (!packet) return;
  // Stored before the switch, so that packets which fail to parse or have no case here still count
  // for JudgeEntering.
  packetList_.push_back(*packet);
  switch (static_cast<ServerCommand>(packet->Cmd)) {
    case ServerCommand::PlayerJoin:
    case ServerCommand::PlayerRetrieve: {
      // The callback runs before ParseServerCommand returns. The result tells only whether the
      // text parsed, so a leave that RemovePlayer rejects still counts as parsed.
      bool parsed = MultiServerCommandParser::ParseServerCommand(*packet, [this](const MultiServerParam& p) {
        if (const auto* join = std::get_if<MultiPlayerJoinParam>(&p)) AddPlayer(*join);
        if (const auto* leave = std::get_if<MultiPlayerRetrieveParam>(&p)) RemovePlayer(*leave);
      });
      if (!parsed) {
        Zel::Common::DebugLog::LogWarning("co-op room: dropped a packet whose parameter does not parse (command " +
                                          std::to_string(packet->Cmd) + ", " + std::to_string(packet->Param.size()) +
                                          " characters)");
      }
      break;
    }
    case ServerCommand::Abandon:
      // Only an abandon sets this flag; a refusal or an error closes the session in the same way
      // but leaves it false.
      isAbandon_ = true;
      closedByHand_ = true;
      WebSocketManager::Instance()->ManualCloseSession();
      break;
    case ServerCommand::PlayerRefused:
    case ServerCommand::Error:
      closedByHand_ = true;
      WebSocketManager::Instance()->ManualCloseSession();
      break;
    case ServerCommand::RoomLocked: isRoomLocked_ = true; break;
    default: break;
  }
}

MultiDataManager::EnteringResult MultiDataManager::JudgeEntering() const {
  if (packetList_.empty()) return EnteringResult::None;
  // Later packets do not change the verdict: a join followed by an error is still Seated, while a
  // first packet such as RoomLocked gives Failed.
  switch (static_cast<ServerCommand>(packetList_.front().Cmd)) {
    case ServerCommand::PlayerJoin: return EnteringResult::Seated;
    case ServerCommand::PlayerRefused: return EnteringResult::Refused;
    default: return EnteringResult::Failed;
  }
}

}  // namespace Ludra
