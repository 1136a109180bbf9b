#pragma once
// The co-op part of the battle's root object: the stamp buttons and the stamps shown over each
// player's leader, the notice that a player left and another took over, the packet loop that
// takes exactly those two messages from the received list (every other one waits there for the
// behaviours), and the reaction to a closed in-game connection: the co-op resume check.
#include <cstdint>
#include <map>
#include <memory>

#include "client/battle/multi/in_game_multi_battle.h"
#include "engine/object.h"

namespace Ludra {

class InGameMultiPresenter {
 public:
  InGameMultiPresenter(InGameProgressBasePresenter* host, std::shared_ptr<InGameBattleModel> model,
                       std::shared_ptr<InGameMultiModel> multi, InGameSeams seams);
  // The model outlives the battle's root: its close no longer reaches this one.
  ~InGameMultiPresenter();
  InGameMultiPresenter(const InGameMultiPresenter&) = delete;
  InGameMultiPresenter& operator=(const InGameMultiPresenter&) = delete;

  // Initialises the stamp presenter with `OnClickStamp` as its listener and the unit detail
  // panel, and wires the model's closed-connection listener to `OnSocketClosedEnumerator`.
  void Initialize();

  // Every frame, walks the received list from its last packet to its first and starts the
  // handler of each stamp and player-left packet; never ends by itself.
  engine::Steps PacketCheckEnumerator();
  // A player's stamp over that player's leader; a newer stamp of the same `indexNo` replaces the
  // shown one at once. The packet is removed.
  engine::Steps InGameIconEnumerator(MultiMessagePacket packet);
  // A player left and another took over their units: the notice (when the banner exists). The
  // packet is removed.
  engine::Steps PlayerRetrieveEnumerator(MultiMessagePacket packet);
  // Sends this player's stamp to the room.
  void OnClickStamp(int32_t id);
  // The in-game connection closed: the stamp panel and the screen fade out, then the co-op
  // resume check starts on the battle's root.
  engine::Steps OnSocketClosedEnumerator();

  const std::map<int32_t, std::shared_ptr<InGameStamp>>& StampDic() const { return _stampDic; }

 private:
  // Removes the listed packet equal to `packet` (the one found from the end).
  void RemovePacket(const MultiMessagePacket& packet);
  const RoomPlayerInfo* FindRoomPlayer(const std::string& playerCode) const;

  engine::Ref<InGameProgressBasePresenter> host_;
  std::shared_ptr<InGameBattleModel> model_;
  std::shared_ptr<InGameMultiModel> multi_;
  InGameSeams seams_;
  std::map<int32_t, std::shared_ptr<InGameStamp>> _stampDic;
};

}  // namespace Ludra
