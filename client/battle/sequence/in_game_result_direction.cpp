/*
 * Closes a cleared battle in two stages that share one InGameBattleModel. ShowResultsEnumerator is
 * a coroutine that sets up the result presenter and yields its steps. LeaveAfterClear then settles
 * whether this was a first clear and either hands over to the story player or goes on through
 * MoveScreenOnInGameClearEnd to NextMove. NextMove gathers the inputs, lets
 * InGameNextScreen::Decide choose, and writes the resulting changes to the local save. The quest
 * end result must be on the model before either stage runs, since the panels and the first-clear
 * test both read it.
 */
#include "client/battle/sequence/in_game_result_direction.h"

#include <random>

#include "client/battle/rules/battle_info.h"
#include "client/battle/sequence/in_game_result_models.h"
#include "client/battle/sequence/in_game_result_presenter.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/tables/event_master.h"
#include "client/data/master/tables/story_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/local_save_data.h"
#include "client/resources/paths/resource_path_utility.h"

namespace Ludra {

namespace {

// Needs a count of at least 1, because the range runs from 0 to count - 1; a count of 4 gives 0 to
// 3. The engine is static, so it is seeded once and carries its state from call to call.
int32_t UniformIndex(int32_t count) {
  static std::mt19937 engine{std::random_device{}()};
  return std::uniform_int_distribution<int32_t>(0, count - 1)(engine);
}

// The screen is recorded before the callback runs, so a callback that reads the model finds the
// new value. Without a callback the record is still made.
void MoveTo(InGameBattleModel& m, InGameExitScreen screen) {
  m.NextScreen = screen;
  if (m.Seams.MoveScreen) m.Seams.MoveScreen(screen);
}

// The story of an episode by its master row (0 when unknown).
int32_t StoryOf(int32_t questType, int32_t episodeId) {
  switch (questType) {
    case 1:
      if (auto e = MainStoryMasterRepository::GetMainEpisode(episodeId)) return e->main_story_id;
      return 0;
    case 11:
      if (auto e = CharacterEpisodeMasterCache::GetMasterCharacterEpisode(episodeId)) return e->character_story_id;
      return 0;
    case 31:
      if (auto e = LimitedEventMasterRepository::GetLimitedEventEpisode(episodeId)) return e->limited_event_story_id;
      return 0;
    default: return 0;
  }
}

}  // namespace

engine::Steps InGameStageClearDirectionBehaviour::ShowResultsEnumerator(InGameBattleModel& m) {
  m.ResultPresenter = m.Seams.IngameResultTemplate ? m.Seams.IngameResultTemplate() : nullptr;
  // Covers both an unset template and a template that returned null.
  if (!m.ResultPresenter) m.ResultPresenter = DefaultResultPresenter();
  auto presenter = m.ResultPresenter;
  presenter->Initialize(m.EpisodeId, m.PlayerSideTotalDamage());
  if (!m.IsWorldRaidLoseFinish && m.Party && !m.Party->empty()) {
    const int32_t count = static_cast<int32_t>(m.Party->size());
    int32_t i = m.Seams.PickWinVoiceIndex ? m.Seams.PickWinVoiceIndex(count) : UniformIndex(count);
    // The index may come from the callback, so it is checked before it reaches the party list.
    // With three members, -1 or 3 leaves the win voice unit unset.
    if (i >= 0 && i < count)
      presenter->Model().SetWinVoiceUnit(MasterUnitAccessor::GetUnit((*m.Party)[static_cast<size_t>(i)]->UnitId()));
  }
  presenter->Model().SetRequestQuestEndModel(m.Answers.QuestEndResult);
  engine::Steps shown = presenter->BehaviourEnumerator(!m.IsWorldRaidLoseFinish);
  co_yield shown;
}

void InGameStageClearDirectionBehaviour::LeaveAfterClear(InGameBattleModel& m, bool isEpisodeClear) {
  // Stored before the first-clear test because the name also decides below whether there is a
  // story to play.
  m.ScenarioName = GetScenarioName(m.QuestType, m.EpisodeId);
  // The after-battle episode model is read only when the first-clear test needs it: an episode cleared
  // before (a raid always is) has no first clear, and a quest type without such a model logs its lack.
  auto clearedNow = [&] {
    if (isEpisodeClear || !m.Answers.QuestEndResult) return false;
    auto after = m.Answers.QuestEndResult->AfterEpisodeInfoModel();
    return after && after->IsClear();
  };
  // A co-op guest enters neither branch below, so this reset is what makes a guest leave without a
  // first clear.
  m.IsFirstClear = false;
  if (m.Mode == InGameMode::Single) {
    m.IsFirstClear = clearedNow();
    // Written after every solo clear, also when false, so a repeat clear replaces a true left by
    // an earlier battle.
    LudraLocalSaveManager::LocalData().LudraStoreReviewSaveData.SetIsFirstClear(m.IsFirstClear);
    LudraLocalSaveManager::SaveLocalData();
    // Without a story callback the code falls through to the ordinary move, so the player still
    // leaves the battle.
    if (m.IsFirstClear && !m.ScenarioName.empty() && !m.IsAdvSkip) {
      // The story player moves on to the next screen itself once the story ends.
      if (m.Seams.PlayQuestEndAdventure) {
        m.NextScreen = InGameExitScreen::AdventureScreen;
        if (m.Seams.MoveScreen) m.Seams.MoveScreen(InGameExitScreen::AdventureScreen);
        m.Seams.PlayQuestEndAdventure(m);
        // Leaving here skips NextMove, so its save writes and its record on the model are not made
        // on this path.
        return;
      }
    }
  } else if (m.IsHost) {
    m.IsFirstClear = clearedNow();  // co-op battles never play the story here
  }
  MoveScreenOnInGameClearEnd(m, m.IsFirstClear);
}

void InGameStageClearDirectionBehaviour::MoveScreenOnInGameClearEnd(InGameBattleModel& m, bool isFirstClear) {
  MoveTo(m, NextMove(m, isFirstClear).Screen);
}

// More than a query: each call may change and save the local data, and it overwrites the move kept
// on the model.
InGameNextScreenMove InGameStageClearDirectionBehaviour::NextMove(InGameBattleModel& m, bool isFirstClear) {
  auto in = m.NextScreenInput();
  in.IsFirstClear = isFirstClear;
  in.EpisodeId = m.EpisodeId;
  // A story id already on the model wins. With 0, quest type 31 takes the limited event story of
  // the episode's master row, while quest type 51 has no lookup and stays 0.
  in.StoryId = m.StoryId != 0 ? m.StoryId : StoryOf(m.QuestType, m.EpisodeId);
  auto& local = LudraLocalSaveManager::LocalData();
  in.LimitTime = local.QuestSelectSaveData.LimitTime;
  in.ServerTime = ServerTimeUtility::GetCurrentUnixTime();
  // The two lookups below matter only to a first clear of their own quest type; otherwise the
  // fields keep what NextScreenInput gave them.
  if (isFirstClear && in.QuestType == 1) in.MainRoute = InGameMainClearRoute::Read(m.EpisodeId);
  if (isFirstClear && in.QuestType == 11) in.IsLastCharacterEpisode = InGameNextScreen::IsLastCharacterEpisodeOf(m.EpisodeId);
  InGameNextScreen::ReadMarathonClear(in, local.MarathonEventSaveData.LimitedEventModel.LimitedEventId);
  auto move = InGameNextScreen::Decide(in);
  bool save = false;
  // The comma keeps the save flag inside the if. Up to three changes then share one write to the
  // device, and a move that changes nothing writes nothing.
  if (move.ClearLimitTime) local.QuestSelectSaveData.SetLimitTime(0), save = true;
  // Tests whether an id is present, not its value, so a chapter id of 0 would be stored too.
  if (move.SaveChapterId) local.QuestSelectSaveData.SetChapterId(*move.SaveChapterId), save = true;
  if (move.ClearSavedMarathonEvent) local.MarathonEventSaveData.SetLimitedEventModel(QuestLimitedEventModel{}), save = true;
  if (save) LudraLocalSaveManager::SaveLocalData();
  m.NextMove = move;
  return move;
}

// Each case walks from the episode up to the rows that hold the path's numbers. A missing row
// gives an empty name, which LeaveAfterClear takes as no story to play.
std::string InGameStageClearDirectionBehaviour::GetScenarioName(int32_t questType, int32_t episodeId) {
  switch (questType) {
    case 1: {
      auto episode = MainStoryMasterRepository::GetMainEpisode(episodeId);
      // Checked before the parent rows are looked up, so an episode without a story afterwards
      // costs one lookup.
      if (!episode || episode->after_adv != 1) return "";
      auto story = MainStoryMasterRepository::GetMainStory(episode->main_story_id);
      // The chapter is reached through the story, so a missing story must yield null here instead
      // of being dereferenced.
      auto chapter = story ? MainStoryMasterRepository::GetMainChapter(story->main_chapter_id) : nullptr;
      if (!story || !chapter) return "";
      return ResourcePathUtility::GetMainStoryScenarioPath(chapter->main_part_id, chapter->chapter_no, story->story_no,
                                                           episode->episode_no, true);
    }
    case 11: {
      auto episode = CharacterEpisodeMasterCache::GetMasterCharacterEpisode(episodeId);
      if (!episode || episode->after_adv != 1) return "";
      auto story = MasterCharacterStoryAccessor::GetCharacterStory(episode->character_story_id);
      if (!story) return "";
      return ResourcePathUtility::GetCharacterQuestScenarioPath(story->character_id, story->story_no, episode->episode_no, true);
    }
    case 31: {
      auto episode = LimitedEventMasterRepository::GetLimitedEventEpisode(episodeId);
      if (!episode || episode->after_adv != 1) return "";
      auto story = LimitedEventMasterRepository::GetLimitedEventStory(episode->limited_event_story_id);
      if (!story) return "";
      return ResourcePathUtility::GetMarathonEventScenarioPath(story->limited_event_id, story->story_no, episode->episode_no,
                                                               true);
    }
    default: return "";
  }
}

}  // namespace Ludra
