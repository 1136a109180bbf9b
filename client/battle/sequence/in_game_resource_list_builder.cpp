#include "client/battle/sequence/in_game_resource_list_builder.h"

#include <string>

#include "client/core/log/debug_log.h"
#include "client/data/master/tables/event_master.h"
#include "client/data/master/tables/key_story_master.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/story_master.h"

namespace Ludra {

namespace {
template <class Row>
int32_t BgOf(const Row& row) {
  return row ? row->bg_model_id : 0;
}
}  // namespace

int32_t InGameResourceListBuilder::GetStageId(const InGameQuestStageData& stageData) {
  if (stageData.IsTutorial) return stageData.BgModelId;
  const int32_t episode = stageData.EpisodeId;
  switch (stageData.QuestType) {
    case QuestTypeValue::Main: return BgOf(MainStoryMasterRepository::GetMainEpisode(episode));
    case QuestTypeValue::Character: return BgOf(CharacterEpisodeMasterCache::GetMasterCharacterEpisode(episode));
    case QuestTypeValue::Daily:
    case QuestTypeValue::Time:
    case QuestTypeValue::Guerrilla: return BgOf(RotationEventMasterRepository::GetRotationEventEpisode(episode));
    case QuestTypeValue::Marathon: return BgOf(LimitedEventMasterRepository::GetLimitedEventEpisode(episode));
    case QuestTypeValue::KeyRelease: return BgOf(KeyStoryMasterRepository::GetKeyEpisode(episode));
    case QuestTypeValue::Advent: return BgOf(MasterAdventStoryAccessor::GetAdventEpisode(episode));
    case QuestTypeValue::Raid: {
      auto raid = RaidEventMasterRepository::GetRaidEvent(episode);
      return raid ? raid->raid_backgraund : 0;
    }
    default:
      Zel::Common::DebugLog::LogError("InGameResourceListBuilder.GetStageId: no stage for quest type " +
                                      std::to_string(stageData.QuestType));
      return kFallbackStageId;
  }
}

}  // namespace Ludra
