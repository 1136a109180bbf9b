/*
 * Chooses the screen that follows a battle and collects the save changes that go with it. `Read`
 * and `ReadMarathonClear` first turn master tables into plain values; `Decide` then tests resumed
 * battles, co-op guests, passed time limits and the quest type, in that order. The save changes
 * travel back in the returned move for the caller to carry out, while a marathon quest's event is
 * written straight into the shared `MarathonEventStorageModel`.
 */
#include "client/battle/sequence/in_game_next_screen.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/event_master.h"
#include "client/data/master/tables/story_master.h"
#include "engine/run_reset_value.h"

namespace Ludra {

namespace {

// A master date text as unix seconds; one that is not a whole decimal number counts as 0.
int64_t DateSeconds(const std::string& text) {
  int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // `from_chars` stops at the first character that does not fit, so the end check is what rejects
  // a tail: "12x" parses as 12 but gives 0. Empty or overflowing text reports an error and gives 0
  // as well.
  return ec == std::errc{} && end == text.data() + text.size() ? v : 0;
}

InGameNextScreenMove NextScreenMoveOf(InGameExitScreen screen) {
  InGameNextScreenMove m;
  m.Screen = screen;
  return m;
}

}  // namespace

MarathonEventStorageModel& MarathonEventStorageModel::Instance() {
  static engine::RunResetValue<MarathonEventStorageModel> storage;
  return *storage;
}

// Fills the route from episode to story to chapter and returns what it has as soon as a row is
// missing; the remaining fields stay 0.
InGameMainClearRoute InGameMainClearRoute::Read(int32_t mainEpisodeId) {
  InGameMainClearRoute r;
  auto episode = MainStoryMasterRepository::GetMainEpisode(mainEpisodeId);
  if (!episode) return r;
  r.EpisodeNo = episode->episode_no;
  // Starting from the episode's own number keeps the maximum from falling below it, even with an
  // empty list. Only the same difficulty counts: with normal episodes 1 to 5 and hard ones 1 to 7,
  // clearing normal 5 gives a last number of 5.
  r.LastEpisodeNo = episode->episode_no;
  for (const auto& e : MainStoryMasterRepository::GetAllMainEpisode(episode->main_story_id))
    if (e && e->difficulty == episode->difficulty) r.LastEpisodeNo = std::max(r.LastEpisodeNo, e->episode_no);
  auto story = MainStoryMasterRepository::GetMainStory(episode->main_story_id);
  if (!story) return r;
  r.StoryNo = story->story_no;
  r.LastStoryNo = story->story_no;
  for (const auto& s : MainStoryMasterRepository::GetAllMainStory(story->main_chapter_id))
    if (s) r.LastStoryNo = std::max(r.LastStoryNo, s->story_no);
  auto chapter = MainStoryMasterRepository::GetMainChapter(story->main_chapter_id);
  // Taken from the story before the chapter row is checked, so the id is kept even when that row
  // is missing.
  r.ChapterId = story->main_chapter_id;
  if (!chapter) return r;
  r.ChapterNo = chapter->chapter_no;
  r.ChapterStartDate = DateSeconds(chapter->start_date);
  if (auto all = MainStoryMasterRepository::GetAllMainChapter())
    for (const auto& c : *all)
      if (c.main_part_id == chapter->main_part_id)
        r.PartChapters.push_back({c.main_chapter_id, c.chapter_no, DateSeconds(c.start_date)});
  return r;
}

// Looks for one episode of the story with a higher number and answers true when there is none. An
// unknown episode answers false, so it is never treated as a story's end.
bool InGameNextScreen::IsLastCharacterEpisodeOf(int32_t characterEpisodeId) {
  auto episode = CharacterEpisodeMasterCache::GetMasterCharacterEpisode(characterEpisodeId);
  if (!episode) return false;
  for (const auto& e : CharacterEpisodeMasterCache::GetMasterCharacterEpisodeList(episode->character_story_id))
    if (e && e->episode_no > episode->episode_no) return false;
  return true;
}

void InGameNextScreen::ReadMarathonClear(InGameNextScreenInput& in, int32_t savedEventId) {
  if (in.QuestType != 31) return;
  const int32_t eventId = LimitedEventMasterRepository::GetLimitedEpisodeEventId(in.EpisodeId);
  in.MarathonEventId = eventId;
  in.MarathonLastEpisodeWithNextStory = LimitedEventMasterRepository::IsExistNextStory(eventId, in.StoryId) &&
                                        LimitedEventMasterRepository::IsLastEpisode(in.EpisodeId, in.StoryId);
  // An id of 0 or less means nothing is saved. The term is then left unread, since
  // `TransitionMarathonQuest` tests this flag before the out-of-term one.
  in.HasSavedMarathonEvent = savedEventId > 0;
  if (!in.HasSavedMarathonEvent) return;
  const auto event = LimitedEventMasterRepository::GetLimitedEvent(eventId);
  const int64_t start = event ? DateSeconds(event->start_date) : 0;
  const int64_t end = event ? DateSeconds(event->end_date) : 0;
  // Both bounds are inclusive: with start 1000 and end 2000, time 2000 is in term and 2001 is not.
  // An event missing from the master counts as out of term.
  const bool inTerm = event && (start < 1 || in.ServerTime >= start) && (end < 1 || in.ServerTime <= end);
  in.SavedMarathonEventOutOfTerm = savedEventId != eventId || !inTerm;
}

// Hands back the screen alone, so a caller that must also carry out the save changes needs
// `Decide`.
InGameExitScreen InGameNextScreen::MoveScreenOnInGameClearEnd(const InGameNextScreenInput& in) { return Decide(in).Screen; }

InGameExitScreen InGameNextScreen::MoveScreenAdjustToQuestType(const InGameNextScreenInput& in) {
  return DecideAdjustToQuestType(in).Screen;
}

// The order matters: a resumed battle goes home even for a co-op guest, and a guest goes to the
// lobby before the quest type is looked at, so neither touches the marathon storage.
InGameNextScreenMove InGameNextScreen::Decide(const InGameNextScreenInput& in) {
  if (in.IsReturned) return NextScreenMoveOf(InGameExitScreen::MyPageScreen);
  if (in.IsMultiMode && !in.IsHost) return NextScreenMoveOf(InGameExitScreen::MultiLobbyScreen);
  return DecideAdjustToQuestType(in);
}

bool InGameNextScreen::IsLimitTimeOver(const InGameNextScreenInput& in) {
  switch (in.QuestType) {
    case 21:
    case 22:
    case 23:
    case 51:
    // A limit of 0 means none, and the limit's own second already counts as passed: limit 1000 at
    // time 1000 gives true.
    case 61: return in.LimitTime != 0 && in.ServerTime >= in.LimitTime;
    default: return false;
  }
}

InGameNextScreenMove InGameNextScreen::TransitionMainQuest(int32_t storyId, const InGameMainClearRoute& route, bool isFirstClear,
                                                           int64_t now) {
  InGameNextScreenMove m = NextScreenMoveOf(InGameExitScreen::QuestEpisodeSelectScreen);
  m.SelectingStoryId = storyId;
  // A route with `EpisodeNo` 0 was never filled, and its last number is 0 too, so without this
  // test it would pass for a story's last episode.
  if (!isFirstClear || route.EpisodeNo == 0 || route.EpisodeNo != route.LastEpisodeNo) return m;
  InGameNextScreenMove story = NextScreenMoveOf(InGameExitScreen::QuestStorySelectScreen);
  if (route.StoryNo != route.LastStoryNo) return story;
  // The chapter's last story: a chapter not yet started is kept as the select's chapter.
  story.SaveChapterId = route.ChapterId;
  if (now < route.ChapterStartDate) return story;
  // Finds the lowest chapter number above the cleared one among the started chapters, whatever the
  // list's order. After chapter 2, with 3 not yet started and 4 and 5 started, it picks 4. The
  // pointer refers into `route`, which must stay unchanged while it is used.
  const InGameMainClearRoute::Chapter* next = nullptr;
  for (const auto& c : route.PartChapters)
    if (c.ChapterNo > route.ChapterNo && now >= c.StartDate && (!next || c.ChapterNo < next->ChapterNo)) next = &c;
  if (!next) return story;
  InGameNextScreenMove chapter = NextScreenMoveOf(InGameExitScreen::QuestChapterSelectScreen);
  chapter.SaveChapterId = next->ChapterId;
  // The saved chapter is the one to open, while this is the one just cleared, so the chapter
  // select knows both ends of its move.
  chapter.AutoMoveFromChapterId = route.ChapterId;
  return chapter;
}

InGameNextScreenMove InGameNextScreen::TransitionCharacterQuest(int32_t storyId, bool isLastEpisode, bool isFirstClear) {
  InGameNextScreenMove m = NextScreenMoveOf(isFirstClear && isLastEpisode ? InGameExitScreen::CharacterStoryScreen
                                                                          : InGameExitScreen::CharacterEpisodeScreen);
  m.SelectingStoryId = storyId;
  return m;
}

InGameNextScreenMove InGameNextScreen::TransitionMarathonEventEpisodeSelectScreen(int32_t eventId, int32_t episodeId,
                                                                                  bool isMulti) {
  InGameNextScreenMove m = NextScreenMoveOf(InGameExitScreen::MarathonEventEpisodeSelectScreen);
  m.MarathonEventId = eventId;
  m.MarathonEpisodeId = episodeId;
  m.IsMulti = isMulti;
  return m;
}

InGameNextScreenMove InGameNextScreen::TransitionMarathonEventStorySelectScreen(int32_t eventId) {
  InGameNextScreenMove m = NextScreenMoveOf(InGameExitScreen::MarathonEventStorySelectScreen);
  m.MarathonEventId = eventId;
  return m;
}

InGameNextScreenMove InGameNextScreen::TransitionMarathonEventTop() {
  return NextScreenMoveOf(InGameExitScreen::MarathonEventTopScreen);
}

InGameNextScreenMove InGameNextScreen::TransitionMarathonQuestToMarathonEventTop() {
  InGameNextScreenMove m = TransitionMarathonEventTop();
  m.ClearSavedMarathonEvent = true;
  return m;
}

InGameNextScreenMove InGameNextScreen::TransitionMarathonQuest(const InGameNextScreenInput& in) {
  int32_t eventId = in.MarathonEventId.value_or(
      MasterDataDatabase::IsReadyFlag() ? LimitedEventMasterRepository::GetLimitedEpisodeEventId(in.EpisodeId) : 0);
  // Stored before the branches so that every outcome leaves the event set for the screens. The id
  // is 0 when the input has none and the master is not ready.
  MarathonEventStorageModel::Instance().EventId = eventId;
  // Without a saved event model the marathon quest returns to its event's top; a saved one of
  // another event or past its term is cleared on the way.
  InGameNextScreenMove m;
  // The saved-event tests come before the first-clear test, so a stale saved event leads to the
  // top even after a story's last episode. The episode select returns directly because its
  // function already fills the three fields set at the end.
  if (!in.HasSavedMarathonEvent)
    m = TransitionMarathonEventTop();
  else if (in.SavedMarathonEventOutOfTerm)
    m = TransitionMarathonQuestToMarathonEventTop();
  else if (in.IsFirstClear && in.MarathonLastEpisodeWithNextStory)
    m = TransitionMarathonEventStorySelectScreen(eventId);
  else
    return TransitionMarathonEventEpisodeSelectScreen(eventId, in.EpisodeId, in.IsMultiMode);
  // The event screens read the episode and the list kind whichever of them opens.
  m.MarathonEventId = eventId;
  m.MarathonEpisodeId = in.EpisodeId;
  m.IsMulti = in.IsMultiMode;
  return m;
}

InGameNextScreenMove InGameNextScreen::DecideAdjustToQuestType(const InGameNextScreenInput& in) {
  // Tested before the quest type, so an expired quest of type 21 opens `ExtraQuestTopScreen`
  // instead of `DailyQuestScreen`.
  if (IsLimitTimeOver(in)) {
    InGameNextScreenMove m = NextScreenMoveOf(InGameExitScreen::ExtraQuestTopScreen);
    m.ClearLimitTime = true;
    return m;
  }
  switch (in.QuestType) {
    // A missing route becomes an empty one, which `TransitionMainQuest` answers with the episode
    // select.
    case 1: return TransitionMainQuest(in.StoryId, in.MainRoute.value_or(InGameMainClearRoute{}), in.IsFirstClear, in.ServerTime);
    case 11: return TransitionCharacterQuest(in.StoryId, in.IsLastCharacterEpisode, in.IsFirstClear);
    case 21: return NextScreenMoveOf(InGameExitScreen::DailyQuestScreen);
    case 22: return NextScreenMoveOf(InGameExitScreen::TimeQuestScreen);
    case 23: return NextScreenMoveOf(InGameExitScreen::GuerrillaQuestScreen);
    case 31: return TransitionMarathonQuest(in);
    case 51: return NextScreenMoveOf(InGameExitScreen::ExtraQuestReleaseEpisodeScreen);
    case 61: return NextScreenMoveOf(InGameExitScreen::AdventScreen);
    case 71: return NextScreenMoveOf(InGameExitScreen::RaidEventTopScreen);
    default: return NextScreenMoveOf(InGameExitScreen::MyPageScreen);
  }
}

}  // namespace Ludra
