/*
 * Holds the record methods that do more than set a value: they append to lists, prune them or pick
 * a default. Lists are changed in place, past the comparing setter, so these methods set the
 * change mark themselves; some also save at once through LudraLocalSaveManager.
 */
#include <algorithm>

#include "client/core/native/server_time_utility.h"
#include "client/data/master/tables/story_master.h"
#include "client/data/user/local_save_data.h"

namespace Ludra {

void MarathonEventSaveData::AddReadPrologueAdvEventIdList(int32_t id) {
  ReadPrologueAdvEventIdList.push_back(id);
  SetIsSaveFlag(true);
}
void MarathonEventSaveData::AddHowToPlayEventIdList(int32_t id) {
  HowToPlayEventIdList.push_back(id);
  SetIsSaveFlag(true);
}
void RaidEventSaveData::AddReadPrologueAdvEventIdList(int32_t id) {
  ReadPrologueAdvEventIdList.push_back(id);
  SetIsSaveFlag(true);
}
void RaidEventSaveData::AddHowToPlayEventIdList(int32_t id) {
  HowToPlayEventIdList.push_back(id);
  SetIsSaveFlag(true);
}
void ClosenessCharacterSaveData::AddReadClosenessChara(int32_t id) {
  ReadClosenessCharaIdList.push_back(id);
  SetIsSaveFlag(true);
}

int32_t QuestSelectSaveData::ChapterId() {
  if (IsFirstChapterGet) {
    if (auto first = MainStoryMasterRepository::GetFirstColumnChapter()) {
      SetChapterId(first->main_chapter_id);
      SetIsFirstChapterGet(false);
      // Saved after both setters, so the id and the cleared flag reach the files together and the
      // next start does not replace the id again.
      LudraLocalSaveManager::SaveLocalData();
    }
  }
  return chapterId_;
}

QuestDifficulty QuestSelectSaveData::SwitchDifficulty() {
  SetDifficulty(Difficulty == QuestDifficulty::Hard ? QuestDifficulty::Normal : QuestDifficulty::Hard);
  LudraLocalSaveManager::SaveLocalData();
  return Difficulty;
}

bool RevivalEventSaveData::CheckEventNotRead(int32_t id) const {
  const auto& list = EventData.RevivalEventHasReadList;
  return std::none_of(list.begin(), list.end(), [&](const RevivalEventDataStruct& e) { return e.EventId == id; });
}

void RevivalEventSaveData::SaveEventInfo(int32_t id, int64_t end) {
  SetIsSaveFlag(true);
  // An id already listed keeps its first end time, though the record is marked changed all the
  // same.
  if (CheckEventNotRead(id)) EventData.RevivalEventHasReadList.push_back({id, end});
}

void RevivalEventSaveData::ClearValidData() {
  SetIsSaveFlag(true);
  int64_t now = ServerTimeUtility::GetCurrentUnixTime();
  auto& list = EventData.RevivalEventHasReadList;
  // An entry that ends exactly now is dropped too: with now 1000, ends 100 and 1000 go and 1001
  // stays.
  list.erase(
      std::remove_if(list.begin(), list.end(), [&](const RevivalEventDataStruct& e) { return e.EventResultEndDate <= now; }),
      list.end());
  LudraLocalSaveManager::SaveLocalData();
}

}  // namespace Ludra
