#pragma once
// The base of every game screen: the steps' shared content (the BGM each screen asks for, the
// background it stands on, its model), the fades, visibility switches and camera depths the
// transition manager uses while two screens are on show, and the back handling (where the
// header's and the device's back action lead), and the screen's navigator: its 2D character, its
// speech balloon and its voices.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/screens/header_setting.h"
#include "client/screens/ludra_screen_view.h"
#include "client/screens/screen_presenter_base.h"
#include "client/screens/screen_setting.h"
#include "client/sound/sound_defines.h"
#include "client/ui/common/navigator/navigator_talk.h"
#include "engine/hook.h"

namespace Ludra {

// What a screen does to the BGM when it comes in.
struct ScreenBgm {
  enum class Action { Play, Stop, Keep };
  Action action = Action::Keep;
  BgmDefine::Bgm bgm = BgmDefine::Bgm::MyPage;
  static constexpr float StopFadeTime = 0.5f;
  // The table by screen name (used when the screen has no BGM of its own).
  static ScreenBgm For(ScreenName screen);
  // What the latest screen asked of the BGM in this engine run (Keep included).
  static std::optional<ScreenBgm>& Last();
  bool operator==(const ScreenBgm& o) const { return action == o.action && (action != Action::Play || bgm == o.bgm); }
};

class LudraScreenPresenter : public ScreenPresenterBase {
 public:
  static constexpr const char* kNoHistoryError = "親スクリーンが複数ありますが、遷移履歴が見つかりませんでした。";
  static constexpr const char* kNoSettingError = "スクリーン設定が行われていません。";

  LudraScreenPresenter() = default;
  LudraScreenPresenter(const LudraScreenPresenter& o)
      : ScreenPresenterBase(o), _view(o._view), onClickedSystemSe(o.onClickedSystemSe) {}
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_view); }

  // Server unix time taken when the latest screen began its preparation.
  static int32_t ScreenInTime;

  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;

  // The screen's model, made once per presenter by `CreateModel` (null: the screen has none).
  virtual std::unique_ptr<ScreenModelBase> CreateModel() { return nullptr; }
  ScreenModelBase* Model() const { return _model.get(); }

  // The background picture's asset key (empty: none) and its effect template's (empty or unset:
  // none); worked out from the screen's background id on first read, then kept. Writable.
  virtual const std::string& BackgroundPath();
  virtual void SetBackgroundPath(std::string path) { _backgroundPath = std::move(path); }
  virtual const std::optional<std::string>& BgPrefabPath();
  virtual void SetBgPrefabPath(std::string path) { _bgPrefabPath = std::move(path); }
  virtual std::shared_ptr<HeaderSetting> GetHeaderSetting() const {
    return HeaderSettingConst::GetHeaderSetting(GetScreenName());
  }
  // The header's tutorial button runs it; null hides the button.
  virtual std::function<void()> GetTutorialBtnClickedEvent() { return nullptr; }
  virtual BackgroundId GetBackgroundId() const { return ScreenSettingRepository::GetBackgroundId(GetScreenName()); }

  // Asset keys downloaded (with the loading view) before the screen is entered; null: none.
  virtual std::optional<std::vector<std::string>> GetPredownloadAssetkeyList() const { return std::nullopt; }
  virtual engine::Steps PredownloadEnumerator();
  // Downloads a key list while the loading view shows; installed by the resource pipeline.
  static engine::Hook<engine::Steps(std::vector<std::string>)>& PredownloadHook();
  // Whether the tutorial stands at its gacha-retry or party-update step (the header then takes
  // the tutorial look); installed by the tutorial.
  static engine::Hook<bool()>& TutorialHeaderStepSource();

  // The screen the back action leads to; `None` (one error logged) when there is none.
  virtual ScreenName GetParentScreenName() const;
  void SaveLastTransitionParentScreenName(ScreenName parent);
  // A disposing back move to the parent; nothing (beyond the one logged error) without a parent.
  virtual void OnBackScreen();
  // The back move of screens opened on top of their parent: to the parent, keeping it, with a
  // fade; nothing unless the header allows back on this screen.
  void BackToParentKeepingIt();
  void AndroidBack() override;

  virtual engine::Steps FadeInScreenEnumerator();
  virtual engine::Steps FadeOutScreenEnumerator();
  void SetAllObjectVisible(bool isVisible) override;
  virtual void SetAllCanvasGroupAlpha(float alpha);
  virtual void SetAllCanvasRaycasterActive(bool active);
  void SetAll3dObjectAlpha(float alpha);
  void AlignCameraDepth(float baseDepth);

  // Navigator. The talk the screen starts with (character, motions, balloon); none: the screen
  // has no navigator character.
  virtual std::optional<NavigatorTalkData> GetCubismCharacterInitialParametor() { return std::nullopt; }
  bool HasNavigatorData() { return GetCubismCharacterInitialParametor().has_value(); }
  // Whether the screen makes a balloon for its talk when it is prepared.
  virtual bool IsCreateBalloon() const { return false; }
  // The character's fade with the screen; about 0: no fade and the show does not wait for it.
  virtual float GetCubismCharacterFadeDuration() const { return 0; }
  // What the end of a navigator voice does: lip-sync off, the end motion, no voice name.
  virtual void OnFinishCubismCharacterPlayVoice();
  // Shows the talk's character (run by the transition manager after the preparation).
  engine::Steps ShowCubismCharacterEnumerator();
  // The shown character's manage presenter; null before a show has completed.
  CharacterCubismManagePresenter* GetCubismCharacterManagePresenter() const;
  void SetCubismCharacterMotion(const CubismMotionSet& motionData, bool isPlayMotionOnEndAnimation);
  void SetCubismCharacterMotionOnly(const CubismMotionSet& motionData);
  void SetCubismCharacterBalloonTextTalk(const CubismMotionSet& motionData, const std::string& text);
  // Needs a shown character for motion and lip-sync; without one the voice plays alone.
  void PlayCubismCharacterVoice(std::optional<CubismMotionSet> startMotionData, const CubismMotionSet& endMotionData,
                                VoiceDefine::SysemPrefix prefix, int32_t suffix);
  void RemoveCurrentPlayingCubismVoiceFinishAction();
  void UpdateCubismCharacter(const CubismCharacterPlacement& characterData, const NavigatorMotionIdSet& animData);
  // The balloon has shown its whole text: a text talk ends its motion.
  void OnBalloonShowAllText();

  // True while a move runs or when this screen is no longer the current one: a late popup
  // (after a connection error, say) is skipped then.
  bool CheckScreenMoved() const;
  void PlayScreenBgm();
  void SetNotShowHeaderOnInEnumerator(bool flag) { _isNotShowHeaderOnInEnumerator = flag; }

  engine::Ref<LudraScreenView> _view;
  // Played when the back key is accepted.
  SeDefine::System onClickedSystemSe = SeDefine::System::Cancel;

 protected:
  engine::Steps BeforeInEnumerator() override;
  engine::Steps OnInEnumerator() override;
  engine::Steps BeforeOutEnumerator() override;
  engine::Steps OnOutEnumerator() override;
  void CreateBalloon();
  void ShowInitialBalloonText();

 private:
  NavigatorTalk& Navigator();
  std::unique_ptr<NavigatorTalk> navigator_;
  std::unique_ptr<ScreenModelBase> _model;
  std::optional<std::string> _backgroundPath;
  std::optional<std::string> _bgPrefabPath;
  bool _bgPrefabPathComputed = false;
  bool _isNotShowHeaderOnInEnumerator = false;
};

}  // namespace Ludra
