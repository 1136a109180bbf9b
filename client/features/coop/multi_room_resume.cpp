/*
 * Builds a fresh co-op return record from the selected room held by MultiDataManager and writes it
 * over the stored save, so the room has to be selected before the call.
 */
#include "client/features/coop/multi_room_resume.h"

#include "client/battle/rules/battle_info.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/user/in_game_save.h"
#include "client/battle/multi/multi_data_manager.h"

namespace Ludra {

void MultiRoomResumeSave::SaveInGameResumeData(const std::string& ownPlayerCode) {
  InGameReturnSaveData record;
  InGameReturnData data;
  data.Mode = static_cast<int32_t>(InGameMode::Multi);
  data.RoomId = MultiDataManager::RoomId();
  data.RoomHash = MultiDataManager::RoomHash();
  data.WsUri = MultiDataManager::WebSocketUri();
  data.StartLogicVersion = GameConfigRepository::IngameLogicVersion();
  record.ReturnData = data;
  InGameReturnPersonalData personal;
  // A room without an owner code compares as an empty string, so it counts as owned only by an
  // empty player code.
  personal.IsHost = MultiDataManager::SelectedRoomInfo().OwnerPlayerCode.value_or("") == ownPlayerCode;
  record.ReturnPersonalData = personal;
  // What a delete leaves in the world raid root: its default record.
  InGameSaveWriter::ReplaceSaveData(record, WorldRaidSaveData{});
}

}  // namespace Ludra
