/*
 * Turns the player's episode models into ordered cell lists for the extra quest screens, and runs
 * the way into a marathon event. A Create method hands its story to a FilterAndSort overload,
 * which reads the player's list, keeps the episodes of that story and sorts them; CellsOf then
 * wraps the survivors without changing their order. Rotation and key episodes also pass
 * CheckMultiSoloType and SortForThePlayer, while advent episodes are sorted by grade alone. No
 * list is kept between calls, so a caller must build again after the player data changes. The
 * marathon entry is a coroutine that can wait on a popup before it changes screen.
 */
#include "client/features/quest/extra_quest_list_builder.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "client/data/master/tables/event_master.h"
#include "client/battle/sequence/in_game_next_screen.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/player_data_accessor.h"
#include "client/features/quest/quest_condition_checker.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/story/screen/adventure_play_confirm_popup_utility.h"
#include "client/story/screen/adventure_screen_presenter.h"
#include "engine/log.h"

namespace Ludra {

namespace {

// Today's unplayed once-a-day episodes first, then the higher grade, and today's played
// once-a-day episodes last among equal grades; equal keys keep the player data's order.
template <class Model, class MasterOf>
void SortForThePlayer(std::vector<std::shared_ptr<Model>>& list, MasterOf master) {
  auto dailyOnce = [&](const Model& m) { return master(m).PlayableType() == static_cast<int32_t>(PlayerableType::DailyOnce); };
  // An unplayed once-a-day episode of grade 1 comes before an ordinary one of grade 5, which comes
  // before a played once-a-day one of grade 3. The sort must be stable, because episodes equal in
  // all three keys are told apart only by their place in the player data.
  std::stable_sort(list.begin(), list.end(), [&](const std::shared_ptr<Model>& a, const std::shared_ptr<Model>& b) {
    const bool aOpen = dailyOnce(*a) && !a->IsTodayChallenge(), bOpen = dailyOnce(*b) && !b->IsTodayChallenge();
    if (aOpen != bOpen) return aOpen;
    const int32_t aGrade = master(*a).Grade(), bGrade = master(*b).Grade();
    if (aGrade != bGrade) return aGrade > bGrade;
    // Both sides agree on being open by now. If both are open, neither counts as played, so they
    // compare equal and keep their order.
    const bool aPlayed = dailyOnce(*a) && a->IsTodayChallenge(), bPlayed = dailyOnce(*b) && b->IsTodayChallenge();
    // True only when the first is not played and the second is. Two played episodes must give
    // false both ways, or the comparator would break the strict ordering std::stable_sort
    // requires.
    return !aPlayed && bPlayed;
  });
}

// Needs a Cell constructible from the list's shared pointer. The cell shares the model instead of
// copying it, and its Type stays at the default, Quest.
template <class Cell, class List>
std::vector<Cell> CellsOf(const List& models) {
  std::vector<Cell> cells;
  cells.reserve(models.size());
  for (const auto& m : models) cells.emplace_back(m);
  return cells;
}

// The kinds keep the order of first appearance: episodes reading 3, 1, 3, 2 give 3, 1, 2. The play
// mode is not looked at, and a story without episodes gives an empty list.
template <class Read>
std::vector<int32_t> DistinctDropKinds(int32_t storyId, Read read) {
  std::vector<int32_t> kinds;
  for (const auto& e : PlayerDataAccessor().GetRotationEventEpisodeInfoModelList()) {
    const auto& master = e->MasterRotationEventEpisodeModel();
    if (master.RotationEventStoryId() != storyId) continue;
    const int32_t kind = read(master);
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
  }
  return kinds;
}

}  // namespace

std::vector<std::shared_ptr<RotationEventEpisodeInfoModel>> ExtraQuestListBuilder::FilterAndSort(const ExtraStoryInfoModel& story,
                                                                                                 bool isMulti) {
  // An extra story can cover several rotation story ids; an episode belongs if its own id is among
  // them, so an empty id list gives an empty result.
  const auto& ids = story.StoryIdList();
  std::vector<std::shared_ptr<RotationEventEpisodeInfoModel>> kept;
  for (auto& e : PlayerDataAccessor().GetRotationEventEpisodeInfoModelList()) {
    const auto& master = e->MasterRotationEventEpisodeModel();
    if (std::find(ids.begin(), ids.end(), master.RotationEventStoryId()) == ids.end()) continue;
    if (!CheckMultiSoloType(master.MultiSoloType(), isMulti)) continue;
    // The move takes the pointer out of the list being walked, so the accessor has to hand out a
    // list of its own, not the player data's storage.
    kept.push_back(std::move(e));
  }
  // The written return type keeps the master a reference; a deduced one would copy it on every
  // comparison.
  SortForThePlayer(kept, [](const RotationEventEpisodeInfoModel& m) -> const MasterRotationEventEpisodeModel& {
    return m.MasterRotationEventEpisodeModel();
  });
  return kept;
}

std::vector<std::shared_ptr<KeyEpisodeInfoModel>> ExtraQuestListBuilder::FilterAndSort(const KeyStoryInfoModel& story,
                                                                                       bool isMulti) {
  // A key story has a single id, so a plain comparison replaces the search through an id list.
  const int32_t keyStoryId = story.KeyStoryId();
  std::vector<std::shared_ptr<KeyEpisodeInfoModel>> kept;
  for (auto& e : PlayerDataAccessor().GetKeyEpisodeInfoModelModelList()) {
    const auto& master = e->MasterKeyEpisodeModel();
    if (master.KeyStoryId() != keyStoryId || !CheckMultiSoloType(master.MultiSoloType(), isMulti)) continue;
    kept.push_back(std::move(e));
  }
  SortForThePlayer(kept, [](const KeyEpisodeInfoModel& m) -> const MasterKeyEpisodeModel& { return m.MasterKeyEpisodeModel(); });
  return kept;
}

std::vector<DailyQuestCellData> ExtraQuestListBuilder::CreateDailyQuestScrollViewCellData(const ExtraStoryInfoModel& story,
                                                                                          bool isMulti) {
  // The kind of story is not checked here or in the time and guerrilla versions. All three use the
  // same filter and differ only in the cell type, so the caller picks the method that fits the
  // story.
  return CellsOf<DailyQuestCellData>(FilterAndSort(story, isMulti));
}

std::vector<TimeQuestCellData> ExtraQuestListBuilder::CreateTimeQuestScrollViewCellData(const ExtraStoryInfoModel& story,
                                                                                        bool isMulti) {
  return CellsOf<TimeQuestCellData>(FilterAndSort(story, isMulti));
}

std::vector<GuerrillaQuestCellData> ExtraQuestListBuilder::CreateGuerrillaQuestScrollViewCellData(
    const ExtraStoryInfoModel& story, bool isMulti) {
  return CellsOf<GuerrillaQuestCellData>(FilterAndSort(story, isMulti));
}

std::vector<std::shared_ptr<AdventEpisodeInfoModel>> ExtraQuestListBuilder::FilterAndSort(const AdventStoryInfoModel& story) {
  const auto& ids = story.StoryIdList();
  std::vector<std::shared_ptr<AdventEpisodeInfoModel>> kept;
  // Null entries are dropped here, which lets the sort below dereference both sides unchecked.
  for (auto& e : PlayerDataAccessor().GetAdventEpisodeInfoModelList())
    if (e && std::find(ids.begin(), ids.end(), e->MasterAdvenrEpisodeModel().AdventStoryId()) != ids.end())
      kept.push_back(std::move(e));
  std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
    return a->MasterAdvenrEpisodeModel().Grade() > b->MasterAdvenrEpisodeModel().Grade();
  });
  return kept;
}

