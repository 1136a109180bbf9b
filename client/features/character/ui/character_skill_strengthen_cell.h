#pragma once
// One cell of the skill strengthen list: the skill's name, level out of its cap, exp gauge,
// limit-break marks, the strengthen or limit-break button, the locked slot's opening level, the
// cost of an active skill, and the two animations the screen plays on a cell after an answer (the
// exp fill of an upgrade and the mark of a limit break).
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "client/features/character/skill_strengthen_screen_model.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/widgets/gauges.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Ludra {

class CharacterSkillStrengthenCellView : public engine::MonoBehaviour {
 public:
  static constexpr float FlashTime = 0.2f;  // each way
  static constexpr float FillTime = 0.5f;   // each gauge fill
  static constexpr const char* LockConditionKey = "SkillStrengthenOpenConditionFormat";
  static constexpr const char* CostKey = "SkillStrengthenCostFormat";

  CharacterSkillStrengthenCellView() = default;
  CharacterSkillStrengthenCellView(const CharacterSkillStrengthenCellView& o);
  void RemapReferences(const engine::CloneMap& map) override;

  // Draws the cell's skill and keeps its two callbacks; the buttons' handlers are set once.
  void SetupData(const SkillStrengthenListCellData& data);
  const std::optional<SkillStrengthenListCellData>& Data() const { return data_; }
  engine::Vector3 EffectGatherPosition() const;

  // The upgrade's exp fill: the flash, then from the before level and rate to the after ones, one
  // 0.5 s fill per level passed, the level text following each fill out of the cap last drawn.
  void StartExpProcessing(float beforeExp, int32_t beforeLevel, float afterExp, int32_t afterLevel,
                          std::function<void()> onComplete);
  void StopExpProcessing();
  bool IsCoroutineStart() const { return coroutineStart_; }
  void SetLevel(int32_t now, int32_t max);
  // The limit-break mark at position n - 1 turns on; `onComplete` runs on the next frame.
  void StartLimitBreakEffect(int32_t n, std::function<void()> onComplete);
  // The level-cap text drawn with the emission material, or the normal one.
  void SetMaxLevelTextEmission(bool on);
  bool MaxLevelTextEmission() const;
  int32_t LevelSkillMaxValue() const { return levelSkillMaxValue; }

  engine::Ref<engine::Text> _nameText, _rubyText, _levelText, _levelMaxText, _descriptionText, _openConditionText, _costText;
  engine::Ref<LudraGaugeViewBase> _expGauge;
  engine::Ref<LudraButton> _strengthenButton, _limitBreakButton;
  std::vector<engine::Ref<LudraImageCustom>> _limitBreakMarks;
  engine::Ref<engine::GameObject> _openGroup, _lockGroup, _strengthenGroup, _detailGroup;
  engine::Ref<engine::Image> _effectImage;
  engine::Color strengthenEffectColor = engine::Color::white();
  engine::Ref<engine::Transform> _effectGatherMarker;
  std::shared_ptr<engine::Material> _normalMaterial, _emissionMaterial;
  int32_t levelSkillMaxValue = 1;

  static CharacterSkillStrengthenCellView* Make(engine::Transform* parent, engine::Vector2 at);

 private:
  void Draw(const SkillStrengthenListCellData& data);
  void SetGauge(float value, bool playSe);

  std::optional<SkillStrengthenListCellData> data_;
  bool buttonsBound_ = false;
  bool coroutineStart_ = false;
  engine::tween::Sequence exp_;
  engine::tween::Tween flash_;
};

}  // namespace Ludra
