#pragma once
// The co-op room a battle belongs to: the room chosen in the lobby (its id goes into every
// packet, its hash into the socket's "m-hash-code" header), the room socket's address and
// whether the room plays at double speed. The lobby, room and loading screens fill it; this is
// the part a co-op battle and its resume read and set.
#include <string>

#include "client/core/app/zel_singleton.h"
#include "client/protocol/messages/multi.records.h"

namespace Ludra {

class MultiDataManager : public Zel::Common::Zel_SingletonBehaviour<MultiDataManager> {
 public:
  static MultiRoominfo& SelectedRoomInfo() { return Instance()->selectedRoomInfo_; }
  static void SetSelectedRoomInfo(MultiRoominfo room) { Instance()->selectedRoomInfo_ = std::move(room); }
  static std::string& WebSocketUri() { return Instance()->webSocketUri_; }
  static bool& IsTwice() { return Instance()->isTwice_; }

  // The selected room's id and hash ("" while none is set).
  static std::string RoomId();
  static std::string RoomHash();

  // Makes a saved room (id, hash, in-game address) the selected room, as a battle's resume does.
  static void SelectRoom(const std::string& roomId, const std::string& roomHash, const std::string& wsUri);

  // Points the co-op connections' room id, hash and address at this manager.
  static void InstallWebSocketServices();

 protected:
  void OnInitialize() override;

 private:
  MultiRoominfo selectedRoomInfo_;
  std::string webSocketUri_;
  bool isTwice_ = false;
};

}  // namespace Ludra
