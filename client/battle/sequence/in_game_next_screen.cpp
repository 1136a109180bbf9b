#include "client/battle/sequence/in_game_next_screen.h"

namespace Ludra {

ScreenName InGameNextScreen::MoveScreenOnInGameClearEnd(const InGameNextScreenInput& in) {
  if (in.IsReturned) return ScreenName::MyPageScreen;
  if (in.IsMultiMode && !in.IsHost) return ScreenName::MultiLobbyScreen;
  return MoveScreenAdjustToQuestType(in);
}

bool InGameNextScreen::IsLimitTimeOver(const InGameNextScreenInput& in) {
  switch (in.QuestType) {
    case 21: case 22: case 23: case 51: case 61:
      return in.LimitTime != 0 && in.ServerTime >= in.LimitTime;
    default:
      return false;
  }
}

ScreenName InGameNextScreen::MoveScreenAdjustToQuestType(const InGameNextScreenInput& in) {
  if (IsLimitTimeOver(in)) return ScreenName::ExtraQuestTopScreen;
  switch (in.QuestType) {
    case 1: return ScreenName::QuestEpisodeSelectScreen;
    case 11: return ScreenName::CharacterEpisodeScreen;
    case 21: return ScreenName::DailyQuestScreen;
    case 22: return ScreenName::TimeQuestScreen;
    case 23: return ScreenName::GuerrillaQuestScreen;
    // Without a saved event model the marathon quest returns to its event's top.
    case 31: return in.HasSavedMarathonEvent ? ScreenName::MarathonEventEpisodeSelectScreen : ScreenName::MarathonEventTopScreen;
    case 51: return ScreenName::ExtraQuestReleaseEpisodeScreen;
    case 61: return ScreenName::AdventScreen;
    case 71: return ScreenName::RaidEventTopScreen;
    default: return ScreenName::MyPageScreen;
  }
}

}  // namespace Ludra
