/*
 * Turns one quest-end response into the values the result panels read. Build chooses the episode
 * record that fits the answer and the quest type, and the before and after getters keep what it
 * makes. The reward helpers read the response's optional lists and take a missing list as empty.
 * IsEpisodeClear stands apart: it is static and looks at the player's own records, so it needs no
 * response.
 */
#include "client/battle/sequence/in_game_result_models.h"

#include <algorithm>

#include "client/battle/rules/battle_info.h"
#include "client/data/user/player_data_accessor.h"
#include "engine/log.h"

namespace Ludra {

namespace {

constexpr int32_t kMedalItemType = 25;

// Null entries are skipped and the first entry with the id decides. An empty list or an unknown id
// counts as not cleared.
template <class List>
bool ClearedIn(const List& list, int32_t episodeId) {
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& m) { return m && m->EpisodeId() == episodeId; });
  return it != list.end() && (*it)->IsEpisodeClear();
}

// Returns a copy of the first match, so the result does not depend on the list staying alive.
std::optional<CharacterInfo> FindCharacter(const QuestendList<CharacterInfo>& list, int32_t characterId) {
  if (!list) return std::nullopt;
  for (const auto& c : *list)
    if (c.CharacterId == characterId) return c;
  return std::nullopt;
}

}  // namespace

// The response must not be null, since the methods dereference it unchecked. Shared ownership
// keeps it alive as long as this model.
QuestEndResultModel::QuestEndResultModel(std::shared_ptr<const ResponseQuestendModelBase> response, InGameResultStage stage)
    : response_(std::move(response)), stage_(stage) {}

std::shared_ptr<EpisodeInfoModelBase> QuestEndResultModel::Build(bool after) const {
  const auto& r = *response_;
  // Tested before the quest type, so a tutorial answer gets the tutorial model whatever quest type
  // the stage carries.
  if (r.GetQuestendModelType() == QuestendModelType::Tutorial)
    return std::make_shared<TutorialEpisodeInfoModel>(after ? r.AfterTutorialEpisodeInfo() : r.BeforeTutorialEpisodeInfo());
  switch (stage_.QuestType) {
    case 1: return std::make_shared<MainEpisodeInfoModel>(after ? r.AfterMainEpisodeInfo() : r.BeforeMainEpisodeInfo());
    case 11:
      return std::make_shared<CharacterEpisodeInfoModel>(after ? r.AfterCharacterEpisodeInfo() : r.BeforeCharacterEpisodeInfo());
    case 21:
    case 22:
    case 23:
      return std::make_shared<RotationEventEpisodeInfoModel>(after ? r.AfterRotationEventEpisodeInfo()
                                                                   : r.BeforeRotationEventEpisodeInfo());
    case 31:
      return std::make_shared<LimitedEventEpisodeInfoModel>(after ? r.AfterLimitedEventEpisodeInfo()
                                                                  : r.BeforeLimitedEventEpisodeInfo());
    case 51: return std::make_shared<KeyEpisodeInfoModel>(after ? r.AfterKeyEpisodeInfo() : r.BeforeKeyEpisodeInfo());
    case 61: return std::make_shared<AdventEpisodeInfoModel>(after ? r.AfterAdventEpisodeInfo() : r.BeforeAdventEpisodeInfo());
    case 71:
      // Reading the state before a raid is expected and gives null quietly. Reading the state
      // after it falls through to the error log, which is why callers should rule out raids first.
      if (!after) return nullptr;  // a raid has no before-battle episode record
      [[fallthrough]];
    default: engine::Debug::LogError("QuestEndResultModel: no episode model for the quest type"); return nullptr;
  }
}

std::shared_ptr<EpisodeInfoModelBase> QuestEndResultModel::BeforeEpisodeInfoModel() const {
  // Only a built model is kept. A null result is built again on the next read, so a quest type
  // without a model logs its error each time.
  if (!before_) before_ = Build(false);
  return before_;
}

std::shared_ptr<EpisodeInfoModelBase> QuestEndResultModel::AfterEpisodeInfoModel() const {
  if (!after_) after_ = Build(true);
  return after_;
}

bool QuestEndResultModel::HasWorldRaidDefeatReward() const {
  auto list = response_->WorldRaidDefeatRewardList();
  return list && !list->empty();
}

// Sums counts, not entries. Drops with 3 medals, no AP list, and defeat rewards with 5 medals and
// 10 of another item type give 8.
int32_t QuestEndResultModel::WorldRaidTotalGotCoin() const {
  int32_t total = 0;
  for (const auto& list :
       {response_->EnemyDropRewardList(), response_->WorldRaidApRewardList(), response_->WorldRaidDefeatRewardList()})
    if (list)
      for (const auto& r : *list)
        if (r.ItemType == kMedalItemType) total += r.Count;
  return total;
}

std::optional<CharacterInfo> QuestEndResultModel::GetBeforeCharacterInfo(int32_t characterId) const {
  return FindCharacter(response_->BeforeCharacterList(), characterId);
}

std::optional<CharacterInfo> QuestEndResultModel::GetAfterCharacterInfo(int32_t characterId) const {
  return FindCharacter(response_->AfterCharacterList(), characterId);
}

bool QuestEndResultModel::IsEpisodeClear(int32_t questType, int32_t episodeId) {
  PlayerDataAccessor player;
  switch (questType) {
    case 1: return ClearedIn(player.GetMainEpisodeInfoModelList(), episodeId);
    case 11: return ClearedIn(player.GetCharacterEpisodeInfoModelList(), episodeId);
    case 21:
    case 22:
    case 23: return ClearedIn(player.GetRotationEventEpisodeInfoModelList(), episodeId);
    case 31: return ClearedIn(player.GetLimitedEventEpisodeInfoModelList(), episodeId);
    case 51: return ClearedIn(player.GetKeyEpisodeInfoModelModelList(), episodeId);
    case 61: return ClearedIn(player.GetAdventEpisodeInfoModelList(), episodeId);
    // When this value is passed to LeaveAfterClear, its first-clear test stops early and never
    // asks for the raid's after-battle model.
    case 71: return true;
    // An unlisted quest type counts as not cleared, so it does not rule out a first clear.
    default: return false;
  }
}

}  // namespace Ludra
