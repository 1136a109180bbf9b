/*
 * Implements the parts of the episode models that reach beyond a plain record read: the status
 * rule, the story-flow clear check, the start-time check, two story masters made on first use, and
 * the advent row with its reward. The clear check branches on `Type()` and, for main, character,
 * limited-event and advent episodes, searches the player's current models instead of asking only
 * the model it is called on. What is made on first use sits in mutable members, so const readers
 * may fill it.
 */
#include "client/data/user/episode_info_models.h"

#include <algorithm>

#include "client/core/native/server_time_utility.h"
#include "client/data/user/player_data_accessor.h"
#include "engine/log.h"

namespace Ludra {

QuestStatus EpisodeInfoModelBase::GetEpisodeQuestStatus(PlayerableType playableType, int32_t challengeCount,
                                                        const std::vector<bool>& clearFlags, int32_t firstClearTime,
                                                        bool isNoneBattleEpisode) {
  if (isNoneBattleEpisode) return firstClearTime != 0 ? QuestStatus::Complete : QuestStatus::New;
  if (playableType == PlayerableType::DailyOnce) return QuestStatus::StaminaConsumeZero;
  if (challengeCount < 1) return QuestStatus::New;
  if (firstClearTime == 0) return QuestStatus::None;
  // `all_of` is true for an empty range, so a cleared episode without flags is Complete, while
  // {true, false, true} gives Clear.
  bool allCleared = std::all_of(clearFlags.begin(), clearFlags.end(), [](bool f) { return f; });
  return allCleared ? QuestStatus::Complete : QuestStatus::Clear;
}

namespace {

// Any of the models with the same story and episode number as the one with `episodeId` is
// cleared; false when none has that id.
template <class Models>
bool SameStoryAndNumberCleared(const Models& models, int32_t episodeId) {
  // Story and number are read from the listed model, so an id the player does not hold gives false
  // even when the calling model's own record is cleared.
  auto self = std::find_if(models.begin(), models.end(), [&](const auto& m) { return m->EpisodeId() == episodeId; });
  if (self == models.end()) return false;
  const int32_t story = (*self)->StoryId(), number = (*self)->EpisodeNo();
  return std::any_of(models.begin(), models.end(),
                     [&](const auto& m) { return m->StoryId() == story && m->EpisodeNo() == number && m->IsClear(); });
}

}  // namespace

bool EpisodeInfoModelBase::IsEpisodeClear() const {
  PlayerDataAccessor player;
  switch (Type()) {
    case EpisodeType::MainEpisode: return SameStoryAndNumberCleared(player.GetMainEpisodeInfoModelList(), EpisodeId());
    case EpisodeType::CharacterEpisode: return SameStoryAndNumberCleared(player.GetCharacterEpisodeInfoModelList(), EpisodeId());
    case EpisodeType::LimitedEventEpisode:
      return SameStoryAndNumberCleared(player.GetLimitedEventEpisodeInfoModelList(), EpisodeId());
    case EpisodeType::Advent: {
      auto list = player.GetAdventEpisodeInfoModelList();
      return std::any_of(list.begin(), list.end(), [&](const auto& m) { return m->EpisodeId() == EpisodeId() && m->IsClear(); });
    }
    // `RaidEventEpisodeInfoModel::IsClear` is fixed at false, so this case cannot defer to it as
    // the next two do.
    case EpisodeType::Raid: return true;
    case EpisodeType::RotationEventEpisode:
    case EpisodeType::KeyReleaseEpisode: return IsClear();
    default: engine::Debug::LogError("EpisodeEnum.EpisodeTypeに存在しないTypeが設定されています"); return false;
  }
}

bool MainEpisodeInfoModel::IsOverStartTime() const { return ServerTimeUtility::CheckOverCurrentTime(Episode().StartDate()); }

const MasterLimitedEventStoryModel& LimitedEventEpisodeInfoModel::MasterLimitedEventStoryModel() const {
  if (!story_) story_.emplace(Episode().LimitedEventStoryId());
  return *story_;
}

const MasterCharacterStoryModel& CharacterEpisodeInfoModel::MasterCharacterStoryModel() const {
  if (!story_) story_.emplace(Episode().StoryId());
  return *story_;
}

AdventEpisodeModel::AdventEpisodeModel(int32_t id) : row_(MasterAdventStoryAccessor::GetAdventEpisode(id)) {}

std::shared_ptr<RewardInfoModel> AdventEpisodeModel::EvaluationRewardInfoModel() const {
  // Without a row the result stays null; otherwise the first call builds the reward and later
  // calls share that object.
  if (!reward_ && row_)
    reward_ = std::make_shared<RewardInfoModel>(row_->evaluation_reward_type, row_->evaluation_reward_id,
                                                row_->evaluation_reward_count);
  return reward_;
}

}  // namespace Ludra
