/*
 * Declares two view and presenter pairs joined by ICommandButton, so that the panel can treat both
 * kinds of button alike. A view holds raw widget pointers and its own CommandButtonTint; the
 * presenter holds the view, shares ownership of the model and turns input into callbacks. The view
 * has to be assigned before Initialize, and Initialize has to run before any press is handled,
 * because the press code uses view and model unchecked.
 */
#pragma once
// The command panel's buttons: the six command buttons (attack, charge, guard and up to three
// skills) and the overdrive (SP) button. A button shows the command it holds, shrinks while
// pressed, tints grey when the command cannot be used, and reports taps, long presses (a skill's
// detail) and a pressed finger sliding onto it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/battle/presentation/models/in_game_command_button_models.h"
#include "client/core/app/mono_base.h"
#include "engine/math.h"
#include "engine/rx/disposable.h"
#include "engine/steps.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace engine

namespace Ludra {

class LudraButton;
class LudraImageCustom;
class LudraTextMeshProText;

// What the panel uses of both kinds of button.
class ICommandButton {
 public:
  virtual ~ICommandButton() = default;
  // Null when the button holds no command.
  virtual CommandPtr CommandData() const = 0;
  // Returns the steps that grow the button back; they take effect when the caller runs them. The
  // presenters run the same steps on release.
  virtual engine::Steps ButtonUpEnumerator() = 0;
};

// The grey tint and the press scale, shared by both views.
class CommandButtonTint {
 public:
  // Absolute local scale while pressed. Release returns to 1.0, so the button's transform must
  // rest at scale 1 or it would change size after the first press.
  static constexpr float PressedScale = 0.9f;
  static constexpr float PressDuration = 0.1f;

  void GrayOutImmediate();
  void ResetGrayOutImmediate(const engine::Graphic* keep = nullptr, engine::Color keepColor = {1, 1, 1, 1});
  engine::Steps GrayOutEnumerator();
  engine::Steps ResetGrayOutEnumerator();
  // Static because it uses no tint state, just the transform it is given.
  static engine::Steps ScaleEnumerator(engine::Transform* t, float scale);

  // Graphics tinted together by both the immediate and the animated calls. Null entries are
  // allowed and skipped.
  std::vector<engine::Graphic*> grayOutUiArray;
  // Replaces the graphic's colour, alpha included; the former colour is not stored, so a reset
  // goes to fixed colours.
  engine::Color grayOutColor{0.45f, 0.45f, 0.45f, 1.0f};
  float grayOutDuration = 0.1f;

 private:
  engine::Steps TintEnumerator(bool gray);
};

class InGameCommandButtonView : public Zel::Common::MonoBase {
 public:
  static constexpr const char* MpTextFormat = "{0}";
  // Written as it stands, without a number, when the cost equals MpMax.
  static constexpr const char* MpMaxTextFormat = "ALL";
  // Gauge width per point of MP: a cost of 1 is 12 wide, and 9, the last below MpMax, is 108. It
  // has to match the gauge artwork if either is changed.
  static constexpr float MpScaleUnit = 12.0f;
  static constexpr int32_t MpMax = 10;
  static constexpr const char* BackgroundNameFormat = "ingame_cmd_btn_{0}";
  static constexpr const char* SkillBackgroundPart = "skill";
  static constexpr const char* NormalBackgroundPart = "normal";
  // The sprite name of an MP cost (no caller reads it: the cost shows as the gauge and number).
  static constexpr const char* MpNameFormat = "ingame_cmd_mp_{0}";
  // Heights of the name within the button. Without ruby it shifts by 6 to suit the empty ruby
  // line.
  static constexpr float NameYWithRuby = 0.0f;
  static constexpr float NameYWithoutRuby = 6.0f;

