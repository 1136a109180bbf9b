/*
 * Holds the selected co-op room, its socket address and the speed flag in one singleton, and hands
 * the room's id, hash and address to the web socket layer through callbacks.
 */
#include "client/features/coop/multi_data_manager.h"

#include "client/net/websocket/web_socket.h"

namespace Ludra {

void MultiDataManager::OnInitialize() {
  selectedRoomInfo_ = {};
  webSocketUri_.clear();
  isTwice_ = false;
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
  // The callbacks read the manager when called, so a room selected after this installation is
  // still the one used.
  WebSocketServices::SelectedRoomId() = [] { return RoomId(); };
  WebSocketServices::SelectedRoomHash() = [] { return RoomHash(); };
  WebSocketServices::WebSocketUri() = [] { return WebSocketUri(); };
}

}  // namespace Ludra