std::vector<AdventEpisodeCellModel> ExtraQuestListBuilder::CreateExtraQuestAdventEpisodeScrollViewCellData(
    const AdventStoryInfoModel& story) {
  return CellsOf<AdventEpisodeCellModel>(FilterAndSort(story));
}

std::vector<KeyEpisodeCellData> ExtraQuestListBuilder::CreateExtraQuestReleaseEpisodeScrollViewCellData(
    const KeyStoryInfoModel& story, bool isMulti) {
  return CellsOf<KeyEpisodeCellData>(FilterAndSort(story, isMulti));
}

bool ExtraQuestListBuilder::CheckMultiSoloType(int32_t multiSoloType, bool isMulti) {
  // There is no default case: a number outside the three values passes through the switch to the
  // final false, so such an episode is left out of both modes.
  switch (static_cast<MultiSoloType>(multiSoloType)) {
    case MultiSoloType::Solo: return !isMulti;
    case MultiSoloType::Multi: return isMulti;
    case MultiSoloType::Both: return true;
  }
  return false;
}

const std::unordered_map<QuestType, int32_t>& ExtraQuestListBuilder::ExtraQuestDisplayPriority() {
  // Built once and returned by reference, so callers may keep the reference. A new quest type
  // needs a row here, or the lookup below logs an error for it.
  static const std::unordered_map<QuestType, int32_t> table = {
      {QuestType::Marathon, 1}, {QuestType::Time, 2},       {QuestType::Daily, 3},     {QuestType::Guerrilla, 4},
      {QuestType::Advent, 5},   {QuestType::KeyRelease, 6}, {QuestType::Character, 7},
  };
  return table;
}