  static std::string GetBackgroundName(CommandMode mode);
  static std::string GetMpName(int32_t mp);
  void SetBackground(CommandMode mode);
  void SetMp(int32_t mp);
  void SetCommandName(const std::string& text);
  void SetCommandNameRuby(const std::string& ruby, bool isSkill);
  void SetIcon(CommandMode mode, const BattleSkillPtr& skill);
  void GrayOutImmediate() { tint.GrayOutImmediate(); }
  void ResetGrayOutImmediate();
  engine::Steps GrayOutEnumerator() { return tint.GrayOutEnumerator(); }
  engine::Steps ResetGrayOutEnumerator() { return tint.ResetGrayOutEnumerator(); }
  engine::Steps ButtonScaleDownEnumerator();
  engine::Steps ButtonScaleUpEnumerator();
  void SetBlockRaycast(bool block);

  // Translucent, with alpha 160 / 255, about 0.63. SetIcon applies it and ResetGrayOutImmediate
  // restores it.
  engine::Color IconColor{255 / 255.0f, 240 / 255.0f, 192 / 255.0f, 160 / 255.0f};
  // The widget pointers below are not owned here. The methods test each one they use, so a layout
  // may leave some out.
  engine::CanvasGroup* canvasGroup = nullptr;
  LudraButton* Button = nullptr;
  LudraImageCustom* background = nullptr;
  engine::RectTransform* rectTransformMpRoot = nullptr;
  LudraTextMeshProText* mpText = nullptr;
  LudraImageCustom* mpGauge = nullptr;
  LudraTextMeshProText* commandNameText = nullptr;
  LudraTextMeshProText* commandNameRubyText = nullptr;
  LudraImageCustom* icon = nullptr;
  CommandButtonTint tint;
};

class InGameCommandButtonPresenter : public Zel::Common::MonoBase, public ICommandButton {
 public:
  void Initialize();
  const std::shared_ptr<InGameCommandButtonModel>& Model() const { return model; }
  CommandPtr CommandData() const override;
  void GrayOutImmediate() { view->GrayOutImmediate(); }
  void ResetGrayOutImmediate() { view->ResetGrayOutImmediate(); }
  void SetBlockRaycast(bool block) { view->SetBlockRaycast(block); }
  void DisableImmediate();
  void TutorailEnable();
  bool IsInteractable() const;
  engine::Steps ButtonDownEnumerator();
  engine::Steps ButtonUpEnumerator() override;

  // Not owned and dereferenced without a test, so it must be set before any other call.
  InGameCommandButtonView* view = nullptr;
  // Each callback may be left empty and is tested before use. It receives the presenter itself, so
  // one handler can serve several buttons.
  std::function<void(InGameCommandButtonPresenter*)> OnClickedListener;
  std::function<void(InGameCommandButtonPresenter*)> OnLongTapStartListener;
  std::function<void(InGameCommandButtonPresenter*)> OnLongTapEndListener;
  std::function<void(InGameCommandButtonPresenter*)> OnEnterListener;

 protected:
  // The subscription's callback captures this, so it has to end with the presenter.
  void OnDestroy() override { subscription.Dispose(); }

 private:
  void OnCommandChanged(const CommandPtr& command);
  // True only in tutorial mode on a button that is not interactable. In normal play a disabled
  // button still shrinks and reports long presses, so the player can open the detail of a skill
  // that cannot be used.
  bool Ignored() const { return model->IsTutorialMode && !IsInteractable(); }
  void OnPushStart();
  void OnPushRelease();
  void OnLongTapStart();

  // Null until Initialize. CommandData copes with that; Ignored and the press steps do not.
  std::shared_ptr<InGameCommandButtonModel> model;
  engine::rx::Disposable subscription;
  // Set between a reported long press and its release, so an ordinary tap does not report a
  // long-press end.
  bool isLongTapStarted = false;
  // The latest press or release animation. The tint coroutine started inside it is not tracked
  // here.
  engine::Coroutine pressCoroutine;
};

class InGameSpCommandButtonView : public Zel::Common::MonoBase {
 public:
  // A higher step means a shorter pause between flashes; the fades themselves keep their length.
  enum class LightIntervalType : int32_t { Normal = 0, HighSpeed = 1, MaxSpeed = 2 };
  static constexpr const char* SpLevelTextFormat = "Lv.{0}";
  // The SP layout has its own offsets: -5 with ruby, 0 without.
  static constexpr float NameYWithRuby = -5.0f;
  static constexpr float NameYWithoutRuby = 0.0f;
  static constexpr float LightFadeDuration = 1.0f;
  // Time at full brightness between the fade in and the fade out.
  static constexpr float LightHold = 0.1f;
  static constexpr float FrameLightScale = 1.6f;
  static constexpr float BackgroundLightAlpha = 0.4f;

