#pragma once
// Small pieces of the battle results: the slider that moves towards a target and reports its
// progress, and the rows of the player level-up popup.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/core/app/mono_base.h"
#include "engine/steps.h"
#include "engine/tween/tween.h"
#include "engine/ui/selectable.h"

namespace Ludra {

class InGameResultSlider : public Zel::Common::MonoBase {
 public:
  static constexpr float SliderValueUpDuration = 0.5f;
  engine::Ref<engine::Slider> _slider;

  void SetSliderValue(float value);
  // From `updateValue` to `endValue` in 0.5 s: each update sets the slider and tells `updated`; the
  // end sets the final value and tells `ended` (both may be empty). Waited for.
  engine::Steps StartSliderValueUpEnumerator(float updateValue, float endValue, std::function<void(float)> updated,
                                             std::function<void()> ended);
  // The same tween inside a sequence for the caller to place.
  engine::tween::Sequence StartSliderValueUpSequence(float updateValue, float endValue, std::function<void(float)> updated,
                                                     std::function<void()> ended);

  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_slider); }

 private:
  engine::tween::Tween MakeTween(float updateValue, float endValue, std::function<void(float)> updated,
                                 std::function<void()> ended);
  engine::tween::Tween _sliderTweener;
};

// The player level-up popup's rows: what grew between the two levels.
struct PlayerLevelUpParameters {
  enum class LevelUpParameterType : int32_t { StaminaMax = 0, EquipmentLimit = 1, Max = 2 };
  static constexpr float RowSpacing = -30;
  struct Row {
    LevelUpParameterType Type = LevelUpParameterType::StaminaMax;
    std::string NameKey;  // "MaxStamina", "HaveEquipmentLimit"
    int32_t Before = 0, After = 0;
    float LocalY = 0;
  };
  // One row per parameter from the player level master rows of both levels; a level without a
  // master row shows 0 for its values (logged).
  static std::vector<Row> Rows(int32_t beforeLevel, int32_t afterLevel);
};

}  // namespace Ludra
