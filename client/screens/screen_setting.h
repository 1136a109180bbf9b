#pragma once
// The static per-screen settings (parents and background), the design size of the UI, the
// screens whose back action is refused, and the queries on them.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "client/portraits/portrait_screen_ratio.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_name.h"
#include "engine/hook.h"

namespace Ludra {

enum class BackgroundId : int32_t {
  None = 0,
  Common = 1,
  TreasureHouse = 2,
  Shop = 3,
  MultiLobby = 4,
  Gacha = 5,
  Mission = 6,
  GuerrillaQuest = 7,
  ExtraQuestTop = 8,
  QuestChapterSelect = 9,
  DataRoading = 10,
  GachaResult = 11,
  CharaQuestTop = 12,
  MyPageBlur = 13,
  LimitBreak = 14,
  LimitedEvent = 15,
  MultiParty = 16,
  DailyQuest = 17,
  TimeQuest = 18,
  EquipTop = 19,
  Guild = 20,
};

using ScreenNameList = std::vector<ScreenName>;

// The parent lists that a screen's presenter class and its settings row share: one object each,
// so the row always sees what the presenter holds.
struct SharedParentLists {
  static const std::shared_ptr<ScreenNameList>& EquipInfoScreen();
  static const std::shared_ptr<ScreenNameList>& EquipSelectScreen();
  static const std::shared_ptr<ScreenNameList>& CharacterSelectScreen();
  static const std::shared_ptr<ScreenNameList>& CharacterInformationScreen();
  static const std::shared_ptr<ScreenNameList>& PartySelectScreen();
};

class ScreenSetting {
 public:
  ScreenSetting(std::shared_ptr<ScreenNameList> parents, Ludra::BackgroundId bg)
      : parents_(std::move(parents)), backgroundId_(bg) {}
  const std::shared_ptr<ScreenNameList>& ParentScreenNameList() const { return parents_; }
  Ludra::BackgroundId BackgroundId() const { return backgroundId_; }

 private:
  std::shared_ptr<ScreenNameList> parents_;
  Ludra::BackgroundId backgroundId_;
};

struct ScreenSettingConst {
  static constexpr float BaseWidth = 1334.0f, BaseHeight = 750.0f;
  static constexpr float BaseAspectRatio = BaseHeight / BaseWidth;
  static constexpr float AutoMoveGuideLineSecondTime = 4.0f;
  static constexpr float AutoMoveCorPorateLogoSecondTime = 4.0f;
  // The rows in the order they were added.
  static const std::vector<std::pair<ScreenName, ScreenSetting>>& Rows();
  static const std::map<ScreenName, const ScreenSetting*>& ScreenSettingDictionary();
  static const ScreenNameList& DeniedBackScreenList();
};

struct BackgroundConst {
  static const std::map<BackgroundId, bool>& BgPrefabLoadDictionary();
};

class LudraScreenPresenter;

struct ScreenSettingRepository {
  // The row of `screen`; null (and an error logged) when it has none.
  static const ScreenSetting* GetScreenSetting(ScreenName screen);
  // Null when the screen has no row.
  static std::shared_ptr<ScreenNameList> GetParentScreenNameList(ScreenName screen);
  static BackgroundId GetBackgroundId(ScreenName screen);
  static bool IsBackgroundPrefabLoad(BackgroundId id);
  static bool IsBlackLoadingType(LoadingConst::Type t) { return LoadingConst::IsBlack(t); }
  static bool IsHeaderBack(ScreenName screen);
  static bool IsAllowedToShowMissionNotiIcon(ScreenName screen) { return screen == ScreenName::MyPageScreen; }
  // Display-size helpers, given the display's pixel size.
  static float GetTargetWidthRatio(int screenWidth, int screenHeight);
  static float GetAdjustmentScreenRatio(int screenWidth, int screenHeight);
  // The portraits' reduction on a canvas narrower than the reference screen (1 when none is
  // found); written with the portraits, which sit below the screens.
  static float GetReductionScaleByScreenAspect(const engine::Transform* transform) {
    static_assert(PortraitScreenAspect::ReferenceWidth == ScreenSettingConst::BaseWidth &&
                  PortraitScreenAspect::ReferenceHeight == ScreenSettingConst::BaseHeight);
    return PortraitScreenAspect::GetReductionScaleByScreenAspect(transform);
  }
  static bool GetCanvasScalerRectTransformSize(const engine::Transform* transform, float& width, float& height) {
    return PortraitScreenAspect::GetCanvasScalerRectTransformSize(transform, width, height);
  }
  // GetAdjustmentScreenRatio in all three components.
  static engine::Vector3 GetAdjustmentScreenRatioVector3(int screenWidth, int screenHeight) {
    const float r = GetAdjustmentScreenRatio(screenWidth, screenHeight);
    return {r, r, r};
  }
  // None without a presenter, else the presenter's own background.
  static BackgroundId GetBackgroundIdSafe(const LudraScreenPresenter* presenter);
  // A parent-list source for the transition manager's history.
  static ScreenNameList ParentsOrEmpty(ScreenName screen);

  // The master data's link types (missions and guild missions) to screens: a disposing move
  // with the black loading. 0 and values outside 1..25 only log.
  static TransitionRequestResult DisposeMoveScreenByLinkType(int32_t linkType);
  static constexpr const char* kUnknownLinkTypeError = "DisposeMoveScreenByLinkType: unknown link type ";
  static constexpr const char* kNoMypageTopError = "DisposeMoveScreenByLinkType: no home top answer";
  // Set-ups the owning features install: the target screen's presenter for link types that set
  // it up before it enters (gacha view types, home view point, shop tabs, config link type),
  // the quest storage's multiplayer flag, and the home top request of the daily shop (its
  // continuation gets false without an answer).
  static engine::Hook<void(int32_t linkType, ScreenPresenterBase* target)>& LinkTypeSetUpHook();
  static engine::Hook<void(bool isMulti)>& QuestMultiHook();
  static engine::Hook<void(std::function<void(bool answered)>)>& MypageTopRequestHook();
};

}  // namespace Ludra
