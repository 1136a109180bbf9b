/*
 * Works out where the player goes after a quest and carries out that move. DecideAfterQuest
 * gathers the arguments, the device save, the server time and some master lookups into one input,
 * lets InGameNextScreen decide, and writes the resulting save changes. Move turns the decision
 * into a request to the screen manager and sees that the end callback is passed on or called. The
 * quest screens take part through the arrival hook, which has to be filled before Move runs to
 * have an effect.
 */
#include "client/features/quest/quest_next_screen.h"

#include "client/core/native/server_time_utility.h"
#include "client/core/util/action_extensions.h"
#include "client/data/user/local_save_data.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "engine/run_reset_value.h"

namespace Ludra {

InGameNextScreenMove QuestNextScreen::DecideAfterQuest(QuestType questType, int32_t storyId, int32_t episodeId,
                                                       bool isFirstClear) {
  InGameNextScreenInput in;
  in.QuestType = static_cast<int32_t>(questType);
  in.IsFirstClear = isFirstClear;
  in.StoryId = storyId;
  in.EpisodeId = episodeId;
  auto& local = LudraLocalSaveManager::LocalData();
  in.LimitTime = local.QuestSelectSaveData.LimitTime;
  in.ServerTime = ServerTimeUtility::GetCurrentUnixTime();
  // The route is read only for a first clear of a main quest; otherwise MainRoute keeps its
  // default.
  if (isFirstClear && questType == QuestType::Main) in.MainRoute = InGameMainClearRoute::Read(episodeId);
  if (isFirstClear && questType == QuestType::Character)
    in.IsLastCharacterEpisode = InGameNextScreen::IsLastCharacterEpisodeOf(episodeId);
  // Uses the saved event id, so it has to come before the write below that may clear that event.
  InGameNextScreen::ReadMarathonClear(in, local.MarathonEventSaveData.LimitedEventModel.LimitedEventId);
  InGameNextScreenMove move = InGameNextScreen::DecideAdjustToQuestType(in);
  bool save = false;
  // In each of these lines the comma makes `save = true` part of the same if. The local data is
  // thus written once however many fields changed, and not at all when none did.
  if (move.ClearLimitTime) local.QuestSelectSaveData.SetLimitTime(0), save = true;
  if (move.SaveChapterId) local.QuestSelectSaveData.SetChapterId(*move.SaveChapterId), save = true;
  if (move.ClearSavedMarathonEvent) local.MarathonEventSaveData.SetLimitedEventModel(QuestLimitedEventModel{}), save = true;
  if (save) LudraLocalSaveManager::SaveLocalData();
  return move;
}

void QuestNextScreen::Move(const InGameNextScreenMove& move, std::function<void()> onMoveScreenEnd) {
  auto* manager = LudraTransitionScreenManager::Instance();
  // Without a manager there is no move to wait for, so the callback runs at once and the caller is
  // not left hanging.
  if (!manager) {
    Zel::Common::SafeCall(onMoveScreenEnd);
    return;
  }
  MoveScreenOptions<> p{.dispose = true};
  p.loading = LoadingConst::Type::Black;
  // The chapter select that moves on by itself hands the callback to its own move to the
  // chapter card, so this move's end does not call it.
  const bool handedOn = move.AutoMoveFromChapterId.has_value() && ArrivalSetUpHook();
  // The hook and the move are copied into the lambda, because it may run after this function has
  // returned.
  if (ArrivalSetUpHook())
    p.sendParam = [move, hook = ArrivalSetUpHook(), end = handedOn ? onMoveScreenEnd : nullptr](ScreenPresenterBase* s) {
      hook(s, move, end);
    };
  if (!handedOn) p.onMoveScreenEnd = onMoveScreenEnd;
  // A refused move will not reach its end, so the callback is called here, also when it was meant
  // for the target screen. This is why it was copied into the options above and not moved.
  if (manager->MoveScreen(static_cast<ScreenName>(move.Screen), std::move(p)) == TransitionRequestResult::Refused)
    Zel::Common::SafeCall(onMoveScreenEnd);
}

void QuestNextScreen::MoveScreenAdjustToQuestType(QuestType questType, int32_t storyId, int32_t episodeId, bool isFirstClear,
                                                  std::function<void()> onMoveScreenEnd) {
  Move(DecideAfterQuest(questType, storyId, episodeId, isFirstClear), std::move(onMoveScreenEnd));
}

auto QuestNextScreen::ArrivalSetUpHook() -> engine::Hook<QuestNextScreen::ArrivalSetUp>& {
  static engine::RunResetValue<engine::Hook<ArrivalSetUp>> v;
  return *v;
}

}  // namespace Ludra
