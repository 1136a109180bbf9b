#pragma once
// The co-op session between the lobby, the room, the loading screen and the battle: the room
// chosen (its id goes into every packet, its hash into the socket's "m-hash-code" header), the
// room socket's address, the players seated, every room packet received while entering, and the
// two flags the server sets (room abandoned, room locked). It enters the room socket and handles
// the room packets itself until the room screen installs its own callbacks.
#include <functional>
#include <string>
#include <vector>

#include "client/core/app/zel_singleton.h"
#include "client/battle/multi/multi_define.h"
#include "client/net/websocket/web_socket.h"
#include "client/net/messages/multi.records.h"
#include "engine/steps.h"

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

  // The seated players, kept sorted by seat; positions equal seats.
  std::vector<MultiPlayerJoinParam>& MultiRoomPlayerInfoList() { return playerList_; }
  // Every room packet received since the last entering, in arrival order.
  std::vector<MultiMessagePacket>& MessagePacketList() { return packetList_; }
  bool IsAbandon() const { return isAbandon_; }
  bool IsRoomLocked() const { return isRoomLocked_; }
  void SetIsAbandon(bool v) { isAbandon_ = v; }
  void SetIsRoomLocked(bool v) { isRoomLocked_ = v; }
  // Empties the per-room state (flags and lists); the selected room and address stay.
  void ResetRoomState();

  // Opens the room socket with this manager's packet handling; ends when the socket has opened
  // or closed (a close before opening calls `errorCallback`). The caller judges the entering by
  // the first packet of `MessagePacketList`.
  engine::Steps EnteringToRoomEnumerator(std::function<void()> errorCallback);

  // The room socket's packet handling while entering: every packet is kept; joins and leaves
  // keep the player list, an abandon, refusal or error closes the socket without its callback.
  void MessageProcess(const MultiMessagePacket* packet);

  // The list handling the room screen shares: a join sorts the player in; a leave removes the
  // seat it names and renumbers the rest. A leave naming no seat changes nothing.
  void AddPlayer(MultiPlayerJoinParam player);
  bool RemovePlayer(const MultiPlayerRetrieveParam& retrieve);
  // Whether `playerCode` sits at seat `indexNo` (a stamp is shown only then).
  bool IsPlayerAtSeat(int32_t indexNo, const std::string& playerCode) const;

  // How the entering ended, judged by the first packet kept.
  enum class EnteringResult { None, Seated, Refused, Failed };
  EnteringResult JudgeEntering() const;

 protected:
  void OnInitialize() override;

 private:
  MultiRoominfo selectedRoomInfo_;
  std::string webSocketUri_;
  bool isTwice_ = false;
  std::vector<MultiPlayerJoinParam> playerList_;
  std::vector<MultiMessagePacket> packetList_;
  bool isAbandon_ = false;
  bool isRoomLocked_ = false;
  bool closedByHand_ = false;  // this manager closed the room session (abandon, refusal, error)
};

}  // namespace Ludra
