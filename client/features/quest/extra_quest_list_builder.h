#pragma once
// The extra quest screens' lists: the player's rotation event episodes of an extra story (daily,
// time, guerrilla), the key episodes of a key story and the advent episodes of an advent quest, kept when they fit the play mode
// (single or co-op) and ordered for the player (today's unplayed once-a-day episodes first, then by grade, today's played ones
// last within a grade); the extra quest top's order of quest types; and the drop kinds of a daily story.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "client/data/user/episode_info_models.h"
#include "client/data/user/extra_story_models.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/ui/framework/scroll/ludra_ceiling_fit_scroll_view.h"
#include "engine/steps.h"

namespace Ludra {

struct DailyQuestCellData : ScrollView::CeilingFitCellData {
  enum class ViewType : int32_t { Quest = 0, Mission = 1 };
  DailyQuestCellData() = default;
  explicit DailyQuestCellData(std::shared_ptr<Ludra::RotationEventEpisodeInfoModel> model)
      : RotationEventEpisodeInfoModel(std::move(model)) {}
  ViewType Type = ViewType::Quest;
  std::shared_ptr<Ludra::RotationEventEpisodeInfoModel> RotationEventEpisodeInfoModel;
};

struct TimeQuestCellData : ScrollView::CeilingFitCellData {
  enum class ViewType : int32_t { Quest = 0, Mission = 1 };
  TimeQuestCellData() = default;
  explicit TimeQuestCellData(std::shared_ptr<Ludra::RotationEventEpisodeInfoModel> model)
      : RotationEventEpisodeInfoModel(std::move(model)) {}
  ViewType Type = ViewType::Quest;
  std::shared_ptr<Ludra::RotationEventEpisodeInfoModel> RotationEventEpisodeInfoModel;
};

struct KeyEpisodeCellData : ScrollView::CeilingFitCellData {
  enum class ViewType : int32_t { Quest = 0, Mission = 1 };
  KeyEpisodeCellData() = default;
  explicit KeyEpisodeCellData(std::shared_ptr<Ludra::KeyEpisodeInfoModel> model) : KeyEpisodeInfoModel(std::move(model)) {}
  ViewType Type = ViewType::Quest;
  std::shared_ptr<Ludra::KeyEpisodeInfoModel> KeyEpisodeInfoModel;
};

struct GuerrillaQuestCellData : ScrollView::CeilingFitCellData {
  enum class ViewType : int32_t { Quest = 0, Mission = 1 };
  GuerrillaQuestCellData() = default;
  explicit GuerrillaQuestCellData(std::shared_ptr<Ludra::RotationEventEpisodeInfoModel> model)
      : RotationEventEpisodeInfoModel(std::move(model)) {}
  ViewType Type = ViewType::Quest;
  std::shared_ptr<Ludra::RotationEventEpisodeInfoModel> RotationEventEpisodeInfoModel;
};

struct AdventEpisodeCellModel : ScrollView::CeilingFitCellData {
  enum class ViewType : int32_t { Quest = 0, Mission = 1 };
  AdventEpisodeCellModel() = default;
  explicit AdventEpisodeCellModel(std::shared_ptr<Ludra::AdventEpisodeInfoModel> model)
      : AdventEpisodeInfoModel(std::move(model)) {}
  ViewType Type = ViewType::Quest;
  std::shared_ptr<Ludra::AdventEpisodeInfoModel> AdventEpisodeInfoModel;
};

class ExtraQuestListBuilder {
 public:
  static constexpr const char* kMissingPriorityLog = "ExtraQuestListBuilder: no display priority for quest type ";

  static std::vector<DailyQuestCellData> CreateDailyQuestScrollViewCellData(const ExtraStoryInfoModel& story, bool isMulti);
  static std::vector<TimeQuestCellData> CreateTimeQuestScrollViewCellData(const ExtraStoryInfoModel& story, bool isMulti);
  static std::vector<GuerrillaQuestCellData> CreateGuerrillaQuestScrollViewCellData(const ExtraStoryInfoModel& story,
                                                                                    bool isMulti);
  // The player's advent episodes of the advent story's ids by grade, highest first (stable); an
  // advent quest fits every play mode.
  static std::vector<AdventEpisodeCellModel> CreateExtraQuestAdventEpisodeScrollViewCellData(const AdventStoryInfoModel& story);
  static std::vector<std::shared_ptr<AdventEpisodeInfoModel>> FilterAndSort(const AdventStoryInfoModel& story);
  static std::vector<KeyEpisodeCellData> CreateExtraQuestReleaseEpisodeScrollViewCellData(const KeyStoryInfoModel& story,
                                                                                          bool isMulti);
  // The player's rotation event episodes of the story's ids that fit the mode, in list order.
  static std::vector<std::shared_ptr<RotationEventEpisodeInfoModel>> FilterAndSort(const ExtraStoryInfoModel& story,
                                                                                   bool isMulti);
  static std::vector<std::shared_ptr<KeyEpisodeInfoModel>> FilterAndSort(const KeyStoryInfoModel& story, bool isMulti);

  // Solo fits single play, Multi co-op, Both either; any other value never fits.
  static bool CheckMultiSoloType(int32_t multiSoloType, bool isMulti);
  // Lower first; a type without a priority logs and gets 0.
  static int32_t GetExtraQuestTopQuestDisplayPriority(QuestType questType);
  // Quest type to display priority, a lower number first; made on first use.
  static const std::unordered_map<QuestType, int32_t>& ExtraQuestDisplayPriority();
  // The drop unit types (or role types) of the story's episodes, in order, each once.
  static std::vector<int32_t> GetRotationEventQuestDropUnitTypeList(int32_t storyId);
  static std::vector<int32_t> GetRotationEventQuestDropRoleTypeList(int32_t storyId);
  // The way into a marathon event: nothing once its results have ended (the limit check shows
  // why); its top when the prologue was read; else the prologue's play confirmation, which
  // skips (the top), plays (the story screen) or cancels (nothing).
  static engine::Steps TransitionMarathonEventTopEnumerator(int32_t eventId, bool isChangeScreenFromBanner);
};

}  // namespace Ludra
