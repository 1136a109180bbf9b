#pragma once
// The command input screen as it is drawn: the screen's fade group, the attack (decide) button and
// its glow, the background behind the command parts, the darkening behind the ally list, the co-op
// waiting display, the full-screen blocking layer, the roots the presenter places its parts under,
// and the tutorial's character, balloon and darkening. It only animates what it is told to.
#include <functional>
#include <memory>
#include <string>

#include "client/core/app/mono_base.h"
#include "engine/steps.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class Graphic;
class Material;
class RectTransform;
}  // namespace engine

namespace Ludra {

class LudraButton;
class LudraColorTintButton;
class LudraImageCustom;
class LudraTextMeshProText;

class InGameCommandInputView : public Zel::Common::MonoBase {
 public:
  static constexpr float TargetSelectBackgroundAlpha = 0.6f;
  static constexpr float TargetSelectBackgroundDuration = 0.2f;
  static constexpr float TutorialBackgroundAlpha = 0.4f;
  static constexpr float TutorialFadeDuration = 0.2f;
  static constexpr float BalloonPaddingWidth = 120.0f;
  static constexpr float BalloonPaddingHeight = 43.0f;

  void InitializeAnimation();
  void InactiveNotAlwaysUseObject();
  engine::Steps ShowEnumerator(float duration);
  engine::Steps HideEnumerator(float duration);
  engine::Steps ShowBackgroundEnumerator(float duration);
  engine::Steps HideBackgroundEnumerator(float duration);
  engine::Steps ShowAttackButtonEnumerator(float duration);
  engine::Steps HideAttackButtonEnumerator(float duration);
  engine::Steps ShowCommandWaitUiEnumerator(float duration);
  engine::Steps HideCommandWaitUiEnumerator(float duration);
  engine::Steps ShowTargetSelectBackgroundEnumerator();
  engine::Steps HideTargetSelectBackgroundEnumerator();
  void StartAttackButtonLightThin();
  void StartAttackButtonLight();
  void StopAttackButtonLight();
  void SetBlockRaycast(bool block);
  // Replaces the layer's tap action (none: the layer swallows taps and does nothing).
  void SetBlocking(bool active, std::function<void()> onTap);
  void DestroyMultiObject();
  void SetTutorialCharacterImage(int32_t variationId);
  engine::Steps FadeTutorialCharacterImageEnumerator(bool fadeIn, float duration);
  engine::Steps ShowTutorialBackgroundEnumerator();
  engine::Steps HideTutorialBackgroundEnumerator();
  void SetTutorialBalloonText(const std::string& text);
  void AdjustBalloonSize();
  engine::Steps ShowTutorialBalloonEnumerator();
  engine::Steps HideTutorialBalloonEnumerator();
  void DestroyTutorialObject();

  // Which glow loop runs: 0 none, 1 faint, 2 strong (for the tree dump).
  int32_t AttackButtonLightKind() const { return attackButtonLightKind; }

  engine::CanvasGroup* canvasGroup = nullptr;
  LudraButton* blockingButton = nullptr;
  LudraColorTintButton* AttackButton = nullptr;
  engine::CanvasGroup* attackButtonCanvasGroup = nullptr;
  LudraImageCustom* attackButtonLight = nullptr;
  engine::RectTransform* HpSpGaugeRoot = nullptr;
  engine::RectTransform* CommandButtonGroupRoot = nullptr;
  engine::RectTransform* TargetSelectRoot = nullptr;
  engine::RectTransform* SkillDetailRoot = nullptr;
  engine::RectTransform* UnitStatusRoot = nullptr;
  engine::RectTransform* TimeLimitRoot = nullptr;
  LudraImageCustom* background = nullptr;
  LudraImageCustom* targetSelectBackground = nullptr;
  engine::CanvasGroup* commandWaitUICanvasGroup = nullptr;
  LudraTextMeshProText* tutorialBalloonText = nullptr;
  engine::CanvasGroup* tutorialBalloonCanvasGroup = nullptr;
  LudraImageCustom* tutorialBackground = nullptr;
  LudraImageCustom* tutorialCharacterImage = nullptr;
  std::shared_ptr<engine::Material> tutorialfadeMaterial;
  engine::tween::Sequence attackButtonLightSequence;

 protected:
  void OnDestroy() override;

 private:
  static engine::Steps WaitFor(engine::tween::Tween tween);
  engine::Steps FadeGraphic(engine::Graphic* graphic, float alpha, float duration);
  engine::Steps FadeGroup(engine::CanvasGroup* group, float alpha, float duration);
  void StartLight(float alpha, float half, int32_t kind);

  int64_t blockingToken = 0;
  bool hasBlockingListener = false;
  int32_t attackButtonLightKind = 0;
  std::shared_ptr<engine::Material> characterImageMaterial;
};

}  // namespace Ludra
