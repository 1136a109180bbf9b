#include "client/battle/sequence/in_game_next_screen.h"

namespace Ludra {

InGameExitScreen InGameNextScreen::MoveScreenOnInGameClearEnd(const InGameNextScreenInput& in) {
  if (in.IsReturned) return InGameExitScreen::MyPageScreen;
  if (in.IsMultiMode && !in.IsHost) return InGameExitScreen::MultiLobbyScreen;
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

InGameExitScreen InGameNextScreen::MoveScreenAdjustToQuestType(const InGameNextScreenInput& in) {
  if (IsLimitTimeOver(in)) return InGameExitScreen::ExtraQuestTopScreen;
  switch (in.QuestType) {
    case 1: return InGameExitScreen::QuestEpisodeSelectScreen;
    case 11: return InGameExitScreen::CharacterEpisodeScreen;
    case 21: return InGameExitScreen::DailyQuestScreen;
    case 22: return InGameExitScreen::TimeQuestScreen;
    case 23: return InGameExitScreen::GuerrillaQuestScreen;
    // Without a saved event model the marathon quest returns to its event's top.
    case 31: return in.HasSavedMarathonEvent ? InGameExitScreen::MarathonEventEpisodeSelectScreen : InGameExitScreen::MarathonEventTopScreen;
    case 51: return InGameExitScreen::ExtraQuestReleaseEpisodeScreen;
    case 61: return InGameExitScreen::AdventScreen;
    case 71: return InGameExitScreen::RaidEventTopScreen;
    default: return InGameExitScreen::MyPageScreen;
  }
}

}  // namespace Ludra
