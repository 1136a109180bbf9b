/*
 * Turns a numeric link type into a screen move with black loading and the dispose option set. Some
 * types go straight to their screen, some hand the entering presenter to the set-up hook, and some
 * run the multi hook first. The repository's accessors return references into one LinkHooks value,
 * so whatever is installed through them is what the moves here call. Type 16 differs: it puts a
 * request to a hook and moves only on a positive answer.
 */
#include "client/core/log/debug_log.h"
#include "client/screens/screen_setting.h"
#include "engine/engine.h"
#include "engine/run_reset_value.h"

namespace Ludra {
namespace {

struct LinkHooks {
  engine::Hook<void(int32_t, ScreenPresenterBase*)> setUp;
  engine::Hook<void(bool)> multi;
  engine::Hook<void(std::function<void(bool)>)> mypageTop;
};

LinkHooks& Hooks() {
  static engine::RunResetValue<LinkHooks> h;
  return *h;
}

TransitionRequestResult Plain(ScreenName target) {
  return LudraTransitionScreenManager::Instance()->MoveScreen(target, {.dispose = true, .loading = LoadingConst::Type::Black});
}

// The set-up hook is looked up when sendParam runs, not when the move is requested, so one
// installed in between is still used, and with none the presenter gets no set-up. linkType is
// captured by value because the callback can outlive this call.
TransitionRequestResult WithSetUp(int32_t linkType, ScreenName target, bool isBackScreen) {
  return LudraTransitionScreenManager::Instance()->MoveScreen(target, {.dispose = true,
                                                                       .loading = LoadingConst::Type::Black,
                                                                       .back = isBackScreen,
                                                                       .sendParam = [linkType](ScreenPresenterBase* p) {
                                                                         if (auto& f = Hooks().setUp) f(linkType, p);
                                                                       }});
}

void SetMulti(bool v) {
  if (auto& f = Hooks().multi) f(v);
}

}  // namespace

auto ScreenSettingRepository::LinkTypeSetUpHook() -> engine::Hook<void(int32_t, ScreenPresenterBase*)>& { return Hooks().setUp; }
auto ScreenSettingRepository::QuestMultiHook() -> engine::Hook<void(bool)>& { return Hooks().multi; }
auto ScreenSettingRepository::MypageTopRequestHook() -> engine::Hook<void(std::function<void(bool)>)>& {
  return Hooks().mypageTop;
}

TransitionRequestResult ScreenSettingRepository::DisposeMoveScreenByLinkType(int32_t linkType) {
  using S = ScreenName;
  switch (linkType) {
    case 1: return Plain(S::CharacterTopScreen);
    case 2: return Plain(S::EquipTopScreen);
    case 3:
    case 4:
    case 5:
    case 6: return WithSetUp(linkType, S::GachaScreen, false);
    // The multi hook runs before the move is requested: false for the two quest screens, true for
    // the lobby in case 13.
    case 7: SetMulti(false); return Plain(S::QuestStorySelectScreen);
    case 8: SetMulti(false); return Plain(S::ExtraQuestTopScreen);
    case 9: return Plain(S::FriendScreen);
    case 10: return Plain(S::MyPageScreen);
    case 11: return Plain(S::AchievementScreen);
    case 12: return Plain(S::ConfigTopScreen);
    case 13: SetMulti(true); return Plain(S::MultiLobbyScreen);
    case 14: return Plain(S::CommonShopScreen);
    case 15: return WithSetUp(linkType, S::MyPageScreen, true);
    case 16: {
      auto& request = Hooks().mypageTop;
      if (!request) {
        Zel::Common::DebugLog::LogError(kNoMypageTopError);
        return TransitionRequestResult::Refused;
      }
      // Accepted below means only that the request was made. The shop move waits for an answer of
      // true, and its own result is not passed back to the caller.
      request([](bool answered) {
        if (!answered) {
          Zel::Common::DebugLog::LogError(kNoMypageTopError);
          return;
        }
        WithSetUp(16, S::CommonShopScreen, false);
      });
      return TransitionRequestResult::Accepted;
    }
    case 17: return WithSetUp(linkType, S::ConfigTopScreen, true);
    case 18: return WithSetUp(linkType, S::CommonShopScreen, false);
    case 19: return Plain(S::CharacterStrengthenListScreen);
    case 20: return Plain(S::EquipRebirthScreen);
    case 21: return Plain(S::CharacterSkillStrengthenListScreen);
    case 22: return Plain(S::GachaScreen);
    case 23: return Plain(S::MissionScreen);
    case 24: return Plain(S::InvestigationTop);
    case 25: return WithSetUp(linkType, S::CommonShopScreen, false);
    default: break;
  }
  // Reached by 0, negative numbers and anything above 25.
  Zel::Common::DebugLog::LogError(kUnknownLinkTypeError + std::to_string(linkType));
  return TransitionRequestResult::Refused;
}

}  // namespace Ludra