  static float LightPause(LightIntervalType type);
  void Initialize() { InititalizeLightAnimation(); }
  void InititalizeLightAnimation();
  void PlayLight(LightIntervalType type);
  void StopLight();
  bool IsLightPlaying() const;
  void SetCommandName(const std::string& text);
  void SetCommandNameRuby(const std::string& ruby);
  void SetSpCurrentLevelText(int32_t level);
  void GrayOutImmediate() { tint.GrayOutImmediate(); }
  void ResetGrayOutImmediate() { tint.ResetGrayOutImmediate(); }
  engine::Steps GrayOutEnumerator() { return tint.GrayOutEnumerator(); }
  engine::Steps ResetGrayOutEnumerator() { return tint.ResetGrayOutEnumerator(); }
  engine::Steps ButtonScaleDownEnumerator();
  engine::Steps ButtonScaleUpEnumerator();

  engine::CanvasGroup* canvasGroup = nullptr;
  LudraButton* Button = nullptr;
  LudraImageCustom* background = nullptr;
  LudraTextMeshProText* commandNameText = nullptr;
  LudraTextMeshProText* commandNameRubyText = nullptr;
  LudraTextMeshProText* spLevelText = nullptr;
  LudraImageCustom* backgroundLight = nullptr;
  LudraImageCustom* frameLight = nullptr;
  // An empty handle means no light is running. PlayLight fills it; StopLight and OnDestroy empty
  // it.
  engine::tween::Sequence lightSequence;
  CommandButtonTint tint;

 protected:
  void OnDestroy() override;
};

class InGameSpCommandButtonPresenter : public Zel::Common::MonoBase, public ICommandButton {
 public:
  // The least SP at which pressing and releasing change the tint, and the value TutorialEnable
  // passes to PlayLight.
  static constexpr int32_t OverdriveMinSp = 100;

  void Initialize();
  const std::shared_ptr<InGameSpCommandButtonModel>& Model() const { return model; }
  CommandPtr CommandData() const override;
  void GrayOutImmediate() { view->GrayOutImmediate(); }
  void ResetGrayOutImmediate() { view->ResetGrayOutImmediate(); }
  void PlayLight(int32_t sp);
  void StopLight() { view->StopLight(); }
  void DisableImmediate();
  void TutorialEnable();
  bool IsInteractable() const;
  engine::Steps ButtonDownEnumerator();
  engine::Steps ButtonUpEnumerator() override;

  InGameSpCommandButtonView* view = nullptr;
  std::function<void(InGameSpCommandButtonPresenter*)> OnClickedListener;
  std::function<void(InGameSpCommandButtonPresenter*)> OnLongTapStartListener;
  std::function<void(InGameSpCommandButtonPresenter*)> OnLongTapEndListener;
  std::function<void(InGameSpCommandButtonPresenter*)> OnEnterListener;

 protected:
  void OnDestroy() override;

 private:
  // Same rule as for the command buttons, judged on this button's own model.
  bool Ignored() const { return model->IsTutorialMode && !IsInteractable(); }
  std::shared_ptr<PlayerBattleDataModel> Actor() const;

  std::shared_ptr<InGameSpCommandButtonModel> model;
  // Held as members so that OnDestroy can end them; both callbacks use the view through this
  // presenter.
  engine::rx::Disposable commandSubscription, levelSubscription;
  bool isLongTapStarted = false;
  engine::Coroutine pressCoroutine;
};

}  // namespace Ludra
