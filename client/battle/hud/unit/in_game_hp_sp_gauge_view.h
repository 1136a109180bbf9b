#pragma once
// One HP/SP/MP gauge of the battle HUD: the HP bar with its sprite-digit number (pinch bar and
// font at a quarter or less), the stacked SP gauge levels in their level colours with a blinking
// top layer once a gauge is full, SP point labels, the MP bar, the role mark, the chosen command's
// name and, on the command screen's large gauge, the character image and info button. Every part
// is optional so the unit gauge, the command gauge and the world-raid boss gauge share the class.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/battle/presentation/models/effect_number_font.h"
#include "client/core/app/mono_base.h"
#include "engine/math.h"
#include "engine/steps.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class Material;
}  // namespace engine

namespace Ludra {

class LudraImageCustom;
class LudraTextMeshProText;
class LudraColorTintButton;
class SetRoleIcon;
class InGameCommandData;

class InGameHpSpGaugeView : public Zel::Common::MonoBase {
 public:
  using FontType = EffectNumberFontTable::FontType;
  static constexpr float DefaultAnimationDuration = 0.4f;
  static constexpr float PinchRatio = 0.25f;
  static constexpr float SpLightMinAlpha = 0.2f;
  static constexpr float SpLightSlowHalfPeriod = 1.0f;
  static constexpr float SpLightFastHalfPeriod = 0.25f;
  static constexpr float SpLightFastRate = 2.5f;
  static constexpr float CommandTextPosYWithoutRuby = 8.0f;
  static constexpr float CommandTextPosYWithRuby = 2.0f;
  static constexpr int32_t MaxSpColorLevel = 5;

  // The level colour of the SP bar; a level past the table draws in the highest level's colour
  // (logged once per gauge) rather than reading a missing entry.
  engine::Color SpBarColor(int32_t level);
  // The SP gathered in the current segment and the segment's size (100 for the first gauge,
  // 25 for each further one).
  static std::pair<int32_t, int32_t> SpPoint(int32_t sp);

  virtual void Initialize(int64_t maxHp, int64_t currentHp);
  virtual void SetHpBarWidth(float ratio);
  virtual engine::Steps HpBarAnimationEnumerator(float ratio, int64_t maxHp, int64_t currentHp);

  void SetHpText(int64_t hp);
  void SetSpText(int32_t sp);
  void SetSpPoint(int32_t sp);
  void SetSpBarWidth(float rate);
  void SetSpMaxImage(bool isMax);
  void SetSpMaxValueText(int32_t count);
  void SetMpText(int32_t mp);
  void SetMpBarWidth(float ratio);
  void SetRole(int32_t role, bool isEnemy);
  void SetUnitType(int32_t unitType);
  void SetTribe(int32_t tribe);
  void SetCommandText(const InGameCommandData& command);
  // The same from the command's name and reading (an empty reading puts the name lower).
  void SetCommandText(const std::string& name, const std::string& ruby);
  void SetCommandColor(const engine::Color& color);
  void SetCharacterImage(int32_t variationId);
  void SetActiveInfoButton(bool active);
  void SetAnimationDuration(float seconds) { _animationDuration = seconds; }
  void PlaySpLight(float rate);
  void StopSpLight();
  static float SpBarValid(float rate) { return rate > 0 ? rate : 0.0f; }

  engine::Steps FadeInEnumerator(float duration);
  engine::Steps FadeOutEnumerator(float duration);
  engine::Steps HpTextAnimationEnumerator(int64_t startHp, int64_t endHp);
  engine::Steps MpBarAnimationEnumerator(float ratio);
  engine::Steps MpTextAnimationEnumerator(int32_t startMp, int32_t endMp);
  engine::Steps SpBarAnimationEnumerator(float startRate, float endRate);
  engine::Steps SpTextAnimationEnumerator(int32_t startSp, int32_t endSp);

  FontType HpFontType() const { return _hpFontType; }
  // The half period of the running blink; 0 while none runs.
  float SpLightHalfPeriod() const { return _spLightSeqence ? _spLightHalfPeriod : 0.0f; }

  engine::CanvasGroup* _canvasGroup = nullptr;
  LudraImageCustom* _hpBar = nullptr;
  LudraImageCustom* _mpBar = nullptr;
  LudraImageCustom* _frontSpBar = nullptr;
  LudraImageCustom* _baseSpBar = nullptr;
  LudraImageCustom* _spBarMaxGauge = nullptr;
  LudraImageCustom* _spBarMaxImage = nullptr;
  InGameEffectNumberFontPresenter* _hpText = nullptr;
  LudraTextMeshProText* _mpText = nullptr;
  LudraTextMeshProText* _spText = nullptr;
  LudraTextMeshProText* _spLvText = nullptr;
  LudraTextMeshProText* _spLvMaxValueText = nullptr;
  LudraImageCustom* _hpPinchBar = nullptr;
  float _hpBarLimit = 0;
  float _hpBarMin = 0;
  float _mpBarLimit = 0;
  float _spBarLimit = 0;
  std::string _mpTextFormat = "{0}";
  std::string _spTextFormat = "{0}";
  std::string _spLvTextFormat = "Lv.{0}";
  float _animationDuration = DefaultAnimationDuration;
  SetRoleIcon* _roleIcon = nullptr;
  LudraTextMeshProText* _commandText = nullptr;
  LudraTextMeshProText* _commandRubyText = nullptr;
  LudraImageCustom* _commandTextBg = nullptr;
  FontType _hpViewFontType = FontType::Hp;
  FontType _hpPinchViewFontType = FontType::HpPinch;
  LudraImageCustom* _characterImage = nullptr;
  std::shared_ptr<engine::Material> _fadeMaterial;
  LudraColorTintButton* _infoButton = nullptr;
  LudraTextMeshProText* _spPointLabel = nullptr;
  LudraTextMeshProText* _spSlashLabel = nullptr;
  LudraTextMeshProText* _maxSpPointLabel = nullptr;
  FontType _hpFontType = FontType::Hp;
  std::function<void()> OnInfoButtonClickedListener;
  engine::tween::Sequence _spLightSeqence;

 protected:
  void OnDestroy() override;
  static float Width(const LudraImageCustom* image);
  static void SetWidth(LudraImageCustom* image, float width);

 private:
  static engine::Steps WaitFor(engine::tween::Tween tween);
  std::shared_ptr<engine::Material> _characterMaterial;
  float _spLightHalfPeriod = 0;
  bool _loggedSpColorPastTable = false;
};

}  // namespace Ludra
