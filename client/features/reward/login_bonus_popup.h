#pragma once
// The login bonus popup: the day's sheets one after another (comeback, beginner, events, normal,
// monthly), today's stamp stamped with an animation, a character beside the sheet who speaks, and
// a tap to move on. After each sheet the server hears that it was shown (not waited for).
//
// The 2D character is recorded (`ShownCharacter`): which character, variation and motions stand
// beside the sheet; its voice plays through the sound manager.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/features/reward/login_bonus_utility.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Ludra {

enum class LoginBonusAnimationState : int32_t { UnKnown = -1, Stoping = 0, Playing = 1, Finished = 2 };

class LoginBonusStampView : public engine::MonoBehaviour {
 public:
  static constexpr float StampingSeDelay = 0.42f;
  static constexpr float StampStartScale = 15.0f;
  static constexpr float StampDuration = 0.64f;
  static constexpr int32_t StampSortingOrder = 12;
  static constexpr const char* StampSortingLayer = "FrontPopup";
  LoginBonusStampView() = default;
  LoginBonusStampView(const LoginBonusStampView& o)
      : MonoBehaviour(o), _stampImage(o._stampImage), _countPrefixText(o._countPrefixText), _countText(o._countText),
        _iconParent(o._iconParent) {}
  void RemapReferences(const engine::CloneMap& map) override;

  // State `Stoping`; the day's reward shown (its count on the stamp's own texts); stamped or not.
  void Initialized(const LoginBonusStampReward& reward, float iconSize, bool stamped);
  void StartStampingAnimation(float delay);
  // Completes the running stamping at once (its completion runs).
  void StopStampingAnimation();
  LoginBonusAnimationState AnimeState() const { return state_; }
  const LoginBonusStampReward& Reward() const { return reward_; }

  engine::Ref<engine::Image> _stampImage;
  engine::Ref<engine::Text> _countPrefixText, _countText;
  engine::Ref<engine::RectTransform> _iconParent;

 private:
  LoginBonusAnimationState state_ = LoginBonusAnimationState::Stoping;
  LoginBonusStampReward reward_;
  engine::tween::Sequence sequence_;
  bool hasSequence_ = false;
};

class LoginBonusPopupSheetView : public engine::MonoBehaviour {
 public:
  static constexpr const char* LoginCountKey = "LoginBonus_LoginCountFormat";
  LoginBonusPopupSheetView() = default;
  LoginBonusPopupSheetView(const LoginBonusPopupSheetView& o)
      : MonoBehaviour(o), _titleImage(o._titleImage), _periodText(o._periodText), _loginCountText(o._loginCountText),
        StampViews(o.StampViews), IconSize(o.IconSize) {}
  void RemapReferences(const engine::CloneMap& map) override;

  // Stamp k shows with the reward of day k (stamped below today's count), else hides; the stamp
  // of today's count becomes today's stamp.
  // The title image shows with a given path and hides without one.
  void Initialized(const std::map<int32_t, LoginBonusStampReward>& rewards, int32_t todayStampCount,
                   std::optional<int32_t> loginCount, std::optional<std::string> periodText,
                   std::optional<std::string> titleImagePath, bool playOpenSound);
  void StartStampingAnimation(float delay);
  void StopStampingAnimation();
  LoginBonusAnimationState AnimationState() const;
  LoginBonusStampView* TodayStamp() const { return today_.get(); }

  engine::Ref<engine::Image> _titleImage;
  engine::Ref<engine::Text> _periodText, _loginCountText;
  std::string TitleImagePath;  // the title sprite asked for (empty: none)
  std::vector<engine::Ref<LoginBonusStampView>> StampViews;
  float IconSize = 100.0f;

 private:
  engine::Ref<LoginBonusStampView> today_;
};

// The character of a sheet: the default one (character 11, variation 1) or an event's.
struct LoginBonusShownCharacter {
  int32_t LoginBonusId = 0;
  int32_t CharacterId = 0;
  int32_t VariationId = 0;
  int32_t BodyMotion = 0, EyeMotion = -1, MouthMotion = -1;
  bool IsDefault = true;
  std::string BgName;
  engine::Vector2 Position;
};

class LoginBonusPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "LoginBonusPopup";
  static constexpr int32_t LoginBonusSuffixMin = 1;
  static constexpr int32_t LoginBonusSuffixMax = 8;  // exclusive
  static constexpr float SheetIntervalSeconds = 0.32f;
  static constexpr float StampDelaySeconds = 0.2f;
  static constexpr float VoiceDelaySeconds = 0.3f;
  static constexpr int32_t DefaultCharacterId = 11;
  static constexpr int32_t DefaultVariationId = 1;
  static constexpr int32_t DefaultBodyMotion = 1;  // eye and mouth -1
  static constexpr const char* DefaultBackground = "bg_3";
  // Where the character stands beside the sheet.
  static constexpr engine::Vector2 Live2dPosition{510.0f, 19.0f};

  // The sheets, the player's accumulated login count and what runs once the popup has gone.
  void Setup(std::vector<LoginBonusSheetPlan> sheets, int32_t accumulatedLoginCount, std::function<void()> closeAction);
  void OnAnyTapButtonClicked() override;
  void ClosePopup();

  // The sheet being shown (none between sheets) and what stands beside it.
  LoginBonusPopupSheetView* CurrentSheet() const { return current_.get(); }
  const std::optional<LoginBonusSheetPlan>& CurrentPlan() const { return currentPlan_; }
  const LoginBonusShownCharacter& ShownCharacter() const { return character_; }
  // The system voice numbers the default character spoke, in order (1 to 7).
  const std::vector<int32_t>& DefaultVoices() const { return defaultVoices_; }

  engine::Ref<engine::Image> _backgroundImage;
  engine::Ref<LoginBonusPopupSheetView> _eventSheet5, _eventSheet10, _normalSheet, _monthlySheet;

 protected:
  void OnOpenBefore() override;
  // Once the popup's own opening has ended: the event sheets' assets, then the sheets.
  engine::Steps OnOpenPopupComplete() override;

 private:
  // The event sheets' backgrounds and the voices of their characters, behind the loading
  // indicator, before the first sheet, so that each sheet has them when it shows.
  engine::Steps DownloadSheetAssetsEnumerator();
  engine::Steps SheetSequence();
  engine::Steps OneSheet(LoginBonusSheetPlan plan, bool first);
  engine::Steps VoiceEnumerator(LoginBonusShownCharacter character);
  LoginBonusPopupSheetView* SheetOf(LoginBonusSheetKind kind) const;

  std::vector<LoginBonusSheetPlan> sheets_;
  int32_t loginCount_ = 0;
  std::function<void()> closeAction_, anyTapAction_;
  engine::Ref<LoginBonusPopupSheetView> current_;
  std::optional<LoginBonusSheetPlan> currentPlan_;
  LoginBonusShownCharacter character_;
  bool defaultSpoke_ = false;
  bool sheetDisplayed_ = false;
  bool closing_ = false;
  std::vector<int32_t> defaultVoices_;
};

// Opens the popup for the home screen's login bonus data (the sheets of the selection) and runs
// `closed` once it has gone; with nothing due, `closed` runs at once.
void OpenLoginBonusPopup(const LoginBonusInfo& info, int32_t accumulatedLoginCount, std::function<void()> closed);

void RegisterLoginBonusPopupTemplate();

}  // namespace Ludra
