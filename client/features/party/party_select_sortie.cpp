/*
 * Turns the party screen's choices into an action, room settings or a start request. The functions
 * are static and hold no state: quest and room choices live in the QuestStageStorageModel
 * singleton, and values that must last go to the local save, where each setter is followed by
 * SaveLocalData. The two Take functions consume what they report, so a true answer is given once
 * for a limit and the caller has to act on it then.
 */
#include "client/features/party/party_select_sortie.h"

#include <algorithm>

#include "client/battle/sequence/in_game_next_screen.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/screens/quest_entry_services.h"
#include "client/screens/common/party/party_utility.h"

namespace Ludra {

PartySelectSortieAction PartySelectSortie::Decide(bool isEditing, const MultiPlayModeData& data) {
  // Order decides the result: editing outranks every mode, and the player type is looked at only
  // in multi, so a Host value with IsMulti false still gives QuestStart.
  if (isEditing) return PartySelectSortieAction::SaveEdit;
  if (!data.IsMulti) return PartySelectSortieAction::QuestStart;
  if (data.MultiPlayerType == MultiPlayerType::Guest) return PartySelectSortieAction::GuestReturn;
  // Every multi type other than Guest ends here, None included.
  return PartySelectSortieAction::MakeRoom;
}

const char* PartySelectSortie::DecisionLabelKey(bool isMulti, bool isEditing) {
  return isMulti || isEditing ? "Decision" : "PartySelectSortieButtonText";
}

PartySelectRoomSettings PartySelectSortie::RoomSettings(const std::vector<int32_t>& commentNoList, const std::string& password) {
  PartySelectRoomSettings s;
  // The size checks guard the indexing. Entries after the second are ignored, so {7, 3, 1} gives 3
  // and 7.
  if (commentNoList.size() >= 2) {
    s.RoomComment1SetNo = std::min(commentNoList[0], commentNoList[1]);
    s.RoomComment2SetNo = std::max(commentNoList[0], commentNoList[1]);
  } else if (commentNoList.size() == 1) {
    s.RoomComment1SetNo = commentNoList[0];
  }
  s.UsePassword = password.empty() ? 0 : 1;
  s.Password = s.UsePassword == 1 ? password : std::string();
  return s;
}

PartySelectRoomSettings PartySelectSortie::RoomSettings() {
  const auto& storage = QuestStageStorageModel::Instance();
  return RoomSettings(storage.RoomSettingCommentNoList(), storage.RoomSettingPassword());
}

void PartySelectSortie::ClearRoomSettingsUnlessPartyRelated(ScreenName destination) {
  if (PartyUtility::IsPartyReletionScreen(destination)) return;
  auto& storage = QuestStageStorageModel::Instance();
  storage.SetRoomSettingCommentNoList({});
  storage.SetRoomSettingPassword(std::string());
}

std::optional<RequestQuestStart> PartySelectSortie::CreateQuestStartRequest(int32_t partyNo) {
  const auto& player = DataManager::PlayerData();
  if (!player) return std::nullopt;
  auto party = std::find_if(player->PartyList.begin(), player->PartyList.end(),
                            [partyNo](const PartyInfo& p) { return p.PartyNo == partyNo; });
  if (party == player->PartyList.end()) return std::nullopt;
  const auto& storage = QuestStageStorageModel::Instance();
  RequestQuestStart r;
  r.PartyNo = partyNo;
  // A party without a slot list sends an empty list, so the request's field is set either way.
  r.PartySlotInfoList = party->PartySlotInfoList ? *party->PartySlotInfoList : std::vector<PartySlotInfo>{};
  // Episode and quest type come from the storage, not from the party, so both must be stored
  // before this call.
  r.EpisodeId = storage.SelectedEpisodeId();
  r.QuestType = static_cast<int32_t>(storage.QuestType());
  r.ExtraTopTime = QuestStageStorageModel::ExtraTopTime();
  return r;
}

bool PartySelectSortie::TakeKeyReleaseLimitOver() {
  if (QuestStageStorageModel::Instance().QuestType() != QuestType::KeyRelease) return false;
  auto& save = LudraLocalSaveManager::LocalData().QuestSelectSaveData;
  // Zero counts as no limit and returns before the clock is asked. Since a reached limit is set to
  // 0 below, a second call answers false.
  if (save.LimitTime == 0 || !ServerTimeUtility::CheckOverCurrentTime(save.LimitTime)) return false;
  save.SetLimitTime(0);
  LudraLocalSaveManager::SaveLocalData();
  return true;
}

bool PartySelectSortie::TakeQuestTimeOver() {
  // Held by reference so that zeroing the limit changes the live data that SaveLocalData then
  // writes.
  auto& save = LudraLocalSaveManager::LocalData().QuestSelectSaveData;
  if (!QuestEntryServices::CheckQuestLimitTimeOver(save.LimitTime)) return false;
  save.SetLimitTime(0);
  LudraLocalSaveManager::SaveLocalData();
  return true;
}

void PartySelectSortie::SaveSelectingPartyNo(int32_t partyNo) {
  LudraLocalSaveManager::LocalData().PartySaveData.SetSelectingPartyNo(partyNo);
  LudraLocalSaveManager::SaveLocalData();
}

void PartySelectSortie::SaveMarathonQuestEvent(QuestType questType) {
  if (questType != QuestType::Marathon) return;
  QuestLimitedEventModel event;
  // The id is read at the time of the call, so the marathon storage must already hold the chosen
  // event.
  event.LimitedEventId = MarathonEventStorageModel::Instance().EventId;
  LudraLocalSaveManager::LocalData().MarathonEventSaveData.SetLimitedEventModel(event);
  LudraLocalSaveManager::SaveLocalData();
}

void PartySelectSortie::StoreRoomSettings(const std::vector<int32_t>& commentNoList, const std::string& password) {
  auto& storage = QuestStageStorageModel::Instance();
  storage.SetRoomSettingCommentNoList(commentNoList);
  storage.SetRoomSettingPassword(password);
}

}  // namespace Ludra
