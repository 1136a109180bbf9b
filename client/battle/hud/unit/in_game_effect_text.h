#pragma once
// One number that pops up at a unit: a hit's damage with its hit count (and critical label), a
// multi-hit total, a plain damage number, or a heal, MP or SP number that rises and fades. The
// unit's text container keeps ten of them and hands out a free one for each number.
#include <cstdint>

#include "client/battle/presentation/models/effect_number_font.h"
#include "client/core/app/mono_base.h"
#include "engine/steps.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace Ludra {

class LudraImageCustom;

class InGameEffectTextView : public Zel::Common::MonoBase {
 public:
  using FontType = EffectNumberFontTable::FontType;
  static constexpr float StartDamageDuration = 0.1f;
  static constexpr float StartDamageScale = 0.75f;
  static constexpr float EndDamageScale = 0.5f;
  static constexpr float ScaleDamageDuration = 0.075f;
  static constexpr float EndScaleShowDamageInterval = 0.25f;
  static constexpr float StartDamageAnimationFadeDuration = 0.25f;
  static constexpr float HealTextScale = 0.5f;
  static constexpr float StartHealDuration = 0.1f;
  static constexpr float HealMoveTextDuration = 0.25f;
  static constexpr float HealFadeInTextDuration = 0.25f;
  static constexpr float HealIntervalTextDuration = 0.25f;
  static constexpr float HealFadeOutTextDuration = 0.25f;
  static constexpr float HealStartPosY = -100.0f;

  engine::Steps ShowDamageAnimationEnumerator(int32_t hitCount, int64_t damage, bool isCritical, bool isCurse);
  engine::Steps ShowTotalDamageAnimationEnumerator(int64_t damage, bool isCritical, bool isCurse);
  engine::Steps ShowDamageOnlyAnimationEnumerator(int64_t damage);
  engine::Steps ShowHealAnimationEnumerator(int64_t value, FontType fontType);
  engine::Steps StartDamageCommoonAnimationEnumerator();
  void ShowTextOption(bool hitGroup, bool critical, bool total);
  void InitializeTextAnimationSequence();
  void StopTextAnimationSequence();
  void HideImmediateDamageCanvasGroup();
  void HideAlllImmediate();

  engine::RectTransform* _rootRectTransform = nullptr;
  engine::CanvasGroup* _rootCanvasGroup = nullptr;
  InGameEffectNumberFontPresenter* _numberFontPresenter = nullptr;
  engine::tween::Sequence _textDirectionSeq;
  engine::CanvasGroup* _hitGroupRootCanvasGroup = nullptr;
  LudraImageCustom* _criticalImage = nullptr;
  LudraImageCustom* _hitImage = nullptr;
  LudraImageCustom* _totalImage = nullptr;
  InGameEffectNumberFontPresenter* _hitNumberFontPresenter = nullptr;

 protected:
  void OnDestroy() override { StopTextAnimationSequence(); }
};

class InGameEffectTextPresenter : public Zel::Common::MonoBase {
 public:
  using FontType = EffectNumberFontTable::FontType;
  static constexpr const char* CancelledAnimationError = "直前のテキストアニメーションを取り消してテキストを表示します";

  void Initialize();
  void SetCanvasIgnoreParentGroups(bool ignore);
  bool IsAvailable() const { return !_textAnimationCoroutine.IsRunning(); }

  engine::Steps ShowDamageAnimationEnumerator(int32_t hitCount, int64_t damage, bool isCritical, bool isCurse);
  engine::Steps ShowTotalDamageAnimationEnumerator(int64_t damage, bool isCritical, bool isCurse);
  engine::Steps ShowDamageOnlyAnimationEnumerator(int64_t damage);
  engine::Steps ShowHealAnimationEnumerator(int64_t heal);
  engine::Steps ShowMpRecoverAnimationEnumerator(int32_t mp);
  engine::Steps ShowSpBoostAnimationEnumerator(int32_t sp);
  engine::Steps PlayTextEnumerator(engine::Steps animation);

  InGameEffectTextView* _view = nullptr;
  engine::Coroutine _textAnimationCoroutine;
  // The last number shown, for the tree dump.
  const char* LastKind() const { return _lastKind; }
  int64_t LastNumber() const { return _lastNumber; }

 protected:
  // Deactivated mid-number (the container ends it or hides it early): the pop-up is free at once.
  void OnDisable() override;

 private:
  void Remember(const char* kind, int64_t number) {
    _lastKind = kind;
    _lastNumber = number;
  }
  const char* _lastKind = "none";
  int64_t _lastNumber = 0;
};

}  // namespace Ludra
