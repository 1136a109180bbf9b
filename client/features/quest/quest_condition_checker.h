#pragma once
// The quest operations every quest list shares: statuses, labels and clear signs of the cells,
// whether an episode counts as cleared, the story queries of the story screens, and the checks
// between a tap on an episode and the party select (or the story scene of a battle-less
// episode). Stateless; each call builds fresh models from the player's current records.
//
// Failures: a start check that a popup ends leaves the list as it was and sends nothing; a
// failed "/quest/scenario" ends the check with nothing started (the request layer has shown its
// error). Values outside the enumerations are logged and give empty texts.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/data/master/tables/event_master.h"
#include "client/data/master/tables/story_master.h"
#include "client/data/user/episode_info_models.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/net/messages/quest.records.h"
#include "engine/math.h"
#include "engine/steps.h"

namespace engine {
class MonoBehaviour;
}

namespace Ludra {

class LineUpImageGroupView;
class EpisodeScrollViewCellQuestViewBase;
class EpisodeScrollViewCellMissionView;

class QuestConditionChecker {
 public:
  // Texts of this project's own (the roles the screens need).
  static constexpr const char* kStatusErrorLog = "QuestStatus out of range: ";
  static constexpr const char* kSignErrorLog = "QuestStatus without a clear sign: ";
  static constexpr const char* kCubismSizeErrorLog = "CubismSize out of the quest-select table: ";
  static constexpr const char* kStaminaMaxOverTitleKey = "QuestStaminaMaxOverTitle";
  static constexpr const char* kStaminaMaxOverTextKey = "QuestStaminaMaxOverText";
  static constexpr const char* kMaterialYesKey = "QuestMaterialLimitStartText";
  static constexpr const char* kMaterialYesMultiKey = "QuestMaterialLimitMultiStartText";
  static constexpr const char* kMaterialNoKey = "QuestMaterialLimitToCharacterText";
  static constexpr const char* kLimitTimeOverTextKey = "QuestLimitTimeOverText";
  static constexpr int32_t kReviewEpisodeId = 10102101;

  // ---- statuses and texts ----
  static QuestStatus GetEpisodeQuestStatus(PlayerableType playableType, int32_t challengeCount,
                                           const std::vector<bool>& clearFlags, int32_t firstClearTime, bool isNoneBattleEpisode);
  static QuestStatus GetStoryQuestStatus(const std::vector<QuestStatus>& episodeStatuses);
  // The label of a status ("" for None and for values outside the enumeration, which log).
  static std::string GetQuestStatusText(QuestStatus status);
  // The label's text material; none for None (the label keeps its own), "" and a log outside.
  static std::optional<std::string> GetQuestStatusTextMaterial(QuestStatus status);
  static std::string GetStoryEachEpisodeClearSignSpriteName(QuestStatus status);
  // Lays out `total` signs; the i-th episode's sign goes to slot total - 1 - i (right to left).
  static void LineUpEpisodeClearImage(LineUpImageGroupView* view, int32_t total, int32_t released,
                                      const std::vector<QuestStatus>& statuses);
  static bool IsEpisodeClear(QuestType questType, int32_t episodeId);
  // Fill an episode cell's quest part (a battle-less episode shows its story mark, one with a
  // battle its detail) and its mission part (the first-clear text, or the evaluations).
  static void UpdateEpisodeQuestViewCommonProcess(EpisodeScrollViewCellQuestViewBase& view, const EpisodeInfoModelBase& model);
  static void UpdateEpisodeMissionViewCommonProcess(EpisodeScrollViewCellMissionView& view, const EpisodeInfoModelBase& model);

  // ---- story queries ----
  static std::vector<MainStoryMasterModel> GetReleasedMasterStoryModelList();
  static std::optional<MasterMainEpisodeModel> GetLatestMasterEpisodeModelInStory(int32_t storyId);
  static std::vector<int32_t> GetAllEpisodeClearedMainStoryIdList(int32_t chapterId);
  // Of one story's episodes in the player's order: each number, until a difficulty lacks it, is
  // played through in normal or hard.
  static bool IsStoryPlayedThrough(const std::vector<std::shared_ptr<MainEpisodeInfoModel>>& episodes);
  static std::vector<MasterLimitedEventStoryModel> GetEventMasterStoryModelList(int32_t eventId);

  // ---- layout values ----
  // The quest-select position of a character's 2D model by its size class (S, M, L); the M
  // position after a log for any other size.
  static engine::Vector2 GetQuestSelectCharacterPosition(int32_t characterId);
  static std::string GetMirrorSpriteKey(int32_t locationId, int32_t situationId);

  // ---- start checks ----
  // Starts the checks on `mono` and returns at once; `callbackOk` (the move to the party
  // select) runs only for an episode with a battle whose checks pass.
  static void CheckQuestConfirm(engine::MonoBehaviour* mono, int32_t consumeStamina, std::function<void()> callbackOk,
                                QuestType questType, int32_t episodeId, int32_t enemyManageId, QuestStatus questStatus,
                                int32_t storyId);
  static engine::Steps CheckQuestConfirmEnumerator(engine::MonoBehaviour* mono, int32_t consumeStamina,
                                                   std::function<void()> callbackOk, QuestType questType, int32_t episodeId,
                                                   int32_t enemyManageId, QuestStatus questStatus, int32_t storyId);
  // Stamina (the maximum, then the current), equipment, then the four material kinds 10, 13,
  // 14, 11; `callbackOk` exactly once when they pass.
  static void CheckStaminaAndItemLimitOverConfirm(engine::MonoBehaviour* mono, int32_t consumeStamina,
                                                  std::function<void()> callbackOk, bool isMulti);
  static void CheckNoneBattleEpisode(QuestType questType, int32_t episodeId, int32_t enemyManageId, QuestStatus questStatus,
                                     bool& isNoneBattleEpisode, bool& isAlreadyReadAdv);
  // Plays the story scene of a battle-less episode, then returns to the quest list.
  static void StartNoneBattleAdventure(QuestType questType, int32_t episodeId, int32_t storyId, bool isFirstClear,
                                       std::function<void()> onMoveScreenEnd);
  static void EndNoneBattleAdventure(QuestType questType, int32_t episodeId, int32_t storyId, bool isFirstClear,
                                     std::function<void()> onMoveScreenEnd);
  static void CreateNoneBattleRewardPopup(const ResponseQuestScenario& response, engine::MonoBehaviour* mono);
  static void CheckStoreReview();
  // True (a popup is then open) once the limit has passed; below 1 means no limit.
  static bool CheckQuestLimitTimeOver(int32_t time);
  static bool CheckQuestLimitTimeOver(const Zel::Common::DateTime& time);
};

}  // namespace Ludra