int32_t ExtraQuestListBuilder::GetExtraQuestTopQuestDisplayPriority(QuestType questType) {
  const auto& priority = ExtraQuestDisplayPriority();
  if (auto it = priority.find(questType); it != priority.end()) return it->second;
  engine::Debug::LogError(std::string(kMissingPriorityLog) + std::to_string(static_cast<int32_t>(questType)));
  // 0 lies below the table's smallest value, 1, so in ascending order an unlisted type comes ahead
  // of Marathon.
  return 0;
}

std::vector<int32_t> ExtraQuestListBuilder::GetRotationEventQuestDropUnitTypeList(int32_t storyId) {
  return DistinctDropKinds(storyId, [](const MasterRotationEventEpisodeModel& m) { return m.DropUnitType(); });
}

std::vector<int32_t> ExtraQuestListBuilder::GetRotationEventQuestDropRoleTypeList(int32_t storyId) {
  return DistinctDropKinds(storyId, [](const MasterRotationEventEpisodeModel& m) { return m.DropRoleType(); });
}

engine::Steps ExtraQuestListBuilder::TransitionMarathonEventTopEnumerator(int32_t eventId, bool isChangeScreenFromBanner) {
  const MasterLimitedEventModel event(eventId);
  // An event without a result end date is passed on as 0.
  if (QuestConditionChecker::CheckQuestLimitTimeOver(event.ResultEndDate().value_or(0))) co_return;
  auto* manager = LudraTransitionScreenManager::Instance();
  if (!manager) co_return;
  const auto& read = LudraLocalSaveManager::LocalData().MarathonEventSaveData.ReadPrologueAdvEventIdList;
  // A first visit means the event id is not in the saved list of read prologues. Nothing in this
  // coroutine adds it to that list.
  const bool isFirstVisit = std::find(read.begin(), read.end(), eventId) == read.end();
  if (!isFirstVisit) {
    // The event id and the banner flag are stored before the move, so they are already in place
    // when the top screen is set up.
    auto& storage = MarathonEventStorageModel::Instance();
    storage.EventId = eventId;
    storage.IsChangeScreenFromBanner = isChangeScreenFromBanner;
    // Read before the move, while the current screen is still the one being left, and captured by
    // value so the callback does not depend on this coroutine's locals.
    const ScreenName parent = manager->CurrentScreenName();
    manager->MoveScreen<LudraScreenPresenter>(ScreenName::MarathonEventTopScreen,
                                              {.dispose = true, .sendParam = [parent](LudraScreenPresenter* top) {
                                                 if (top) top->SaveLastTransitionParentScreenName(parent);
                                               }});
    co_return;
  }
  // The popup's callback writes these through references. They live in the coroutine's frame, so
  // they outlast the wait, and they mean nothing until the popup's steps have finished.
  bool isSkip = false, isCancel = false;
  engine::Steps confirm = AdventurePlayConfirmPopupUtility::OpenAdventurePlayConfirmPopupEnumerator(
      ResourcePathUtility::GetMarathonEventScenarioProloguePath(eventId),
      [&isSkip, &isCancel](bool skip, bool cancel) {
        isSkip = skip;
        isCancel = cancel;
      },
      AdventureType::Quest);
  co_yield confirm;
  // Cancel is tested first, so it wins if both flags are set.
  if (isCancel) co_return;
  if (isSkip) {
    AdventureScreenPresenter::EndMarathonEventAdventure(eventId);
    co_return;
  }
  // The manager is fetched and checked again because the popup may have been open for many frames
  // since the first lookup.
  if (auto* m = LudraTransitionScreenManager::Instance())
    m->MoveScreen<AdventureScreenPresenter>(
        ScreenName::AdventureScreen,
        {.dispose = true, .loading = LoadingConst::Type::Black, .sendParam = [eventId](AdventureScreenPresenter* story) {
           if (story) story->StartMarathonEventAdventure(eventId);
         }});
}

}  // namespace Ludra
